#pragma once

#include "screens/general/QuickInputFixture.h"

#include "document/TreeQueries.h"

#include <QStringList>

// A report with one valuation group of lands, a parent land with two child
// lands, a building with an annex that carries a shared-use item, standing
// trees and a site outside the case; a second group with one land.
class LandOverviewTest : public QuickInputTest {
protected:
    static constexpr std::int32_t kGroup = 100;
    static constexpr std::int32_t kOtherGroup = 200;

    void SetUp() override
    {
        QuickInputTest::SetUp();
        root = GetParentNo(hdb, report, 0);
        node(kGroup, "1", 1, 1, root, root, -1, "", 6);
        node(101, "1", 2, 2, kGroup, kGroup, 0, "1");
        node(102, "2", 2, 3, kGroup, kGroup, 1, "", 2);   // a parent land: not in the grid
        node(103, "1", 2, 4, 102, kGroup, 2, "1");        // "2-1"
        node(104, "2", 2, 5, 102, kGroup, 2, "2");        // "2-2"
        node(105, "3", 3, 6, kGroup, kGroup, 0, "", 1);   // a building
        node(106, "1", 4, 7, 105, kGroup, -1, "", 1);     // its annex: not in the grid
        node(107, "機械", 14, 8, 106, kGroup, -1, "");     // under the annex
        node(108, "4", 13, 9, kGroup, kGroup, -1, "2");   // standing trees
        node(109, "5", 10, 10, kGroup, kGroup, 0, "1");   // a site outside the case
        node(kOtherGroup, "2", 1, 11, root, root, -1, "", 1);
        node(201, "9", 2, 12, kOtherGroup, kOtherGroup, 0, "1");
        area(101, 1000.5);
        area(103, 50);
        area(104, 25);
        area(109, 10.25);
        area(201, 7);
    }

    void node(std::int32_t code, const QString& title, int kind, std::int32_t row, std::int32_t parent,
              std::int32_t group, int totiType, const QString& lot, std::int32_t children = 0)
    {
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE, "
                    "F_HYOKA_CHK, F_TOTI_TYPE, F_KAKUTI_NO, F_CHILDREN) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(static_cast<std::int16_t>(kind)),
                     vb::Variant(group), vb::Variant(parent), vb::Variant(row), vb::Variant(title),
                     vb::Variant(static_cast<std::int16_t>(totiType)), vb::Variant(lot), vb::Variant(children)});
    }
    void area(std::int32_t code, double value)
    {
        hdb.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_TISEKI_CALC) VALUES (?, ?, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(code), vb::Variant(value)});
    }
    void lotRow(std::int32_t group, const QString& no, const QString& reason = QString())
    {
        hdb.execute("INSERT INTO T_KAKUTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUTI_NO, F_TOTI_RIYU_BUN, F_DEL_FLG) "
                    "VALUES (?, ?, ?, ?, ?, 0)",
                    {vb::Variant(GetNewCode(hdb, "T_KAKUTI")), vb::Variant(report), vb::Variant(group), vb::Variant(no),
                     vb::Variant(reason)});
    }
    // The lot numbers of the nodes, in the order given.
    QStringList lotsOf(std::initializer_list<std::int32_t> codes)
    {
        QStringList out;
        for (std::int32_t code : codes) {
            dao::Recordset rs = hdb.openSnapshot("SELECT F_KAKUTI_NO FROM T_TREE WHERE F_CODE = ?", {vb::Variant(code)});
            out << (rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0)));
        }
        return out;
    }
    // The group's T_KAKUTI rows as "number:reason", by number.
    QStringList lotRows(std::int32_t group)
    {
        QStringList out;
        dao::Recordset rs = hdb.openSnapshot(
            "SELECT F_KAKUTI_NO, F_TOTI_RIYU_BUN FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
            "ORDER BY F_KAKUTI_NO",
            {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            out << CnvStrVal(rs.value(0)) + ":" + CnvStrVal(rs.value(1));
        return out;
    }
    QString groupText(std::int32_t group, const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(group)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }

    std::int32_t root = 0;
};
