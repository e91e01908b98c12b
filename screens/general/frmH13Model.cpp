/*
 * Supplies the choices, the column list, the empty heading row and the scale check that the style
 * page is built from, none of which touches a widget or the database.
 */
#include "screens/general/frmH13Model.h"

#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"

namespace frmH13Model {

QStringList PageFormats()
{
    return {QStringLiteral("#"), QStringLiteral("-#-"), QStringLiteral("(#)"), QStringLiteral("再評価－#"),
            QStringLiteral("再々評価－#")};
}

QStringList PageAlignments()
{
    return {QStringLiteral("0-センタリング"), QStringLiteral("1-右寄せ"), QStringLiteral("2-左寄せ")};
}

QStringList Scales()
{
    return {QStringLiteral("50"), QStringLiteral("80"), QStringLiteral("100"),
            QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("200")};
}

QStringList Columns()
{
    // F_PRINT_TANI belongs here although no field is bound to it, since frmH13 reads and sets it
    // on the row by name.
    static constexpr auto kStyle =
        ClsTHyodai::names("F_FONT_NAME", "F_PAGE_NO_CHK", "F_PAGE_NO_FORMAT", "F_PAGE_ALGIN", "F_PAGE_START",
                          "F_PRINT_SCALE", "F_PAGE_OFFSETY", "F_PRINT_TANI", "F_LAST_BUN_CHK", "F_LAST_BUN");
    QStringList out;
    for (const char* n : kStyle.names)
        out << QString::fromLatin1(n);
    return out;
}

ScreenRow NewRow()
{
    return ScreenRow([] { return std::make_unique<ClsTHyodai>(); }, Columns());
}

bool ScaleAcceptable(const QString& text)
{
    // Spaces around the number are ignored for the test only; the text itself is not changed.
    return vb::IsNumeric(text.trimmed());
}

QString ScaleRefusal()
{
    return QStringLiteral("倍率は数値で入力してください。");
}

}  // namespace frmH13Model
