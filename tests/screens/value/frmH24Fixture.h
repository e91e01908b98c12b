/*
 * Builds one report with a group of lands and units in the test database and loads, saves and
 * inspects it through value-screen models. buildH24 comes first, because it sets the report, group
 * and node codes the other helpers work with. loadAs then reads a fresh model from the database,
 * saveH24 writes one back, and num reads single stored columns past the model. An option changed
 * after building counts for the models loaded after it.
 */
#pragma once

#include "ManValueFixture.h"

#include "document/OptionRows.h"
#include "records/ClsTTate.h"
#include "screens/value/frmH24Model.h"

// A separate condominium cost group (format 3): built-on land A (lot "1")
// holding site-use rights, vacant land V (lot "2") whose stale site-right
// price must count 0, unit U1 under the group, unit U2 under an unvalued
// building, land P (lot "3") holding land M, and unit U3 without its T_MAN
// row; the group's row with the hidden land-use text.
class H24Test : public ManValueTest {
protected:
    using M = frmH24Model;
    // With groupRow false the group keeps its tree node but gets no T_GROUP row, so loading has to
    // use the record's defaults.
    void buildH24(bool groupRow = true, std::int16_t format = 3)
    {
        ReportBuilder b(hdb, QStringLiteral("分離原価"));
        report = b.report;
        group = b.group(QStringLiteral("３－２"), format);
        if (groupRow)
            b.row<ClsTGroup>(group, {{ClsTGroup::col("F_TOTI_RIYU_BUN"), vb::Variant(QStringLiteral("隠れた建付地の文章"))},
                                     {ClsTGroup::col("F_SIKITI_BUN"), vb::Variant(QStringLiteral("敷地の追記"))}});
        // Prices and rates are stored as doubles, kinds and check marks as 16-bit integers.
        const auto d = [](double v) { return vb::Variant(v); };
        const auto i = [](int v) { return vb::Variant(std::int16_t(v)); };
        landA = b.node(2, QStringLiteral("1"), group, lot("1"));
        // Adjusted price 10,000,000 - 4,000,000 = 6,000,000. The 0.98 in F_KOBETU_RITU is a decoy:
        // table 4's factor for a land is F_KOBETU_RITU2, so 0.98 must neither enter the price nor
        // change on saving.
        b.row<ClsTToti>(landA, {{ClsTToti::col("F_RUIKEI"), i(2)},
                                {ClsTToti::col("F_KISO_KAKAKU"), d(10000000)},
                                {ClsTToti::col("F_SIKITI_KAKAKU"), d(4000000)},
                                {ClsTToti::col("F_SIKITI_RITU"), d(2500)},
                                {ClsTToti::col("F_SIKITI_RITU2"), d(100000)},
                                {ClsTToti::col("F_SHAKUTI_RITU"), d(1)},
                                {ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("所有権"))},
                                {ClsTToti::col("F_KOBETU_RITU"), d(0.98)},
                                {ClsTToti::col("F_KOBETU_RITU2"), d(0)},
                                {ClsTToti::col("F_QUELBO_RITU"), d(0)}});
        landV = b.node(2, QStringLiteral("2"), group, lot("2"));
        // The price must stay 3,000,000; taking off the stored 500,000 would give 2,500,000.
        b.row<ClsTToti>(landV, {{ClsTToti::col("F_RUIKEI"), i(1)},
                                {ClsTToti::col("F_KISO_KAKAKU"), d(3000000)},
                                {ClsTToti::col("F_SIKITI_KAKAKU"), d(500000)},
                                {ClsTToti::col("F_QUELBO_RITU"), d(0)}});
        unit1 = b.node(5, QStringLiteral("101"), group);
        // Adjusted price 5,000,000 + 2,000,000 = 7,000,000. Rates of 0 are skipped, not multiplied
        // in. F_SAIYO_GENKA_CHK 1 adopts the 0.6 and not the 0.5, two different values so that a
        // mix-up shows.
        b.row<ClsTMan>(unit1, {{ClsTMan::col("F_KISO_KAKAKU"), d(5000000)},
                               {ClsTMan::col("F_SIKITI_KAKAKU"), d(2000000)},
                               {ClsTMan::col("F_SAICHITATU_GENKA"), d(8000000)},
                               {ClsTMan::col("F_SAIYO_GENKA_CHK"), i(1)},
                               {ClsTMan::col("F_TEI_GENKA_RITU"), d(0.6)},
                               {ClsTMan::col("F_GENKA_RITU"), d(0.5)},
                               {ClsTMan::col("F_KOBETU_RITU"), d(0)},
                               {ClsTMan::col("F_SIJO_RITU"), d(1)},
                               {ClsTMan::col("F_QUELBO_RITU"), d(0)},
                               {ClsTMan::col("F_SENYU_RITU"), d(0)},
                               {ClsTMan::col("F_KOJO_RITU"), d(0)}});
        // The check of 0 keeps the building itself out of the tables, while the unit below it is
        // still valued.
        building = b.node(3, QStringLiteral("棟"), group, {{ClsTTree::col("F_HYOKA_CHK"), i(0)}});
        unit2 = b.node(5, QStringLiteral("102"), building);
        b.row<ClsTMan>(unit2, {{ClsTMan::col("F_KISO_KAKAKU"), d(1000000)},
                               {ClsTMan::col("F_SIKITI_KAKAKU"), d(1000000)},
                               {ClsTMan::col("F_QUELBO_RITU"), d(0)}});
        parentLand = b.node(2, QStringLiteral("3"), group, lot("3"));
        memberLand = b.node(2, QStringLiteral("3-1"), parentLand, lot("3"));
        // The 1 is a stale sum that saving must replace with the member land's 1,000,000.
        b.row<ClsTToti>(parentLand, {{ClsTToti::col("F_HYOKAGAKU"), d(1)}});
        b.row<ClsTToti>(memberLand, {{ClsTToti::col("F_RUIKEI"), i(2)},
                                     {ClsTToti::col("F_KISO_KAKAKU"), d(2000000)},
                                     {ClsTToti::col("F_SIKITI_KAKAKU"), d(1000000)},
                                     {ClsTToti::col("F_QUELBO_RITU"), d(0)}});
        unit3 = b.node(5, QStringLiteral("103"), group);
        // Whole yen, computed appraised values, the occupancy rate after the market corrections.
        setOption(group, "評価額", 1);
        // 0 rounds the lump sum, 1 leaves it as added up.
        setOption(group, "一括価格", 0);
        setOption(group, "占有減価", 0);
        setOption(group, "その他の控除減価", 0);
        setOption(group, "共有持分割合", 0);
        setOption(group, "文章自動作成", 0);
        // Shares written as stored: "2500/100000".
        clsOption o;
        // Reads the list back after the calls above, so that writing it whole keeps their settings
        // and changes just this item.
        ReadOptionList(o, hdb, report, group);
        o.Keta(clsOption::Ref("敷地利用権割合"), 0);
        WriteOptionList(o, hdb, report, group, true);
    }
    // The node may be the group or a single property, as a unit can have its own "評価額" setting.
    void setOption(std::int32_t node, const char* item, std::int32_t settei)
    {
        option(node, QString::fromUtf8(item), settei);
    }
    std::unique_ptr<M> loadH24() { return loadAs<M>(); }
    // The group loaded by a model of this screen or of one over its tables.
    template <class Model>
    std::unique_ptr<Model> loadAs()
    {
        // The order matters: options first, then the rows, then the computations that work on
        // both.
        auto m = std::make_unique<Model>();
        m->ReadOptions(hdb, report, group);
        m->Load(hdb);
        m->LoadComputations();
        return m;
    }
    void saveH24(ManValueModel& m)
    {
        // The commit is reached only when Save returns, so a save that throws is not committed
        // halfway.
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }
    // The nodes of a table in row order.
    static std::vector<std::int32_t> nodes(const ManValueModel& m, int table)
    {
        std::vector<std::int32_t> n;
        for (int r = 1; r <= m.grid(table).rowCount(); ++r)
            n.push_back(m.grid(table).row(r).node);
        return n;
    }
    // Grid rows count from 1, so 0 means the node is not in the table and must not be used as a
    // row.
    static int rowOf(const ManValueModel& m, int table, std::int32_t node)
    {
        for (int r = 1; r <= m.grid(table).rowCount(); ++r)
            if (m.grid(table).row(r).node == node)
                return r;
        return 0;
    }
    double num(const QString& table, std::int32_t node, const char* col)
    {
        return CnvNumVal(vb::Variant(column(table, node, QString::fromLatin1(col))));
    }

    // Both are 0 until buildH24 has run.
    std::int32_t landA = 0, landV = 0;
};
