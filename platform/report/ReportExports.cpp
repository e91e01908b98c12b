#include "platform/report/ReportExports.h"

#include "platform/report/PrintFonts.h"
#include "platform/vb/VbError.h"
#include "platform/xlsx/XlsxWorkbook.h"

#include <QBuffer>
#include <QDir>
#include <QRectF>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

// Named as well: the folder is compiled as one source, whose other files
// have file-local names of their own.
namespace {
namespace exports {

constexpr int kFileAccessError = 75;
const QString kCrLf = QStringLiteral("\r\n");
const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

[[noreturn]] void failWrite(const QString& path, const QString& cause)
{
    throw vb::VbError(kFileAccessError, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), cause));
}

int twip(double value)
{
    return int(std::lround(value));
}

// One text as the exports show it: a drawn text, or the characters of one
// spread line joined over the width they were spread across.
struct ExportText {
    double x = 0, y = 0, w = 0, h = 0;
    const ReportItem* item = nullptr;  // the first; its font and alignment
    QString text;
    bool spread = false;

    QStringList lines() const { return text.contains(QLatin1Char('\r')) ? text.split(kCrLf) : QStringList{text}; }
    double lineHeight() const
    {
        return item->resolved ? item->resolved->lineHeight : item->font.size * report::kTwipsPerPoint * 1.2;
    }
    double widest() const
    {
        if (!item->resolved)
            return w;
        double widest = 0;
        for (const QString& line : lines())
            widest = std::max(widest, item->resolved->metrics.horizontalAdvance(line));
        return widest;
    }
};

// The width of an ASCII character, in ems, in the Latin serif a reader
// puts in place of a Windows font it lacks (DejaVu Serif's, about); the
// Japanese fonts draw them all half an em wide. Spaces and signs may be
// drawn in either font, so they count at the wider one: half an em.
double substituteEms(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return 0.64;
    if (c >= u'A' && c <= u'Z')
        return 0.75;
    if (c >= u'a' && c <= u'z')
        return 0.62;
    return 0.5;
}

double drawnWidth(const ExportText& t, const QString& line)
{
    if (t.item->resolved)
        return t.item->resolved->metrics.horizontalAdvance(line);
    const double em = t.item->font.size * report::kTwipsPerPoint;
    double drawn = 0;
    for (const QChar c : line)
        drawn += c.unicode() < 0x80 ? em / 2 : em;
    return drawn;
}

// The same serif's narrower signs: the width they most likely take there.
double likelySignEms(char16_t c)
{
    switch (c) {
    case u',':
    case u'.':
    case u':':
    case u';':
        return 0.32;
    case u'(':
    case u')':
    case u'[':
    case u']':
        return 0.39;
    case u'-':
    case u'/':
        return 0.34;
    default:
        return substituteEms(c);
    }
}

constexpr double kSlack = 60;  // twips a reader's line may run wider still

// A line's width in a reader: the drawn width plus what the Latin serif adds,
// and the gap a reader puts where Latin meets Japanese. `likely` counts the
// signs at the serif's own narrower widths and leaves out the slack: the
// least a frame can be cut down to where it would cover a neighbour; never
// less than the drawn width, which a reader with the report's own fonts
// needs.
double readerWidth(const ExportText& t, const QString& line, bool likely = false)
{
    const double em = t.item->font.size * report::kTwipsPerPoint;
    const double drawn = drawnWidth(t, line);
    double wider = 0;
    int boundaries = 0;
    const auto latin = [](char16_t c) { return c < 0x80 && QChar(c).isLetterOrNumber(); };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c < 0x80)
            wider += (likely ? likelySignEms(c) : substituteEms(c)) - 0.5;
        if (i > 0) {
            const char16_t b = line[i - 1].unicode();
            if ((latin(c) && b >= 0x80) || (c >= 0x80 && latin(b)))
                ++boundaries;
        }
    }
    if (likely)
        return std::max(drawn, drawn + em * wider) + em * 0.25 * boundaries;
    return drawn + em * (wider + 0.25 * boundaries) + kSlack;
}

// The page's texts in reading order: top to bottom, then left to right.
std::vector<ExportText> pageTexts(const ReportPage& page)
{
    std::vector<ExportText> texts;
    int lastSpread = 0;
    for (const ReportItem& item : page.items()) {
        if (item.kind != ReportItem::Kind::Text || item.text.isEmpty())
            continue;
        if (item.spreadLine > 0 && item.spreadLine == lastSpread) {
            ExportText& joined = texts.back();
            const double right = std::max(joined.x + joined.w, item.x + item.w);
            joined.x = std::min(joined.x, item.x);
            joined.w = right - joined.x;
            joined.h = std::max(joined.h, item.h);
            joined.text += item.text;
            continue;
        }
        lastSpread = item.spreadLine;
        texts.push_back({item.x, item.y, item.w, item.h, &item, item.text, item.spreadLine > 0});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const ExportText& a, const ExportText& b) {
        return twip(a.y) != twip(b.y) ? twip(a.y) < twip(b.y) : twip(a.x) < twip(b.x);
    });
    return texts;
}

// ---- Excel ----------------------------------------------------------------

constexpr double kTwipsPerPixel = 15;  // 96 pixels an inch

// Excel's codes of the papers a report is printed on (portrait, twips).
const std::pair<int, QSizeF> kExcelPapers[] = {
    {9, QSizeF(11906, 16838)},   // A4
    {8, QSizeF(16838, 23811)},   // A3
    {12, QSizeF(14570, 20636)},  // B4 (JIS)
    {13, QSizeF(10318, 14570)},  // B5 (JIS)
};

// The widest line of a text as a reader shows it.
double textWidth(const ExportText& t, bool likely = false)
{
    double widest = 0;
    for (const QString& line : t.lines())
        widest = std::max(widest, readerWidth(t, line, likely));
    return widest;
}

int indexOf(const std::vector<int>& sorted, int value)
{
    return int(std::lower_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

xlsx::Sheet pageSheet(const ReportPage& page, int number)
{
    xlsx::Sheet sheet{QString::number(number), {}};
    const std::vector<ExportText> texts = pageTexts(page);
    std::vector<int> tops, lefts;
    for (const ExportText& t : texts) {
        tops.push_back(twip(t.y));
        lefts.push_back(twip(t.x));
    }
    for (std::vector<int>* v : {&tops, &lefts}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    std::vector<double> rights(lefts.size(), 0);   // twips, the widest text starting in the column
    std::vector<double> heights(tops.size(), 0);   // twips the row's texts need
    std::map<std::pair<int, int>, qsizetype> at;   // (row, column) -> cell
    std::vector<double> needed;                    // twips, per cell: its widest line in a reader
    for (const ExportText& t : texts) {
        const int row = indexOf(tops, twip(t.y));
        const int column = indexOf(lefts, twip(t.x));
        const QString text = QString(t.text).replace(kCrLf, QStringLiteral("\n"));
        rights[column] = std::max(rights[column], t.x + std::max(t.w, textWidth(t)));
        heights[row] = std::max(heights[row], t.lineHeight() * t.lines().size());
        // Two texts drawn at one place share the cell, each on its own line.
        if (auto found = at.find({row, column}); found != at.end()) {
            xlsx::Cell& cell = sheet.cells[found->second];
            cell.text += QLatin1Char('\n') + text;
            cell.wrap = true;
            needed[found->second] = std::max(needed[found->second], textWidth(t));
            // The row holds every line of the shared cell.
            heights[row] = std::max(heights[row], t.lineHeight() * double(cell.text.count(QLatin1Char('\n')) + 1));
            continue;
        }
        xlsx::Cell cell;
        cell.row = row;
        cell.column = column;
        cell.text = text;
        cell.align = t.spread ? xlsx::Cell::Align::Distributed
                     : t.item->alignment == 1 ? xlsx::Cell::Align::Right
                     : t.item->alignment == 2 ? xlsx::Cell::Align::Centre
                                              : xlsx::Cell::Align::Left;
        cell.valign = t.item->textSetting == 1 ? xlsx::Cell::VAlign::Centre : xlsx::Cell::VAlign::Top;
        cell.fontName = t.item->font.name;
        cell.fontSize = t.item->font.size;
        cell.bold = t.item->font.bold;
        cell.wrap = text.contains(QLatin1Char('\n'));
        // The box reaches over the columns that start inside it, up to the
        // next text of the row.
        const double right = t.x + t.w;
        int last = column;
        while (last + 1 < int(lefts.size()) && lefts[last + 1] < right - 1)
            ++last;
        cell.lastColumn = last;
        at.emplace(std::pair{row, column}, sheet.cells.size());
        sheet.cells.append(cell);
        needed.push_back(textWidth(t));
    }
    // A merged range or a cell of several lines shows nothing past its own
    // edge: one whose text needs more than its box reaches further while
    // the row is free (a single line overflows into free cells by itself).
    for (qsizetype i = 0; i < sheet.cells.size(); ++i) {
        xlsx::Cell& cell = sheet.cells[i];
        auto next = at.upper_bound({cell.row, cell.column});
        const int free = next != at.end() && next->first.first == cell.row ? next->first.second - 1
                                                                             : int(lefts.size()) - 1;
        cell.lastColumn = std::min(cell.lastColumn, free);
        if (cell.lastColumn == cell.column && !cell.wrap)
            continue;
        const double right = lefts[cell.column] + needed[i];
        while (cell.lastColumn < free && lefts[cell.lastColumn + 1] < right)
            ++cell.lastColumn;
    }
    for (size_t c = 0; c < lefts.size(); ++c) {
        const double width = c + 1 < lefts.size() ? lefts[c + 1] - lefts[c] : rights[c] - lefts[c];
        sheet.columnPixels.append(std::max(1.0, std::ceil(width / kTwipsPerPixel)));
    }
    // One sheet prints as one page, the report's: on its paper, from where
    // its first texts stand, scaled down if the cells run larger.
    const QSizeF paper = page.paper();
    for (const auto& [code, size] : kExcelPapers)
        if (std::abs(paper.width() - size.width()) < 20 && std::abs(paper.height() - size.height()) < 20)
            sheet.paper = code;
    sheet.landscape = page.orientation() == QPageLayout::Landscape;
    sheet.marginLeft = lefts.empty() ? 0 : lefts.front() / 1440.0;
    sheet.marginTop = tops.empty() ? 0 : tops.front() / 1440.0;
    sheet.marginRight = sheet.marginBottom = 0;
    sheet.fitPagesWide = sheet.fitPagesTall = 1;
    for (size_t r = 0; r < tops.size(); ++r) {
        const double gap = r + 1 < tops.size() ? tops[r + 1] - tops[r] : 0;
        sheet.rowPixels.append(std::max(1.0, std::ceil(std::max(gap, heights[r]) / kTwipsPerPixel)));
    }
    return sheet;
}

// ---- RTF ------------------------------------------------------------------

// Text as RTF: ASCII as itself, everything else as \uN? (N a signed 16-bit
// UTF-16 unit), line breaks as \line.
QByteArray rtfText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            out += "\\line ";
            ++i;
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x20) {
            continue;
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += "\\u" + QByteArray::number(int(std::int16_t(c))) + '?';
        }
    }
    return out;
}

QByteArray num(double twips)
{
    return QByteArray::number(twip(twips));
}

class RtfWriter {
public:
    explicit RtfWriter(const ReportDocument& document) : document_(document)
    {
        fonts_ << kMincho << kGothic;
        for (int p = 0; p < document.pageCount(); ++p)
            for (const ReportItem& item : document.page(p).items())
                if (item.kind == ReportItem::Kind::Text && !fonts_.contains(item.font.name))
                    fonts_ << item.font.name;
    }

    QByteArray header() const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg932\\uc1\\deff0\\deflang1041\\deflangfe1041\n{\\fonttbl";
        for (int f = 0; f < fonts_.size(); ++f)
            out += "{\\f" + QByteArray::number(f) + "\\fnil\\fcharset128\\fprq1 " + rtfText(fonts_[f]) + ";}";
        out += "}\n";
        const QSizeF size = document_.page(0).size();
        out += "\\paperw" + num(size.width()) + "\\paperh" + num(size.height()) +
               "\\margl0\\margr0\\margt0\\margb0\\gutter0\n" + section(document_.page(0));
        return out;
    }

    // Each page: its texts and pictures as frames placed on the page, then
    // one plain paragraph holding the lines, which also anchors the frames
    // and ends the page.
    QByteArray page(int index) const
    {
        const ReportPage& page = document_.page(index);
        QByteArray out;
        const std::vector<ExportText> texts = pageTexts(page);
        std::vector<QRectF> boxes;
        for (const ExportText& t : texts)
            boxes.push_back(frameBox(t, page.size().width()));
        keepApart(texts, boxes);
        for (size_t i = 0; i < texts.size(); ++i)
            out += textFrame(texts[i], boxes[i]);
        QByteArray lines;
        for (const ReportItem& item : page.items()) {
            if (item.kind == ReportItem::Kind::Picture)
                out += pictureFrame(item);
            else if (item.kind == ReportItem::Kind::Line && item.penStyle != 0)
                lines += line(item);
        }
        out += "\\pard\\plain\\f0\\fs2 " + lines;
        if (index + 1 == document_.pageCount()) {
            out += "\\par\n}\n";
        } else {
            const ReportPage& next = document_.page(index + 1);
            if (next.paper() == page.paper() && next.orientation() == page.orientation())
                out += "\\page\\par\n";
            else
                out += "\\par\\sect\n" + section(next);
        }
        return out;
    }

private:
    static QByteArray section(const ReportPage& page)
    {
        const QSizeF size = page.size();
        QByteArray out = "\\sectd\\sbkpage";
        if (page.orientation() == QPageLayout::Landscape)
            out += "\\lndscpsxn";
        out += "\\pgwsxn" + num(size.width()) + "\\pghsxn" + num(size.height()) +
               "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\\headery0\\footery0\n";
        return out;
    }

    static QByteArray frame(double x, double y, double w, double h, bool exactHeight)
    {
        return "\\pard\\plain\\pvpg\\phpg\\posx" + num(std::max(0.0, x)) + "\\posy" + num(std::max(0.0, y)) +
               "\\absw" + num(w) + "\\absh" + (exactHeight ? "-" : "") + num(h) +
               "\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0";
    }

    // A right-aligned or centred line that ends in spaces: readers leave
    // such spaces out when they align a line, so it is placed left-aligned
    // where it was drawn instead.
    static bool trailingSpaces(const ExportText& t)
    {
        return !t.spread && t.item->alignment != 0 && !t.text.contains(QLatin1Char('\r')) &&
               (t.text.endsWith(QLatin1Char(' ')) || t.text.endsWith(QChar(0x3000)));
    }

    // The frame of a text: as wide as its widest line needs in the reader
    // (never narrower than a spread line's width), placed at its aligned
    // edge of the box and kept on the page. Frames are as tight as that
    // because a reader may paint a frame opaque over what lies beneath it
    // (LibreOffice does): a frame the width of a box hides the box's rules
    // and the texts drawn over the same row.
    QRectF frameBox(const ExportText& t, double pageWidth) const
    {
        const ReportItem& item = *t.item;
        const double needed = textWidth(t);
        double x = t.x, w = needed;
        if (t.spread) {
            w = std::max(t.w, needed);
        } else if (trailingSpaces(t)) {
            // Placed where its first character was drawn.
            const double drawn = drawnWidth(t, t.text);
            x = item.alignment == 1 ? t.x + t.w - drawn : t.x + (t.w - drawn) / 2;
        } else if (item.alignment == 1) {
            x = t.x + t.w - w;
        } else if (item.alignment == 2) {
            x = t.x + (t.w - w) / 2;
        }
        w = std::min(w, pageWidth);
        x = std::clamp(x, 0.0, pageWidth - w);
        const int lineCount = int(t.lines().size());
        double y = t.y;
        if (item.textSetting == 1)
            y += (t.h - t.lineHeight() * lineCount) / 2;
        return {x, std::max(0.0, y), w, t.lineHeight() * lineCount};
    }

    // A frame grown past where its text was drawn, over a neighbouring frame
    // of its line, would hide the neighbour's end (the later frame is
    // painted over the earlier one): the grown side is cut back to the
    // neighbour's edge, though never into the drawn text nor below the width
    // its line most likely takes.
    static void keepApart(const std::vector<ExportText>& texts, std::vector<QRectF>& boxes)
    {
        for (size_t i = 0; i < texts.size(); ++i) {
            const ExportText& t = texts[i];
            if (t.spread)
                continue;
            QRectF& box = boxes[i];
            double drawn = 0;
            for (const QString& line : t.lines())
                drawn = std::max(drawn, drawnWidth(t, line));
            const int align = t.item->alignment;
            const double drawnLeft = align == 1 ? t.x + t.w - drawn : align == 2 ? t.x + (t.w - drawn) / 2 : t.x;
            const double drawnRight = drawnLeft + drawn;
            const double least = textWidth(t, true);
            for (size_t j = 0; j < texts.size(); ++j) {
                const QRectF& other = boxes[j];
                if (j == i || other.top() >= box.bottom() || box.top() >= other.bottom() ||
                    other.left() >= box.right() || box.left() >= other.right())
                    continue;
                if (other.center().x() < box.center().x()) {
                    const double left = std::min({other.right(), drawnLeft, box.right() - least});
                    if (left > box.left())
                        box.setLeft(left);
                } else {
                    const double right = std::max({other.left(), drawnRight, box.left() + least});
                    if (right < box.right())
                        box.setRight(right);
                }
            }
        }
    }

    QByteArray textFrame(const ExportText& t, const QRectF& box) const
    {
        const ReportItem& item = *t.item;
        QByteArray out = frame(box.x(), box.y(), box.width(), box.height(), false);
        out += t.spread                ? "\\qd"
               : trailingSpaces(t)       ? "\\ql"
               : item.alignment == 1     ? "\\qr"
               : item.alignment == 2     ? "\\qc"
                                         : "\\ql";
        // The font for each class of character, so that a reader draws the
        // Japanese characters in it too rather than in its own default.
        const QByteArray font = QByteArray::number(fonts_.indexOf(item.font.name));
        out += "\\sl-" + num(t.lineHeight()) + "\\slmult0\\loch\\f" + font + "\\hich\\f" + font + "\\dbch\\f" + font +
               "\\fs" + QByteArray::number(int(std::lround(item.font.size * 2)));
        if (item.font.bold)
            out += "\\b";
        if (item.font.italic)
            out += "\\i";
        if (item.font.underline)
            out += "\\ul";
        if (item.font.strikethrough)
            out += "\\strike";
        out += ' ' + rtfText(t.text) + "\\par\n";
        return out;
    }

    static QByteArray pictureFrame(const ReportItem& item)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.picture.save(&buffer, "PNG");
        QByteArray out = frame(item.x, item.y, item.w, item.h, true);
        out += "\\ql{\\pict\\pngblip\\picw" + QByteArray::number(item.picture.width()) + "\\pich" +
               QByteArray::number(item.picture.height()) + "\\picwgoal" + num(item.w) + "\\pichgoal" +
               num(item.h) + '\n';
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += "}\\par\n";
        return out;
    }

    // A drawing object placed from the page's corner: its box and the two
    // ends inside it.
    static QByteArray line(const ReportItem& item)
    {
        const double left = std::min(item.x, item.x + item.w);
        const double top = std::min(item.y, item.y + item.h);
        const char* style = item.penStyle == 2   ? "\\dplinedash"
                            : item.penStyle == 3 ? "\\dplinedot"
                            : item.penStyle == 4 ? "\\dplinedado"
                                                 : "\\dplinesolid";
        const double width = std::max(1, item.penWidth) * report::kPenUnitMm * report::kTwipsPerMm;
        return "{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\dpline\\dpptx" + num(item.x - left) + "\\dppty" +
               num(item.y - top) + "\\dpptx" + num(item.x + item.w - left) + "\\dppty" +
               num(item.y + item.h - top) + "\\dpx" + num(left) + "\\dpy" + num(top) + "\\dpxsize" +
               num(std::abs(item.w)) + "\\dpysize" + num(std::abs(item.h)) + "\\dplinew" + num(width) +
               "\\dplinecor" + QByteArray::number(qRed(item.penColour)) + "\\dplinecog" +
               QByteArray::number(qGreen(item.penColour)) + "\\dplinecob" +
               QByteArray::number(qBlue(item.penColour)) + style + "}\n";
    }


    const ReportDocument& document_;
    QStringList fonts_;
};

}  // namespace exports
}  // namespace

bool WriteReportXlsx(const ReportDocument& document, const QString& path, const ReportDocument::Progress& progress)
{
    QList<xlsx::Sheet> sheets;
    for (int p = 0; p < document.pageCount(); ++p)
        sheets.append(exports::pageSheet(document.page(p), p + 1));
    return xlsx::WriteWorkbook(path, sheets, progress);
}

bool WriteReportRtf(const ReportDocument& document, const QString& path, const ReportDocument::Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        exports::failWrite(path, file.errorString());
    const exports::RtfWriter writer(document);
    const auto write = [&](const QByteArray& bytes) {
        if (file.write(bytes) != bytes.size()) {
            const QString cause = file.errorString();
            file.cancelWriting();
            exports::failWrite(path, cause);
        }
    };
    write(writer.header());
    const int count = document.pageCount();
    for (int p = 0; p < count; ++p) {
        if (progress && !progress(p, count)) {
            file.cancelWriting();
            return false;
        }
        write(writer.page(p));
    }
    if (!file.commit())
        exports::failWrite(path, file.errorString());
    return true;
}
