#pragma once

class ClsIME;
class QMenu;
class QWidget;

// The main window's Edit commands on the active control of a window (a text,
// number or combo box, a grid, a tree or list view), and the grid helpers of
// the input method and the Enter key. Read-only fields are not changed.

// Copies the control's selection to the clipboard: a grid's edited text or
// its selected block, a tree view's selected node key, a list view's selected
// items (icon, tag and texts per line), any other control's selected text.
// An empty selection leaves the clipboard as it is. Sets `control` to nullptr.
void CopyActiveControl(QWidget*& control);
// Puts the clipboard text in place of the control's selection (a grid: into
// the edited text or the selected block). Without text on the clipboard it
// shows "データの型が一致しません！" and changes nothing. Sets `control` to nullptr.
void PasteActiveControl(QWidget*& control);
// Deletes the selected text; a number box becomes 0; a drop-down list keeps
// its item; a grid clears the active cell unless it is locked.
void DeleteActiveControl(QWidget* control);
// Selects the control's whole text.
void SelectAllText(QWidget* control);
// Puts the caret at the start of the text, selecting nothing.
void CaretToTop(QWidget* control);
// Makes the selection's length 0: the caret stays where the selection starts.
void dropSelection(QWidget* control);
// Adds コピー(&C), 貼り付け(&V), 削除(&D), a separator, 全て選択(&S) and
// 選択の解除(&E) to a window's edit menu, each acting on the focused control
// when it lies inside `owner`.
void AddEditCommandItems(QMenu* menu, QWidget* owner);
// Opens the input method for an unlocked edit cell or a combo cell that
// allows typing, and closes it for every other cell of the grid.
void SetSpreadIME(QWidget* grid, int col, int row, ClsIME& ime);
// Sets the grid's action of Enter while a cell is edited to the code when it
// is 1, 2, 3 or 5; other codes change nothing.
void SetEnterAction(QWidget* grid, int code);
