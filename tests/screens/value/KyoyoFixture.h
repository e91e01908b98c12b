#pragma once

#include "ValueFixture.h"

#include "document/TreeQueries.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoRoutines.h"
#include "screens/value/KyoyoValueModel.h"

// A group of the format under test holding land 1, building 3 and unit 101
// (each with its record), the items "機1" (listed in the catalogue) and
// "機2" under the building, and "機3" under the group itself without a
// T_KYOYO row. The routines below fill the tables as the loaders would.
class FillingKyoyoRoutines;

class KyoyoTest : public ValueTest {
protected:
    void SetUp() override;
    void TearDown() override
    {
        ValueRoutines::SetFactory({});
        ValueTest::TearDown();
    }
    void buildKyoyo(std::int16_t format)
    {
        ReportBuilder b(hdb, QStringLiteral("機械器具"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), format);
        land1 = b.node(2, QStringLiteral("1"), group,
                       {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
        building = b.node(3, QStringLiteral("3"), group);
        unit = b.node(5, QStringLiteral("101"), group);
        listed = b.node(14, QStringLiteral("機1"), building);
        unlisted = b.node(14, QStringLiteral("機2"), building);
        loose = b.node(14, QStringLiteral("機3"), group);
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KYOYU_BUNSI"), vb::Variant(3.0)}});
        b.row<ClsTTate>(building, {});
        b.row<ClsTMan>(unit, {});
        const auto item = [](std::int16_t listedFlag, const QString& genka) {
            return ReportBuilder::Values{{ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), vb::Variant(listedFlag)},
                                        {ClsTKyoyo::col("F_GENKA_BUN"), vb::Variant(genka)},
                                        {ClsTKyoyo::col("F_SHURUI"), vb::Variant(QStringLiteral("旋盤"))}};
        };
        b.row<ClsTKyoyo>(listed, item(1, QStringLiteral("経過年数，耐用年数")));
        b.row<ClsTKyoyo>(unlisted, item(0, QString()));
    }
    std::int32_t unit = 0, listed = 0, unlisted = 0, loose = 0;
};

// Routines standing in for the loaders and row computations still to come:
// real estate at 1,000,000 × row, items at 100,000, 200,000 and 400,000
// under the parent GetTopBukken gives; a trial price is the base price times
// the market rate (when not 0), the breakdown price and appraised value the
// trial price. The totals are the screens' own.
class FillingKyoyoRoutines : public KyoyoRoutines {
public:
    struct Counts {
        int rows = 0, kyoyoRows = 0;
    };
    static inline std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    using KyoyoRoutines::KyoyoRoutines;

    void LoadHyokaRows(ValueScreenModel& m, dao::Database& db) override
    {
        // The combined table's selection, as the loader shares it.
        auto& k = static_cast<KyoyoValueModel&>(m);
        k.LoadIkkatuRows(db);
        const ValueGrid& sel = m.grid(value::kIkkatu);
        ValueGrid& t = m.grid(value::kHyoka);
        for (int r = 1; r <= sel.rowCount(); ++r) {
            const int at = t.addRow(sel.row(r).node, sel.row(r).kind, sel.text(2, r), sel.text(3, r));
            t.setValue(m.hyoka().kiso, at, 1000000.0 * at);
        }
    }
    void LoadKyoyoRows(ValueScreenModel& m, dao::Database& db) override { fill(m, db, value::kKyoyo); }
    void LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db) override { fill(m, db, value::kKyoyoHyoka); }
    void CalcHyokaRow(ValueScreenModel& m, int row, int) override
    {
        ++counts->rows;
        ValueGrid& t = m.grid(value::kHyoka);
        const auto& h = m.hyoka();
        const double sijo = t.value(h.sijo, row);
        t.setValue(h.sisan, row, t.value(h.kiso, row) * (sijo == 0 ? 1 : sijo));
        t.setValue(h.hyoka, row, t.value(h.sisan, row));
    }
    void CalcKyoyoHyokaRow(ValueScreenModel& m, int row, int) override
    {
        ++counts->kyoyoRows;
        ValueGrid& t = m.grid(value::kKyoyoHyoka);
        const double sijo = t.value(value::kKhSijo, row);
        t.setValue(value::kKhSisan, row, t.value(value::kKhKiso, row) * (sijo == 0 ? 1 : sijo));
        t.setValue(value::kKhHyoka, row, t.value(value::kKhSisan, row));
    }
    QString MakeHoseiRituBun(ValueScreenModel&, dao::Database&) override { return QStringLiteral("不動産の補正率"); }
    QString MakeKyoyoHoseiRituBun(ValueScreenModel&, dao::Database&) override
    {
        return QStringLiteral("機械器具等の補正率");
    }

private:
    static void fill(ValueScreenModel& m, dao::Database& db, int grid)
    {
        ValueGrid& t = m.grid(grid);
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_CODE, F_TITLE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
                           "AND F_BUKKEN_TYPE = 14 ORDER BY F_ROW"),
            {vb::Variant(m.report), vb::Variant(m.group)});
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t node = rs.value(0).toLong();
            const int r = t.addRow(node, 14, QStringLiteral("供用"), rs.value(1).toString());
            const double kiso = r == 3 ? 400000.0 : 100000.0 * r;
            const QString mark = r == 1 ? QStringLiteral("有") : QStringLiteral("無");
            if (grid == value::kKyoyo) {
                t.setText(value::kKyMokuroku, r, mark);
                t.setValue(value::kKyShutoku, r, kiso * 2);
                t.setValue(value::kKyGenka, r, 0.5);
                t.setValue(value::kKyKiso, r, kiso);
            } else {
                t.setValue(value::kKhParent, r, GetTopBukken(db, m.report, node));
                t.setText(value::kKhMokuroku, r, mark);
                t.setValue(value::kKhKiso, r, kiso);
            }
        }
    }
};

// The machinery screens get the filling routines, the family's screens their own.
inline void KyoyoTest::SetUp()
{
    ValueTest::SetUp();
    ValueRoutines::SetFactory([](ValueScreenKind kind) -> std::unique_ptr<ValueRoutines> {
        if (value::isKyoyo(kind))
            return std::make_unique<FillingKyoyoRoutines>(kind);
        return nullptr;
    });
}
