/*
 * Runs FillTotitateRow and FillMansionRow against small reports written row by row into the
 * fixture's database, then compares the filled writer with hand-worked values. Control goes from a
 * report builder, which returns the code of the group to fill, to a cleared writer, to the filler
 * and last to expectLine or single column checks. The reports are salted with decoys: rows of
 * another group, zero rates, rows stored out of order and nodes without a row, so a wrong choice
 * of source changes a column. The report number is read from the newest entry of builders, so it
 * must be fetched before another report is started.
 */
#include "WebFillFixture.h"

#include "transfer/webcsv/MansionRow.h"
#include "transfer/webcsv/TotitateRow.h"

namespace {

using webcsv::FillMansionRow;
using webcsv::FillTotitateRow;

// The raw values are chosen so that the heading step has to take them apart. The first word of
// F_SAIBAN_NAME becomes chiku, and the name after it loses its title and the closing honorific.
// The brackets of F_JIKEN_KIGO are dropped, the full-width "１２３" is read as 123, and "45号" yields
// 45.
const ReportBuilder::Values kHeading = {
    {ClsTHyodai::col("F_SAIBAN_NAME"), "東京地方裁判所 執行官 山田太郎 殿"},
    {ClsTHyodai::col("F_TANTO_NAME"), "鈴木一郎"},
    {ClsTHyodai::col("F_JIKEN_NENGO"), "令和"},
    {ClsTHyodai::col("F_JIKEN_NEN"), std::int32_t(5)},
    {ClsTHyodai::col("F_JIKEN_KIGO"), "（ケ）"},
    {ClsTHyodai::col("F_JIKEN_NO"), "１２３"},
    {ClsTHyodai::col("F_HAKKO_NO"), "45号"},
    {ClsTHyodai::col("F_HYOKA_NENGO"), "令和"},
    {ClsTHyodai::col("F_HYOKA_NEN"), std::int32_t(6)},
    {ClsTHyodai::col("F_HYOKA_TUKI"), std::int16_t(7)},
    {ClsTHyodai::col("F_HYOKA_HI"), std::int16_t(8)},
};

// What the heading step fills from kHeading.
const std::vector<WebExpect> kHeadingCols = {
    {"chiku", "東京地方裁判所"},       {"shikkoukan_name", "山田太郎"},
    {"hyoka_name", "鈴木一郎"},        {"jno_reki", "令和"},
    {"jno_yy", 5},                     {"jno_kigo", "ケ"},
    {"jno_no1", 123},                  {"jno_no2", 45},
    {"meirei_reki", "令和"},           {"meirei_yy", 6},
    {"meirei_mm", 7},                  {"meirei_dd", 8},
    {"create_time", "2024-11-06 09:05"}, {"modify_time", "2024-11-06 09:05"},
    {"modify_user", "SYSTEM"},
};

// Takes the list by value and puts the heading columns in front of it. The order has no effect on
// expectLine, which looks columns up by key, but a key that is also in kHeadingCols would fail its
// check for columns listed twice.
std::vector<WebExpect> withHeading(std::vector<WebExpect> cols)
{
    cols.insert(cols.begin(), kHeadingCols.begin(), kHeadingCols.end());
    return cols;
}

// Each build function returns the code of the group that the caller passes to the filler. The
// report itself stays reachable as builders.back() until the next newReport call, so callers read
// the report number from there.
class WebFillLinesTest : public WebFillTest {
protected:
    // A format-0 report of two groups. In tree order: a land of group 2, then
    // group 1 with a land without T_TOTI row, its first land, a standard lot,
    // two buildings (the first with a shared-use item), a site outside the
    // case, an income node of method 1, a building of group 2, and a unified
    // lot with a member lot, the report's last land.
    std::int32_t buildLandAndBuilding()
    {
        // The reference stays valid when builders grows, because the vector holds pointers and
        // moving those does not move the builders they point to.
        ReportBuilder& b = newReport(QStringLiteral("土地建物"));
        b.heading(kHeading);
        const std::int32_t g1 = b.group(QStringLiteral("1"), 0);
        const std::int32_t g2 = b.group(QStringLiteral("2"), 0);
        // This land belongs to the other group but comes first in the report. Its 10, 100, 90 and
        // 80 count in the sums, while its market rate 0.5 and F_RUIKEI 1 must not reach the line,
        // since those columns follow the first land of the group being filled.
        const std::int32_t l2 = b.node(2, QStringLiteral("5"), g2);
        b.row<ClsTToti>(l2, {{ClsTToti::col("F_SHOZAI"), "横浜市"}, {ClsTToti::col("F_TIBAN"), "5番"},
                             {ClsTToti::col("F_TIMOKU"), "田"}, {ClsTToti::col("F_TISEKI_CALC"), 10.0},
                             {ClsTToti::col("F_SEKI_KAKAKU"), 100.0}, {ClsTToti::col("F_KISO_KAKAKU"), 90.0},
                             {ClsTToti::col("F_HYOKAGAKU"), 80.0}, {ClsTToti::col("F_SIJO_RITU"), 0.5},
                             {ClsTToti::col("F_RUIKEI"), std::int16_t(1)}});
        // It stands before the group's real first land, so a filler that stopped at the first land
        // node instead of the first land with a row would leave columns such as hyoka_hyojunkakaku
        // cleared.
        b.node(2, QStringLiteral("0"), g1);  // no T_TOTI row: passed over
        // The node is created ahead of the land because the land's row stores this code in
        // F_HYOJUN_CODE. That link is how the survey point's name and price get to the line; the
        // lot's own row follows further down.
        const std::int32_t hyojun = b.node(9, QStringLiteral("標準"), g1);
        const std::int32_t l1 = b.node(2, QStringLiteral("1"), g1);
        // F_RUIKEI 0 is a real category here, not an unset value: ruikei02 must show a text for
        // it. F_SIJO_RITU 0 on the other hand counts as not given.
        b.row<ClsTToti>(l1, {{ClsTToti::col("F_SHOZAI"), "千代田区霞が関一丁目"}, {ClsTToti::col("F_TIBAN"), "1番1"},
                             {ClsTToti::col("F_TIMOKU"), "宅地"}, {ClsTToti::col("F_TISEKI_CALC"), 100.5},
                             {ClsTToti::col("F_SEKI_KAKAKU"), 1000.0}, {ClsTToti::col("F_KISO_KAKAKU"), 900.0},
                             {ClsTToti::col("F_HYOKAGAKU"), 800.0}, {ClsTToti::col("F_RUIKEI"), std::int16_t(0)},
                             {ClsTToti::col("F_SIJO_RITU"), 0.0}, {ClsTToti::col("F_QUELBO_RITU"), 0.7},
                             {ClsTToti::col("F_SENYU_RITU"), 0.1}, {ClsTToti::col("F_HYOJUN_KAKAKU"), 300000.0},
                             {ClsTToti::col("F_KOBETU_RITU"), 0.95}, {ClsTToti::col("F_HYOJUN_CODE"), hyojun}});
        // The row number picks the column suffix, so rows 1 and 3 fill the 01 and 03 columns and
        // nothing closes the gap. Row 2 has the rate "0" and must lose its texts as well as its
        // rate. The last two rows are decoys, one from grid column 5 and one of F_KAKUSA_KBN 1;
        // both use row 4, and no column with suffix 04 is expected.
        factors(b, l1, {{0, 3, 1, "街路条件", "幅員6m", "1.02"},
                        {0, 3, 2, "交通接近", "普通", "0"},
                        {0, 3, 3, "環境条件", "良好", "0.97"},
                        {0, 5, 4, "行政的条件", "二つ目の事例", "1.1"},
                        {1, 3, 4, "地域要因", "地域", "0.9"}});
        // F_JIREI_KBN 0 gives the mark 公示, and the name is joined from its three parts: 千代田, 5 and
        // 1 make "千代田5-1". The prefecture code leaves no trace in that name, unlike in the
        // condominium report. F_TIIKI_RITU is set although no expected column of this line holds
        // 0.98.
        b.row<ClsTHyojun>(hyojun, {{ClsTHyojun::col("F_JIREI_KBN"), std::int16_t(0)},
                                   {ClsTHyojun::col("F_JIREI_NAME1"), "千代田"},
                                   {ClsTHyojun::col("F_JIREI_NAME2"), 5.0},
                                   {ClsTHyojun::col("F_JIREI_NAME3"), 1.0},
                                   {ClsTHyojun::col("F_KEN_CODE"), 13.0},
                                   {ClsTHyojun::col("F_JIREI_KAKAKU"), 1200000.0},
                                   {ClsTHyojun::col("F_TIIKI_RITU"), 0.98}});
        const std::int32_t b1 = b.node(3, QStringLiteral("1"), g1);
        // F_SAIYO_GENKA_CHK chooses among three depreciation rates that differ on purpose: with 1
        // the line must show F_TEI_GENKA_RITU, 0.4, not 0.5 or 0.3. The structure text is cut down
        // to "ＳＲＣ造", without roof and storeys. The rates 0.6 and 0.2 in F_QUELBO_RITU and
        // F_SENYU_RITU must give way to the land's 0.7 and 0.1.
        b.row<ClsTTate>(b1, {{ClsTTate::col("F_SHOZAI"), "千代田区霞が関一丁目1番地1"},
                             {ClsTTate::col("F_KAOKU_NO"), "1番1の1"},
                             {ClsTTate::col("F_KOZO"), "鉄骨鉄筋コンクリート造陸屋根５階建"},
                             {ClsTTate::col("F_ZANKA_RITU"), 0.1}, {ClsTTate::col("F_SAICHITATU_GENKA"), 5000000.0},
                             {ClsTTate::col("F_SAIYO_GENKA_CHK"), std::int16_t(1)},
                             {ClsTTate::col("F_GENKA_RITU"), 0.5}, {ClsTTate::col("F_TEI_GENKA_RITU"), 0.4},
                             {ClsTTate::col("F_SONOTA_GENKA_RITU"), 0.3}, {ClsTTate::col("F_KAN_GENKA"), 0.05},
                             {ClsTTate::col("F_SIJO_RITU"), 0.8}, {ClsTTate::col("F_QUELBO_RITU"), 0.6},
                             {ClsTTate::col("F_SENYU_RITU"), 0.2}, {ClsTTate::col("F_YUKA_MEN_CALC"), 200.0},
                             {ClsTTate::col("F_SEKI_KAKAKU"), 2000.0}, {ClsTTate::col("F_HYOKAGAKU"), 1500.0},
                             {ClsTTate::col("F_KISO_KAKAKU"), 1800.0}});
        b.row<ClsTKentiku>(b1, {{ClsTKentiku::col("F_ROW"), std::int32_t(1)}, {ClsTKentiku::col("F_KEN_NENGO"), "平成"},
                                {ClsTKentiku::col("F_KEN_NEN"), std::int32_t(10)},
                                {ClsTKentiku::col("F_KEN_TUKI"), std::int16_t(4)},
                                {ClsTKentiku::col("F_KEN_HI"), std::int16_t(1)},
                                {ClsTKentiku::col("F_KEIKA_NEN"), 26.0}, {ClsTKentiku::col("F_HON_ZEN_NEN"), 50.0}});
        // A second construction row for the same building. The era and the elapsed years must come
        // from row 1, so neither 昭和 nor 40 may appear.
        b.row<ClsTKentiku>(b1, {{ClsTKentiku::col("F_ROW"), std::int32_t(2)}, {ClsTKentiku::col("F_KEN_NENGO"), "昭和"},
                                {ClsTKentiku::col("F_KEIKA_NEN"), 40.0}});
        b.row<ClsTKani>(b1, {{ClsTKani::col("F_GENKYO_YOTO"), "居宅"}, {ClsTKani::col("F_HINTO"), "普通"},
                             {ClsTKani::col("F_KAISO_UE"), 3.0}, {ClsTKani::col("F_KAISO_SITA"), 1.0}});
        // The node hangs below the building, not the group, and gets no row of its own, so it
        // brings no amounts into the sums.
        b.node(14, QStringLiteral("機械"), b1);
        const std::int32_t b2 = b.node(3, QStringLiteral("2"), g1);
        // This building counts in the sums with 50, 100, 50 and 80 but is not the group's first,
        // so its house number "2" must stay out of kaoku_no.
        b.row<ClsTTate>(b2, {{ClsTTate::col("F_KAOKU_NO"), "2"}, {ClsTTate::col("F_YUKA_MEN_CALC"), 50.0},
                             {ClsTTate::col("F_SEKI_KAKAKU"), 100.0}, {ClsTTate::col("F_HYOKAGAKU"), 50.0},
                             {ClsTTate::col("F_KISO_KAKAKU"), 80.0}});
        const std::int32_t x = b.node(10, QStringLiteral("外"), g1);
        // Lying outside the case does not keep this site out of the totals: its area 20 and its
        // amounts 10, 5 and 3 are added like those of the lands. Its address and land category are
        // not used.
        b.row<ClsTToti>(x, {{ClsTToti::col("F_SHOZAI"), "件外"}, {ClsTToti::col("F_TIMOKU"), "公衆用道路"},
                            {ClsTToti::col("F_TISEKI_CALC"), 20.0}, {ClsTToti::col("F_SEKI_KAKAKU"), 10.0},
                            {ClsTToti::col("F_KISO_KAKAKU"), 5.0}, {ClsTToti::col("F_HYOKAGAKU"), 3.0}});
        const std::int32_t sh = b.node(6, QStringLiteral("収益"), g1);
        // With F_HYOKA_KBN 1 the rate 0.06 goes to hyoka_ara_rimawari alone. The condominium
        // report uses method 0, where the same field fills hyoka_kangen_rimawari too.
        b.row<ClsTShueki>(sh, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), 7000000.0},
                               {ClsTShueki::col("F_HYOKA_KBN"), 1.0},
                               {ClsTShueki::col("F_SO_SHUEKI"), 1200000.0},
                               {ClsTShueki::col("F_JUN_SHUEKI"), 900000.0}, {ClsTShueki::col("F_RATE"), 0.06}});
        // The monthly rent of 100000 is there to be overridden by the rent roll's totals row. The
        // maintenance and repair amounts still come from this breakdown. The two F_KOSO totals
        // have no entry in this line's expectations, whereas the condominium line adds its pair
        // up.
        b.row<ClsTShuekiUti>(sh, {{ClsTShuekiUti::col("F_RINRYO_KBN"), std::int16_t(1)},
                                  {ClsTShuekiUti::col("F_RINRYO_TUKI"), 100000.0},
                                  {ClsTShuekiUti::col("F_RINRYO_TTL"), 1200000.0},
                                  {ClsTShuekiUti::col("F_IJI_TTL"), 50000.0},
                                  {ClsTShuekiUti::col("F_SHUZEN_TTL"), 30000.0},
                                  {ClsTShuekiUti::col("F_KOSO_TOTI_TTL"), 10000.0},
                                  {ClsTShuekiUti::col("F_KOSO_TATE_TTL"), 20000.0}});
        // The totals row is the one with F_ROW 0, and it is stored second so that taking whichever
        // row comes first would give a rent of 1. From the totals, F_TIN_KIN_2 is the actual rent
        // and F_TIN_KIN_1 the assumed one; the yearly columns are twelve times these, 1260000 and
        // 1320000.
        b.row<ClsTChinryo>(sh, {{ClsTChinryo::col("F_ROW"), std::int32_t(1)}, {ClsTChinryo::col("F_TIN_KIN_2"), 1.0}});
        b.row<ClsTChinryo>(sh, {{ClsTChinryo::col("F_ROW"), std::int32_t(0)},
                                {ClsTChinryo::col("F_TIN_KIN_1"), 110000.0},
                                {ClsTChinryo::col("F_TIN_KIN_2"), 105000.0}});
        const std::int32_t b3 = b.node(3, QStringLiteral("3"), g2);
        // A building of the other group, there to show that the sums run over the whole report: it
        // adds 30 to the floor area, 300 to hyoka_sekisan, 250 to hyoka_gaku and 280 to
        // hyoka_tatemono.
        b.row<ClsTTate>(b3, {{ClsTTate::col("F_SHOZAI"), "横浜市の建物"}, {ClsTTate::col("F_YUKA_MEN_CALC"), 30.0},
                             {ClsTTate::col("F_SEKI_KAKAKU"), 300.0}, {ClsTTate::col("F_HYOKAGAKU"), 250.0},
                             {ClsTTate::col("F_KISO_KAKAKU"), 280.0}});
        const std::int32_t unified = b.node(2, QStringLiteral("6"), g1);
        // A lot with member lots gives the line its address and land category but not its figures.
        // The 999 in area and value would be easy to spot in the sums: the land area must be
        // 180.5, and would be 1179.5 with it.
        b.row<ClsTToti>(unified, {{ClsTToti::col("F_SHOZAI"), "港区芝"}, {ClsTToti::col("F_TIBAN"), "2番"},
                                  {ClsTToti::col("F_TIMOKU"), "雑種地"}, {ClsTToti::col("F_TISEKI_CALC"), 999.0},
                                  {ClsTToti::col("F_HYOKAGAKU"), 999.0}});
        // The parent is the unified lot, not the group, and that is what marks this land as a
        // member. It is the report's last land, so it decides which address is used, yet its own
        // address is replaced by the parent's. Its area 50 and amounts 500, 400 and 300 do count.
        const std::int32_t member = b.node(2, QStringLiteral("イ"), unified);
        b.row<ClsTToti>(member, {{ClsTToti::col("F_SHOZAI"), "自分の所在"}, {ClsTToti::col("F_TIBAN"), "9番"},
                                 {ClsTToti::col("F_TIMOKU"), "山林"}, {ClsTToti::col("F_TISEKI_CALC"), 50.0},
                                 {ClsTToti::col("F_SEKI_KAKAKU"), 500.0}, {ClsTToti::col("F_KISO_KAKAKU"), 400.0},
                                 {ClsTToti::col("F_HYOKAGAKU"), 300.0}});
        // The row carries no values, but its presence matters: the cash-flow test leaves it out
        // and expects kikai_hyoka to stay empty.
        b.row<ClsTGroup>(g1);
        // The distance is a text with a separate unit, and the column is in metres, so "1.2" with
        // "km" must become 1200. F_KAISO_UE 9 is a decoy, because the storeys of this line come
        // from the building's own row, which says 3.
        b.row<ClsTKani>(g1, {{ClsTKani::col("F_MOYORI_ROSEN"), "丸ノ内線"}, {ClsTKani::col("F_MOYORI_EKIMEI"), "霞ケ関"},
                             {ClsTKani::col("F_MOYORI_KYORI"), "1.2"}, {ClsTKani::col("F_MOYORI_TANI"), "km"},
                             {ClsTKani::col("F_KUIKI_KBN"), "市街化区域"}, {ClsTKani::col("F_YOTO_TIIKI"), "商業地域"},
                             {ClsTKani::col("F_KENPEI_RITU1"), 80.0}, {ClsTKani::col("F_KENPEI_RITU2"), 100.0},
                             {ClsTKani::col("F_YOSEKI_RITU1"), 400.0}, {ClsTKani::col("F_YOSEKI_RITU2"), 360.0},
                             {ClsTKani::col("F_SUIDO"), "公営"}, {ClsTKani::col("F_GASU"), "都市ガス"},
                             {ClsTKani::col("F_GESUI"), "公共下水"}, {ClsTKani::col("F_KAISO_UE"), 9.0}});
        // Stored before row 1 on purpose: the frontage is taken by F_ROW, so 6.5 is expected and
        // not the 4.0 that was written first.
        b.row<ClsTSetumen>(g1, {{ClsTSetumen::col("F_ROW"), std::int32_t(2)}, {ClsTSetumen::col("F_FUKUIN"), 4.0}});
        b.row<ClsTSetumen>(g1, {{ClsTSetumen::col("F_ROW"), std::int32_t(1)}, {ClsTSetumen::col("F_FUKUIN"), 6.5}});
        return g1;
    }

    // A condominium report (format 13): a unit without T_MAN row, two units of
    // the group, a unit of another group, two site codes, a standard lot of
    // the prefectural survey with regional factor rows 1 and 3 (2 at rate 0),
    // an income node of method 0 without a rent-roll totals row.
    std::int32_t buildMansion()
    {
        ReportBuilder& b = newReport(QStringLiteral("マンション"));
        b.heading(kHeading);
        const std::int32_t g = b.group(QStringLiteral("1"), 13);
        const std::int32_t other = b.group(QStringLiteral("2"), 13);
        // F_YUKA_MEN describes the whole building and is copied as it stands, 3000.5, while the
        // areas of the units are summed apart from it into senyu_menseki.
        b.row<ClsTGroup>(g, {{ClsTGroup::col("F_SHOZAI_IT"), "新宿区西新宿二丁目1番地"},
                             {ClsTGroup::col("F_MANSION_NAME"), "西新宿ハイツ"}, {ClsTGroup::col("F_KOSU"), 40.0},
                             {ClsTGroup::col("F_YUKA_MEN"), 3000.5}, {ClsTGroup::col("F_TATE_YOTO"), "共同住宅"},
                             {ClsTGroup::col("F_HINTO"), "中"}, {ClsTGroup::col("F_KOZO_IT"), "鉄筋コンクリート造"},
                             {ClsTGroup::col("F_SIJO_RITU"), 0.9}});
        // A distance already in metres passes unchanged, the counterpart of the "km" case in the
        // land report. The storey counts given here and on the first unit have no entry in the
        // expected line.
        b.row<ClsTKani>(g, {{ClsTKani::col("F_MOYORI_ROSEN"), "都営大江戸線"}, {ClsTKani::col("F_MOYORI_EKIMEI"), "都庁前"},
                            {ClsTKani::col("F_MOYORI_KYORI"), "800"}, {ClsTKani::col("F_MOYORI_TANI"), "m"},
                            {ClsTKani::col("F_KUIKI_KBN"), "市街化区域"}, {ClsTKani::col("F_YOTO_TIIKI"), "商業地域"},
                            {ClsTKani::col("F_KENPEI_RITU1"), 80.0}, {ClsTKani::col("F_KENPEI_RITU2"), 90.0},
                            {ClsTKani::col("F_YOSEKI_RITU1"), 600.0}, {ClsTKani::col("F_YOSEKI_RITU2"), 500.0},
                            {ClsTKani::col("F_SUIDO"), "公営"}, {ClsTKani::col("F_GASU"), "都市ガス"},
                            {ClsTKani::col("F_GESUI"), "公共下水"}, {ClsTKani::col("F_KAISO_UE"), 12.0},
                            {ClsTKani::col("F_KAISO_SITA"), 1.0}});
        b.row<ClsTSetumen>(g, {{ClsTSetumen::col("F_ROW"), std::int32_t(1)}, {ClsTSetumen::col("F_FUKUIN"), 8.0}});
        // The day is 0, which equals a cleared number, so the expected list names year and month
        // but no day.
        b.row<ClsTKentiku>(g, {{ClsTKentiku::col("F_ROW"), std::int32_t(1)}, {ClsTKentiku::col("F_KEN_NENGO"), "平成"},
                               {ClsTKentiku::col("F_KEN_NEN"), std::int32_t(2)},
                               {ClsTKentiku::col("F_KEN_TUKI"), std::int16_t(3)},
                               {ClsTKentiku::col("F_KEN_HI"), std::int16_t(0)},
                               {ClsTKentiku::col("F_KEIKA_NEN"), 34.0}, {ClsTKentiku::col("F_HON_ZEN_NEN"), 60.0}});
        b.node(5, QStringLiteral("100"), g);  // no T_MAN row: passed over
        const std::int32_t u1 = b.node(5, QStringLiteral("101"), g);
        // F_SAIYO_GENKA_CHK 2 selects the third rate, F_SONOTA_GENKA_RITU, so 0.55 is expected and
        // not 0.6 or 0.5. The market rate 0 is copied even though the group has 0.9; this differs
        // from the land line, where a 0 lets the building's rate through.
        b.row<ClsTMan>(u1, {{ClsTMan::col("F_YUKA_MEN_CALC"), 70.25}, {ClsTMan::col("F_SEKI_KAKAKU"), 20000000.0},
                            {ClsTMan::col("F_SIKITI_KAKAKU"), 8000000.0}, {ClsTMan::col("F_HYOKAGAKU"), 18000000.0},
                            {ClsTMan::col("F_KISO_KAKAKU"), 12000000.0}, {ClsTMan::col("F_KAOKU_NO"), "1番の101"},
                            {ClsTMan::col("F_HIJUN_KAKAKU"), 19000000.0}, {ClsTMan::col("F_ZANKA_RITU"), 0.1},
                            {ClsTMan::col("F_SAICHITATU_GENKA"), 30000000.0},
                            {ClsTMan::col("F_SAIYO_GENKA_CHK"), std::int16_t(2)},
                            {ClsTMan::col("F_GENKA_RITU"), 0.6}, {ClsTMan::col("F_TEI_GENKA_RITU"), 0.5},
                            {ClsTMan::col("F_SONOTA_GENKA_RITU"), 0.55}, {ClsTMan::col("F_MADORI"), "3LDK"},
                            {ClsTMan::col("F_KAN_GENKA"), 0.02}, {ClsTMan::col("F_SIJO_RITU"), 0.0},
                            {ClsTMan::col("F_QUELBO_RITU"), 0.7}, {ClsTMan::col("F_SENYU_RITU"), 0.0}});
        b.row<ClsTKani>(u1, {{ClsTKani::col("F_TAINO_KAKAKU"), 250000.0}, {ClsTKani::col("F_KAISO_UE"), 5.0}});
        const std::int32_t u2 = b.node(5, QStringLiteral("102"), g);
        b.row<ClsTMan>(u2, {{ClsTMan::col("F_YUKA_MEN_CALC"), 60.0}, {ClsTMan::col("F_SEKI_KAKAKU"), 1000.0},
                            {ClsTMan::col("F_SIKITI_KAKAKU"), 500.0}, {ClsTMan::col("F_HYOKAGAKU"), 900.0},
                            {ClsTMan::col("F_KISO_KAKAKU"), 600.0}, {ClsTMan::col("F_KAOKU_NO"), "1番の102"},
                            {ClsTMan::col("F_MADORI"), "1K"}});
        // The arrears are taken from the first unit and not summed: senyu_tainou must be 250000,
        // and 250001 would mean that this row was added.
        b.row<ClsTKani>(u2, {{ClsTKani::col("F_TAINO_KAKAKU"), 1.0}});
        const std::int32_t u3 = b.node(5, QStringLiteral("201"), other);
        // A unit of the other group with just two values. It raises the unit area to 70.25 + 60 +
        // 9.75 = 140 and hyoka_gaku to 18001000, and its unset amounts must add nothing to the
        // remaining sums.
        b.row<ClsTMan>(u3, {{ClsTMan::col("F_YUKA_MEN_CALC"), 9.75}, {ClsTMan::col("F_HYOKAGAKU"), 100.0}});
        const std::int32_t hyojun = b.node(9, QStringLiteral("標準"), g);
        // With F_JIREI_KBN 1 the mark is 基準 and the prefecture joins the name: code 13 puts "(都)"
        // after 新宿, which makes "新宿(都)5-2".
        b.row<ClsTHyojun>(hyojun, {{ClsTHyojun::col("F_JIREI_KBN"), std::int16_t(1)},
                                   {ClsTHyojun::col("F_JIREI_NAME1"), "新宿"},
                                   {ClsTHyojun::col("F_JIREI_NAME2"), 5.0},
                                   {ClsTHyojun::col("F_JIREI_NAME3"), 2.0},
                                   {ClsTHyojun::col("F_KEN_CODE"), 13.0},
                                   {ClsTHyojun::col("F_JIREI_KAKAKU"), 900000.0},
                                   {ClsTHyojun::col("F_TIIKI_RITU"), 0.98}});
        // Regional factors hang on the standard lot's node and have F_KAKUSA_KBN 1, where the
        // individual factors of a site have 0. Row 2 falls out for its rate "0" and the last row
        // for its grid column 5. Only the content and the rate of a regional factor are expected,
        // not its F_YOIN_JOKEN text.
        factors(b, hyojun, {{1, 3, 1, "交通", "駅近", "1.05"},
                            {1, 3, 2, "環境", "普通", "0"},
                            {1, 3, 3, "環境", "騒音", "0.97"},
                            {1, 5, 4, "行政", "別の事例", "1.2"}});
        const std::int32_t site = b.node(12, QStringLiteral("敷地"), g);
        // The ownership share stays split in two columns, 7025 over 300000, and is not reduced or
        // divided. F_HYOJUN_CODE ties this site to the standard lot above, from which the survey
        // point and the regional factors are read.
        b.row<ClsTToti>(site, {{ClsTToti::col("F_TISEKI_CALC"), 500.0}, {ClsTToti::col("F_SIKITI_NAIYO"), "所有権"},
                               {ClsTToti::col("F_SIKITI_RITU"), 7025.0}, {ClsTToti::col("F_SIKITI_RITU2"), 300000.0},
                               {ClsTToti::col("F_HYOJUN_KAKAKU"), 600000.0}, {ClsTToti::col("F_KOBETU_RITU"), 1.03},
                               {ClsTToti::col("F_SHOZAI"), "新宿区西新宿二丁目"}, {ClsTToti::col("F_TIBAN"), "1番"},
                               {ClsTToti::col("F_TATE_RITU"), 0.95}, {ClsTToti::col("F_HYOJUN_CODE"), hyojun}});
        // A single factor in row 2 must land in the 02 columns and leave 01 empty, which shows
        // that the suffix follows F_ROW and not a running count.
        factors(b, site, {{0, 3, 2, "角地", "南東角地", "1.03"}});
        const std::int32_t site2 = b.node(12, QStringLiteral("敷地2"), g);
        // The second site adds its 100 to the area, giving 600, and nothing else: its right 借地権
        // and its address must not replace those of the first.
        b.row<ClsTToti>(site2, {{ClsTToti::col("F_TISEKI_CALC"), 100.0}, {ClsTToti::col("F_SIKITI_NAIYO"), "借地権"},
                                {ClsTToti::col("F_SHOZAI"), "二つ目"}});
        const std::int32_t sh = b.node(6, QStringLiteral("収益"), g);
        b.row<ClsTShueki>(sh, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), 17000000.0},
                               {ClsTShueki::col("F_HYOKA_KBN"), 0.0},
                               {ClsTShueki::col("F_SO_SHUEKI"), 1800000.0},
                               {ClsTShueki::col("F_JUN_SHUEKI"), 1300000.0}, {ClsTShueki::col("F_RATE"), 0.055}});
        // No rent roll follows, so the breakdown supplies the rents itself. F_RINRYO_KBN 0 sends
        // them to the assumed-rent columns and leaves the actual-rent columns cleared. The two
        // F_KOSO totals are added into one column, 30000 + 40000 = 70000.
        b.row<ClsTShuekiUti>(sh, {{ClsTShuekiUti::col("F_RINRYO_KBN"), std::int16_t(0)},
                                  {ClsTShuekiUti::col("F_RINRYO_TUKI"), 150000.0},
                                  {ClsTShuekiUti::col("F_RINRYO_TTL"), 1800000.0},
                                  {ClsTShuekiUti::col("F_IJI_TTL"), 120000.0},
                                  {ClsTShuekiUti::col("F_SHUZEN_TTL"), 60000.0},
                                  {ClsTShuekiUti::col("F_KOSO_TOTI_TTL"), 30000.0},
                                  {ClsTShuekiUti::col("F_KOSO_TATE_TTL"), 40000.0}});
        return g;
    }
};

// Passes the first group alone to the filler although sums over both groups are expected, so the
// group code narrows the choice of single values but not the totals. The sums are written out
// addend by addend so that each can be traced to its node, with lands ahead of buildings where
// both count.
TEST_F(WebFillLinesTest, LandAndBuildingReportFillsEveryColumnOfItsLine)
{
    const std::int32_t g1 = buildLandAndBuilding();
    auto w = writer("totitate.csv");
    FillTotitateRow(*w, db, builders.back()->report, g1);
    expectLine(*w, withHeading({
        {"shurui01", "土地建物"},
        {"kikai_hyoka", "有"},
        // the last land is the member lot: its unified lot's address
        {"shozai", "港区芝2番"},
        {"shozai01", "港区芝"},
        {"shozai04", "2番"},
        {"tochi_chimoku", "雑種地"},
        {"ruikei01", "その他"},
        // sums over both groups; the unified lot and the land without a row add nothing
        {"tochi_kibo_koubo", 10 + 100.5 + 20 + 50},
        {"hyoka_sekisan", 100 + 1000 + 10 + 500 + 2000 + 100 + 300},
        {"hyoka_tochi", 90 + 900 + 5 + 400},
        {"hyoka_gaku", 80 + 800 + 3 + 300 + 1500 + 50 + 250},
        {"tate_yuka_menseki", 200 + 50 + 30},
        {"hyoka_tatemono", 1800 + 80 + 280},
        // first land of group 1
        {"ruikei02", "自用の建物及びその敷地"},
        {"hyoka_quelbo_ritsu", 0.7},
        {"hyoka_yusengenka_ritsu", 0.1},
        {"hyoka_hyojunkakaku", 300000},
        {"hyoka_koseiritsu", 0.95},
        {"hyoka_kosei_joken01", "街路条件"},
        {"hyoka_kosei_naiyo01", "幅員6m"},
        {"hyoka_kosei_ritsu01", 1.02},
        {"hyoka_kosei_joken03", "環境条件"},
        {"hyoka_kosei_naiyo03", "良好"},
        {"hyoka_kosei_ritsu03", 0.97},
        {"hyoka_kouji_fugo", "公示"},
        {"hyoka_kouji_name01", "千代田5-1"},
        {"hyoka_kouji", 1200000},
        // the land's market rate is 0: the first building's
        {"hyoka_shijo_ritsu", 0.8},
        // first building of group 1
        {"kaoku_no", "1番1の1"},
        {"tate_kouzou", "ＳＲＣ造"},
        {"hyoka_zanka_ritsu", 0.1},
        {"hyoka_genka", 5000000},
        {"hyoka_genka_ritsu", 0.4},
        {"hyoka_kansatu_ritsu", 0.05},
        {"tate_kenchiku_reki", "平成"},
        {"tate_kenchiku_yy", 10},
        {"tate_kenchiku_mm", 4},
        {"tate_kenchiku_dd", 1},
        {"hyoka_zen_nensu", 26},
        {"hyoka_taiou_nensu", 50},
        {"tate_youto", "居宅"},
        {"tate_shina", "普通"},
        {"tate_kaisu_up", 3},
        {"tate_kaisu_ug", 1},
        // the group's quick-input and frontage rows
        {"tochi_rosen_name", "丸ノ内線"},
        {"tochi_rosen_ekiname", "霞ケ関"},
        {"tochi_rosen_ekikyori", 1200},
        {"tochi_gyosei_kuiki", "市街化区域"},
        {"tochi_gyosei_youto", "商業地域"},
        {"tochi_shitei_kenpei", 80},
        {"tochi_kijun_kenpei", 100},
        {"tochi_shitei_yoseki", 400},
        {"tochi_kijun_yoseki", 360},
        {"tate_josuido", "公営"},
        {"tate_gas", "都市ガス"},
        {"tate_gesuido", "公共下水"},
        {"tochi_gairo_fukuin", 6.5},
        // income method 1: no capitalisation rate; the totals row replaces the breakdown's rents
        {"hyoka_shueki", 7000000},
        {"hyoka_soushueki", 1200000},
        {"hyoka_junshueki", 900000},
        {"hyoka_ara_rimawari", 0.06},
        {"senyu_kanrihi", 50000},
        {"senyu_tsumitate", 30000},
        {"hyoka_jitugaku_m", 105000},
        {"hyoka_jitugaku_y", 12 * 105000},
        {"hyoka_sotei_m", 110000},
        {"hyoka_sotei_y", 12 * 110000},
    }));
}

// Covers F_HYOKA_KBN 3 on a report that has neither heading nor land nor building. It checks
// chosen columns one by one instead of using expectLine, so columns it does not name are not
// verified here.
TEST_F(WebFillLinesTest, DcfIncomeNodeFillsTheCashFlowCellAndTheRates)
{
    ReportBuilder& b = newReport(QStringLiteral("収益"));
    const std::int32_t g = b.group(QStringLiteral("1"), 1);
    const std::int32_t sh = b.node(6, QStringLiteral("収益"), g);
    // Gross income, net income and F_RATE are filled in although this method must not use them.
    // Were they zero, the checks for 0 further down would pass even if the filler copied them.
    b.row<ClsTShueki>(sh, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), 50000000.0}, {ClsTShueki::col("F_HYOKA_KBN"), 3.0},
                           {ClsTShueki::col("F_SO_SHUEKI"), 1.0}, {ClsTShueki::col("F_JUN_SHUEKI"), 2.0},
                           {ClsTShueki::col("F_RATE"), 0.05}, {ClsTShueki::col("F_FUKURI_GENKA"), 5.5},
                           {ClsTShueki::col("F_TR"), 6.0}});
    // Both values are decoys: the 5 must not reach senyu_kanrihi under this method, and the 7 must
    // give way to the totals row of the rent roll.
    b.row<ClsTShuekiUti>(sh, {{ClsTShuekiUti::col("F_IJI_TTL"), 5.0}, {ClsTShuekiUti::col("F_RINRYO_TUKI"), 7.0}});
    // The first cell is the wanted one, and its text must be read as the number 3456789. Each of
    // the others differs from it in exactly one of the three position numbers, so a lookup that
    // ignored any one of them could pick up 999, 888 or 777.
    const ClsTDList::Cells cells = {{17, 2, 10, QStringLiteral("3456789")},
                                    {17, 3, 10, QStringLiteral("999")},
                                    {17, 2, 11, QStringLiteral("888")},
                                    {16, 2, 10, QStringLiteral("777")}};
    ClsTDList::SaveCells(db, b.report, sh, cells);
    b.row<ClsTChinryo>(sh, {{ClsTChinryo::col("F_ROW"), std::int32_t(0)}, {ClsTChinryo::col("F_TIN_KIN_1"), 300000.0},
                            {ClsTChinryo::col("F_TIN_KIN_2"), 280000.0}});
    auto w = writer("totitate.csv");
    FillTotitateRow(*w, db, b.report, g);
    EXPECT_EQ(number(*w, "hyoka_shueki"), 50000000);
    EXPECT_EQ(number(*w, "hyoka_first_shueki"), 3456789);
    EXPECT_EQ(number(*w, "hyoka_waribiki_ritsu"), 5.5);
    EXPECT_EQ(number(*w, "hyoka_end_rimawari"), 6.0);
    for (const char* key : {"hyoka_soushueki", "hyoka_junshueki", "hyoka_ara_rimawari", "hyoka_kangen_rimawari",
                            "senyu_kanrihi"})
        EXPECT_EQ(number(*w, key), 0) << key;
    EXPECT_EQ(number(*w, "hyoka_jitugaku_m"), 280000);
    EXPECT_EQ(number(*w, "hyoka_jitugaku_y"), 3360000);
    EXPECT_EQ(number(*w, "hyoka_sotei_m"), 300000);
    EXPECT_EQ(number(*w, "hyoka_sotei_y"), 3600000);
    EXPECT_EQ(text(*w, "shurui01"), QStringLiteral("その他"));
    EXPECT_EQ(text(*w, "kikai_hyoka"), QString());  // no T_GROUP row
}

// A value expected to be 0 cannot be told from a cleared one, so the market rate taken from the
// first unit is not listed. expectLine still covers it if it is a column, because an unlisted
// number must read 0, and the group's 0.9 would fail there.
TEST_F(WebFillLinesTest, CondominiumReportFillsEveryColumnOfItsLine)
{
    const std::int32_t g = buildMansion();
    auto w = writer("mansion.csv");
    FillMansionRow(*w, db, builders.back()->report, g);
    expectLine(*w, withHeading({
        // the group row: the whole building
        {"shozai", "新宿区西新宿二丁目1番地"},
        {"bld_name", "西新宿ハイツ"},
        {"tate_kosu", 40},
        {"tate_yuka_menseki", 3000.5},
        {"tate_youto", "共同住宅"},
        {"tate_shina", "中"},
        {"tate_kouzou", "ＲＣ造"},
        // sums over every unit of the report
        {"senyu_menseki", 70.25 + 60 + 9.75},
        {"hyoka_sekisan", 20001000},
        {"hyoka_tochi", 8000500},
        {"hyoka_gaku", 18000000 + 900 + 100},
        {"hyoka_tatemono", 12000600},
        // the first unit with a row; its market rate 0 replaces the group's 0.9
        {"kaoku_no", "1番の101"},
        {"hyoka_hijunkakaku", 19000000},
        {"hyoka_zanka_ritsu", 0.1},
        {"hyoka_genka", 30000000},
        {"hyoka_genka_ritsu", 0.55},
        {"senyu_madori", "3LDK"},
        {"hyoka_kansatu_ritsu", 0.02},
        {"hyoka_quelbo_ritsu", 0.7},
        {"senyu_tainou", 250000},
        // site codes: area of both, the rest from the first
        {"shiki_kibo_koubo", 600},
        {"senyu_kenri", "所有権"},
        {"senyu_mochi_bunshi", 7025},
        {"senyu_mochi_bunbo", 300000},
        {"hyoka_hyojunkakaku", 600000},
        {"hyoka_koseiritsu", 1.03},
        {"shozai01", "新宿区西新宿二丁目"},
        {"shozai04", "1番"},
        {"tatetsuke_genka", 0.95},
        {"hyoka_kosei_joken02", "角地"},
        {"hyoka_kosei_naiyo02", "南東角地"},
        {"hyoka_kosei_ritsu02", 1.03},
        // the prefectural survey point with regional factors 1 and 3
        {"hyoka_kouji_fugo", "基準"},
        {"hyoka_kouji_name01", "新宿(都)5-2"},
        {"hyoka_kouji", 900000},
        {"hyoka_tiikikakusa", 0.98},
        {"hyoka_tiiki_naiyo01", "駅近"},
        {"hyoka_tiiki_ritsu01", 1.05},
        {"hyoka_tiiki_naiyo03", "騒音"},
        {"hyoka_tiiki_ritsu03", 0.97},
        // the group's frontage, quick-input and construction rows
        {"shiki_gairo_fukuin", 8},
        {"shiki_rosen_name", "都営大江戸線"},
        {"shiki_rosen_ekiname", "都庁前"},
        {"shiki_rosen_ekikyori", 800},
        {"shiki_gyosei_kuiki", "市街化区域"},
        {"shiki_gyosei_youto", "商業地域"},
        {"shiki_shitei_kenpei", 80},
        {"shiki_kijun_kenpei", 90},
        {"shiki_shitei_yoseki", 600},
        {"shiki_kijun_yoseki", 500},
        {"tate_josuido", "公営"},
        {"tate_gas", "都市ガス"},
        {"tate_gesuido", "公共下水"},
        {"tate_kenchiku_reki", "平成"},
        {"tate_kenchiku_yy", 2},
        {"tate_kenchiku_mm", 3},
        {"hyoka_zen_nensu", 34},
        {"hyoka_taiou_nensu", 60},
        // income method 0 with a breakdown of potential rent and no totals row
        {"hyoka_shueki", 17000000},
        {"hyoka_soushueki", 1800000},
        {"hyoka_junshueki", 1300000},
        {"hyoka_ara_rimawari", 0.055},
        {"hyoka_kangen_rimawari", 0.055},
        {"hyoka_sotei_m", 150000},
        {"hyoka_sotei_y", 1800000},
        {"senyu_kanrihi", 120000},
        {"senyu_tsumitate", 60000},
        {"senyu_zeigaku", 70000},
    }));
}

// The writer is cleared between reports, so the second line equals the line
// the same report gives on a fresh writer.
TEST_F(WebFillLinesTest, NextReportsLineHoldsNothingOfThePreviousOne)
{
    struct Case {
        const char* file;
        bool mansion;
    };
    // Both passes use the same database, so by the second one it already holds the two reports of
    // the first. The fillers therefore also have to keep to the report number they are given.
    for (const Case c : {Case{"totitate.csv", false}, Case{"mansion.csv", true}}) {
        SCOPED_TRACE(c.file);
        const std::int32_t full = c.mansion ? buildMansion() : buildLandAndBuilding();
        // Must be read before the next newReport call, after which builders.back() is the sparse
        // report.
        const std::int32_t fullReport = builders.back()->report;
        ReportBuilder& sparse = newReport(QStringLiteral("空") + QString::fromLatin1(c.file));
        // The sparse report has a group node and no rows at all, so a column that the filler sets
        // just when it finds a source is left untouched, and any leftover of the full report would
        // stay visible there.
        const std::int32_t g = sparse.group(QStringLiteral("1"), c.mansion ? 13 : 0);
        const auto fill = [&](clsWebFmt2013& w, std::int32_t report, std::int32_t group) {
            if (c.mansion)
                FillMansionRow(w, db, report, group);
            else
                FillTotitateRow(w, db, report, group);
        };
        auto reused = writer(c.file);
        fill(*reused, fullReport, full);
        // The step under test. Without it, columns that the sparse report does not fill would
        // still hold the full report's values.
        reused->ClearData();
        fill(*reused, sparse.report, g);
        auto fresh = writer(c.file);
        fill(*fresh, sparse.report, g);
        // The clock is fixed for the whole test, so time columns cannot make the two lines differ
        // even though they are filled at different moments.
        for (const WebColumnDef& d : columnsOf(*fresh))
            EXPECT_EQ(reused->COLDATA(d.key), fresh->COLDATA(d.key)) << d.key;
        // Comparing the two writers is not enough, since both would agree if the filler wrongly
        // read the full report each time. These two columns are filled by either full report and
        // must be empty here.
        EXPECT_EQ(text(*reused, "shozai"), QString());
        EXPECT_EQ(number(*reused, "hyoka_gaku"), 0);
    }
}

}  // namespace
