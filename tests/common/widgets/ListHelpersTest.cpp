/*
 * Checks the helpers that select, read and place entries in combo boxes and list boxes. Many
 * entries have the form "code-name", so a code comes either from the text before the dash or from
 * the number stored with the entry. The tests pay most attention to what happens without a match,
 * since some helpers keep the selection and others clear it.
 */
#include "common/widgets/ListHelpers.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"

#include <gtest/gtest.h>

namespace {

void fill(ctl::ComboBox& c, const QStringList& items)
{
    for (const QString& s : items)
        c.addItem(s);
}

}  // namespace

TEST(ListHelpers, SetCboByCodeTakesFirstMatchAndKeepsSelectionWithoutOne)
{
    ctl::ComboBox c(nullptr, ctl::ComboBox::DropdownList);
    fill(c, {"", "なし", "1-切り捨て", "2-切り上げ", "1-重複", "-3-負"});
    c.setListIndex(3);
    // No entry has code 9, so the selection stays at 3. Code 1 occurs at 2 and 4, and the first
    // one wins.
    SetCboByCode(c, 9);
    EXPECT_EQ(c.listIndex(), 3);
    SetCboByCode(c, 1);
    EXPECT_EQ(c.listIndex(), 2);
    // A leading minus is no sign here: "-3-負" reads as code 0.
    SetCboByCode(c, 0);
    EXPECT_EQ(c.listIndex(), 5);
    // Reading the code back does honour the minus, so an entry found under 0 reports -3.
    EXPECT_EQ(GetCboCode(c), -3);
    EXPECT_EQ(GetCboName(c), QStringLiteral("負"));
}

TEST(ListHelpers, ListCodePrefersItemData)
{
    ctl::ComboBox c(nullptr, ctl::ComboBox::DropdownList);
    fill(c, {"5-五", "7-七"});
    c.setListIndex(-1);
    EXPECT_EQ(GetListCode(c), 0);
    c.setListIndex(1);
    EXPECT_EQ(GetListCode(c), 7);
    // Stored item data wins over the text: the entry "7-七" gave 7 before and gives 42 now.
    c.setListItemData(1, 42);
    EXPECT_EQ(GetListCode(c), 42);

    ctl::ListBox l;
    l.addItemText("3-三");
    // An entry exists but none is selected, so the code is 0.
    EXPECT_EQ(GetListCode(l), 0);
    l.setListIndex(0);
    EXPECT_EQ(GetListCode(l), 3);
    ClearListSelection(l);
    EXPECT_EQ(l.listIndex(), -1);
}

TEST(ListHelpers, SelectByDataAndTextClearFirst)
{
    ctl::ComboBox c(nullptr, ctl::ComboBox::DropdownList);
    fill(c, {"a", "b", "b"});
    c.setListItemData(1, 10);
    c.setListItemData(2, 10);
    c.setListIndex(0);
    SelectComboByItemData(c, 10);
    EXPECT_EQ(c.listIndex(), 1);
    // Unlike SetCboByCode, a search without a match leaves nothing selected.
    SelectComboByItemData(c, 99);
    EXPECT_EQ(c.listIndex(), -1);
    SelectComboByText(c, "b");
    EXPECT_EQ(c.listIndex(), 1);
    SelectComboByText(c, "B");
    EXPECT_EQ(c.listIndex(), -1);
}

TEST(ListHelpers, FindListInsertPos)
{
    ctl::ListBox l;
    // -1 means that no position was found, as in an empty list.
    EXPECT_EQ(FindListInsertPos(l, "5"), -1);
    for (int d : {1, 4, 9}) {
        l.addItemText(QString::number(d));
        l.setListItemData(l.listCount() - 1, d);
    }
    // The result is the index of the first larger entry: for 5 among 1, 4, 9 that is 2. An equal
    // entry is not larger, so 9 gives -1.
    EXPECT_EQ(FindListInsertPos(l, "5"), 2);
    EXPECT_EQ(FindListInsertPos(l, "0"), 0);
    EXPECT_EQ(FindListInsertPos(l, "9"), -1);
    EXPECT_EQ(FindListInsertPos(l, ""), -1);
}

#include "common/widgets/CboMstSet.h"
#include "common/EraDates.h"

TEST(ListHelpers, CboMstSetListsErasOldestFirst)
{
    ctl::ComboBox c;
    Cbo_Mst_Set(c);
    // The count comes from the era list itself, so only the first and last names are fixed here.
    ASSERT_EQ(c.listCount(), EraNameList().size());
    EXPECT_EQ(c.list(0), QStringLiteral("明治"));
    EXPECT_EQ(c.list(c.listCount() - 1), QStringLiteral("令和"));
}
