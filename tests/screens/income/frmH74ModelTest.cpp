// The DCF screen's records and rules without a window: the heading record's
// 122 columns, the grid store's cell rules, the results handed to the income
// row, the one save transaction, the code lookups, dates and the risk premium.
#include "DcfRentFixture.h"

#include "records/ClsTDList.h"
#include "records/ClsTSHyodai.h"
#include "screens/income/dcf/frmH74Model.h"

#include "platform/dao/Transaction.h"

#include <gtest/gtest.h>

namespace {

using DM = frmH74Model;

class DcfModelTest : public DcfRentTest {
protected:
    // Rows of one table under the test's report and node. A table name cannot be a bound
    // parameter, so it goes into the text while the two keys are bound.
    std::int32_t rowsOf(const char* table)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                         .arg(QLatin1String(table)),
                     {vb::Variant(report), vb::Variant(kIncome)});
    }
    // One column of the heading row as text. A missing row and a null value get different marks,
    // so a failing comparison tells which of the two it met.
    QString heading(const char* column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_SHYODAI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(kIncome)});
        // The end of the recordset is tested first, as there is no value to read without a row.
        return rs.eof() ? QStringLiteral("<none>") : rs.value(0).isNull() ? QStringLiteral("<null>")
                                                                           : CnvStrVal(rs.value(0));
    }
    // The stored cells as "sheet/column/row=data", so 9/3/2=1200000.5 is column 3 of row 2 on
    // sheet 9. The argument is a further condition that starts with AND. The fixed sort order lets
    // two lists be compared directly, whatever order the cells were written in.
    QStringList dlist(const QString& where = QString())
    {
        QStringList out;
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT F_SS_INDEX, F_COL, F_ROW, F_DATA FROM T_DLIST WHERE F_LINK_CODE = ? AND "
                           "F_BUKKEN_CODE = ? %1 ORDER BY F_SS_INDEX, F_ROW, F_COL")
                .arg(where),
            {vb::Variant(report), vb::Variant(kIncome)});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3=%4")
                       .arg(CnvStrVal(rs.value(0)), CnvStrVal(rs.value(1)), CnvStrVal(rs.value(2)),
                            CnvStrVal(rs.value(3)));
        return out;
    }
};

}  // namespace

TEST_F(DcfModelTest, NewPropertyShowsDefaultsAndOneRowIsKept)
{
    DM m = loaded();
    EXPECT_TRUE(m.options[0]);    // 既存賃貸ビル
    EXPECT_TRUE(m.options[14]);   // デフォルト状態にある
    EXPECT_TRUE(m.options[16]);   // 公示
    // These are the first buttons of further option pairs; a new property starts on the first
    // choice.
    for (int first : {12, 3, 5, 7, 9, 10})
        EXPECT_TRUE(m.options[first]) << first;
    EXPECT_EQ(m.combos[0], 0);
    EXPECT_EQ(m.combos[1], 0);
    // No row yet: the numbers read as 0, shown, as after the first save.
    EXPECT_FALSE(m.numbers[DM::kTenbai].empty);
    EXPECT_EQ(m.Num(DM::kTenbai), 0);
    EXPECT_EQ(m.sheets[DM::kRentGrid].Rows(), 2);
    // Cells are addressed column first, then row. Row 2 is the totals row, locked against typing,
    // and row 1 is the one line for entries.
    EXPECT_TRUE(m.sheets[DM::kRentGrid].At(1, 2).locked);
    EXPECT_EQ(m.sheets[DM::kRentGrid].Number(4, 1), 1);

    save(m);
    EXPECT_EQ(rowsOf("T_SHYODAI"), 1);
    // The row's own number, given at the first save. The second save must find this row and update
    // it, so the number stays and the count remains 1.
    const QString code = heading("F_CODE");
    EXPECT_NE(code, "0");
    // An empty number box is stored as 0 and comes back as 0.
    EXPECT_EQ(heading("F_TENBAI_NEN"), "0");
    save(loaded());
    EXPECT_EQ(rowsOf("T_SHYODAI"), 1);
    EXPECT_EQ(heading("F_CODE"), code);
    EXPECT_EQ(loaded().Num(DM::kTenbai), 0);
}

TEST_F(DcfModelTest, EveryHeadingColumnRoundTripsAndTheUnboundKeepTheirs)
{
    // The columns this screen does not write keep what another writer left.
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_KYOEKI_CHK", vb::Variant(std::int16_t(1))},
                                      {"F_TR", vb::Variant(4.25)},
                                      {"F_SHUEKI_KAKAKU", vb::Variant(123456789.0)}});
    DM m = loaded();
    // Distinct values in every bound control.
    for (int i = 0; i < DM::kNumberCount; ++i)
        m.SetNum(i, 1000 + i);
    // Set after the loop to replace 1013, so that one column also proves that fractions are kept.
    m.SetNum(13, 4.5);
    for (int i = 0; i < DM::kTextCount; ++i)
        m.texts[i] = QStringLiteral("文%1").arg(i);
    m.checks.fill(1);
    m.combos[0] = 2;
    m.combos[1] = 1;
    // -1 is a combo box with nothing selected, which must survive as -1 and not turn into the
    // first entry.
    m.combos[2] = -1;
    m.combos[3] = 1;
    m.combos[6] = 1;
    // The second button of each pair is chosen because the first is the default; a choice lost in
    // saving would come back as the first.
    for (const DM::OptionPair& p : DM::OptionPairs())
        m.ChooseOption(p.second);
    save(m);

    // The three columns filled by the other writer are unchanged after this screen's save,
    // fractions and large amounts included.
    EXPECT_EQ(heading("F_KYOEKI_CHK"), "1");
    EXPECT_EQ(heading("F_TR"), "4.25");
    EXPECT_EQ(heading("F_SHUEKI_KAKAKU"), "123456789");
    EXPECT_EQ(heading("F_TIKA_KAI"), "1002");   // above ground: ImNumber1(2)
    EXPECT_EQ(heading("F_TIJO_KAI"), "1003");   // below ground: ImNumber1(3)
    EXPECT_EQ(heading("F_FUKURI_SHUKA"), "4.5");
    EXPECT_EQ(heading("F_YOTO_CODE"), "1022");  // the land-use code, not its name
    // The land-use code from box 22 goes into this column as well as into F_YOTO_CODE.
    EXPECT_EQ(heading("F_TAKU_NO2"), "1022");
    EXPECT_EQ(heading("F_TOTI_SOGAKU"), "1040");
    EXPECT_EQ(heading("F_TATE_TANKA"), "1047");
    EXPECT_EQ(heading("F_SAIYO_TIN2"), "-1");
    EXPECT_EQ(heading("F_HYOKA_TYPE"), "1");

    DM back = loaded();
    for (int i : {0, 2, 3, 6, 7, 10, 18, 24, 52, 66, 124, 130, 134})
        EXPECT_EQ(back.Num(i), 1000 + i) << i;
    EXPECT_EQ(back.Num(13), 4.5);
    // One value behind each shown pair.
    EXPECT_EQ(back.Num(DM::kTotiSogaku1), 1040);
    EXPECT_EQ(back.Num(DM::kTateTanka1), 1047);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 18, 19})
        EXPECT_EQ(back.texts[i], QStringLiteral("文%1").arg(i)) << i;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17})
        EXPECT_EQ(back.checks[i], 1) << i;
    EXPECT_EQ(back.combos[0], 2);
    EXPECT_EQ(back.combos[2], -1);
    EXPECT_EQ(back.combos[6], 1);
    // Both halves are checked, since loading the second button has to release the default first
    // one.
    for (const DM::OptionPair& p : DM::OptionPairs()) {
        EXPECT_TRUE(back.options[p.second]) << p.second;
        EXPECT_FALSE(back.options[p.first]) << p.first;
    }
    EXPECT_EQ(back.HyokaType(), 1);
}

TEST_F(DcfModelTest, StoredCodesReadAsTheScreenDoes)
{
    // The stored codes, then the buttons expected for type, state and format in that order. The
    // second case, with codes 0, 0 and 1, gives buttons 0, 14 and 17.
    struct Case { double type, state, format; int checked[3]; };
    const Case cases[] = {
        {2, 5, 2, {1, 15, 16}},   // 2 reads as 更地, any state not 0 as the second, format 2 as 公示
        {0, 0, 1, {0, 14, 17}},
    };
    for (const Case& c : cases) {
        // Removes the row of the case before, so that each case loads the one heading row it adds
        // itself.
        hdb.execute("DELETE FROM T_SHYODAI");
        addNodeRow<ClsTSHyodai>(kIncome, {{"F_HYOKA_TYPE", vb::Variant(std::int16_t(c.type))},
                                          {"F_HYOKA_JOTAI", vb::Variant(std::int16_t(c.state))},
                                          {"F_FORMAT_KBN", vb::Variant(std::int16_t(c.format))},
                                          {"F_CALC_MODE", vb::Variant(std::int16_t(-1))}});
        DM m = loaded();
        for (int b : c.checked)
            EXPECT_TRUE(m.options[b]) << b;
        // The stored calculation mode of -1 leaves the combo box without a selection.
        EXPECT_EQ(m.combos[0], -1);
    }
}

TEST_F(DcfModelTest, GridStoreKeepsRowsWithDataOnly)
{
    DM m = loaded();
    m.SetNum(DM::kTenbai, 10);
    // Laying out takes the holding period, so it comes after the number and before the cells are
    // filled.
    m.LayOut();
    // Sheet 9: row 1 zero, row 2 one value among empty cells, a static cell left out.
    DcfSheet& s9 = m.sheets[9];
    // Rows come first here, then columns: 3 rows of 7 columns, whereas cells are addressed by
    // column and then row.
    s9.Resize(3, 7);
    // Column 7 of row 2 becomes a label. Labels are not stored, so row 2 ends up with six cells
    // and row 3 with seven.
    s9.At(7, 2).kind = DcfSheet::Kind::Static;
    // A row holding nothing but zeros counts as empty, so nothing of row 1 is expected in the
    // table.
    s9.SetNumber(1, 1, 0);
    // The thousands separators are dropped on the way to the table: 1,200,000.5 is stored as
    // 1200000.5. The empty cells beside it are stored as 0, because a row is kept whole once it
    // has data.
    s9.SetText(3, 2, QStringLiteral("1,200,000.5"));
    // An edit cell's text alone keeps its row.
    s9.At(1, 3).kind = DcfSheet::Kind::Edit;
    s9.SetText(1, 3, QStringLiteral("注"));
    // The cash flow's first year of row 10 and its caption.
    m.sheets[17].SetText(1, 10, QStringLiteral("純収益"));
    m.sheets[17].SetNumber(2, 10, 5000000);
    m.sheets[DM::kRentGrid].SetNumber(2, 1, 99);
    save(m);

    EXPECT_EQ(dlist("AND F_SS_INDEX = 9"),
              QStringList({"9/1/2=0", "9/2/2=0", "9/3/2=1200000.5", "9/4/2=0", "9/5/2=0", "9/6/2=0", "9/1/3=注",
                           "9/2/3=0", "9/3/3=0", "9/4/3=0", "9/5/3=0", "9/6/3=0", "9/7/3=0"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_DLIST WHERE F_SS_INDEX = 1"), 0);
    // A reader seeks one cell through the index: report, node, sheet, column, row.
    {
        dao::Recordset rs = hdb.openTable("T_DLIST");
        // The index has to be chosen before the seek, and the values must follow the order of its
        // columns.
        rs.setIndex("F_LINK_CODE");
        rs.seek("=", {vb::Variant(report), vb::Variant(kIncome), vb::Variant(std::int16_t(17)), vb::Variant(2),
                      vb::Variant(10)});
        // The test stops on a failed seek, because there is then no current record to read F_DATA
        // from.
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(CnvStrVal(rs.value(rs.fieldIndex("F_DATA"))), "5000000");
    }
}

TEST_F(DcfModelTest, GridStoreRoundTripsTheLaidOutGrids)
{
    DM m = loaded();
    m.SetNum(DM::kTenbai, 10);
    m.LayOut();
    // A typed cell: 管理費 and the cash flow are computed on loading, その他's 費用 and 積算価格 are not.
    m.sheets[15].SetText(1, 2, QStringLiteral("1,200,000.5"));
    m.sheets[18].SetNumber(2, 10, 5000000);
    // As loading computes, so the stored cells compare.
    m.CalcNendoShushi();
    save(m);
    const QStringList first = dlist();
    DM back = loaded();
    EXPECT_EQ(back.sheets[15].Number(1, 2), 1200000.5);
    EXPECT_EQ(back.sheets[18].Number(2, 10), 5000000);
    // Saving what was just loaded must produce the same list of cells: nothing added, dropped or
    // written in another form.
    save(back);
    EXPECT_EQ(dlist(), first);
}

TEST_F(DcfModelTest, LoadKeepsLayoutLabelsAndPassesCellsOutsideTheGrid)
{
    // Cells of a longer holding period and a caption of the cash flow.
    ClsTDList::SaveCells(hdb, report, kIncome,
                         {{17, 1, 1, "古い見出し"}, {17, 2, 1, "7"}, {17, 40, 1, "8"}, {9, 1, 99, "9"}});
    DM m;
    m.report = report;
    m.node = kIncome;
    m.SetNum(DM::kTenbai, 3);
    // The width of the grid comes from the holding period, so that number is set first. The model
    // is built by hand here because the caption has to be in place between the layout and the
    // load.
    m.InitCashFlowGrid();
    m.sheets[17].SetText(1, 1, QStringLiteral("見出し"));
    m.LoadDList(hdb);
    // The stored old caption is passed over: a label belongs to the layout, and only value cells
    // take stored data.
    EXPECT_EQ(m.sheets[17].Text(1, 1), "見出し");
    // The cell that does fit is still read, so the cells outside the grid do not end the load.
    EXPECT_EQ(m.sheets[17].Number(2, 1), 7);
}

TEST_F(DcfModelTest, CellTextsStayWithinTheColumn)
{
    DcfSheet s;
    s.Resize(1, 1, DcfSheet::Kind::Edit);
    // The limit counts characters, not bytes: あ is one QChar although it takes three bytes in
    // UTF-8. A longer text is cut, not refused.
    s.SetText(1, 1, QString(300, QChar(u'あ')));
    EXPECT_EQ(s.Text(1, 1).size(), DcfSheet::kMaxText);
}

TEST_F(DcfModelTest, ResultsGoIntoTheIncomeRowAndKeepItsOwnColumns)
{
    addNodeRow<ClsTShueki>(kIncome, {{"F_HYOKA_KBN", vb::Variant(2.0)}, {"F_SO_SHUEKI", vb::Variant(9000000.0)}});
    DM m = loaded();
    m.SetNum(DM::kTenbai, 11);
    m.SetNum(DM::kTr, 5.5);
    DcfSheet& v = m.sheets[DM::kValuationGrid];
    // Column, row and value. The values differ from one another, so an exchange of two columns in
    // the income row would show: column 2 of row 2 gives the total of 100, and column 3 of the
    // same row its share of 60.
    const int cells[][3] = {{2, 2, 100}, {3, 2, 60}, {2, 3, 200}, {2, 5, 300}, {2, 6, 400}, {3, 7, 4},
                            {2, 7, 5},   {2, 8, 600}, {3, 8, 40}, {2, 9, 700}, {2, 10, 800}};
    for (const auto& c : cells)
        v.SetNumber(c[0], c[1], c[2]);
    save(m);
    const std::pair<const char*, const char*> expected[] = {
        {"F_TENBAI_NEN", "11"},         {"F_JUNSHUEKI_GENKA_TTL", "100"}, {"F_JUNSHUEKI_GENKA_WARI", "60"},
        {"F_N_SHOMI_JUNSHUEKI", "200"}, {"F_TR", "5.5"},                  {"F_FUKKI_SISAN", "300"},
        {"F_FUKKI_KAKAKU", "400"},      {"F_FUKURI_GENKA", "4"},          {"F_FUKURI_SHUKA", "5"},
        {"F_FUKKI_GENKA_TTL", "600"},   {"F_FUKKI_GENKA_WARI", "40"},     {"F_SISAN_KAKAKU", "700"},
        {"F_SHUEKI_KAKAKU", "800"},     {"F_HYOKA_KBN", "2"},             {"F_SO_SHUEKI", "9000000"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(shueki(kIncome, column), value) << column;
    // The results went into the row that was already there; no second one was added for the node.
    EXPECT_EQ(rowsOf("T_SHUEKI"), 1);
}

TEST_F(DcfModelTest, AFailingCellStoreLeavesEveryTableAsItWas)
{
    DM m = loaded();
    m.SetNum(DM::kTenbai, 5);
    m.InitCashFlowGrid();
    m.sheets[17].SetNumber(2, 1, 1);
    // A complete first save gives the state that the failed one is compared with.
    save(m);
    const QString code = heading("F_CODE");
    const QStringList cells = dlist();

    // The trigger refuses new cells, so the save breaks off at the grid store. Changes made to the
    // other tables in the same transaction then have to be undone with it.
    hdb.execute("CREATE TRIGGER dcf_refuse BEFORE INSERT ON T_DLIST BEGIN SELECT RAISE(ABORT, 'refused'); END");
    m.SetNum(DM::kTenbai, 9);
    m.texts[DM::kDcfBun] = QStringLiteral("新しい文");
    // Row 10 feeds the income price, so a part of the save that got through would show as 777 in
    // the income row, where 0 is expected.
    m.sheets[DM::kValuationGrid].SetNumber(2, 10, 777);
    EXPECT_ANY_THROW(save(m));
    EXPECT_EQ(heading("F_TENBAI_NEN"), "5");
    EXPECT_EQ(heading("F_DCF_BUN"), "");
    EXPECT_EQ(heading("F_CODE"), code);
    // The income row is rolled back too: its price is still that of the first save, as is the
    // holding period of 5 below.
    EXPECT_EQ(shueki(kIncome, "F_SHUEKI_KAKAKU"), "0");
    EXPECT_EQ(shueki(kIncome, "F_TENBAI_NEN"), "5");
    EXPECT_EQ(dlist(), cells);
}

TEST(frmH74ModelRules, RiskPremiumAndStandardYield)
{
    // The premium is the sum of the three risk parts, and the standard yield adds it to the mean
    // of those base rates that are not 0. In the first case the 0 is left out: (0.5 + 1.0) ÷ 2 =
    // 0.75, rounded to 0.8, plus 2.0 gives 2.8. In the third, (1.0 + 2.0) ÷ 2 = 1.5 plus 0.5 gives
    // 2.0.
    struct Case { double kokusai, shasai, kashidashi, anzen, ryudo, sonota, typedRisk, before, risk, yield; };
    const Case cases[] = {
        {0.5, 0, 1.0, 1.0, 0.5, 0.5, 0, 0, 2.0, 2.8},   // mean 0.75 rounds half up to 0.8
        {0, 0, 0, 1.0, 1.0, 0, 0, 3.3, 2.0, 3.3},       // all three 0: the yield keeps its value
        {1.0, 2.0, 0, 0.2, 0.3, 0, 9.0, 0, 0.5, 2.0},   // a typed premium is replaced by the sum
    };
    for (const Case& c : cases) {
        DM m;
        m.SetNum(DM::kKokusai, c.kokusai);
        m.SetNum(DM::kShasai, c.shasai);
        m.SetNum(DM::kKashidashi, c.kashidashi);
        m.SetNum(DM::kAnzen, c.anzen);
        m.SetNum(DM::kRyudo, c.ryudo);
        m.SetNum(DM::kSonota, c.sonota);
        m.SetNum(DM::kRisk, c.typedRisk);
        m.SetNum(DM::kHyojunRimawari, c.before);
        // Reports a change of the premium box itself, which is how a typed premium such as 9.0
        // comes to be overwritten by the sum of its parts.
        m.NumberChanged(DM::kRisk, 7);
        EXPECT_DOUBLE_EQ(m.Num(DM::kRisk), c.risk);
        EXPECT_DOUBLE_EQ(m.Num(DM::kHyojunRimawari), c.yield);
    }
}

TEST(frmH74ModelRules, DatesAreRewrittenOrRefused)
{
    // The box decides the form: a price date is filled out to year, month and day, a building
    // month to year and month.
    struct Case { int box; const char* typed; const char* after; DM::DateEnter result; };
    const Case cases[] = {
        {DM::kPriceDate, "2002/1/1", "2002/01/01", DM::DateEnter::Rewritten},
        {DM::kBuildMonth, "1980/1", "1980/01", DM::DateEnter::Rewritten},
        {DM::kPriceDate, "2002-12-31", "2002/12/31", DM::DateEnter::Rewritten},
        {DM::kPriceDate, "abc", "", DM::DateEnter::NotDate},
        {DM::kPriceDate, "2002/2/30", "", DM::DateEnter::NotDate},
        {DM::kBuildMonth, "", "", DM::DateEnter::Empty},
    };
    for (const Case& c : cases) {
        DM m;
        m.texts[c.box] = QString::fromUtf8(c.typed);
        // The call both answers and rewrites the box, so the text is compared after it. What is
        // not a date is emptied, including a well-formed but impossible day such as 2002/2/30.
        EXPECT_EQ(m.RewriteDate(c.box), c.result) << c.typed;
        EXPECT_EQ(m.texts[c.box], QString::fromUtf8(c.after)) << c.typed;
    }
}

TEST(frmH74ModelRules, RentRollGrowsAboveItsTotalsRow)
{
    // A new model already holds the entry row and the totals row, so no loading is needed.
    DM m;
    EXPECT_FALSE(m.RentRowEdited(2));  // the totals row itself
    // Row 1 is the last entry row, right above the totals; an edit there adds a new row and moves
    // the totals from row 2 to row 3.
    EXPECT_TRUE(m.RentRowEdited(1));
    const DcfSheet& rent = m.sheets[DM::kRentGrid];
    ASSERT_EQ(rent.Rows(), 3);
    EXPECT_TRUE(rent.At(1, 3).locked);
    EXPECT_FALSE(rent.At(1, 2).locked);
    // The new row starts with 1 in column 4, as the first entry row does.
    EXPECT_EQ(rent.Number(4, 2), 1);
    // Row 1 now has an empty entry row below it, so editing it again adds nothing.
    EXPECT_FALSE(m.RentRowEdited(1));
}

TEST(frmH74ModelRules, FieldMastersAndThePrefectureRule)
{
    bool ken = false;
    // The last argument reports whether the lookup needs a prefecture as well. It is written on
    // each of these calls: the prefecture table itself sets it back to false.
    EXPECT_EQ(DM::FieldMstTable(true, DM::kSikuCode, &ken), "T_SHIKU");
    EXPECT_TRUE(ken);
    EXPECT_EQ(DM::FieldMstTable(false, 8, &ken), "T_HYOJUN_NO");
    EXPECT_TRUE(ken);
    EXPECT_EQ(DM::FieldMstTable(true, DM::kKenCode, &ken), "T_KEN");
    EXPECT_FALSE(ken);
    // The flag may be left out when the caller wants just the table name.
    EXPECT_EQ(DM::FieldMstTable(false, 2), "T_ADDRESS");
    // A box without a code table gives an empty name, not an error.
    EXPECT_EQ(DM::FieldMstTable(true, 30), "");
    DM m;
    m.SetNum(DM::kHyokainCode, 3);
    m.texts[7] = QStringLiteral("前の名");
    // No prefecture is set, and that is found before the database is used, so a null database does
    // for this case. The name box keeps its text until a lookup really runs.
    EXPECT_EQ(m.LookupCode(nullptr, DM::kHyokainCode), DM::Lookup::NeedKen);
    EXPECT_EQ(m.texts[7], "前の名");
    // Clearing takes the code and its name together, so no name stays behind without its code.
    m.ClearCode(DM::kHyokainCode);
    EXPECT_EQ(m.Num(DM::kHyokainCode), 0);
    EXPECT_TRUE(m.texts[7].isEmpty());
}

TEST_F(DcfModelTest, CodeLookupsFillNameBoxes)
{
    DM m;
    m.SetNum(DM::kKenCode, 13);
    ASSERT_EQ(m.LookupCode(&db, DM::kKenCode), DM::Lookup::Filled);
    EXPECT_FALSE(m.texts[10].isEmpty());
    m.SetNum(DM::kKenCode, 9999);
    // An unknown code empties the name box, so the name of prefecture 13 does not stay beside
    // 9999.
    m.LookupCode(&db, DM::kKenCode);
    EXPECT_TRUE(m.texts[10].isEmpty());
    // The three code tables without a kind are made on opening, empty.
    for (const char* t : {"T_HYOKAIN", "T_BUNKAKAI", "T_TOTI_YOTO"})
        db.dropTable(t);
    // The tables are made while the database is being opened, so it has to be closed and opened
    // again after they were dropped.
    CloseDB(db);
    ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", true));
    for (const char* t : {"T_HYOKAIN", "T_BUNKAKAI", "T_TOTI_YOTO"})
        EXPECT_TRUE(db.tableExists(t)) << t;
    // With a valid prefecture the next lookup gets past the prefecture check and reaches the
    // table.
    m.SetNum(DM::kKenCode, 13);
    m.SetNum(DM::kHyokainCode, 5);
    m.texts[7] = QStringLiteral("前の名");
    // The table is empty, so no name is found, yet the lookup counts as carried out: Filled says
    // that the name box was written, here with an empty text in place of the old name.
    EXPECT_EQ(m.LookupCode(&db, DM::kHyokainCode), DM::Lookup::Filled);
    EXPECT_TRUE(m.texts[7].isEmpty());
}
