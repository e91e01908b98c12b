#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// The Enter order of one window: its input fields (text, number, combo, check
// and option boxes and grids that are tab stops) by tab index. Enter moves to
// the next visible, enabled field, walks a grid's cells first where asked,
// stays on the last field (unless the window wraps from it) and otherwise
// wraps to the first. Lists, buttons,
// labels and other controls are never part of it. A window whose fields carry
// no tab index (ctl::setTabIndex) is ordered by Qt's tab order instead.
// Nothing here reports errors.
class clsFocus {
public:
    // Registers the window's fields; called once when the window loads.
    void SetControls(QWidget* window);
    // Forgets every field.
    void ClearControl();
    // Focuses the enabled tab-stop field with the lowest tab index (a grid
    // gets cell 1,1 made active); it becomes current.
    void FirstControls();
    // The same from the highest tab index down; no cell is chosen.
    void LastControls();
    // The field Enter would move to from the control, without moving; nullptr
    // for a grid when `grid` is false, and when there is none.
    QWidget* GetNextControl(QWidget* control, bool grid);
    // The Enter move from the control. A grid moves only with `grid` true,
    // first to its next visible cell.
    void NextControls(QWidget* control, bool grid);
    // The Enter move from the control to the next field, without walking a
    // grid's cells: the move past a grid's last cell.
    void NextField(QWidget* control);
    // The backward move: the previous enabled tab-stop field, from the first
    // field to the last.
    void PrevControls(QWidget* control, bool grid);
    // Whether Enter on the field with the highest tab index goes round to the
    // first field as it does past any other last shown field; off by default.
    void SetWrapsFromLast(bool on) { wrapsFromLast_ = on; }
    // The current field; nullptr when there is none.
    QWidget* CurrentControl() const;
    // Makes the control current; unchanged when it is not registered.
    void SetCurrentControl(QWidget* control);

    // The registered field with the tab index, nullptr when none.
    QWidget* ControlAt(int tabIndex) const;
    // Highest registered tab index; -1 when none is registered.
    int UpperBound() const { return static_cast<int>(controls_.size()) - 1; }

private:
    int slotOf(const QWidget* control) const;
    // The control's tab index; for a window without tab indexes, its slot.
    int indexOf(const QWidget* control) const;
    static void focus(QWidget* w);
    static void toFirstCell(QWidget* w);

    QPointer<QWidget> window_;
    std::vector<QPointer<QWidget>> controls_;
    int current_ = -1;
    bool wrapsFromLast_ = false;
};
