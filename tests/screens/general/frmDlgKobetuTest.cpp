// The difference-rate breakdown: its totals, sentence, row moves and stored
// rows without widgets, the dialog offscreen (the rows stored however it
// closes, the result handed back by OK only), and the caller
// routine that every screen uses.
#include "screens/general/KobetuCall.h"
#include "screens/general/QuickInputFixture.h"
#include "screens/general/frmDlgKobetu.h"
#include "screens/general/frmDlgKobetuModel.h"

#include "common/widgets/FormRegistry.h"
#include "document/clsOption.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTKobetu.h"
#include "support/GridKeys.h"
#include "support/GridMouse.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVariantList>

namespace {

using KModel = frmDlgKobetuModel;

// One factor row: condition item ("" none), its 和積 ("積" or anything else
// for 和), content and difference of case 1.
struct KobetuLine {
    // An item is written as code, hyphen and name. The code and the name are stored in separate
    // columns, so 4-画地条件 becomes 4 and 画地条件. A line with "" belongs to the group opened above it.
    const char* joken;
    const char* waseki;
    const char* jirei;
    // A percentage kept as text: "-5" stands for the factor 0.95, and "" counts as no difference.
    const char* kakusa;
};

// Fills rows 1, 2, 3 and so on of case 1. It computes no total, so a caller that needs one runs
// CalcKakusaTotal or CalcAllTotals afterwards.
void fillKobetu(KModel& m, std::initializer_list<KobetuLine> lines)
{
    int r = 1;
    for (const KobetuLine& l : lines) {
        m.SetJoken(r, QString::fromUtf8(l.joken));
        // The 和積 cell is set up once the condition is in place, since a row without a condition
        // has none. A line not marked 積 keeps what the set-up gave, which is stored as 0 for 街路条件
        // in the test of the stored rows.
        m.SetupWasekiCell(r);
        if (QString::fromUtf8(l.waseki) == QStringLiteral("積"))
            m.SetWaseki(r, KModel::kSeki);
        m.SetJirei(1, r, QString::fromUtf8(l.jirei));
        m.SetKakusa(1, r, QString::fromUtf8(l.kakusa));
        ++r;
    }
}

// The worked example: 街路条件 by sum, 画地条件 by product.
const std::initializer_list<KobetuLine> kKobetuExample = {
    {"1-街路条件", "和", "道路の幅員", "2"},
    {"", "", "道路の舗装の状態", "-1"},
    {"4-画地条件", "積", "形状", "-5"},
    {"", "", "方位", "3"},
};

// The node the breakdown belongs to, stored in F_BUKKEN_CODE. The model and the dialog get the
// same number, so both work on the same rows.
constexpr std::int32_t kKobetuNode = 12;

}  // namespace

// The total is made in two stages: a group's rows are combined by the group's own 和積, then the
// groups by the overall one. In the worked example 2 - 1 gives 1.01, and 0.95 x 1.03 = 0.9785 is
// rounded to 0.98. Under 積 the total is 1.01 x 0.98 = 0.9898, under 和 it is 1 + 0.01 - 0.02; both
// show 0.99.
TEST(KobetuModel, TotalsFollowGroupsCombinationAndKind)
{
    struct Case {
        const char* what;
        // keta is the number of decimals of the printed total, so 2 gives 0.99 for a ratio and
        // 99.00 for an index. settei is handed over through SetKobetuSettei, the others through
        // the constructor.
        int kind, keta, round, waseki, settei;
        std::initializer_list<KobetuLine> lines;
        const char* total;
    };
    // The numbers are chosen so that a wrong rule gives another total. -10 and 10 multiply to 0.9
    // x 1.1 = 0.99, where a sum would give 1.00. The repeated condition uses the same pair: its
    // first row says 積 and that holds for the group, although the second says 和. With the group
    // rounding skipped, 0.9785 reaches the final formatting whole and shows as 0.98.
    const Case cases[] = {
        {"worked example under 積", 0, 2, 0, KModel::kSeki, 0, kKobetuExample, "0.99"},
        {"worked example under 和", 0, 2, 0, KModel::kWa, 0, kKobetuExample, "0.99"},
        {"no condition: the leading group sums", 0, 2, 0, KModel::kSeki, 0, {{"", "", "a", "2"}, {"", "", "b", "-1"}},
         "1.01"},
        {"kind 3 multiplies its one group", 3, 2, 0, KModel::kSeki, 0, {{"", "", "a", "-10"}, {"", "", "b", "10"}},
         "0.99"},
        {"kind 5 alike", 5, 2, 0, KModel::kSeki, 0, {{"", "", "a", "-10"}, {"", "", "b", "10"}}, "0.99"},
        {"kind 4 is an index", 4, 2, 0, KModel::kSeki, 0, {{"", "", "a", "-10"}, {"", "", "b", "10"}}, "99.00"},
        {"kind 1 by sum", 1, 0, 0, KModel::kWa, 0, {{"", "", "a", "-3"}, {"", "", "b", "1"}}, "98"},
        {"all empty, ratio", 0, 2, 0, KModel::kSeki, 0, {}, "1.00"},
        {"all empty, index", 2, 0, 0, KModel::kSeki, 0, {}, "100"},
        {"a 積 group of zeros adds nothing", 0, 2, 0, KModel::kSeki, 0,
         {{"", "", "a", "2"}, {"4-画地条件", "積", "b", "0"}, {"", "", "c", ""}}, "1.02"},
        {"a repeated condition stays one group", 0, 2, 0, KModel::kWa, 0,
         {{"4-画地条件", "積", "a", "-10"}, {"4-画地条件", "和", "b", "10"}}, "0.99"},
        // Truncation shows where the group's product is rounded: 0.9785 -> 0.97.
        {"group rounding applied", 0, 2, 1, KModel::kSeki, 0, {{"4-画地条件", "積", "a", "-5"}, {"", "", "b", "3"}},
         "0.97"},
        {"group rounding skipped by 個別格差 setting 1", 0, 2, 1, KModel::kSeki, 1,
         {{"4-画地条件", "積", "a", "-5"}, {"", "", "b", "3"}}, "0.98"},
        {"the setting leaves other kinds alone", 3, 2, 1, KModel::kSeki, 1, {{"", "", "a", "-5"}, {"", "", "b", "3"}},
         "0.97"},
    };
    for (const Case& c : cases) {
        KModel m(c.kind, c.keta, c.round, c.waseki, 1);
        // Set before the totals are computed, because it decides whether a group's product is
        // rounded on the way.
        m.SetKobetuSettei(c.settei);
        fillKobetu(m, c.lines);
        // The call returns the total's text and also stores it, so both are compared with the same
        // expected text.
        EXPECT_EQ(m.CalcKakusaTotal(1), QString::fromUtf8(c.total)) << c.what;
        EXPECT_EQ(m.Total(1), QString::fromUtf8(c.total)) << c.what;
    }
}

// The rounding position counts decimal places of the ratio. For a ratio kind it is minus the
// decimals, so 3 gives -3. An index is 100 times the ratio, which adds two places, so 1 decimal
// gives -3 as well.
TEST(KobetuModel, KindTableDecimalsRoundingAndCaptions)
{
    struct Case {
        int kind, keta, factorDec, position;
        bool index, conditions;
        const char* caption;
        const char* table;
    };
    // The factor decimals do not follow from the position alone: kinds 1 and 4 both have one
    // decimal and position -3, yet kind 1 takes factors with one decimal and kind 4 with none.
    // Kinds 3 and 5 share their caption and content table but remain separate kinds.
    const Case cases[] = {
        {0, 2, 0, -2, false, true, "個別格差内訳", "T_YOIN_KOMOKU"},
        {1, 1, 1, -3, true, true, "地域格差内訳", "T_YOIN_KOMOKU"},
        {2, 0, 0, -2, true, true, "標準化補正内訳", "T_YOIN_KOMOKU"},
        {3, 3, 1, -3, false, false, "市場性修正内訳", "T_SIJO_KOMOKU"},
        {4, 1, 0, -3, true, false, "建物品等比較内訳", "T_TATE_KOMOKU"},
        {5, 2, 0, -2, false, false, "市場性修正内訳", "T_SIJO_KOMOKU"},
    };
    for (const Case& c : cases) {
        const KModel m(c.kind, c.keta, 0, KModel::kWa, 1);
        EXPECT_EQ(m.FactorDecimals(), c.factorDec) << c.kind;
        EXPECT_EQ(m.RoundPosition(), c.position) << c.kind;
        EXPECT_EQ(KModel::IsIndex(c.kind), c.index) << c.kind;
        EXPECT_EQ(KModel::HasConditions(c.kind), c.conditions) << c.kind;
        EXPECT_EQ(KModel::Caption(c.kind), QString::fromUtf8(c.caption));
        EXPECT_EQ(KModel::ContentTable(c.kind), QString::fromUtf8(c.table));
        // Until computed the total holds 100.
        EXPECT_EQ(CnvNumVal(vb::Variant(m.Total(1))), 100.0) << c.kind;
    }
}

// Content and difference are joined by a half-width space, and a full-width space follows each
// pair, the last one included. The result text starts with the totals, separated by commas, and
// adds the sentence after one more comma unless it is empty.
TEST(KobetuModel, SentenceAndResultText)
{
    KModel m(0, 2, 0, KModel::kSeki, 1);
    fillKobetu(m, kKobetuExample);
    m.CalcKakusaTotal(1);
    const QString bun = m.MakeKobetuBun();
    EXPECT_EQ(bun, "道路の幅員 2　道路の舗装の状態 -1　形状 -5　方位 3　");
    // The switch lives outside the model and outlasts it, so it is set explicitly before the
    // results that depend on it.
    SetTotenConvOn(false);
    EXPECT_EQ(m.ResultText(bun), "0.99," + bun);
    EXPECT_EQ(m.ResultText(""), "0.99");
    // The punctuation option turns the sentence's full-width commas.
    SetTotenConvOn(true);
    EXPECT_EQ(m.ResultText("角地，整形"), "0.99,角地、整形");
    // Only the first case's rows take part; a case column without content gives nothing.
    KModel two(1, 0, 0, KModel::kWa, 2);
    // Case 1 stays empty. Kind 1 is an index without decimals here, so case 1 gives 100 and case 2
    // gives 100 - 2 = 98.
    two.SetJirei(2, 1, "二つ目");
    two.SetKakusa(2, 1, "-2");
    two.CalcAllTotals();
    EXPECT_EQ(two.MakeKobetuBun(), "");
    EXPECT_EQ(two.ResultText(""), "100,98");
    // Without a case there is nothing to hand back.
    EXPECT_EQ(KModel(0, 2, 0, KModel::kWa, 0).ResultText("文"), "");
}

// Inserting at row 3 shifts rows 3 to 11 down by one over the old row 12, and deleting row 1
// shifts rows 2 to 12 up and blanks row 12. The condition set in row 3 therefore goes to row 4 and
// comes back to row 3, taking its 積 along.
TEST(KobetuModel, InsertDropsRowTwelveAndDeleteClearsIt)
{
    KModel m(0, 2, 0, KModel::kWa, 1);
    // The content carries the row's starting number, so finding r11 in row 12 shows a shift by
    // exactly one.
    for (int r = 1; r <= KModel::kFactorRows; ++r) {
        m.SetJirei(1, r, QStringLiteral("r%1").arg(r));
        m.SetKakusa(1, r, QString::number(r));
    }
    m.SetJoken(3, "4-画地条件");
    m.SetupWasekiCell(3);
    m.SetWaseki(3, KModel::kSeki);
    m.CalcKakusaTotal(1);
    const QString total = m.Total(1);

    EXPECT_TRUE(m.InsertRow(3));
    EXPECT_EQ(m.Jirei(1, 3), "");
    EXPECT_EQ(m.Joken(3), "");
    EXPECT_EQ(m.Waseki(3), KModel::kNoWaseki);
    EXPECT_EQ(m.Jirei(1, 4), "r3");
    EXPECT_EQ(m.Joken(4), "4-画地条件");
    EXPECT_EQ(m.Waseki(4), KModel::kSeki);
    EXPECT_EQ(m.Jirei(1, 12), "r11");  // r12 is gone
    EXPECT_EQ(m.Total(1), total);      // the total row never moves

    EXPECT_TRUE(m.DeleteRow(1));
    EXPECT_EQ(m.Jirei(1, 1), "r2");
    EXPECT_EQ(m.Joken(3), "4-画地条件");
    EXPECT_EQ(m.Jirei(1, 11), "r11");
    EXPECT_EQ(m.Jirei(1, 12), "");
    EXPECT_EQ(m.Kakusa(1, 12), "");

    // Factor rows run from 1 to 12. Row 13 is the total row and row 0 does not exist, so both
    // calls are refused with false.
    EXPECT_FALSE(m.InsertRow(13));
    EXPECT_FALSE(m.DeleteRow(0));
    EXPECT_EQ(m.Total(1), total);
}

// Stores two cases, reads the table directly and then loads it into new models. A case's rows are
// stored under the grid column of its content, 3 for case 1 and 5 for case 2. Saving writes the
// group's condition out on its rows, and loading folds it back to the first one.
TEST_F(QuickInputTest, KobetuRowsAreStoredPerCaseColumnAndReadBackByGroup)
{
    KModel m(0, 2, 0, KModel::kSeki, 2);
    fillKobetu(m, kKobetuExample);
    m.SetJirei(2, 1, "二");
    m.SetKakusa(2, 1, "5");
    m.CalcAllTotals();
    m.SaveKobetuRows(hdb, report, kKobetuNode);

    dao::Recordset rs = hdb.openSnapshot(
        "SELECT F_COL, F_ROW, F_YOIN_JOKEN_CODE, F_YOIN_JOKEN, F_WASEKI_KBN, F_JIREI_DATA, F_KAKUSA FROM T_KOBETU "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KAKUSA_KBN = 0 ORDER BY F_COL, F_ROW",
        {vb::Variant(report), vb::Variant(kKobetuNode)});
    QStringList seen;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << CnvStrVal(rs.value(i));
        seen << cells.join('|');
    }
    // Two cases of 12 factor rows and one total row make 26; empty rows are stored too. A wrong
    // size ends the test here, because the indexes below need the full list.
    ASSERT_EQ(seen.size(), 26);
    EXPECT_EQ(seen[0], "3|1|1|街路条件|0|道路の幅員|2");
    EXPECT_EQ(seen[1], "3|2|1|街路条件|0|道路の舗装の状態|-1");  // the group's condition on every row
    EXPECT_EQ(seen[3], "3|4|4|画地条件|1|方位|3");
    EXPECT_EQ(seen[11], "3|12|4|画地条件|1||");
    EXPECT_EQ(seen[12], "3|13|0||1||0.99");  // the total row: no condition, the overall combination
    EXPECT_EQ(seen[13], "5|1|1|街路条件|0|二|5");
    EXPECT_EQ(seen[25], "5|13|0||1||1.05");

    // Reading back shows each condition on its group's first row only.
    KModel back(0, 2, 0, KModel::kWa, 2);
    // The model is created with 和, so the 積 checked below can only have come from the stored total
    // row. The list holds the items as the cells show them, and a stored condition is shown
    // through its item there.
    back.LoadKobetuRows(hdb, report, kKobetuNode, {"1-街路条件", "4-画地条件"});
    EXPECT_EQ(back.Joken(1), "1-街路条件");
    EXPECT_EQ(back.Joken(2), "");
    EXPECT_EQ(back.Waseki(2), KModel::kNoWaseki);
    EXPECT_EQ(back.Joken(3), "4-画地条件");
    EXPECT_EQ(back.Waseki(3), KModel::kSeki);
    EXPECT_EQ(back.Joken(4), "");
    EXPECT_EQ(back.Jirei(1, 4), "方位");
    EXPECT_EQ(back.Kakusa(2, 1), "5");
    EXPECT_EQ(back.Total(1), "0.99");  // as stored until computed
    EXPECT_EQ(back.OverallWaseki(), KModel::kSeki);
    back.CalcAllTotals();
    EXPECT_EQ(back.Total(1), "0.99");
    // A condition the master no longer has shows none.
    KModel gone(0, 2, 0, KModel::kWa, 1);
    // The list leaves out code 4, so row 3 shows neither a condition nor a 和積, although the stored
    // row carries both.
    gone.LoadKobetuRows(hdb, report, kKobetuNode, {"1-街路条件"});
    EXPECT_EQ(gone.Joken(3), "");
    EXPECT_EQ(gone.Waseki(3), KModel::kNoWaseki);
}

// A save replaces the 13 rows as a unit. The trigger refuses row 7 while the save is under way,
// and the exception reaches the caller. The old rows must then still be there, none lost and none
// replaced.
TEST_F(QuickInputTest, AFailedKobetuSaveKeepsTheOldRows)
{
    KModel m(3, 2, 0, KModel::kSeki, 1);
    fillKobetu(m, {{"", "", "境界不明", "-5"}});
    m.CalcAllTotals();
    m.SaveKobetuRows(hdb, report, kKobetuNode);
    hdb.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_KOBETU WHEN NEW.F_ROW = 7 "
                "BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The new content tells the two saves apart: finding 境界不明 afterwards proves that the rows of
    // the first save remain.
    m.SetJirei(1, 1, "共有持分");
    EXPECT_THROW(m.SaveKobetuRows(hdb, report, kKobetuNode), std::exception);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_KAKUSA_KBN = 3"), 13);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_JIREI_DATA = ?", {vb::Variant("境界不明")}), 1);
}

// ---------------------------------------------------------------- the dialog

namespace {

// Types into a cell as the user would: the keys, then Enter.
void typeCell(frmDlgKobetu& d, int col, int row, const QString& text)
{
    // Column 1 is the condition, 2 its 和積, 3 and 4 are the content and difference of case 1. Row
    // 13 holds the totals.
    keys::typeGridCell(&d, d.Grid(), col, row, text);
}

// A condition picked from the cell's list: by keys, or by the mouse.
void chooseKobetuCondition(frmDlgKobetu& d, int row, const QString& item, bool byMouse = false)
{
    // A failed assertion leaves this helper but not the calling test, which carries on with its
    // next line.
    ASSERT_TRUE(byMouse ? mouse::pickCellItem(d.Grid(), 1, row, item)
                        : keys::pickGridCell(&d, d.Grid(), 1, row, item));
}

// Enters the worked example through both input paths, keys and mouse. In row 3 the condition is
// picked before the 和積, since without a condition there is none to choose.
void enterKobetuExample(frmDlgKobetu& d)
{
    chooseKobetuCondition(d, 1, "1-街路条件");
    typeCell(d, 3, 1, "道路の幅員");
    typeCell(d, 4, 1, "2");
    typeCell(d, 3, 2, "道路の舗装の状態");
    typeCell(d, 4, 2, "-1");
    chooseKobetuCondition(d, 3, "4-画地条件", true);
    ASSERT_TRUE(mouse::pickCellItem(d.Grid(), 2, 3, "積"));
    typeCell(d, 3, 3, "形状");
    typeCell(d, 4, 3, "-5");
    typeCell(d, 3, 4, "方位");
    typeCell(d, 4, 4, "3");
}

}  // namespace

// Gives the dialog tests stored rows to open with and a way to count them. The count is limited to
// one report, node and kind, and one saved case makes 13 rows.
class KobetuDialogTest : public QuickInputTest {
protected:
    std::int32_t rows(int kind = 0)
    {
        return count("SELECT COUNT(*) FROM T_KOBETU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KAKUSA_KBN = ?",
                     {vb::Variant(report), vb::Variant(kKobetuNode), vb::Variant(kind)});
    }
    void storeExample()
    {
        // Goes through the model, so the starting rows do not depend on the dialog's own saving.
        KModel m(0, 2, 0, KModel::kSeki, 1);
        fillKobetu(m, kKobetuExample);
        m.CalcAllTotals();
        m.SaveKobetuRows(hdb, report, kKobetuNode);
    }
};

// ShowForm does not return until the dialog is closed, so the user's actions are handed to
// whenModal beforehand and run while it is open. What the widgets show is copied to locals there
// and checked after closing.
TEST_F(KobetuDialogTest, OkReturnsTheTotalAndSentenceAndStoresTheRows)
{
    QString total, caption;
    bool noteShown = false;
    std::int32_t fore = 0, back = 0;
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
        caption = k.Heading()->text();
        noteShown = !k.Note()->isHidden();
        enterKobetuExample(k);
        total = k.Grid()->getTextAt(4, 13);
        k.Grid()->setCol(4);
        k.Grid()->setRow(13);
        fore = k.Grid()->foreColor();
        back = k.Grid()->backColor();
        k.OkButton()->click();
    });
    // After the node come the rate, the overall 和積 (1 is 積), the decimals, the number of cases and
    // the rounding. This runs the worked example under 積 with two decimals and one case.
    const QString result = d.ShowForm(reportFolder, 0, report, kKobetuNode, 1.0, 1, 2, 1, 0);
    EXPECT_EQ(result, "0.99,道路の幅員 2　道路の舗装の状態 -1　形状 -5　方位 3　");
    EXPECT_EQ(CnvNumVal(vb::Variant(total)), 0.99);
    EXPECT_EQ(caption, "個別格差内訳");
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(fore, 0xFFFFFF);
    EXPECT_EQ(back, 0x0000FF);
    EXPECT_EQ(d.windowTitle(), "格差率算出");
    EXPECT_EQ(rows(), 13);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_ROW = 3 AND F_YOIN_JOKEN_CODE = 4 AND F_WASEKI_KBN = 1"),
              1);
    EXPECT_EQ(d.Parts().totals, QStringList{"0.99"});
    EXPECT_EQ(boxes.count(), 0);
}

// The table has the condition on all rows of a group, while the grid must show it on rows 1 and 3
// alone. The sentence is already built from the loaded rows, before anything is typed.
TEST_F(KobetuDialogTest, ReopeningShowsConditionsOnTheGroupsFirstRows)
{
    storeExample();
    QStringList conditions;
    QString waseki3, bun;
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
        for (int r = 1; r <= 4; ++r)
            conditions << k.Grid()->getTextAt(1, r);
        waseki3 = k.Grid()->getTextAt(2, 3);
        bun = k.SentenceBox()->text();
        k.CancelButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, 0, report, kKobetuNode, 0.0, 1, 2, 1, 0), "");
    EXPECT_EQ(conditions, (QStringList{"1-街路条件", "", "4-画地条件", ""}));
    EXPECT_EQ(waseki3, "積");
    EXPECT_EQ(bun, "道路の幅員 2　道路の舗装の状態 -1　形状 -5　方位 3　");
}

// Both ways out store the rows and still return an empty text, so the result does not tell a
// caller that the table has changed. Storing the example again at the start of a pass puts row 1
// back to 2, so the second pass cannot succeed on what the first one left.
TEST_F(KobetuDialogTest, CancelAndTheCloseBoxStoreTheTypedRows)
{
    for (bool closeBox : {false, true}) {
        storeExample();
        frmDlgKobetu d;
        whenModal<frmDlgKobetu>([closeBox](frmDlgKobetu& k) {
            typeCell(k, 4, 1, "40");
            typeCell(k, 3, 5, "新しい行");
            if (closeBox)
                k.close();
            else
                k.CancelButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, 0, report, kKobetuNode, 0.0, 1, 2, 1, 0), "") << closeBox;
        // Still 13, because saving replaces the node's rows and does not add to them.
        EXPECT_EQ(rows(), 13);
        EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_JIREI_DATA = ?", {vb::Variant("新しい行")}), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_ROW = 1 AND F_KAKUSA = '40'"), 1);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// The save is refused at row 9. The dialog turns the exception into one message box, and the
// result is empty although OK was pressed, so the caller does not take over a total whose rows
// were not stored.
TEST_F(KobetuDialogTest, AFailedSaveShowsTheErrorBoxKeepsTheOldRowsAndReturnsNothing)
{
    storeExample();
    hdb.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_KOBETU WHEN NEW.F_ROW = 9 "
                "BEGIN SELECT RAISE(ABORT, 'no'); END");
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([](frmDlgKobetu& k) {
        typeCell(k, 4, 1, "40");
        k.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, 0, report, kKobetuNode, 0.0, 1, 2, 1, 0), "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号："));
    EXPECT_EQ(rows(), 13);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_ROW = 1 AND F_KAKUSA = '2'"), 1);
}

TEST_F(KobetuDialogTest, RowInsertAndDeleteAskAndMoveTheRows)
{
    storeExample();
    QStringList after;
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
        // Row 12 is filled so that the insert has something to push out.
        typeCell(k, 3, 12, "最後");
        k.Grid()->setActiveCell(3, 2);
        // The answer has to be set first, because InsertRow asks during the call. The same row is
        // then tried with Cancel and with OK, so a difference between the two texts comes from the
        // answer.
        boxes.answer(ui::MsgResult::Cancel);
        k.InsertRow();
        after << k.Grid()->getTextAt(3, 2);
        boxes.answer(ui::MsgResult::Ok);
        k.InsertRow();
        after << k.Grid()->getTextAt(3, 2) << k.Grid()->getTextAt(3, 3) << k.Grid()->getTextAt(3, 12)
              << k.Grid()->getTextAt(4, 13);
        k.Grid()->setActiveCell(3, 1);
        boxes.answer(ui::MsgResult::Ok);
        // Before this call row 1 holds 道路の幅員, row 2 is blank and row 3 holds 道路の舗装の状態. The delete
        // moves the blank row to the top and takes 街路条件 away with the old row 1.
        k.DeleteRow();
        after << k.Grid()->getTextAt(1, 1) << k.Grid()->getTextAt(3, 1) << k.SentenceBox()->text();
        // The total row is no factor row: nothing is asked.
        k.Grid()->setActiveCell(4, 13);
        k.InsertRow();
        k.CancelButton()->click();
    });
    d.ShowForm(reportFolder, 0, report, kKobetuNode, 0.0, 1, 2, 1, 0);
    // The cancelled insert, the accepted insert and the delete make three questions; a fourth
    // would have come from the total row.
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.requests()[0].text, "2行目に行を挿入しても良いですか？");
    EXPECT_EQ(boxes.requests()[0].icon, ui::MsgIcon::Question);
    EXPECT_EQ(boxes.requests()[0].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.requests()[2].text, "1行目を削除しても良いですか？");
    ASSERT_EQ(after.size(), 8);
    EXPECT_EQ(after[0], "道路の舗装の状態");  // cancelled: unchanged
    EXPECT_EQ(after[1], "");
    EXPECT_EQ(after[2], "道路の舗装の状態");
    EXPECT_EQ(after[3], "");  // row 12's content dropped
    EXPECT_EQ(CnvNumVal(vb::Variant(after[4])), 0.99);
    // Deleting the group's first row leaves the rest in the leading group.
    EXPECT_EQ(after[5], "");
    EXPECT_EQ(after[6], "");
    EXPECT_EQ(after[7], "道路の舗装の状態 -1　形状 -5　方位 3　");
}

// Kind 5 has no conditions, so its rows form one product, 0.9 x 1.1 = 0.99. The second row has a
// difference but no content: it counts in the total and is left out of the sentence.
TEST_F(KobetuDialogTest, MarketKindsHideTheConditionsAndListTheirMaster)
{
    QStringList list;
    bool jokenHidden = false, noteHidden = false;
    QString caption;
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
        jokenHidden = k.Grid()->isColHidden(1) && k.Grid()->isColHidden(2);
        noteHidden = k.Note()->isHidden();
        caption = k.Heading()->text();
        k.Grid()->setCol(3);
        k.Grid()->setRow(1);
        list = k.Grid()->typeComboBoxList().split('\t');
        typeCell(k, 3, 1, "境界不明");
        typeCell(k, 4, 1, "-10");
        typeCell(k, 4, 2, "10");
        k.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, 5, report, kKobetuNode, 0.0, 1, 2, 1, 0), "0.99,境界不明 -10　");
    EXPECT_TRUE(jokenHidden);
    EXPECT_TRUE(noteHidden);
    EXPECT_EQ(caption, "市場性修正内訳");
    EXPECT_EQ(list, (QStringList{"建物のみの市場性", "共有持分", "境界不明"}));
    EXPECT_EQ(rows(5), 13);
    // Kind 3 shares the caption and the master with kind 5, but the rows are kept apart by the
    // kind number.
    EXPECT_EQ(rows(3), 0);
}

// With a case count of 0 the grid has just the condition and 和積 columns. OK must not take this for
// an empty breakdown and overwrite the table, so the example's 13 rows have to survive.
TEST_F(KobetuDialogTest, WithoutCasesOkGivesNothingAndStoresNothing)
{
    storeExample();
    int cols = 0;
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
        cols = k.Grid()->maxCols();
        k.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, 0, report, kKobetuNode, 0.0, 1, 2, 0, 0), "");
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(rows(), 13);
}

// The last argument, "K", selects the database in the given folder, and QsHyoka.mdb must not
// appear there as a side effect. Kind 1 without decimals gives 100 - 3 = 97, and no sentence
// follows because the row has no content.
TEST_F(KobetuDialogTest, TheStandardLotMasterKeepsItsBreakdownInItsOwnDatabase)
{
    const QString lots = folder("Lots");
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([](frmDlgKobetu& k) {
        typeCell(k, 4, 1, "-3");
        k.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(lots, 1, 4, 1, 0.0, 0, 0, 1, 0, "K"), "97");
    EXPECT_FALSE(QFile::exists(lots + "QsHyoka.mdb"));
    dao::Database k;
    ASSERT_TRUE(OpenProjectDB(k, lots, "K", false));
    dao::Recordset rs =
        k.openSnapshot("SELECT COUNT(*) FROM T_KOBETU WHERE F_LINK_CODE = 4 AND F_BUKKEN_CODE = 1 AND F_KAKUSA_KBN = 1");
    EXPECT_EQ(CnvLngVal(rs.value(0)), 13);
    CloseDB(k);
}

// The edit menu goes by the active cell: ListKind gives the catalogue index of the master behind
// it, or 0 for a difference cell. Row 4 shows no condition of its own, so AddToMaster has to find
// the one in row 3 and files the new word under code 4.
TEST_F(KobetuDialogTest, TheEditMenuKnowsTheCellsMasterAndAddsWordsUnderTheGroup)
{
    storeExample();
    std::int32_t joken = -1, komoku = -1, kakusa = -1;
    QStringList list;
    frmDlgKobetu d;
    whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
        k.activateWindow();
        k.Grid()->setFocus();
        QApplication::processEvents();
        k.Grid()->setActiveCell(1, 2);
        joken = k.ListKind();
        k.Grid()->setActiveCell(4, 4);
        kakusa = k.ListKind();
        k.Grid()->setActiveCell(3, 4);
        komoku = k.ListKind();
        typeCell(k, 3, 4, "新しい要因");
        k.Grid()->setActiveCell(3, 4);  // Enter moved on
        k.AddToMaster();
        // The content list follows the row's group: 画地条件.
        k.Grid()->setCol(3);
        k.Grid()->setRow(4);
        list = k.Grid()->typeComboBoxList().split('\t');
        k.CancelButton()->click();
    });
    d.ShowForm(reportFolder, 0, report, kKobetuNode, 0.0, 1, 2, 1, 0);
    std::vector<MstKind> catalogue;
    const std::int32_t n = GetMstCatalogue(catalogue);
    // The expected indexes are looked up by table name, so a change in the catalogue's order does
    // not break the test.
    EXPECT_EQ(joken, FindMstIndex(catalogue, n, "T_YOIN_JOKEN"));
    EXPECT_EQ(komoku, FindMstIndex(catalogue, n, "T_YOIN_KOMOKU"));
    EXPECT_EQ(kakusa, 0);
    dao::Recordset rs = db.openSnapshot("SELECT F_KBN FROM T_YOIN_KOMOKU WHERE F_COL1 = ?", {vb::Variant("新しい要因")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CnvLngVal(rs.value(0)), 4);
    EXPECT_TRUE(list.contains("新しい要因"));
}

// ---------------------------------------------------------------- the caller routine

namespace {

// Stands in for the dialog: keeps what it was given and hands back a fixed text.
class KobetuStub : public QWidget {
    Q_OBJECT
public:
    // Static, because the registered factory creates the form during the call and the test holds
    // no pointer to it.
    static inline QVariantList given;
    static inline QString answer;
    // Called by name through the meta-object, so the parameters have to match what CallKobetu
    // passes. The tests also rely on their positions in the list: 5 is the 和積 and 9 the database
    // kind.
    Q_INVOKABLE QString ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                                 int keta, int jireiCount, int round, const QString& dbKind)
    {
        given = {folder, kind, report, node, ritu, waseki, keta, jireiCount, round, dbKind};
        return answer;
    }
};

}  // namespace

// The case count says where the totals end: that many fields are split off, and the remainder is
// the sentence with its commas and spaces untouched. "97,101,文,章" with a count of 2 gives 97 and
// 101 and the sentence 文,章.
TEST(KobetuCall, SplitKeepsCommasOfTheSentence)
{
    const KobetuResult one = SplitKobetuResult("0.99,角地,整形, 南向き", 1);
    EXPECT_EQ(one.totals, QStringList{"0.99"});
    EXPECT_EQ(one.bun, "角地,整形, 南向き");
    EXPECT_DOUBLE_EQ(one.Ritu(), 0.99);
    const KobetuResult three = SplitKobetuResult("1,-0.5,98.5", 3);
    EXPECT_EQ(three.totals, (QStringList{"1", "-0.5", "98.5"}));
    EXPECT_EQ(three.bun, "");
    EXPECT_EQ(SplitKobetuResult("98", 1).totals, QStringList{"98"});
    EXPECT_TRUE(SplitKobetuResult("", 1).IsEmpty());
    EXPECT_EQ(SplitKobetuResult("97,101,文,章", 2).bun, "文,章");
}

TEST(KobetuCall, PassesTheKindsOptionItemAndSplitsTheAnswer)
{
    RegisterForm("frmDlgKobetu", [] { return new KobetuStub; });
    clsOption option;
    option.Waseki("地域格差", 1);
    option.Keta("地域格差", 1);
    option.Round("地域格差", 0, 2);
    option.Waseki("供用市場性修正率", 0);
    KobetuStub::answer = "98.5,角地，整形,南";
    // Kind 1 reads the option item 地域格差, hence 和積 1, one decimal and rounding 2 in the list below.
    // The single case and the database "H" are defaults of the call.
    const KobetuResult r = CallKobetu("/data/", 1, 3, 9, 97.0, option);
    EXPECT_EQ(KobetuStub::given,
              (QVariantList{"/data/", 1, 3, 9, 97.0, 1, 1, 1, 2, "H"}));
    EXPECT_EQ(r.totals, QStringList{"98.5"});
    EXPECT_EQ(r.bun, "角地，整形,南");
    // The shared-use screen names its own item; the master screen its database.
    CallKobetu("/lots/", 3, 4, 1, 1.0, option, 1, "供用市場性修正率", "K");
    EXPECT_EQ(KobetuStub::given[5].toInt(), 0);
    EXPECT_EQ(KobetuStub::given[9].toString(), "K");
    EXPECT_EQ(KobetuOptionItem(0), "個別格差");
    EXPECT_EQ(KobetuOptionItem(4), "建物品等");
    EXPECT_EQ(KobetuOptionItem(5), "市場性修正率");
    // Cancelled: nothing.
    KobetuStub::answer.clear();
    EXPECT_TRUE(CallKobetu("/data/", 0, 3, 9, 1.0, option).IsEmpty());
    // The registry outlives this test, so the real dialog is put back in place of the stub.
    RegisterForm("frmDlgKobetu", [] { return new frmDlgKobetu; });
}

TEST_F(KobetuDialogTest, TheRealDialogThroughTheCallerRoutine)
{
    RegisterForm("frmDlgKobetu", [] { return new frmDlgKobetu; });
    clsOption option;  // "個別格差": two decimals
    whenModal<frmDlgKobetu>([](frmDlgKobetu& k) {
        typeCell(k, 3, 1, "角地,二方路");
        typeCell(k, 4, 1, "3");
        // Set after the cells, because typing in them rebuilds the sentence from the rows. OK
        // hands the edited text back as it stands, and with one case only 1.03 is split off in
        // front of it.
        k.SentenceBox()->setText("角地,二方路 3, 正面");
        k.OkButton()->click();
    });
    const KobetuResult r = CallKobetu(reportFolder, 0, report, kKobetuNode, 1.0, option);
    EXPECT_EQ(r.totals, QStringList{"1.03"});
    EXPECT_EQ(r.bun, "角地,二方路 3, 正面");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_JIREI_DATA = ?", {vb::Variant("角地,二方路")}), 1);
}

#include "frmDlgKobetuTest.moc"
