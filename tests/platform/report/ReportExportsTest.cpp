#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"
#include "support/ZipMember.h"
#include "platform/report/ReportExports.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Pages = QList<QStringList>;

// Two pages: the first portrait with texts left, right and centred (one wide
// box), a two-line text centred in its box, a spread line, a rule and a
// picture; the second landscape in bold Gothic with characters RTF escapes.
void drawExportSample(ReportDocument& doc)
{
    ReportPage& first = doc.page(0);
    first.setFont(ReportFont{QStringLiteral("ＭＳ 明朝"), 10.5});
    first.drawText(QStringLiteral("物件番号"), 1304, 1500, 2000, 300);
    first.setAlignment(1);
    first.drawText(QStringLiteral("12,345"), 3304, 1500, 3000, 300);
    first.setAlignment(2);
    first.drawText(QStringLiteral("評価額"), 1304, 2200, 5000, 300);
    first.setTextSetting(1);
    first.drawText(QStringLiteral("物件\r\n番号"), 6304, 1500, 1000, 600);
    first.setTextSetting(0);
    first.setAlignment(0);
    // Drawn after the texts below it: the exports read top to bottom.
    first.drawLine(1304, 1400, 10886, 1400);
    const QString spread = QStringLiteral("標準画地");
    first.beginSpreadLine();
    for (int i = 0; i < spread.size(); ++i)
        first.drawText(spread.mid(i, 1), 1304 + i * 600, 3000, 210, 300);
    first.endSpreadLine();
    first.drawText(QStringLiteral("頁頭"), 1304, 800, 0, 300);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    first.drawPicture(picture, 1304, 4000, 2000, 1000);

    ReportPage& second = doc.addPage();
    second.setPaper(QSizeF(11906, 16838), QPageLayout::Landscape);
    second.setFont(ReportFont{QStringLiteral("ＭＳ ゴシック"), 12, true});
    second.drawText(QStringLiteral("第２頁"), 1000, 1000, 3000, 400);
    second.drawText(QStringLiteral("A{b}\\c"), 5000, 1000, 3000, 400);
}

// Every text of the sample, page by page in reading order.
const Pages kSampleTexts{
    {QStringLiteral("頁頭"), QStringLiteral("物件番号"), QStringLiteral("12,345"), QStringLiteral("物件\r\n番号"),
     QStringLiteral("評価額"), QStringLiteral("標準画地")},
    {QStringLiteral("第２頁"), QStringLiteral("A{b}\\c")}};

// Calls `element` for each start element with its reader.
void eachElement(const QByteArray& xml, const std::function<void(QXmlStreamReader&)>& element)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            element(reader);
}

// A worksheet cell as read back: its text and its look.
struct XlsxCell {
    QString ref;
    QString text;
    QString horizontal;
    QString size;
    QString font;
    bool bold = false;
};

struct XlsxSheet {
    QList<XlsxCell> cells;  // in the file's order: rows, then columns
    QStringList merges;
};

XlsxSheet readSheet(const QString& path, int number)
{
    QStringList strings;
    eachElement(zipMember(path, QStringLiteral("xl/sharedStrings.xml")), [&](QXmlStreamReader& r) {
        if (r.name() == QLatin1String("t"))
            strings << r.readElementText();
    });
    struct Font {
        QString size, name;
        bool bold = false;
    };
    QList<Font> fonts;
    QList<std::pair<int, QString>> formats;  // font, horizontal alignment
    bool inCellFormats = false;
    eachElement(zipMember(path, QStringLiteral("xl/styles.xml")), [&](QXmlStreamReader& r) {
        const auto name = r.name();
        if (name == QLatin1String("font"))
            fonts.append(Font());
        else if (name == QLatin1String("sz") && !fonts.isEmpty())
            fonts.back().size = r.attributes().value(QLatin1String("val")).toString();
        else if (name == QLatin1String("name") && !fonts.isEmpty())
            fonts.back().name = r.attributes().value(QLatin1String("val")).toString();
        else if (name == QLatin1String("b") && !fonts.isEmpty())
            fonts.back().bold = true;
        else if (name == QLatin1String("cellXfs"))
            inCellFormats = true;
        else if (name == QLatin1String("cellStyles"))
            inCellFormats = false;
        else if (name == QLatin1String("xf") && inCellFormats)
            formats.append(std::pair{r.attributes().value(QLatin1String("fontId")).toInt(), QString()});
        else if (name == QLatin1String("alignment") && inCellFormats && !formats.isEmpty())
            formats.back().second = r.attributes().value(QLatin1String("horizontal")).toString();
    });
    XlsxSheet sheet;
    const QByteArray xml = zipMember(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(number));
    eachElement(xml, [&](QXmlStreamReader& r) {
        if (r.name() == QLatin1String("mergeCell")) {
            sheet.merges << r.attributes().value(QLatin1String("ref")).toString();
        } else if (r.name() == QLatin1String("c")) {
            const auto a = r.attributes();
            XlsxCell cell;
            cell.ref = a.value(QLatin1String("r")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            const bool shared = a.value(QLatin1String("t")) == QLatin1String("s");
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("v") && shared)
                    cell.text = strings.value(r.readElementText().toInt());
                else
                    r.skipCurrentElement();
            }
            if (style < formats.size()) {
                const Font font = fonts.value(formats[style].first);
                cell.horizontal = formats[style].second;
                cell.size = font.size;
                cell.font = font.name;
                cell.bold = font.bold;
            }
            sheet.cells.append(cell);
        }
    });
    return sheet;
}

// An RTF frame as read back: its decoded text and its control words.
struct RtfFrame {
    QString text;
    QStringList controls;
};

// The frames of an RTF file page by page, and the control words outside
// them. Groups of the font table, pictures and drawing objects are skipped
// (their words go to `skipped`).
struct RtfRead {
    QList<QList<RtfFrame>> pages{{}};
    QStringList fonts;
    QString skipped;
};

RtfRead readRtf(const QByteArray& rtf)
{
    RtfRead out;
    RtfFrame current;
    int skipDepth = 0;
    int depth = 0;
    bool fontTable = false;
    QString fontName;
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            if (!skipDepth && (rtf.mid(i, 2) == "\\*" || rtf.mid(i, 5) == "\\pict" || rtf.mid(i, 8) == "\\fonttbl")) {
                skipDepth = depth;
                fontTable = rtf.mid(i, 8) == "\\fonttbl";
            }
            continue;
        }
        if (c == '}') {
            if (skipDepth == depth)
                skipDepth = 0;
            --depth;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        QString text;
        QString word;
        int param = 0;
        if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
            if (next == '\\' || next == '{' || next == '}') {
                text = QChar(next);
                i += 2;
            } else {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                word = QString::fromLatin1(rtf.mid(i + 1, j - i - 1));
                qsizetype k = j;
                if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
                    ++k;
                    while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
                        ++k;
                    param = rtf.mid(j, k - j).toInt();
                }
                if (k < rtf.size() && rtf[k] == ' ')
                    ++k;
                i = k;
                if (word == QLatin1String("u")) {
                    text = QChar(char16_t(param));
                    ++i;  // the one fallback character
                    word.clear();
                } else if (word == QLatin1String("line")) {
                    text = QStringLiteral("\r\n");
                    word.clear();
                }
            }
        } else {
            text = QChar(c);
            ++i;
        }
        if (skipDepth) {
            if (!word.isEmpty())
                out.skipped += QLatin1Char('\\') + word + QString::number(param);
            if (fontTable && text == QLatin1String(";")) {
                out.fonts << fontName;
                fontName.clear();
            } else if (fontTable) {
                fontName += text;
            }
            continue;
        }
        if (word == QLatin1String("pard")) {
            current = RtfFrame();
        } else if (word == QLatin1String("par")) {
            if (current.controls.contains(QStringLiteral("posx")))
                out.pages.back().append(current);
            current = RtfFrame();
        } else if (word == QLatin1String("page") || word == QLatin1String("sect")) {
            out.pages.append(QList<RtfFrame>());
        } else if (!word.isEmpty()) {
            current.controls << word << word + QString::number(param);
        } else {
            current.text += text;
        }
    }
    return out;
}

const RtfFrame* frameOf(const RtfRead& read, const QString& text)
{
    for (const QList<RtfFrame>& page : read.pages)
        for (const RtfFrame& frame : page)
            if (frame.text == text)
                return &frame;
    return nullptr;
}

}  // namespace

TEST(ReportExportsTest, WorkbookHasASheetAPageWithEveryTextOnceInReadingOrderAndItsLook)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    TempDir dir;
    ReportDocument doc;
    drawExportSample(doc);
    const QString path = dir.file(QStringLiteral("EXLExport.xlsx"));
    QList<int> told;
    ASSERT_TRUE(WriteReportXlsx(doc, path, [&](int page, int count) {
        told << page << count;
        return true;
    }));
    EXPECT_EQ(told, (QList<int>{0, 2, 1, 2}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("EXLExport.xlsx")});
    const QString workbook = QString::fromUtf8(zipMember(path, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"1\"")) && workbook.contains(QStringLiteral("name=\"2\"")))
        << workbook.toStdString();

    Pages texts;
    std::map<QString, XlsxCell> cells;
    for (int sheet = 1; sheet <= 2; ++sheet) {
        texts.append(QStringList());
        for (const XlsxCell& cell : readSheet(path, sheet).cells) {
            if (cell.text.isEmpty())
                continue;  // the covered cells of a merged range
            texts.back() << QString(cell.text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            cells[cell.text] = cell;
        }
    }
    EXPECT_EQ(texts, kSampleTexts);

    // Rows from the tops (800, 1400 has no text, 1500, 2200, 3000), columns
    // from the lefts (1304, 3304, 6304): a wide box and the spread line merge
    // over the columns that start inside them, up to the next text.
    const struct {
        const char* text;
        const char* ref;
        const char* horizontal;
    } expected[] = {
        {"頁頭", "A1", "left"},          {"物件番号", "A2", "left"},    {"12,345", "B2", "right"},
        {"物件\n番号", "C2", "center"}, {"評価額", "A3", "center"},    {"標準画地", "A4", "distributed"},
    };
    for (const auto& e : expected) {
        const XlsxCell& cell = cells[QString::fromUtf8(e.text)];
        EXPECT_EQ(cell.ref, QLatin1String(e.ref)) << e.text;
        EXPECT_EQ(cell.horizontal, QLatin1String(e.horizontal)) << e.text;
        EXPECT_EQ(cell.size, QStringLiteral("10.5")) << e.text;
        EXPECT_EQ(cell.font, QStringLiteral("ＭＳ 明朝")) << e.text;
    }
    EXPECT_EQ(readSheet(path, 1).merges, (QStringList{QStringLiteral("A3:B3"), QStringLiteral("A4:B4")}));
    const XlsxCell& gothic = cells[QStringLiteral("第２頁")];
    EXPECT_EQ(gothic.ref, QStringLiteral("A1"));
    EXPECT_EQ(gothic.size, QStringLiteral("12"));
    EXPECT_EQ(gothic.font, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(gothic.bold);
    EXPECT_EQ(cells[QStringLiteral("A{b}\\c")].ref, QStringLiteral("B1"));
    EXPECT_TRUE(readSheet(path, 2).merges.isEmpty());
}

TEST(ReportExportsTest, RtfPlacesEveryTextOnceAsAFramePageByPageWithLinesPicturesAndTheLandscapePage)
{
    TempDir dir;
    ReportDocument doc;
    drawExportSample(doc);
    const QString path = dir.file(QStringLiteral("RTFExport.rtf"));
    int told = 0;
    ASSERT_TRUE(WriteReportRtf(doc, path, [&](int page, int count) {
        EXPECT_EQ(page, told++);
        EXPECT_EQ(count, 2);
        return true;
    }));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RTFExport.rtf")});
    const QByteArray rtf = fileContents(path);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg932")) << rtf.left(60).toStdString();
    for (const char c : rtf)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "only ASCII, the rest as \\u escapes";
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838\\margl0\\margr0\\margt0\\margb0"));

    const RtfRead read = readRtf(rtf);
    EXPECT_EQ(read.fonts.mid(0, 2), (QStringList{QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ ゴシック")}));
    Pages texts;
    for (const QList<RtfFrame>& page : read.pages) {
        texts.append(QStringList());
        for (const RtfFrame& frame : page)
            if (!frame.text.isEmpty())
                texts.back() << frame.text;
    }
    EXPECT_EQ(texts, kSampleTexts);

    const struct {
        const char* text;
        QStringList controls;
    } expected[] = {
        {"物件番号", {"pvpg", "phpg", "posx1304", "posy1500", "ql", "fs21", "f0"}},
        {"12,345", {"qr", "fs21"}},
        {"評価額", {"qc"}},
        {"標準画地", {"qd", "posx1304", "posy3000", "absw2010"}},  // the spread line over its width
        {"第２頁", {"posx1000", "posy1000", "f1", "fs24", "b"}},
    };
    for (const auto& e : expected) {
        const RtfFrame* frame = frameOf(read, QString::fromUtf8(e.text));
        ASSERT_TRUE(frame) << e.text;
        for (const QString& control : e.controls)
            EXPECT_TRUE(frame->controls.contains(control)) << e.text << " " << control.toStdString();
    }
    // The right-aligned text keeps its right edge at 3304 + 3000.
    const RtfFrame* right = frameOf(read, QStringLiteral("12,345"));
    int x = 0, w = 0;
    for (const QString& c : right->controls) {
        if (c.startsWith(QStringLiteral("posx")))
            x = c.mid(4).toInt();
        if (c.startsWith(QStringLiteral("absw")))
            w = c.mid(4).toInt();
    }
    EXPECT_EQ(x + w, 6304);

    // One rule as a drawing object, one picture as PNG, the landscape page in
    // a section of its own.
    EXPECT_EQ(read.skipped.count(QStringLiteral("\\dpline0")), 1) << read.skipped.toStdString();
    EXPECT_TRUE(read.skipped.contains(QStringLiteral("\\dpx1304\\dpy1400\\dpxsize9582\\dpysize0")));
    EXPECT_TRUE(read.skipped.contains(QStringLiteral("\\pngblip0\\picw40\\pich20\\picwgoal2000\\pichgoal1000")));
    EXPECT_TRUE(rtf.contains("\\sect\n\\sectd\\sbkpage\\lndscpsxn\\pgwsxn16838\\pghsxn11906")) << rtf.toStdString();
}

TEST(ReportExportsTest, ACancelKeepsTheOlderFileAndAnUnwritableFolderRaises75WithThePath)
{
    using Writer = std::function<bool(const ReportDocument&, const QString&, const ReportDocument::Progress&)>;
    const struct {
        const char* name;
        Writer write;
    } writers[] = {{"x.xlsx", WriteReportXlsx}, {"x.rtf", WriteReportRtf}};
    ReportDocument doc;
    drawExportSample(doc);
    for (const auto& w : writers) {
        TempDir dir;
        const QString path = dir.file(QString::fromLatin1(w.name));
        ASSERT_TRUE(writeFileContents(path, "older"));
        EXPECT_FALSE(w.write(doc, path, [](int page, int) { return page < 1; })) << w.name;
        EXPECT_EQ(fileContents(path), QByteArray("older")) << w.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(w.name)})
            << w.name;

        // A folder that does not exist, and one that is a file.
        for (const QString& bad : {dir.file(QStringLiteral("no/such/") + QLatin1String(w.name)),
                                   path + QLatin1Char('/') + QLatin1String(w.name)}) {
            try {
                w.write(doc, bad, {});
                ADD_FAILURE() << "no error for " << bad.toStdString();
            } catch (const vb::VbError& e) {
                EXPECT_EQ(e.number(), 75) << w.name;
                EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(bad)))
                    << e.description().toStdString();
            }
        }
        EXPECT_EQ(fileContents(path), QByteArray("older")) << w.name;
    }
}

namespace {

int controlValue(const RtfFrame& frame, const QString& word)
{
    for (const QString& c : frame.controls)
        if (c.startsWith(word) && c.size() > word.size() && (c[word.size()].isDigit() || c[word.size()] == u'-'))
            return c.mid(word.size()).toInt();
    return 0;
}

// The least a reader needs for a line at `points`: Japanese characters an
// em, digits the Latin serif's 0.64 em, other ASCII half an em.
double leastWidth(const QString& line, double points)
{
    const double em = points * 20;
    double width = 0;
    for (const QChar c : line)
        width += c.unicode() >= 0x80 ? em : c.isDigit() ? em * 0.64 : em / 2;
    return width;
}

}  // namespace

// A row of a value table as the report draws it: a label centred in its cell
// and an amount right-aligned over the whole row, rules between; a dated line
// with a spaced word; a name whose box runs past the page; a right-aligned
// heading ending in spaces; an amount and its unit price right-aligned side
// by side, the price's box reaching back over the amount's end.
TEST(ReportExportsTest, RtfFramesHoldTheirLinesWithoutCoveringNeighboursOrRules)
{
    TempDir dir;
    ReportDocument doc;
    ReportPage& page = doc.page(0);
    page.setFont(ReportFont{QStringLiteral("ＭＳ 明朝"), 12});
    page.setAlignment(2);
    page.drawText(QStringLiteral("物件1（土地）"), 1614, 3969, 3432, 300);
    page.drawText(QStringLiteral("令和 5年 4月20日　現地調査"), 7340, 2665, 3180, 300);
    page.setAlignment(1);
    page.drawText(QStringLiteral("金 12,000,000円"), 1614, 3969, 8817, 300);
    const QString heading = QStringLiteral("評　価　額　　");
    page.drawText(heading, 5046, 6009, 5415, 300);
    page.setAlignment(0);
    page.drawText(QStringLiteral("鑑定　太郎"), 7767, 12813, 10548, 400);
    page.setAlignment(1);
    page.drawText(QStringLiteral("8,765,432円"), 1984, 7000, 2835, 300);
    page.drawText(QStringLiteral("(      26,523円／㎡)"), 4500, 7000, 2920, 300);
    page.drawLine(1644, 3855, 1644, 4365);
    page.drawLine(5046, 3855, 5046, 4365);
    page.drawLine(10431, 3855, 10431, 4365);
    const QString path = dir.file(QStringLiteral("r.rtf"));
    ASSERT_TRUE(WriteReportRtf(doc, path));
    const RtfRead read = readRtf(fileContents(path));
    ASSERT_EQ(read.pages.size(), 1);
    const QList<RtfFrame>& frames = read.pages[0];
    ASSERT_EQ(frames.size(), 7);

    for (const RtfFrame& f : frames) {
        const int x = controlValue(f, QStringLiteral("posx")), w = controlValue(f, QStringLiteral("absw"));
        const int y = controlValue(f, QStringLiteral("posy"));
        const double points = controlValue(f, QStringLiteral("fs")) / 2.0;
        // One line per line: the frame is as wide as its characters at the
        // font size, and on the page.
        EXPECT_GE(w, leastWidth(f.text, points)) << f.text.toStdString();
        EXPECT_GE(x, 0) << f.text.toStdString();
        EXPECT_LE(x + w, 11906) << f.text.toStdString();
        // The Japanese characters are set in the frame's font too.
        EXPECT_TRUE(f.controls.contains(QStringLiteral("dbch")) && f.controls.contains(QStringLiteral("f0")))
            << f.text.toStdString();
        // A reader may paint a frame opaque: none lies over a rule.
        if (y < 4365 && y + 265 > 3855) {
            for (const int rule : {1644, 5046, 10431})
                EXPECT_FALSE(x < rule && rule < x + w) << f.text.toStdString() << " covers the rule at " << rule;
        }
    }
    // Nor over the label beside it.
    const RtfFrame* label = frameOf(read, QStringLiteral("物件1（土地）"));
    const RtfFrame* amount = frameOf(read, QStringLiteral("金 12,000,000円"));
    ASSERT_TRUE(label && amount);
    EXPECT_LE(controlValue(*label, QStringLiteral("posx")) + controlValue(*label, QStringLiteral("absw")),
              controlValue(*amount, QStringLiteral("posx")));
    EXPECT_EQ(controlValue(*amount, QStringLiteral("posx")) + controlValue(*amount, QStringLiteral("absw")), 10431);
    EXPECT_TRUE(amount->controls.contains(QStringLiteral("qr")));
    // Nor does the unit price's frame cover the amount's last character,
    // though both keep their right edges.
    const RtfFrame* total = frameOf(read, QStringLiteral("8,765,432円"));
    const RtfFrame* price = frameOf(read, QStringLiteral("(      26,523円／㎡)"));
    ASSERT_TRUE(total && price);
    EXPECT_EQ(controlValue(*total, QStringLiteral("posx")) + controlValue(*total, QStringLiteral("absw")), 4819);
    EXPECT_EQ(controlValue(*price, QStringLiteral("posx")) + controlValue(*price, QStringLiteral("absw")), 7420);
    EXPECT_GE(controlValue(*price, QStringLiteral("posx")), 4819);

    // Readers drop the trailing spaces of an aligned line: the heading is
    // set left-aligned from where its first character was drawn.
    const RtfFrame* spaced = frameOf(read, heading);
    ASSERT_TRUE(spaced);
    EXPECT_TRUE(spaced->controls.contains(QStringLiteral("ql")));
    EXPECT_NEAR(controlValue(*spaced, QStringLiteral("posx")), 5046 + 5415 - leastWidth(heading, 12), 20);
}

// Each sheet prints as its page: on A4, in its orientation, fitted to one
// page; a heading wider than its box reaches over the free columns of its row.
TEST(ReportExportsTest, WorkbookSheetsPrintOnOnePageAndAHeadingIsNotCut)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    TempDir dir;
    ReportDocument doc;
    drawExportSample(doc);
    ReportPage& third = doc.addPage();
    third.setFont(ReportFont{QStringLiteral("ＭＳ 明朝"), 12, true});
    third.drawText(QStringLiteral("第２　評価の条件"), 1274, 1000, 500, 300);
    third.setFont(ReportFont{QStringLiteral("ＭＳ 明朝"), 12});
    for (const int left : {1614, 2000, 3000, 6000})
        third.drawText(QStringLiteral("値"), left, 1500, 300, 300);
    const QString path = dir.file(QStringLiteral("w.xlsx"));
    ASSERT_TRUE(WriteReportXlsx(doc, path));

    for (int sheet = 1; sheet <= 3; ++sheet) {
        QString orientation, paper, wide, tall;
        bool fit = false;
        eachElement(zipMember(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)), [&](QXmlStreamReader& r) {
            const auto a = r.attributes();
            if (r.name() == QLatin1String("pageSetUpPr"))
                fit = a.value(QLatin1String("fitToPage")) == QLatin1String("1");
            if (r.name() == QLatin1String("pageSetup")) {
                orientation = a.value(QLatin1String("orientation")).toString();
                paper = a.value(QLatin1String("paperSize")).toString();
                wide = a.value(QLatin1String("fitToWidth")).toString();
                tall = a.value(QLatin1String("fitToHeight")).toString();
            }
        });
        EXPECT_TRUE(fit) << sheet;
        EXPECT_EQ(paper, QStringLiteral("9")) << sheet;
        EXPECT_EQ(orientation, sheet == 2 ? QStringLiteral("landscape") : QStringLiteral("portrait")) << sheet;
        // 1 is the attribute's default, written or not.
        EXPECT_TRUE(wide.isEmpty() || wide == QLatin1String("1")) << sheet;
        EXPECT_TRUE(tall.isEmpty() || tall == QLatin1String("1")) << sheet;
    }
    // Columns from 1274, 1614, 2000, 3000, 6000: eight characters at 12
    // points need about 1920 twips, to past 3000.
    EXPECT_EQ(readSheet(path, 3).merges, QStringList{QStringLiteral("A1:D1")});
}
