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

#include "support/ReportBuilder.h"

#include "records/ClsTGroup.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTYukaMen.h"

#include <QStringList>
#include <vector>

namespace print_fixtures {

struct Sample {
    std::int32_t report = 0;
    std::int32_t groupA = 0, land1 = 0, building1 = 0, annex = 0, machinery = 0;
    std::int32_t groupB = 0, unit101 = 0;
    std::int32_t groupC = 0;
};

inline void fillHeading(ReportBuilder& b)
{
    using H = ClsTHyodai;
    const auto s = [](const char* t) { return vb::Variant(QString::fromUtf8(t)); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto l = [](int v) { return vb::Variant(std::int32_t(v)); };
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

inline Sample buildSample(dao::Database& db, const QString& name = QStringLiteral("見本"))
{
    ReportBuilder b(db, name);
    fillHeading(b);
    Sample s;
    s.report = b.report;
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };

    s.groupA = b.group(QStringLiteral("Ａ"), 1);
    s.land1 = b.node(2, QStringLiteral("1"), s.groupA, {{ClsTTree::col("F_KAKUTI_NO"), t("1")}});
    s.building1 = b.node(3, QStringLiteral("1"), s.groupA);
    s.annex = b.node(4, QStringLiteral("未登記"), s.building1);
    s.machinery = b.node(14, QStringLiteral("機械"), s.building1);
    b.row<ClsTToti>(s.land1, {{ClsTToti::col("F_HYOKAGAKU"), d(12000000)},
                              {ClsTToti::col("F_TISEKI_CALC"), d(330.5)},
                              {ClsTToti::col("F_KOTEI_CHK"), i(1)},
                              {ClsTToti::col("F_KOTEI_KAKAKU"), d(8765432)},
                              {ClsTToti::col("F_KOTEI_TANKA"), d(26523)}});
    b.row<ClsTTate>(s.building1, {{ClsTTate::col("F_HYOKAGAKU"), d(5000000)},
                                  {ClsTTate::col("F_UCHIWAKE_KAKAKU"), d(4930000)},
                                  {ClsTTate::col("F_KOTEI_CHK"), i(1)},
                                  {ClsTTate::col("F_KOTEI_KAKAKU"), d(12345678)},
                                  {ClsTTate::col("F_KOTEI_TANKA"), d(150000)},
                                  {ClsTTate::col("F_FUZOKU_TITLE_PRN"), i(1)}});
    b.row<ClsTTate>(s.annex, {{ClsTTate::col("F_HYOKAGAKU"), d(300000)}});
    b.row<ClsTKyoyo>(s.machinery, {{ClsTKyoyo::col("F_HYOKAGAKU"), d(70000)}});
    b.row<ClsTGroup>(s.groupA, {{ClsTGroup::col("F_IKKATU_KAKAKU"), d(17000000)},
                                {ClsTGroup::col("F_JIREI_BUN"), t("近隣の取引事例を参考とした。")},
                                {ClsTGroup::col("F_SANKO_BUN"), t("固定資産税評価額は令和５年度のものである。")},
                                {ClsTGroup::col("F_FUZOKU_SIRYO"), t("位置図、公図写し、建物図面")},
                                {ClsTGroup::col("F_KOTEI_NENGO"), t("令和")},
                                {ClsTGroup::col("F_KOTEI_NEN"), vb::Variant(std::int32_t(5))}});
    b.option(s.groupA, {{QStringLiteral("その他の控除減価"), 1}});

    s.groupB = b.group(QStringLiteral("Ｂ"), 2);
    s.unit101 = b.node(5, QStringLiteral("101"), s.groupB);
    b.row<ClsTMan>(s.unit101, {{ClsTMan::col("F_HYOKAGAKU"), d(9800000)}});
    b.row<ClsTGroup>(s.groupB, {{ClsTGroup::col("F_MANSION_TITLE"), t("グランド館")}});

    s.groupC = b.group(QStringLiteral("Ｃ"), 1, {{ClsTTree::col("F_HYOKA_CHK"), i(0)}});
    b.node(2, QStringLiteral("9"), s.groupC);
    return s;
}

inline std::int32_t buildEmpty(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("空"));
    return b.report;
}

inline std::int32_t buildLarge(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("大"));
    fillHeading(b);
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const QString& v) { return vb::Variant(v); };
    for (int g = 1; g <= 30; ++g) {
        const bool condo = g % 3 == 0;
        const std::int32_t group = b.group(QStringLiteral("群%1").arg(g), condo ? 2 : 1);
        b.row<ClsTGroup>(group, {{ClsTGroup::col("F_IKKATU_KAKAKU"), d(10000000.0 * g)},
                                 {ClsTGroup::col("F_SANKO_BUN"), t(QStringLiteral("参考価格の説明%1。").arg(g).repeated(8))},
                                 {ClsTGroup::col("F_FUZOKU_SIRYO"), t(QStringLiteral("位置図、公図写し、建物図面"))},
                                 {ClsTGroup::col("F_KOTEI_NENGO"), t(QStringLiteral("令和"))},
                                 {ClsTGroup::col("F_KOTEI_NEN"), vb::Variant(std::int32_t(5))}});
        int made = 1;
        for (int k = 0; made < 10; ++k) {
            const QString no = QString::number(g * 100 + k);
            if (condo) {
                const std::int32_t unit = b.node(5, no, group);
                b.row<ClsTMan>(unit, {{ClsTMan::col("F_HYOKAGAKU"), d(9800000 + k)}});
                ++made;
                continue;
            }
            const std::int32_t land = b.node(2, no, group, {{ClsTTree::col("F_KAKUTI_NO"), t(QString::number(k % 2 + 1))}});
            b.row<ClsTToti>(land, {{ClsTToti::col("F_HYOKAGAKU"), d(12000000 + k)},
                                   {ClsTToti::col("F_TISEKI_CALC"), d(330.5)},
                                   {ClsTToti::col("F_KOTEI_CHK"), vb::Variant(std::int16_t(1))},
                                   {ClsTToti::col("F_KOTEI_KAKAKU"), d(8765432)}});
            ++made;
            if (made >= 10)
                break;
            const std::int32_t building = b.node(3, no, group);
            b.row<ClsTTate>(building, {{ClsTTate::col("F_HYOKAGAKU"), d(5000000 + k)}});
            ++made;
            if (made < 10 && k % 2 == 0) {
                b.row<ClsTTate>(b.node(4, QStringLiteral("未登記"), building), {{ClsTTate::col("F_HYOKAGAKU"), d(300000)}});
                ++made;
            }
        }
    }
    return b.report;
}

struct Mokuteki {
    std::int32_t report = 0;
    std::int32_t groupA = 0, lot = 0, lot1 = 0, lot2 = 0, building = 0, annexI = 0, annexRo = 0, hidden = 0;
    std::int32_t groupB = 0, land5 = 0, siteA = 0, siteB = 0, unit = 0, unitAnnex = 0;
};

// 150 half-width units of notes: 75 full-width characters.
inline QString notes150()
{
    return QStringLiteral("本件建物の一部は隣地に越境している。").repeated(4) + QStringLiteral("とする");
}

inline Mokuteki buildMokuteki(dao::Database& db, const QString& name = QStringLiteral("目的"))
{
    ReportBuilder b(db, name);
    fillHeading(b);
    using H = ClsTHyodai;
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto l = [](int v) { return vb::Variant(std::int32_t(v)); };
    const auto d = [](double v) { return vb::Variant(v); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    b.heading({{H::col("F_MOKUTEKI_CHUKI"), t("目的物件は次のとおりである。")},
               {H::col("F_MOKUTEKI_SONOTA"), t("その他、特に記載すべき事項はない。")},
               {H::col("F_TOTIFIGO_PRN_CHK"), i(1)},
               {H::col("F_KOJOTEITO_BUN_CHK"), i(1)}});
    Mokuteki m;
    m.report = b.report;

    m.groupA = b.group(QStringLiteral("Ａ"), 1);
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
    for (std::int32_t lot : {m.lot1, m.lot2})
        b.row<ClsTToti>(lot, {{ClsTToti::col("F_SHOZAI"), t("一筆の土地")}});
    b.owner(m.lot, {{ClsTShoyusha::col("F_ROW"), l(1)}, {ClsTShoyusha::col("F_KBN"), i(0)},
                    {ClsTShoyusha::col("F_SHOYUSHA"), t("甲野一郎")},
                    {ClsTShoyusha::col("F_KYOYU_BUNSI"), d(1)}, {ClsTShoyusha::col("F_KYOYU_BUNBO"), d(1)}});
    // 30 bytes in the current column: printed smaller there too.
    b.owner(m.lot, {{ClsTShoyusha::col("F_ROW"), l(1)}, {ClsTShoyusha::col("F_KBN"), i(1)},
                    {ClsTShoyusha::col("F_SHOYUSHA"), t("株式会社乙山不動産管理サービス")}});

    m.building = b.node(3, QStringLiteral("2"), m.groupA);
    b.row<ClsTTate>(m.building, {{ClsTTate::col("F_SHOZAI"), t("千代田区丸の内一丁目1番地1")},
                                 {ClsTTate::col("F_KAOKU_NO"), t("1番1")},
                                 {ClsTTate::col("F_SHURUI"), t("居宅")},
                                 {ClsTTate::col("F_KOZO"), t("木造瓦葺3階建")},
                                 {ClsTTate::col("F_YUKA_MEN"), d(120)},
                                 {ClsTTate::col("F_GEN_FREE"), t("現況は店舗兼居宅\r\n一部増築あり\r\n未登記部分あり")},
                                 {ClsTTate::col("F_HYODAI_TOKKI"), vb::Variant(notes150())}});
    const auto floor = [&](std::int32_t node, int row, int kind, const char* text, int sita, double area) {
        b.row<ClsTYukaMen>(node, {{ClsTYukaMen::col("F_ROW"), l(row)}, {ClsTYukaMen::col("F_MEN_KBN"), i(kind)},
                                  {ClsTYukaMen::col("F_KAI_KBN"), t(text)}, {ClsTYukaMen::col("F_SITA"), i(sita)},
                                  {ClsTYukaMen::col("F_YUKA_MEN"), d(area)}});
    };
    floor(m.building, 1, 0, "", 1, 50);
    floor(m.building, 2, 0, "", 2, 50);
    floor(m.building, 3, 0, "", 3, 20);
    const auto owner = [&](std::int32_t node, int row, int kind, const QString& name, double num, double den) {
        b.owner(node, {{ClsTShoyusha::col("F_ROW"), l(row)}, {ClsTShoyusha::col("F_KBN"), i(kind)},
                       {ClsTShoyusha::col("F_SHOYUSHA"), vb::Variant(name)},
                       {ClsTShoyusha::col("F_KYOYU_BUNSI"), d(num)}, {ClsTShoyusha::col("F_KYOYU_BUNBO"), d(den)}});
    };
    owner(m.building, 1, 0, QStringLiteral("甲野一郎"), 1, 1);
    // 30 bytes: printed smaller in the registered column.
    owner(m.building, 2, 0, QStringLiteral("株式会社乙山不動産管理サービス"), 3, 6);

    m.annexI = b.node(4, QStringLiteral("イ"), m.building);
    b.row<ClsTTate>(m.annexI, {{ClsTTate::col("F_SHURUI_GEN"), t("物置")},
                               {ClsTTate::col("F_KOZO_GEN"), t("木造亜鉛メッキ鋼板葺平家建")},
                               {ClsTTate::col("F_YUKA_MEN_GEN"), d(15.5)}});
    floor(m.annexI, 1, 0, "", 1, 9.9);
    floor(m.annexI, 1, 1, "塔屋部分", 1, 10);
    floor(m.annexI, 2, 1, "", 2, 5.5);
    m.annexRo = b.node(4, QStringLiteral("ロ"), m.building, {{ClsTTree::col("F_MOKUTEKI_PRN"), i(2)}});
    b.row<ClsTTate>(m.annexRo, {{ClsTTate::col("F_SHURUI"), t("車庫")}});
    m.hidden = b.node(3, QStringLiteral("3"), m.groupA, {{ClsTTree::col("F_MOKUTEKI_PRN"), i(1)}});
    b.row<ClsTTate>(m.hidden, {{ClsTTate::col("F_SHURUI"), t("倉庫")},
                               {ClsTTate::col("F_HYODAI_TOKKI"), t("未登記の倉庫である。")}});

    m.groupB = b.group(QStringLiteral("Ｂ"), 5);
    b.row<ClsTGroup>(m.groupB, {{ClsTGroup::col("F_SHOZAI_IT"), t("港区芝一丁目2番地3")},
                                {ClsTGroup::col("F_SHOZAI_IT_GEN"), t("同左")},
                                {ClsTGroup::col("F_TATE_NO_IT"), t("グランド館")},
                                {ClsTGroup::col("F_KOZO_ITM"), t("鉄筋コンクリート造陸屋根10階建")},
                                {ClsTGroup::col("F_YUKA_MEN"), d(4500.25)},
                                {ClsTGroup::col("F_CHK_ZERO"), i(1)},
                                {ClsTGroup::col("F_GEN_FREE"), t("外壁タイル張り")}});
    floor(m.groupB, 1, 0, "", 1, 500.25);
    floor(m.groupB, 2, 0, "", 2, 400);
    m.land5 = b.node(2, QStringLiteral("5"), m.groupB);
    b.row<ClsTToti>(m.land5, {{ClsTToti::col("F_SHOZAI"), t("港区芝一丁目")}, {ClsTToti::col("F_TIBAN"), t("2番3")}});
    m.siteA = b.node(12, QStringLiteral("A"), m.groupB);
    m.siteB = b.node(12, QStringLiteral("B"), m.groupB);
    const char* siteNos[] = {"2番3", "2番4"};
    int k = 0;
    for (std::int32_t site : {m.siteA, m.siteB}) {
        b.row<ClsTToti>(site, {{ClsTToti::col("F_SHOZAI"), vb::Variant(QStringLiteral("港区芝一丁目") + QString::fromUtf8(siteNos[k]))},
                               {ClsTToti::col("F_TIMOKU"), t("宅地")},
                               {ClsTToti::col("F_TISEKI_BUN"), t("1,234.56㎡")},
                               {ClsTToti::col("F_SIKITI_NAIYO"), t("所有権")},
                               {ClsTToti::col("F_SIKITI_RITU"), d(6543)},
                               {ClsTToti::col("F_SIKITI_RITU2"), d(123456)},
                               {ClsTToti::col("F_GEN_FREE"), t("敷地の現況")}});
        ++k;
    }
    m.unit = b.node(5, QStringLiteral("101"), m.groupB);
    b.row<ClsTMan>(m.unit, {{ClsTMan::col("F_KAOKU_NO"), t("芝一丁目2番3の101")},
                            {ClsTMan::col("F_TATE_NO_SEN"), t("101")},
                            {ClsTMan::col("F_SHURUI"), t("居宅")},
                            {ClsTMan::col("F_KOZO"), t("鉄筋コンクリート造1階建")},
                            {ClsTMan::col("F_YUKA_MEN"), d(65.5)},
                            {ClsTMan::col("F_TOKI_FREE"), t("（専有部分の登記は令和元年のものである。）")}});
    floor(m.unit, 1, 0, "", 1, 65.5);
    m.unitAnnex = b.node(4, QStringLiteral("ア"), m.unit);
    b.row<ClsTTate>(m.unitAnnex, {{ClsTTate::col("F_SHURUI"), t("物置")}, {ClsTTate::col("F_KOZO"), t("鉄骨造")}});
    int row = 0;
    for (std::int32_t site : {m.siteA, m.siteB})
        b.row<ClsTSikiti>(m.unit, {{ClsTSikiti::col("F_SANSHO_BUKKEN_CODE"), vb::Variant(site)},
                                   {ClsTSikiti::col("F_ROW"), l(++row)}});
    b.owner(m.siteA, {{ClsTShoyusha::col("F_ROW"), l(1)}, {ClsTShoyusha::col("F_KBN"), i(0)},
                      {ClsTShoyusha::col("F_SHOYUSHA"), t("丙川三郎")},
                      {ClsTShoyusha::col("F_KYOYU_BUNSI"), d(1)}, {ClsTShoyusha::col("F_KYOYU_BUNBO"), d(2)}});
    return m;
}

struct Kikai {
    std::int32_t report = 0;
    std::int32_t land = 0, building = 0;
    std::vector<std::int32_t> landItems, buildingItems;
};

inline Kikai buildKikai(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("機械"));
    fillHeading(b);
    b.heading({{ClsTHyodai::col("F_KOJOTEITO_BUN_CHK"), vb::Variant(std::int16_t(1))}});
    Kikai k;
    k.report = b.report;
    const std::int32_t group = b.group(QStringLiteral("Ａ"), 1);
    k.land = b.node(2, QStringLiteral("1"), group);
    k.building = b.node(3, QStringLiteral("2"), group);
    b.row<ClsTToti>(k.land);
    b.row<ClsTTate>(k.building);
    const auto items = [&](std::int32_t target, int count, std::vector<std::int32_t>& out) {
        for (int n = 1; n <= count; ++n) {
            const std::int32_t item = b.node(14, QString::number(n), target);
            out.push_back(item);
            const QString remarks = n % 2 ? QString(25, QChar(0x3042)) : QString(24, QChar(0x3044));
            b.row<ClsTKyoyo>(item, {{ClsTKyoyo::col("F_MOKU_BUKKEN_CODE"), vb::Variant(target)},
                                    {ClsTKyoyo::col("F_SHURUI"), vb::Variant(QStringLiteral("旋盤%1").arg(n))},
                                    {ClsTKyoyo::col("F_KIGOBANGO"), vb::Variant(QStringLiteral("LX-%1").arg(n))},
                                    {ClsTKyoyo::col("F_KASUTO"), vb::Variant(QStringLiteral("1台"))},
                                    {ClsTKyoyo::col("F_SEISAKUSHA"), vb::Variant(QStringLiteral("東西機械"))},
                                    {ClsTKyoyo::col("F_SONOTA"), vb::Variant(remarks)}});
            if (n != 2)  // item 2 has no date row
                b.row<ClsTKentiku>(item, {{ClsTKentiku::col("F_ROW"), vb::Variant(std::int32_t(1))},
                                          {ClsTKentiku::col("F_KEN_NENGO"), vb::Variant(QStringLiteral("平成"))},
                                          {ClsTKentiku::col("F_KEN_NEN"), vb::Variant(std::int32_t(22))},
                                          {ClsTKentiku::col("F_KEN_TUKI"), vb::Variant(std::int16_t(4))},
                                          {ClsTKentiku::col("F_KEN_HI"), vb::Variant(std::int16_t(0))}});
        }
    };
    items(k.land, 25, k.landItems);
    items(k.building, 12, k.buildingItems);
    return k;
}

inline QStringList names()
{
    return {QStringLiteral("sample"), QStringLiteral("empty"), QStringLiteral("large"), QStringLiteral("mokuteki"),
            QStringLiteral("kikai")};
}

// The named report; 0 for an unknown name.
inline std::int32_t build(dao::Database& db, const QString& name)
{
    if (name == QLatin1String("sample"))
        return buildSample(db).report;
    if (name == QLatin1String("empty"))
        return buildEmpty(db);
    if (name == QLatin1String("large"))
        return buildLarge(db);
    if (name == QLatin1String("mokuteki"))
        return buildMokuteki(db).report;
    if (name == QLatin1String("kikai"))
        return buildKikai(db).report;
    return 0;
}

}  // namespace print_fixtures
