/*
 * Checks the steps that copy a stored report into the columns of a totitate.csv or mansion.csv
 * line. Each test builds a report through ReportBuilder as a tree of groups and nodes, attaches
 * table rows to their ids, and passes the database, the report and a group or node id to a Fill
 * step. The step stores into a writer, and the assertions read the columns back from that writer,
 * so the values are checked before any text formatting. Most cases need a fresh writer and a group
 * or report of their own, because rows of an earlier case would otherwise take part.
 */
#include "WebFillFixture.h"

#include "platform/vb/VbError.h"
#include "transfer/webcsv/MansionRow.h"
#include "transfer/webcsv/TotitateRow.h"
#include "transfer/webcsv/WebFillSteps.h"

namespace {

using namespace webcsv;

class WebFillStepsTest : public WebFillTest {};

TEST_F(WebFillStepsTest, CaseNumbersAndTextsOfTheHeading)
{
    // The two texts go into the heading row as they are; no1 and no2 are the numbers expected in
    // jno_no1 and jno_no2.
    struct Case {
        const char* jikenNo;
        const char* hakkoNo;
        double no1;
        double no2;
    };
    // A number is read from the start of the text: "123号" gives 123, but "第123号" gives 0 because
    // it starts with no digit. Full-width digits count like half-width ones, a leading blank is
    // skipped, and empty text or "abc" gives 0.
    const Case cases[] = {
        {"１２３", "7", 123, 7}, {"123号", "8号", 123, 8}, {"第123号", "第9号", 0, 0},
        {" 45", "", 45, 0},     {"１２３４５６", "abc", 123456, 0},     {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jikenNo);
        // The heading belongs to the report and not to a group, so each case needs a new report.
        ReportBuilder& b = newReport(QString::fromUtf8(c.jikenNo) + QStringLiteral("号事件"));
        // The name holds an apostrophe that must come through the database unchanged, and the sign
        // is stored in brackets that the step has to take off.
        b.heading({{ClsTHyodai::col("F_JIKEN_NO"), c.jikenNo}, {ClsTHyodai::col("F_HAKKO_NO"), c.hakkoNo},
                   {ClsTHyodai::col("F_TANTO_NAME"), "O'Brien"}, {ClsTHyodai::col("F_JIKEN_KIGO"), "(ケ)"}});
        auto w = writer("totitate.csv");
        FillHeadingCols(*w, db, b.report);
        EXPECT_EQ(number(*w, "jno_no1"), c.no1);
        EXPECT_EQ(number(*w, "jno_no2"), c.no2);
        EXPECT_EQ(text(*w, "hyoka_name"), QStringLiteral("O'Brien"));
        EXPECT_EQ(text(*w, "jno_kigo"), QStringLiteral("ケ"));
        EXPECT_EQ(text(*w, "modify_user"), QStringLiteral("SYSTEM"));
        // The column must hold a number and not merely something that reads as 0, so the type is
        // checked apart from the value.
        EXPECT_EQ(w->COLDATA("del_flg").isNumber(), true);
        EXPECT_EQ(number(*w, "del_flg"), 0);
        EXPECT_EQ(text(*w, "create_time"), QStringLiteral("2024-11-06 09:05"));
    }
}

// The factor of 1000 depends on an exact comparison of the unit with half-width, lower-case "km".
// So 1.2 with "km" gives 1200, while 1.2 with "KM", full-width "ｋｍ" or "m" stays 1.2.
TEST_F(WebFillStepsTest, StationDistanceInMetresOnlyForExactlyKm)
{
    struct Case {
        const char* kyori;
        const char* tani;
        double metres;
    };
    // The distance is read as a leading number: "約800" starts with no digit and gives 0, as does
    // an empty distance even with "km". An empty unit leaves 800 as it is.
    const Case cases[] = {
        {"1.2", "km", 1200}, {"0.5", "km", 500}, {"1.2", "ｋｍ", 1.2}, {"1.2", "KM", 1.2},
        {"1.2", "m", 1.2},   {"約800", "m", 0},  {"", "km", 0},        {"800", "", 800},
    };
    ReportBuilder& b = newReport(QStringLiteral("距離"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kyori) + " " + c.tani);
        // A new group per case keeps the T_KANI rows apart, since all cases share one report.
        const std::int32_t g = b.group(QStringLiteral("G"), 0);
        b.row<ClsTKani>(g, {{ClsTKani::col("F_MOYORI_KYORI"), c.kyori}, {ClsTKani::col("F_MOYORI_TANI"), c.tani}});
        auto w = writer("totitate.csv");
        FillTochiKaniCols(*w, db, b.report, g);
        // 1.2 times 1000 is a product of binary fractions, so the comparison allows the last few
        // bits to differ.
        EXPECT_DOUBLE_EQ(number(*w, "tochi_rosen_ekikyori"), c.metres);
        // The condominium step reads the same row into columns of another name and must follow the
        // same unit rule.
        auto m = writer("mansion.csv");
        FillShikiKaniCols(*m, db, b.report, g);
        EXPECT_DOUBLE_EQ(number(*m, "shiki_rosen_ekikyori"), c.metres);
    }
}

// The row number of a factor picks the column suffix. A row that is left out leaves its place
// unused, so later rows do not move up.
TEST_F(WebFillStepsTest, FactorRowsKeepTheirNumbersWithoutClosingUp)
{
    ReportBuilder& b = newReport(QStringLiteral("格差"));
    const std::int32_t g = b.group(QStringLiteral("G"), 0);
    const std::int32_t land = b.node(2, QStringLiteral("1"), g);
    // The first number must be 0 and the second 3 for the land step; the third is the row. Row 1
    // drops out for its rate of 0, row 2 for a rate that is no number, and row 11 because the
    // columns end at 10. Row 4 still lands in the 04 columns and row 10 in the 10 columns.
    factors(b, land, {{0, 3, 1, "a", "rate 0", "0"},
                      {0, 3, 2, "b", "no number", "abc"},
                      {0, 3, 4, "街路", "四行目", "1.1"},
                      {0, 3, 10, "環境", "十行目", "0.9"},
                      {0, 3, 11, "x", "beyond ten", "1.5"},
                      {0, 5, 5, "y", "second case", "1.2"},
                      {2, 3, 6, "z", "another grid", "1.3"}});
    auto w = writer("totitate.csv");
    FillKoseiCols(*w, db, b.report, land);
    expectLine(*w, {{"hyoka_kosei_joken04", "街路"},
                    {"hyoka_kosei_naiyo04", "四行目"},
                    {"hyoka_kosei_ritsu04", 1.1},
                    {"hyoka_kosei_joken10", "環境"},
                    {"hyoka_kosei_naiyo10", "十行目"},
                    {"hyoka_kosei_ritsu10", 0.9}});

    const std::int32_t hyojun = b.node(9, QStringLiteral("標準"), g);
    // For the 標準 node the first number is 1 instead of 0, and the rows end at 4. Row 3 has the
    // rate "0.00", which counts as zero just like "0", so rows 2 and 4 remain under their own
    // numbers.
    factors(b, hyojun, {{1, 3, 2, "交通", "二行目", "1.02"}, {1, 3, 4, "環境", "四行目", "0.98"},
                        {1, 3, 5, "x", "beyond four", "1.5"}, {1, 3, 3, "y", "rate 0", "0.00"}});
    auto m = writer("mansion.csv");
    FillTiikiCols(*m, db, b.report, hyojun);
    expectLine(*m, {{"hyoka_tiiki_naiyo02", "二行目"},
                    {"hyoka_tiiki_ritsu02", 1.02},
                    {"hyoka_tiiki_naiyo04", "四行目"},
                    {"hyoka_tiiki_ritsu04", 0.98}});
}

// F_HYOKA_KBN decides which source table feeds the rents and which income, expense and rate
// columns stay 0. Every case stores the same figures apart from the two rent tables, so a
// difference in the results comes from the method or from those tables.
TEST_F(WebFillStepsTest, IncomeMethodsDecideWhichValuesAreStored)
{
    // The method goes into F_HYOKA_KBN, and totals says whether the T_CHINRYO and T_CHINRYO_NO2
    // rows exist. The remaining fields are the expected column values.
    struct Case {
        double method;
        bool totals;
        // expected
        double so, kangen, ara, kanrihi, zeigaku, jitugakuM, jitugakuY, soteiM, soteiY, first, waribiki, end;
    };
    // Methods 0, 1, 3 and 4 take monthly rents 20 and 25 from T_CHINRYO and multiply by 12, giving
    // 240 and 300. Method 2 takes 30 and 35 from T_CHINRYO_NO2, giving 360 and 420, and stores no
    // expenses. Method 1 leaves hyoka_kangen_rimawari at 0. Method 3 drops gross and net income,
    // and it alone stores the last three values.
    const Case cases[] = {
        {0, true, 100, 0.05, 0.05, 7, 3, 20, 240, 25, 300, 0, 0, 0},
        {1, true, 100, 0, 0.05, 7, 3, 20, 240, 25, 300, 0, 0, 0},
        // without the totals row only the breakdown's actual rent
        {1, false, 100, 0, 0.05, 7, 3, 10, 110, 0, 0, 0, 0, 0},
        {2, true, 100, 0.05, 0.05, 0, 0, 30, 360, 35, 420, 0, 0, 0},
        {3, true, 0, 0, 0, 0, 0, 20, 240, 25, 300, 9999, 4.5, 5},
        {4, true, 100, 0.05, 0.05, 7, 3, 20, 240, 25, 300, 0, 0, 0},
    };
    ReportBuilder& b = newReport(QStringLiteral("収益手法"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << (c.totals ? " with totals" : ""));
        const std::int32_t g = b.group(QStringLiteral("G"), 1);
        b.node(6, QStringLiteral("記録なし"), g);  // no income record: the next node is taken
        const std::int32_t sh = b.node(6, QStringLiteral("収益"), g);
        b.row<ClsTShueki>(sh, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), 1000.0}, {ClsTShueki::col("F_HYOKA_KBN"), c.method},
                               {ClsTShueki::col("F_SO_SHUEKI"), 100.0}, {ClsTShueki::col("F_JUN_SHUEKI"), 80.0},
                               {ClsTShueki::col("F_RATE"), 0.05}, {ClsTShueki::col("F_FUKURI_GENKA"), 4.5},
                               {ClsTShueki::col("F_TR"), 5.0}});
        // The tax column expects the sum of the last two values, 1 + 2 = 3. Without the rent
        // tables, the actual rent comes from here as 10 a month and the stored 110 a year, not as
        // 10 times 12.
        b.row<ClsTShuekiUti>(sh, {{ClsTShuekiUti::col("F_RINRYO_KBN"), std::int16_t(1)},
                                  {ClsTShuekiUti::col("F_RINRYO_TUKI"), 10.0},
                                  {ClsTShuekiUti::col("F_RINRYO_TTL"), 110.0},
                                  {ClsTShuekiUti::col("F_IJI_TTL"), 7.0},
                                  {ClsTShuekiUti::col("F_SHUZEN_TTL"), 6.0},
                                  {ClsTShuekiUti::col("F_KOSO_TOTI_TTL"), 1.0},
                                  {ClsTShuekiUti::col("F_KOSO_TATE_TTL"), 2.0}});
        if (c.totals) {
            b.row<ClsTChinryo>(sh, {{ClsTChinryo::col("F_ROW"), std::int32_t(0)},
                                    {ClsTChinryo::col("F_TIN_KIN_1"), 25.0},
                                    {ClsTChinryo::col("F_TIN_KIN_2"), 20.0}});
            b.row<ClsTChinryoNo2>(sh, {{ClsTChinryoNo2::col("F_ROW"), std::int32_t(0)},
                                       {ClsTChinryoNo2::col("F_TUKIGAKU_CHIN"), 30.0},
                                       {ClsTChinryoNo2::col("F_SOUTEI_CHIN"), 35.0}});
        }
        // This cell is the source of the 9999 that method 3 expects in hyoka_first_shueki; the
        // other methods must leave it unread.
        ClsTDList::SaveCells(db, b.report, sh, {{17, 2, 10, QStringLiteral("9999")}});
        // A second income node with a record of its own follows. Its price of 1 must not replace
        // the 1000, because the first node that has a record is used.
        const std::int32_t later = b.node(6, QStringLiteral("後"), g);
        b.row<ClsTShueki>(later, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), 1.0}});

        auto w = writer("mansion.csv");
        FillShuekiCols(*w, db, b.report, g, true);
        EXPECT_EQ(number(*w, "hyoka_shueki"), 1000);
        EXPECT_EQ(number(*w, "hyoka_soushueki"), c.so);
        // Net income is stored or left out together with gross income, so the case needs no field
        // of its own for it.
        EXPECT_EQ(number(*w, "hyoka_junshueki"), c.so == 0 ? 0 : 80);
        EXPECT_EQ(number(*w, "hyoka_kangen_rimawari"), c.kangen);
        EXPECT_EQ(number(*w, "hyoka_ara_rimawari"), c.ara);
        EXPECT_EQ(number(*w, "senyu_kanrihi"), c.kanrihi);
        // The 6 of F_SHUZEN_TTL follows the same condition as the management cost.
        EXPECT_EQ(number(*w, "senyu_tsumitate"), c.kanrihi == 0 ? 0 : 6);
        EXPECT_EQ(number(*w, "senyu_zeigaku"), c.zeigaku);
        EXPECT_EQ(number(*w, "hyoka_jitugaku_m"), c.jitugakuM);
        EXPECT_EQ(number(*w, "hyoka_jitugaku_y"), c.jitugakuY);
        EXPECT_EQ(number(*w, "hyoka_sotei_m"), c.soteiM);
        EXPECT_EQ(number(*w, "hyoka_sotei_y"), c.soteiY);
        EXPECT_EQ(number(*w, "hyoka_first_shueki"), c.first);
        EXPECT_EQ(number(*w, "hyoka_waribiki_ritsu"), c.waribiki);
        EXPECT_EQ(number(*w, "hyoka_end_rimawari"), c.end);

        // totitate.csv has no tax column and its step leaves the taxes out
        auto t = writer("totitate.csv");
        FillShuekiCols(*t, db, b.report, g, false);
        EXPECT_EQ(number(*t, "senyu_kanrihi"), c.kanrihi);
    }
}

// The format is looked at before the counts: 10 and 11 name the kind by themselves, and 2 gives
// その他 even with a land and a building. For 0, 12 and 18 the presence of lands and buildings
// decides.
TEST_F(WebFillStepsTest, KindOfReportByFormatAndCounts)
{
    struct Case {
        std::int16_t format;
        int lands;
        int buildings;
        bool outsideCase;
        const char* shurui;
    };
    // A site outside the case counts as neither land nor building. With format 18, one land plus
    // such a site is still 土地のみ, and such a site alone is その他.
    const Case cases[] = {
        {0, 1, 1, false, "土地建物"}, {0, 2, 0, false, "土地のみ"}, {12, 0, 1, false, "建物のみ"},
        {0, 0, 0, false, "その他"},   {0, 0, 0, true, "その他"},    {18, 1, 0, true, "土地のみ"},
        {10, 0, 0, false, "農地"},    {11, 1, 1, false, "山林"},    {2, 1, 1, false, "その他"},
    };
    ReportBuilder& b = newReport(QStringLiteral("種類"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " lands " << c.lands << " buildings "
                                        << c.buildings << (c.outsideCase ? " and a site outside the case" : ""));
        const std::int32_t g = b.group(QStringLiteral("G"), c.format);
        for (int i = 0; i < c.lands; ++i)
            b.node(2, QStringLiteral("土地"), g);
        for (int i = 0; i < c.buildings; ++i)
            b.node(3, QStringLiteral("建物"), g);
        if (c.outsideCase)
            b.node(10, QStringLiteral("件外"), g);
        // The T_GROUP row is stored without values, and kikai_hyoka must then read 無 whatever the
        // kind.
        b.row<ClsTGroup>(g);
        auto w = writer("totitate.csv");
        FillShuruiCols(*w, db, b.report, g);
        EXPECT_EQ(text(*w, "shurui01"), QString::fromUtf8(c.shurui));
        EXPECT_EQ(text(*w, "kikai_hyoka"), QStringLiteral("無"));
    }
}

TEST_F(WebFillStepsTest, PresentValueRatioOfTheAdoptedMethod)
{
    // Codes 0, 1 and 2 pick F_GENKA_RITU, F_TEI_GENKA_RITU and F_SONOTA_GENKA_RITU. A code outside
    // these, here 3 and -1, falls back to the first ratio, 0.5.
    const std::pair<std::int16_t, double> cases[] = {{0, 0.5}, {1, 0.4}, {2, 0.3}, {3, 0.5}, {-1, 0.5}};
    ReportBuilder& b = newReport(QStringLiteral("現価率"));
    for (const auto& [saiyo, ratio] : cases) {
        SCOPED_TRACE(saiyo);
        const std::int32_t g = b.group(QStringLiteral("G"), 0);
        const std::int32_t building = b.node(3, QStringLiteral("建物"), g);
        const std::int32_t unit = b.node(5, QStringLiteral("101"), g);
        // Building and unit carry the same code and ratios in different tables, so one expected
        // value serves both steps below.
        b.row<ClsTTate>(building, {{ClsTTate::col("F_SAIYO_GENKA_CHK"), saiyo}, {ClsTTate::col("F_GENKA_RITU"), 0.5},
                                   {ClsTTate::col("F_TEI_GENKA_RITU"), 0.4},
                                   {ClsTTate::col("F_SONOTA_GENKA_RITU"), 0.3}});
        b.row<ClsTMan>(unit, {{ClsTMan::col("F_SAIYO_GENKA_CHK"), saiyo}, {ClsTMan::col("F_GENKA_RITU"), 0.5},
                              {ClsTMan::col("F_TEI_GENKA_RITU"), 0.4}, {ClsTMan::col("F_SONOTA_GENKA_RITU"), 0.3}});
        auto w = writer("totitate.csv");
        FillTateCols(*w, db, b.report, g);
        EXPECT_EQ(number(*w, "hyoka_genka_ritsu"), ratio);
        auto m = writer("mansion.csv");
        FillManCols(*m, db, b.report, g);
        EXPECT_EQ(number(*m, "hyoka_genka_ritsu"), ratio);
    }
}

TEST_F(WebFillStepsTest, FirstLandAddressAndFallbacksToTheFirstBuilding)
{
    ReportBuilder& b = newReport(QStringLiteral("所在"));
    // A land without T_TOTI row, then the group's first land with a market rate of 0.
    const std::int32_t g = b.group(QStringLiteral("G"), 0);
    b.node(2, QStringLiteral("行なし"), g);
    const std::int32_t first = b.node(2, QStringLiteral("1"), g);
    // The zeros in F_SIJO_RITU and F_SENYU_RITU count as missing and are to be filled from the
    // building, while the 0.7 in F_QUELBO_RITU is to be kept.
    b.row<ClsTToti>(first, {{ClsTToti::col("F_SHOZAI"), "甲市"}, {ClsTToti::col("F_TIBAN"), "1番"},
                            {ClsTToti::col("F_RUIKEI"), std::int16_t(3)}, {ClsTToti::col("F_SIJO_RITU"), 0.0},
                            {ClsTToti::col("F_QUELBO_RITU"), 0.7}, {ClsTToti::col("F_SENYU_RITU"), 0.0}});
    // A unified lot whose own row is missing: its member keeps its own address.
    const std::int32_t unified = b.node(2, QStringLiteral("一体"), g);
    const std::int32_t member = b.node(2, QStringLiteral("イ"), unified);
    b.row<ClsTToti>(member, {{ClsTToti::col("F_SHOZAI"), "乙市"}, {ClsTToti::col("F_TIBAN"), "2番"},
                             {ClsTToti::col("F_TIMOKU"), "宅 地"}, {ClsTToti::col("F_SIJO_RITU"), 0.9}});
    const std::int32_t building = b.node(3, QStringLiteral("1"), g);
    // All three rates are set, so the result shows which of them were taken: 0.8 and 0.2 replace
    // the zeros of the land, and 0.6 must not replace its 0.7.
    b.row<ClsTTate>(building, {{ClsTTate::col("F_SHOZAI"), "建物の所在"}, {ClsTTate::col("F_SIJO_RITU"), 0.8},
                               {ClsTTate::col("F_QUELBO_RITU"), 0.6}, {ClsTTate::col("F_SENYU_RITU"), 0.2}});
    auto w = writer("totitate.csv");
    // The land step has to run before the building step, which fills in the rates the land left at
    // 0.
    FillTochiCols(*w, db, b.report, g);
    FillTateCols(*w, db, b.report, g);
    // The address is that of the member, 乙市 and 2番 joined, whereas the market rate of 0.8 below
    // shows that the member's 0.9 is not used.
    EXPECT_EQ(text(*w, "shozai"), QStringLiteral("乙市2番"));
    EXPECT_EQ(text(*w, "shozai01"), QStringLiteral("乙市"));
    EXPECT_EQ(text(*w, "tochi_chimoku"), QStringLiteral("宅 地"));
    EXPECT_EQ(text(*w, "ruikei01"), QStringLiteral("宅地"));
    EXPECT_EQ(text(*w, "ruikei02"), QString());
    EXPECT_EQ(number(*w, "hyoka_shijo_ritsu"), 0.8);
    EXPECT_EQ(number(*w, "hyoka_quelbo_ritsu"), 0.7);
    EXPECT_EQ(number(*w, "hyoka_yusengenka_ritsu"), 0.2);

    // A group with a building and no land: the building's address without a lot number.
    const std::int32_t g2 = b.group(QStringLiteral("G2"), 0);
    const std::int32_t only = b.node(3, QStringLiteral("1"), g2);
    b.row<ClsTTate>(only, {{ClsTTate::col("F_SHOZAI"), "丙市"}, {ClsTTate::col("F_SIJO_RITU"), 0.85}});
    ReportBuilder& alone = newReport(QStringLiteral("建物だけ"));
    const std::int32_t g3 = alone.group(QStringLiteral("G"), 0);
    const std::int32_t b3 = alone.node(3, QStringLiteral("1"), g3);
    alone.row<ClsTTate>(b3, {{ClsTTate::col("F_SHOZAI"), "丙市"}, {ClsTTate::col("F_SIJO_RITU"), 0.85},
                             {ClsTTate::col("F_QUELBO_RITU"), 0.75}, {ClsTTate::col("F_SENYU_RITU"), 0.05}});
    auto w2 = writer("totitate.csv");
    // The whole row is filled here, so the building's address and rates must also survive the
    // steps that find no land.
    FillTotitateRow(*w2, db, alone.report, g3);
    EXPECT_EQ(text(*w2, "shozai"), QStringLiteral("丙市"));
    EXPECT_EQ(text(*w2, "shozai01"), QStringLiteral("丙市"));
    EXPECT_EQ(text(*w2, "shozai04"), QString());
    EXPECT_EQ(text(*w2, "shurui01"), QStringLiteral("建物のみ"));
    EXPECT_EQ(number(*w2, "hyoka_shijo_ritsu"), 0.85);
    EXPECT_EQ(number(*w2, "hyoka_quelbo_ritsu"), 0.75);
    EXPECT_EQ(number(*w2, "hyoka_yusengenka_ritsu"), 0.05);
}

TEST_F(WebFillStepsTest, CondominiumGroupRateWithoutUnitsAndStoreysNeverFilled)
{
    ReportBuilder& b = newReport(QStringLiteral("一棟"));
    const std::int32_t g = b.group(QStringLiteral("G"), 8);
    // With no unit node in the group, the market rate comes from the T_GROUP row itself. The use
    // 店舗兼共同住宅 is expected as その他.
    b.row<ClsTGroup>(g, {{ClsTGroup::col("F_SIJO_RITU"), 0.9}, {ClsTGroup::col("F_TATE_YOTO"), "店舗兼共同住宅"}});
    // Storeys are stored as 10 and 2, yet both storey columns must stay 0.
    b.row<ClsTKani>(g, {{ClsTKani::col("F_KAISO_UE"), 10.0}, {ClsTKani::col("F_KAISO_SITA"), 2.0}});
    auto w = writer("mansion.csv");
    FillMansionRow(*w, db, b.report, g);
    EXPECT_EQ(number(*w, "hyoka_shijo_ritsu"), 0.9);
    EXPECT_EQ(text(*w, "tate_youto"), QStringLiteral("その他"));
    EXPECT_EQ(number(*w, "tate_kaisu_up"), 0);
    EXPECT_EQ(number(*w, "tate_kaisu_ug"), 0);
    EXPECT_EQ(text(*w, "shozai01"), QString());
    EXPECT_EQ(text(*w, "shozai04"), QString());
}

// A read that fails is an error of the line, never "no row".
TEST_F(WebFillStepsTest, FailedReadRaisesInsteadOfLeavingColumnsEmpty)
{
    // Land and unit nodes exist so that the steps have something to look up in T_TOTI, T_KOBETU
    // and T_MAN.
    ReportBuilder& b = newReport(QStringLiteral("壊れ"));
    const std::int32_t g = b.group(QStringLiteral("G"), 0);
    const std::int32_t land = b.node(2, QStringLiteral("1"), g);
    b.row<ClsTToti>(land);
    const std::int32_t unit = b.node(5, QStringLiteral("101"), g);
    struct Case {
        const char* table;
        bool mansion;
    };
    for (const Case c : {Case{"T_KANI", false}, Case{"T_TOTI", false}, Case{"T_KOBETU", false},
                         Case{"T_SHUEKI", false}, Case{"T_MAN", true}, Case{"T_GROUP", true}}) {
        SCOPED_TRACE(c.table);
        // The income node is added just before its case; it then stays in the group for the cases
        // that follow.
        if (QString::fromLatin1(c.table) == QLatin1String("T_SHUEKI"))
            b.node(6, QStringLiteral("収益"), g);
        // Renaming the table makes the next query on it fail while its rows are kept.
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_GONE").arg(QString::fromLatin1(c.table)));
        auto w = writer(c.mansion ? "mansion.csv" : "totitate.csv");
        if (c.mansion)
            EXPECT_THROW(FillMansionRow(*w, db, b.report, g), vb::VbError);
        else
            EXPECT_THROW(FillTotitateRow(*w, db, b.report, g), vb::VbError);
        // The name is put back so that the next case lacks one table and not two. EXPECT_THROW
        // does not leave the loop when it fails, so this line is reached in that case too.
        db.execute(QStringLiteral("ALTER TABLE %1_GONE RENAME TO %1").arg(QString::fromLatin1(c.table)));
    }
    (void)unit;
}

}  // namespace
