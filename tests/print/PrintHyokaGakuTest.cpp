/*
 * Stores small groups of properties in a fresh project database, prints the chapter of appraised
 * amounts and compares its texts, in printing order, with expected lists. The fixture tests write
 * rows through ReportBuilder and then call print(), which reads the report back from the database,
 * so rows must be written or updated before the print that is to show them. F_IKKATU_CHK selects
 * the layout: 0 one lump sum with a breakdown, 1 individual values, 2 blocks by lot. The last two
 * tests need no database and check the amount text and the label's type size directly.
 */
#include "support/ReportBuilder.h"
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintHyokaGaku.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in QString's
// namespace, the global one; inside the unnamed namespace below it would not be picked up for
// failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}

namespace {

// The texts of chapter 1 after its title, up to chapter 2, one per line; the
// amounts with their padding shown as "_".
QString chapterOne(const ReportDocument& doc)
{
    QStringList out;
    // Stays set across page breaks, so a chapter that runs over several pages is collected whole.
    bool in = false;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const ReportItem& item : doc.page(p).items()) {
            if (item.kind != ReportItem::Kind::Text)
                continue;
            if (item.text == QStringLiteral("第１　評価額")) {
                in = true;
                continue;
            }
            if (item.text == QStringLiteral("第２　評価の条件"))
                return out.join(QLatin1Char('\n'));
            // Texts starting with a hyphen are left out, so an expected list can never contain
            // one. Only ASCII spaces become underscores; the full-width spaces inside captions and
            // after 円 stay as they are.
            if (in && !item.text.startsWith(QLatin1Char('-')))
                out << QString(item.text).replace(QLatin1Char(' '), QLatin1Char('_'));
        }
    return out.join(QLatin1Char('\n'));
}

class PrintHyokaGakuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        b = std::make_unique<ReportBuilder>(db, QStringLiteral("価格"));
    }
    void TearDown() override
    {
        // The builder was given the database, so it goes first, while the database is still open.
        b.reset();
        CloseDB(db);
    }

    // A group of the mode with one land (lot a) and one building (lot a).
    std::int32_t landAndBuilding(int mode, std::int16_t landHyoka = 1)
    {
        const std::int32_t g = b->group(QStringLiteral("Ａ"), 1);
        // The lump sum is stored in every mode and equals 20,000,000 + 10,000,000, but only mode 0
        // prints it above a breakdown.
        b->row<ClsTGroup>(g, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t(mode)},
                              {ClsTGroup::col("F_IKKATU_KAKAKU"), 30000000.0}});
        // The first argument is the kind of node: 2 prints as （土地）, 3 as （建物）; other tests use 13
        // for standing trees and 14 for machinery. With landHyoka 0 the land prints 評価不能 in place
        // of its amount.
        land = b->node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_HYOKA_CHK"), landHyoka}});
        b->row<ClsTToti>(land, {{ClsTToti::col("F_HYOKAGAKU"), 20000000.0}});
        building = b->node(3, QStringLiteral("2"), g);
        b->row<ClsTTate>(building, {{ClsTTate::col("F_HYOKAGAKU"), 10000000.0}});
        return g;
    }

    // Each call builds a new document and run, so a test can change rows and print again without
    // texts of the previous print. It reads the report of whichever builder b holds at that
    // moment.
    QString print()
    {
        ReportDocument doc;
        clsPrintRpt run(doc);
        run.ReadReportState(db, b->report);
        PrintHyokaGaku(run);
        return chapterOne(doc);
    }

    TempDir dir;
    dao::Database db;
    std::unique_ptr<ReportBuilder> b;
    std::int32_t land = 0, building = 0;
};

// From 金 to 円 the text is 26 bytes, a full-width character counting as two: 2 + 2 spaces + 20 for
// the number + 2. The spaces show here as underscores.
const QString kAmount20 = QStringLiteral("金__２０，０００，０００円　");
const QString kAmount10 = QStringLiteral("金__１０，０００，０００円　");

}  // namespace

TEST_F(PrintHyokaGakuTest, IndividualValuesPrintACaptionRowAndOneRowPerProperty)
{
    landAndBuilding(1);
    EXPECT_EQ(print(), QStringList({"物件番号", "評　　_価　　_額　　_　　_　", "物件1（土地）", kAmount20,
                                    "物件2（建物）", kAmount10})
                           .join('\n'));
}

TEST_F(PrintHyokaGakuTest, ALumpSumHeadsTheBreakdown)
{
    landAndBuilding(0);
    // The lump sum has a single space after 金 whatever its length, while the amounts of the
    // breakdown are padded to 26 bytes.
    EXPECT_EQ(print(), QStringList({"　一　　括　　価　　格　", "金_３０，０００，０００円　", "内　　訳　　価　　格",
                                    "物件1（土地）", kAmount20, "物件2（建物）", kAmount10})
                           .join('\n'));
}

// Mode 2: a block per lot the nodes carry; the lot with two lands has a lump
// sum of its own, the other is a plain block. Lots order as texts ("1", "10", "2").
TEST_F(PrintHyokaGakuTest, LumpSumPerLotGivesABlockPerLot)
{
    // This test stores no lump sum for the group or a lot; the 500 expected for lot 10 is the sum
    // of its lands, 200 + 300.
    const std::int32_t g = b->group(QStringLiteral("Ａ"), 1);
    b->row<ClsTGroup>(g, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t(2)}});
    const auto landOf = [&](const char* title, const char* lot, double value) {
        const std::int32_t n = b->node(2, QString::fromUtf8(title), g, {{ClsTTree::col("F_KAKUTI_NO"), QString::fromUtf8(lot)}});
        b->row<ClsTToti>(n, {{ClsTToti::col("F_HYOKAGAKU"), value}});
    };
    landOf("1", "2", 100.0);
    landOf("2", "10", 200.0);
    landOf("3", "10", 300.0);
    EXPECT_EQ(print(), QStringList({"　一　　括　　価　　格　", "金_５００円　", "内　　訳　　価　　格",
                                    "物件2（土地）", "金________________２００円　", "物件3（土地）",
                                    "金________________３００円　", "物件番号", "評　　_価　　_額　　_　　_　",
                                    "物件1（土地）", "金________________１００円　"})
                           .join('\n'));
}

TEST_F(PrintHyokaGakuTest, APropertyNotEvaluatedAndUnlistedMachinery)
{
    landAndBuilding(1, 0);
    // The machinery hangs under the building and prints a row of its own with the building's
    // number 2; the node's title 機 does not appear.
    const std::int32_t item = b->node(14, QStringLiteral("機"), building);
    b->row<ClsTKyoyo>(item, {{ClsTKyoyo::col("F_HYOKAGAKU"), 70000.0},
                             {ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), std::int16_t(0)}});
    // The building then prints this breakdown price, not its F_HYOKAGAKU of 10,000,000; 9,930,000
    // and the machinery's 70,000 add up to that amount.
    db.execute(QStringLiteral("UPDATE T_TATE SET F_UCHIWAKE_KAKAKU = 9930000 WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(building)});
    EXPECT_EQ(print(), QStringList({"物件番号", "評　　_価　　_額　　_　　_　", "物件1（土地）", "評価不能　",
                                    "物件2（建物）", "金____９，９３０，０００円　", "物件2（機械器具）",
                                    "金__________７０，０００円　"})
                           .join('\n'));
}

// A forest lot with one standing tree: the plain block's property shows the
// lot's value as the forest screen stored it, trees included, and says so;
// with a second land the lump-sum block heads the lands and the tree's row
// with that value.
TEST_F(PrintHyokaGakuTest, StandingTreeLots)
{
    const std::int32_t g = b->group(QStringLiteral("Ａ"), 11);
    b->row<ClsTGroup>(g, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t(2)}});
    const ReportBuilder::Values lot{{ClsTTree::col("F_KAKUTI_NO"), QStringLiteral("1")}};
    const std::int32_t l = b->node(2, QStringLiteral("1"), g, lot);
    b->row<ClsTToti>(l, {{ClsTToti::col("F_HYOKAGAKU"), 1000.0}});
    const std::int32_t t = b->node(13, QStringLiteral("山"), g, lot);
    b->row<ClsTRyuboku>(t, {{ClsTRyuboku::col("F_ROW"), std::int32_t(0)},
                            {ClsTRyuboku::col("F_HYOKAGAKU"), 500.0},
                            {ClsTRyuboku::col("F_IKKATU_KAKAKU"), 500.0}});
    // The plain block prints this stored lot value: 1,000 for the land + 500 for the trees.
    b->row<ClsTKakuti>(g, {{ClsTKakuti::col("F_KAKUTI_NO"), QStringLiteral("1")},
                           {ClsTKakuti::col("F_IKKATU_KAKAKU"), 1500.0}});
    // One land does not make a lump sum, even with a tree node in its lot, so mode 2 gives the
    // plain block. The label of this single land lacks （土地）.
    EXPECT_EQ(print(), QStringList({"物件番号", "評　　_価　　_額　　_　　_　", "物件1", "金____１，５００円(立木含)　"})
                           .join('\n'));
    const std::int32_t l2 = b->node(2, QStringLiteral("2"), g, lot);
    b->row<ClsTToti>(l2, {{ClsTToti::col("F_HYOKAGAKU"), 2000.0}});
    db.execute(QStringLiteral("UPDATE T_KAKUTI SET F_IKKATU_KAKAKU = 3500 WHERE F_BUKKEN_CODE = ?"), {vb::Variant(g)});
    EXPECT_EQ(print(), QStringList({"　一　　括　　価　　格　", "金_３，５００円　", "内　　訳　　価　　格",
                                    "物件1（土地）", "金____________１，０００円　", "物件2（土地）",
                                    "金____________２，０００円　", "立木山", "金________________５００円　"})
                           .join('\n'));
    // Individual values over two lots, the tree in the first: each land shows
    // its own lot's figure, the second land no trees.
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_IKKATU_CHK = 1 WHERE F_BUKKEN_CODE = ?"), {vb::Variant(g)});
    db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = '2' WHERE F_CODE = ?"), {vb::Variant(l2)});
    // Has to run before the row of lot 2 is added: the statement matches by group only and would
    // set both lots to 1,500.
    db.execute(QStringLiteral("UPDATE T_KAKUTI SET F_IKKATU_KAKAKU = 1500 WHERE F_BUKKEN_CODE = ?"), {vb::Variant(g)});
    b->row<ClsTKakuti>(g, {{ClsTKakuti::col("F_KAKUTI_NO"), QStringLiteral("2")},
                           {ClsTKakuti::col("F_IKKATU_KAKAKU"), 2000.0}});
    EXPECT_EQ(print(), QStringList({"物件番号", "評　　_価　　_額　　_　　_　", "物件1（土地）", "金____１，５００円(立木含)　",
                                    "物件2（土地）", "金____________２，０００円　"})
                           .join('\n'));
}

// A forest group over two lots, lot 1 with the trees 立木1 (1,505,000) and lot
// 2 with 立木2 (2,090,000) or with 立木2 and 立木3 (1,290,000 and 800,000): each
// standing-tree row shows its own trees, so the breakdown adds up to the lump
// sum of its block; outside a lump sum each land shows its lot, trees
// included, however many nodes of trees the lot has.
TEST_F(PrintHyokaGakuTest, EachStandingTreeRowShowsItsOwnTrees)
{
    struct Case {
        int mode, landsPerLot;
        bool threeTrees;
        QStringList rows;
    };
    // Expected amounts are formatted by HyokaGakuAmount itself, so these cases check which value
    // stands in which row; the padding has its own test below.
    const auto a = [](double v, const char* note = "") {
        return HyokaGakuAmount(v, QString::fromUtf8(note)).replace(QLatin1Char(' '), QLatin1Char('_'));
    };
    const QString lump = QStringLiteral("　一　　括　　価　　格　"), breakdown = QStringLiteral("内　　訳　　価　　格");
    // Lot 1 is 500,000 + 300,000 + 1,505,000 = 2,305,000, lot 2 is 521,000 + 400,000 + 2,090,000 =
    // 3,011,000, and both make the group's 5,316,000. Splitting the trees of lot 2 into 1,290,000
    // + 800,000 changes no total, so the mode 1 rows are the same with two and three tree nodes.
    const Case cases[] = {
        {0, 1, false, {lump, "金_５，３１６，０００円　", breakdown, "物件1（土地）", a(800000), "物件2（土地）",
                       a(921000), "立木1", a(1505000), "立木2", a(2090000)}},
        {0, 1, true, {lump, "金_５，３１６，０００円　", breakdown, "物件1（土地）", a(800000), "物件2（土地）",
                      a(921000), "立木1", a(1505000), "立木2", a(1290000), "立木3", a(800000)}},
        {2, 2, false, {lump, "金_２，３０５，０００円　", breakdown, "物件1（土地）", a(500000), "物件2（土地）",
                       a(300000), "立木1", a(1505000), lump, "金_３，０１１，０００円　", breakdown, "物件3（土地）",
                       a(521000), "物件4（土地）", a(400000), "立木2", a(2090000)}},
        {2, 2, true, {lump, "金_２，３０５，０００円　", breakdown, "物件1（土地）", a(500000), "物件2（土地）",
                      a(300000), "立木1", a(1505000), lump, "金_３，０１１，０００円　", breakdown, "物件3（土地）",
                      a(521000), "物件4（土地）", a(400000), "立木2", a(1290000), "立木3", a(800000)}},
        {1, 1, false, {"物件番号", "評　　_価　　_額　　_　　_　", "物件1（土地）", a(2305000, "(立木含)"),
                       "物件2（土地）", a(3011000, "(立木含)")}},
        {1, 1, true, {"物件番号", "評　　_価　　_額　　_　　_　", "物件1（土地）", a(2305000, "(立木含)"),
                      "物件2（土地）", a(3011000, "(立木含)")}},
        {2, 1, true, {"物件番号", "評　　_価　　_額　　_　　_　", "物件1（土地）", a(2305000, "(立木含)"),
                      "物件番号", "評　　_価　　_額　　_　　_　", "物件2（土地）", a(3011000, "(立木含)")}},
    };
    int report = 0;
    for (const Case& c : cases) {
        // A report of its own for each case: chapter 1 prints one report.
        b = std::make_unique<ReportBuilder>(db, QStringLiteral("山林%1").arg(++report));
        const std::int32_t g = b->group(QStringLiteral("山林"), 11);
        b->row<ClsTGroup>(g, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t(c.mode)},
                              {ClsTGroup::col("F_IKKATU_KAKAKU"), 5316000.0}});
        const double lands[2][2] = {{500000, 300000}, {521000, 400000}};
        const auto inLot = [](int lot) {
            return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), QString::number(lot)}};
        };
        // Runs on over both lots, so with two lands each, lot 2 holds properties 3 and 4.
        int number = 0;
        for (int lot = 1; lot <= 2; ++lot) {
            // A lot with one land gives it the whole land value, 800,000 or 921,000, which keeps
            // the lot's total the same in all cases. The 0 is not used: with two lands each row
            // takes its own figure.
            const double value = c.landsPerLot == 1 ? lands[lot - 1][0] + lands[lot - 1][1] : 0;
            for (int i = 0; i < c.landsPerLot; ++i) {
                const std::int32_t l = b->node(2, QString::number(++number), g, inLot(lot));
                b->row<ClsTToti>(l, {{ClsTToti::col("F_HYOKAGAKU"), c.landsPerLot == 1 ? value : lands[lot - 1][i]}});
            }
            b->row<ClsTKakuti>(g, {{ClsTKakuti::col("F_KAKUTI_NO"), QString::number(lot)},
                                   {ClsTKakuti::col("F_IKKATU_KAKAKU"), lot == 1 ? 2305000.0 : 3011000.0}});
        }
        const auto trees = [&](const char* title, int lot, double value) {
            const std::int32_t t = b->node(13, QString::fromUtf8(title), g, inLot(lot));
            b->row<ClsTRyuboku>(t, {{ClsTRyuboku::col("F_ROW"), std::int32_t(0)},
                                    {ClsTRyuboku::col("F_HYOKAGAKU"), value},
                                    {ClsTRyuboku::col("F_IKKATU_KAKAKU"), value}});
        };
        trees("1", 1, 1505000);
        if (c.threeTrees) {
            trees("2", 2, 1290000);
            trees("3", 2, 800000);
        } else {
            trees("2", 2, 2090000);
        }
        EXPECT_EQ(print(), c.rows.join('\n')) << "mode " << c.mode << (c.threeTrees ? ", three trees" : "");
    }
}

TEST_F(PrintHyokaGakuTest, TheReportTotalFollowsTheHeadingSwitch)
{
    landAndBuilding(1);
    ReportBuilder::writeHeading(db, b->report, {{ClsTHyodai::col("F_TOTAL_HYO_CHK"), std::int16_t(1)}});
    // The total, 20,000,000 + 10,000,000, is the last text of the chapter and is padded like a
    // property's amount.
    EXPECT_TRUE(print().endsWith(QStringLiteral("合　　計　　価　　格\n金__３０，０００，０００円　")));
    ReportBuilder::writeHeading(db, b->report, {{ClsTHyodai::col("F_TOTAL_HYO_CHK"), std::int16_t(0)}});
    EXPECT_FALSE(print().contains(QStringLiteral("合　　計")));
}

TEST(HyokaGakuAmount, RightAlignedIn26BytesWhenItFits)
{
    // The width includes the note but not the closing full-width space: 1,500 takes 2 + 4 spaces +
    // 10 + 2 + 8 for (立木含) = 26. A longer amount is printed whole, with no space after 金.
    struct Case {
        double value;
        QString note, text;
    } cases[] = {
        {123456789, "", "金１２３，４５６，７８９円　"},      // exactly 26 bytes
        {1234567890, "", "金１，２３４，５６７，８９０円　"},  // 30 bytes: not aligned
        {0, "", "金                    ０円　"},
        {1500, "(立木含)", "金    １，５００円(立木含)　"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HyokaGakuAmount(c.value, c.note), c.text) << c.value;
}

// A label up to 28 bytes prints in 12 pt, a longer one in 8 pt; the amount
// after it stays 12 pt.
TEST(HyokaGakuRow, LabelsAbove28BytesPrintIn8Points)
{
    // A full-width character counts as two bytes and an ASCII one as one, so 14 characters make 28
    // and one more digit crosses the limit.
    const struct {
        QString label;
        double size;
    } cases[] = {
        {QString(14, QChar(0x571F)), 12},                       // 28 bytes
        {QString(14, QChar(0x571F)) + QLatin1Char('1'), 8},     // 29 bytes
        {QStringLiteral("物件1（土地）"), 12},
    };
    const QString amount = QStringLiteral("金  ２０，０００，０００円　");
    for (const auto& c : cases) {
        ReportDocument doc;
        clsPrintRpt run(doc);
        run.AddRptPage(12);
        PrintHyokaGakuRow(run, 9, c.label, amount);
        double labelSize = 0, amountSize = 0;
        for (const ReportItem& item : doc.page(0).items()) {
            if (item.kind != ReportItem::Kind::Text)
                continue;
            if (item.text == c.label)
                labelSize = item.font.size;
            if (item.text == amount)
                amountSize = item.font.size;
        }
        EXPECT_EQ(labelSize, c.size) << c.label.toStdString();
        EXPECT_EQ(amountSize, 12);
    }
}
