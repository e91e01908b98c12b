#pragma once

#include <cstdint>

class QColor;
class QWidget;

// Helpers with which report screens and dialogs start and lay out their
// fields.

// Puts every control of the window into its empty starting state before the
// window's data are loaded: check boxes off; number boxes 0 with their text
// colour for negatives, no spin, copies without separators and no menu of
// their own; text boxes empty, limited in code page 932 bytes, no menu of their
// own and, when multi-line, no selection on entry; other text boxes empty;
// drop-down lists at their first item (none when empty), other combo boxes
// empty with nothing selected; grids by the mode: 1 every cell's text
// cleared, 2 every cell's text cleared except picture, static-text, button
// and owner-drawn cells, any other mode no cell touched; no grid keeps its
// block selection shown without the focus. Other controls stay as they are.
void InitFormControls(QWidget* window, std::int32_t gridMode);

// The control's position on the canvas of the scroll container it lies in
// (its left and top edges added up over its containers): where a floating
// window goes beside it, whatever the scroll position. False when the control
// lies in no scroll container; left and top are then relative to its window.
bool GetCtlPosition(const QWidget* control, std::int32_t& left, std::int32_t& top);
std::int32_t GetCtlLeft(const QWidget* control);
std::int32_t GetCtlTop(const QWidget* control);

// Grid: locks cell (col, row) unless editable. Other controls: enabled and
// writable when editable, disabled and read-only otherwise. The text colour
// follows (EnabledTextColor).
void SetControlEditable(QWidget* control, bool editable, std::int32_t col = 0, std::int32_t row = 0);
// The colour of button text for true, of grey text for false.
QColor EnabledTextColor(bool enabled);
// 1 for the codes 4 to 8, 0 for any other.
std::int16_t IsCode4To8(std::int32_t code);
