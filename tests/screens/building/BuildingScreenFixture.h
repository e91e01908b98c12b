/*
 * Builds the tree and land rows that tests of the building screens share, and adds helpers to
 * insert more rows, read single values back and drive a shown screen by mouse and keys. SetUp lets
 * the base fixture go first, because the inserts need its hdb and tie their rows to its report. It
 * adds no T_TATE row: a derived fixture or a test inserts those, and until then tate() gives -1.
 * Rows are found by node code, so codes added later must not repeat the ones used here.
 */
#pragma once

#include "screens/general/QuickInputFixture.h"

#include "document/TreeQueries.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>

// A report with one group (10) of two lands (21, 22) and two buildings (31,
// 32); building 31 has two evaluated annexes (41, 42) and one that is not
// evaluated (43). Land 21's site-use-right price is 1,000,000.
class BuildingScreenTest : public QuickInputTest {
protected:
    // node() also stores the code as F_ROW, so a higher code means a later row.
    static constexpr std::int32_t kGroup = 10;
    static constexpr std::int32_t kLand1 = 21;
    static constexpr std::int32_t kLand2 = 22;
    static constexpr std::int32_t kBuilding = 31;
    static constexpr std::int32_t kOther = 32;

    void SetUp() override
    {
        QuickInputTest::SetUp();
        const std::int32_t root = GetParentNo(hdb, report, 0);
        // The group takes the root as both parent and group number, while the nodes under it carry
        // the group's own code, 10.
        node(kGroup, "1", 1, root, root);
        node(kLand1, "1", 2, kGroup, kGroup);
        node(kLand2, "2", 2, kGroup, kGroup);
        node(kBuilding, "3", 3, kGroup, kGroup);
        node(kOther, "4", 3, kGroup, kGroup);
        // An annex has the building as parent but still belongs to group 10, not to a group of its
        // own.
        node(41, "1", 4, kBuilding, kGroup);
        node(42, "2", 4, kBuilding, kGroup);
        node(43, "3", 4, kBuilding, kGroup, 0);
        // The stored price is deliberately not the product of the factors: 100,000 * 0.9 * 0.5 *
        // 200 would be 9,000,000, so a price read from the row differs from a computed one.
        land(kLand1, 100000, 200, 1000000);
        land(kLand2, 50000, 100, 400000);
    }

    void node(std::int32_t code, const QString& title, int kind, std::int32_t parent, std::int32_t group,
              int evaluated = 1)
    {
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE, "
                    "F_HYOKA_CHK) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(static_cast<std::int16_t>(kind)),
                     vb::Variant(group), vb::Variant(parent), vb::Variant(code), vb::Variant(title),
                     vb::Variant(static_cast<std::int16_t>(evaluated))});
    }
    // A land: 標準価格, 地積, its site-use-right price; factors 1 but 建付減価
    // 0.9 and 敷地利用権割合 0.5.
    void land(std::int32_t code, double hyojun, double area, double price)
    {
        hdb.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_KAKAKU, F_KOBETU_RITU, "
                    "F_TATE_RITU, F_SIKITI_RITU, F_TISEKI_CALC, F_KYOYU_BUNSI, F_KYOYU_BUNBO, F_TOTI_SIJO_RITU, "
                    "F_SIKITI_KAKAKU) VALUES (?, ?, ?, ?, 1, 0.9, 0.5, ?, 1, 1, 1, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(code), vb::Variant(hyojun), vb::Variant(area),
                     vb::Variant(price)});
    }
    // A stored site-use-right row of a building.
    void sikitiRow(std::int32_t building, std::int32_t row, std::int32_t land, double price, int manual = 0,
                   double area = 0, double hani = 0)
    {
        // The values follow the column list, not the parameter order: land goes in before row. A
        // building can have several such rows, so F_CODE is drawn with GetNewCode instead of
        // reusing the node code as land() does.
        hdb.execute("INSERT INTO T_SIKITI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SANSHO_BUKKEN_CODE, F_ROW, "
                    "F_TISEKI_CHK, F_TISEKI, F_HANI_RITU, F_SIKITI_KAKAKU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {vb::Variant(GetNewCode(hdb, "T_SIKITI")), vb::Variant(report), vb::Variant(building),
                     vb::Variant(land), vb::Variant(row), vb::Variant(static_cast<std::int16_t>(manual)),
                     vb::Variant(area), vb::Variant(hani), vb::Variant(price)});
    }
    // The SQL must have exactly two placeholders, the report first and then the node. Without a
    // row the result is -1, which keeps a missing row apart from a stored 0.
    double value(const QString& sql, std::int32_t node)
    {
        dao::Recordset rs = hdb.openSnapshot(sql, {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }
    double tate(std::int32_t node, const QString& column)
    {
        // A placeholder cannot stand for a column name, so the column is pasted into the text.
        return value(QStringLiteral("SELECT %1 FROM T_TATE WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
                     node);
    }
    void setHeading(const QString& assignments)
    {
        // The assignments become part of the SQL as they are, so a text value needs its own
        // quotes; only the report is bound.
        hdb.execute(QStringLiteral("UPDATE T_HYODAI SET %1 WHERE F_LINK_CODE = ?").arg(assignments),
                    {vb::Variant(report)});
    }
    // 定率法 clicked, the other correction's rate typed and Enter: where the
    // focus goes then (a screen of the building family, shown and active).
    template <class Screen>
    static QWidget* enterAfterTheOtherCorrection(Screen& s)
    {
        s.ScrollToControl(s.Option1[1]);
        mouse::click(s.Option1[1]);
        // Null means either that the box did not take the focus or that no widget has it after
        // Enter.
        if (!keys::focus(s.ImNumber1[13]))
            return nullptr;
        keys::type(QStringLiteral("10"));
        keys::enter();
        return QApplication::focusWidget();
    }
};
