/*
 * Supplies the small tree, the rent rows and the rent kind that lease tests read, and turns stored
 * rows into one string that is easy to compare. Nothing here runs by itself: a test that looks
 * nodes up calls tree() first, while rentRow() and rentKind() only need an owner code.
 */
#pragma once

#include "screens/general/QuickInputFixture.h"

// A report with a group (10) holding a building (11) and an income node (12),
// for the lease rows and the lease status.
class LeaseTest : public QuickInputTest {
protected:
    static constexpr std::int32_t kGroup = 10;
    static constexpr std::int32_t kBuilding = 11;
    static constexpr std::int32_t kIncome = 12;

    // The group carries its own code as group number, so all three nodes share group 10 and the
    // income node can be found from the building.
    void tree()
    {
        node(kGroup, 1, kGroup);
        node(kBuilding, 3, kGroup);
        node(kIncome, 6, kGroup);
    }
    // The group is written as the parent too, so nodes always hang directly under their group.
    void node(std::int32_t code, std::int32_t kind, std::int32_t group)
    {
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(static_cast<std::int16_t>(kind)),
                     vb::Variant(group), vb::Variant(group), vb::Variant(code), vb::Variant(QString::number(code))});
    }
    // A T_CHINRYO row of the owner; 区分 "住居", 敷金 777.
    void rentRow(std::int32_t owner, std::int32_t row, const QString& meisho, double bai, double tin1, double tin2,
                 double tin3)
    {
        // F_CODE is built from owner and row: owner 12, row 1 gives 1121. Keep rows below 10,
        // since row 10 of owner 11 would give 1120, the code of row 0 of owner 12.
        hdb.execute("INSERT INTO T_CHINRYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_MEISHO, F_KUBUN, F_BAI, "
                    "F_TIN_KIN_1, F_TIN_KIN_2, F_TIN_KIN_3, F_SIKI_KIN) VALUES (?, ?, ?, ?, ?, '住居', ?, ?, ?, ?, 777)",
                    {vb::Variant(1000 + owner * 10 + row), vb::Variant(report), vb::Variant(owner), vb::Variant(row),
                     vb::Variant(meisho), vb::Variant(bai), vb::Variant(tin1), vb::Variant(tin2), vb::Variant(tin3)});
    }
    void rentKind(std::int32_t income, std::int16_t kind)
    {
        hdb.execute("INSERT INTO T_SHUEKIUTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_RINRYO_KBN) VALUES (?, ?, ?, ?)",
                    {vb::Variant(income), vb::Variant(report), vb::Variant(income), vb::Variant(kind)});
    }
    // The owner's rows of a table, "F_ROW:column" joined by "|" in F_ROW order
    // (the totals row, 0, first).
    QString rows(const QString& table, std::int32_t owner, const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT F_ROW, %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW")
                .arg(column, table),
            {vb::Variant(report), vb::Variant(owner)});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << CnvStrVal(rs.value(0)) + ":" + CnvStrVal(rs.value(1));
        // Two rows read like "0:250000|1:100000"; an owner without rows gives an empty string.
        return out.join("|");
    }
};
