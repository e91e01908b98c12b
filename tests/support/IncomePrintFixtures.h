#pragma once

// The income formats' chapter 5 for the printing tests and print_fixture:
//
//   "income": group Ｓ (format 1: land 1, building 2, income properties of
//             methods 0, 2 with two amounts, 2 with three, 1 with a long
//             other adjustment and 3 (5 years); the rent column off), group Ｒ (format 18, the rent-adjustment
//             column on: income properties of methods 0 and 3 (4 years)), group Ｎ (format 9:
//             method 2 with three amounts, a comparison node, the group's
//             trial, adjusted and lump-sum prices, the properties' shares), group Ｑ (format 15: method 1) and
//             group Ｚ (format 1 without an evaluated income property).

#include "support/ReportBuilder.h"

#include "records/ClsTDList.h"
#include "records/ClsTGroup.h"
#include "records/ClsTSHyodai.h"
#include "records/ClsTShueki.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "platform/vb/VbRuntime.h"

#include <cmath>

namespace print_fixtures {

struct Income {
    std::int32_t report = 0;
    std::int32_t group = 0;       // Ｓ, format 1
    std::int32_t stdGroup = 0;    // Ｒ, format 18
    std::int32_t shinGroup = 0;   // Ｎ, format 9
    std::int32_t h26Group = 0;    // Ｑ, format 15
    std::int32_t emptyGroup = 0;  // Ｚ, format 1
    std::int32_t dcf = 0;         // Ｓ's DCF property: 5 years, 999,999,999 yen
    std::int32_t stdDcf = 0;      // Ｒ's: 4 years, a billion yen, a billion-yen cell
};

inline Income buildIncome(dao::Database& db)
{
    ReportBuilder b(db, QStringLiteral("収益"));
    const auto d = [](double v) { return vb::Variant(v); };
    const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
    const auto t = [](const char* v) { return vb::Variant(QString::fromUtf8(v)); };
    using S = ClsTShueki;
    // An income property: method, gross and net income, costs, rate, price.
    const auto income = [&](std::int32_t group, const char* title, int kbn, int three, double other) {
        const std::int32_t node = b.node(6, QString::fromUtf8(title), group);
        b.row<ClsTShueki>(node, {{S::col("F_HYOKA_KBN"), d(kbn)},
                                 {S::col("F_JUN_SHUEKI_CHK"), i(three)},
                                 {S::col("F_HYOKA_RIYU_BUN"), t("賃貸事例に基づき純収益を査定した。")},
                                 {S::col("F_SO_SHUEKI"), d(12000000)},
                                 {S::col("F_SO_HIYO"), d(3000000)},
                                 {S::col("F_JUN_SHUEKI"), d(9000000)},
                                 {S::col("F_YATIN_RITU"), d(0.95)},
                                 {S::col("F_RATE"), d(6.5)},
                                 {S::col("F_SONOTA_RITU"), d(other)},
                                 {S::col("F_SHUEKI_KAKAKU"), d(138461538)},
                                 {S::col("F_SONOTA_BUN"), t("その他補正は市場の動向による。")}});
        return node;
    };
    const auto landAndBuilding = [&](std::int32_t group) {
        const std::int32_t land = b.node(2, QStringLiteral("1"), group);
        b.row<ClsTToti>(land, {{ClsTToti::col("F_KISO_KAKAKU"), d(60000000)},
                               {ClsTToti::col("F_SEKI_KAKAKU"), d(60000000)},
                               {ClsTToti::col("F_KOSEIHI"), d(60)},
                               {ClsTToti::col("F_CHOSEI_KAKAKU"), d(72000000)},
                               {ClsTToti::col("F_HYOKAGAKU"), d(70800000)}});
        const std::int32_t building = b.node(3, QStringLiteral("2"), group);
        b.row<ClsTTate>(building, {{ClsTTate::col("F_TATE_KAKAKU"), d(40000000)},
                                   {ClsTTate::col("F_SEKI_KAKAKU"), d(40000000)},
                                   {ClsTTate::col("F_KOSEIHI"), d(40)},
                                   {ClsTTate::col("F_CHOSEI_KAKAKU"), d(48000000)},
                                   {ClsTTate::col("F_HYOKAGAKU"), d(47200000)}});
    };
    // A DCF property's summary, sheet header and cash-flow grid: year y of
    // row r holds r × 100,000 + y × 1,000 yen; the expense ratio 25.5, the
    // factor 1 / 1.05^y; year 2's net income -1,500,000; `big` puts
    // 1,234,567,890 in year 1's rent.
    const auto dcf = [&](std::int32_t node, int years, double price, bool big) {
        db.execute(QStringLiteral("UPDATE T_SHUEKI SET F_TENBAI_NEN = ?, F_JUNSHUEKI_GENKA_TTL = 61234567, "
                                  "F_JUNSHUEKI_GENKA_WARI = 44.4, F_N_SHOMI_JUNSHUEKI = 9500000, F_TR = 6.5, "
                                  "F_FUKKI_SISAN = 146153846, F_FUKKI_KAKAKU = 146000000, F_FUKURI_SHUKA = 0.64461, "
                                  "F_FUKURI_GENKA = 4.5, F_FUKKI_GENKA_TTL = 94113060, F_FUKKI_GENKA_WARI = 55.6, "
                                  "F_SISAN_KAKAKU = ?, F_SHUEKI_KAKAKU = ? WHERE F_BUKKEN_CODE = ?"),
                   {vb::Variant(std::int32_t(years)), d(price + 123), d(price), vb::Variant(node)});
        b.row<ClsTSHyodai>(node, {{ClsTSHyodai::col("F_FUKURI_SHUKA"), d(5)},
                                  {ClsTSHyodai::col("F_DCF_BUN"), t("分析期間の各年の純収益を割り引いた。")},
                                  {ClsTSHyodai::col("F_TUIKI_BUN"), t("転売時の費用を考慮した。")}});
        for (int year = 1; year <= years; ++year)
            for (int row = 1; row <= 24; ++row) {
                double v = row * 100000.0 + year * 1000.0;
                if (row == 21)
                    v = 25.5;
                if (row == 23)
                    v = 1 / std::pow(1.05, year);
                if (row == 22 && year == 2)
                    v = -1500000;
                if (row == 1 && year == 1 && big)
                    v = 1234567890;
                b.row<ClsTDList>(node, {{ClsTDList::col("F_SS_INDEX"), i(17)},
                                        {ClsTDList::col("F_COL"), vb::Variant(std::int32_t(year + 1))},
                                        {ClsTDList::col("F_ROW"), vb::Variant(std::int32_t(row))},
                                        {ClsTDList::col("F_DATA"), vb::Variant(vb::Format(vb::Variant(v),
                                                                     QStringLiteral("#,##0.#####")))}});
            }
    };
    Income s;
    s.report = b.report;
    s.group = b.group(QStringLiteral("Ｓ"), 1);
    b.option(s.group, {{QStringLiteral("収益家賃等補正"), 0}});
    landAndBuilding(s.group);
    income(s.group, "収益1", 0, 0, 1);
    income(s.group, "収益2", 2, 0, 1);
    income(s.group, "収益3", 2, 1, 1);
    income(s.group, "収益4", 1, 0, 123456.78);
    s.dcf = income(s.group, "収益5", 3, 0, 1);
    dcf(s.dcf, 5, 999999999, false);
    b.row<ClsTGroup>(s.group, {{ClsTGroup::col("F_SONOTA_BUN"), t("以上により評価額を決定した。")}});

    s.stdGroup = b.group(QStringLiteral("Ｒ"), 18);
    b.option(s.stdGroup, {{QStringLiteral("収益家賃等補正"), 1}});
    landAndBuilding(s.stdGroup);
    income(s.stdGroup, "収益", 0, 0, 1);
    s.stdDcf = income(s.stdGroup, "ＤＣＦ", 3, 0, 1);
    dcf(s.stdDcf, 4, 1000000000, true);
    b.row<ClsTGroup>(s.stdGroup, {{ClsTGroup::col("F_CHOSEI_BUN"), t("収益価格を重視した。")}});

    s.shinGroup = b.group(QStringLiteral("Ｎ"), 9);
    b.option(s.shinGroup, {{QStringLiteral("収益家賃等補正"), 0}});
    landAndBuilding(s.shinGroup);
    income(s.shinGroup, "収益", 2, 1, 1);
    b.node(11, QStringLiteral("比準"), s.shinGroup);
    b.row<ClsTGroup>(s.shinGroup, {{ClsTGroup::col("F_UTIWAKE_BUN"), t("構成比により配分した。")},
                                   {ClsTGroup::col("F_SEKISAN_TOTAL"), d(99000000)},
                                   {ClsTGroup::col("F_SEKISAN_TOTAL_MAE"), d(110000000)},
                                   {ClsTGroup::col("F_SENYU_GAKU_SEKI"), d(0.9)},
                                   {ClsTGroup::col("F_HIJUN_TOTAL"), d(94500000)},
                                   {ClsTGroup::col("F_HIJUN_TOTAL_MAE"), d(105000000)},
                                   {ClsTGroup::col("F_SENYU_GAKU_HJN"), d(0.9)},
                                   {ClsTGroup::col("F_SHUEKI_TOTAL"), d(138461538)},
                                   {ClsTGroup::col("F_CHOSEI_KAKAKU"), d(120000000)},
                                   {ClsTGroup::col("F_IKKATU_KAKAKU"), d(118000000)},
                                   {ClsTGroup::col("F_UTIWAKE_TOTAL"), d(118000001)}});

    s.h26Group = b.group(QStringLiteral("Ｑ"), 15);
    b.option(s.h26Group, {{QStringLiteral("収益家賃等補正"), 0}});
    landAndBuilding(s.h26Group);
    income(s.h26Group, "収益", 1, 0, 1);

    s.emptyGroup = b.group(QStringLiteral("Ｚ"), 1);
    landAndBuilding(s.emptyGroup);
    b.node(6, QStringLiteral("収益外"), s.emptyGroup, {{ClsTTree::col("F_HYOKA_CHK"), i(0)}});
    return s;
}

}  // namespace print_fixtures
