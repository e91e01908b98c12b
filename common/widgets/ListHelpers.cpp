/*
 * Reads codes and names out of combo and list boxes and moves their selection by code, item data
 * or text. Taking texts apart and searching codes is left to the text helpers, which get the box's
 * items copied into plain lists in box order, so an index they return is valid for the box.
 */
#include "common/widgets/ListHelpers.h"

#include "common/TextHelpers.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"

#include <QStringList>

namespace {

QStringList itemsOf(const ctl::ComboBox& combo)
{
    QStringList items;
    items.reserve(combo.listCount());
    for (int i = 0; i < combo.listCount(); ++i)
        items << combo.list(i);
    return items;
}

// Item data 0 counts as not set: data 5 gives 5 whatever the text says, data 0 takes the code from
// the text. The 0 for no selection cannot be told from a real code 0.
template <class Box>
std::int32_t listCode(const Box& box)
{
    const int i = box.listIndex();
    if (i < 0)
        return 0;
    const int data = box.listItemData(i);
    return data != 0 ? data : GetCodeFromText(box.text());
}

}  // namespace

std::int32_t GetCboCode(const ctl::ComboBox& combo)
{
    return GetCodeFromText(combo.text());
}

std::int32_t GetListCode(const ctl::ComboBox& combo)
{
    return listCode(combo);
}

std::int32_t GetListCode(const ctl::ListBox& list)
{
    return listCode(list);
}

void SetCboByCode(ctl::ComboBox& combo, std::int32_t code)
{
    const std::int32_t i = FindCodeTextIndex(itemsOf(combo), code);
    if (i >= 0)
        combo.setListIndex(i);
}

QString GetCboName(const ctl::ComboBox& combo)
{
    const QString text = combo.text();
    return text.isEmpty() ? QString() : GetNameFromText(text);
}

void ClearListSelection(ctl::ListBox& list)
{
    list.clearSelection();
    list.setListIndex(-1);
}

void SelectComboByItemData(ctl::ComboBox& combo, std::int32_t data)
{
    // Dropped first, so a miss leaves nothing selected, unlike SetCboByCode. With duplicate data
    // the first item wins.
    combo.setListIndex(-1);
    for (int i = 0; i < combo.listCount(); ++i) {
        if (combo.listItemData(i) == data) {
            combo.setListIndex(i);
            return;
        }
    }
}

void SelectComboByText(ctl::ComboBox& combo, const QString& text)
{
    combo.setListIndex(-1);
    const int i = combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        combo.setListIndex(i);
}

std::int16_t FindListInsertPos(const ctl::ListBox& list, const QString& number)
{
    QList<std::int32_t> data;
    data.reserve(list.listCount());
    for (int i = 0; i < list.listCount(); ++i)
        data << list.listItemData(i);
    return FindInsertPosByItemData(data, number);
}
