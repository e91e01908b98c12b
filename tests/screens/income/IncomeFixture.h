/*
 * Prepares the database that the income screen tests start from and gives them helpers to fill and
 * query it. SetUp runs the quick-input setup and then inserts the tree nodes, so a test body only
 * adds the record rows it needs. The helpers share the base fixture's database and report number,
 * and a node code picks out the row they work on.
 */
#pragma once

#include "screens/general/QuickInputFixture.h"

#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"

#include <functional>

// A report with a group (10) holding two income nodes (12, 13).
class IncomeTest : public QuickInputTest {
protected:
    static constexpr std::int32_t kGroup = 10;
    static constexpr std::int32_t kIncome = 12;
    static constexpr std::int32_t kIncome2 = 13;

    void SetUp() override
    {
        // The base setup has to run first, because the inserts below use its hdb and report.
        QuickInputTest::SetUp();
        node(kGroup, 1);
        node(kIncome, 6);
        node(kIncome2, 6);
    }
    void node(std::int32_t code, std::int32_t kind)
    {
        // The code doubles as row position and title, so node 12 sits at row 12 with the title
        // "12". Group and parent are always kGroup, which makes node 10 its own parent.
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE, "
                    "F_HYOKA_CHK) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(static_cast<std::int16_t>(kind)),
                     vb::Variant(kGroup), vb::Variant(kGroup), vb::Variant(code), vb::Variant(QString::number(code))});
    }
    void option(std::int32_t nodeCode, const std::function<void(clsOption&)>& change)
    {
        // The stored options are read before the change, so the callback alters only what it
        // touches and the rest is written back as it was.
        clsOption o;
        ReadOptionList(o, hdb, report, nodeCode);
        change(o);
        WriteOptionList(o, hdb, report, nodeCode, true);
    }
    // The income node's two breakdowns: T_SHUEKIUTI (gross 9,000,000,
    // expenses 2,000,000, ratio 0.25, net 7,000,000 or 6,750,000 by ratio,
    // rate 4.5, gross yield 9) and T_SHUEKIUTINO2 (gross 8,000,000, expenses
    // 1,000,000, net 7,000,000, rate 5).
    void breakdowns(std::int32_t nodeCode, std::int16_t rentKind)
    {
        // The two nets come from the same gross: 9,000,000 − 2,000,000 = 7,000,000, and 9,000,000
        // × (1 − 0.25) = 6,750,000. They differ, so a result shows which expense method was used.
        addNodeRow<ClsTShuekiUti>(nodeCode, {{"F_RINRYO_KBN", vb::Variant(rentKind)},
                                             {"F_SHUEKI_TTL", vb::Variant(9000000.0)},
                                             {"F_HIYO_TTL", vb::Variant(2000000.0)},
                                             {"F_KEIHI_RITU", vb::Variant(0.25)},
                                             {"F_JUN_SHUEKI", vb::Variant(7000000.0)},
                                             {"F_JUN_SHUEKI1", vb::Variant(6750000.0)},
                                             {"F_RATE", vb::Variant(4.5)},
                                             {"F_ARA_R", vb::Variant(9.0)}});
        // This net equals the first breakdown's 7,000,000, so only gross, expenses or rate can
        // tell the two tables apart.
        addNodeRow<ClsTShuekiUtiNo2>(nodeCode, {{"F_SHUEKI_YUUKOU", vb::Variant(8000000.0)},
                                                {"F_SHUEKI_SOUHIYOU", vb::Variant(1000000.0)},
                                                {"F_SHUEKI_JYUNSYUEKI1", vb::Variant(7000000.0)},
                                                {"F_SHUEKI_KANGENRIMAWARI", vb::Variant(5.0)}});
    }
    // A column of the node's T_SHUEKI row as text; "<none>" without a row.
    QString shueki(std::int32_t nodeCode, const QString& column)
    {
        // A column name cannot be a bound parameter, so it goes into the SQL text and must be a
        // real T_SHUEKI column.
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_SHUEKI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(nodeCode)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
};
