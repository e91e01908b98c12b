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
        QuickInputTest::SetUp();
        node(kGroup, 1);
        node(kIncome, 6);
        node(kIncome2, 6);
    }
    void node(std::int32_t code, std::int32_t kind)
    {
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE, "
                    "F_HYOKA_CHK) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(static_cast<std::int16_t>(kind)),
                     vb::Variant(kGroup), vb::Variant(kGroup), vb::Variant(code), vb::Variant(QString::number(code))});
    }
    void option(std::int32_t nodeCode, const std::function<void(clsOption&)>& change)
    {
        clsOption o;
        ReadOptionList(o, hdb, report, nodeCode);
        change(o);
        WriteOptionList(o, hdb, report, nodeCode, true);
    }
    // A column of the node's T_SHUEKI row as text; "<none>" without a row.
    QString shueki(std::int32_t nodeCode, const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_SHUEKI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(nodeCode)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
};
