// The standing-trees screen: the four sheets' row values with their rounding
// points, the lump sum, the explanation's byte layout, the node's rows as
// stored and reloaded, and the window over a report database.
#include "screens/general/QuickInputFixture.h"
#include "screens/land/LandForms.h"
#include "screens/land/frmH34.h"
#include "screens/land/frmH34Model.h"

#include "common/TextHelpers.h"
#include "common/widgets/FormRegistry.h"
#include "document/OptionRows.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTRyuboku.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

namespace M = frmH34Model;

using Cells = std::vector<std::pair<int, const char*>>;

// An option set whose standing-tree price rounds half up to whole yen.
clsOption wholeYen(int market = 1)
{
    // The market option decides whether the market column counts: 1 and 2 show it, 0 and 3 hide
    // it.
    clsOption o;
    // The last argument is the way of rounding: 0 rounds half up, while the 2 used in a later test
    // rounds up.
    o.Round("立木価格", 0, 0);
    o.KetaKbn("立木価格", 0);
    o.Keta("立木価格", 0);
    o.Settei("市場性修正率", market);
    return o;
}

// Fresh sheets with the option's market columns, one row of sheet n filled
// with the cells given (over the reset's factor 1s), computed.
M::Sheets sheetWith(int n, const Cells& cells, const clsOption& o)
{
    // Each new sheet has one row with its factors preset to 1, so a case needs to name only the
    // cells that matter to it.
    M::Sheets s = M::NewSheets();
    // Must come before the calculation, because a hidden market column is left out of the product.
    M::SetRyubokuRateCols(s, o);
    for (const auto& [col, text] : cells)
        s[size_t(n - 1)].setData(col, 1, QString::fromUtf8(text));
    // setData only stores text. The computed columns are filled here, and for row 1 alone.
    M::CalcRyubokuRow(s, n, 1, o);
    return s;
}

double cell(const M::Sheets& s, int n, int col, int row = 1)
{
    // Sheets are numbered from 1 as on the screen, the container from 0; the column comes before
    // the row.
    return s[size_t(n - 1)].value(col, row);
}

QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A text that ends in a line break leaves one empty piece after the split. Just that one is
    // dropped, so the empty lines between blocks still count.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The piece of `line` at byte `start` (from 1) of `width` bytes.
QString pieceAt(const QString& line, int start, int width)
{
    // Counts bytes, not characters: a full-width character takes two. "スギ" is four bytes and needs
    // six spaces to fill a piece of ten.
    return MidAnsi(line, start, width);
}

}  // namespace

// One row of input for one sheet. The cells are pairs of column and text, and expected lists the
// computed columns to check, intermediate prices included.
struct RowCase {
    const char* what;
    int sheet;
    int market;  // the option "市場性修正率"
    Cells cells;
    std::vector<std::pair<int, double>> expected;
};

TEST(RyubokuRows, EachSheetsFormulaWithItsRoundingPoints)
{
    // Each step works on the rounded result of the step before. On sheet 3, 12000 × (1 - 0.3) -
    // 5000 = 3400 per volume, 0.355 × 3400 = 1207 per tree, and 1207 × 200 × 0.9 = 217260. An
    // empty or 0 factor counts as 1, but an empty or 0 area or number of trees makes the amount 0.
    const std::vector<RowCase> cases{
        // Sheet 1: price × six factors × area × market × auction, whole yen.
        {"sheet 1", 1, 1, {{4, "100"}, {5, "0.9"}, {6, "0.8"}, {11, "1000.5"}, {13, "0.5"}, {14, "0.7"}},
         {{15, 25213}}},  // 100 × .9 × .8 × 1000.5 × .5 × .7 = 25212.6
        {"sheet 1, empty and 0 factors change nothing", 1, 1,
         {{4, "100"}, {5, ""}, {6, "0"}, {11, "10"}}, {{15, 1000}}},
        {"sheet 1, area 0", 1, 1, {{4, "100"}, {11, "0"}}, {{15, 0}}},
        {"sheet 1, area not a number", 1, 1, {{4, "100"}, {11, "abc"}}, {{15, 0}}},
        {"sheet 1, market column hidden (0)", 1, 0, {{4, "100"}, {11, "10"}, {13, "0.5"}}, {{15, 1000}}},
        {"sheet 1, market column hidden (3)", 1, 3, {{4, "100"}, {11, "10"}, {13, "0.5"}}, {{15, 1000}}},
        {"sheet 1, market column shown (2)", 1, 2, {{4, "100"}, {11, "10"}, {13, "0.5"}}, {{15, 500}}},
        // Sheet 2: usable volume to two decimals, stumpage price to whole yen.
        {"sheet 2", 2, 1,
         {{4, "100.33"}, {5, "0.77"}, {7, "10001"}, {8, "0.33"}, {9, "0"}, {11, "1"}, {12, "2"}, {13, "0.5"}},
         {{6, 77.25}, {10, 6701}, {17, 517652}}},  // 77.2541; 6700.67; 77.25 × 6701 × 2 × .5 = 517652.25
        {"sheet 2, expense rate 1 ignored", 2, 1, {{4, "100"}, {7, "12000"}, {8, "1"}, {9, "5000"}, {12, "1"}},
         {{6, 100}, {10, 7000}, {17, 700000}}},
        {"sheet 2, area 0", 2, 1, {{4, "100"}, {7, "12000"}, {8, "0.3"}, {9, "5000"}, {12, "0"}},
         {{10, 3400}, {17, 0}}},
        // Sheet 3: stumpage per ｍ3, per tree, then by the number of trees.
        {"sheet 3", 3, 1, {{3, "0.355"}, {4, "12000"}, {5, "0.3"}, {6, "5000"}, {9, "200"}, {10, "0.9"}},
         {{7, 3400}, {8, 1207}, {14, 217260}}},
        {"sheet 3, no trees", 3, 1, {{3, "0.35"}, {4, "12000"}, {9, "0"}}, {{7, 12000}, {8, 4200}, {14, 0}}},
        {"sheet 3, market hidden", 3, 0, {{3, "1"}, {4, "100"}, {9, "10"}, {12, "0.5"}, {13, "0.8"}},
         {{14, 800}}},
        // Sheet 4: price per tree × number × quality × market × auction.
        {"sheet 4", 4, 1, {{3, "5000"}, {4, "10"}, {5, ""}, {7, "0.9"}, {8, "0.85"}}, {{9, 38250}}},
        {"sheet 4, no trees", 4, 1, {{3, "5000"}, {4, ""}}, {{9, 0}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, as the cases differ in whether the market column counts.
        const clsOption o = wholeYen(c.market);
        const M::Sheets s = sheetWith(c.sheet, c.cells, o);
        for (const auto& [col, v] : c.expected)
            EXPECT_DOUBLE_EQ(cell(s, c.sheet, col), v) << "column " << col;
    }
}

TEST(RyubokuRows, PriceTakesTheStandingTreeRounding)
{
    // The factory setting keeps three leading digits, rounding half up.
    const clsOption o;
    // 12345 × 10 = 123450; three leading digits leave 123000, since the 450 is less than half of a
    // thousand.
    const M::Sheets s = sheetWith(4, {{3, "12345"}, {4, "10"}}, o);
    EXPECT_DOUBLE_EQ(cell(s, 4, 9), 123000);
    // The same 123450, now rounded up, gives 124000, so the way of rounding comes from the option
    // as well as the number of digits.
    clsOption up = wholeYen();
    up.Round("立木価格", 0, 2);
    up.Keta("立木価格", 3);
    EXPECT_DOUBLE_EQ(cell(sheetWith(4, {{3, "12345"}, {4, "10"}}, up), 4, 9), 124000);
}

TEST(RyubokuRows, LumpSumOverEverySheetAndAFreeRowKept)
{
    const clsOption o = wholeYen();
    M::Sheets s = M::NewSheets();
    // Fresh sheets have no amounts yet, and the sum over them is 0 rather than an error.
    EXPECT_EQ(M::CalcRyubokuTotal(s), 0);
    for (const RyubokuSheet& sheet : s) {
        EXPECT_EQ(sheet.rowCount(), 1);
        EXPECT_EQ(sheet.filledRows(), 0);  // the reset's factor 1s are no data
    }
    // Index 3 is sheet 4: 1000 per tree × 3 trees = 3000.
    s[3].setData(3, 1, "1000");
    s[3].setData(4, 1, "3");
    // Adds a row only when the last one holds data, and reports whether it did. The second call
    // finds the new row still free and changes nothing.
    EXPECT_TRUE(s[3].ensureFreeRow());
    EXPECT_EQ(s[3].rowCount(), 2);
    EXPECT_FALSE(s[3].ensureFreeRow());
    s[3].setData(3, 2, "10");
    s[3].setData(4, 2, "1");
    // Sheet 1 contributes 10 × 5 = 50, so the sum has to cross sheets as well as rows.
    s[0].setData(4, 1, "10");
    s[0].setData(11, 1, "5");
    // The total adds up amounts already in the sheets, so every sheet has to be calculated before
    // it is asked for.
    for (int n = 1; n <= M::kSheets; ++n)
        M::CalcRyubokuSheet(s, n, o);
    EXPECT_DOUBLE_EQ(M::CalcRyubokuTotal(s), 3000 + 10 + 50);
}

TEST(RyubokuBun, PiecesRightAlignedInTheirByteWidths)
{
    const clsOption o = wholeYen();
    // The amount is 1200 × 1500.25 = 1,800,300 with all factors at 1; the age of 30.4 appears in
    // the text as 30.
    M::Sheets s = sheetWith(1, {{2, "スギ"}, {3, "30.4"}, {4, "1200"}, {11, "1500.25"}}, o);
    const QStringList lines = linesOf(M::MakeSeichoBun(s[0]));
    // Each block is a line of labels over a line of values. Both lines are built from pieces of
    // equal byte width, which keeps a label above its value in a fixed-width font.
    ASSERT_EQ(lines.size(), 5);  // two blocks with an empty line between
    EXPECT_EQ(lines[2], QString());
    // The first upper line: name in 10 bytes, the age as a whole number.
    EXPECT_EQ(pieceAt(lines[0], 1, 10), "スギ      ");
    EXPECT_EQ(pieceAt(lines[0], 11, 18), "平均約30年生程度　");
    // Five of the six factors fit in this block at 8 bytes each, 68 bytes in all; the sixth opens
    // the next block.
    EXPECT_EQ(LenAnsi(lines[0]), 10 + 18 + 5 * 8);
    EXPECT_EQ(LenAnsi(lines[1]), 10 + 18 + 5 * 8);
    EXPECT_EQ(pieceAt(lines[1], 1, 10), QString(10, ' '));
    EXPECT_EQ(pieceAt(lines[1], 11, 18), "     1,200円／㎡×");
    EXPECT_EQ(pieceAt(lines[1], 29, 8), "  1.00×");
    // The fifth factor starts at byte 29 + 4 × 8 = 61. It ends in a full-width space instead of
    // "×", which keeps the width at 8 where the line stops.
    EXPECT_EQ(pieceAt(lines[1], 61, 8), "  1.00　");
    for (int i : {3, 4})
        EXPECT_EQ(LenAnsi(lines[i]), 10 + 12 + 16 + 14 + 18 + 14);
    // The pieces of the second block are 10, 12, 16, 14, 18 and 14 bytes wide, so they start at
    // bytes 1, 11, 23, 39, 53 and 71.
    EXPECT_EQ(pieceAt(lines[4], 11, 12), "  ×　1.00×");
    EXPECT_EQ(pieceAt(lines[4], 23, 16), "    1,500.25㎡×");
    EXPECT_EQ(pieceAt(lines[4], 53, 18), "            1.00≒");
    EXPECT_EQ(pieceAt(lines[4], 71, 14), "   1,800,300円");
    EXPECT_EQ(pieceAt(lines[3], 71, 14), "        立木　");

    // The market pieces stay while the column is hidden.
    M::Sheets hidden = sheetWith(1, {{2, "スギ"}, {4, "1200"}, {11, "10"}, {13, "0.5"}}, wholeYen(0));
    const QStringList h = linesOf(M::MakeSeichoBun(hidden[0]));
    EXPECT_EQ(pieceAt(h[3], 39, 14), "市場性修正率　");
    EXPECT_EQ(pieceAt(h[4], 39, 14), "        0.50×");
    // 1200 × 10 = 12,000: the 0.50 printed in the line above is not part of the amount while its
    // column is hidden.
    EXPECT_EQ(pieceAt(h[4], 71, 14), "      12,000円");
}

TEST(RyubokuBun, SheetTwoThreeAndFourLayouts)
{
    const clsOption o = wholeYen();
    struct Layout {
        int sheet;
        Cells cells;
        std::vector<int> lineWidths;  // label and value lines, blank lines 0
    };
    // "12,000円／ｍ3×" takes 6 + 2 + 2 + 2 + 1 + 2 = 15 bytes, one more than its piece. The value
    // line therefore comes out at 63 bytes under a label line of 62.
    const std::vector<Layout> layouts{
        {2, {{2, "ヒノキ"}, {3, "45"}, {4, "300"}, {7, "12000"}, {8, "0.3"}, {9, "5000"}, {12, "1.5"}},
         {50, 50, 0, 62, 63, 0, 62, 62, 0, 68, 68}},  // "12,000円／ｍ3×" widens its 14 bytes
        {3, {{2, "マツ"}, {3, "0.35"}, {4, "12000"}, {5, "0.3"}, {6, "5000"}, {9, "100"}},
         {72, 73, 0, 46, 46, 0, 76, 76, 0, 26, 26}},  // so does 12,000 here
        {4, {{2, "ケヤキ"}, {3, "50000"}, {4, "3"}}, {86, 86}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.sheet);
        const M::Sheets s = sheetWith(l.sheet, l.cells, o);
        const RyubokuSheet& sheet = s[size_t(l.sheet - 1)];
        const QString text = l.sheet == 2 ? M::MakeZaisekiBun(sheet)
                           : l.sheet == 3 ? M::MakeHonsuBun(sheet)
                                          : M::MakeTanbokuBun(sheet);
        const QStringList lines = linesOf(text);
        // Stops the case here when the number of lines is wrong, since the loop below uses the
        // same index for both lists.
        ASSERT_EQ(lines.size(), int(l.lineWidths.size()));
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_EQ(LenAnsi(lines[i]), l.lineWidths[size_t(i)]) << i;
    }
    const M::Sheets s2 = sheetWith(2, layouts[0].cells, o);
    const QStringList z = linesOf(M::MakeZaisekiBun(s2[1]));
    EXPECT_EQ(pieceAt(z[4], 25, 10), "(1-0.30)－");
    EXPECT_EQ(pieceAt(z[4], 35, 14), "5,000円／ｍ3＝");
    EXPECT_EQ(pieceAt(z[0], 11, 18), "平均約45年生程度　");
    // The volume 0.35 is printed with three decimals, and the results follow from it: 12000 × 0.7
    // - 5000 = 3400, × 0.35 = 1190 per tree, × 100 trees = 119,000.
    const M::Sheets s3 = sheetWith(3, layouts[1].cells, o);
    const QStringList h = linesOf(M::MakeHonsuBun(s3[2]));
    EXPECT_EQ(pieceAt(h[1], 11, 20), "    0.350ｍ3／本×｛");
    EXPECT_EQ(pieceAt(h[4], 11, 18), "  ＝3,400円／ｍ3＝");
    EXPECT_EQ(pieceAt(h[4], 29, 18), "       1,190円／本");
    EXPECT_EQ(pieceAt(h[10], 11, 16), "     ≒119,000円");
    const M::Sheets s4 = sheetWith(4, layouts[2].cells, o);
    // One row of sheet 4 takes a single pair of lines; the amount is 50000 × 3 = 150,000.
    const QStringList t = linesOf(M::MakeTanbokuBun(s4[3]));
    EXPECT_EQ(pieceAt(t[0], 1, 10), "ケヤキ    ");
    EXPECT_EQ(pieceAt(t[0], 11, 14), "    一本当り　");
    EXPECT_EQ(pieceAt(t[1], 11, 14), "50,000円／本×");
    EXPECT_EQ(pieceAt(t[1], 25, 8), "   3本×");
    EXPECT_EQ(pieceAt(t[1], 73, 14), "     150,000円");
}

TEST(RyubokuBun, LongNamesAreCutAndEmptySheetsGiveNothing)
{
    const clsOption o = wholeYen();
    const M::Sheets s = sheetWith(4, {{2, "スギヒノキマツ"}, {3, "100"}, {4, "1"}}, o);
    // The name is 14 bytes long and its piece 10, so the last two characters are dropped. Names
    // are cut to keep the columns in place, whereas numbers widen their piece.
    const QStringList t = linesOf(M::MakeTanbokuBun(s[3]));
    EXPECT_EQ(pieceAt(t[0], 1, 10), "スギヒノキ");
    // A space follows the cut name directly, so nothing of the rest has spilled into the next
    // piece.
    EXPECT_TRUE(t[0].startsWith("スギヒノキ "));
    // A value wider than its piece keeps every digit: the piece widens.
    const M::Sheets wide = sheetWith(4, {{2, "ケヤキ"}, {3, "1234567890123"}, {4, "1"}}, o);
    const QStringList w = linesOf(M::MakeTanbokuBun(wide[3]));
    EXPECT_TRUE(w[1].contains(QStringLiteral("1,234,567,890,123円／本×")));
    // The preset factors of 1 do not count as data, so no sheet writes even its labels, and the
    // joined text is empty although a total is passed.
    const M::Sheets empty = M::NewSheets();
    EXPECT_EQ(M::MakeSeichoBun(empty[0]), QString());
    EXPECT_EQ(M::MakeZaisekiBun(empty[1]), QString());
    EXPECT_EQ(M::MakeHonsuBun(empty[2]), QString());
    EXPECT_EQ(M::MakeTanbokuBun(empty[3]), QString());
    EXPECT_EQ(M::MakeRyubokuBun(empty, "0"), QString());
}

TEST(RyubokuBun, SummaryTableOnlyForTwoRowsOrMore)
{
    const clsOption o = wholeYen();
    M::Sheets s = sheetWith(4, {{2, "スギ"}, {3, "1000"}, {4, "2"}}, o);
    // One filled row over all sheets: its own block already shows the amount, so no table is
    // added.
    EXPECT_EQ(M::MakeRyubokuTotalBun(s, "2,000"), QString());
    const QString one = M::MakeRyubokuBun(s, "2,000");
    EXPECT_FALSE(one.contains("立木合計"));

    // Filled after sheet 4 but listed before it in the table, because the order follows the
    // sheets. Its amount is 10 × 30 = 300.
    s[0].setData(2, 1, "ヒノキ");
    s[0].setData(4, 1, "10");
    s[0].setData(11, 1, "30");
    // Only sheet 1 has changed; sheetWith has already calculated sheet 4.
    M::CalcRyubokuSheet(s, 1, o);
    const QStringList t = linesOf(M::MakeRyubokuTotalBun(s, "2,300"));
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], PadLeftAnsi("ヒノキ　", 16) + PadLeftAnsi("スギ　", 16) + PadLeftAnsi("立木合計　", 18));
    // The signs are counted in the widths, so the columns meet the names above: 16, then 2 + 14 =
    // 16, then 2 + 16 = 18 bytes. The total is printed as passed in.
    EXPECT_EQ(t[1], PadLeftAnsi("300円", 16) + "＋" + PadLeftAnsi("2,000円", 14) + "＝" + PadLeftAnsi("2,300円", 16));

    // The joined text: the sheet pieces, then the table, a CR LF between.
    const QString bun = M::MakeRyubokuBun(s, "2,300");
    EXPECT_TRUE(bun.startsWith(M::MakeSeichoBun(s[0]) + "\r\n" + M::MakeTanbokuBun(s[3]) + "\r\n"));
    EXPECT_TRUE(bun.endsWith(M::MakeRyubokuTotalBun(s, "2,300")));
}

TEST(RyubokuBun, SummaryTableWrapsPastSeventyBytes)
{
    const clsOption o = wholeYen();
    M::Sheets s = M::NewSheets();
    // A new sheet has a single row, so the rows must exist before they are filled.
    s[3].setRowCount(6);
    for (int r = 1; r <= 6; ++r) {
        s[3].setData(2, r, QStringLiteral("木%1").arg(r));
        s[3].setData(3, r, "100");
        s[3].setData(4, r, "1");
    }
    M::CalcRyubokuSheet(s, 4, o);
    const QStringList t = linesOf(M::MakeRyubokuTotalBun(s, "600"));
    ASSERT_EQ(t.size(), 4);
    // Four names make 64 bytes, still under the limit, so a fifth joins them and the line ends at
    // 80.
    EXPECT_EQ(LenAnsi(t[0]), 5 * 16);  // the sixth name would pass 70 bytes
    EXPECT_EQ(LenAnsi(t[1]), 5 * 16);
    // Lines after the first begin with ten spaces, and the total stands once, at the end of the
    // last pair of lines.
    EXPECT_TRUE(t[2].startsWith(QString(10, ' ') + PadLeftAnsi("木6　", 16)));
    EXPECT_TRUE(t[2].endsWith(PadLeftAnsi("立木合計　", 18)));
    EXPECT_TRUE(t[3].endsWith("＝" + PadLeftAnsi("600円", 16)));
    EXPECT_EQ(LenAnsi(t[2]), LenAnsi(t[3]));
}

// --- rows in the report database ------------------------------------------------

class RyubokuDbTest : public QuickInputTest {
protected:
    // The standing-trees node that each of these tests loads, saves or opens on the screen.
    static constexpr std::int32_t kNode = 70;

    void SetUp() override
    {
        QuickInputTest::SetUp();
        const std::int32_t root = GetParentNo(hdb, report, 0);
        // Kind 13 marks the node as standing trees; it hangs directly under the report's root.
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE, "
                    "F_HYOKA_CHK, F_TOTI_TYPE) VALUES (?, ?, 13, ?, ?, 2, '1', 1, -1)",
                    {vb::Variant(kNode), vb::Variant(report), vb::Variant(root), vb::Variant(root)});
    }
    void storeRow(std::int32_t index, std::int32_t row, const std::vector<std::pair<const char*, vb::Variant>>& values)
    {
        // Writes through the record class instead of SaveRyubokuRows, so that loading is tested
        // against rows the save code did not produce.
        ClsTRyuboku r;
        r.Clear();
        r.COLDATA(ClsTRyuboku::col("F_CODE"), vb::Variant(GetNewCode(hdb, r.TableName())));
        r.COLDATA(ClsTRyuboku::col("F_LINK_CODE"), vb::Variant(report));
        r.COLDATA(ClsTRyuboku::col("F_BUKKEN_CODE"), vb::Variant(kNode));
        r.COLDATA(ClsTRyuboku::col("F_INDEX"), vb::Variant(index));
        r.COLDATA(ClsTRyuboku::col("F_ROW"), vb::Variant(row));
        // Set last, after the keys, on a record that Clear has emptied, so a test names only the
        // columns it cares about.
        for (const auto& [name, v] : values)
            r.COLDATA(QString::fromLatin1(name), v);
        dao::Recordset rs = hdb.openTable(r.TableName());
        rs.addNew();
        r.ObjToRs(rs);
        rs.update();
    }
    // "index:row" of the node's rows in order.
    QStringList storedRows()
    {
        QStringList out;
        dao::Recordset rs = hdb.openSnapshot(
            "SELECT F_INDEX, F_ROW FROM T_RYUBOKU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_INDEX, F_ROW",
            {vb::Variant(report), vb::Variant(kNode)});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2").arg(CnvLngVal(rs.value(0))).arg(CnvLngVal(rs.value(1)));
        return out;
    }
};

TEST_F(RyubokuDbTest, StoredRowsLoadWithTheGapAndSaveUpToTheLastDataRow)
{
    // Index 0 row 0 is the summary row with the lump sum and the explanation. Indexes 1 to 4 are
    // the sheets, with rows counted from 1.
    storeRow(0, 0, {{"F_IKKATU_KAKAKU", 123.0}, {"F_RYUBOKU_BUN", QStringLiteral("文章")}});
    storeRow(2, 1, {{"F_NAME", QStringLiteral("スギ")}, {"F_TANKA", 300.0}, {"F_MEN", 2.0}});
    // Row 2 is left out on purpose: loading must keep ヒノキ in row 3 and not move it up.
    storeRow(2, 3, {{"F_NAME", QStringLiteral("ヒノキ")}, {"F_SIJO_KEIHI", 0.25}});

    M::Sheets s = M::NewSheets();
    M::Summary sum;
    M::LoadRyubokuRows(hdb, report, kNode, s, sum);
    EXPECT_EQ(sum.ikkatu, 123);
    EXPECT_EQ(sum.bun, "文章");
    // Last stored row 3 plus a free row for input. The gap becomes an empty row 2 on the sheet.
    EXPECT_EQ(s[1].rowCount(), 4);
    EXPECT_EQ(s[1].data(2, 1), "スギ");
    EXPECT_EQ(s[1].value(4, 1), 300);
    EXPECT_EQ(s[1].data(2, 2), QString());
    EXPECT_EQ(s[1].text(8, 3), "0.25");
    EXPECT_EQ(s[0].rowCount(), 1);

    M::SaveRyubokuRows(hdb, report, kNode, s, sum);
    // The gap is now stored as a row of its own, because every row up to the last one with data is
    // written. The free fourth row is not.
    EXPECT_EQ(storedRows(), QStringList({"0:0", "2:1", "2:2", "2:3"}));

    // Nothing at all on the sheets: the summary row alone.
    M::SaveRyubokuRows(hdb, report, kNode, M::NewSheets(), M::Summary{});
    EXPECT_EQ(storedRows(), QStringList({"0:0"}));
    // A code 0 writes nothing and reads nothing.
    M::SaveRyubokuRows(hdb, report, 0, s, sum);
    M::SaveRyubokuRows(hdb, 0, kNode, s, sum);
    EXPECT_EQ(storedRows(), QStringList({"0:0"}));
    // Counts the whole table, so a row written under report 0 or node 0 would show up too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_RYUBOKU"), 1);
    M::Sheets none = M::NewSheets();
    M::LoadRyubokuRows(hdb, report, 0, none, sum);
    EXPECT_EQ(none[1].rowCount(), 1);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RyubokuDbTest, SheetsLeadTheEnterOrderAndTheBreakNoteReadsAsOnEveryScreen)
{
    frmH34 s;
    s.ShowForm(reportFolder, report, kNode, false);
    // The four sheets in page order, then the value page's fields.
    std::vector<QWidget*> order;
    // UpperBound is the last valid index, hence the "<=". Places without a control are skipped and
    // do not count in the order.
    for (int i = 0; i <= s.Focus().UpperBound(); ++i)
        if (QWidget* w = s.Focus().ControlAt(i))
            order.push_back(w);
    // Four sheets and at least one field after them; the loop below may then index the first four.
    ASSERT_GE(order.size(), 5u);
    for (int n = 1; n <= M::kSheets; ++n)
        EXPECT_EQ(order[std::size_t(n - 1)], s.vaSpread1(n)) << n;
    // The explanation comes last, after the other fields.
    EXPECT_EQ(order.back(), s.ImText1[26]);
    QStringList notes;
    for (const QLabel* l : s.findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("※改行")))
            notes << l->text();
    // Exactly one such label may exist on the screen, and its text is compared to the letter,
    // brackets included.
    EXPECT_EQ(notes, QStringList{QStringLiteral("※改行は[Ctrl]+{Enter]")});
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

// Enter passes over the headingless spacer column of each sheet.
TEST_F(RyubokuDbTest, EnterPassesOverTheSpacerColumns)
{
    frmH34 s;
    s.ShowForm(reportFolder, report, kNode, false);
    s.resize(1200, 800);
    // Focus and key presses need a visible window, and the events must be processed before the
    // grid can take them.
    s.show();
    QApplication::processEvents();
    for (int n = 1; n <= M::kSheets; ++n) {
        int spacer = 0;
        // Column 1 is left out of the search, so what is found is the unused column between the
        // others.
        for (const M::ColumnDef& d : M::Columns(n))
            if (d.format.unused && d.col > 1)
                spacer = d.col;
        // Makes sure a column to the right of column 1 lies before the spacer, as the cursor is
        // put there.
        ASSERT_GT(spacer, 2) << n;
        SpreadGrid* grid = s.vaSpread1(n);
        // Pages count from 0 and sheets from 1. The page has to be in front before its grid can
        // take the focus.
        s.sspJump_Click(n - 1);
        grid->setFocus();
        grid->setActiveCell(spacer - 1, 1);
        keys::press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), grid);
        // One Enter goes from the column before the spacer to the one after it and stays in the
        // row.
        EXPECT_EQ(grid->activeCol(), spacer + 1) << n;
        EXPECT_EQ(grid->activeRow(), 1) << n;
    }
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RyubokuDbTest, ScreenStoresTypedRowsAndShowsThemAgain)
{
    RegisterLandForms();
    ASSERT_TRUE(IsFormClassRegistered("frmH34"));
    // Sets the cell and then emits change by hand, as the end of an edit would. The checks on the
    // amounts and the free row rely on the screen reacting to that signal.
    auto type = [](frmH34& s, int n, int col, int row, const QString& text) {
        s.vaSpread1(n)->setTextAt(col, row, text);
        emit s.vaSpread1(n)->change(col, row);
    };
    {
        frmH34 s;
        s.ShowForm(reportFolder, report, kNode, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 立木");
        EXPECT_EQ(s.JumpButton(4)->caption(), "5 評価額");
        EXPECT_EQ(s.Spread(1).MaxRows(), 1);
        EXPECT_EQ(s.Spread(1).CellText(5, 1), "1.00");  // the reset's factors
        type(s, 4, 2, 1, "スギ");
        type(s, 4, 3, 1, "2000");
        type(s, 4, 4, 1, "5");
        EXPECT_EQ(s.Spread(4).MaxRows(), 2);  // a free row below
        EXPECT_EQ(s.Spread(4).CellText(9, 1), "10,000");
        type(s, 1, 2, 1, "ヒノキ");
        type(s, 1, 4, 1, "100");
        type(s, 1, 11, 1, "3");
        // 2000 × 5 = 10,000 from sheet 4 and 100 × 3 = 300 from sheet 1.
        EXPECT_EQ(s.ImNumber1[4]->value(), 10300);
        EXPECT_EQ(s.ImNumber1[3]->value(), 10300);
        // The button writes the text whatever the option says, unlike CreateBun further down. With
        // two filled rows the text includes the summary table.
        s.cmdBun_Click();
        EXPECT_TRUE(s.ImText1[26]->text().contains("立木合計"));
        EXPECT_TRUE(s.ImText1[26]->text().contains("10,300円"));

        // A row inserted above the first and deleted again; the free row stays last.
        s.vaSpread1(4)->setActiveCell(2, 1);
        // The sheet is now an empty row, スギ and the free row. The amount moves along with its row,
        // and the empty row adds nothing to the total.
        s.cmdInsert_Click(4);
        EXPECT_EQ(s.Spread(4).MaxRows(), 3);
        EXPECT_EQ(s.Spread(4).CellText(2, 2), "スギ");
        EXPECT_EQ(s.Spread(4).CellText(9, 2), "10,000");
        EXPECT_EQ(s.ImNumber1[4]->value(), 10300);
        // Row 3 is the free last row, where an insert is refused.
        s.vaSpread1(4)->setActiveCell(2, 3);
        s.cmdInsert_Click(4);  // not on the last row
        EXPECT_EQ(s.Spread(4).MaxRows(), 3);
        s.vaSpread1(4)->setActiveCell(2, 1);
        // Removes the empty row 1, so スギ moves back up and the free row stays below it.
        s.cmdDelete_Click(4);
        EXPECT_EQ(s.Spread(4).MaxRows(), 2);
        EXPECT_EQ(s.Spread(4).CellText(2, 1), "スギ");
        s.close();
    }
    // Sheet 4 showed two rows, but its free row is not stored. The 0:0 is the summary row.
    EXPECT_EQ(storedRows(), QStringList({"0:0", "1:1", "4:1"}));
    {
        frmH34 s;
        s.ShowForm(reportFolder, report, kNode, false);
        // One stored row and a free one added on loading.
        EXPECT_EQ(s.Spread(4).MaxRows(), 2);
        EXPECT_EQ(s.Spread(4).CellText(2, 1), "スギ");
        EXPECT_EQ(s.Spread(4).CellText(9, 1), "10,000");
        EXPECT_EQ(s.Spread(1).CellText(15, 1), "300");
        EXPECT_EQ(s.ImNumber1[4]->value(), 10300);
        EXPECT_TRUE(s.ImText1[26]->text().contains("立木合計"));
        // Without the option a recalculation leaves the text alone.
        s.ImText1[26]->setText("手入力");
        s.CreateBun();
        EXPECT_EQ(s.ImText1[26]->text(), "手入力");
        s.close();
    }
    clsOption o;
    // The options are read first and only one is changed, so that writing them back keeps the
    // node's other settings.
    ReadOptionList(o, hdb, report, kNode);
    o.Settei("文章自動作成", 1);
    WriteOptionList(o, hdb, report, kNode, true);
    {
        frmH34 s;
        s.ShowForm(reportFolder, report, kNode, false);
        // 2000 × 6 = 12,000, and 12,300 with the 300 from sheet 1. With the option set, CreateBun
        // replaces the text typed by hand before.
        type(s, 4, 4, 1, "6");
        s.CreateBun();
        EXPECT_TRUE(s.ImText1[26]->text().contains("12,000円"));
        EXPECT_TRUE(s.ImText1[26]->text().contains("12,300円"));
        s.close();
    }
    EXPECT_EQ(boxes.count(), 0);
}
