/*
 * Supplies the cover screen with its two choice lists, the columns it handles and the heading row
 * built from them. NewRow passes Columns to the row, so a field added to the screen needs its
 * column listed here as well.
 */
#include "screens/general/frmH10Model.h"

#include "records/ClsTHyodai.h"

namespace frmH10Model {

// The position in this list is the stored value, so entries may be reworded but not moved. The
// last one, at position 8, must stay in step with kOtherKind.
QStringList HyokaTypes()
{
    return {QStringLiteral("0-通常評価"), QStringLiteral("1-評価書（再）"), QStringLiteral("2-評価書（再々）"),
            QStringLiteral("3-補充書"),   QStringLiteral("4-補充評価書"),   QStringLiteral("5-再評価書"),
            QStringLiteral("6-再々評価書"), QStringLiteral("7-補正書"),     QStringLiteral("8-その他")};
}

// Stored by position too; the digit that opens each text repeats that position.
QStringList CoverLayouts()
{
    return {QStringLiteral("0-８庁土地・建物"), QStringLiteral("1-東京収益物件"), QStringLiteral("2-大阪収益物件"),
            QStringLiteral("3-名古屋収益物件"), QStringLiteral("4-仙台収益物件"), QStringLiteral("5-全国土地・建物"),
            QStringLiteral("6-全国農地"),       QStringLiteral("7-全国林地"),     QStringLiteral("8-全国マンション")};
}

QStringList Columns()
{
    // Includes the era codes and the layout, which the screen keeps in hidden fields.
    static constexpr auto kCover = ClsTHyodai::names(
        "F_SHOSIKI_TYPE", "F_ELSE_TITLE", "F_SUB_TITLE", "F_SEIRI_KIGO", "F_SEIRI_NO", "F_JIKEN_NENGO_CODE",
        "F_JIKEN_NENGO", "F_JIKEN_NEN", "F_JIKEN_KIGO", "F_JIKEN_NO", "F_HAKKO_NO", "F_JIKEN_NO_TXT",
        "F_JIKEN_NENGO2", "F_JIKEN_NEN2", "F_JIKEN_KIGO2", "F_JIKEN_NO2", "F_JIKEN_NENGO3", "F_JIKEN_NEN3",
        "F_JIKEN_KIGO3", "F_JIKEN_NO3", "F_JIKEN_NENGO4", "F_JIKEN_NEN4", "F_JIKEN_KIGO4", "F_JIKEN_NO4",
        "F_JIKEN_NENGO5", "F_JIKEN_NEN5", "F_JIKEN_KIGO5", "F_JIKEN_NO5", "F_SONOTA_KISAI_TXT", "F_HYOKA_TYPE",
        "F_GENCHO_NENGO_CODE", "F_GENCHO_NENGO", "F_GENCHO_NEN", "F_GENCHO_TUKI", "F_GENCHO_HI",
        "F_GENCHO_NENGO2", "F_GENCHO_NEN2", "F_GENCHO_TUKI2", "F_GENCHO_HI2", "F_GENCHO_NENGO3", "F_GENCHO_NEN3",
        "F_GENCHO_TUKI3", "F_GENCHO_HI3", "F_HYOKA_NENGO_CODE", "F_HYOKA_NENGO", "F_HYOKA_NEN", "F_HYOKA_TUKI",
        "F_HYOKA_HI", "F_JIKEN_SONOTA_KISAI_TXT", "F_JIKEN_SONOTA_KISAI_TXT2", "F_JUMEI_NENGO_CODE",
        "F_JUMEI_NENGO", "F_JUMEI_NEN", "F_JUMEI_TUKI", "F_JUMEI_HI", "F_TEISHUTU_NENGO_CODE", "F_TEISHUTU_NENGO",
        "F_TEISHUTU_NEN", "F_TEISHUTU_TUKI", "F_TEISHUTU_HI", "F_SAIBAN_NAME", "F_SIKAKU_NAME", "F_TANTO_NAME",
        "F_HYOKA_BUN", "F_HYOKA_JOKEN_BUN");
    QStringList out;
    for (const char* n : kCover.names)
        out << QString::fromLatin1(n);
    return out;
}

// The row receives a function that makes records, not a finished record.
ScreenRow NewRow()
{
    return ScreenRow([] { return std::make_unique<ClsTHyodai>(); }, Columns());
}

}  // namespace frmH10Model
