#include "platform/report/ReportExports.h"

#include "platform/report/PrintFonts.h"
#include "platform/vb/VbError.h"
#include "platform/xlsx/XlsxWorkbook.h"

#include <QBuffer>
#include <QDir>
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
    for (const ExportText& t : texts) {
        const int row = indexOf(tops, twip(t.y));
        const int column = indexOf(lefts, twip(t.x));
        const QString text = QString(t.text).replace(kCrLf, QStringLiteral("\n"));
        rights[column] = std::max(rights[column], t.x + std::max(t.w, t.widest()));
        heights[row] = std::max(heights[row], t.lineHeight() * t.lines().size());
        // Two texts drawn at one place share the cell, each on its own line.
        if (auto found = at.find({row, column}); found != at.end()) {
            xlsx::Cell& cell = sheet.cells[found->second];
            cell.text += QLatin1Char('\n') + text;
            cell.wrap = true;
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
    }
    for (xlsx::Cell& cell : sheet.cells) {
        auto next = at.upper_bound({cell.row, cell.column});
        if (next != at.end() && next->first.first == cell.row)
            cell.lastColumn = std::min(cell.lastColumn, next->first.second - 1);
    }
    for (size_t c = 0; c < lefts.size(); ++c) {
        const double width = c + 1 < lefts.size() ? lefts[c + 1] - lefts[c] : rights[c] - lefts[c];
        sheet.columnPixels.append(std::max(1.0, std::ceil(width / kTwipsPerPixel)));
    }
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
        for (const ExportText& t : pageTexts(page))
            out += textFrame(t);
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

    QByteArray textFrame(const ExportText& t) const
    {
        const ReportItem& item = *t.item;
        const int lineCount = int(t.lines().size());
        const double lineHeight = t.lineHeight();
        double x = t.x, w = t.w;
        if (!t.spread) {
            // Room for a reader whose font runs a little wider, so that no
            // line breaks again; the box grows away from its aligned edge, as
            // a text wider than its box is drawn.
            const double needed = std::max(w, t.widest()) + kSlack;
            const double spare = w - needed;
            if (item.alignment == 1)
                x += spare;
            else if (item.alignment == 2)
                x += spare / 2;
            w = needed;
        }
        double y = t.y;
        if (item.textSetting == 1)
            y += (t.h - lineHeight * lineCount) / 2;
        QByteArray out = frame(x, y, w, lineHeight * lineCount, false);
        out += t.spread ? "\\qd" : item.alignment == 1 ? "\\qr" : item.alignment == 2 ? "\\qc" : "\\ql";
        out += "\\sl-" + num(lineHeight) + "\\slmult0\\f" + QByteArray::number(fonts_.indexOf(item.font.name)) +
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

    static constexpr double kSlack = 60;  // twips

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
