// What the breakdown sheets print: rent rows page by page with the totals on
// the last page, the blocks repeated on every page, the number formats and
// the page numbers, read from the document's dump.
#include "support/SheetFixtures.h"
#include "support/TempDir.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/report/ReportDocument.h"
#include "print/BreakdownSheets.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One text item of the dump: the page counts from 0, x and y are in twips and the size is in
// points. A line break inside the text stays as a backslash and an n.
struct Text {
    int page = 0;
    double x = 0, y = 0;
    double size = 0;
    QString text;
};

// Text items of the dump; the font name holds one blank.
std::vector<Text> texts(const ReportDocument& document)
{
    std::vector<Text> out;
    for (const QString& line : document.dump().split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '));
        // The length is tested first because an empty line splits into a single field, and f[1]
        // would then be out of range.
        if (f.size() < 13 || f[1] != QLatin1String("text"))
            continue;
        // The printed text may hold blanks itself, so all fields from 12 on are joined again. The
        // split keeps empty fields, so several blanks in a row come back unchanged.
        out.push_back({f[0].toInt(), f[2].toDouble(), f[3].toDouble(), f[8].toDouble(), f.mid(12).join(QLatin1Char(' '))});
    }
    return out;
}

// Keeps the order of the dump and repeated texts, which lets the tests count how often a value is
// printed on a page.
QStringList pageTexts(const std::vector<Text>& all, int page)
{
    QStringList out;
    for (const Text& t : all)
        if (t.page == page)
            out << t.text;
    return out;
}

// Returns the first match in dump order, or null if the page has none. The pointer leads into the
// vector, so callers keep the result of texts() in a local variable for as long as they use it.
const Text* find(const std::vector<Text>& all, int page, const QString& text)
{
    for (const Text& t : all)
        if (t.page == page && t.text == text)
            return &t;
    return nullptr;
}

// Twips of a millimetre position.
double twips(double mm) { return mm * 1440 / 25.4; }

// Gives each test a project database of its own. A test first calls write() to build the database,
// may then change rows through sql(), and only after that creates the sheet. Both helpers open and
// close their own connection, so none of theirs is open while the sheet is drawn. Both go by the
// current value of folder, which some tests point to a new directory for each case.
class BreakdownSheetContentTest : public ::testing::Test {
protected:
    // Creates the database, lets the given function fill it and hands back the report and node
    // codes that the sheet functions need. It returns a value, so it has to use EXPECT_TRUE:
    // ASSERT_TRUE compiles only in functions returning void.
    template <class Build>
    sheet_fixtures::Sheet write(Build build)
    {
        dao::Database db;
        EXPECT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        const sheet_fixtures::Sheet sheet = build(db);
        CloseDB(db);
        return sheet;
    }
    // Changes the database that write() left behind. A failed open ends only this helper, not the
    // test that called it.
    void sql(const char* statement, const std::vector<vb::Variant>& params = {})
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
        db.execute(QString::fromUtf8(statement), params);
        CloseDB(db);
    }

    TempDir dir;
    // Must stay below dir, since members are initialized in the order of their declaration and
    // this one reads dir.path().
    QString folder = dir.path() + QLatin1Char('/');
};

}  // namespace

// A landscape page holds ten rent rows: 10 rows fill one page, the 11th opens a second, and no
// rows at all still give one page.
TEST_F(BreakdownSheetContentTest, LandscapeSheetPagesTenRentRowsAndPutsTheTotalsLast)
{
    struct Case {
        int rows;
        int pages;
    } cases[] = {{10, 1}, {11, 2}, {0, 1}};
    for (const Case& c : cases) {
        // Each case gets an empty directory, so no rows of the case before are left. It lives
        // until the end of the loop pass, which covers the drawing.
        TempDir own;
        folder = own.path() + QLatin1Char('/');
        const auto sheet = write([&](dao::Database& db) { return sheet_fixtures::h75(db, c.rows); });
        const auto document = CrCreateFormH75(folder, sheet.report, sheet.node);
        ASSERT_TRUE(document) << c.rows;
        ASSERT_EQ(document->pageCount(), c.pages) << c.rows;
        const auto all = texts(*document);
        for (int p = 0; p < c.pages; ++p) {
            EXPECT_GT(document->pageSize(p).width(), document->pageSize(p).height());
            const QStringList page = pageTexts(all, p);
            // The whole layout on every page.
            for (const char* t : {"収入・費用項目設定", "収入項目設定", "賃料・共益費設定", "費用項目設定", "評価額",
                                  "還元利回り", "(②+③+④)x①", "(⑤-⑨", "-⑬)÷⑤", "145,230,769", "要因11", "1.6%"})
                EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << c.rows << " page " << p << " " << t;
            // Eleven yield lines: the twelfth and thirteenth are not printed.
            EXPECT_FALSE(page.contains(QStringLiteral("要因12")));
            // Comparing contains() with the page test checks both directions at once: the totals
            // must be on the last page and must be absent from the earlier ones.
            EXPECT_EQ(page.contains(QStringLiteral("　合計")), p == c.pages - 1) << c.rows << " page " << p;
            EXPECT_EQ(page.contains(QStringLiteral("15,000,055")), p == c.pages - 1);
        }
        if (c.rows == 11) {
            // Row 11 of the data is detail row 1 of page 2.
            const Text* first = find(all, 1, QStringLiteral("11階事務所"));
            ASSERT_TRUE(first);
            // Page 1 is the second page, since the dump counts from 0. The tolerance of 6 mm only
            // shows that the row stands at the top of the table, not its exact place.
            EXPECT_NEAR(first->y, twips(56), twips(6));
            EXPECT_FALSE(pageTexts(all, 0).contains(QStringLiteral("11階事務所")));
            EXPECT_TRUE(pageTexts(all, 0).contains(QStringLiteral("10階事務所")));
        }
    }
}

TEST_F(BreakdownSheetContentTest, LandscapeSheetFormatsZerosAndRoomNames)
{
    const auto sheet = write([](dao::Database& db) { return sheet_fixtures::h75(db, 2); });
    // Row 1: zero amounts and an 8-byte room name; row 2: another 8 bytes; the totals all zero.
    sql("UPDATE T_CHINRYO SET F_TIN_KIN_1 = 0, F_KYOEKI_KIN_1 = 0, F_HOSHO_KIN_1 = 0, F_KEN_KIN_1 = 0, "
        "F_TIN_TOTAL_1 = 0, F_TOKI_MEN = 0, F_KUSITU_RITU = 0, F_KUBUN = ?, F_MEISHO = ? WHERE F_ROW = 1",
        {vb::Variant(QStringLiteral("1F")), vb::Variant(QStringLiteral("倉庫棟"))});
    sql("UPDATE T_CHINRYO SET F_KUBUN = ?, F_MEISHO = ? WHERE F_ROW = 2",
        {vb::Variant(QStringLiteral("2F")), vb::Variant(QStringLiteral("事務所"))});
    // F_ROW 0 is the totals row; the rent rows count from 1.
    sql("UPDATE T_CHINRYO SET F_TIN_TOTAL_1 = 0, F_TIN_TOTAL_2 = 0, F_KUSITU_RITU = 0, F_KUSITU_RITU2 = 0 "
        "WHERE F_ROW = 0");
    const auto document = CrCreateFormH75(folder, sheet.report, sheet.node);
    ASSERT_TRUE(document);
    const auto all = texts(*document);
    const QStringList page = pageTexts(all, 0);
    // Rent roll and totals: "#,###" and "#.0" print nothing for 0.
    EXPECT_FALSE(page.contains(QStringLiteral("3,001")));
    EXPECT_FALSE(page.contains(QStringLiteral("1,500,001")));
    EXPECT_FALSE(page.contains(QStringLiteral("15,000,055")));
    EXPECT_FALSE(page.contains(QStringLiteral("14,000,000")));
    EXPECT_FALSE(page.contains(QStringLiteral("121.50")));
    // The area of row 2 still prints, so the blank belongs to the zero value and not to the whole
    // column.
    EXPECT_TRUE(page.contains(QStringLiteral("122.50")));
    int vacancy = 0;
    for (const QString& t : page)
        vacancy += t == QStringLiteral("6.7");
    // Row 1 and the totals have a rate of 0 and print nothing, which leaves the one 6.7 of row 2.
    EXPECT_EQ(vacancy, 1);  // only row 2
    // Deposit over key money, one text of two lines (the dump shows the break as \n); none for row 1.
    EXPECT_EQ(page.count(QStringLiteral("1,000,000\\n200,000")), 1);
    // With both amounts empty the break between them must go too, or a lone break would be printed
    // for row 1.
    EXPECT_FALSE(page.contains(QStringLiteral("\\n")));
    // Expenses: "#,##0" prints 0 (損害保険料 of the fixture).
    const Text* zero = find(all, 0, QStringLiteral("0"));
    ASSERT_TRUE(zero);
    // find() gives the first 0 on the page, so its x is checked as well: 54 mm is the expense
    // column. The tolerance of 5 twips is less than 0.1 mm.
    EXPECT_NEAR(zero->x, twips(54), 5);
    // 8 bytes keep the size, 9 bytes print at 7 pt.
    const Text* eight = find(all, 0, QStringLiteral("1F倉庫棟"));
    const Text* other = find(all, 0, QStringLiteral("2F事務所"));
    ASSERT_TRUE(eight);
    ASSERT_TRUE(other);
    EXPECT_EQ(eight->size, 8);
    EXPECT_EQ(other->size, 8);
    // One half-width letter more: 2 bytes for 1F, 6 for the three kanji and 1 for the A make 9,
    // one over the limit for 8 pt.
    sql("UPDATE T_CHINRYO SET F_MEISHO = ? WHERE F_ROW = 1", {vb::Variant(QStringLiteral("倉庫棟A"))});
    const std::vector<Text> again = texts(*CrCreateFormH75(folder, sheet.report, sheet.node));
    const Text* longer = find(again, 0, QStringLiteral("1F倉庫棟A"));
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->size, 7);
}

// The caption says (実額) only when both building tax rates are 0; a rate in either of the two
// columns is enough to drop it.
TEST_F(BreakdownSheetContentTest, LandscapeSheetBuildingTaxCaptionAndRates)
{
    const auto sheet = write([](dao::Database& db) { return sheet_fixtures::h75(db, 1); });
    struct Case {
        double titu1, titu2;
        const char* caption;
    } cases[] = {{0, 0, "　　　　(実額)　　(建物)"}, {1.4, 0, "　　　　　　　　　(建物)"}, {0, 2, "　　　　　　　　　(建物)"}};
    for (const Case& c : cases) {
        // There is no WHERE clause, so each case overwrites the rates of the one before. The
        // checks after the loop therefore run with the last pair, 0 and 2.
        sql("UPDATE T_SHUEKIUTI SET F_KOSO_TATE_TITU1 = ?, F_KOSO_TATE_TITU2 = ?",
            {vb::Variant(c.titu1), vb::Variant(c.titu2)});
        const auto document = CrCreateFormH75(folder, sheet.report, sheet.node);
        ASSERT_TRUE(document);
        EXPECT_TRUE(pageTexts(texts(*document), 0).contains(QString::fromUtf8(c.caption))) << c.titu1 << c.titu2;
    }
    const QStringList page = pageTexts(texts(*CrCreateFormH75(folder, sheet.report, sheet.node)), 0);
    EXPECT_TRUE(page.contains(QStringLiteral("(1-0.26)")));
    EXPECT_TRUE(page.contains(QStringLiteral("6.5%")));
    EXPECT_TRUE(page.contains(QStringLiteral("8.8%")));
    EXPECT_TRUE(page.contains(QStringLiteral("0")));  // 損害保険料
}

TEST_F(BreakdownSheetContentTest, AMissingIncomeRowPrintsZerosAndNoDatabaseNoSheet)
{
    const auto sheet = write([](dao::Database& db) { return sheet_fixtures::h75(db, 1); });
    sql("DELETE FROM T_SHUEKIUTI");
    // Only the totals row goes; rent row 1 stays, and its name is looked for below.
    sql("DELETE FROM T_CHINRYO WHERE F_ROW = 0");
    const auto document = CrCreateFormH75(folder, sheet.report, sheet.node);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 1);
    const QStringList page = pageTexts(texts(*document), 0);
    EXPECT_TRUE(page.contains(QStringLiteral("　合計")));
    EXPECT_TRUE(page.contains(QStringLiteral("1階事務所")));
    // The missing amounts are printed as 0 instead of stopping the sheet. The test asks for at
    // least ten zeros, so it does not depend on their exact number.
    EXPECT_GE(page.count(QStringLiteral("0")), 10);
    // A folder without a database gives a null document from both functions, unlike missing rows,
    // which still give a sheet.
    EXPECT_FALSE(CrCreateFormH75(dir.file("none/"), sheet.report, sheet.node));
    EXPECT_FALSE(CrCreateFormH76(dir.file("none/"), sheet.report, sheet.node));
}

TEST_F(BreakdownSheetContentTest, PageNumbersGoOnFromTheHeadingAndStandOnTheLandscapeSheet)
{
    const auto sheet = write([](dao::Database& db) { return sheet_fixtures::h75(db, 11); });
    // The # in the format is replaced by the number. With a start of 5, the two pages of the 11
    // rent rows become -5- and -6-.
    sql("UPDATE T_HYODAI SET F_PAGE_NO_CHK = 1, F_PAGE_NO_FORMAT = ?, F_PAGE_START = 5, F_PAGE_OFFSETY = 0",
        {vb::Variant(QStringLiteral("-#-"))});
    const auto document = CrCreateFormH75(folder, sheet.report, sheet.node);
    ASSERT_TRUE(document);
    const auto all = texts(*document);
    const Text* five = find(all, 0, QStringLiteral("-5-"));
    const Text* six = find(all, 1, QStringLiteral("-6-"));
    ASSERT_TRUE(five);
    ASSERT_TRUE(six);
    // 14 mm above the lower edge of the 210 mm sheet.
    EXPECT_NEAR(five->y, twips(196), 2);
    EXPECT_LT(five->y, document->pageSize(0).height());

    // Cancelled at the second page: no document.
    PrintProgress progress;
    // pageStarted gets page numbers from 1, so this goes on at page 1 and stops at page 2. The 11
    // rows are needed for a second page to be reached at all.
    progress.pageStarted = [](int page) { return page < 2; };
    EXPECT_FALSE(CrCreateFormH75(folder, sheet.report, sheet.node, progress));
}

// The portrait page holds eleven rent rows, one more than the landscape one, so the step to a
// second page comes at 12.
TEST_F(BreakdownSheetContentTest, PortraitSheetPagesElevenRentRows)
{
    struct Case {
        int rows;
        int pages;
    } cases[] = {{11, 1}, {12, 2}};
    for (const Case& c : cases) {
        TempDir own;
        folder = own.path() + QLatin1Char('/');
        const auto sheet = write([&](dao::Database& db) { return sheet_fixtures::h76(db, c.rows); });
        const auto document = CrCreateFormH76(folder, sheet.report, sheet.node);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->pageCount(), c.pages);
        const auto all = texts(*document);
        for (int p = 0; p < c.pages; ++p) {
            EXPECT_LT(document->pageSize(p).width(), document->pageSize(p).height());
            const QStringList page = pageTexts(all, p);
            // These come from the headings, the case data and the typed reasons alike; all of them
            // are repeated on the second page, not just the frame.
            for (const char* t : {"別表－収益還元法適用物件データシート", "Ⅰ．物件概要", "Ⅱ．収益価格", "（単位：円）",
                                  "×　１２ ≒", "円/年", "※想定賃料採用の理由：", "収　益　価　格", "196,000,000",
                                  "平成30年(ケ)第123号-2", "評価　太郎", "1,234.56", "2.777778", "18.3", "12.50",
                                  "東京都千代田区一番町1-2", "一番町ビル", "空室部分は周辺の賃料水準により査定した。",
                                  "類似の取引利回りを標準とし個別のリスクを加算した。"})
                EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << c.rows << " page " << p << " " << t;
            EXPECT_EQ(page.contains(QStringLiteral("　合計")), p == c.pages - 1);
        }
        if (c.rows == 12) {
            const Text* first = find(all, 1, QStringLiteral("12階店舗"));
            ASSERT_TRUE(first);
            EXPECT_NEAR(first->y, twips(67.5), twips(5));
        }
    }
}

// The typed texts of the portrait sheet (the reasons, the header's address
// and name, the outline's kind and structure, the free expense items) wrap
// inside their boxes, in smaller type where they need it, and go on over
// further pages where even the smallest type cannot hold them: every line
// ends inside its box (a byte half an em), every item stays in its rows,
// clear of the next section, and the lines of all pages give back the typed
// text.
TEST_F(BreakdownSheetContentTest, PortraitSheetTypedTextsStayInTheirBoxes)
{
    struct Box {
        const char* column;
        double left, right, top, bottom;  // mm
    };
    // Each column of T_SHUEKIUTINO2 with the area its text may fill. The left edge and the top
    // also serve to find the text again in the dump, so a box moved on the sheet has to be moved
    // here too.
    const Box boxes[] = {{"F_SYOZAI", 111, 198, 12.5, 17.8},
                         {"F_TATEMONONAME", 111, 198, 17.8, 23.1},
                         {"F_SOUTEICHIN_BUN", 15, 198, 142, 158.5},  // 「（２）.総費用」 at 163
                         {"F_RIMAWARI_BUN", 80, 198, 223, 236},       // the rate row at 236
                         {"F_SYURUI", 13, 34.5, 42, 49},
                         {"F_KOUZOU", 35, 56.5, 42, 49},
                         {"F_SONOTA1_KOUMOKU", 14, 53, 206.5, 212},
                         {"F_SONOTA2_KOUMOKU", 14, 53, 212, 217.5}};
    struct Case {
        int paragraphs;
        bool items;  // long items in the outline and expense cells
        int pages;
        double smallest;  // the smallest type any of them needs
    } cases[] = {{0, false, 1, 7}, {1, false, 1, 6}, {3, false, 1, 5}, {40, false, 8, 5}, {0, true, 1, 5.5}};
    // The cases run from short texts that keep 7 pt, through longer ones that shrink to 5 pt on a
    // single page, to 40 paragraphs that spread over 8 pages at 5 pt. The last case has long items
    // in the small cells instead.
    for (const Case& c : cases) {
        TempDir own;
        folder = own.path() + QLatin1Char('/');
        const auto sheet = write([&](dao::Database& db) {
            const sheet_fixtures::Sheet written = sheet_fixtures::h76(db, 1);
            if (c.paragraphs > 0)
                sheet_fixtures::h76LongTexts(db, written, c.paragraphs);
            if (c.items)
                sheet_fixtures::h76LongItems(db, written);
            return written;
        });
        const auto document = CrCreateFormH76(folder, sheet.report, sheet.node);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->pageCount(), c.pages) << c.paragraphs;
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
        // Starts above any type size in use, so the first text found replaces it.
        double smallest = 99;
        for (const Box& box : boxes) {
            dao::Recordset rs = db.openSnapshot(
                QStringLiteral("SELECT %1 FROM T_SHUEKIUTINO2 WHERE F_BUKKEN_CODE = ?").arg(QLatin1String(box.column)),
                {vb::Variant(sheet.node)});
            ASSERT_FALSE(rs.eof());
            // Typed line breaks are taken out because the lines of the dump are joined without
            // breaks below; a typed break and one made by wrapping look the same there.
            const QString typed = NullToStr(rs.value(0)).toString().remove(QStringLiteral("\r\n"));
            std::map<int, QString> printed;  // by page
            for (const QString& line : document->dump().split(QLatin1Char('\n'))) {
                const QStringList f = line.split(QLatin1Char(' '));
                if (f.size() < 13 || f[1] != QLatin1String("text"))
                    continue;
                const double x = f[2].toDouble(), y = f[3].toDouble(), h = f[5].toDouble(), size = f[8].toDouble();
                // Assigns an item to the box by position: x within 0.5 mm of the left edge and y
                // between top and bottom. Boxes with the same left edge, such as the two free
                // expense items at 14 mm, are told apart by y alone.
                if (std::abs(x - twips(box.left)) > twips(0.5) || y < twips(box.top) - 1 || y > twips(box.bottom))
                    continue;
                const QString text = f.mid(12).join(QLatin1Char(' '));
                smallest = std::min(smallest, size);
                EXPECT_LE(y + h, twips(box.bottom) + 1) << box.column << " " << c.paragraphs;
                // 5 pt is the floor; a text that does not fit at that size has to go on over
                // further pages instead of shrinking more.
                EXPECT_GE(size, 5) << box.column;
                for (const QString& l : text.split(QStringLiteral("\\n"))) {
                    // A point is 0.3528 mm and a byte counts as half the type size. At 7 pt a byte
                    // takes about 1.23 mm, so the 39 mm wide box of F_SONOTA1_KOUMOKU holds 31
                    // bytes a line.
                    EXPECT_LE(x + twips(LenAnsi(l) * size * 0.3528 / 2), twips(box.right) + 1)
                        << box.column << " " << c.paragraphs << " " << l.toStdString();
                    printed[f[0].toInt()] += l;
                }
            }
            // A text that fits stands on every page; a longer one goes on page by page.
            QString joined;
            // The map is sorted by page number, so the parts are joined in reading order.
            for (const auto& [page, text] : printed)
                joined += text;
            // If page 0 already holds the whole text, every page must repeat it in full; otherwise
            // the parts of all pages must add up to it. For a page without any text the lookup
            // gives an empty string, so an empty column passes only if nothing is printed on any
            // page, and a text that was lost fails in the other branch.
            if (printed[0] == typed) {
                for (int p = 0; p < document->pageCount(); ++p)
                    EXPECT_EQ(printed[p].toStdString(), typed.toStdString()) << box.column << " " << c.paragraphs << " " << p;
            } else {
                EXPECT_EQ(joined.toStdString(), typed.toStdString()) << box.column << " " << c.paragraphs;
            }
        }
        CloseDB(db);
        // Exact equality is meant: a text set smaller than it needs to be fails just as one that
        // was not shrunk enough.
        EXPECT_EQ(smallest, c.smallest) << c.paragraphs;
        // Every page repeats the sheet; the totals stay with the last rent row.
        const auto all = texts(*document);
        for (int p = 0; p < document->pageCount(); ++p) {
            EXPECT_TRUE(pageTexts(all, p).contains(QStringLiteral("（２）.総費用"))) << p;
            // There is a single rent row, so the totals belong on the first page even when the
            // reasons run on to page 8.
            EXPECT_EQ(pageTexts(all, p).contains(QStringLiteral("　合計")), p == 0) << p;
        }
    }
}

TEST_F(BreakdownSheetContentTest, PortraitSheetZerosAndCaseNumbers)
{
    const auto sheet = write([](dao::Database& db) { return sheet_fixtures::h76(db, 1); });
    // No WHERE clause, so every row of the table is zeroed.
    sql("UPDATE T_CHINRYONO2 SET F_YUKA_MEN = 0, F_CHIN_MEN = 0, F_TUKIGAKU_CHIN = 0, F_KYOUEKIHI = 0, "
        "F_SOUTEI_CHIN = 0, F_SAIYOU_CHIN = 0");
    const auto document = CrCreateFormH76(folder, sheet.report, sheet.node);
    ASSERT_TRUE(document);
    const auto all = texts(*document);
    // Zero areas print 0.00 in the row and the totals; zero amounts nothing in the row, 0 in the totals.
    int areas = 0, amounts = 0;
    for (const Text& t : all) {
        areas += t.text == QStringLiteral("0.00");
        // The range from 67 to 129 mm limits the count to the rent table, because a 0 may also be
        // printed elsewhere on the sheet.
        amounts += t.text == QStringLiteral("0") && t.y > twips(67) && t.y < twips(129);
    }
    // Two area columns, each once in the row and once in the totals, make 4. The four amount
    // columns show their 0 in the totals only, which makes 4 as well.
    EXPECT_EQ(areas, 4);
    EXPECT_EQ(amounts, 4);

    struct Case {
        const char* era;
        double year;
        const char* mark;
        const char* number;
        const char* expected;
    } cases[] = {{"平成", 30, "(ケ)", "123", "平成30年(ケ)第123号-2"},
                 {"平成", 0, "(ケ)", "123", "平成(ケ)第123号-2"},
                 {"", 0, "", "", ""}};
    for (const Case& c : cases) {
        sql("UPDATE T_HYODAI SET F_JIKEN_NENGO = ?, F_JIKEN_NEN = ?, F_JIKEN_KIGO = ?, F_JIKEN_NO = ?",
            {vb::Variant(QString::fromUtf8(c.era)), vb::Variant(c.year), vb::Variant(QString::fromUtf8(c.mark)),
             vb::Variant(QString::fromUtf8(c.number))});
        const auto again = texts(*CrCreateFormH76(folder, sheet.report, sheet.node));
        const Text* label = find(again, 0, QStringLiteral("事件番号"));
        ASSERT_TRUE(label);
        QString shown;
        for (const Text& t : again)
            if (t.page == 0 && std::abs(t.y - label->y) < 5 && t.x > label->x + 100 && t.x < twips(90))
                shown = t.text;
        EXPECT_EQ(shown, QString::fromUtf8(c.expected)) << c.year;
    }
}

TEST_F(BreakdownSheetContentTest, AnErrorWhileDrawingShowsTheBoxAndKeepsTheSheet)
{
    const auto sheet = write([](dao::Database& db) { return sheet_fixtures::h76(db, 1); });
    // The database still opens, but the rent rows can't be read, so the failure comes during the
    // drawing. This ends differently from a missing database: one message box, and the sheet is
    // still handed back.
    sql("DROP TABLE T_CHINRYONO2");
    // Declared before the call so that it is in place to count the box.
    ui::MsgRecorder boxes;
    const auto document = CrCreateFormH76(folder, sheet.report, sheet.node);
    EXPECT_TRUE(document);
    EXPECT_EQ(boxes.count(), 1);
}
