/*
 * Picks caption words and formats value texts for the printed tables. Most choices hang on the
 * run's ShosikiType or on one heading field, tested by the small predicates at the top so that
 * related captions stay in step. Area texts and the deduction cell read a single record instead.
 * Nothing is stored between calls, so the functions can be called in any order.
 */
#include "print/CaptionTexts.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/clsOption.h"
#include "platform/vb/VbRuntime.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

namespace {

const QString kDash = QStringLiteral("－　");
const QString kKojoItem = QStringLiteral("その他の控除減価");

// Format 11 lies between the listed values but is not one of them, so it keeps the rate wording.
bool isNoRateFormat(std::int32_t format)
{
    return format == 10 || (format >= 12 && format <= 20);
}

// A subset of the no-rate formats: 10, 13, 16 and 20 print no rate, yet keep the ordinary
// site-right words.
bool isLandRightFormat(std::int32_t format)
{
    return format == 12 || format == 14 || format == 15 || format == 17 || format == 18 || format == 19;
}

bool noEqualsSign(const clsPrintRpt& run)
{
    return run.HyodaiNum(ClsTHyodai::col("F_TOGO_CHK")) == 2;
}

// Two independent flags of the record shape the text: with F_CHK_ZERO_CALC set, 1234.5 is
// formatted as 1,234.50, otherwise as 1,234.5. The prefix needs F_CHK_YAKU_PRN to be exactly 1.
QString fmtArea(const TableRecord& record, const QString& column)
{
    const bool twoDecimals = CnvNumVal(record.COLDATA(QStringLiteral("F_CHK_ZERO_CALC"))) != 0;
    QString text = FmtPrint(record.COLDATA(column), twoDecimals ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.##"));
    if (CnvNumVal(record.COLDATA(QStringLiteral("F_CHK_YAKU_PRN"))) == 1)
        text.prepend(QStringLiteral("約"));
    return text;
}

}  // namespace

QString GetBknNoTitle(const clsPrintRpt& run, bool oneLine)
{
    if (run.HyodaiNum(ClsTHyodai::col("F_BKNNO_BANGO_CHK")) == 0)
        return oneLine ? QStringLiteral("物件番号") : QStringLiteral("物件\r\n番号");
    // The two-line form keeps its leading break, so 番号 stands on the second line just as it does
    // under 物件.
    return oneLine ? QStringLiteral("番号") : QStringLiteral("\r\n番号");
}

bool NeedBknNoColumn(const clsPrintRpt& run, int kind)
{
    // Formats up to 11 show the column whatever the counts are. Above that, one property needs no
    // number: format 12 with CountLandBuilding 1 hides it for kind 2.
    if (run.ShosikiType <= 11)
        return true;
    if (kind == 2 || kind == 3 || kind == 5)
        return run.CountLandBuilding > 1;
    if (kind == 10 || kind == 12 || kind == 15)
        return run.CountSite > 1;
    return true;
}

QString AppendTogoResult(const clsPrintRpt& run, const QString& caption, const QString& mark, const QString& sign)
{
    if (mark.isEmpty() || noEqualsSign(run))
        return caption;
    return caption + mark + sign;
}

QString MakeRowNoNote(const clsPrintRpt& run, const QString& list)
{
    QString note = list.endsWith(QLatin1Char(',')) ? list.chopped(1) : list;
    if (!note.isEmpty()) {
        if (!note.startsWith(QLatin1Char('(')))
            note.prepend(QLatin1Char('('));
        if (!note.endsWith(QLatin1Char(')')))
            note.append(QLatin1Char(')'));
    }
    // The length is measured with the brackets on, so a bare list of up to 28 bytes fits: "1,2,3,"
    // becomes "(1,2,3)", 7 bytes.
    if (LenAnsi(note) > 30 || noEqualsSign(run))
        return QString();
    return note;
}

QString GetRituSuffix(const clsPrintRpt& run)
{
    return isNoRateFormat(run.ShosikiType) ? QString() : QStringLiteral("率");
}

QString GetKojoSuffix(const clsPrintRpt& run, int kojoKind)
{
    // The format is tested first, so kojoKind has no effect for the no-rate formats.
    if (isNoRateFormat(run.ShosikiType))
        return QStringLiteral("(敷金等)");
    if (kojoKind == 0)
        return QStringLiteral("率");
    if (kojoKind == 1)
        return QStringLiteral("実額");
    return QString();
}

QString FmtTiseki(const TableRecord& land)
{
    return fmtArea(land, QStringLiteral("F_TISEKI_CALC"));
}

QString FmtYukaMen(const TableRecord& record)
{
    return fmtArea(record, QStringLiteral("F_YUKA_MEN_CALC"));
}

QString GetRiyokenWord(const clsPrintRpt& run, bool plain)
{
    if (isLandRightFormat(run.ShosikiType))
        return QStringLiteral("土地利用権等");
    return plain ? QStringLiteral("敷地利用権") : QStringLiteral("敷地利用権等");
}

QString GetKojoText(const TableRecord& record, const clsOption& option)
{
    const bool land = record.TableName() == QLatin1String("T_TOTI");
    const std::int32_t setting = option.Settei(kKojoItem);
    // Setting 1 prints the amount and 0 the rate; other settings leave the cell empty. A zero on a
    // record that is not land goes through the number format.
    if (setting == 1) {
        const vb::Variant amount = record.COLDATA(QStringLiteral("F_KOJO_GAKU"));
        if (land && CnvNumVal(amount) == 0)
            return kDash;
        return vb::Format(vb::Variant(CnvNumVal(amount)), QStringLiteral("#,##0"));
    }
    if (setting == 0) {
        const vb::Variant rate = record.COLDATA(QStringLiteral("F_KOJO_RITU"));
        if (land && CnvNumVal(rate) == 0)
            return kDash;
        return vb::Format(vb::Variant(CnvNumVal(rate)), option.FormatString(kKojoItem));
    }
    return QString();
}

QString GetTateKakakuTitle(const clsPrintRpt& run)
{
    return run.HyodaiNum(ClsTHyodai::col("F_KISO_BKN_TITLE")) == 1 ? QStringLiteral("建物価格")
                                                                   : QStringLiteral("建物の価格");
}
