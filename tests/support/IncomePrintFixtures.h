#pragma once

// The income formats' chapter 5 for the printing tests and print_fixture:
//
//   "income": group Ｓ (format 1: land 1, building 2, income properties of
//             methods 0, 2 with two amounts, 2 with three, 1 with a long
//             other adjustment and 3; the rent column off), group Ｒ (format 18, the rent-adjustment
//             column on: one income property of method 0), group Ｎ (format 9:
//             method 2 with three amounts), group Ｑ (format 15: method 1) and
//             group Ｚ (format 1 without an evaluated income property).

#include "support/ReportBuilder.h"

#include "records/ClsTGroup.h"
#include "records/ClsTShueki.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"

namespace print_fixtures {

struct Income {
    std::int32_t report = 0;
    std::int32_t group = 0;       // Ｓ, format 1
    std::int32_t stdGroup = 0;    // Ｒ, format 18
    std::int32_t shinGroup = 0;   // Ｎ, format 9
    std::int32_t h26Group = 0;    // Ｑ, format 15
    std::int32_t emptyGroup = 0;  // Ｚ, format 1
    std::int32_t dcf = 0;         // Ｓ's DCF property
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
                               {ClsTToti::col("F_SEKI_KAKAKU"), d(60000000)}});
        const std::int32_t building = b.node(3, QStringLiteral("2"), group);
        b.row<ClsTTate>(building, {{ClsTTate::col("F_TATE_KAKAKU"), d(40000000)},
                                   {ClsTTate::col("F_SEKI_KAKAKU"), d(40000000)}});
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
    b.row<ClsTGroup>(s.group, {{ClsTGroup::col("F_SONOTA_BUN"), t("以上により評価額を決定した。")}});

    s.stdGroup = b.group(QStringLiteral("Ｒ"), 18);
    b.option(s.stdGroup, {{QStringLiteral("収益家賃等補正"), 1}});
    landAndBuilding(s.stdGroup);
    income(s.stdGroup, "収益", 0, 0, 1);
    b.row<ClsTGroup>(s.stdGroup, {{ClsTGroup::col("F_CHOSEI_BUN"), t("収益価格を重視した。")}});

    s.shinGroup = b.group(QStringLiteral("Ｎ"), 9);
    b.option(s.shinGroup, {{QStringLiteral("収益家賃等補正"), 0}});
    landAndBuilding(s.shinGroup);
    income(s.shinGroup, "収益", 2, 1, 1);
    b.row<ClsTGroup>(s.shinGroup, {{ClsTGroup::col("F_UTIWAKE_BUN"), t("構成比により配分した。")}});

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
