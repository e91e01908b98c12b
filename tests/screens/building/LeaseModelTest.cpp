// The lease rows and lease-status rows without windows: totals, the import
// from an income node, the stored rows, and the lease-status sentence.
#include "screens/building/frmDlgChintaiModel.h"
#include "screens/building/frmH41Model.h"
#include "screens/building/LeaseFixture.h"

#include "common/Clock.h"
#include "platform/vb/VbError.h"

namespace {

namespace L = frmH41Model;
namespace C = frmDlgChintaiModel;

// Cells are text, so a case can hand in an empty or non-numeric entry just as a user could type
// it. Columns not named here are left as a new line has them.
L::Line lease(const QString& kubun, const QString& bai, const QString& rent, const QString& months,
              const QString& deposit)
{
    L::Line l;
    l[L::kKubun] = kubun;
    l[L::kBai] = bai;
    l[L::kTinKin] = rent;
    l[L::kSikiTuki] = months;
    l[L::kSikiKin] = deposit;
    return l;
}

}  // namespace

// CalcChinryoTotals does two things, both checked here: it returns the sums, and it writes a
// deposit worked out from the months back into the row.
TEST(LeaseTotalsTest, RowsCountByMultiplierAndParkingAddsNothing)
{
    struct Case {
        const char* name;
        std::vector<L::Line> rows;
        double rent;
        double deposit;
        QStringList depositsAfter;  // each row's 敷金等 after the totals
    };
    // Months times rent gives the deposit of one unit, and the multiplier comes in only for the
    // sum: rent 100000, months 2, multiplier 3 leave 200000 in the cell and add 600000. The
    // multiplier is rounded first, so 2.6 counts as 3 and rent 1000 adds 3000. In the last case
    // "abc" adds nothing, "x" counts once as 0 does, and "12円" still adds its leading 12 while the
    // cell keeps its text.
    const std::vector<Case> cases = {
        {"parking row keeps its cells, adds nothing",
         {lease("駐車場", "1", "20000", "", "40000"), lease("店舗", "1", "100000", "", "300000")},
         100000, 300000, {"40000", "300000"}},
        {"階数倍 0 counts once", {lease("住居", "0", "100000", "", "50000")}, 100000, 50000, {"50000"}},
        {"階数倍 empty counts once", {lease("住居", "", "100000", "", "50000")}, 100000, 50000, {"50000"}},
        {"階数倍 3 counts three times", {lease("住居", "3", "100000", "", "50000")}, 300000, 150000, {"50000"}},
        {"階数倍 as a whole number", {lease("住居", "2.6", "1000", "", "10")}, 3000, 30, {"10"}},
        {"months 2 with rent 100000 replace a typed deposit",
         {lease("住居", "1", "100000", "2", "999")}, 100000, 200000, {"200000"}},
        {"months without the multiplier, the deposit then times it",
         {lease("住居", "3", "100000", "2", "")}, 300000, 600000, {"200000"}},
        {"months 0 keep the typed deposit", {lease("住居", "1", "100000", "0", "350000")}, 100000, 350000,
         {"350000"}},
        {"a parking row's months still set its own deposit",
         {lease("駐車場", "1", "10000", "2", "")}, 0, 0, {"20000"}},
        {"non-numeric cells count 0", {lease("住居", "x", "abc", "", "12円")}, 0, 12, {"12円"}},
    };
    for (const Case& c : cases) {
        // A copy, because the calculation changes the rows and the cases are const.
        std::vector<L::Line> rows = c.rows;
        const L::Totals t = L::CalcChinryoTotals(rows);
        EXPECT_EQ(t.rent, c.rent) << c.name;
        EXPECT_EQ(t.deposit, c.deposit) << c.name;
        QStringList deposits;
        for (const L::Line& r : rows)
            deposits << r[L::kSikiKin];
        EXPECT_EQ(deposits, c.depositsAfter) << c.name;
    }
}

TEST(LeaseTotalsTest, TotalsRowShowsOnlyRentAndDepositAndZeroAsEmpty)
{
    // The rent comes first in the totals and the deposit second; the 0 must come out as an empty
    // cell, not as "0".
    const L::Line both = L::TotalsLine({120000, 0});
    for (int c = 1; c <= L::kColumnCount; ++c)
        EXPECT_EQ(both[c], c == L::kTinKin ? QStringLiteral("120000") : QString()) << c;
    const L::Line none = L::TotalsLine({0, 0});
    EXPECT_TRUE(none[L::kTinKin].isEmpty());
    EXPECT_TRUE(none[L::kSikiKin].isEmpty());
}

using LeaseRowsDbTest = LeaseTest;

TEST_F(LeaseRowsDbTest, ImportTakesTheRentKindLessOwnUseAndNothingElse)
{
    tree();
    // Row 0 is the owner's totals row. Its 9s would show up as a third line if the import did not
    // skip it.
    rentRow(kIncome, 0, "計", 0, 9, 9, 9);
    rentRow(kIncome, 1, "101号", 2, 100000, 90000, 10000);
    rentRow(kIncome, 2, "102号", 0, 80000, 70000, 0);
    struct Case {
        std::int16_t kind;  // F_RINRYO_KBN; -1 no T_SHUEKIUTI row
        QStringList rents;
    };
    // The kind picks the rent column, and F_TIN_KIN_3 is then taken off. For 101号, kind 1 gives
    // 90000 - 10000 = 80000, and the others give 100000 - 10000 = 90000.
    const std::vector<Case> cases = {
        {1, {"80000", "70000"}},   // 実際賃料
        {0, {"90000", "80000"}},   // 可能賃料
        {2, {"90000", "80000"}},
        {-1, {"90000", "80000"}},  // no breakdown row: the record's default
    };
    for (const Case& c : cases) {
        // Each case starts without a breakdown row, as rentKind() inserts under the same code
        // every time and kind -1 needs none at all.
        hdb.execute("DELETE FROM T_SHUEKIUTI");
        if (c.kind >= 0)
            rentKind(kIncome, c.kind);
        const std::vector<L::Line> rows = L::ImportRentRoll(hdb, report, kIncome);
        ASSERT_EQ(rows.size(), 2u) << c.kind;
        EXPECT_EQ(rows[0][L::kTinKin], c.rents[0]) << c.kind;
        EXPECT_EQ(rows[1][L::kTinKin], c.rents[1]) << c.kind;
        EXPECT_EQ(rows[0][L::kMeisho], "101号");
        EXPECT_EQ(rows[0][L::kKubun], "住居");
        EXPECT_EQ(rows[0][L::kBai], "2");
        EXPECT_EQ(rows[1][L::kBai], "");  // 0 counts once all the same
        EXPECT_EQ(rows[0][L::kSikiKin], "");  // the other columns stay empty
    }
    EXPECT_TRUE(L::HasIncomeNode(hdb, report, kBuilding));
    EXPECT_TRUE(L::HasIncomeNode(hdb, report, kGroup));
    EXPECT_FALSE(L::HasIncomeNode(hdb, report, 999));  // not in the report: no group to look in
    // Node 12 stays in the group and only its type changes, which shows that the search goes by
    // type and not by code.
    hdb.execute("UPDATE T_TREE SET F_BUKKEN_TYPE = 2 WHERE F_CODE = ?", {vb::Variant(kIncome)});
    EXPECT_FALSE(L::HasIncomeNode(hdb, report, kBuilding));
}

TEST_F(LeaseRowsDbTest, SavedRowsComeBackAndTheTotalsRowStaysOut)
{
    // The empty line in the middle checks that a blank row keeps its place between two filled
    // ones.
    std::vector<L::Line> rows = {lease("店舗", "1", "100000", "2", ""), L::EmptyLine(),
                                 lease("住居", "3", "50000", "", "1000")};
    rows[0][L::kMeisho] = "1階";
    rows[0][L::kKuChk] = "1";
    rows[0][L::kYatin] = "十万円";
    rows[0][L::kJiki] = "2年";
    rows[0][L::kTokki] = "なし";
    // This call also fills the first row's deposit with 100000 * 2 = 200000, so it has to run
    // before the save and before the comparison with what is loaded. The rent sum is 100000 + 3 *
    // 50000 = 250000.
    L::Line totals = L::TotalsLine(L::CalcChinryoTotals(rows));
    // The save stamps the report with the current time, so the clock is fixed before it and
    // released only once the stamp has been read.
    Clock::setFixed(QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)));
    L::SaveRentRoll(hdb, report, kBuilding, rows, totals);
    // Three data rows plus the totals row, stored as F_ROW 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_CHINRYO WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)}), 4);
    // Here count() hands back the stored amount itself, not a number of rows.
    EXPECT_EQ(count("SELECT F_TIN_KIN_1 FROM T_CHINRYO WHERE F_BUKKEN_CODE = ? AND F_ROW = 0",
                    {vb::Variant(kBuilding)}),
              250000);
    EXPECT_EQ(count("SELECT F_SIKI_KIN FROM T_CHINRYO WHERE F_BUKKEN_CODE = ? AND F_ROW = 1",
                    {vb::Variant(kBuilding)}),
              200000);
    EXPECT_EQ(updateStamp(), "2025/06/07 08:09:10");
    Clock::reset();

    const std::vector<L::Line> back = L::LoadRentRoll(hdb, report, kBuilding);
    ASSERT_EQ(back.size(), 3u);
    for (int c = 1; c <= L::kColumnCount; ++c)
        EXPECT_EQ(back[0][c], rows[0][c]) << c;
    EXPECT_EQ(back[1][L::kBai], "1");
    EXPECT_EQ(back[2][L::kTinKin], "50000");

    // A node without rows gives one empty data row.
    const std::vector<L::Line> none = L::LoadRentRoll(hdb, report, 999);
    // The single line already has multiplier 1, like the empty line that was saved and loaded
    // above.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0][L::kBai], "1");
}

// A save that fails partway must leave the earlier rows in place, for both the rent rows and the
// lease-status rows.
TEST_F(LeaseRowsDbTest, FailedSavesKeepTheStoredRows)
{
    L::SaveRentRoll(hdb, report, kBuilding, {lease("店舗", "1", "1", "", "")}, L::Line());
    C::Line lease1;
    lease1[C::kKasi] = "甲";
    C::SaveChintaiRows(hdb, report, kBuilding, {lease1});
    // The triggers refuse inserts only, and they are created after the first saves because those
    // have to succeed.
    hdb.execute("CREATE TRIGGER refuse1 BEFORE INSERT ON T_CHINRYO BEGIN SELECT RAISE(ABORT, 'no'); END");
    hdb.execute("CREATE TRIGGER refuse2 BEFORE INSERT ON T_CHINTAI BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(L::SaveRentRoll(hdb, report, kBuilding, {lease("x", "1", "2", "", ""), L::EmptyLine()}, L::Line()),
                 vb::VbError);
    C::Line lease2;
    lease2[C::kKasi] = "乙";
    EXPECT_THROW(C::SaveChintaiRows(hdb, report, kBuilding, {lease2}), vb::VbError);
    // The first save left one data row and its totals row. The refused one had two data rows, so a
    // count of 2 tells the old state from both an emptied table and the new rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_CHINRYO WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)}), 2);
    const std::vector<C::Line> kept = C::LoadChintaiRows(hdb, report, kBuilding);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0][C::kKasi], "甲");
}

// --- the lease-status sentence --------------------------------------------------

namespace {

// Sets only the cells named. The display texts rentShown and lumpShown are separate members, which
// a case needing them fills in itself.
C::Line chintai(std::initializer_list<std::pair<int, QString>> cells)
{
    C::Line l;
    for (const auto& [col, text] : cells)
        l[col] = text;
    return l;
}

}  // namespace

TEST(ChintaiBunTest, SentenceCases)
{
    const QString nl = QStringLiteral("\r\n");
    C::Line full = chintai({{C::kSenyuEra, "令和"}, {C::kSenyuNen, "2"}, {C::kSenyuTuki, "4"}, {C::kSenyuHi, "1"},
                            {C::kKengen, "賃借権"}, {C::kNensu, "2"}, {C::kKosin, "合意更新"},
                            {C::kKasi, "甲野太郎"}, {C::kKari, "乙山花子"}, {C::kSenyuName, "乙山花子"},
                            {C::kTinryo, "85000"}, {C::kItiji, "170000"}, {C::kHenkan, "返還義務有り"},
                            {C::kToku, "ペット不可"}, {C::kBiko, "現況確認"}});
    // The sentence prints these formatted texts, not the raw cells: "85,000円" although the cell
    // holds 85000.
    full.rentShown = "85,000";
    full.lumpShown = "170,000";
    // With both dates present the period is joined by "～". Year 1 is written 元年, and other
    // one-digit numbers are padded with a blank.
    C::Line sub = chintai({{C::kKari, "丙川"}, {C::kStartEra, "令和"}, {C::kStartNen, "1"}, {C::kStartTuki, "5"},
                           {C::kStartHi, "1"}, {C::kEndEra, "令和"}, {C::kEndNen, "3"}, {C::kEndTuki, "4"},
                           {C::kEndHi, "30"}});
    C::Line eraOnly = chintai({{C::kKeiyakuEra, "令和"}});
    C::Line endOnly = chintai({{C::kEndEra, "平成"}, {C::kEndNen, "30"}, {C::kEndTuki, "12"}, {C::kEndHi, "31"}});
    // A lump sum of 0 drops its whole line, including the 返還義務 choice that would stand in brackets
    // after it.
    C::Line lumpZero = chintai({{C::kItiji, "0"}, {C::kHenkan, "返還義務有り"}, {C::kKasi, "甲"}});
    struct Case {
        const char* name;
        std::vector<C::Line> rows;
        QString bun;
    };
    // Heads appear only when there is more than one row. Empty cells give no line, and lines are
    // joined by CR LF with none at the end.
    const std::vector<Case> cases = {
        {"one row without head",
         {full},
         "占有開始日　:令和 2年 4月 1日" + nl + "占有権原　　:賃借権" + nl + "契約期間　　:2年間" + nl
             + "更新種別　　:合意更新" + nl + "貸主　　　　:甲野太郎" + nl + "借主　　　　:乙山花子" + nl
             + "占有者　　　:乙山花子" + nl + "月額賃料　　:85,000円" + nl + "一時金　　　:170,000円(返還義務有り)"
             + nl + "特約　　　　:ペット不可" + nl + "備考　　　　:現況確認"},
        {"two rows with heads",
         {chintai({{C::kKasi, "甲"}}), sub},
         "(賃貸借)" + nl + "貸主　　　　:甲" + nl + "(転貸1)" + nl + "最新契約期間:令和元年 5月 1日～令和 3年 4月30日"
             + nl + "借主　　　　:丙川"},
        {"an era-only date", {eraOnly}, "契約日　　　:令和  年  月  日"},
        {"an end date alone", {endOnly}, "最新契約期間:平成30年12月31日"},
        {"lump sum 0 with 返還義務 chosen", {lumpZero}, "貸主　　　　:甲"},
        {"no rows", {}, ""},
    };
    // The punctuation switch holds until it is set again, so it is turned off first to compare the
    // texts exactly as written.
    SetTotenConvOn(false);
    for (const Case& c : cases)
        EXPECT_EQ(C::MakeChintaiBun(c.rows), c.bun) << c.name;
    // The punctuation option applies to the finished text.
    SetTotenConvOn(true);
    EXPECT_EQ(C::MakeChintaiBun({chintai({{C::kToku, "一，二"}})}), "特約　　　　:一、二");
    SetTotenConvOn(false);
    // Rows count from 1: the first is the lease itself and row n is sublease n - 1, so row 3 gives
    // 転貸2. The brackets seen in the sentence are not part of the head.
    EXPECT_EQ(C::RowHead(1), "賃貸借");
    EXPECT_EQ(C::RowHead(3), "転貸2");
}
