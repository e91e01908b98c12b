/*
 * Writes small, fixed appraisal reports into a database so that printing can be checked against
 * known content. Each build function makes a ReportBuilder, which starts the report, then adds
 * heading columns, groups, nodes and records from the top down, because a child needs the code its
 * parent's call returned. Most hand back a struct of those codes, so a test can address single
 * nodes; build() picks a function by name and keeps just the report code. Prices are stored as
 * given here, not worked out, so figures that should agree must be changed together. Values for
 * one record are often a default list with extras appended, which relies on the later entry for a
 * column winning.
 */
#pragma once

// Named reports for the printing tests and print_fixture, written through
// ReportBuilder. Each printing issue adds what its chapters read.
//
//   "sample": a filled heading; group Ａ (format 1, lump sum: land 1,
//             building 1 with annex 未登記 and machinery not in the
//             catalogue), group Ｂ (format 2: unit 101), group Ｃ not evaluated; reference and supplementary texts on Ａ, fixed-asset
//             values on land 1 and the building, a closing text.
//   "empty":  the heading as created, no group.
//   "large":  the filled heading and 30 evaluated groups of 10 nodes each
//             (300 nodes: lands, buildings with annexes and machinery,
//             condominium units), each with reference and supplementary texts.
//   "mokuteki": chapter 3's register table over two pages: group Ａ (format 1)
//             with a unified lot of two lots, a building with three floors,
//             owners and a three-line current text, its unregistered annex
//             (one registered and two current floors under a long floor
//             text) and its annex printed blank, a building left out of the
//             table with notes; group Ｂ (format 5) with a land and unit 101
//             (an annex under it, a whole building with floors, two site
//             rights); the land-sign switch on; notes of 150 units.
//   "kikai":  the machinery catalogue: 25 items under land 1, 12 under
//             building 2, the factory-mortgage note on.
//   "location": chapter 4's land section in its six layouts, one group each
//             (宅地 format 3 with lands 1, 2 and site 3, an empty frontage road
//             slashed; 農地; 林地; 宅地 new of format 16 with a soil text and a
//             60-line special note; 農地 new of format 12; 山林 new of format 17).
//   "overviews": group Ａ (format 1: building 1 with an annex, two machinery
//             items and 30 rooms and 2 parking spaces to let, building 2 with
//             one machinery item), group Ｂ (format 16: 48 dwellings, units 201
//             and 202, let rooms of the group), group Ｃ (format 2: unit 301).
//   "farmland": group Ｆ (format 10, every lease term, a 60-line special
//             term), group Ｇ (format 10, only the lessee).
//   "valuation": chapter 5's land tables. Group Ａ (format 0; share, market
//             and building-fit options on): lot "1" mixes 建付地 1 (share
//             1/3) and 更地 2, lot "10" holds 更地 3 only, lot "2" the leased
//             land 4 (a building-fit increase); site 5 outside the case (kind
//             10, lot "1") and site 6 outside the petition (kind 15, lot "2");
//             lot texts for "1" and "10" (the latter led by a line break), a
//             site text. Group Ｂ (format 0, options off): land 7 whose
//             covered-range price differs from its base price. Group Ｃ (format
//             13): lot "1" with an owned site A and a leased site B (the
//             right-ratio column), lot "2" with the owned site C alone.
//             "valuation-tables" prints these tables straight (print_fixture).
//   "norin":  chapter 5 of the farmland and forest formats, the heading
//             leaving out standing trees of no value. Farmland groups (format
//             10) by "占有減価" S, "市場性修正率" M, "その他の控除減価" K and
//             the share P: Ｎ (S 1, M 1, K 0, P 1) with lot "1" (land N1
//             shared 1/3, land N2 with a zero occupancy rate and deduction)
//             and lot "2" (land N3, no lot row); Ｍ (S 2, M 0, K 1) with the
//             amounts of land M1; Ｌ (S 3, M 3, K 2) with land L1; Ｋ (S 0,
//             M 0, K 0) with land K1 of no lot number. Forest group Ｓ (format
//             11; S 2, K 1) with lot "1" (land of 126,000,000 and trees of
//             45,678,900 beside a sheet line), lot "2" (trees summing to 0)
//             and lot "3" (no trees); forest group Ｅ without land.
//   "hantei": chapter 5's value decision. Group Ｖ (format 0; "共有持分割合"
//             2, "市場性修正率" 1, lump sums per lot): land 1 (lot "1", shared
//             1/2), vacant land 2 (lot "1", no occupancy), building 3 (lot
//             "2", a 10-digit share), with value, breakdown and correction
//             texts. Group Ｗ (format 19; "占有減価" 1, market on): land 4
//             with spouse's rate 0 and building 5 with 0.85. Group Ｘ (format
//             1; share and market on; reconciled price 50,000,000, stored lump
//             sum 49,999,999): land 6 and building 7. Group Ｙ (format 0 with
//             machinery, totals on): land 8 with two items, building 9 with one.
//             "hantei-short" the same on pages 200 mm shorter (page breaks).
//   "condo-utiwake": chapter 5's value breakdowns of the condominium
//             formats, one group each, every node valued with the same
//             columns (first rows ア, second rows B: zero occupancy and spouse's
//             rates): Ｐ (format 13, stored lump sum 27,999,999) units 101,
//             102; Ｑ (16, no lump sum) unit 201 alone; Ｒ (17, lot by lot) unit
//             301 in lot "2", 302 in lot "10", 303 in lot "2" (lot "2" sums to
//             3,500,000,000); Ｓ (20) units 401, 402; Ｔ (8, assumed debt on)
//             units 501, 502; Ｕ (2, an occupancy amount) units 601, 602; Ｖ (3,
//             "占有減価" 1) 701, 702; Ｗ (4) 801, 802; Ｘ (5) 901, 902; Ｙ (6, lot
//             by lot) 1001 in lot "1", 1002 and 1003 in lot "2"; Ｚ (7) vacant
//             land 1101, built-on land 1102, units 1103 (a site-use-right price)
//             and 1104 (none); Ｏ (13) with its only unit not valued.
//             "condo-utiwake-short" the same on pages 200 mm shorter.
//   "condo-tables": the condominium comparison, unit price, site-right
//             building and separated cost tables. Group Ｐ (format 13, share
//             column): comparison nodes P1 (base floor, three cases) and P2
//             (a later row), unit 101 (45 ㎡ shown plain, held whole) and unit
//             102 (45 ㎡ to two decimals, a 10-digit share). Group Ｑ (format
//             16, no share column, no comparison node): unit 201 alone. Group
//             Ｒ (format 4, share column): comparison node R1 of 22 cases (over
//             a page), units 301 and 302 with different market rates. Group Ｓ
//             (format 17): 建付地 S1 (a site-use right deducted), 更地 S2 and
//             unit S3 (the right added) whose prices sum beyond 32 bits, with
//             texts around the table and a stored total that differs. Group
//             Ｔ (format 5): land T1, unit T2 without a site-use right, the
//             land-price figures. Group Ｕ (format 7): unit U1 and the
//             land-price figures. Group Ｖ (format 6, share column): unit V1.
//             "condo-tables-straight" prints each group's
//             tables straight (CondoTablesPrint.h).
//   "condo-machinery": group Ｍ (format 0) holding unit 1, typed at
//             2,700,000, with two machinery items of 120,000 and 80,000 under it.

#include "support/IncomePrintFixtures.h"
#include "support/ReportBuilder.h"

#include "records/ClsTChinryo.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHijun.h"
#include "records/ClsTJirei.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTYukaMen.h"

#include <QStringList>
#include <map>
#include <vector>

namespace print_fixtures {

// The codes buildSample hands back, all 0 until it fills them. The annex and the machinery hang
// under building1, not under the group, and the one land below groupC is not kept because that
// group is not evaluated.
struct Sample {
    std::int32_t report = 0;
    std::int32_t groupA = 0, land1 = 0, building1 = 0, annex = 0, machinery = 0;
    std::int32_t groupB = 0, unit101 = 0;
    std::int32_t groupC = 0;
};

// Sets the heading columns shared by all reports here except "empty". Callers run it right after
// making the builder; buildMokuteki, buildKikai, buildLocation and buildNorin then call heading()
// again for the columns that are their own, so a value changed here reaches nearly every fixture.
inline void fillHeading(ReportBuilder& b)
{
    using H = ClsTHyodai;
    // The three helpers differ in the type they put in the variant: text from UTF-8, a 16-bit
    // integer and a 32-bit integer. The choice goes by column and not by size: the year in
    // F_JIKEN_NEN goes in as 32 bits, while the small numbers of the other dates go in as 16 bits.
    const auto s = [](const char* t) { return vb::Variant(QString::fromUtf8(t)); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto l = [](int v) { return vb::Variant(std::int32_t(v)); };
    // The four filled dates run in order within year 5: 4/1, 4/20, 5/10 and 5/15. F_GENCHO_NENGO2
    // and F_GENCHO_NENGO3 are written as empty strings with no year, month or day beside them, so
    // just the first of the three F_GENCHO dates has content. F_TANTO_FONT_NAME is empty and
    // F_TANTO_FONT_SIZE 0, which leaves the font without a setting of its own.
    b.heading({
        {H::col("F_SEIRI_KIGO"), s("ア")},
        {H::col("F_SEIRI_NO"), s("45")},
        {H::col("F_JIKEN_NENGO"), s("令和")},
        {H::col("F_JIKEN_NEN"), l(5)},
        {H::col("F_JIKEN_KIGO"), s("ケ")},
        {H::col("F_JIKEN_NO"), s("123")},
        {H::col("F_HAKKO_NO"), s("-1")},
        {H::col("F_JIKEN_NENGO2"), s("令和")},
        {H::col("F_JIKEN_NEN2"), l(1)},
        {H::col("F_JIKEN_KIGO2"), s("ヌ")},
        {H::col("F_JIKEN_NO2"), s("7")},
        {H::col("F_JUMEI_NENGO"), s("令和")},
        {H::col("F_JUMEI_NEN"), i(5)},
        {H::col("F_JUMEI_TUKI"), i(4)},
        {H::col("F_JUMEI_HI"), i(1)},
        {H::col("F_GENCHO_NENGO"), s("令和")},
        {H::col("F_GENCHO_NEN"), i(5)},
        {H::col("F_GENCHO_TUKI"), i(4)},
        {H::col("F_GENCHO_HI"), i(20)},
        {H::col("F_GENCHO_NENGO2"), QString()},
        {H::col("F_GENCHO_NENGO3"), QString()},
        {H::col("F_HYOKA_NENGO"), s("令和")},
        {H::col("F_HYOKA_NEN"), i(5)},
        {H::col("F_HYOKA_TUKI"), i(5)},
        {H::col("F_HYOKA_HI"), i(10)},
        {H::col("F_TEISHUTU_NENGO"), s("令和")},
        {H::col("F_TEISHUTU_NEN"), i(5)},
        {H::col("F_TEISHUTU_TUKI"), i(5)},
        {H::col("F_TEISHUTU_HI"), i(15)},
        {H::col("F_SAIBAN_NAME"), s("東京地方裁判所民事第２１部")},
        {H::col("F_SIKAKU_NAME"), s("不動産鑑定士")},
        {H::col("F_TANTO_NAME"), s("鑑定　太郎")},
        {H::col("F_TANTO_FONT_NAME"), QString()},
        {H::col("F_TANTO_FONT_SIZE"), i(0)},
        {H::col("F_HYOKA_TYPE"), i(0)},
        {H::col("F_SUB_TITLE"), s("（不動産の表示）")},
        {H::col("F_LAST_BUN_CHK"), i(1)},
        {H::col("F_LAST_BUN"), s("本評価書は競売のために作成したものである。")},
    });
}

// Builds three groups that differ in how they are evaluated. The name is a parameter so that a
// test can put a second report of the same content, under another title, into the same database.
inline Sample buildSample(dao::Database& db, const QString& name = QStringLiteral("見本"))
{
    ReportBuilder b(db, name);
    // Comes before the groups, but nothing below reads the heading; the order that matters is
    // parent before child, since every node() call takes a code returned earlier.
    fillHeading(b);
    Sample s;
    s.report = b.report;
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };

    // The second argument of group() is the format, the first of node() the kind. The kinds used
    // in these fixtures are 2 land, 3 building, 4 annex, 5 condominium unit, 6 income, 10, 12 and
    // 15 sites, 11 comparison, 13 standing trees and 14 machinery.
    s.groupA = b.group(QStringLiteral("Ａ"), 1);
    s.land1 = b.node(2, QStringLiteral("1"), s.groupA, {{ClsTTree::col("F_KAKUTI_NO"), t("1")}});
    s.building1 = b.node(3, QStringLiteral("1"), s.groupA);
    // The annex and the machinery take the building's code as parent. Given the group's code
    // instead they would stand beside the building and no longer belong to it.
    s.annex = b.node(4, QStringLiteral("未登記"), s.building1);
    s.machinery = b.node(14, QStringLiteral("機械"), s.building1);
    // A node by itself has just its place and title in the tree; its figures sit in a record of
    // the matching type, written under the node's code. Land and building both turn F_KOTEI_CHK on
    // and carry their own fixed-asset price and unit price.
    b.row<ClsTToti>(s.land1, {{ClsTToti::col("F_HYOKAGAKU"), d(12000000)},
                              {ClsTToti::col("F_TISEKI_CALC"), d(330.5)},
                              {ClsTToti::col("F_KOTEI_CHK"), i(1)},
                              {ClsTToti::col("F_KOTEI_KAKAKU"), d(8765432)},
                              {ClsTToti::col("F_KOTEI_TANKA"), d(26523)}});
    // The building's 5,000,000 contains its machinery: F_UCHIWAKE_KAKAKU 4,930,000 plus the item's
    // 70,000 below makes the 5,000,000 of F_HYOKAGAKU. Changing one of the three means changing
    // another.
    b.row<ClsTTate>(s.building1, {{ClsTTate::col("F_HYOKAGAKU"), d(5000000)},
                                  {ClsTTate::col("F_UCHIWAKE_KAKAKU"), d(4930000)},
                                  {ClsTTate::col("F_KOTEI_CHK"), i(1)},
                                  {ClsTTate::col("F_KOTEI_KAKAKU"), d(12345678)},
                                  {ClsTTate::col("F_KOTEI_TANKA"), d(150000)},
                                  {ClsTTate::col("F_FUZOKU_TITLE_PRN"), i(1)}});
    b.row<ClsTTate>(s.annex, {{ClsTTate::col("F_HYOKAGAKU"), d(300000)}});
    b.row<ClsTKyoyo>(s.machinery, {{ClsTKyoyo::col("F_HYOKAGAKU"), d(70000)}});
    // The lump sum is land plus building: 12,000,000 + 5,000,000 = 17,000,000. The annex's 300,000
    // and the machinery's 70,000 are not added on top.
    b.row<ClsTGroup>(s.groupA, {{ClsTGroup::col("F_IKKATU_KAKAKU"), d(17000000)},
                                {ClsTGroup::col("F_JIREI_BUN"), t("近隣の取引事例を参考とした。")},
                                {ClsTGroup::col("F_SANKO_BUN"), t("固定資産税評価額は令和５年度のものである。")},
                                {ClsTGroup::col("F_FUZOKU_SIRYO"), t("位置図、公図写し、建物図面")},
                                {ClsTGroup::col("F_KOTEI_NENGO"), t("令和")},
                                {ClsTGroup::col("F_KOTEI_NEN"), vb::Variant(std::int32_t(5))}});
    b.option(s.groupA, {{QStringLiteral("その他の控除減価"), 1}});

    // A condominium group beside the land and building one, so that one report holds both formats.
    // It has no option and no lump sum, just the building title and one valued unit.
    s.groupB = b.group(QStringLiteral("Ｂ"), 2);
    s.unit101 = b.node(5, QStringLiteral("101"), s.groupB);
    b.row<ClsTMan>(s.unit101, {{ClsTMan::col("F_HYOKAGAKU"), d(9800000)}});
    b.row<ClsTGroup>(s.groupB, {{ClsTGroup::col("F_MANSION_TITLE"), t("グランド館")}});

    // F_HYOKA_CHK 0 takes the group out of the evaluation. Its land 9 gets no record, so anything
    // that walks over all nodes meets one without figures here.
    s.groupC = b.group(QStringLiteral("Ｃ"), 1, {{ClsTTree::col("F_HYOKA_CHK"), i(0)}});
    b.node(2, QStringLiteral("9"), s.groupC);
    return s;
}

// Leaves fillHeading out on purpose of the content: the builder's constructor has already made the
// report, so its code can be returned at once and the heading keeps the values it was created
// with.
inline std::int32_t buildEmpty(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("空"));
    return b.report;
}

// Fills 30 groups to the same size with a running counter, mixing node kinds. Titles, lots and
// prices derive from the group number g and the loop number k, so a node found in a print can be
// traced back to its turn of the loop.
inline std::int32_t buildLarge(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("大"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const QString& v) { return vb::Variant(v); };
    for (int g = 1; g <= 30; ++g) {
        // Groups 3, 6, 9 up to 30 are condominium groups of format 2, ten in all; the other twenty
        // hold lands and buildings in format 1.
        const bool condo = g % 3 == 0;
        const std::int32_t group = b.group(QStringLiteral("群%1").arg(g), condo ? 2 : 1);
        // The lump sum grows with the group, from 10,000,000 for group 1 to 300,000,000 for group
        // 30, and is not the sum of the nodes below. The reference text is one sentence repeated
        // eight times, so it takes up room on the page.
        b.row<ClsTGroup>(group, {{ClsTGroup::col("F_IKKATU_KAKAKU"), d(10000000.0 * g)},
                                 {ClsTGroup::col("F_SANKO_BUN"), t(QStringLiteral("参考価格の説明%1。").arg(g).repeated(8))},
                                 {ClsTGroup::col("F_FUZOKU_SIRYO"), t(QStringLiteral("位置図、公図写し、建物図面"))},
                                 {ClsTGroup::col("F_KOTEI_NENGO"), t(QStringLiteral("令和"))},
                                 {ClsTGroup::col("F_KOTEI_NEN"), vb::Variant(std::int32_t(5))}});
        // Starts at 1 because the group itself counts as one of its ten nodes. Starting at 0 would
        // give eleven nodes per group and 330 in the report.
        int made = 1;
        for (int k = 0; made < 10; ++k) {
            // Numbers stay apart between groups because k never reaches 100: group 3 has units 300
            // to 308, group 4 has lands 400 to 403. A land and the building made in the same turn
            // share the number.
            const QString no = QString::number(g * 100 + k);
            if (condo) {
                // In a condominium group each turn makes one unit, so k runs from 0 to 8 and nine
                // units join the group node. The continue keeps the land and building steps below
                // from running.
                const std::int32_t unit = b.node(5, no, group);
                b.row<ClsTMan>(unit, {{ClsTMan::col("F_HYOKAGAKU"), d(9800000 + k)}});
                ++made;
                continue;
            }
            // Lands alternate between lots "1" and "2": even k gives "1", odd k gives "2".
            // Buildings are given no lot.
            const std::int32_t land = b.node(2, no, group, {{ClsTTree::col("F_KAKUTI_NO"), t(QString::number(k % 2 + 1))}});
            b.row<ClsTToti>(land, {{ClsTToti::col("F_HYOKAGAKU"), d(12000000 + k)},
                                   {ClsTToti::col("F_TISEKI_CALC"), d(330.5)},
                                   {ClsTToti::col("F_KOTEI_CHK"), vb::Variant(std::int16_t(1))},
                                   {ClsTToti::col("F_KOTEI_KAKAKU"), d(8765432)}});
            ++made;
            // Tested again in the middle of the turn, because a land can be the tenth node.
            // Without this break the building below would become the eleventh.
            if (made >= 10)
                break;
            const std::int32_t building = b.node(3, no, group);
            b.row<ClsTTate>(building, {{ClsTTate::col("F_HYOKAGAKU"), d(5000000 + k)}});
            ++made;
            // An annex comes just with even k and while there is room. Traced: k 0 makes land,
            // building, annex (made 4), k 1 land and building (6), k 2 land, building, annex (9),
            // k 3 a land (10), then the break. So such a group holds four lands, three buildings
            // and two annexes.
            if (made < 10 && k % 2 == 0) {
                b.row<ClsTTate>(b.node(4, QStringLiteral("未登記"), building), {{ClsTTate::col("F_HYOKAGAKU"), d(300000)}});
                ++made;
            }
        }
    }
    return b.report;
}

// The codes of buildMokuteki by their place in the tree: lot1 and lot2 lie under lot, annexI and
// annexRo under building, unitAnnex under unit, the rest directly under their group.
struct Mokuteki {
    std::int32_t report = 0;
    std::int32_t groupA = 0, lot = 0, lot1 = 0, lot2 = 0, building = 0, annexI = 0, annexRo = 0, hidden = 0;
    std::int32_t groupB = 0, land5 = 0, siteA = 0, siteB = 0, unit = 0, unitAnnex = 0;
};

// 150 half-width units of notes: 75 full-width characters.
inline QString notes150()
{
    // The repeated sentence has 18 full-width characters, the ending 3: 4 x 18 + 3 = 75
    // characters, or 150 half-width units. An edit to either text must keep that sum, or the
    // length named in the comment above no longer holds.
    return QStringLiteral("本件建物の一部は隣地に越境している。").repeated(4) + QStringLiteral("とする");
}

// Builds the register table's cases side by side: registered against current values, owners,
// floors and the print switch of a node. In the owner and floor rows below, kind 0 is the
// registered side and kind 1 the current one.
inline Mokuteki buildMokuteki(dao::Database& db, const QString& name = QStringLiteral("目的"))
{
    ReportBuilder b(db, name);
    fillHeading(b);
    using H = ClsTHyodai;
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto l = [](int v) { return vb::Variant(std::int32_t(v)); };
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    // A second heading call for the two notes and the two switches that fillHeading does not set.
    // F_TOTIFIGO_PRN_CHK is the land-sign switch and F_KOJOTEITO_BUN_CHK the factory-mortgage
    // note.
    b.heading({{H::col("F_MOKUTEKI_CHUKI"), t("目的物件は次のとおりである。")},
               {H::col("F_MOKUTEKI_SONOTA"), t("その他、特に記載すべき事項はない。")},
               {H::col("F_TOTIFIGO_PRN_CHK"), i(1)},
               {H::col("F_KOJOTEITO_BUN_CHK"), i(1)}});
    Mokuteki m;
    m.report = b.report;

    m.groupA = b.group(QStringLiteral("Ａ"), 1);
    // A land becomes a unified lot by having lands beneath it: lot1 and lot2 take lot as parent,
    // not the group. The outer land and the first inner one both have the title "1", so tell them
    // apart by code.
    m.lot = b.node(2, QStringLiteral("1"), m.groupA);
    m.lot1 = b.node(2, QStringLiteral("1"), m.lot);
    m.lot2 = b.node(2, QStringLiteral("2"), m.lot);
    b.row<ClsTToti>(m.lot, {{ClsTToti::col("F_SHOZAI"), t("千代田区丸の内一丁目")},
                            {ClsTToti::col("F_SHOZAI_GEN"), t("同左")},
                            {ClsTToti::col("F_TIBAN"), t("1番1")},
                            {ClsTToti::col("F_TIBAN_GEN"), t("同左")},
                            {ClsTToti::col("F_TIMOKU"), t("宅地")},
                            {ClsTToti::col("F_TIMOKU_GEN"), t("宅地")},
                            {ClsTToti::col("F_TISEKI_BUN"), t("330.50㎡")},
                            {ClsTToti::col("F_TISEKI_GEN_BUN"), t("同左")},
                            {ClsTToti::col("F_TOKI_FREE"), t("（登記簿上の地積は分筆前のものである。）")}});
    // The inner lots get nothing but a location text; number, land category and area are left
    // empty there and stand on the outer lot alone.
    for (std::int32_t lot : {m.lot1, m.lot2})
        b.row<ClsTToti>(lot, {{ClsTToti::col("F_SHOZAI"), t("一筆の土地")}});
    // F_ROW counts within one kind, so this registered owner and the current one below are both
    // row 1. The registered one holds the whole, 1/1.
    b.owner(m.lot, {{ClsTShoyusha::col("F_ROW"), l(1)}, {ClsTShoyusha::col("F_KBN"), i(0)},
                    {ClsTShoyusha::col("F_SHOYUSHA"), t("甲野一郎")},
                    {ClsTShoyusha::col("F_KYOYU_BUNSI"), d(1)}, {ClsTShoyusha::col("F_KYOYU_BUNBO"), d(1)}});
    // 30 bytes in the current column: printed smaller there too.
    b.owner(m.lot, {{ClsTShoyusha::col("F_ROW"), l(1)}, {ClsTShoyusha::col("F_KBN"), i(1)},
                    {ClsTShoyusha::col("F_SHOYUSHA"), t("株式会社乙山不動産管理サービス")}});

    m.building = b.node(3, QStringLiteral("2"), m.groupA);
    // The floor area of 120 is the sum of the three floor rows written below, 50 + 50 + 20. The
    // current text has three lines parted by CR LF, and the notes take the 150 units of
    // notes150().
    b.row<ClsTTate>(m.building, {{ClsTTate::col("F_SHOZAI"), t("千代田区丸の内一丁目1番地1")},
                                 {ClsTTate::col("F_KAOKU_NO"), t("1番1")},
                                 {ClsTTate::col("F_SHURUI"), t("居宅")},
                                 {ClsTTate::col("F_KOZO"), t("木造瓦葺3階建")},
                                 {ClsTTate::col("F_YUKA_MEN"), d(120)},
                                 {ClsTTate::col("F_GEN_FREE"), t("現況は店舗兼居宅\r\n一部増築あり\r\n未登記部分あり")},
                                 {ClsTTate::col("F_HYODAI_TOKKI"), vb::Variant(notes150())}});
    // Writes one floor row. The row number counts within a node and a kind, sita is the number of
    // the floor, and a non-empty text stands for a floor that a number alone does not describe,
    // such as 塔屋部分 in the annex below.
    const auto floor = [&](std::int32_t node, int row, int kind, const char* text, int sita, double area) {
        b.row<ClsTYukaMen>(node, {{ClsTYukaMen::col("F_ROW"), l(row)}, {ClsTYukaMen::col("F_MEN_KBN"), i(kind)},
                                  {ClsTYukaMen::col("F_KAI_KBN"), t(text)}, {ClsTYukaMen::col("F_SITA"), i(sita)},
                                  {ClsTYukaMen::col("F_YUKA_MEN"), d(area)}});
    };
    floor(m.building, 1, 0, "", 1, 50);
    floor(m.building, 2, 0, "", 2, 50);
    floor(m.building, 3, 0, "", 3, 20);
    // The same for owners, with the share as numerator and denominator. Its parameter called name
    // hides the report title of the enclosing function, so inside the lambda it is the owner's
    // name.
    const auto owner = [&](std::int32_t node, int row, int kind, const QString& name, double num, double den) {
        b.owner(node, {{ClsTShoyusha::col("F_ROW"), l(row)}, {ClsTShoyusha::col("F_KBN"), i(kind)},
                       {ClsTShoyusha::col("F_SHOYUSHA"), vb::Variant(name)},
                       {ClsTShoyusha::col("F_KYOYU_BUNSI"), d(num)}, {ClsTShoyusha::col("F_KYOYU_BUNBO"), d(den)}});
    };
    // Two registered owners in rows 1 and 2. The second share is stored as 3 over 6, not cut down
    // to 1/2, so a print that shows the stored pair reads 3 and 6.
    owner(m.building, 1, 0, QStringLiteral("甲野一郎"), 1, 1);
    // 30 bytes: printed smaller in the registered column.
    owner(m.building, 2, 0, QStringLiteral("株式会社乙山不動産管理サービス"), 3, 6);

    // The annex has kind and structure just in the columns ending in _GEN, the current side;
    // leaving the registered ones empty is what makes it the unregistered annex of the fixture.
    m.annexI = b.node(4, QStringLiteral("イ"), m.building);
    b.row<ClsTTate>(m.annexI, {{ClsTTate::col("F_SHURUI_GEN"), t("物置")},
                               {ClsTTate::col("F_KOZO_GEN"), t("木造亜鉛メッキ鋼板葺平家建")},
                               {ClsTTate::col("F_YUKA_MEN_GEN"), d(15.5)}});
    // One registered floor of 9.9 against two current floors of 10 and 5.5. The current pair adds
    // up to the 15.5 in F_YUKA_MEN_GEN above, so the two sides have different numbers of rows and
    // different totals.
    floor(m.annexI, 1, 0, "", 1, 9.9);
    floor(m.annexI, 1, 1, "塔屋部分", 1, 10);
    floor(m.annexI, 2, 1, "", 2, 5.5);
    // F_MOKUTEKI_PRN 2 prints the annex blank, while 1, used for building 3 below, leaves the node
    // out of the table. Both nodes still have records, so their content can be seen to stay away.
    m.annexRo = b.node(4, QStringLiteral("ロ"), m.building, {{ClsTTree::col("F_MOKUTEKI_PRN"), i(2)}});
    b.row<ClsTTate>(m.annexRo, {{ClsTTate::col("F_SHURUI"), t("車庫")}});
    m.hidden = b.node(3, QStringLiteral("3"), m.groupA, {{ClsTTree::col("F_MOKUTEKI_PRN"), i(1)}});
    // The notes text is what remains of interest here: the building is out of the table but has
    // notes of its own.
    b.row<ClsTTate>(m.hidden, {{ClsTTate::col("F_SHURUI"), t("倉庫")},
                               {ClsTTate::col("F_HYODAI_TOKKI"), t("未登記の倉庫である。")}});

    // In this group the whole building is described on the group's own record, not on a node:
    // location, structure, area and current text are all group columns.
    m.groupB = b.group(QStringLiteral("Ｂ"), 5);
    b.row<ClsTGroup>(m.groupB, {{ClsTGroup::col("F_SHOZAI_IT"), t("港区芝一丁目2番地3")},
                                {ClsTGroup::col("F_SHOZAI_IT_GEN"), t("同左")},
                                {ClsTGroup::col("F_TATE_NO_IT"), t("グランド館")},
                                {ClsTGroup::col("F_KOZO_ITM"), t("鉄筋コンクリート造陸屋根10階建")},
                                {ClsTGroup::col("F_YUKA_MEN"), d(4500.25)},
                                {ClsTGroup::col("F_CHK_ZERO"), i(1)},
                                {ClsTGroup::col("F_GEN_FREE"), t("外壁タイル張り")}});
    // Floor rows hang on the group's code here, as the whole building has no node. Two floors,
    // 500.25 and 400, are given against a stored area of 4,500.25, so the area cannot be had by
    // adding the rows.
    floor(m.groupB, 1, 0, "", 1, 500.25);
    floor(m.groupB, 2, 0, "", 2, 400);
    m.land5 = b.node(2, QStringLiteral("5"), m.groupB);
    b.row<ClsTToti>(m.land5, {{ClsTToti::col("F_SHOZAI"), t("港区芝一丁目")}, {ClsTToti::col("F_TIBAN"), t("2番3")}});
    m.siteA = b.node(12, QStringLiteral("A"), m.groupB);
    m.siteB = b.node(12, QStringLiteral("B"), m.groupB);
    // siteNos runs in step with the list of sites in the loop through k. Adding a site to the loop
    // without a number here would read past the end of the array.
    const char* siteNos[] = {"2番3", "2番4"};
    int k = 0;
    for (std::int32_t site : {m.siteA, m.siteB}) {
        // The share of the site is a pair, F_SIKITI_RITU over F_SIKITI_RITU2, here 6,543 of
        // 123,456 for both sites. The location text is put together from the place and the site's
        // own number.
        b.row<ClsTToti>(site, {{ClsTToti::col("F_SHOZAI"), vb::Variant(QStringLiteral("港区芝一丁目") + QString::fromUtf8(siteNos[k]))},
                               {ClsTToti::col("F_TIMOKU"), t("宅地")},
                               {ClsTToti::col("F_TISEKI_BUN"), t("1,234.56㎡")},
                               {ClsTToti::col("F_SIKITI_NAIYO"), t("所有権")},
                               {ClsTToti::col("F_SIKITI_RITU"), d(6543)},
                               {ClsTToti::col("F_SIKITI_RITU2"), d(123456)},
                               {ClsTToti::col("F_GEN_FREE"), t("敷地の現況")}});
        ++k;
    }
    // The unit keeps its own columns for the part owned alone, with an area of 65.5 that its
    // single floor row repeats.
    m.unit = b.node(5, QStringLiteral("101"), m.groupB);
    b.row<ClsTMan>(m.unit, {{ClsTMan::col("F_KAOKU_NO"), t("芝一丁目2番3の101")},
                            {ClsTMan::col("F_TATE_NO_SEN"), t("101")},
                            {ClsTMan::col("F_SHURUI"), t("居宅")},
                            {ClsTMan::col("F_KOZO"), t("鉄筋コンクリート造1階建")},
                            {ClsTMan::col("F_YUKA_MEN"), d(65.5)},
                            {ClsTMan::col("F_TOKI_FREE"), t("（専有部分の登記は令和元年のものである。）")}});
    floor(m.unit, 1, 0, "", 1, 65.5);
    // An annex can stand under a unit as well as under a building; the kind is 4 in both cases and
    // its record is of the building type.
    m.unitAnnex = b.node(4, QStringLiteral("ア"), m.unit);
    b.row<ClsTTate>(m.unitAnnex, {{ClsTTate::col("F_SHURUI"), t("物置")}, {ClsTTate::col("F_KOZO"), t("鉄骨造")}});
    // Links the unit to its two sites by their codes, in rows 1 and 2. The sites must exist before
    // this loop, because the code returned by node() is the value stored in F_SANSHO_BUKKEN_CODE.
    int row = 0;
    for (std::int32_t site : {m.siteA, m.siteB})
        b.row<ClsTSikiti>(m.unit, {{ClsTSikiti::col("F_SANSHO_BUKKEN_CODE"), vb::Variant(site)},
                                   {ClsTSikiti::col("F_ROW"), l(++row)}});
    // Site A has an owner with a share of 1/2 and site B has none, so the two site rights differ
    // in their owner rows although their records differ just in the location.
    b.owner(m.siteA, {{ClsTShoyusha::col("F_ROW"), l(1)}, {ClsTShoyusha::col("F_KBN"), i(0)},
                      {ClsTShoyusha::col("F_SHOYUSHA"), t("丙川三郎")},
                      {ClsTShoyusha::col("F_KYOYU_BUNSI"), d(1)}, {ClsTShoyusha::col("F_KYOYU_BUNBO"), d(2)}});
    return m;
}

// The two vectors hold the item codes in the order they were made, so landItems[0] is item "1" of
// the land and buildingItems[0] item "1" of the building.
struct Kikai {
    std::int32_t report = 0;
    std::int32_t land = 0, building = 0;
    std::vector<std::int32_t> landItems, buildingItems;
};

// Builds one land and one building and hangs a run of catalogue items under each through a shared
// helper, which differ in the length of the remarks and in whether a date is there.
inline Kikai buildKikai(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("機械"));
    fillHeading(b);
    // Turns the factory-mortgage note on, on top of the shared heading columns.
    b.heading({{ClsTHyodai::col("F_KOJOTEITO_BUN_CHK"), vb::Variant(std::int16_t(1))}});
    Kikai k;
    k.report = b.report;
    const std::int32_t group = b.group(QStringLiteral("Ａ"), 1);
    k.land = b.node(2, QStringLiteral("1"), group);
    k.building = b.node(3, QStringLiteral("2"), group);
    // Both records are written without any values. They exist so that the land and the building
    // are more than bare tree nodes; the catalogue's content comes from the items.
    b.row<ClsTToti>(k.land);
    b.row<ClsTTate>(k.building);
    // Appends to the vector it is given, so the caller chooses which list of the struct is filled.
    // Numbering starts again at 1 for each target, so "1" to "12" occur under the land and under
    // the building.
    const auto items = [&](std::int32_t target, int count, std::vector<std::int32_t>& out) {
        for (int n = 1; n <= count; ++n) {
            const std::int32_t item = b.node(14, QString::number(n), target);
            out.push_back(item);
            // Odd items get 25 times あ and even ones 24 times い. The two texts differ by one
            // full-width character, so a column whose width lies between them would wrap the odd
            // items and not the even ones.
            const QString remarks = n % 2 ? QString(25, QChar(0x3042)) : QString(24, QChar(0x3044));
            // The target is stored twice: as parent in the tree and in F_MOKU_BUKKEN_CODE of the
            // record. The two must name the same node.
            b.row<ClsTKyoyo>(item, {{ClsTKyoyo::col("F_MOKU_BUKKEN_CODE"), vb::Variant(target)},
                                    {ClsTKyoyo::col("F_SHURUI"), vb::Variant(QStringLiteral("旋盤%1").arg(n))},
                                    {ClsTKyoyo::col("F_KIGOBANGO"), vb::Variant(QStringLiteral("LX-%1").arg(n))},
                                    {ClsTKyoyo::col("F_KASUTO"), vb::Variant(QStringLiteral("1台"))},
                                    {ClsTKyoyo::col("F_SEISAKUSHA"), vb::Variant(QStringLiteral("東西機械"))},
                                    {ClsTKyoyo::col("F_SONOTA"), vb::Variant(remarks)}});
            // Under both targets, so two items in the report lack a date. The others have year 22
            // and month 4 but day 0, a date without a day.
            if (n != 2)  // item 2 has no date row
                b.row<ClsTKentiku>(item, {{ClsTKentiku::col("F_ROW"), vb::Variant(std::int32_t(1))},
                                          {ClsTKentiku::col("F_KEN_NENGO"), vb::Variant(QStringLiteral("平成"))},
                                          {ClsTKentiku::col("F_KEN_NEN"), vb::Variant(std::int32_t(22))},
                                          {ClsTKentiku::col("F_KEN_TUKI"), vb::Variant(std::int16_t(4))},
                                          {ClsTKentiku::col("F_KEN_HI"), vb::Variant(std::int16_t(0))}});
        }
    };
    // 25 items under the land and 12 under the building make 37 rows in all.
    items(k.land, 25, k.landItems);
    items(k.building, 12, k.buildingItems);
    return k;
}

// Lines "<word>1" to "<word>n", CR LF between them.
inline QString numberedLines(const QString& word, int count)
{
    // Collects the lines first and joins them, so that no CR LF follows the last one. For a count
    // of 60 the result has 59 breaks; for 0 or less the loop does not run and the result is empty.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << word + QString::number(i);
    return lines.join(QStringLiteral("\r\n"));
}

// One group code for each of the six layouts; the lands, sites and units below the groups are not
// handed back.
struct Location {
    std::int32_t report = 0;
    std::int32_t takuchi = 0, nochi = 0, rinchi = 0, takuchiNew = 0, nochiNew = 0, sanrinNew = 0;
};

// Gives all six groups the same set of item texts and lets F_TOTI_KBN, 0 to 5, choose the layout.
// What differs between two printed sections therefore comes from the layout, the format or the few
// extras passed in.
inline Location buildLocation(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("位置"));
    fillHeading(b);
    // The slash switch works together with the empty frontage text of the group 宅地 below: an item
    // that is there but empty is struck through.
    b.heading({{ClsTHyodai::col("F_SLASH_FLG"), vb::Variant(std::int16_t(1))}});
    // Code 0 stands in place of a group's code, so this option is not tied to one of the groups.
    // buildOverviews and buildFarmland turn the same option off.
    b.option(0, {{QStringLiteral("グループ名印刷"), 0}});
    const auto t = [](const QString& v) { return vb::Variant(v); };
    using G = ClsTGroup;
    Location l;
    l.report = b.report;
    // Every item of the layouts, the frontage road left to the caller.
    const auto items = [&](const QString& place) {
        return ReportBuilder::Values{
            {G::col("F_ITI_KOTU"), t(place + QStringLiteral("駅の北東方約８００ｍ、徒歩約１０分。"))},
            {G::col("F_FUKIN_JOKYO"), t(QStringLiteral("中小規模の一般住宅が建ち並ぶ住宅地域。"))},
            {G::col("F_KOHO_KOMOKU"), t(QStringLiteral("用途地域\r\n建ぺい率\r\n容積率\r\n防火規制"))},
            {G::col("F_KOHO_NAIYO"), t(QStringLiteral("第一種住居地域\r\n６０％\r\n２００％\r\n準防火地域"))},
            {G::col("F_KAKUTI_BUN"), t(QStringLiteral("間口約１２ｍ、奥行約２０ｍのほぼ長方形の土地。"))},
            {G::col("F_RIYO_JOKYO_BUN"), t(QStringLiteral("居宅の敷地として利用されている。"))},
            {G::col("F_KYOKYU_SHORI_BUN"), t(QStringLiteral("上水道、下水道、都市ガスあり。"))},
            {G::col("F_KYOKYU_CHUKI_BUN"), t(QStringLiteral("※供給処理施設の状況は聴取による。"))},
            {G::col("F_SIZEN_BUN"), t(QStringLiteral("平坦で日照良好。"))},
            {G::col("F_DORO_JOKEN_BUN"), t(QStringLiteral("幅員約３ｍの林道に接する。"))},
            {G::col("F_RYUBOKU_BUN"), t(QStringLiteral("杉の人工林、樹齢約４０年。"))},
            {G::col("F_TOKKI_JIKO_BUN"), t(QStringLiteral("特にない。"))},
        };
    };
    // Makes the group and writes its record from three parts: the shared items, the layout number
    // and the extras. The extras come last so that they can replace a shared text: 新宅地 passes
    // F_TOKKI_JIKO_BUN again, and its 60 lines take the place of 特にない。
    const auto group = [&](const char* title, int format, int kind, ReportBuilder::Values extra) {
        const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
        ReportBuilder::Values values = items(QString::fromUtf8(title));
        values.push_back({G::col("F_TOTI_KBN"), vb::Variant(std::int16_t(kind))});
        for (const auto& v : extra)
            values.push_back(v);
        b.row<ClsTGroup>(g, values);
        return g;
    };
    // The frontage text is given, but empty, which is the case for the slash. The group has two
    // lands of kind 2 and a site of kind 10 below it.
    l.takuchi = group("宅地", 3, 0, {{G::col("F_SETUMEN_BUN"), t(QString())}});
    b.node(2, QStringLiteral("1"), l.takuchi);
    b.node(2, QStringLiteral("2"), l.takuchi);
    b.node(10, QStringLiteral("3"), l.takuchi);
    l.nochi = group("農地", 1, 1, {{G::col("F_SETUMEN_BUN"), t(QStringLiteral("北側幅員約４ｍの農道"))}});
    b.node(2, QStringLiteral("11"), l.nochi);
    l.rinchi = group("林地", 1, 2, {{G::col("F_SETUMEN_BUN"), t(QStringLiteral("接面道路なし"))}});
    b.node(2, QStringLiteral("21"), l.rinchi);
    // The newer land layout, with a site of kind 12 and a unit in place of lands. Its special note
    // of 60 numbered lines is long enough to show where a text is cut at the end of a page and
    // whether a line is lost.
    l.takuchiNew = group("新宅地", 16, 3,
                         {{G::col("F_SETUMEN_BUN"), t(QStringLiteral("南側幅員約６ｍの市道"))},
                          {G::col("F_DOJO_OSEN_BUN"), t(QStringLiteral("地歴調査の結果、汚染の可能性は低い。"))},
                          {G::col("F_TOKKI_JIKO_BUN"), t(numberedLines(QStringLiteral("特記事項の行"), 60))}});
    b.node(12, QStringLiteral("ア"), l.takuchiNew);
    b.node(5, QStringLiteral("31"), l.takuchiNew);
    l.nochiNew = group("新農地", 12, 4, {{G::col("F_SETUMEN_BUN"), t(QStringLiteral("東側幅員約４ｍの農道"))}});
    b.node(2, QStringLiteral("41"), l.nochiNew);
    // No extras at all: the frontage column is not set here, whereas 宅地 sets it to an empty text.
    l.sanrinNew = group("新山林", 17, 5, {});
    b.node(2, QStringLiteral("51"), l.sanrinNew);
    return l;
}

// Nodes are listed under the group they belong to; pump and lift lie under building1, generator
// under building2.
struct Overviews {
    std::int32_t report = 0;
    std::int32_t groupA = 0, building1 = 0, annex = 0, pump = 0, lift = 0, building2 = 0, generator = 0;
    std::int32_t groupB = 0, unit201 = 0, unit202 = 0;
    std::int32_t groupC = 0, unit301 = 0;
};

// Sets fully described buildings and units beside sparse ones, so that printed overviews with all
// items and with most items missing come from one report.
inline Overviews buildOverviews(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("概況"));
    fillHeading(b);
    b.option(0, {{QStringLiteral("グループ名印刷"), 0}});
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto l = [](int v) { return vb::Variant(std::int32_t(v)); };
    const auto d = [](double v) { return vb::Variant(v); };
    using T = ClsTTate;
    using G = ClsTGroup;
    using M = ClsTMan;
    using K = ClsTKyoyo;
    using C = ClsTChinryo;
    Overviews o;
    o.report = b.report;

    o.groupA = b.group(QStringLiteral("Ａ"), 1);
    b.row<ClsTGroup>(o.groupA, {{G::col("F_ITI_KOTU"), t("○○駅の南方約５００ｍ。")}});
    b.node(2, QStringLiteral("1"), o.groupA);
    o.building1 = b.node(3, QStringLiteral("2"), o.groupA);
    // Every overview item of the building is filled here, some with several lines parted by CR LF.
    // F_FUZOKU_TITLE_PRN is 0, where the building in buildSample has 1.
    b.row<ClsTTate>(o.building1, {{T::col("F_TATE_KBN"), t("共同住宅")},
                                  {T::col("F_SIYO"), t("外壁：タイル張り\r\n屋根：陸屋根\r\n内装：クロス張り")},
                                  {T::col("F_YUKA_MEN_BUN"), t("１階　２００．００㎡\r\n２階　２００．００㎡")},
                                  {T::col("F_GENKYO_YOTO_BUN"), t("共同住宅")},
                                  {T::col("F_HINTO_BUN"), t("標準的")},
                                  {T::col("F_HOSHU_BUN"), t("普通")},
                                  {T::col("F_RIYO_JOKYO"), t("賃貸中（３０室中１室空室）")},
                                  {T::col("F_TOKKI_JIKO_BUN"), t("特にない。")},
                                  {T::col("F_FUZOKU_TITLE_PRN"), i(0)}});
    // The construction date comes as a dated row, year 5, month 4, day 1. The annex and building 3
    // below carry a ready text in F_KENTIKU_BUN instead, so both ways of giving the date occur.
    b.row<ClsTKentiku>(o.building1, {{ClsTKentiku::col("F_ROW"), l(1)},
                                     {ClsTKentiku::col("F_KEN_NENGO"), t("平成")},
                                     {ClsTKentiku::col("F_KEN_NEN"), l(5)},
                                     {ClsTKentiku::col("F_KEN_TUKI"), i(4)},
                                     {ClsTKentiku::col("F_KEN_HI"), i(1)}});
    o.annex = b.node(4, QStringLiteral("未登記"), o.building1);
    b.row<ClsTTate>(o.annex, {{T::col("F_TATE_KBN"), t("物置")}, {T::col("F_SIYO"), t("軽量鉄骨造")},
                              {T::col("F_KENTIKU_BUN"), t("建築時期不詳")}});
    o.pump = b.node(14, QStringLiteral("ポンプ"), o.building1);
    b.row<ClsTKyoyo>(o.pump, {{K::col("F_KIKAIKBN"), t("給水ポンプ設備")},
                              {K::col("F_RIYOJOKYO"), t("稼働中。定期点検あり。")},
                              {K::col("F_KENTIKU_BUN"), t("製造　平成５年\r\n設置　平成５年")}});
    o.lift = b.node(14, QStringLiteral("昇降機"), o.building1);
    // The lift has nothing but its kind: no use and no date text. Beside the pump, which has both,
    // it shows how missing items are handled.
    b.row<ClsTKyoyo>(o.lift, {{K::col("F_KIKAIKBN"), t("昇降機設備")}});
    o.building2 = b.node(3, QStringLiteral("3"), o.groupA);
    b.row<ClsTTate>(o.building2, {{T::col("F_TATE_KBN"), t("倉庫")},
                                  {T::col("F_KENTIKU_BUN"), t("昭和６０年頃新築（推定）")}});
    o.generator = b.node(14, QStringLiteral("発電機"), o.building2);
    b.row<ClsTKyoyo>(o.generator, {{K::col("F_KIKAIKBN"), t("非常用発電機")},
                                   {K::col("F_KENTIKU_BUN"), t("製造　平成１０年")}});
    // The rent roll of building 1: 30 rooms (one vacant, one rent by text,
    // deposits of 10 and 11 bytes), a row without a name, the totals row, and
    // two parking spaces, one vacant.
    for (int r = 1; r <= 30; ++r) {
        // The values every room starts from: rooms 101 to 130, a rent of 85,000 and a deposit of
        // 170,000. The five tests that follow append to this list, so each special room differs
        // from its neighbours in one point.
        ReportBuilder::Values v{{C::col("F_ROW"), l(r)},
                                {C::col("F_KUBUN"), t("住宅")},
                                {C::col("F_MEISHO"), vb::Variant(QString::number(100 + r))},
                                {C::col("F_TIN_KIN_1"), d(85000)},
                                {C::col("F_SIKI_KIN"), d(170000)},
                                {C::col("F_JIKI_TXT"), t("令和３年４月～令和５年３月")},
                                {C::col("F_TOKKI"), t("自動更新")}};
        // Room 102 is marked vacant but keeps rent, deposit and term in its record, so a vacant
        // row that leaves them out does so because of the mark.
        if (r == 2)
            v.push_back({C::col("F_KU_CHK"), i(1)});
        // Room 103 has a rent text beside the 85,000 that is still stored, so it shows whether the
        // text goes before the number.
        if (r == 3)
            v.push_back({C::col("F_YATIN_TXT"), t("相談")});
        // Counted with its commas, 12,345,678 has 10 characters and 123,456,789 in the next case
        // has 11: one on each side of a column 10 wide. Both replace the 170,000 already in the
        // list by being appended after it.
        if (r == 4)
            v.push_back({C::col("F_SIKI_KIN"), d(12345678)});
        if (r == 5)
            v.push_back({C::col("F_SIKI_KIN"), d(123456789)});
        b.row<ClsTChinryo>(o.building1, v);
    }
    // Row 31 has a type but no F_MEISHO, the row without a name.
    b.row<ClsTChinryo>(o.building1, {{C::col("F_ROW"), l(31)}, {C::col("F_KUBUN"), t("住宅")}});
    // The totals row has F_ROW 0 although it is written after rows 1 to 31. The row number marks
    // it, not the place in the order of writing.
    b.row<ClsTChinryo>(o.building1, {{C::col("F_ROW"), l(0)}, {C::col("F_MEISHO"), t("合計")}});
    // Row 32 is let by the month with a rent of 10,000; row 33 below is vacant and has no rent
    // stored at all, unlike the vacant room 102.
    b.row<ClsTChinryo>(o.building1, {{C::col("F_ROW"), l(32)}, {C::col("F_KUBUN"), t("駐車場")},
                                     {C::col("F_MEISHO"), t("P1")}, {C::col("F_TIN_KIN_1"), d(10000)},
                                     {C::col("F_JIKI_TXT"), t("月極")}});
    b.row<ClsTChinryo>(o.building1, {{C::col("F_ROW"), l(33)}, {C::col("F_KUBUN"), t("駐車場")},
                                     {C::col("F_MEISHO"), t("P2")}, {C::col("F_KU_CHK"), i(1)}});

    // The data of the whole building stands on the group's record here, and the units below
    // describe just their own rooms.
    o.groupB = b.group(QStringLiteral("Ｂ"), 16);
    b.row<ClsTGroup>(o.groupB, {{G::col("F_MANSION_TITLE"), t("マンションの名称")},
                                {G::col("F_MANSION_NAME"), t("グランドハイツ中央")},
                                {G::col("F_TATE_YOTO"), t("共同住宅")},
                                {G::col("F_KOSU"), d(48)},
                                {G::col("F_KOZO_IT"), t("鉄筋コンクリート造陸屋根８階建")},
                                {G::col("F_SIYO_IT"), t("外壁：タイル張り")},
                                {G::col("F_SETUBI_IT"), t("エレベーター１基、オートロック")},
                                {G::col("F_HINTO"), t("中程度")},
                                {G::col("F_KANRI_KETAI_BUN"), t("管理会社に全部委託")},
                                {G::col("F_KANRI_JOKYO"), t("良好")},
                                {G::col("F_TOKKI_JIKO_BUN_IT"), t("特にない。")},
                                {G::col("F_KENTIKU_BUN"), t("平成１０年３月新築")}});
    o.unit201 = b.node(5, QStringLiteral("201"), o.groupB);
    o.unit202 = b.node(5, QStringLiteral("202"), o.groupB);
    // Both units get the same text on purpose of comparison: whatever differs between them in
    // print comes from the node, not from the record.
    for (std::int32_t unit : {o.unit201, o.unit202})
        b.row<ClsTMan>(unit, {{M::col("F_KOZO_SEN"), t("鉄筋コンクリート造")},
                              {M::col("F_ITI"), t("２階部分")},
                              {M::col("F_YUKA_MEN_BUN"), t("６５．２０㎡")},
                              {M::col("F_MADORI"), t("３ＬＤＫ")},
                              {M::col("F_IJI_KANRI_BUN"), t("普通")},
                              {M::col("F_KANRI_HI"), t("管理費　月額１５，０００円\r\n修繕積立金　月額１２，０００円")},
                              {M::col("F_RIYO_JOKYO"), t("所有者が居住")}});
    // This rent row hangs on the group's code, while those of group Ａ hang on a building. The room
    // named 201 is a text and is not linked to the node of unit201.
    b.row<ClsTChinryo>(o.groupB, {{C::col("F_ROW"), l(1)}, {C::col("F_KUBUN"), t("住宅")},
                                  {C::col("F_MEISHO"), t("201")}, {C::col("F_TIN_KIN_1"), d(120000)},
                                  {C::col("F_SIKI_KIN"), d(240000)}});

    // A sparse group: the name and use of the building, and a unit with structure and upkeep. The
    // items left out are the point of comparison with group Ｂ.
    o.groupC = b.group(QStringLiteral("Ｃ"), 2);
    b.row<ClsTGroup>(o.groupC, {{G::col("F_MANSION_NAME"), t("メゾン東")}, {G::col("F_TATE_YOTO"), t("共同住宅")}});
    o.unit301 = b.node(5, QStringLiteral("301"), o.groupC);
    b.row<ClsTMan>(o.unit301, {{M::col("F_KOZO_SEN"), t("鉄骨造")}, {M::col("F_IJI_KANRI_BUN"), t("やや劣る")}});
    return o;
}

struct Farmland {
    std::int32_t report = 0;
    std::int32_t groupF = 0, groupG = 0;
};

// Sets a lease with all its terms beside one where nearly everything is missing, both in format
// 10.
inline Farmland buildFarmland(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("農地"));
    fillHeading(b);
    b.option(0, {{QStringLiteral("グループ名印刷"), 0}});
    const auto t = [](const QString& v) { return vb::Variant(v); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto l = [](int v) { return vb::Variant(std::int32_t(v)); };
    const auto d = [](double v) { return vb::Variant(v); };
    using G = ClsTGroup;
    Farmland f;
    f.report = b.report;
    f.groupF = b.group(QStringLiteral("Ｆ"), 10);
    b.node(2, QStringLiteral("1"), f.groupF);
    b.node(2, QStringLiteral("2"), f.groupF);
    // The dates fit together: the lease runs from year 1, 4/1 to year 6, 3/31, the 5 years of
    // F_KEIYAKU_NENSU. The rent of 60,000 ends on 3/31 of year 3 and the 72,000 starts the next
    // day, with no end given. Years go in as 32 bits, months and days as 16 bits.
    b.row<ClsTGroup>(f.groupF, {
        {G::col("F_TOTI_KBN"), i(4)},
        {G::col("F_SHOZAI"), t(QStringLiteral("○○市△△町字□□１２３番"))},
        {G::col("F_CHINTAI_NIN"), t(QStringLiteral("甲野太郎"))},
        {G::col("F_CHINSHAKU_NIN"), t(QStringLiteral("乙川次郎"))},
        {G::col("F_KANKEI"), t(QStringLiteral("親族"))},
        {G::col("F_KEIYAKU_MOKU"), t(QStringLiteral("耕作（水稲）"))},
        {G::col("F_KEIYAKU_MEN"), t(QStringLiteral("１，２００㎡"))},
        {G::col("F_KEIYAKU_NENGO1"), t(QStringLiteral("令和"))}, {G::col("F_KEIYAKU_NEN1"), l(1)},
        {G::col("F_KEIYAKU_TUKI1"), i(4)}, {G::col("F_KEIYAKU_HI1"), i(1)},
        {G::col("F_KEIYAKU_NENGO2"), t(QStringLiteral("令和"))}, {G::col("F_KEIYAKU_NEN2"), l(6)},
        {G::col("F_KEIYAKU_TUKI2"), i(3)}, {G::col("F_KEIYAKU_HI2"), i(31)},
        {G::col("F_KEIYAKU_NENSU"), l(5)},
        {G::col("F_KEIYAKU_NAIYO"), t(QStringLiteral("期間満了の際は協議により更新する。"))},
        {G::col("F_TIN1_NENGO1"), t(QStringLiteral("令和"))}, {G::col("F_TIN1_NEN1"), l(1)},
        {G::col("F_TIN1_TUKI1"), i(4)}, {G::col("F_TIN1_HI1"), i(1)},
        {G::col("F_TIN1_NENGO2"), t(QStringLiteral("令和"))}, {G::col("F_TIN1_NEN2"), l(3)},
        {G::col("F_TIN1_TUKI2"), i(3)}, {G::col("F_TIN1_HI2"), i(31)},
        {G::col("F_TIN1_KIN_TXT"), t(QStringLiteral("年額"))}, {G::col("F_TIN1_KIN"), d(60000)},
        {G::col("F_TIN3_NENGO1"), t(QStringLiteral("令和"))}, {G::col("F_TIN3_NEN1"), l(3)},
        {G::col("F_TIN3_TUKI1"), i(4)}, {G::col("F_TIN3_HI1"), i(1)},
        {G::col("F_TIN3_KIN_TXT"), t(QStringLiteral("年額"))}, {G::col("F_TIN3_KIN"), d(72000)},
        {G::col("F_KENRI_KIN"), d(300000)},
        {G::col("F_SIKI_KIN"), d(12345678)},
        {G::col("F_TAINO"), t(QStringLiteral("なし"))},
        {G::col("F_TOKUYAKU"), t(numberedLines(QStringLiteral("特約の条項"), 60))},
        {G::col("F_KEUYAKU_UMU"), t(QStringLiteral("有"))},
        {G::col("F_TODOKE"), t(QStringLiteral("農地法第３条の許可あり"))},
        {G::col("F_TOKI_UMU"), t(QStringLiteral("無"))},
        {G::col("F_KEIYAKU_NENGO3"), t(QStringLiteral("平成"))}, {G::col("F_KEIYAKU_NEN3"), l(20)},
        {G::col("F_KEIYAKU_TUKI3"), i(4)}, {G::col("F_KEIYAKU_HI3"), i(1)},
        {G::col("F_SENYU_NENGO"), t(QStringLiteral("平成"))}, {G::col("F_SENYU_NEN"), l(20)},
        {G::col("F_SENYU_TUKI"), i(4)}, {G::col("F_SENYU_HI"), i(1)},
        {G::col("F_TEITO_NENGO"), t(QStringLiteral("令和"))}, {G::col("F_TEITO_NEN"), l(2)},
        {G::col("F_TEITO_TUKI"), i(10)}, {G::col("F_TEITO_HI"), i(5)},
    });
    // F_TOTI_KBN is 1 here against 4 in group Ｆ, and the lessee is the one lease term given. All
    // dates and amounts are left unset, so the print has to manage without them.
    f.groupG = b.group(QStringLiteral("Ｇ"), 10);
    b.node(2, QStringLiteral("5"), f.groupG);
    b.row<ClsTGroup>(f.groupG, {{G::col("F_TOTI_KBN"), i(1)}, {G::col("F_CHINSHAKU_NIN"), t(QStringLiteral("丙山三郎"))}});
    return f;
}

struct Valuation {
    std::int32_t report = 0;
    std::int32_t groupA = 0, land1 = 0, land2 = 0, land3 = 0, land4 = 0, site5 = 0, site6 = 0;
    std::int32_t groupB = 0, land7 = 0;
    std::int32_t groupC = 0, siteA = 0, siteB = 0, siteC = 0;
};

// Builds lands and sites whose stored price is mostly the product of their stored factors, so that
// a printed row can be checked by hand. Lots are assigned by text on the node, not by a parent.
inline Valuation buildValuation(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("算出"));
    fillHeading(b);
    const auto t = [](const QString& v) { return vb::Variant(v); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    // Gives the lot as tree values for node(). The number is a text, so "10" comes before "2" when
    // compared as text and after it as a number; group Ａ has both lots to show which order is
    // used.
    const auto lot = [](const char* v) { return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromUtf8(v))}}; };
    const auto d = [](double v) { return vb::Variant(v); };
    using T = ClsTToti;
    // A land: standard price, difference, area, fit, type, base price.
    const auto land = [&](std::int32_t node, double hyojun, double kobetu, double area, double tate, int ruikei,
                          double kiso, const ReportBuilder::Values& more = {}) {
        // Defaults for an owned land held whole: share 1/1, market rate 1, right 所有権 at ratio 1,
        // and the covered-range and site-right prices both equal to the base price. A caller that
        // passes another right must also pass its ratio and price, as these are not derived from
        // each other.
        ReportBuilder::Values v{{T::col("F_HYOJUN_KAKAKU"), d(hyojun)}, {T::col("F_KOBETU_RITU"), d(kobetu)},
                                {T::col("F_TISEKI_CALC"), d(area)},     {T::col("F_TATE_RITU"), d(tate)},
                                {T::col("F_RUIKEI"), i(ruikei)},        {T::col("F_KISO_KAKAKU"), d(kiso)},
                                {T::col("F_SIKITI_HANI_KAKAKU"), d(kiso)}, {T::col("F_KYOYU_BUNSI"), d(1)},
                                {T::col("F_KYOYU_BUNBO"), d(1)},        {T::col("F_TOTI_SIJO_RITU"), d(1)},
                                {T::col("F_SIKITI_NAIYO"), t(QStringLiteral("所有権"))}, {T::col("F_SIKITI_RITU"), d(1)},
                                {T::col("F_SIKITI_KAKAKU"), d(kiso)}};
        for (const auto& m : more)
            v.push_back(m);
        b.row<ClsTToti>(node, v);
    };
    Valuation v;
    v.report = b.report;

    v.groupA = b.group(QStringLiteral("Ａ"), 0);
    // Three options turned on, one for each extra column of group Ａ. Group Ｂ below has no option
    // call, which is how its options stay off.
    b.option(v.groupA, {{QStringLiteral("共有持分割合"), 1}, {QStringLiteral("市場性修正率"), 1},
                        {QStringLiteral("建付減価"), 1}});
    v.land1 = b.node(2, QStringLiteral("1"), v.groupA, lot("1"));
    land(v.land1, 150000, 1.05, 200.5, 0.95, 0, 9993025,
         {{T::col("F_KYOYU_BUNSI"), d(1)}, {T::col("F_KYOYU_BUNBO"), d(3)}, {T::col("F_TOTI_SIJO_RITU"), d(0.9)}});
    v.land2 = b.node(2, QStringLiteral("2"), v.groupA, lot("1"));
    // Vacant land has type 1 and a fit of 1, so the price is the plain product: 150,000 x 0.98 x
    // 120.25 = 17,676,750.
    land(v.land2, 150000, 0.98, 120.25, 1, 1, 17676750);
    v.land3 = b.node(2, QStringLiteral("3"), v.groupA, lot("10"));
    land(v.land3, 98000, 1, 330, 1, 1, 32340000);
    v.land4 = b.node(2, QStringLiteral("4"), v.groupA, lot("2"));
    // A fit above 1 raises the price: 120,000 x 100 x 1.05 = 12,600,000. The lease is worth 0.6 of
    // that, 7,560,000, which is stored separately and must follow if the base price changes.
    land(v.land4, 120000, 1, 100, 1.05, 0, 12600000,
         {{T::col("F_SIKITI_NAIYO"), t(QStringLiteral("賃借権"))}, {T::col("F_SHAKUTI_RITU"), d(0.6)},
          {T::col("F_SIKITI_RITU"), d(0.6)}, {T::col("F_SIKITI_KAKAKU"), d(7560000)}});
    // Kind 10 is a site outside the case and kind 15, below, one outside the petition. Both share
    // lots with the lands. Here 150,000 x 0.95 x 50 x 0.95 = 6,768,750, and 0.3 of it is
    // 2,030,625.
    v.site5 = b.node(10, QStringLiteral("5"), v.groupA, lot("1"));
    land(v.site5, 150000, 0.95, 50, 0.95, 0, 6768750,
         {{T::col("F_SIKITI_NAIYO"), t(QStringLiteral("使用借権"))}, {T::col("F_SIKITI_RITU"), d(0.3)},
          {T::col("F_SIKITI_KAKAKU"), d(2030625)}});
    v.site6 = b.node(15, QStringLiteral("6"), v.groupA, lot("2"));
    land(v.site6, 120000, 1, 40, 1, 0, 4800000,
         {{T::col("F_SIKITI_NAIYO"), t(QStringLiteral("賃借権"))}, {T::col("F_SIKITI_RITU"), d(0.6)},
          {T::col("F_SIKITI_KAKAKU"), d(2880000)}});
    // Lot texts are records under the group, matched by lot number and not by node. Lots "1" and
    // "10" have one and lot "2" has none.
    b.row<ClsTKakuti>(v.groupA, {{ClsTKakuti::col("F_KAKUTI_NO"), t(QStringLiteral("1"))},
                                 {ClsTKakuti::col("F_TOTI_RIYU_BUN"), t(QStringLiteral("標準画地との比較により査定した。"))},
                                 {ClsTKakuti::col("F_HOSEI_BUN"), t(QStringLiteral("個別格差は角地による。"))}});
    // The text starts with a CR LF, so it shows what becomes of an empty first line.
    b.row<ClsTKakuti>(v.groupA, {{ClsTKakuti::col("F_KAKUTI_NO"), t(QStringLiteral("10"))},
                                 {ClsTKakuti::col("F_TOTI_RIYU_BUN"), t(QStringLiteral("\r\n更地として査定した。"))}});
    b.row<ClsTGroup>(v.groupA, {{ClsTGroup::col("F_SIKITI_BUN"), t(QStringLiteral("敷地利用権は借地権の割合による。"))},
                                {ClsTGroup::col("F_SONOTA_BUN"), t(QStringLiteral("その他特記事項はない。"))}});

    v.groupB = b.group(QStringLiteral("Ｂ"), 0);
    v.land7 = b.node(2, QStringLiteral("7"), v.groupB, lot("1"));
    // The base price is 200,000 x 150 x 0.9 = 27,000,000, while the covered range is set to
    // 18,000,000. In the other lands the two are equal, so this is the land that tells which of
    // them a table reads.
    land(v.land7, 200000, 1, 150, 0.9, 0, 27000000,
         {{T::col("F_SIKITI_HANI_KAKAKU"), d(18000000)}, {T::col("F_SIKITI_KAKAKU"), d(18000000)}});

    // In this group F_SIKITI_RITU is no longer a fraction by itself but the numerator over
    // F_SIKITI_RITU2, as in buildMokuteki.
    v.groupC = b.group(QStringLiteral("Ｃ"), 13);
    v.siteA = b.node(12, QStringLiteral("A"), v.groupC, lot("1"));
    land(v.siteA, 300000, 1.02, 1234.56, 0.9, 0, 340101590,
         {{T::col("F_SIKITI_RITU"), d(6543)}, {T::col("F_SIKITI_RITU2"), d(123456)},
          {T::col("F_SIKITI_KAKAKU"), d(18025393)}});
    v.siteB = b.node(12, QStringLiteral("B"), v.groupC, lot("1"));
    // Traced: 300,000 x 500 x 0.9 = 135,000,000; times the lease ratio 0.7 is 94,500,000; times
    // 1,234,567 / 123,456,789, almost exactly 0.01, gives 945,000. The ratio 0.7 is what makes
    // this the leased site.
    land(v.siteB, 300000, 1, 500, 0.9, 0, 135000000,
         {{T::col("F_SIKITI_NAIYO"), t(QStringLiteral("定期借地権"))}, {T::col("F_SHAKUTI_RITU"), d(0.7)},
          {T::col("F_SIKITI_RITU"), d(1234567)}, {T::col("F_SIKITI_RITU2"), d(123456789)},
          {T::col("F_SIKITI_KAKAKU"), d(945000)}});
    v.siteC = b.node(12, QStringLiteral("C"), v.groupC, lot("2"));
    // No lease ratio here, as the site is owned: 250,000 x 800 = 200,000,000, and the same share
    // of about 0.01 leaves 2,000,000.
    land(v.siteC, 250000, 1, 800, 1, 0, 200000000,
         {{T::col("F_SIKITI_RITU"), d(1234567)}, {T::col("F_SIKITI_RITU2"), d(123456789)},
          {T::col("F_SIKITI_KAKAKU"), d(2000000)}});
    return v;
}

// Lands and trees are numbered within their group: landS1 and trees1 are in lot "1", landS2 and
// trees2 in lot "2", and landS3 stands in lot "3" without trees.
struct Norin {
    std::int32_t report = 0;
    std::int32_t groupN = 0, landN1 = 0, landN2 = 0, landN3 = 0;
    std::int32_t groupM = 0, landM1 = 0;
    std::int32_t groupL = 0, landL1 = 0;
    std::int32_t groupK = 0, landK1 = 0;
    std::int32_t groupS = 0, landS1 = 0, landS2 = 0, landS3 = 0, trees1 = 0, trees2 = 0;
    std::int32_t groupE = 0;
};

// Runs one land formula through many settings of the group options. Each stored value is the
// worked result for its group, so changing an option, a rate or an amount means working out the
// value again.
inline Norin buildNorin(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("農林"));
    fillHeading(b);
    // With this switch on, standing trees of no value are left out; lot "2" of group Ｓ is the case
    // for it.
    b.heading({{ClsTHyodai::col("F_RYUBOKU_UTIWAKE_PRN_CHK"), vb::Variant(std::int16_t(1))}});
    const auto t = [](const QString& v) { return vb::Variant(v); };
    const auto d = [](double v) { return vb::Variant(v); };
    const auto lot = [](const char* v) { return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromUtf8(v))}}; };
    using T = ClsTToti;
    using K = ClsTKakuti;
    // A land: standard price, difference, area, then the rest of its factors and its value.
    const auto land = [&](std::int32_t node, double hyojun, double kobetu, double area, double value,
                          const ReportBuilder::Values& more) {
        // The value goes into both F_KISO_KAKAKU and F_HYOKAGAKU. F_QUELBO_RITU is 0.7 for every
        // land and is already part of the value passed in.
        ReportBuilder::Values v{{T::col("F_HYOJUN_KAKAKU"), d(hyojun)}, {T::col("F_KOBETU_RITU"), d(kobetu)},
                                {T::col("F_TISEKI_CALC"), d(area)},     {T::col("F_KYOYU_BUNSI"), d(1)},
                                {T::col("F_KYOYU_BUNBO"), d(1)},        {T::col("F_QUELBO_RITU"), d(0.7)},
                                {T::col("F_KISO_KAKAKU"), d(value)},    {T::col("F_HYOKAGAKU"), d(value)}};
        for (const auto& m : more)
            v.push_back(m);
        b.row<ClsTToti>(node, v);
    };
    // The arguments stand in the order S, M, K, P of the description at the top: occupancy,
    // market, other deduction, share. They are plain integers, so a swapped pair would compile
    // without notice.
    const auto options = [&](std::int32_t group, int senyu, int market, int kojo, int share) {
        b.option(group, {{QStringLiteral("占有減価"), senyu}, {QStringLiteral("市場性修正率"), market},
                         {QStringLiteral("その他の控除減価"), kojo}, {QStringLiteral("共有持分割合"), share}});
    };
    // One record for each lot under the group, with its two texts and the lot's value. A lot that
    // is never passed here has no row at all, as lot "2" of group Ｎ.
    const auto lotRow = [&](std::int32_t group, const char* no, const char* riyu, const char* hosei, double value) {
        b.row<ClsTKakuti>(group, {{K::col("F_KAKUTI_NO"), t(QString::fromUtf8(no))},
                                  {K::col("F_TOTI_RIYU_BUN"), t(QString::fromUtf8(riyu))},
                                  {K::col("F_HOSEI_BUN"), t(QString::fromUtf8(hosei))},
                                  {K::col("F_IKKATU_KAKAKU"), d(value)}});
    };
    const auto closing = [&](std::int32_t group) {
        b.row<ClsTGroup>(group, {{ClsTGroup::col("F_RYUBOKU_UTIWAKE_BUN"), t(QStringLiteral("立木の内訳は別表のとおり。"))},
                                 {ClsTGroup::col("F_SONOTA_BUN"), t(QStringLiteral("その他特記事項はない。"))}});
    };
    Norin n;
    n.report = b.report;

    n.groupN = b.group(QStringLiteral("Ｎ"), 10);
    options(n.groupN, 1, 1, 0, 1);
    n.landN1 = b.node(2, QStringLiteral("1"), n.groupN, lot("1"));
    // Traced: 5,000 x 0.95 x 1,200 = 5,700,000; occupancy 0.8 gives 4,560,000; the share 1/3 gives
    // 1,520,000; market 0.9 gives 1,368,000; 0.7 gives 957,600; the deduction 0.9 gives 861,840.
    land(n.landN1, 5000, 0.95, 1200, 861840,
         {{T::col("F_SENYU_RITU"), d(0.8)}, {T::col("F_KYOYU_BUNBO"), d(3)}, {T::col("F_TOTI_SIJO_RITU"), d(0.9)},
          {T::col("F_KOJO_RITU"), d(0.9)}});
    n.landN2 = b.node(2, QStringLiteral("2"), n.groupN, lot("1"));
    // Occupancy and deduction rates of 0 count as not applied, not as factors: 5,000 x 800 x 0.7 =
    // 2,800,000. Multiplied in, they would make the land worth nothing.
    land(n.landN2, 5000, 1, 800, 2800000,
         {{T::col("F_SENYU_RITU"), d(0)}, {T::col("F_TOTI_SIJO_RITU"), d(1)}, {T::col("F_KOJO_RITU"), d(0)}});
    n.landN3 = b.node(2, QStringLiteral("3"), n.groupN, lot("2"));
    // 4,000 x 500 = 2,000,000, then 0.9, 0.7 and 0.95 lead to 1,197,000. The share stays at the
    // default 1/1.
    land(n.landN3, 4000, 1, 500, 1197000,
         {{T::col("F_SENYU_RITU"), d(0.9)}, {T::col("F_TOTI_SIJO_RITU"), d(1)}, {T::col("F_KOJO_RITU"), d(0.95)}});
    lotRow(n.groupN, "1", "近隣の農地との比較により査定した。", "個別格差は日照による。", 0);
    closing(n.groupN);

    n.groupM = b.group(QStringLiteral("Ｍ"), 10);
    // Occupancy 2 and deduction 1 work with amounts in place of rates: 3,000 x 1,000 x 0.7 =
    // 2,100,000, less 200,000 and 100,000, leaves 1,800,000.
    options(n.groupM, 2, 0, 1, 0);
    n.landM1 = b.node(2, QStringLiteral("4"), n.groupM, lot("1"));
    land(n.landM1, 3000, 1, 1000, 1800000, {{T::col("F_SENYU_GAKU"), d(200000)}, {T::col("F_KOJO_GAKU"), d(100000)}});

    n.groupL = b.group(QStringLiteral("Ｌ"), 10);
    // The deduction is switched to 2, and the land has neither a deduction rate nor an amount:
    // 2,000 x 1.1 x 600 = 1,320,000, times 0.85 and 0.7, is 785,400.
    options(n.groupL, 3, 3, 2, 0);
    n.landL1 = b.node(2, QStringLiteral("5"), n.groupL, lot("1"));
    land(n.landL1, 2000, 1.1, 600, 785400, {{T::col("F_SENYU_RITU"), d(0.85)}});

    n.groupK = b.group(QStringLiteral("Ｋ"), 10);
    // All options are 0, yet the rates still enter the value: 6,000 x 300 x 0.9 x 0.7 x 0.95 =
    // 1,077,300. So 0 for occupancy and for the deduction goes with a rate, as in group Ｎ for the
    // deduction.
    options(n.groupK, 0, 0, 0, 0);
    // Made without a lot, so the node has no lot number to be grouped or matched by.
    n.landK1 = b.node(2, QStringLiteral("6"), n.groupK);
    land(n.landK1, 6000, 1, 300, 1077300, {{T::col("F_SENYU_RITU"), d(0.9)}, {T::col("F_KOJO_RITU"), d(0.95)}});

    n.groupS = b.group(QStringLiteral("Ｓ"), 11);
    options(n.groupS, 2, 0, 1, 0);
    n.landS1 = b.node(2, QStringLiteral("7"), n.groupS, lot("1"));
    // 450 x 400,000 x 0.7 = 126,000,000. With the trees' 45,678,900 the lot comes to 171,678,900,
    // the figure in the first lotRow call below.
    land(n.landS1, 450, 1, 400000, 126000000, {});
    n.trees1 = b.node(13, QStringLiteral("8"), n.groupS, lot("1"));
    // Row 0 holds the total and text of the trees; row 1 is a line of the detail sheet. The line's
    // 999 and its own text differ from row 0, so it shows if a reader takes the wrong row.
    b.row<ClsTRyuboku>(n.trees1, {{ClsTRyuboku::col("F_ROW"), vb::Variant(std::int32_t(0))},
                                  {ClsTRyuboku::col("F_RYUBOKU_BUN"), t(QStringLiteral("立木は杉の人工林である。"))},
                                  {ClsTRyuboku::col("F_IKKATU_KAKAKU"), d(45678900)},
                                  {ClsTRyuboku::col("F_HYOKAGAKU"), d(45678900)}});
    b.row<ClsTRyuboku>(n.trees1, {{ClsTRyuboku::col("F_ROW"), vb::Variant(std::int32_t(1))},
                                  {ClsTRyuboku::col("F_RYUBOKU_BUN"), t(QStringLiteral("明細行の文章"))},
                                  {ClsTRyuboku::col("F_IKKATU_KAKAKU"), d(999)}});
    n.landS2 = b.node(2, QStringLiteral("9"), n.groupS, lot("2"));
    land(n.landS2, 300, 1, 100000, 21000000, {});
    n.trees2 = b.node(13, QStringLiteral("10"), n.groupS, lot("2"));
    // The trees sum to 0 but still have a text, so leaving them out because of the heading's
    // switch drops that text too. The lot's value is then the land alone, 21,000,000.
    b.row<ClsTRyuboku>(n.trees2, {{ClsTRyuboku::col("F_ROW"), vb::Variant(std::int32_t(0))},
                                  {ClsTRyuboku::col("F_RYUBOKU_BUN"), t(QStringLiteral("幼齢林のため価格は認めない。"))},
                                  {ClsTRyuboku::col("F_IKKATU_KAKAKU"), d(0)}});
    n.landS3 = b.node(2, QStringLiteral("11"), n.groupS, lot("3"));
    // 250 x 0.9 x 50,000 = 11,250,000; times 0.7 is 7,875,000; less 375,000 and 500,000 leaves
    // 7,000,000.
    land(n.landS3, 250, 0.9, 50000, 7000000, {{T::col("F_SENYU_GAKU"), d(375000)}, {T::col("F_KOJO_GAKU"), d(500000)}});
    lotRow(n.groupS, "1", "林地の取引事例との比較により査定した。", "地積は実測による。", 171678900);
    lotRow(n.groupS, "2", "同上。", "", 21000000);
    lotRow(n.groupS, "3", "同上。", "", 7000000);
    closing(n.groupS);

    // A forest group with closing texts and no nodes, lot rows or options, for the case of a
    // chapter without anything to list.
    n.groupE = b.group(QStringLiteral("Ｅ"), 11);
    closing(n.groupE);
    return n;
}

// Format-0 cost tables: a building without annexes (share 1/3), one with two
// annexes of which one is not evaluated, one with an annex amount and no annex
// (a share with a 10-digit part); group Ｅ the same buildings with the market column.
// Group Ｋ (format 0, "供用市場性修正率" 1, F_IKKATU_CHK 0): land 5 of lot "1"
// carrying the machinery item 機1 (not in the catalogue, straight-line rate,
// a class text of three lines, a present-value text) and building 6 of lot
// "2" carrying 機2 (in the catalogue, a directly assessed price); appraised
// values summing beyond the 32-bit range.
struct Buildings {
    // The codes of group Ｄ come first; of its twin with the market column just the group, the
    // building with annexes and the evaluated annex are kept. The kikai codes belong to group Ｋ.
    std::int32_t report = 0;
    std::int32_t group = 0, land = 0, plain = 0, main = 0, annexA = 0, annexB = 0, amount = 0;
    std::int32_t marketGroup = 0, marketMain = 0, marketAnnex = 0;
    std::int32_t kikaiGroup = 0, kikaiLand = 0, kikaiBuilding = 0, kikai1 = 0, kikai2 = 0;
};

// Builds the same set of buildings twice in one loop, without and with the market column, then
// adds the separate machinery group Ｋ.
inline Buildings buildBuildings(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("建物積算"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    using T = ClsTTate;
    // The cost row of a building or annex. The price passed in is replacement cost x area x rate
    // and must be worked out by the caller; the market rate 0.9 is stored in every row but is not
    // part of it.
    const auto cost = [&](std::int32_t node, double genka, double area, double rate, double price,
                          const ReportBuilder::Values& more = {}) {
        ReportBuilder::Values v{{T::col("F_SAICHITATU_GENKA"), d(genka)}, {T::col("F_YUKA_MEN_CALC"), d(area)},
                                {T::col("F_GENKA_RITU"), d(rate)},        {T::col("F_TEI_GENKA_RITU"), d(0.35)},
                                {T::col("F_KYOYU_BUNSI"), d(1)},          {T::col("F_KYOYU_BUNBO"), d(1)},
                                {T::col("F_TATE_SIJO_RITU"), d(0.9)},     {T::col("F_TATE_KAKAKU"), d(price)}};
        for (const auto& m : more)
            v.push_back(m);
        b.row<ClsTTate>(node, v);
    };
    Buildings s;
    s.report = b.report;
    // The value of market serves three ends: the group's title, the option, and which codes of the
    // struct are filled. The stored figures are the same in both turns, so the two groups' tables
    // differ through the option.
    for (int market : {0, 1}) {
        const std::int32_t group = b.group(market ? QStringLiteral("Ｅ") : QStringLiteral("Ｄ"), 0);
        b.option(group, {{QStringLiteral("共有持分割合"), 1}, {QStringLiteral("市場性修正率"), market}});
        b.row<ClsTGroup>(group, {{ClsTGroup::col("F_TATE_RIYU_BUN"), t("再調達原価に現価率を乗じて査定した。")}});
        const std::int32_t land = b.node(2, QStringLiteral("1"), group);
        b.row<ClsTToti>(land, {{ClsTToti::col("F_KISO_KAKAKU"), d(10000000)}});
        const std::int32_t plain = b.node(3, QStringLiteral("2"), group);
        // 200,000 x 120.5 x 0.4 = 9,640,000, and the share 1/3 leaves 3,213,333, with the fraction
        // dropped.
        cost(plain, 200000, 120.5, 0.4, 3213333,
             {{T::col("F_KYOYU_BUNSI"), d(1)}, {T::col("F_KYOYU_BUNBO"), d(3)},
              {T::col("F_GENKA_BUN"), t("経年による減価を考慮した。")}});
        const std::int32_t main = b.node(3, QStringLiteral("3"), group);
        // 180,000 x 100 x 0.5 = 9,000,000, plus 300,000 for the annexes, gives the base price
        // 9,300,000. The 300,000 is annex イ alone. F_TEI_GENKA_RITU is appended again as 0.45 and
        // so takes the place of the default 0.35.
        cost(main, 180000, 100, 0.5, 9000000,
             {{T::col("F_FUZOKU_KAKAKU"), d(300000)}, {T::col("F_KISO_KAKAKU"), d(9300000)},
              {T::col("F_SAIYO_GENKA_CHK"), i(1)}, {T::col("F_TEI_GENKA_RITU"), d(0.45)},
              {T::col("F_FUZOKU_TITLE_PRN"), i(0)}});
        const std::int32_t annexA = b.node(4, QStringLiteral("イ"), main);
        cost(annexA, 50000, 20, 0.3, 300000, {{T::col("F_GENKA_BUN"), t("物置は簡易な造りである。")}});
        // F_HYOKA_CHK 0 takes annex ロ out of the evaluation. It still has a cost row of 150,000,
        // which must not turn up in the main building's annex amount.
        const std::int32_t annexB = b.node(4, QStringLiteral("ロ"), main, {{ClsTTree::col("F_HYOKA_CHK"), i(0)}});
        cost(annexB, 50000, 10, 0.3, 150000);
        const std::int32_t amount = b.node(3, QStringLiteral("4"), group);
        // An annex amount of 500,000 without any annex node: 150,000 x 80 x 0.6 = 7,200,000, plus
        // 500,000, is 7,700,000. The share's parts have ten digits and the denominator is beyond
        // 32 bits, hence the literal written as a double; the share is not worked into the price.
        cost(amount, 150000, 80, 0.6, 7200000,
             {{T::col("F_FUZOKU_KAKAKU"), d(500000)}, {T::col("F_KISO_KAKAKU"), d(7700000)},
              {T::col("F_FUZOKU_TITLE_PRN"), i(1)}, {T::col("F_KYOYU_BUNSI"), d(1234567890)},
              {T::col("F_KYOYU_BUNBO"), d(9876543210.0)}});
        if (market) {
            s.marketGroup = group;
            s.marketMain = main;
            s.marketAnnex = annexA;
        } else {
            s.group = group;
            s.land = land;
            s.plain = plain;
            s.main = main;
            s.annexA = annexA;
            s.annexB = annexB;
            s.amount = amount;
        }
    }
    // The machinery group has two holders in different lots, each with one item, so an item can be
    // followed to its holder and from there to the lot.
    s.kikaiGroup = b.group(QStringLiteral("Ｋ"), 0);
    b.option(s.kikaiGroup, {{QStringLiteral("供用市場性修正率"), 1}});
    b.row<ClsTGroup>(s.kikaiGroup,
                     {{ClsTGroup::col("F_KYOYO_RIYU_BUN"), t("機械器具等は再調達原価に現価率を乗じて査定した。")},
                      {ClsTGroup::col("F_IKKATU_CHK"), i(0)}});
    const auto lotOf = [](const char* no) {
        return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromUtf8(no))}};
    };
    s.kikaiLand = b.node(2, QStringLiteral("5"), s.kikaiGroup, lotOf("1"));
    // The land's value splits in two: 1,498,920,000 for itself and 1,080,000 for the item below
    // it, together 1,500,000,000. F_KIKAI_NASHI repeats the 1,080,000, as that item is not in the
    // catalogue.
    b.row<ClsTToti>(s.kikaiLand, {{ClsTToti::col("F_KISO_KAKAKU"), d(1480000000)},
                                  {ClsTToti::col("F_UCHIWAKE_KAKAKU"), d(1498920000)},
                                  {ClsTToti::col("F_KIKAI_NASHI"), d(1080000)},
                                  {ClsTToti::col("F_HYOKAGAKU"), d(1500000000)}});
    s.kikaiBuilding = b.node(3, QStringLiteral("6"), s.kikaiGroup, lotOf("2"));
    // The base price is 250,000 x 4,000 x 0.8 = 800,000,000. The value splits into 1,199,500,000
    // and the item's 500,000; F_KIKAI_NASHI is 0 because that item is in the catalogue. With the
    // land's 1,500,000,000 the values reach 2,700,000,000, above the signed 32-bit limit of
    // 2,147,483,647, and the 0.4 at the end adds a fraction.
    cost(s.kikaiBuilding, 250000, 4000, 0.8, 800000000,
         {{T::col("F_KISO_KAKAKU"), d(800000000)}, {T::col("F_UCHIWAKE_KAKAKU"), d(1199500000)},
          {T::col("F_KIKAI_NASHI"), d(0)}, {T::col("F_HYOKAGAKU"), d(1200000000.4)}});
    using K = ClsTKyoyo;
    s.kikai1 = b.node(14, QStringLiteral("機1"), s.kikaiLand);
    // F_MOKUROKU_UMU_KBN 0 means not in the catalogue. The price is 3,000,000 x 0.4 x 0.9 =
    // 1,080,000, so with F_SAIYO_GENKA_CHK 0 the rate 0.4 of F_GENKA_RITU counts and the 0.3
    // beside it does not.
    b.row<ClsTKyoyo>(s.kikai1, {{K::col("F_MOKUROKU_UMU_KBN"), i(0)},
                                {K::col("F_KIKAIKBN"), t("旋盤及び附属の工作機械一式（据付工事を含む）")},
                                {K::col("F_SHUTOKU_KAKAKU"), d(3000000)},
                                {K::col("F_SAIYO_GENKA_CHK"), i(0)},
                                {K::col("F_GENKA_RITU"), d(0.4)},
                                {K::col("F_TEI_GENKA_RITU"), d(0.3)},
                                {K::col("F_KISO_SIJO_RITU"), d(0.9)},
                                {K::col("F_KISO_KAKAKU"), d(1080000)},
                                {K::col("F_GENKA_BUN"), t("経過年数と耐用年数により現価率を査定した。")}});
    s.kikai2 = b.node(14, QStringLiteral("機2"), s.kikaiBuilding);
    // F_SAIYO_GENKA_CHK 3 is the directly assessed price: the 500,000 stands by itself and is not
    // a product of the 7,777,777 and the 0.5 stored with it. A print that multiplied them would
    // show a different number.
    b.row<ClsTKyoyo>(s.kikai2, {{K::col("F_MOKUROKU_UMU_KBN"), i(1)},
                                {K::col("F_KIKAIKBN"), t("空調設備")},
                                {K::col("F_SHUTOKU_KAKAKU"), d(7777777)},
                                {K::col("F_SAIYO_GENKA_CHK"), i(3)},
                                {K::col("F_GENKA_RITU"), d(0.5)},
                                {K::col("F_KISO_KAKAKU"), d(500000)}});
    return s;
}

// The three machinery codes belong to group Ｙ: kikaiA and kikaiB lie under land8, kikaiC under
// building9.
struct Hantei {
    std::int32_t report = 0;
    std::int32_t groupV = 0, land1 = 0, land2 = 0, building3 = 0;
    std::int32_t groupW = 0, land4 = 0, building5 = 0;
    std::int32_t groupX = 0, land6 = 0, building7 = 0;
    std::int32_t groupY = 0, land8 = 0, building9 = 0, kikaiA = 0, kikaiB = 0, kikaiC = 0;
};

// Fills lands and buildings with one common set of value columns and lets the group options decide
// which of them matter. Many stored columns are therefore there to be left out of the print in
// groups whose options do not call for them.
inline Hantei buildHantei(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("判定"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    const auto lot = [](const char* v) {
        return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromUtf8(v))}};
    };
    // The value-table columns of a land or building record.
    const auto values = [&](const TableRecord& rec, double kiso, double sikiti, double senyu, double hyokagaku) {
        // Columns are looked up by name in the record handed in, because land and building are
        // different record types that share these names. A column missing from either type could
        // not go in this list.
        const auto col = [&](const char* c) { return rec.ColIndex(QString::fromLatin1(c)); };
        // Two columns follow from the arguments: the occupancy amount is the rate times 1,000,000,
        // so 0.1 gives 100,000, and F_UCHIWAKE_KAKAKU is the value less 100,000. The share is 1/1
        // unless the caller appends another.
        return ReportBuilder::Values{{col("F_KISO_KAKAKU"), d(kiso)},     {col("F_SIKITI_KAKAKU"), d(sikiti)},
                                     {col("F_KYOYU_BUNSI"), d(1)},        {col("F_KYOYU_BUNBO"), d(1)},
                                     {col("F_SIJO_RITU"), d(0.9)},        {col("F_QUELBO_RITU"), d(0.7)},
                                     {col("F_SENYU_RITU"), d(senyu)},     {col("F_SENYU_GAKU"), d(senyu * 1000000)},
                                     {col("F_KOJO_RITU"), d(0.95)},       {col("F_KOJO_GAKU"), d(250000)},
                                     {col("F_HIKIUKESAIMU"), d(1200000)}, {col("F_HYOKAGAKU"), d(hyokagaku)},
                                     {col("F_UCHIWAKE_KAKAKU"), d(hyokagaku - 100000)}};
    };
    const auto toti = [&](std::int32_t node, int ruikei, double kiso, double sikiti, double senyu, double hyokagaku,
                          const ReportBuilder::Values& more = {}) {
        // This record object serves for the column lookup alone; what is written is the list of
        // values, through b.row.
        ClsTToti rec;
        auto v = values(rec, kiso, sikiti, senyu, hyokagaku);
        v.push_back({ClsTToti::col("F_RUIKEI"), i(ruikei)});
        for (const auto& m : more)
            v.push_back(m);
        b.row<ClsTToti>(node, v);
    };
    const auto tate = [&](std::int32_t node, double kiso, double sikiti, double senyu, double hyokagaku,
                          const ReportBuilder::Values& more = {}) {
        ClsTTate rec;
        auto v = values(rec, kiso, sikiti, senyu, hyokagaku);
        for (const auto& m : more)
            v.push_back(m);
        b.row<ClsTTate>(node, v);
    };
    const auto texts = [&](std::int32_t group, int ikkatu, const ReportBuilder::Values& more = {}) {
        // Every group gets the same three texts, and ikkatu goes to F_IKKATU_CHK: 0 for a lump
        // sum, 2 for lump sums lot by lot.
        ReportBuilder::Values v{{ClsTGroup::col("F_HYOKA_HANTEI_BUN"), t("評価額は積算価格をもって判定した。")},
                                {ClsTGroup::col("F_UTIWAKE_BUN"), t("内訳価格は次のとおりである。")},
                                {ClsTGroup::col("F_TOTI_HOSEI_BUN"), t("競売市場修正は市場性の減退による。")},
                                {ClsTGroup::col("F_IKKATU_CHK"), i(ikkatu)}};
        for (const auto& m : more)
            v.push_back(m);
        b.row<ClsTGroup>(group, v);
    };
    Hantei h;
    h.report = b.report;

    h.groupV = b.group(QStringLiteral("Ｖ"), 0);
    b.option(h.groupV, {{QStringLiteral("共有持分割合"), 2}, {QStringLiteral("市場性修正率"), 1}});
    texts(h.groupV, 2, {{ClsTGroup::col("F_SIKITI_BUN"), t("敷地利用権は借地権の割合による。")}});
    h.land1 = b.node(2, QStringLiteral("1"), h.groupV, lot("1"));
    // Appending a denominator of 2 turns the default share 1/1 into 1/2. The site right of
    // 6,000,000 is 0.3 of the 20,000,000 base price.
    toti(h.land1, 0, 20000000, 6000000, 0.1, 5511500,
         {{ClsTToti::col("F_KYOYU_BUNBO"), d(2)}, {ClsTToti::col("F_SIKITI_NAIYO"), t("所有権")},
          {ClsTToti::col("F_SIKITI_RITU"), d(0.3)}, {ClsTToti::col("F_SIKITI_HANI_KAKAKU"), d(20000000)}});
    h.land2 = b.node(2, QStringLiteral("2"), h.groupV, lot("1"));
    // Vacant land, with type 1, no site right and occupancy 0: 10,000,000 x 0.9 x 0.7 x 0.95 =
    // 5,985,000. The occupancy of 0 again counts as not applied.
    toti(h.land2, 1, 10000000, 0, 0, 5985000);
    h.building3 = b.node(3, QStringLiteral("3"), h.groupV, lot("2"));
    // A value of 2,999,999,999 does not fit a signed 32-bit integer, so this building also checks
    // the width of the numbers on the way to the print.
    tate(h.building3, 15000000, 6000000, 0.2, 2999999999.0,
         {{ClsTTate::col("F_KYOYU_BUNSI"), d(1234567890)}, {ClsTTate::col("F_KYOYU_BUNBO"), d(9876543210.0)}});

    h.groupW = b.group(QStringLiteral("Ｗ"), 19);
    b.option(h.groupW, {{QStringLiteral("占有減価"), 1}, {QStringLiteral("市場性修正率"), 1}});
    texts(h.groupW, 0);
    // Two spouse's rates side by side, 0 for the land and 0.85 for the building, show how a rate
    // of 0 is printed next to a real one.
    h.land4 = b.node(2, QStringLiteral("4"), h.groupW, lot("1"));
    toti(h.land4, 0, 30000000, 9000000, 0, 12000000, {{ClsTToti::col("F_HAIGU_RITU"), d(0)}});
    h.building5 = b.node(3, QStringLiteral("5"), h.groupW, lot("1"));
    tate(h.building5, 12000000, 9000000, 0.1, 9000000, {{ClsTTate::col("F_HAIGU_RITU"), d(0.85)}});

    h.groupX = b.group(QStringLiteral("Ｘ"), 1);
    b.option(h.groupX, {{QStringLiteral("共有持分割合"), 1}, {QStringLiteral("市場性修正率"), 1}});
    // The reconciled price splits by F_KOSEIHI: 0.4 of 50,000,000 is 20,000,000 and 0.6 is
    // 30,000,000, the base prices below. The stored lump sum is 1 less than 50,000,000, while the
    // two values, 20,000,001 and 29,999,999, add up to exactly that. So stored and added totals
    // can be told apart in print.
    texts(h.groupX, 0, {{ClsTGroup::col("F_CHOSEI_KAKAKU"), d(50000000)},
                        {ClsTGroup::col("F_IKKATU_KAKAKU"), d(49999999)}});
    h.land6 = b.node(2, QStringLiteral("6"), h.groupX, lot("1"));
    toti(h.land6, 0, 20000000, 0, 0, 20000001, {{ClsTToti::col("F_KOSEIHI"), d(0.4)}});
    h.building7 = b.node(3, QStringLiteral("7"), h.groupX, lot("2"));
    tate(h.building7, 30000000, 0, 0.1, 29999999,
         {{ClsTTate::col("F_KOSEIHI"), d(0.6)}, {ClsTTate::col("F_KYOYU_BUNBO"), d(4)}});

    h.groupY = b.group(QStringLiteral("Ｙ"), 0);
    // Group Ｙ sets no options, and F_KYOYO_UTI_GOKEI_CHK turns the machinery totals on.
    texts(h.groupY, 0, {{ClsTGroup::col("F_KYOYO_UTIWAKERIYU_BUN"), t("機械器具等は基礎となる価格に修正を施して査定した。")},
                        {ClsTGroup::col("F_KYOYO_UTIWAKE_BUN"), t("機械器具等の内訳価格は上記のとおりである。")},
                        {ClsTGroup::col("F_KYOYO_UTI_GOKEI_CHK"), i(1)}});
    h.land8 = b.node(2, QStringLiteral("8"), h.groupY, lot("1"));
    toti(h.land8, 1, 40000000, 0, 0, 28000000);
    h.building9 = b.node(3, QStringLiteral("9"), h.groupY, lot("1"));
    tate(h.building9, 20000000, 0, 0, 14000000);
    using K = ClsTKyoyo;
    // An item's value follows from its base price by 0.9 x 0.7 x 0.95 = 0.5985: 1,000,000 gives
    // 598,500, 500,000 gives 299,250 and 2,000,000 gives 1,197,000. The occupancy rate 0 and the
    // amount of 10,000 are stored but do not enter.
    const auto kikai = [&](std::int32_t parent, const char* title, const char* kind, double kiso, double hyokagaku) {
        const std::int32_t node = b.node(14, QString::fromUtf8(title), parent);
        b.row<ClsTKyoyo>(node, {{K::col("F_KIKAIKBN"), t(kind)},      {K::col("F_KISO_KAKAKU"), d(kiso)},
                                {K::col("F_SIJO_RITU"), d(0.9)},      {K::col("F_QUELBO_RITU"), d(0.7)},
                                {K::col("F_SENYU_RITU"), d(0)},       {K::col("F_KOJO_RITU"), d(0.95)},
                                {K::col("F_KOJO_GAKU"), d(10000)},    {K::col("F_HYOKAGAKU"), d(hyokagaku)}});
        return node;
    };
    h.kikaiA = kikai(h.land8, "機A", "旋盤及び附属の工作機械一式（据付工事を含む）", 1000000, 598500);
    h.kikaiB = kikai(h.land8, "機B", "空調設備", 500000, 299250);
    h.kikaiC = kikai(h.building9, "機C", "昇降機", 2000000, 1197000);
    return h;
}

// Group codes alone; units and lands are found through their group and title.
struct CondoUtiwake {
    std::int32_t report = 0;
    std::int32_t groupP = 0, groupQ = 0, groupR = 0, groupS = 0, groupT = 0, groupU = 0, groupV = 0, groupW = 0,
                 groupX = 0, groupY = 0, groupZ = 0, groupO = 0;
};

// Puts the same two kinds of row into every condominium format, so that the differences between
// the printed tables come from the format and the options and not from the data.
inline CondoUtiwake buildCondoUtiwake(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("内訳"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    // The breakdown columns of a record; `second` the smaller row with zero
    // occupancy and spouse's rates and no site-use-right price.
    const auto values = [&](const TableRecord& rec, bool second, double hyokagaku) {
        // Looked up by name so that one list serves units and, in group Ｚ, lands, which are
        // different record types.
        const auto col = [&](const char* c) { return rec.ColIndex(QString::fromLatin1(c)); };
        // The second row is half the first in most prices, for example 15,000,000 against
        // 30,000,000 in F_CHOSEI_KAKAKU. The rates, F_KOJO_GAKU and F_HIKIUKESAIMU do not follow
        // the factor.
        const double k = second ? 0.5 : 1;
        return ReportBuilder::Values{
            {col("F_CHOSEI_KAKAKU"), d(30000000 * k)}, {col("F_WARI_KAKAKU"), d(28000000 * k)},
            {col("F_SEKI_KAKAKU"), d(31000000 * k)},   {col("F_KISO_KAKAKU"), d(29000000 * k)},
            {col("F_SIKITI_KAKAKU"), d(second ? 0 : 4000000)}, {col("F_KOSEIHI"), d(second ? 0.4 : 0.6)},
            {col("F_SIJO_RITU"), d(0.9)},              {col("F_QUELBO_RITU"), d(0.7)},
            {col("F_TAINOKANRIHI_RITU"), d(0.95)},     {col("F_HAIGU_RITU"), d(second ? 0 : 0.85)},
            {col("F_SENYU_RITU"), d(second ? 0 : 0.1)}, {col("F_SENYU_GAKU"), d(1500000 * k)},
            {col("F_KOJO_RITU"), d(0.98)},             {col("F_KOJO_GAKU"), d(250000)},
            {col("F_HIKIUKESAIMU"), d(1200000)},       {col("F_HYOKAGAKU"), d(hyokagaku)}};
    };
    const auto unit = [&](std::int32_t group, const char* title, bool second, const char* lot = "1",
                          double hyokagaku = 0) {
        const std::int32_t node = b.node(5, QString::fromUtf8(title), group,
                                         {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromUtf8(lot))}});
        ClsTMan rec;
        // A value of 0, the default, means the usual one: 17,000,000 for a first row, 11,000,000
        // for a second.
        b.row<ClsTMan>(node, values(rec, second, hyokagaku > 0 ? hyokagaku : second ? 11000000 : 17000000));
        return node;
    };
    const auto group = [&](const char* title, int format, int ikkatu,
                           const std::vector<std::pair<QString, std::int32_t>>& options = {}) {
        const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
        // The stored lump sum of 27,999,999 is 1 less than the usual pair of 17,000,000 +
        // 11,000,000, so the printed total tells whether it was read or added up. F_IKKATU_CHK is
        // 0 for a lump sum, 1 for none and 2 for lot by lot.
        b.row<ClsTGroup>(g, {{ClsTGroup::col("F_IKKATU_CHK"), i(ikkatu)},
                             {ClsTGroup::col("F_IKKATU_KAKAKU"), d(27999999)},
                             {ClsTGroup::col("F_HYOKA_HANTEI_BUN"), vb::Variant(QStringLiteral("評価額は次のとおりである。"))},
                             {ClsTGroup::col("F_TOTI_HOSEI_BUN"), vb::Variant(QStringLiteral("競売市場修正は市場性の減退による。"))},
                             {ClsTGroup::col("F_SONOTA_BUN"), vb::Variant(QStringLiteral("その他の事項はない。"))}});
        if (!options.empty())
            b.option(g, options);
        return g;
    };
    CondoUtiwake c;
    c.report = b.report;
    c.groupP = group("Ｐ", 13, 0);
    unit(c.groupP, "101", false);
    unit(c.groupP, "102", true);
    c.groupQ = group("Ｑ", 16, 1);
    unit(c.groupQ, "201", false);
    // Lot "2" adds up to 2,000,000,000 + 1,500,000,000 = 3,500,000,000, above the signed 32-bit
    // limit although each part is below it. Unit 302 in lot "10" lies between its two units, so
    // grouping by lot has to gather rows that do not follow each other.
    c.groupR = group("Ｒ", 17, 2);
    unit(c.groupR, "301", false, "2", 2000000000);
    unit(c.groupR, "302", true, "10");
    unit(c.groupR, "303", true, "2", 1500000000);
    c.groupS = group("Ｓ", 20, 0);
    unit(c.groupS, "401", false);
    unit(c.groupS, "402", true);
    c.groupT = group("Ｔ", 8, 0, {{QStringLiteral("引受債務相当額"), 1}});
    unit(c.groupT, "501", false);
    unit(c.groupT, "502", true);
    // Setting 2 of 占有減価 goes with an amount, and 1 in group Ｖ below with a rate, as in buildNorin
    // and buildHantei. The rows hold both columns in every group, so the option alone decides.
    c.groupU = group("Ｕ", 2, 0, {{QStringLiteral("占有減価"), 2}});
    unit(c.groupU, "601", false);
    unit(c.groupU, "602", true);
    c.groupV = group("Ｖ", 3, 0, {{QStringLiteral("占有減価"), 1}});
    unit(c.groupV, "701", false);
    unit(c.groupV, "702", true);
    c.groupW = group("Ｗ", 4, 0);
    unit(c.groupW, "801", false);
    unit(c.groupW, "802", true);
    c.groupX = group("Ｘ", 5, 0);
    unit(c.groupX, "901", false);
    unit(c.groupX, "902", true);
    // Lot by lot: "1" has unit 1001 with 17,000,000, and "2" has 1002 and 1003 with 11,000,000 +
    // 17,000,000 = 28,000,000.
    c.groupY = group("Ｙ", 6, 2);
    unit(c.groupY, "1001", false, "1");
    unit(c.groupY, "1002", true, "2");
    unit(c.groupY, "1003", false, "2");
    c.groupZ = group("Ｚ", 7, 0);
    // The unit helper for lands: same columns, kind 2, and the land type added. These lands get no
    // lot, whereas the units beside them are in lot "1".
    const auto land = [&](const char* title, int ruikei, bool second) {
        const std::int32_t node = b.node(2, QString::fromUtf8(title), c.groupZ);
        ClsTToti rec;
        ReportBuilder::Values v = values(rec, second, second ? 11000000 : 17000000);
        v.push_back({ClsTToti::col("F_RUIKEI"), i(ruikei)});
        b.row<ClsTToti>(node, v);
    };
    // Type 1 is vacant land and type 0 built-on land; the two records are otherwise the same, so
    // any difference in print comes from the type.
    land("1101", 1, false);
    land("1102", 0, false);
    unit(c.groupZ, "1103", false);
    unit(c.groupZ, "1104", true);
    // The one unit has F_HYOKA_CHK 0 and no record. The group still has a stored lump sum and
    // texts, so the table has to cope with having no rows.
    c.groupO = group("Ｏ", 13, 0);
    b.node(5, QStringLiteral("1201"), c.groupO, {{ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t{0})}});
    return c;
}

struct CondoTables {
    std::int32_t report = 0;
    std::int32_t groupP = 0, hijunP1 = 0, hijunP2 = 0, unit101 = 0, unit102 = 0;
    std::int32_t groupQ = 0, unit201 = 0;
    std::int32_t groupR = 0, hijunR1 = 0, unit301 = 0, unit302 = 0;
    std::int32_t groupS = 0, landS1 = 0, landS2 = 0, unitS3 = 0;
    std::int32_t groupT = 0, landT1 = 0, unitT2 = 0;
    std::int32_t groupU = 0, unitU1 = 0, groupV = 0, unitV1 = 0;
};

// Builds the comparison, unit price and cost tables from stored figures. Units of the older
// layouts go through the unit helper, and the separated formats go through cost further down.
inline CondoTables buildCondoTables(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("区分所有"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    using M = ClsTMan;
    using J = ClsTJirei;
    CondoTables c;
    c.report = b.report;
    // A comparison node with its texts and cases: sign, price, the five rates, trial price.
    struct Case {
        // Just the pointer is kept, so the text must outlive the case; all callers pass string
        // literals, which do.
        const char* sign;
        // The order here is the order of the braces in the calls below. All seven are doubles, so
        // two exchanged numbers would compile and show up merely as a wrong table.
        double price, jijo, jiten, hyojun, tiiki, hinto, sisan;
    };
    const auto hijun = [&](std::int32_t group, const char* title, int hyokiKbn, const std::vector<Case>& cases) {
        const std::int32_t node = b.node(11, QString::fromUtf8(title), group);
        // The same hyokiKbn chooses the standard text and goes into F_HYOKI_KBN, so the sentence
        // and the stored setting cannot disagree.
        b.row<ClsTHijun>(node, {{ClsTHijun::col("F_HIJUN_BUN"), vb::Variant(ClsTHijun::HijunBun(hyokiKbn, QStringLiteral("５")))},
                                {ClsTHijun::col("F_TUIKI_BUN"), t("試算価格の中庸値をもって比準価格とした。")},
                                {ClsTHijun::col("F_HYOKI_KBN"), i(hyokiKbn)}});
        // Case rows are numbered from 1 in the order of the list, by raising row before each use.
        int row = 0;
        for (const Case& k : cases)
            b.row<ClsTJirei>(node, {{J::col("F_ROW"), vb::Variant(std::int32_t(++row))},
                                    {J::col("F_JIREI_KIGO"), t(k.sign)},        {J::col("F_JIREI_KAKAKU"), d(k.price)},
                                    {J::col("F_JIJO_RITU"), d(k.jijo)},         {J::col("F_JITEN_RITU"), d(k.jiten)},
                                    {J::col("F_HYOJUN_RITU"), d(k.hyojun)},     {J::col("F_TIIKI_RITU"), d(k.tiiki)},
                                    {J::col("F_HINTO_RITU"), d(k.hinto)},       {J::col("F_SISAN_KAKAKU"), d(k.sisan)}});
        return node;
    };
    const auto unit = [&](std::int32_t group, const char* title, const ReportBuilder::Values& values) {
        const std::int32_t node = b.node(5, QString::fromUtf8(title), group);
        b.row<ClsTMan>(node, values);
        return node;
    };

    c.groupP = b.group(QStringLiteral("Ｐ"), 13);
    b.option(c.groupP, {{QStringLiteral("共有持分割合"), 1}});
    // Cases A and B have trial prices of 530,000 and 480,000; their mean, 505,000, is the
    // F_HYOJUN_HIJUN of units 101 and 102 below. Case C has price 0 and trial price 0, a row
    // without a real case, and is not part of that mean.
    c.hijunP1 = hijun(c.groupP, "比準P1", 1,
                      {{"A", 520000, 100, 101.5, 100, 95, 102, 530000},
                       {"B", 480000, 98, 100, 102, 100, 100, 480000},
                       {"C", 0, 100, 100, 100, 100, 100, 0}});
    // A second comparison node in the same group, with a price of 999,999 that no unit uses, so it
    // is plain to see if a table takes its figure from the wrong node.
    c.hijunP2 = hijun(c.groupP, "比準P2", 0, {{"Z", 999999, 100, 100, 100, 100, 100, 999999}});
    // The cost side is (12,000,000 + 9,000,000) x 1.02 = 21,420,000. The comparison side, 505,000
    // x 45 x 1.02 = 23,179,500, is stored rounded as 23,180,000. F_CHK_ZERO_CALC 0 shows the area
    // as plain 45, and 1 in the next unit shows two decimals.
    c.unit101 = unit(c.groupP, "101",
                     {{M::col("F_HYOJUN_HIJUN"), d(505000)}, {M::col("F_YUKA_MEN_CALC2"), d(45)},
                      {M::col("F_CHK_ZERO_CALC"), i(0)},    {M::col("F_KOBETU_RITU3"), d(1.02)},
                      {M::col("F_KYOYU_BUNSI2"), d(1)},     {M::col("F_KYOYU_BUNBO2"), d(1)},
                      {M::col("F_HIJUN_KAKAKU"), d(23180000)},
                      {M::col("F_KISO_KAKAKU"), d(12000000)}, {M::col("F_SIKITI_KAKAKU"), d(9000000)},
                      {M::col("F_KOBETU_RITU"), d(1.02)},   {M::col("F_KYOYU_BUNSI"), d(1)},
                      {M::col("F_KYOYU_BUNBO"), d(1)},      {M::col("F_SEKI_KAKAKU"), d(21420000)}});
    // The share 1,234,567,890 / 9,876,543,210 is almost exactly 1/8: (11,000,000 + 8,500,000) x
    // 0.98 = 19,110,000, and an eighth is 2,388,750. The denominator does not fit 32 bits.
    c.unit102 = unit(c.groupP, "102",
                     {{M::col("F_HYOJUN_HIJUN"), d(505000)}, {M::col("F_YUKA_MEN_CALC2"), d(45)},
                      {M::col("F_CHK_ZERO_CALC"), i(1)},    {M::col("F_KOBETU_RITU3"), d(0.98)},
                      {M::col("F_KYOYU_BUNSI2"), d(1234567890)}, {M::col("F_KYOYU_BUNBO2"), d(9876543210.0)},
                      {M::col("F_HIJUN_KAKAKU"), d(2781000)},
                      {M::col("F_KISO_KAKAKU"), d(11000000)}, {M::col("F_SIKITI_KAKAKU"), d(8500000)},
                      {M::col("F_KOBETU_RITU"), d(0.98)},   {M::col("F_KYOYU_BUNSI"), d(1234567890)},
                      {M::col("F_KYOYU_BUNBO"), d(9876543210.0)}, {M::col("F_SEKI_KAKAKU"), d(2388750)}});

    c.groupQ = b.group(QStringLiteral("Ｑ"), 16);
    // The share option is set to 0 outright, and the unit has no share columns at all. Its prices
    // are 480,000 x 70.25 x 1.05 = 35,406,000 and (20,000,000 + 14,000,000) x 1.05 = 35,700,000.
    b.option(c.groupQ, {{QStringLiteral("共有持分割合"), 0}});
    c.unit201 = unit(c.groupQ, "201",
                     {{M::col("F_HYOJUN_HIJUN"), d(480000)}, {M::col("F_YUKA_MEN_CALC2"), d(70.25)},
                      {M::col("F_KOBETU_RITU3"), d(1.05)},  {M::col("F_HIJUN_KAKAKU"), d(35406000)},
                      {M::col("F_KISO_KAKAKU"), d(20000000)}, {M::col("F_SIKITI_KAKAKU"), d(14000000)},
                      {M::col("F_KOBETU_RITU"), d(1.05)},   {M::col("F_SEKI_KAKAKU"), d(35700000)}});

    c.groupR = b.group(QStringLiteral("Ｒ"), 4);
    b.option(c.groupR, {{QStringLiteral("共有持分割合"), 1}});
    std::vector<Case> many;
    // One sign for each of the 22 cases. The loop below counts to 22 by a number of its own, so
    // raising that number needs more signs here first, or the index runs past the array.
    static const char* const signs[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",
                                        "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v"};
    for (int k = 0; k < 22; ++k)
        many.push_back({signs[k], 400000.0 + 5000 * k, 100, 99.5, 100, 97, 101, 390000.0 + 4900 * k});
    c.hijunR1 = hijun(c.groupR, "比準R1", 0, many);
    const auto oldUnit = [&](const char* title, double tateSijo, double sijo, double bunsi, double bunbo) {
        // The comparison price is 450,000 x 62.5 x 0.7 = 19,687,500, without the share. It and the
        // cost price are the same in both units although rates and shares differ, because they are
        // stored here and not derived from the arguments.
        return unit(c.groupR, title,
                    {{M::col("F_HYOJUN_HIJUN"), d(450000)}, {M::col("F_YUKA_MEN_CALC2"), d(62.5)},
                     {M::col("F_KOBETU_RITU3"), d(1)},      {M::col("F_KYOYU_BUNSI2"), d(bunsi)},
                     {M::col("F_KYOYU_BUNBO2"), d(bunbo)},  {M::col("F_SIJO_RITU3"), d(0.7)},
                     {M::col("F_HIJUN_KAKAKU"), d(19687500)},
                     {M::col("F_KISO_KAKAKU"), d(15000000)}, {M::col("F_SIKITI_KAKAKU"), d(10000000)},
                     {M::col("F_KOBETU_RITU"), d(1)},       {M::col("F_KYOYU_BUNSI"), d(bunsi)},
                     {M::col("F_KYOYU_BUNBO"), d(bunbo)},   {M::col("F_TATE_SIJO_RITU"), d(tateSijo)},
                     {M::col("F_SIJO_RITU"), d(sijo)},      {M::col("F_SEKI_KAKAKU"), d(17500000)}});
    };
    c.unit301 = oldUnit("301", 0.9, 0.8, 1, 2);
    // A share of 3/3 is the whole, but written with equal parts other than 1, so it tests whether
    // "held whole" is recognised by the ratio or by the number 1.
    c.unit302 = oldUnit("302", 0.75, 0.65, 3, 3);

    // The separated formats: lands and units side by side, each with its cost row.
    const auto cost = [&](auto rec, std::int32_t node, double kiso, double sikiti, double seki, double koseihi,
                          const ReportBuilder::Values& more) {
        using R = decltype(rec);
        // The first argument is there for its type alone: R is the record class, and its static
        // col() gives the columns. It is taken by value, because with a reference parameter
        // decltype would name a reference type and R::col would not compile.
        ReportBuilder::Values v{{R::col("F_KISO_KAKAKU"), d(kiso)},  {R::col("F_SIKITI_KAKAKU"), d(sikiti)},
                                {R::col("F_SEKI_KAKAKU"), d(seki)},  {R::col("F_KOSEIHI"), d(koseihi)},
                                {R::col("F_KOBETU_RITU"), d(0.95)},  {R::col("F_KOBETU_RITU2"), d(1.0)}};
        v.insert(v.end(), more.begin(), more.end());
        b.row<R>(node, v);
    };
    c.groupS = b.group(QStringLiteral("Ｓ"), 17);
    // The rows below add up to 1,598,765,432.5 + 50,000,000 + 1,901,234,567 = 3,549,999,999.5,
    // while the stored total is 3,549,999,999. Both are beyond 32 bits.
    b.row<ClsTGroup>(c.groupS, {{ClsTGroup::col("F_SEKISAN_HYOKA_BUN"), t("積算価格は基礎となる価格に土地利用権等価格を控除及び加算して査定した。")},
                                {ClsTGroup::col("F_SEKISAN_TUIKI_BUN"), t("以上により積算価格を査定した。")},
                                {ClsTGroup::col("F_SEKISAN_TOTAL"), d(3549999999.0)}});
    c.landS1 = b.node(2, QStringLiteral("S1"), c.groupS);
    // Built-on land, type 0, has the site right taken off: 1,600,000,000 - 1,234,567 =
    // 1,598,765,433, stored half a unit lower to bring in a fraction. The ratios of the three
    // rows, 45.5, 1.4 and 53.1, make 100.
    cost(ClsTToti{}, c.landS1, 1600000000, 1234567, 1598765432.5, 45.5, {{ClsTToti::col("F_RUIKEI"), i(0)}});
    c.landS2 = b.node(2, QStringLiteral("S2"), c.groupS);
    // Type 1 is vacant land: the 777 in the site-right column is not taken off and the price stays
    // 50,000,000, so the odd number is easy to spot if it is printed or deducted.
    cost(ClsTToti{}, c.landS2, 50000000, 777, 50000000, 1.4, {{ClsTToti::col("F_RUIKEI"), i(1)}});
    c.unitS3 = b.node(5, QStringLiteral("S3"), c.groupS);
    // The unit receives what the land gave up: 1,900,000,000 + 1,234,567 = 1,901,234,567. The
    // right must be the same number in both rows.
    cost(ClsTMan{}, c.unitS3, 1900000000, 1234567, 1901234567, 53.1, {});

    c.groupT = b.group(QStringLiteral("Ｔ"), 5);
    // Two checks tie these figures: the rows below give 35,000,000 + 25,000,000 = 60,000,000, the
    // cost total, and 25,000,000 + 37,000,000 = 62,000,000, the comparison total.
    b.row<ClsTGroup>(c.groupT, {{ClsTGroup::col("F_SEKISAN_TOTAL"), d(60000000)},
                                {ClsTGroup::col("F_HIJUN_TOTAL"), d(62000000)},
                                {ClsTGroup::col("F_TATE_KEI"), d(25000000)},
                                {ClsTGroup::col("F_TOTI_KEI"), d(37000000)}});
    c.landT1 = b.node(2, QStringLiteral("T1"), c.groupT);
    cost(ClsTToti{}, c.landT1, 38000000, 3000000, 35000000, 58.3, {{ClsTToti::col("F_RUIKEI"), i(0)}});
    c.unitT2 = b.node(5, QStringLiteral("T2"), c.groupT);
    // A site right of 0 stands for a unit without one, so nothing is added and the price stays at
    // the base of 25,000,000. Its ratio 41.7 and the land's 58.3 make 100.
    cost(ClsTMan{}, c.unitT2, 25000000, 0, 25000000, 41.7, {});

    c.groupU = b.group(QStringLiteral("Ｕ"), 7);
    // Building and land parts add up to the total, 20,000,000 + 28,000,000 = 48,000,000. The
    // unit's own price is 600,000 x 80.125 = 48,075,000, a different number, so the two sources
    // can be told apart.
    b.row<ClsTGroup>(c.groupU, {{ClsTGroup::col("F_HIJUN_TOTAL"), d(48000000)},
                                {ClsTGroup::col("F_TATE_KEI"), d(20000000)},
                                {ClsTGroup::col("F_TOTI_KEI"), d(28000000)}});
    c.unitU1 = unit(c.groupU, "U1",
                    {{M::col("F_HYOJUN_HIJUN"), d(600000)}, {M::col("F_YUKA_MEN_CALC2"), d(80.125)},
                     {M::col("F_KOBETU_RITU3"), d(1)},      {M::col("F_SIJO_RITU3"), d(1)},
                     {M::col("F_HIJUN_KAKAKU"), d(48075000)}});
    c.groupV = b.group(QStringLiteral("Ｖ"), 6);
    b.option(c.groupV, {{QStringLiteral("共有持分割合"), 1}});
    // The factors are given without F_HIJUN_KAKAKU, so this unit's row has rates and a share of
    // 1/4 but no comparison price set here.
    c.unitV1 = unit(c.groupV, "V1",
                    {{M::col("F_HYOJUN_HIJUN"), d(410000)}, {M::col("F_YUKA_MEN_CALC2"), d(55.5)},
                     {M::col("F_KOBETU_RITU3"), d(0.97)},   {M::col("F_KYOYU_BUNSI2"), d(1)},
                     {M::col("F_KYOYU_BUNBO2"), d(4)},      {M::col("F_SIJO_RITU3"), d(0.8)}});
    return c;
}

// Chapter 5 of the condominium formats: one group of each format 2 to 8, 13,
// 16, 17 and 20, each group text a marker "<name>" (the column without F_
// and _BUN) so that the order of the texts shows. Every group has unit 101;
// the lands, sites, comparison and income nodes follow what its format
// values: land (kind 2, lot "1") in formats 3, 5, 7 and 17 (two lands in 7),
// sites (kind 12, lot "1") in 2, 4, 8, 13, 16 and 20, a comparison node
// (kind 11) in 4 to 8, 13 and 17, an income node (kind 6) in 8, 13, 16 and 17.
struct CondoChapter {
    // Fixtures elsewhere in this file name each group in a field; here the format itself is the
    // key, so a test can loop over formats and look the group up.
    std::int32_t report = 0;
    std::map<int, std::int32_t> groups;  // by format
};

// The group texts of the fixture with their markers.
inline std::vector<std::pair<int, QString>> condoChapterTexts()
{
    using G = ClsTGroup;
    // Column and bare name side by side; the order of this list is not the order in the chapter. A
    // new text needs a name that no other has, or its place in the print cannot be told.
    std::vector<std::pair<int, QString>> texts{
        {G::col("F_SEKISAN_HYOKA_BUN"), "SEKISAN_HYOKA"},   {G::col("F_KISO_TUIKI_BUN"), "KISO_TUIKI"},
        {G::col("F_TATE_RIYU_BUN"), "TATE_RIYU"},           {G::col("F_SEKISAN_TUIKI_BUN"), "SEKISAN_TUIKI"},
        {G::col("F_HYOKA_HANTEI_BUN"), "HYOKA_HANTEI"},     {G::col("F_TOTI_HOSEI_BUN"), "TOTI_HOSEI"},
        {G::col("F_SONOTA_BUN"), "SONOTA"},                 {G::col("F_SIKITI_BUN"), "SIKITI"},
        {G::col("F_HIJUN_HOSEI_BUN"), "HIJUN_HOSEI"},       {G::col("F_CHOSEI_BUN"), "CHOSEI"},
        {G::col("F_TOTI_RIYU_BUN"), "TOTI_RIYU"},           {G::col("F_HYOKAGAKU_SANSHUTU_BUN"), "HYOKAGAKU_SANSHUTU"},
        {G::col("F_SISAN_KAKAKU_BUN"), "SISAN_KAKAKU"},     {G::col("F_UTIWAKE_BUN"), "UTIWAKE"},
        {G::col("F_SIKITI_KAKAKU_BUN"), "SIKITI_KAKAKU"}};
    // Bound by reference, so that the brackets go into the list itself; with a copy the names
    // would be returned without them.
    for (auto& [col, marker] : texts)
        marker = QLatin1Char('<') + marker + QLatin1Char('>');
    return texts;
}

// Gives every group all texts, even those its format may not use, so a marker that appears in the
// wrong format shows up. Only the nodes below depend on the format.
inline CondoChapter buildCondoChapter(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("区分"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const QString& v) { return vb::Variant(v); };
    const ReportBuilder::Values lot1{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}};
    CondoChapter c;
    c.report = b.report;
    // A format added here must also be placed in the tests further down for lands, sites,
    // comparison and income nodes; otherwise it gets a unit and nothing else.
    for (int format : {2, 3, 4, 5, 6, 7, 8, 13, 16, 17, 20}) {
        const std::int32_t g = b.group(QStringLiteral("形式%1").arg(format), std::int16_t(format));
        c.groups[format] = g;
        ReportBuilder::Values texts;
        for (const auto& [col, marker] : condoChapterTexts())
            texts.push_back({col, t(marker)});
        texts.push_back({ClsTGroup::col("F_CHOSEI_KAKAKU"), d(30000000)});
        // The totals fit format 7, the one with two lands: 4,000,000,000 + 1,000,000,123 =
        // 5,000,000,123 and 1,000.5 + 234.06 = 1,234.56. The other groups carry the same totals
        // without the lands to match.
        texts.push_back({ClsTGroup::col("F_TOTI_KEI"), d(5000000123.0)});
        texts.push_back({ClsTGroup::col("F_TISEKI_KEI"), d(1234.56)});
        b.row<ClsTGroup>(g, texts);
        // The lot text for "1" is written in every group, also in format 6, which has neither a
        // land nor a site and so no node in that lot.
        b.row<ClsTKakuti>(g, {{ClsTKakuti::col("F_KAKUTI_NO"), t(QStringLiteral("1"))},
                              {ClsTKakuti::col("F_TOTI_RIYU_BUN"), t(QStringLiteral("<LOT1>"))}});
        // The two lists do not overlap, so no group has both a land and a site. Format 6 is in
        // neither.
        const bool land = format == 3 || format == 5 || format == 7 || format == 17;
        const bool site = format == 2 || format == 4 || format == 8 || format == 13 || format == 16 || format == 20;
        if (land) {
            const std::int32_t l = b.node(2, QStringLiteral("1"), g, lot1);
            // The allocation is in percent here: the land's 40 of the group's 30,000,000 is
            // 12,000,000, and the unit's 60 further down is 18,000,000, together the whole.
            b.row<ClsTToti>(l, {{ClsTToti::col("F_TISEKI_CALC"), d(1000.5)}, {ClsTToti::col("F_KISO_KAKAKU"), d(4000000000.0)},
                                {ClsTToti::col("F_CHOSEI_KAKAKU"), d(20000000)}, {ClsTToti::col("F_KOSEIHI"), d(40)},
                                {ClsTToti::col("F_WARI_KAKAKU"), d(12000000)}});
            if (format == 7) {
                const std::int32_t l2 = b.node(2, QStringLiteral("2"), g, lot1);
                b.row<ClsTToti>(l2, {{ClsTToti::col("F_TISEKI_CALC"), d(234.06)},
                                     {ClsTToti::col("F_KISO_KAKAKU"), d(1000000123.0)}});
            }
        }
        if (site) {
            const std::int32_t s = b.node(12, QStringLiteral("A"), g, lot1);
            b.row<ClsTToti>(s, {{ClsTToti::col("F_SIKITI_NAIYO"), t(QStringLiteral("所有権"))}});
        }
        // The unit comes in every format and is the one node common to all groups, with no lot of
        // its own.
        const std::int32_t unit = b.node(5, QStringLiteral("101"), g);
        b.row<ClsTMan>(unit, {{ClsTMan::col("F_CHOSEI_KAKAKU"), d(30000000)}, {ClsTMan::col("F_KOSEIHI"), d(60)},
                              {ClsTMan::col("F_WARI_KAKAKU"), d(18000000)}, {ClsTMan::col("F_YUKA_MEN_CALC"), d(65.5)}});
        // Comparison and income nodes are made without records: their presence in the tree is
        // enough for what this fixture shows. Formats 8, 13 and 17 get both.
        if ((format >= 4 && format <= 8) || format == 13 || format == 17)
            b.node(11, QStringLiteral("比1"), g);
        if (format == 8 || format == 13 || format == 16 || format == 17)
            b.node(6, QStringLiteral("収1"), g);
    }
    return c;
}

// Format 5 with thirty units: the allocation table over a page break.
inline std::int32_t buildCondoThirty(dao::Database& db)
{
    // The units' own figures are all alike, so rows are told apart by the titles 101 to 130 across
    // the page break.
    ReportBuilder b(db, QStringLiteral("三十戸"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const std::int32_t g = b.group(QStringLiteral("三十戸"), 5);
    b.row<ClsTGroup>(g, {{ClsTGroup::col("F_CHOSEI_KAKAKU"), d(300000000)}});
    for (int k = 1; k <= 30; ++k) {
        const std::int32_t unit = b.node(5, QString::number(100 + k), g);
        // Each unit takes 100 / 30 percent, about 3.33, of 300,000,000, which is 10,000,000, and
        // thirty of them make the whole again. The ratios rounded to one or two decimals no longer
        // add up to 100.
        b.row<ClsTMan>(unit, {{ClsTMan::col("F_CHOSEI_KAKAKU"), d(300000000)}, {ClsTMan::col("F_KOSEIHI"), d(100.0 / 30)},
                              {ClsTMan::col("F_WARI_KAKAKU"), d(10000000)}, {ClsTMan::col("F_YUKA_MEN_CALC"), d(70)}});
    }
    return b.report;
}

// Group Ｍ (format 0 unless told, one lump sum) holding unit 1, typed at 2,700,000, and
// its two valued machinery items outside the catalogue (120,000 and 80,000),
// as the tree leaves them after the items were pasted under the unit.
struct CondoMachinery {
    std::int32_t report = 0;
    std::int32_t group = 0, unit = 0, item1 = 0, item2 = 0;
};

// The format is a parameter so that a test can put the same unit and items into another kind of
// group; the figures do not change with it.
inline CondoMachinery buildCondoMachinery(dao::Database& db, std::int16_t format = 0)
{
    ReportBuilder b(db, QStringLiteral("区分機械"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    CondoMachinery c;
    c.report = b.report;
    c.group = b.group(QStringLiteral("Ｍ"), format);
    // The lump sum equals the unit's value, and that value already contains the items: 2,500,000 +
    // 120,000 + 80,000 = 2,700,000. Adding the items to it again would count them twice.
    b.row<ClsTGroup>(c.group, {{ClsTGroup::col("F_IKKATU_CHK"), vb::Variant(std::int16_t(0))},
                               {ClsTGroup::col("F_IKKATU_KAKAKU"), d(2700000)},
                               {ClsTGroup::col("F_KYOYO_RIYU_BUN"), t("機械器具等は再調達原価に現価率を乗じて査定した。")}});
    c.unit = b.node(5, QStringLiteral("1"), c.group);
    // This option is set on the unit's code, not on the group's as elsewhere, and belongs to the
    // typed value of that one unit.
    b.option(c.unit, {{QStringLiteral("評価額"), 0}});
    b.row<ClsTMan>(c.unit, {{ClsTMan::col("F_KISO_KAKAKU"), d(2500000)}, {ClsTMan::col("F_HYOKAGAKU"), d(2700000)}});
    using K = ClsTKyoyo;
    const auto item = [&](const char* no, const char* kind, double value) {
        const std::int32_t node = b.node(14, QString::fromUtf8(no), c.unit);
        // The value goes into three price columns alike, and F_SAIYO_GENKA_CHK 3 marks it as
        // directly assessed, so no cost or rate is needed. F_MOKUROKU_UMU_KBN 0 keeps the item out
        // of the catalogue.
        b.row<ClsTKyoyo>(node, {{K::col("F_MOKUROKU_UMU_KBN"), vb::Variant(std::int16_t(0))},
                                {K::col("F_KIKAIKBN"), t(kind)}, {K::col("F_SHURUI"), t(kind)},
                                {K::col("F_SAIYO_GENKA_CHK"), vb::Variant(std::int16_t(3))},
                                {K::col("F_KISO_KAKAKU"), d(value)}, {K::col("F_SISAN_KAKAKU"), d(value)},
                                {K::col("F_HYOKAGAKU"), d(value)}});
        return node;
    };
    c.item1 = item("機1", "空調設備", 120000);
    c.item2 = item("機2", "厨房設備", 80000);
    return c;
}

// The names that build() knows, for callers that want to go through all of them. The two lists are
// kept by hand: a name added here without a branch there would get 0 in place of a report.
inline QStringList names()
{
    return {QStringLiteral("sample"),   QStringLiteral("empty"),     QStringLiteral("large"),
            QStringLiteral("mokuteki"), QStringLiteral("kikai"),     QStringLiteral("location"),
            QStringLiteral("overviews"), QStringLiteral("farmland"), QStringLiteral("valuation"),
            QStringLiteral("norin"),    QStringLiteral("buildings"), QStringLiteral("hantei"),
            QStringLiteral("hantei-short"), QStringLiteral("income"),
            QStringLiteral("condo-utiwake"), QStringLiteral("condo-utiwake-short"), QStringLiteral("condo-tables"),
            QStringLiteral("condo-chapter"), QStringLiteral("condo-chapter-thirty"), QStringLiteral("condo-machinery")};
}

// The named report; 0 for an unknown name.
inline std::int32_t build(dao::Database& db, const QString& name)
{
    // Each branch writes a new report on every call; nothing is remembered, so asking twice for a
    // name builds twice. The codes of groups and nodes are dropped here, and a test that needs
    // them calls the build function itself.
    if (name == QLatin1String("sample"))
        return buildSample(db).report;
    if (name == QLatin1String("buildings"))
        return buildBuildings(db).report;
    if (name == QLatin1String("empty"))
        return buildEmpty(db);
    if (name == QLatin1String("large"))
        return buildLarge(db);
    if (name == QLatin1String("mokuteki"))
        return buildMokuteki(db).report;
    if (name == QLatin1String("kikai"))
        return buildKikai(db).report;
    if (name == QLatin1String("location"))
        return buildLocation(db).report;
    if (name == QLatin1String("overviews"))
        return buildOverviews(db).report;
    if (name == QLatin1String("farmland"))
        return buildFarmland(db).report;
    if (name == QLatin1String("valuation"))
        return buildValuation(db).report;
    if (name == QLatin1String("norin"))
        return buildNorin(db).report;
    if (name == QLatin1String("hantei"))
        return buildHantei(db).report;
    // The short form is the same report with one heading column changed afterwards. The update
    // must follow the build, since it finds the row by the report's code, and that restriction
    // keeps other reports in the database at their own page length.
    if (name == QLatin1String("hantei-short")) {
        const std::int32_t report = buildHantei(db).report;
        db.execute(QStringLiteral("UPDATE T_HYODAI SET F_PAGE_OFFSETY = -200 WHERE F_LINK_CODE = ?"),
                   {vb::Variant(report)});
        return report;
    }
    if (name == QLatin1String("income"))
        return buildIncome(db).report;
    // Both names share the build, and the ending decides whether the pages are shortened. The full
    // names are compared first, so another name that happens to end in "-short" does not get here.
    if (name == QLatin1String("condo-utiwake") || name == QLatin1String("condo-utiwake-short")) {
        const std::int32_t report = buildCondoUtiwake(db).report;
        if (name.endsWith(QLatin1String("-short")))
            db.execute(QStringLiteral("UPDATE T_HYODAI SET F_PAGE_OFFSETY = -200 WHERE F_LINK_CODE = ?"),
                       {vb::Variant(report)});
        return report;
    }
    if (name == QLatin1String("condo-tables"))
        return buildCondoTables(db).report;
    if (name == QLatin1String("condo-chapter"))
        return buildCondoChapter(db).report;
    if (name == QLatin1String("condo-chapter-thirty"))
        return buildCondoThirty(db);
    if (name == QLatin1String("condo-machinery"))
        return buildCondoMachinery(db).report;
    return 0;
}

}  // namespace print_fixtures
