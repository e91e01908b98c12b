/*
 * Converts full-width commas to "、" under a process-wide flag and builds the small marks and
 * differential texts of a report. IsTotenConv only reads the report's setting; its result takes
 * effect when a caller hands it to SetTotenConvOn. ConvTouten obeys the flag, while ConvToutenText
 * converts whatever the flag says.
 */
#include "document/Touten.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKani.h"

namespace {

bool toutenConvFlag = true;

}  // namespace

bool TotenConvOn()
{
    return toutenConvFlag;
}

void SetTotenConvOn(bool on)
{
    toutenConvFlag = on;
}

bool IsTotenConv(dao::Database& db, std::int32_t report)
{
    ClsTHyodai heading;
    ReadHyodai(db, report, heading);
    return CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_TOTEN_CHK"))) == 1;
}

QString ConvTouten(const QString& text)
{
    return toutenConvFlag ? ConvToutenText(text) : text;
}

QString ConvToutenText(const QString& text)
{
    static const QChar comma(u'，');
    static const QChar touten(u'、');
    QString out = text;
    // Signed and -1 for an empty text, so the loop does not run.
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        if (text[i] != comma)
            continue;
        // The position tests come first so that no index falls outside the text. In "１，０００，土地" the
        // first comma stands between １ and ０ and stays; the second has 土 on its right and becomes
        // "、".
        const bool betweenDigits = i > 0 && i < last && vb::IsNumeric(QString(text[i - 1])) &&
                                   vb::IsNumeric(QString(text[i + 1]));
        if (!betweenDigits)
            out[i] = touten;
    }
    return out;
}

QString GetTogoMark(dao::Database& db, std::int32_t report)
{
    ClsTHyodai heading;
    ReadHyodai(db, report, heading);
    const double chk = CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_TOGO_CHK")));
    if (chk == 1)
        return QStringLiteral("≒");
    if (chk == 2)
        return QString();
    return QStringLiteral("＝");
}

QString MakeKaniKakusaText(dao::Database& db, std::int32_t report, std::int32_t property,
                           const QString& numberFormat, double correctionRate)
{
    QString text;
    try {
        ClsTKani kani;
        if (kani.ReadLinkRow(db, {vb::Variant(report), vb::Variant(property)})) {
            const struct {
                int col;
                const char* label;
            } parts[] = {
                {ClsTKani::col("F_KAISO_RITU"), "階層別格差"},
                {ClsTKani::col("F_ITI_RITU"), "位置別格差"},
                {ClsTKani::col("F_HINTO_RITU"), "品等格差"},
            };
            for (const auto& part : parts) {
                const double value = CnvNumVal(kani.COLDATA(part.col));
                // Values 1.05, 1 and 0.95 with the format "0.00" give "階層別格差1.05 品等格差0.95 ",
                // including the blank at the end.
                if (value != 0 && value != 1)
                    text += QString::fromUtf8(part.label) + vb::Format(value, numberFormat) + QLatin1Char(' ');
            }
        }
        // Also reached when there is no quick-input row. The rate is written by CStr and not in
        // `numberFormat`, so 0.9 gives "0.9補正".
        if (text.isEmpty() && correctionRate != 0 && correctionRate != 1)
            text = vb::CStr(correctionRate) + QStringLiteral("補正");
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return text;
}
