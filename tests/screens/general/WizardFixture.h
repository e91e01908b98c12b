/*
 * Puts the database side of a wizard run within a test's reach: nodes go in through addNode before
 * the wizard opens, and rows reads tables back as plain strings to compare. Everything works on
 * the inherited hdb, so SetUp must have run before nodes are hung under root. The two fail helpers
 * plant triggers that abort chosen writes, which lets a test drive a wizard into a failing insert
 * or update.
 */
#pragma once

#include "screens/general/QuickInputFixture.h"

#include "common/Rounding.h"
#include "document/TreeQueries.h"
#include "platform/vb/VbError.h"
#include "records/ClsTTree.h"

#include <QStringList>

// A report with its root node, to which the wizard tests add tree nodes.
class WizardTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        QuickInputTest::SetUp();
        // Needs the base SetUp first, as it reads hdb and report. A root of 0 fails the assertion,
        // and gtest then skips the test body.
        root = GetParentNo(hdb, report, 0);
        ASSERT_NE(root, 0);
    }

    void addNode(std::int32_t code, std::int16_t kind, std::int32_t parent, std::int32_t group,
                 std::int16_t totiType = -1, std::int16_t format = 0, std::int32_t sortNo = 0)
    {
        ClsTTree n = treeNode(code, kind, parent, group, format);
        n.COLDATA("F_TOTI_TYPE", vb::Variant(totiType));
        n.COLDATA("F_SORT_NO", vb::Variant(sortNo));
        insertRecord(n);
    }
    // Rows of a query, each row's columns joined by "|".
    QStringList rows(const QString& sql, const dao::Params& params = {})
    {
        QStringList out;
        // No rows gives an empty list; columns 1 and 甲 give "1|甲".
        for (dao::Recordset rs = hdb.openSnapshot(sql, params); !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cols << CnvStrVal(rs.value(i));
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    // Makes every insert into the table fail while the condition holds.
    void failInsertWhen(const QString& table, const QString& condition)
    {
        hdb.execute(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT ON %1 WHEN %2 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                        .arg(table, condition));
    }
    // The failu_ prefix keeps this trigger's name apart from the insert one, so both can stand on
    // one table.
    void failUpdateWhen(const QString& table, const QString& condition)
    {
        hdb.execute(QStringLiteral("CREATE TRIGGER failu_%1 BEFORE UPDATE ON %1 WHEN %2 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                        .arg(table, condition));
    }

    std::int32_t root = 0;
};
