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

#include "support/ReportBuilder.h"

#include "records/ClsTGroup.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"

#include <QStringList>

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

inline QStringList names()
{
    return {QStringLiteral("sample"), QStringLiteral("empty"), QStringLiteral("large")};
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
    return 0;
}

}  // namespace print_fixtures
