#include "common/widgets/ClsFocus.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/FocusCellWalker.h"

namespace {

ctl::FocusCellWalker* walkerOf(QWidget* w)
{
    return dynamic_cast<ctl::FocusCellWalker*>(w);
}

bool enabledStop(const QWidget* w)
{
    return w && w->isEnabled() && ctl::tabStop(w);
}

// Visible as the user sees it within its window: a field on a hidden page
// cannot take the focus, so Enter passes it by; so is a grid without a shown
// cell, where what is typed would go nowhere.
bool shown(const QWidget* w)
{
    if (!w || w->isHidden() || !w->isVisibleTo(w->window()))
        return false;
    auto* walker = dynamic_cast<const ctl::FocusCellWalker*>(w);
    if (!walker)
        return true;
    bool row = false, col = false;
    for (int r = 1; r <= walker->maxRows() && !row; ++r)
        row = !walker->isRowHidden(r);
    for (int c = 1; c <= walker->maxCols() && !col; ++c)
        col = !walker->isColHidden(c);
    return row && col;
}

}  // namespace

void clsFocus::SetControls(QWidget* window)
{
    current_ = -1;
    controls_.clear();
    window_ = window;
    if (!window)
        return;
    const QList<QWidget*> all = ctl::widgetsOutsideControls(window);
    bool anyIndex = false;
    for (QWidget* w : all) {
        if (ctl::isFieldKind(w) && ctl::tabIndex(w) >= 0) {
            anyIndex = true;
            break;
        }
    }
    if (!anyIndex) {
        // A window that numbers none of its fields: Qt's own tab order counts.
        int n = 0;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if (w->window() != window || !ctl::isControlKind(w) || ctl::isPartOfControl(w))
                continue;
            if (ctl::isFieldKind(w) && ctl::tabStop(w)) {
                controls_.resize(static_cast<size_t>(n) + 1);
                controls_[static_cast<size_t>(n)] = w;
            }
            ++n;
        }
        return;
    }
    int n = -1;
    for (QWidget* w : all) {
        if (!ctl::isFieldKind(w) || !ctl::tabStop(w))
            continue;
        const int index = ctl::tabIndex(w);
        if (index >= 0)
            n = index;  // a field without a tab index takes the previous field's
        if (n < 0)
            continue;
        if (static_cast<int>(controls_.size()) <= n)
            controls_.resize(static_cast<size_t>(n) + 1);
        controls_[static_cast<size_t>(n)] = w;
    }
}

int clsFocus::indexOf(const QWidget* control) const
{
    const int index = ctl::tabIndex(control);
    return index >= 0 ? index : slotOf(control);
}

void clsFocus::ClearControl()
{
    controls_.clear();
}

QWidget* clsFocus::ControlAt(int tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= static_cast<int>(controls_.size()))
        return nullptr;
    return controls_[static_cast<size_t>(tabIndex)].data();
}

int clsFocus::slotOf(const QWidget* control) const
{
    if (!control)
        return -1;
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].data() == control)
            return static_cast<int>(i);
    }
    return -1;
}

void clsFocus::focus(QWidget* w)
{
    // A field that cannot take the focus is passed over quietly. Entered as
    // Tab enters it: a box's text is selected, so typing replaces it.
    if (w)
        w->setFocus(Qt::TabFocusReason);
}

void clsFocus::toFirstCell(QWidget* w)
{
    auto* walker = walkerOf(w);
    if (!walker)
        return;
    // The first cell a person can type into: a hidden column or row is passed by.
    int col = 1, row = 1;
    while (col < walker->maxCols() && walker->isColHidden(col))
        ++col;
    while (row < walker->maxRows() && walker->isRowHidden(row))
        ++row;
    walker->setActiveCell(col, row);
}

void clsFocus::FirstControls()
{
    for (int i = 0; i <= UpperBound(); ++i) {
        QWidget* w = ControlAt(i);
        if (!enabledStop(w))
            continue;
        focus(w);
        toFirstCell(w);
        current_ = i;
        return;
    }
}

void clsFocus::LastControls()
{
    for (int i = UpperBound(); i >= 0; --i) {
        QWidget* w = ControlAt(i);
        if (!enabledStop(w))
            continue;
        focus(w);
        current_ = i;
        return;
    }
}

QWidget* clsFocus::GetNextControl(QWidget* control, bool grid)
{
    if (!control || (walkerOf(control) && !grid))
        return nullptr;
    const int index = indexOf(control);
    if (index < 0)
        return nullptr;
    current_ = index;
    if (index == UpperBound()) {
        for (int i = 0; i <= UpperBound(); ++i) {
            QWidget* w = ControlAt(i);
            if (enabledStop(w))
                return w;
        }
        return nullptr;
    }
    for (int i = index + 1; i <= UpperBound(); ++i) {
        QWidget* w = ControlAt(i);
        if (w && w->isEnabled())
            return w;
    }
    return nullptr;
}

void clsFocus::NextControls(QWidget* control, bool grid)
{
    if (!control)
        return;
    if (auto* walker = walkerOf(control)) {
        if (!grid)
            return;  // the grid handles Enter itself
        const int maxCols = walker->maxCols();
        const int maxRows = walker->maxRows();
        const int fromCol = walker->activeCol(), fromRow = walker->activeRow();
        // A move within the grid leaves the grid current: the field current
        // before (reached by an earlier walk, or left by a click) is not
        // where the focus is.
        if (const int index = indexOf(control); index >= 0)
            current_ = index;
        int col = fromCol + 1;
        for (int row = fromRow; row <= maxRows; ++row, col = 1) {
            if (row < 1 || walker->isRowHidden(row))
                continue;
            for (; col <= maxCols; ++col) {
                if (walker->isColHidden(col))
                    continue;
                // A cell the grid refuses (a window may keep Enter off some
                // cells) is passed by; one it moved to instead ends the move.
                if (walker->enterCell(col, row) || walker->activeCol() != fromCol || walker->activeRow() != fromRow)
                    return;
            }
        }
    }
    NextField(control);
}

void clsFocus::NextField(QWidget* control)
{
    const int index = indexOf(control);
    if (index < 0)
        return;
    current_ = index;
    // Enter on the last field of the order leaves the focus there, unless the
    // window comes round to its first field.
    if (index == UpperBound() && !wrapsFromLast_)
        return;
    for (int i = index + 1; i <= UpperBound(); ++i) {
        QWidget* w = ControlAt(i);
        if (shown(w) && enabledStop(w)) {
            // A grid Enter comes to is walked from its first cell.
            toFirstCell(w);
            focus(w);
            current_ = i;
            return;
        }
    }
    for (int i = 0; i < index && i <= UpperBound(); ++i) {
        QWidget* w = ControlAt(i);
        if (shown(w) && enabledStop(w)) {
            // A grid Enter comes to is walked from its first cell.
            toFirstCell(w);
            focus(w);
            current_ = i;
            return;
        }
    }
}

void clsFocus::PrevControls(QWidget* control, bool grid)
{
    if (!control || (walkerOf(control) && !grid))
        return;
    const int slot = slotOf(control);
    if (slot >= 0)
        current_ = slot;
    int from;
    if (current_ > 0)
        from = current_ - 1;
    else if (current_ == 0)
        from = UpperBound();
    else
        return;
    for (int i = from; i >= 0; --i) {
        QWidget* w = ControlAt(i);
        if (enabledStop(w)) {
            focus(w);
            current_ = i;
            return;
        }
    }
}

QWidget* clsFocus::CurrentControl() const
{
    return current_ < 0 ? nullptr : ControlAt(current_);
}

void clsFocus::SetCurrentControl(QWidget* control)
{
    const int slot = slotOf(control);
    if (slot >= 0)
        current_ = slot;
}
