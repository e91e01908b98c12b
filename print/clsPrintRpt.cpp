/*
 * Draws the report's pages in millimetres and lets running text flow down them. The heading record
 * supplies the settings (lower limit, page numbers, punctuation); AddRptPage then opens a page and
 * sets PageCanvas, which the drawing methods need. Running text goes from PrintGroupBun to
 * PrintBun, which splits it into lines, to PrintText, which breaks the page at BottomY and
 * advances CurY, to DrawTextAt, which converts to twips. Font, pen and alignment live on the
 * canvas and carry over between calls, so callers set what they need first.
 */
#include "print/clsPrintRpt.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/TatemonoTexts.h"
#include "document/Touten.h"
#include "print/PrintCancelled.h"
#include "platform/vb/VbError.h"
#include "platform/report/ReportDocument.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"

#include <cmath>

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kCrLf = QStringLiteral("\r\n");
const QString kPageBreak = QStringLiteral("$改ページ$");
constexpr double kRightMargin = 197;  // mm
constexpr double kSpreadPitch = 4.7;  // mm between spread lines, at any size

// Lines of at most `width` bytes; a closing mark that would pass the width
// stays at the end of its line when `hang`.
QStringList wrapLines(const QString& text, int width, bool hang)
{
    QStringList lines;
    // Splitting an empty text would give one empty line; this gives none. Empty paragraphs inside
    // a text do stay as empty lines.
    if (text.isEmpty())
        return lines;
    for (const QString& paragraph : text.split(kCrLf)) {
        if (LenAnsi(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        int used = 0;
        for (qsizetype i = 0; i < paragraph.size();) {
            // A surrogate pair moves as one character, so a line break cannot cut it in half.
            const qsizetype units = paragraph[i].isHighSurrogate() && i + 1 < paragraph.size() ? 2 : 1;
            const QString ch = paragraph.mid(i, units);
            const int w = LenAnsi(ch);
            // The first character of a line is placed even when it is wider than the width, so no
            // empty line arises. With width 4 and `hang`, two full-width characters fill the line,
            // a closing mark still joins it (6 bytes), and the next ordinary character starts a
            // new one.
            if (used + w > width && !(hang && IsKinsokuChar(ch)) && !line.isEmpty()) {
                lines << line;
                line.clear();
                used = 0;
            }
            line += ch;
            used += w;
            i += units;
        }
        lines << line;
    }
    return lines;
}

double mmOfTwips(double twips)
{
    return twips * 25.4 / 1440.0;
}

}  // namespace

clsPrintRpt::clsPrintRpt(ReportDocument& document) : Document(document) {}

// Reads into a local record: the settings and the database are set, but Hyodai keeps its contents,
// so HyodaiNum and HyodaiText do not see this report until ReadReportState has run.
void clsPrintRpt::ReadHyodaiSettings(dao::Database& db, std::int32_t report)
{
    ClsTHyodai heading;
    ReadHyodai(db, report, heading);
    ApplyHyodai(heading);
    db_ = &db;
    report_ = report;
}

void clsPrintRpt::ApplyHyodai(const ClsTHyodai& heading)
{
    const auto number = [&](int col) { return CnvNumVal(heading.COLDATA(col)); };
    PageNoOn = number(ClsTHyodai::col("F_PAGE_NO_CHK")) != 0;
    PageNoFormat = NullToStr(heading.COLDATA(ClsTHyodai::col("F_PAGE_NO_FORMAT"))).toString();
    PageNoAlign = int(number(ClsTHyodai::col("F_PAGE_ALGIN")));
    NextPageNo = std::int32_t(number(ClsTHyodai::col("F_PAGE_START")));
    // The offset shifts the lower limit of the text from 282 mm: -10 gives 272. The page number
    // follows it, 1 mm below.
    BottomY = number(ClsTHyodai::col("F_PAGE_OFFSETY")) + 282;
    TotenOn = number(ClsTHyodai::col("F_TOTEN_CHK")) == 1;
}

void clsPrintRpt::ReadReportState(dao::Database& db, std::int32_t report)
{
    db_ = &db;
    report_ = report;
    // Hyodai must be filled first, since the HyodaiNum calls below read from it.
    ReadHyodai(db, report, Hyodai);
    ApplyHyodai(Hyodai);
    TogoMark = GetTogoMark(db, report);
    HoseiFontSize = HyodaiNum(ClsTHyodai::col("F_HOSEI_BUN_FONT_SIZE")) == 1 ? 10.5 : 10;
    KuranChk = HyodaiNum(ClsTHyodai::col("F_KURAN_CHK")) != 0;
    TotiFigoPrnChk = HyodaiNum(ClsTHyodai::col("F_TOTIFIGO_PRN_CHK")) != 0;
    SikichikenChk = HyodaiNum(ClsTHyodai::col("F_SIKICHIKEN_CHK")) != 0;
    ShutaruWord = GetShutaruTateWord(db, report, true);
    KisoSignList.clear();
    SikitiSignList.clear();
    KyoyoSignList.clear();
    ReadOptionList(Option, db, report, 0);
}

dao::Database& clsPrintRpt::Db() const
{
    // The database is borrowed, not owned: it must outlive the run's use of it. Before a report is
    // read there is none, and this raises error 91.
    if (!db_)
        throw vb::VbError(91, QStringLiteral("オブジェクト変数が設定されていません。"));
    return *db_;
}

double clsPrintRpt::HyodaiNum(int col) const
{
    return CnvNumVal(Hyodai.COLDATA(col));
}

QString clsPrintRpt::HyodaiText(int col) const
{
    return NullToStr(Hyodai.COLDATA(col)).toString();
}

void clsPrintRpt::AddRptPage(double fontSize)
{
    // A cancel is seen before anything of the new page is drawn.
    if (PageStarted && !PageStarted(PageCount + 1))
        throw PrintCancelled();
    ++PageCount;
    // The document is expected to hold its first page already, so a page is added only from the
    // second on.
    if (PageCount > 1)
        Document.addPage();
    PageCanvas = &Document.page(Document.pageCount() - 1);
    PageCanvas->setAlignment(0);
    SetPen(1, 1, 0);
    // The number first: its alignment stays when numbers are on.
    PrintPageNo();
    // Must follow the page number, which sets 12 pt on the canvas without updating FontSize.
    SetFont(fontSize, false, kMincho);
    CurY = 20;
}

void clsPrintRpt::PrintPageNo()
{
    PrintPageNoAt(BottomY + 1, 165);
}

// Changes the canvas font and alignment and leaves them so; without page numbers it touches
// nothing.
void clsPrintRpt::PrintPageNoAt(double y, double width)
{
    if (!PageNoOn)
        return;
    QString text;
    // A start of 0 or less leaves pages blank but still counts them: from -1, two pages have no
    // number and the third shows 1.
    if (NextPageNo > 0) {
        text = PageNoFormat;
        // Every "#" is replaced, so "- # -" on page 5 gives "- 5 -".
        text.replace(QLatin1Char('#'), QString::number(NextPageNo));
    }
    PageCanvas->setFont(ReportFont{kMincho, 12});
    PageCanvas->setAlignment(PageNoAlign == 1 ? 1 : PageNoAlign == 2 ? 0 : 2);
    DrawTextAt(23, y, width, 0, text);
    ++NextPageNo;
}

void clsPrintRpt::SetFont(double size, bool bold, const QString& name)
{
    // Remembered so that PrintCellCaption can restore the size; boldness and font name are not
    // remembered.
    FontSize = size;
    PageCanvas->setFont(ReportFont{name.isEmpty() ? kMincho : name, size, bold});
}

void clsPrintRpt::SetPen(int style, double width, QRgb colour)
{
    // Style 5 keeps the canvas's present style; a style other than 0 to 5 becomes 1.
    if (style == 5)
        style = PageCanvas->penStyle();
    else if (style != 0 && style != 2 && style != 3 && style != 4)
        style = 1;
    PageCanvas->setPen(style, vb::CLng(width), colour);
}

void clsPrintRpt::DrawLine(double x1, double y1, double x2, double y2)
{
    PageCanvas->drawLine(MmToTwipsX(x1), MmToTwipsY(y1), MmToTwipsX(x2), MmToTwipsY(y2));
}

void clsPrintRpt::DrawLineByRef(double& x1, double& y1, double& x2, double& y2)
{
    DrawLine(x1, y1, x2, y2);
}

// Leaves the pen at style 1, width 1, colour 0 whatever it was before, so a caller using another
// pen must set it again.
void clsPrintRpt::DrawBoldLine(double x1, double y1, double x2, double y2)
{
    SetPen(1, 3, 0);
    DrawLine(x1, y1, x2, y2);
    SetPen(1, 1, 0);
}

void clsPrintRpt::DrawBox(double x, double y, double width, double height)
{
    DrawLine(x, y, x + width, y);
    DrawLine(x, y + height, x + width, y + height);
    DrawLine(x, y, x, y + height);
    DrawLine(x + width, y, x + width, y + height);
}

QSizeF clsPrintRpt::MeasureText(const QString& text) const
{
    return PageCanvas->measure(text);
}

// With `spread` 0 the text goes into one box, where a zero width or height means the measured one.
// Otherwise each line is stretched to the width character by character, and the alignment stays 0
// afterwards.
void clsPrintRpt::DrawTextAt(double x, double y, double width, double height, const QString& text, int spread)
{
    if (text.isEmpty())
        return;
    // Converted before measuring, so that the box fits the text actually drawn.
    const QString shown = CnvToten(text);
    const double left = MmToTwipsX(x);
    if (spread == 0) {
        // Only what the box needs is measured: most callers give its width.
        const QSizeF measured = width == 0 || height == 0 ? MeasureText(shown) : QSizeF();
        const double w = width == 0 ? measured.width() : MmToTwipsX(width);
        const double h = height == 0 ? measured.height() + MmToTwipsY(1) : MmToTwipsY(height);
        PageCanvas->drawText(shown, left, MmToTwipsY(y), w, h);
        return;
    }
    PageCanvas->setAlignment(0);
    const QStringList lines = shown.split(kCrLf);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // A skipped empty line still counts in the index, so its 4.7 mm stay free.
        if (line.isEmpty())
            continue;
        const double top = MmToTwipsY(y + double(i) * kSpreadPitch);
        const QSizeF size = MeasureText(line);
        const double target = width != 0 ? MmToTwipsX(width) : size.width();
        // A line wider than the target is not squeezed; it is drawn in one piece and runs past the
        // width.
        if (target < size.width()) {
            PageCanvas->drawText(line, left, top, size.width(), size.height());
            continue;
        }
        const qsizetype count = line.size();
        // The spare width is shared among the spaces between characters. Five characters measuring
        // 500 twips with a target of 900 get a gap of 100 and start every 500 / 5 + 100 = 200
        // twips, so the last one starts at 800 and ends at 900.
        const double gap = count > 1 ? (target - size.width()) / double(count - 1) : 0;
        const double h = height != 0 ? MmToTwipsY(height) : size.height();
        double pos = left;
        PageCanvas->beginSpreadLine();
        for (qsizetype c = 0; c < count; ++c) {
            const QString ch = line.mid(c, 1);
            PageCanvas->drawText(ch, pos, top, MeasureText(ch).width(), h);
            pos += size.width() / double(count) + gap;
        }
        PageCanvas->endSpreadLine();
    }
}

// Fits a caption into a 9 mm cell: up to 2 bytes keep the current size, 3 to 6 take 8 pt, longer
// ones 6 pt and wrap at 6 bytes. Afterwards the alignment is 1 and the font is regular at the
// earlier size.
void clsPrintRpt::PrintCellCaption(const QString& text, double x, double y)
{
    const double before = FontSize;
    const int bytes = LenAnsi(text);
    if (bytes >= 3 && bytes <= 6)
        SetFont(8, false, kMincho);
    else if (bytes > 6)
        SetFont(6, false, kMincho);
    PageCanvas->setAlignment(2);
    DrawTextAt(x, y, 9, 0, WrapText(text, 6, true));
    PageCanvas->setAlignment(1);
    SetFont(before, false, kMincho);
}

// `pitch` and `text` are in-out: a text that passes the right margin comes back wrapped, with the
// pitch set to the height of the whole block.
void clsPrintRpt::PrintText(double x, double& pitch, QString& text, double size, bool bold, const QString& name)
{
    // A line that ends exactly on the limit still fits: with BottomY 272, a 5 mm line at 267 stays
    // on the page. The break comes before SetFont because a new page resets the font.
    if (CurY + pitch > BottomY)
        AddRptPage(12);
    SetFont(size, bold, name);
    const QSizeF measured = MeasureText(text);
    // A closing mark may stand past the margin; wrapLines leaves it there on purpose, and wrapping
    // again would undo that.
    const bool hangs = !text.isEmpty() && IsKinsokuChar(text.right(1));
    if (x + TwipsToMmX(measured.width()) > kRightMargin && !hangs) {
        text = WrapText(text, GetFitChars(x), true);
        pitch = TwipsToMmY(MeasureText(text).height());
        DrawTextAt(x, CurY, 0, pitch, text);
    } else if (!text.isEmpty()) {
        DrawTextAt(x, CurY, mmOfTwips(measured.width()), mmOfTwips(measured.height()), text);
    }
    SetFont(size, false, kMincho);
    CurY += pitch;
}

void clsPrintRpt::PrintBun(const QString& text, double size, int width, double x, double pitch, bool bold,
                           bool blankLine)
{
    if (text.isEmpty())
        return;
    if (pitch == 0)
        pitch = 5;
    PageCanvas->setAlignment(0);
    // Bold lines are set two units shorter: 74 becomes 72.
    if (bold && width > 70)
        width -= 2;
    QString rest = text;
    for (;;) {
        // Each marker ends the page and is not printed. A line break right after it remains and
        // gives an empty line at the top of the new page.
        const qsizetype marker = rest.indexOf(kPageBreak);
        const QString segment = marker < 0 ? rest : rest.left(marker);
        for (QString line : SplitLines(segment, width))
            PrintText(x, pitch, line, size, bold, kMincho);
        if (marker < 0)
            break;
        AddRptPage(12);
        rest = rest.mid(marker + kPageBreak.size());
    }
    // Only moves the height, without a page check; the next PrintText opens a page if needed.
    if (blankLine)
        CurY += pitch;
}

void clsPrintRpt::PrintGroupBun(std::int32_t node, const QString& field, int level, double size, int width)
{
    // Without a database this returns quietly, where Db() would raise an error.
    if (field.isEmpty() || node == 0 || !db_)
        return;
    const QString text = NullToStr(GetBukkenField(*db_, report_, node, field)).toString();
    PageCanvas->setAlignment(0);
    SetFont(12, false, kMincho);
    struct Indent {
        double x;
        int width;
    };
    static const Indent levels[] = {{23, 80}, {29, 76}, {35, 74}, {39, 72}};
    // A level outside 1 to 4 gets x 29 and 90 units. A width passed by the caller replaces only
    // the width, not the indent.
    const Indent indent = level >= 1 && level <= 4 ? levels[level - 1] : Indent{29, 90};
    PrintBun(text, size, width == 0 ? indent.width : width, indent.x, 5, false, true);
}

QStringList clsPrintRpt::SplitLines(const QString& text, int width)
{
    return wrapLines(text, width, true);
}

QString clsPrintRpt::WrapText(const QString& text, int width, bool hang)
{
    return wrapLines(text, width, hang).join(kCrLf);
}

// Counts how many "A" of the current font fit between x and the right margin, so the font must be
// set first. The count is rounded down to even, a whole number of full-width characters: at x 30
// with an "A" 2 mm wide, 167 mm hold 83, which gives 82.
int clsPrintRpt::GetFitChars(double x) const
{
    for (int n = 0;; ++n) {
        const double width = MeasureText(QString(n + 1, QLatin1Char('A'))).width();
        if (TwipsToMmX(width) > kRightMargin - x)
            return n - n % 2;
    }
}

// Applied only when drawing, so PrintBun and PrintText split and wrap the unconverted text.
QString clsPrintRpt::CnvToten(const QString& text) const
{
    return TotenOn ? ConvToutenText(text) : text;
}
