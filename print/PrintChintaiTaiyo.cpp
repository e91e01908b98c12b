/*
 * Builds the lease terms of a farmland group from its group row and prints them as captioned rows.
 * PrintChintaiTaiyo reads the row once, turns columns into texts with small helpers and hands each
 * text to PrintChintaiRow. That method drops empty values, prints the heading before the first
 * value that is left, wraps the text and passes it to termsRow whole or in pieces. The heading
 * flag lives in PrintChintaiTaiyo and is shared by reference, so the order of the calls is the
 * order on paper.
 */
#include "print/PrintChintaiTaiyo.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

#include <algorithm>

namespace {

const QString kMinchoTerms = QStringLiteral("ＭＳ 明朝");
const QString kCrLfTerms = QStringLiteral("\r\n");
constexpr int kTermsWidth = 56;     // bytes of a value line
constexpr int kTermsPiece = 52;     // lines of a continued piece

QString termsText(const ClsTGroup& g, const QString& column)
{
    return CnvStrVal(g.COLDATA(column));
}

// The date of the four columns (era, year, month, day); empty when not set.
QString termsDate(const ClsTGroup& g, const QString& era, const QString& year, const QString& month,
                  const QString& day)
{
    return FormatNenGappi(termsText(g, era), std::int16_t(CnvLngVal(g.COLDATA(year))),
                          std::int16_t(CnvLngVal(g.COLDATA(month))), std::int16_t(CnvLngVal(g.COLDATA(day))), false);
}

// Builds the four column names from a stem and a suffix: "F_KEIYAKU_" with "1" reads
// F_KEIYAKU_NENGO1, F_KEIYAKU_NEN1, F_KEIYAKU_TUKI1 and F_KEIYAKU_HI1. An empty suffix serves the
// dates that exist once, such as F_SENYU_NENGO.
QString termsDate(const ClsTGroup& g, const QString& stem, const QString& suffix)
{
    return termsDate(g, stem + QStringLiteral("NENGO") + suffix, stem + QStringLiteral("NEN") + suffix,
                     stem + QStringLiteral("TUKI") + suffix, stem + QStringLiteral("HI") + suffix);
}

void appendLine(QString& text, const QString& part)
{
    if (!text.isEmpty())
        text += kCrLfTerms;
    text += part;
}

// The dates and the number of years share one line, for example start + より + end + まで + 10年間, and
// the free text starts a line of its own. A number of years of 0 counts as not set.
QString keiyakuKikan(const ClsTGroup& g)
{
    const QString start = termsDate(g, QStringLiteral("F_KEIYAKU_"), QStringLiteral("1"));
    const QString end = termsDate(g, QStringLiteral("F_KEIYAKU_"), QStringLiteral("2"));
    QString text;
    if (!start.isEmpty() || !end.isEmpty())
        text = start + QStringLiteral("より") + end;
    if (!end.isEmpty())
        text += QStringLiteral("まで");
    const std::int32_t years = CnvLngVal(g.COLDATA(ClsTGroup::col("F_KEIYAKU_NENSU")));
    if (years != 0)
        text += QString::number(years) + QStringLiteral("年間");
    const QString contents = termsText(g, QStringLiteral("F_KEIYAKU_NAIYO"));
    if (!contents.isEmpty())
        appendLine(text, contents);
    return text;
}

// Goes through the original, revised and current rent, whose columns differ by the digit in the
// stem (F_TIN1_, F_TIN2_, F_TIN3_). The line break comes with the dates; the rent's text and
// amount then follow on the same line.
QString chinryo(const ClsTGroup& g)
{
    static const char16_t* const labels[] = {u"当初　", u"改訂　", u"現行　"};
    QString text;
    for (int k = 1; k <= 3; ++k) {
        const QString stem = QStringLiteral("F_TIN%1_").arg(k);
        const QString from = termsDate(g, stem, QStringLiteral("1"));
        const QString to = termsDate(g, stem, QStringLiteral("2"));
        if (!from.isEmpty() || !to.isEmpty())
            appendLine(text, QString::fromUtf16(labels[k - 1]) + from + QStringLiteral("～") + to +
                                 QStringLiteral("　"));
        text += termsText(g, stem + QStringLiteral("KIN_TXT"));
        const double amount = CnvNumVal(g.COLDATA(stem + QStringLiteral("KIN")));
        if (amount != 0)
            text += vb::Format(amount, QStringLiteral("#,##0")) + QStringLiteral("円");
    }
    return text;
}

// Labels are three full-width characters each and amounts are padded to 15, so the 円 signs line
// up: "1,000,000" has 9 characters and gets 6 blanks. Payments of 0 are left out.
QString ichijikin(const ClsTGroup& g)
{
    static const struct {
        const char* column;
        const char16_t* label;
    } payments[] = {{"F_KENRI_KIN", u"権利金"}, {"F_SIKI_KIN", u"敷　金"}, {"F_HOSHO_KIN", u"保証金"}};
    QString text;
    for (const auto& p : payments) {
        const double amount = CnvNumVal(g.COLDATA(p.column));
        if (amount != 0)
            appendLine(text, QString::fromUtf16(p.label) +
                                 PadLeftAnsi(vb::Format(amount, QStringLiteral("#,##0")), 15) + QStringLiteral("円"));
    }
    return text;
}

// A missing date has to stay empty, because a lone より or 設定 would count as a value and print a
// row.
QString withWord(const QString& date, const QString& word)
{
    return date.isEmpty() ? date : date + word;
}

void termsHeading(clsPrintRpt& run, std::int32_t group)
{
    run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    for (const QString& words : {QStringLiteral("賃貸借の態様（農地）"), QStringLiteral("　物件　　土地")}) {
        double pitch = 6;
        QString line = words;
        run.PrintText(23, pitch, line, 12, false, kMinchoTerms);
    }
    // The group's name and property numbers are printed when this setting is 0, and then only if
    // the group has a title.
    if (run.Option.Settei(QStringLiteral("グループ名印刷")) == 0) {
        const QString title = GetGroupTitle(run.Db(), run.ReportCode(), group);
        if (!title.isEmpty()) {
            double pitch = 6;
            QString line = title + QStringLiteral("（物件") +
                           ListHyojunTiti(run.Db(), run.ReportCode(), group, -1, false, 0, 0) + QStringLiteral("）");
            run.PrintText(29, pitch, line, 12, false, kMinchoTerms);
        }
    }
    run.CurY += 1;
}

// One piece that fits a page (fewer than 53 lines).
void termsRow(clsPrintRpt& run, double minHeight, const QString& caption, const QString& lines, std::int32_t n)
{
    // Each line takes 5 mm: one line gives 5 and is raised to the usual minimum of 10, while six
    // lines give 30.
    double h = n * 5.0;
    std::int16_t position = 0;
    h = std::max(HasuShori(h, 2, position), minHeight);
    if (run.CurY + h > run.BottomY)
        run.AddRptPage(12);
    run.SetFont(12, false, kMinchoTerms);
    run.PageCanvas->setAlignment(0);
    // Captions wider than the 36 mm beside the value column are set in 10 pt; the size kept here
    // is restored before the value is drawn.
    const double before = run.FontSize;
    if (vb::CLng(run.MeasureText(caption).width() * 25.4 / 1440.0) > 36)
        run.SetFont(10, false, kMinchoTerms);
    run.DrawTextAt(30, run.CurY + 1, 36, 0, caption, 1);
    run.SetFont(before, false, kMinchoTerms);
    run.DrawTextAt(71, run.CurY + 1, 120, 0, lines);
    run.CurY += h;
}

}  // namespace

void PrintChintaiTaiyo(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    // Without a group row the method returns before a page is added.
    if (!g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)}))
        return;
    const auto text = [&](const char* column) { return termsText(g, QString::fromLatin1(column)); };
    // Stays true until a row with a value turns up, so a leading run of empty rows does not lose
    // the heading.
    bool heading = true;
    const auto row = [&](const char16_t* caption, const QString& value, double minHeight = 10) {
        PrintChintaiRow(run, group, minHeight, QString::fromUtf16(caption), value, heading);
    };
    row(u"所在地", text("F_SHOZAI"));
    row(u"賃貸人", text("F_CHINTAI_NIN"));
    row(u"賃借人", text("F_CHINSHAKU_NIN"));
    row(u"所有者と占有者の関係", text("F_KANKEI"));
    row(u"契約の目的", text("F_KEIYAKU_MOKU"));
    row(u"契約面積", text("F_KEIYAKU_MEN"));
    row(u"契約期間", keiyakuKikan(g));
    row(u"賃料", chinryo(g), 20);
    row(u"一時金等の授受", ichijikin(g), 20);
    row(u"地代の滞納", text("F_TAINO"));
    row(u"特約の主なもの", text("F_TOKUYAKU"));
    row(u"原因", text("F_GENIN"));
    row(u"契約書の有無", text("F_KEUYAKU_UMU"));
    row(u"農業委員会への届出", text("F_TODOKE"));
    row(u"登記の有無", text("F_TOKI_UMU"));
    row(u"当初契約日", termsDate(g, QStringLiteral("F_KEIYAKU_"), QStringLiteral("3")));
    row(u"占有開始日", withWord(termsDate(g, QStringLiteral("F_SENYU_"), QString()), QStringLiteral("より")));
    row(u"土地抵当権設定日", withWord(termsDate(g, QStringLiteral("F_TEITO_"), QString()), QStringLiteral("設定")));
}

// The heading comes before any measuring, since it starts a new page and changes the height left
// for the value.
void PrintChintaiRow(clsPrintRpt& run, std::int32_t group, double minHeight, const QString& caption,
                     const QString& value, bool& heading)
{
    if (value.isEmpty())
        return;
    if (heading) {
        heading = false;
        termsHeading(run, group);
    }
    // The text is wrapped first, so the line count and the later split at line breaks both work on
    // lines as printed.
    const QString wrapped = clsPrintRpt::WrapText(value, kTermsWidth, true);
    const std::int32_t n = SplitByWidth(wrapped, kTermsWidth);
    if (n < 53) {
        termsRow(run, minHeight, caption, wrapped, n);
        return;
    }
    run.SetFont(12, false, kMinchoTerms);
    const std::int32_t lineMm = vb::CLng(run.MeasureText(QStringLiteral("あ")).height() * 25.4 / 1440.0);
    // The first piece is sized by the height left on the page, in whole millimetres, over the
    // height of one character; the lower bound of 1 prevents a division by zero.
    std::int32_t fit = vb::CLng(run.BottomY - run.CurY) / std::max(lineMm, 1);
    const QStringList lines = wrapped.split(kCrLfTerms);
    qsizetype next = 0;
    while (next < lines.size()) {
        // With no height left the clamp gives 0, the first pass prints nothing and the next takes
        // up to 52 lines. A value of 130 lines with a first fit of 20 goes out as 20, 52, 52 and
        // 6, each piece under the same caption.
        const qsizetype take = std::min<qsizetype>(std::clamp(fit, 0, kTermsPiece), lines.size() - next);
        if (take > 0)
            termsRow(run, minHeight, caption, lines.mid(next, take).join(kCrLfTerms), std::int32_t(take));
        next += take;
        fit = kTermsPiece;
    }
}
