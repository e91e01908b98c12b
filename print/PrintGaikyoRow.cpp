#include "print/PrintGaikyoRow.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kMinchoGaikyo = QStringLiteral("ＭＳ 明朝");
const QString kCrLfGaikyo = QStringLiteral("\r\n");
constexpr double kGaikyoLeft = 29, kGaikyoRight = 191, kGaikyoValue = 63, kGaikyoSplit = 94;
constexpr double kCellPitch = 4.7;

// Whole millimetres as the rounding routine makes them: 0.9 added, then cut.
double roundUpMm(double mm)
{
    std::int16_t position = 0;
    return HasuShori(mm, 2, position);
}

// The height of one line of "あ" in the size, in millimetres; the font is left
// at that size.
double lineHeightAt(clsPrintRpt& run, double size)
{
    run.SetFont(size, false, kMinchoGaikyo);
    return run.MeasureText(QStringLiteral("あ")).height() * 25.4 / 1440.0;
}

// How far lines drawn 4.7 mm apart from `first` mm below a part's top reach,
// each as tall as the measured line, in whole millimetres up: a frame of that
// height holds the last line. The body and caption start 1 mm below the row's
// top, the note right at the top of its part.
double drawnHeight(qsizetype lines, double lineHeight, double first = 1)
{
    if (lines < 1)
        return 0;
    // A hair under a whole millimetre is that millimetre, not the next.
    return std::ceil(first + kCellPitch * double(lines - 1) + lineHeight - 1e-9);
}

// The height of a row of n lines: n lines of "あ", rounded up, a long row
// 10 mm lower; never less than the lines take as they are drawn, since "あ"
// measures less than the 4.7 mm the lines stand apart.
double linesHeight(std::int32_t n, double lineHeight)
{
    double h = roundUpMm(double(n) * lineHeight);
    if (n > 50)
        h -= 10;
    return std::max(h, drawnHeight(n, lineHeight));
}

// Lines [from, to) of a split text, CR LF between them.
QString linesOf(const QStringList& lines, qsizetype from, qsizetype to)
{
    return lines.mid(from, std::max<qsizetype>(0, to - from)).join(kCrLfGaikyo);
}

QString joinPiece(const QString& piece, const QString& line)
{
    return piece.isEmpty() ? line : piece + kCrLfGaikyo + line;
}

}  // namespace

void PrintGaikyoRow(clsPrintRpt& run, double minHeight, const QString& caption, const QString& text,
                    const QString& text2, const QString& note)
{
    const bool slash = run.HyodaiNum(ClsTHyodai::col("F_SLASH_FLG")) != 0;
    const bool frameToText = run.HyodaiNum(ClsTHyodai::col("F_GAIKYO_WAKU")) == 1;
    const bool two = !text2.isEmpty();
    const QString body = clsPrintRpt::WrapText(text, two ? 14 : 58, true);
    const QString body2 = two ? clsPrintRpt::WrapText(text2, 44, true) : QString();
    std::int32_t n = std::max({SplitByWidth(body, 58), SplitByWidth(body2, 58), SplitByWidth(caption, 58)});
    if (two && !note.isEmpty())
        ++n;

    const double lineHeight = lineHeightAt(run, 12);
    double h = linesHeight(n, lineHeight);
    double e = 0;
    const QString noteLines = clsPrintRpt::WrapText(note, 70, true);
    if (!note.isEmpty()) {
        const std::int32_t k = SplitByWidth(noteLines, 70) + 1;
        const double noteLineHeight = lineHeightAt(run, 10);
        e = std::max(roundUpMm(double(k) * noteLineHeight),
                     drawnHeight(noteLines.split(kCrLfGaikyo).size(), noteLineHeight, 0));
        run.SetFont(12, false, kMinchoGaikyo);
    }
    if (minHeight > h + e && !frameToText)
        h = minHeight;

    if (n >= 56) {
        if (!frameToText && run.CurY + minHeight + 1 + e > run.BottomY)
            run.AddRptPage(12);
        std::int32_t capacity = std::int32_t(vb::CLng(run.BottomY - run.CurY - 1)) / 5;
        const QStringList lines = body.split(kCrLfGaikyo);
        const QStringList lines2 = body2.isEmpty() ? QStringList() : body2.split(kCrLfGaikyo);
        QString piece, piece2;
        std::int32_t count = 0;
        for (std::int32_t j = 0; j <= n; ++j) {
            ++count;
            if (j == n || count > capacity) {
                // A page with no line left gives no empty piece; the note
                // goes under the last piece.
                if (!piece.isEmpty() || !piece2.isEmpty())
                    PrintGaikyoRow(run, minHeight, caption, piece, piece2, j == n ? note : QString());
                piece.clear();
                piece2.clear();
                count = 1;
                capacity = 55;
            }
            if (j < lines.size())
                piece = joinPiece(piece, lines[j]);
            if (j < lines2.size())
                piece2 = joinPiece(piece2, lines2[j]);
        }
        return;
    }

    const double full = h + e;
    if (run.CurY + full > run.BottomY)
        run.AddRptPage(12);
    if (e > 0 && run.CurY + full > run.BottomY) {
        // Not even a page of its own holds the lines with the note under them
        // (the end of a split row): the lines that fit go here, the
        // rest follow with the note.
        const QStringList lines = body.split(kCrLfGaikyo);
        const QStringList lines2 = two ? body2.split(kCrLfGaikyo) : QStringList();
        const qsizetype count = std::max(lines.size(), lines2.size());
        const std::int32_t captionLines = SplitByWidth(caption, 58);
        const auto fits = [&](qsizetype m) {
            const double mh = linesHeight(std::max(std::int32_t(m), captionLines), lineHeight);
            return run.CurY + (frameToText ? mh : std::max(minHeight, mh)) <= run.BottomY;
        };
        qsizetype head = 0;
        while (head + 1 < count && fits(head + 1))
            ++head;
        if (head > 0) {
            PrintGaikyoRow(run, minHeight, caption, linesOf(lines, 0, head), linesOf(lines2, 0, head));
            PrintGaikyoRow(run, minHeight, caption, linesOf(lines, head, count), linesOf(lines2, head, count), note);
            return;
        }
    }
    const double y = run.CurY;
    run.SetPen(1, 1, 0);
    run.DrawBox(kGaikyoLeft, y, kGaikyoRight - kGaikyoLeft, full);
    run.DrawLine(kGaikyoValue, y, kGaikyoValue, y + full);
    if (two)
        run.DrawLine(kGaikyoSplit, y, kGaikyoSplit, y + full);
    run.DrawBoldLine(kGaikyoLeft, y, kGaikyoLeft, y + full);
    run.DrawBoldLine(kGaikyoRight, y, kGaikyoRight, y + full);
    if (slash && QString(text + note).remove(kCrLfGaikyo).isEmpty())
        run.DrawLine(kGaikyoValue, y + full, kGaikyoRight, y);

    PrintCellLines(run, caption, kGaikyoLeft, y + 1, 32, true);
    if (two) {
        run.DrawTextAt(64, y + 1, 29, 0, body, 1);
        run.PageCanvas->setAlignment(0);
        PrintCellLines(run, body2, 95, y + 1, 94, false);
    } else {
        run.PageCanvas->setAlignment(0);
        PrintCellLines(run, body, 64, y + 1, 130, false);
    }
    if (!note.isEmpty()) {
        run.SetFont(10, false, kMinchoGaikyo);
        run.DrawTextAt(64, y + h, 29, 0, noteLines, 1);
        run.SetFont(12, false, kMinchoGaikyo);
    }
    run.CurY = y + full;
}

void PrintCellLines(clsPrintRpt& run, const QString& text, double x, double y, double width, bool spread)
{
    if (text.isEmpty())
        return;
    const double before = run.FontSize;
    const QStringList lines = text.split(kCrLfGaikyo);
    if (spread) {
        const bool tooWide = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return run.MeasureText(line).width() * 25.4 / 1440.0 > width;
        });
        if (tooWide)
            run.SetFont(10, false, kMinchoGaikyo);
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        run.DrawTextAt(x + 1, y + kCellPitch * double(i), width, 0, lines[i], spread ? 1 : 0);
    run.SetFont(before, false, kMinchoGaikyo);
}
