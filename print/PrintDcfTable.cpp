/*
 * Draws the DCF result as one ruled table, a caption block over a row of values, with the letters
 * ア to キ in the captions showing how the parts combine. PrintDcfTable settles the money unit, lets
 * PrintDcfTableHead open a page if needed and draw the captions, then fills the value row. Both
 * rows take their rules from DrawDcfTableRow, so the columns meet. run.CurY carries the position:
 * the head moves it by 30 mm and the value row by 17.
 */
#include "print/PrintDcfTable.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

namespace {

const QString kMinchoDcf = QStringLiteral("ＭＳ 明朝");

double dcfNumber(const TableRecord& rec, const char* column)
{
    return CnvNumVal(rec.COLDATA(QString::fromLatin1(column)));
}

// One unit serves the whole table, so a single amount at the limit switches all of them. The limit
// itself counts: 1,000,000,000 gives thousands, 999,999,999 does not.
bool dcfThousands(const TableRecord& rec)
{
    for (const char* column : {"F_JUNSHUEKI_GENKA_TTL", "F_N_SHOMI_JUNSHUEKI", "F_FUKKI_KAKAKU", "F_FUKKI_GENKA_TTL",
                               "F_SHUEKI_KAKAKU"})
        if (dcfNumber(rec, column) >= 1000000000.0)
            return true;
    return false;
}

// The formats whose summary speaks of 有効純利益 and 収益価格.
bool dcfStdCaptions(int format)
{
    // Formats 14 and 19 lie between these numbers but take the other captions.
    return format == 13 || (format >= 15 && format <= 18) || format == 20;
}

// DrawColumnCaption is given no height, so CurY is lowered around the call and put back; the next
// column's caption then starts from the same height.
void dcfCaption(clsPrintRpt& run, double x, double width, const QStringList& lines)
{
    // The column captions stand 7 mm below the row's top, under the band.
    run.CurY += 5;
    DrawColumnCaption(run, x, width, lines);
    run.CurY -= 5;
}

}  // namespace

void PrintDcfTable(clsPrintRpt& run, const TableRecord& rec, double)
{
    const bool thousands = dcfThousands(rec);
    const double scale = thousands ? 0.001 : 1;
    // In thousands, 1,234,567,890 is multiplied by 0.001 and prints as 1,234,568. Percentages and
    // the present-value factor go through `rate`, which does not scale.
    const auto amount = [&](const char* column) {
        return vb::Format(vb::Variant(dcfNumber(rec, column) * scale), QStringLiteral("#,##0"));
    };
    const auto rate = [&](const char* column, const char* format) {
        return vb::Format(vb::Variant(dcfNumber(rec, column)), QString::fromLatin1(format));
    };
    // The head must come first: it may start a new page, and it leaves CurY at the top of the
    // value row.
    PrintDcfTableHead(run, rec, thousands);
    DrawDcfTableRow(run, 17, false);
    run.SetFont(10, false, kMinchoDcf);
    // Each right edge lies 1 mm inside the rule closing its column: 57 for the rule at 58, 187 for
    // the frame at 188.
    DrawRightValue(run, 57, 2, amount("F_JUNSHUEKI_GENKA_TTL"));
    DrawRightValue(run, 57, 12, QStringLiteral("(") + rate("F_JUNSHUEKI_GENKA_WARI", "#,##0.0") + QStringLiteral("%)"));
    DrawRightValue(run, 82, 2, amount("F_N_SHOMI_JUNSHUEKI"));
    DrawRightValue(run, 95, 2, rate("F_TR", "#,##0.0") + QStringLiteral("%"));
    DrawRightValue(run, 120, 2, amount("F_FUKKI_SISAN"));
    DrawRightValue(run, 120, 7, run.TogoMark + amount("F_FUKKI_KAKAKU"));
    DrawRightValue(run, 137, 2, rate("F_FUKURI_SHUKA", "0.00000"));
    DrawRightValue(run, 162, 2, amount("F_FUKKI_GENKA_TTL"));
    DrawRightValue(run, 162, 12, QStringLiteral("(") + rate("F_FUKKI_GENKA_WARI", "#,##0.0") + QStringLiteral("%)"));
    DrawRightValue(run, 187, 2, amount("F_SISAN_KAKAKU"));
    DrawRightValue(run, 187, 7, run.TogoMark + amount("F_SHUEKI_KAKAKU"));
    DrawRightValue(run, 187, 12, QStringLiteral("(100%)"));
    run.CurY += 17;
}

void PrintDcfTableHead(clsPrintRpt& run, const TableRecord& rec, bool thousands)
{
    if (run.BottomY < run.CurY + 39)
        run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    run.SetFont(10, false, kMinchoDcf);
    DrawDcfTableRow(run, 30, true);
    DrawCentredValue(run, 58, 80, 1, QStringLiteral("正味復帰価格の現価"));
    const QString unit = thousands ? QStringLiteral("(千円)") : QStringLiteral("(円)");
    const int n = CnvLngVal(rec.COLDATA(QStringLiteral("F_TENBAI_NEN")));
    // With a resale year of 5, ア reads 4年間の, イ 5年目 and エ 4年目期末: the fifth year's income, divided
    // by the yield, gives the price at the end of the fourth.
    const QString before = QString::number(n - 1);
    const bool std = dcfStdCaptions(run.ShosikiType);
    // Each caption list has five lines, blanks included, so that a unit stands in the fourth and
    // the letter in the fifth.
    dcfCaption(run, 33, 25, {before + QStringLiteral("年間の"), QStringLiteral("有効純収益"), QStringLiteral("現価の合計"), unit,
                             QStringLiteral("ア")});
    dcfCaption(run, 58, 25,
               std ? QStringList{QString::number(n) + QStringLiteral("年目期末"), QStringLiteral("有効純利益"), QString(),
                                 unit, QStringLiteral("イ")}
                   : QStringList{QString::number(n) + QStringLiteral("年目"), QStringLiteral("の正味"),
                                 QStringLiteral("純収益"), unit, QStringLiteral("イ")});
    dcfCaption(run, 83, 13, {QStringLiteral("最終"), QStringLiteral("還元"), QStringLiteral("利回り"), QString(),
                             QStringLiteral("ウ")});
    dcfCaption(run, 96, 25, {before + QStringLiteral("年目期末"), QStringLiteral("復帰価格"), QString(), unit,
                             QStringLiteral("イ÷ウ＝エ")});
    dcfCaption(run, 121, 17,
               {QStringLiteral("複利"), QStringLiteral("現価率"),
                std ? QString()
                    : QStringLiteral("(") +
                          vb::Format(vb::Variant(CnvNumVal(rec.COLDATA(QStringLiteral("F_FUKURI_GENKA")))),
                                     QStringLiteral("0.0")) +
                          QStringLiteral("%)"),
                QString(), QStringLiteral("オ")});
    dcfCaption(run, 138, 25, {QStringLiteral("正味復帰"), QStringLiteral("価格現価"), QString(), unit,
                              QStringLiteral("エ×オ＝カ")});
    const QString formula = AppendTogoResult(run, QStringLiteral("ア＋カ"), QStringLiteral("＝"), QStringLiteral("キ"));
    dcfCaption(run, 163, 25,
               std ? QStringList{QStringLiteral("収益価格"), QString(), QString(), unit, formula}
                   : QStringList{QStringLiteral("ＤＣＦ法に"), QStringLiteral("よる価格"), QString(), unit, formula});
    run.CurY += 30;
}

void DrawDcfTableRow(clsPrintRpt& run, double height, bool subHeading)
{
    run.SetPen(1, 1, 0);
    const double y = run.CurY;
    run.DrawBox(33, y, 155, height);
    for (double x : {58.0, 138.0, 163.0})
        run.DrawLine(x, y, x, y + height);
    // In the caption row the separators inside イ to オ start 6 mm lower, which leaves the band from
    // x 58 to 138 undivided.
    const double top = subHeading ? y + 6 : y;
    for (double x : {83.0, 96.0, 121.0})
        run.DrawLine(x, top, x, y + height);
    if (subHeading)
        run.DrawLine(58, top, 138, top);
}
