/*
 * Draws the report's cover: a column of case numbers, further entries and dates at the right, then
 * the title, the court name and the evaluator. The values are read from the report heading by
 * ClsTHyodai column numbers. The right-hand lines follow one another from run.CurY, so a skipped
 * entry leaves no gap, while the titles and the evaluator stand at fixed heights. Font and
 * alignment are state kept in run and its canvas, so each has to be set before the text that
 * relies on it.
 */
#include "print/PrintHyoshi.h"

#include "common/EraDates.h"
#include "common/TextHelpers.h"
#include "platform/report/ReportPage.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

namespace {

const QString kMinchoCover = QStringLiteral("ＭＳ 明朝");

// Right-aligned in `bytes` with half-width spaces; a longer text stays whole.
QString rightIn(const QString& text, int bytes)
{
    // "123" in 8 bytes gets five spaces in front, so 第 and 号 keep their places from line to line
    // while the texts fit.
    return LenAnsi(text) >= bytes ? text : PadLeftAnsi(text, bytes);
}

// Holds column numbers of the heading, not values; the values are read while the line is built.
struct CaseCols {
    int era, year, symbol, number;
};

struct DateCols {
    int era, year, month, day;
};

// An empty result means the date is not printed, and the caller then skips the line together with
// its words.
QString dateText(const clsPrintRpt& run, const DateCols& c)
{
    return FormatNenGappi(run.HyodaiText(c.era), std::int16_t(run.HyodaiNum(c.year)),
                          std::int16_t(run.HyodaiNum(c.month)), std::int16_t(run.HyodaiNum(c.day)), true);
}

void line(clsPrintRpt& run, double x, QString text)
{
    double pitch = 6;
    run.PrintText(x, pitch, text, 12, false, kMinchoCover);
}

// Type 8 takes the free title from the heading. If that is empty, or the type is not one of 1 to
// 8, the standard title at the end is used, so the cover is never left without one.
QString titleOf(int type, const QString& elseTitle)
{
    QString title;
    switch (type) {
    case 1: title = QStringLiteral("評　価　書（再）"); break;
    case 2: title = QStringLiteral("評　価　書（再々）"); break;
    case 3: title = QStringLiteral("補　　充　　書"); break;
    case 4: title = QStringLiteral("補　充　評　価　書"); break;
    case 5: title = QStringLiteral("再　評　価　書"); break;
    case 6: title = QStringLiteral("再　々　評　価　書"); break;
    case 7: title = QStringLiteral("補　　正　　書"); break;
    case 8: title = elseTitle; break;
    default: break;
    }
    return title.isEmpty() ? QStringLiteral("評　　価　　書") : title;
}

}  // namespace

void PrintHyoshi(clsPrintRpt& run)
{
    using H = ClsTHyodai;
    run.AddRptPage(12);
    run.CurY = 23;

    const QString kigo = run.HyodaiText(H::col("F_SEIRI_KIGO"));
    const QString seiriNo = run.HyodaiText(H::col("F_SEIRI_NO"));
    if (!kigo.isEmpty() || !seiriNo.isEmpty())
        line(run, 147, rightIn(kigo, 6) + QStringLiteral("第") + rightIn(seiriNo, 8) + QStringLiteral("号"));

    static const CaseCols cases[] = {
        {H::col("F_JIKEN_NENGO"), H::col("F_JIKEN_NEN"), H::col("F_JIKEN_KIGO"), H::col("F_JIKEN_NO")},
        {H::col("F_JIKEN_NENGO2"), H::col("F_JIKEN_NEN2"), H::col("F_JIKEN_KIGO2"), H::col("F_JIKEN_NO2")},
        {H::col("F_JIKEN_NENGO3"), H::col("F_JIKEN_NEN3"), H::col("F_JIKEN_KIGO3"), H::col("F_JIKEN_NO3")},
        {H::col("F_JIKEN_NENGO4"), H::col("F_JIKEN_NEN4"), H::col("F_JIKEN_KIGO4"), H::col("F_JIKEN_NO4")},
        {H::col("F_JIKEN_NENGO5"), H::col("F_JIKEN_NEN5"), H::col("F_JIKEN_KIGO5"), H::col("F_JIKEN_NO5")},
    };
    // An entry counts as present when any one of its four parts is filled, so a year alone is
    // enough to print it.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CaseCols& c = cases[i];
        const QString era = run.HyodaiText(c.era);
        const double year = run.HyodaiNum(c.year);
        const QString symbol = run.HyodaiText(c.symbol);
        const QString number = run.HyodaiText(c.number);
        if (!era.isEmpty() || !symbol.isEmpty() || !number.isEmpty() || year != 0) {
            // Fixed widths line the entries up: a year text "5" takes 2 bytes with one space
            // before it, and a number "12" takes 8 with six spaces before it.
            QString text = era + rightIn(FormatGannen(QString::number(year), QStringLiteral("#")), 2) +
                           QStringLiteral("年") + rightIn(symbol, 6) + QStringLiteral("第") + rightIn(number, 8) +
                           QStringLiteral("号");
            // The issue number belongs to the first case only and is lost with it when that case
            // is empty.
            if (i == 0)
                text += run.HyodaiText(H::col("F_HAKKO_NO"));
            line(run, 130, text);
        }
        // Stands outside the test above, so this text prints directly after the first case's place
        // even when the first case itself is empty.
        if (i == 0) {
            const QString other = run.HyodaiText(H::col("F_JIKEN_NO_TXT"));
            if (!other.isEmpty())
                line(run, 130, other);
        }
    }
    for (int col : {H::col("F_JIKEN_SONOTA_KISAI_TXT"), H::col("F_JIKEN_SONOTA_KISAI_TXT2")}) {
        const QString text = run.HyodaiText(col);
        if (!text.isEmpty())
            line(run, 130, text);
    }

    struct DateLine {
        DateCols cols;
        const char16_t* words;
    };
    static const DateLine dates[] = {
        {{H::col("F_JUMEI_NENGO"), H::col("F_JUMEI_NEN"), H::col("F_JUMEI_TUKI"), H::col("F_JUMEI_HI")}, u"　受　　命"},
        {{H::col("F_GENCHO_NENGO"), H::col("F_GENCHO_NEN"), H::col("F_GENCHO_TUKI"), H::col("F_GENCHO_HI")},
         u"　現地調査"},
        {{H::col("F_GENCHO_NENGO2"), H::col("F_GENCHO_NEN2"), H::col("F_GENCHO_TUKI2"), H::col("F_GENCHO_HI2")},
         u"　現地調査"},
        {{H::col("F_GENCHO_NENGO3"), H::col("F_GENCHO_NEN3"), H::col("F_GENCHO_TUKI3"), H::col("F_GENCHO_HI3")},
         u"　現地調査"},
        {{H::col("F_HYOKA_NENGO"), H::col("F_HYOKA_NEN"), H::col("F_HYOKA_TUKI"), H::col("F_HYOKA_HI")}, u"　評　　価"},
        {{H::col("F_TEISHUTU_NENGO"), H::col("F_TEISHUTU_NEN"), H::col("F_TEISHUTU_TUKI"), H::col("F_TEISHUTU_HI")},
         u"　提　　出"},
    };
    // The order of the table is the order on the page. The three survey dates share one wording,
    // and unused ones drop out.
    for (const DateLine& d : dates) {
        const QString text = dateText(run, d.cols);
        if (!text.isEmpty())
            line(run, 130, text + QString::fromUtf16(d.words));
    }
    // Takes its line even when empty.
    line(run, 130, run.HyodaiText(H::col("F_SONOTA_KISAI_TXT")));

    // The titles use heights 131 and 145 whatever was printed above, and are laid out over the
    // width from 0 to 210.
    run.SetFont(26, false, kMinchoCover);
    run.PageCanvas->setAlignment(2);
    run.DrawTextAt(0, 131, 210, 0,
                   titleOf(int(run.HyodaiNum(H::col("F_HYOKA_TYPE"))), run.HyodaiText(H::col("F_ELSE_TITLE"))));
    run.SetFont(18, false, kMinchoCover);
    run.DrawTextAt(0, 145, 210, 0, run.HyodaiText(H::col("F_SUB_TITLE")));

    // The titles' alignment must be undone here, as the remaining texts are placed by their left
    // x. CurY goes back up to 78 because the court name stands at the left, beside the column at x
    // 130.
    run.PageCanvas->setAlignment(0);
    run.CurY = 78;
    double pitch = 6;
    QString court = run.HyodaiText(H::col("F_SAIBAN_NAME"));
    run.PrintText(34, pitch, court, 16, false, kMinchoCover);

    run.SetFont(12, false, kMinchoCover);
    run.DrawTextAt(119, 220, 0, 0, QStringLiteral("評価人"));
    run.DrawTextAt(137, 220, 0, 0, run.HyodaiText(H::col("F_SIKAKU_NAME")));

    // A stored size of 0 means none was chosen and gives 16 pt; only the value 1 turns bold on.
    const double size = run.HyodaiNum(H::col("F_TANTO_FONT_SIZE"));
    run.SetFont(size == 0 ? 16 : size, run.HyodaiNum(H::col("F_TANTO_FONT_BOLD")) == 1,
                run.HyodaiText(H::col("F_TANTO_FONT_NAME")));
    run.DrawTextAt(137, 226, 185, 0, run.HyodaiText(H::col("F_TANTO_NAME")));

    // Without this the evaluator's own font, size and weight would carry over to whatever is
    // printed next.
    run.SetFont(12, false, kMinchoCover);
    run.CurY = 226;
}
