/*
 * Translates between list entries and the codes they stand for. An entry carries its code as item
 * data or in its text; parsing the text is left to the TextHelpers functions. The setters pick an
 * entry by code, item data or exact text, and they differ in what stays selected when nothing
 * matches.
 */
#include "common/ListHelpers.h"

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

}  // namespace

std::int32_t GetCboCode(const ctl::ComboBox& combo)
{
    // Works on the text alone, whatever the list index is.
    return GetCodeFromText(combo.text());
}

std::int32_t GetListCode(const ctl::ComboBox& combo)
{
    const int i = combo.listIndex();
    if (i < 0)
        return 0;
    // Item data 0 counts as no code, and the text decides.
    const int data = combo.listItemData(i);
    return data != 0 ? data : GetCodeFromText(combo.text());
}

std::int32_t GetListCode(const ctl::ListBox& list)
{
    const int i = list.listIndex();
    if (i < 0)
        return 0;
    const int data = list.listItemData(i);
    return data != 0 ? data : GetCodeFromText(list.text());
}

void SetCboByCode(ctl::ComboBox& combo, std::int32_t code)
{
    // Without a match the current selection stays.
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
    // Deselecting first leaves nothing selected without a match; of equal entries the first wins.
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
    for (int i = 0; i < combo.listCount(); ++i) {
        if (combo.list(i) == text) {
            combo.setListIndex(i);
            return;
        }
    }
}

std::int16_t FindListInsertPos(const ctl::ListBox& list, const QString& number)
{
    // Only the item data goes in, in list order; the displayed texts play no part.
    QList<std::int32_t> data;
    data.reserve(list.listCount());
    for (int i = 0; i < list.listCount(); ++i)
        data << list.listItemData(i);
    return FindInsertPosByItemData(data, number);
}
