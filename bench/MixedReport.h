#pragma once

// A report of N properties of every kind the tree opens a screen for, for the
// recalculation and screen-switch benchmarks: lands and buildings (with an
// annex and a shared-use machine) of a plain group, condominium units and
// their sites of a condominium group (with its whole-building step), income
// properties with a DCF sheet of an income group, farmland of a farmland
// group and forest of a forest group. The properties take turns over the
// kinds; with N = 0 the report still has every group. Needs the income
// screens' library (the DCF sheet's model).

#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTMan.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "screens/income/dcf/frmH74Model.h"
#include "support/ReportBuilder.h"

#include <cstdint>
#include <vector>

struct MixedReport {
    enum class Kind { Land, Building, Annex, Shared, Unit, UnitSite, Income, Farmland, Forest };
    struct Property {
        std::int32_t node;
        Kind kind;
    };
    std::int32_t report = 0;
    // Every node with a record of its own, annexes and shared-use machines included.
    std::vector<Property> properties;
    int topLevel = 0;  // the N properties asked for

    static const char* name(Kind k)
    {
        switch (k) {
        case Kind::Land: return "land";
        case Kind::Building: return "building";
        case Kind::Annex: return "annex";
        case Kind::Shared: return "shared-use";
        case Kind::Unit: return "condo unit";
        case Kind::UnitSite: return "condo site";
        case Kind::Income: return "income";
        case Kind::Farmland: return "farmland";
        case Kind::Forest: return "forest";
        }
        return "?";
    }
};

// Raises (vb::VbError) when a row cannot be written.
inline MixedReport BuildMixedReport(dao::Database& db, int properties)
{
    using K = MixedReport::Kind;
    using T = ClsTToti;
    using B = ClsTTate;
    using M = ClsTMan;
    const auto d = [](double v) { return vb::Variant(v); };
    MixedReport out;
    out.topLevel = properties;
    ReportBuilder b(db, QStringLiteral("速度"));
    out.report = b.report;
    const std::int32_t plain = b.group(QStringLiteral("土地建物"), 0);
    const std::int32_t condo = b.group(QStringLiteral("マンション"), 2);
    const std::int32_t income = b.group(QStringLiteral("収益"), 1);
    const std::int32_t farm = b.group(QStringLiteral("農地"), 10);
    const std::int32_t forest = b.group(QStringLiteral("山林"), 11);
    const auto add = [&](std::int16_t type, K kind, const QString& title, std::int32_t parent) {
        const std::int32_t n = b.node(type, title, parent);
        out.properties.push_back({n, kind});
        return n;
    };
    const auto landRow = [&](std::int32_t n, double price) {
        b.row<T>(n, {{T::col("F_HYOJUN_KAKAKU"), d(price)}, {T::col("F_TISEKI_CALC"), d(123.45)},
                     {T::col("F_KOBETU_RITU"), d(0.95)}, {T::col("F_TOTI_SIJO_RITU"), d(0.9)}});
    };
    const auto buildingRow = [&](std::int32_t n, double area) {
        b.row<B>(n, {{B::col("F_YUKA_MEN"), d(area)}, {B::col("F_SAICHITATU_GENKA"), d(180000)},
                     {B::col("F_KEIKA_RITU"), d(0.4)}, {B::col("F_TATE_SIJO_RITU"), d(0.9)}});
    };
    for (int i = 0; i < properties; ++i) {
        const QString no = QString::number(i + 1);
        switch (i % 7) {
        case 0: landRow(add(2, K::Land, QStringLiteral("土地") + no, plain), 52000); break;
        case 1: {
            const std::int32_t house = add(3, K::Building, QStringLiteral("建物") + no, plain);
            buildingRow(house, 98.5);
            buildingRow(add(4, K::Annex, QStringLiteral("附") + no, house), 10);
            add(14, K::Shared, QStringLiteral("供用") + no, house);
            break;
        }
        case 2:
            b.row<M>(add(5, K::Unit, QStringLiteral("住戸") + no, condo),
                     {{M::col("F_YUKA_MEN"), d(70.2)}, {M::col("F_SAICHITATU_GENKA"), d(250000)},
                      {M::col("F_KISO_KAKAKU"), d(3000000)}, {M::col("F_SIKITI_KAKAKU"), d(1000000)}});
            break;
        case 3: landRow(add(12, K::UnitSite, QStringLiteral("敷地") + no, condo), 300000); break;
        case 4: {
            frmH74Model dcf;
            dcf.report = out.report;
            dcf.node = add(6, K::Income, QStringLiteral("収益") + no, income);
            dcf.SetNum(frmH74Model::kTenbai, 10);
            dcf.LayOut();
            dcf.SetNum(frmH74Model::kSonotaMonthly, 50000);
            dao::Transaction tx(db);
            dcf.Save(db);
            tx.commit();
            break;
        }
        case 5: landRow(add(2, K::Farmland, QStringLiteral("農地") + no, farm), 3000); break;
        case 6: add(13, K::Forest, QStringLiteral("立木") + no, forest); break;
        }
    }
    return out;
}
