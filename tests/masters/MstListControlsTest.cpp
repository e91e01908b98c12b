// Master lists in combo and list controls, and the fixed digit and rounding choices.
#include "masters/MstListControls.h"

#include "db/MduDBCom.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ListBox.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "support/TempDir.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A master database with T_WAREKI and T_KUIKI_KBN as the factory rows give them.
class MstListControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDB(db, dir.file("QsMST.mdb")));
        for (const char* t : {"T_WAREKI", "T_KUIKI_KBN"}) {
            db.execute(QString("CREATE TABLE %1 (F_CODE INTEGER PRIMARY KEY, F_KBN INTEGER, F_ROW INTEGER, "
                               "F_COL1 TEXT, F_COL2 TEXT)")
                           .arg(t));
        }
        // F_ROW runs against F_CODE on purpose: 令和 has code 2 but row 1, so a list sorted by code
        // would start with 平成 and fail.
        db.execute("INSERT INTO T_WAREKI VALUES (1, 0, 2, ?, '19890107'), (2, 0, 1, ?, '20190430'), "
                   "(3, 0, 3, ?, '19261224')",
                   {vb::Variant(QString("平成")), vb::Variant(QString("令和")), vb::Variant(QString("昭和"))});
        // The third row has an empty name, for the item that must show its code without a hyphen.
        db.execute("INSERT INTO T_KUIKI_KBN VALUES (1, 0, 1, '1', ?), (2, 0, 2, '4', ?), (3, 0, 3, '9', '')",
                   {vb::Variant(QString("市街化区域")), vb::Variant(QString("都市計画区域外"))});
        // Qt reports a child as visible only while its parents are shown, so without this each
        // isVisible check on a control would be false.
        parent.show();
    }
    void TearDown() override { CloseDB(db); }

    TempDir dir;
    dao::Database db;
    QWidget parent;
};

QStringList itemsOf(const ctl::ComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.listCount(); ++i)
        out << c.list(i);
    return out;
}

}  // namespace

TEST_F(MstListControls, FillsCombosAndListsWithOneCategory)
{
    ctl::ComboBox combo(&parent);
    SetMstCombo(db, combo, nullptr, "T_WAREKI", 0, 0);
    // The era table shows F_COL1 alone, although F_COL2 holds a date that would otherwise be
    // joined on.
    EXPECT_EQ(itemsOf(combo), (QStringList{"令和", "平成", "昭和"}));
    EXPECT_TRUE(combo.isVisible());
    EXPECT_EQ(ctl::tag(&combo), "T_WAREKI");

    ctl::ListBox list(&parent);
    SetMstCombo(db, list, &combo, "T_KUIKI_KBN", 0, 0);
    ASSERT_EQ(list.listCount(), 3);
    EXPECT_EQ(list.list(0), "1-市街化区域");
    EXPECT_EQ(list.list(1), "4-都市計画区域外");
    EXPECT_EQ(list.list(2), "9");  // no hyphen without a name
    // With 2 as the last argument the item is the second column alone; with 0 it was code and name
    // joined.
    SetMstCombo(db, list, nullptr, "T_KUIKI_KBN", 0, 2);
    EXPECT_EQ(list.list(0), "市街化区域");

    // No table: hidden, old items kept. No database: shown empty, tagged.
    SetMstCombo(db, combo, nullptr, "", 0, 0);
    EXPECT_FALSE(combo.isVisible());
    EXPECT_EQ(combo.listCount(), 3);
    // Never opened. The control is still cleared, shown and tagged, unlike the call without a
    // table, which left its three items in place.
    dao::Database none;
    SetMstCombo(none, combo, nullptr, "T_KUIKI_KBN", 0, 0);
    EXPECT_TRUE(combo.isVisible());
    EXPECT_EQ(combo.listCount(), 0);
    EXPECT_EQ(ctl::tag(&combo), "T_KUIKI_KBN");

    // A table the master lacks reaches the caller; the control stays hidden.
    EXPECT_THROW(SetMstCombo(db, combo, nullptr, "T_NONE", 0, 0), vb::VbError);
    EXPECT_FALSE(combo.isVisible());
}

TEST_F(MstListControls, FixedChoiceListsReplaceTheItems)
{
    ctl::ComboBox combo(&parent);
    // An item to be replaced; if the fixed lists were appended, it would stay at the top.
    combo.addItem("old");
    SetKetaList(combo);
    EXPECT_EQ(itemsOf(combo), (QStringList{"0-整数", "1-小数点1桁", "2-小数点2桁"}));
    SetRoundList(combo);
    EXPECT_EQ(itemsOf(combo), (QStringList{"0-四捨五入", "1-切り捨て", "2-切り上げ", "3-上ｎ桁四捨五入",
                                           "4-上ｎ桁切り捨て", "5-上ｎ桁切り上げ"}));
}
