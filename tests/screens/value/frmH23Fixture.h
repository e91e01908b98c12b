#pragma once

#include "frmH296Fixture.h"

#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Transaction.h"
#include "screens/value/frmH23Model.h"
#include "support/KeySend.h"

#include <functional>
#include <vector>

// A one-piece condominium cost group (format 2): units directly under the
// group with their building and site-right prices (the stored table-1 price
// stale on purpose), optionally a land in lot "1" placed between the first
// two units in tree order, and the group's options as each test sets them.
class H23Test : public H296Test {
protected:
    using M = frmH23Model;
    // `more` adds nodes of the test's own to the group.
    void buildH23(const std::vector<Unit>& us, bool landBetween = false, bool groupRow = true,
                  const std::function<void(ReportBuilder&)>& more = {})
    {
        ReportBuilder b(hdb, QStringLiteral("一体原価"));
        report = b.report;
        group = b.group(QStringLiteral("Ｇ"), 2);
        if (groupRow)
            b.row<ClsTGroup>(group, {{ClsTGroup::col("F_HYOKA_HANTEI_BUN"), vb::Variant(QStringLiteral("条件"))}});
        units.clear();
        between = 0;
        for (std::size_t i = 0; i < us.size(); ++i) {
            const std::int32_t u = b.node(5, QString::number(101 + int(i)), group);
            b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(us[i].kiso)},
                               {ClsTMan::col("F_SIKITI_KAKAKU"), vb::Variant(us[i].sikiti)},
                               {ClsTMan::col("F_SEKI_KAKAKU"), vb::Variant(1.0)},
                               {ClsTMan::col("F_TATE_SIJO_RITU"), vb::Variant(0.5)}});
            units.push_back(u);
            if (landBetween && i == 0) {
                between = b.node(2, QStringLiteral("1"), group, lot("1"));
                b.row<ClsTToti>(between, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                          {ClsTToti::col("F_SEKI_KAKAKU"), vb::Variant(777000.0)}});
            }
        }
        if (more)
            more(b);
        // Plain defaults the cases change: the occupancy rate after the auction
        // rate, the other deduction as a rate, no share columns, computed values.
        setOption(group, "占有減価", 0);
        setOption(group, "その他の控除減価", 0);
        setOption(group, "共有持分割合", 0);
        setOption(group, "一括価格", 0);
        setOption(group, "評価額", 1);
        setOption(group, "競売市場性修正率", 0);
    }
    std::unique_ptr<M> loadH23() { return loadAs<M>(); }
    void saveH23(M& m)
    {
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }

    // A value typed by keys into a cell of the window's grid.
    template <class Screen>
    static void typeCell(Screen& s, int grid, int col, int row, const QString& text)
    {
        SpreadGrid* g = s.vaSpread1(grid);
        ASSERT_TRUE(keys::focus(g));
        g->setActiveCell(col, row);
        keys::type(text);
        keys::enter();
    }

    std::int32_t between = 0;
};
