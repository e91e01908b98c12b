#pragma once

#include <QString>
#include <cstdint>

namespace ctl {
class ComboBox;
class ListBox;
}

// Combo and list boxes whose items are code texts ("0-四捨五入").

// The code of the combo box's current text.
std::int32_t GetCboCode(const ctl::ComboBox& combo);
// 0 when nothing is selected; else the selected item's data, or when that is
// 0 the code of the control's text.
std::int32_t GetListCode(const ctl::ComboBox& combo);
std::int32_t GetListCode(const ctl::ListBox& list);
// Selects the first item whose code is the given one; no match keeps the
// current selection.
void SetCboByCode(ctl::ComboBox& combo, std::int32_t code);
// The name part of the combo box's text; "" for an empty text.
QString GetCboName(const ctl::ComboBox& combo);
void ClearListSelection(ctl::ListBox& list);
void SelectComboByItemData(ctl::ComboBox& combo, std::int32_t data);
void SelectComboByText(ctl::ComboBox& combo, const QString& text);
// The index of the first item whose data is greater than the number; -1 when none.
std::int16_t FindListInsertPos(const ctl::ListBox& list, const QString& number);
