/*
 * Resets the controls of a window to their starting state and offers small helpers for their
 * position, lock state and text colour. The reset walks the window's widgets once and sends each
 * to the routine for its kind, grids being treated according to the caller's mode. The position
 * helpers share one walk up the parent chain, and the lock helper takes its colour from the
 * application palette, so that a field's look follows its state.
 */
#include "common/widgets/FormInit.h"

#include "platform/controls/CellControl.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSScroll.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

void initNumber(ctl::ImNumber* n)
{
    try {
        n->setValue(0);
    } catch (const vb::VbError&) {
        n->clearControl();  // a box whose range leaves out 0 starts empty
    }
    // The normal text colour is used for negatives too, so they do not stand out.
    n->setNegativeColor(n->foreColor());
    n->setSpinEnabled(false);
    n->setClipMode(1);
    n->setShowContextMenu(false);
}

void initText(ctl::ImText* t)
{
    t->setText(QString());
    t->setLengthAsByte(true);
    t->setShowContextMenu(false);
    if (t->multiLine())
        t->setHighlightText(false);
}

void initCombo(QComboBox* c)
{
    if (!c->isEditable()) {
        // With three items the index becomes 0; an empty list gets -1, as there is no item to
        // select.
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        return;
    }
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

void initGrid(ctl::CellControl* g, std::int32_t gridMode)
{
    if (gridMode == 1) {
        g->clearCellText(-1, -1);
    } else if (gridMode == 2) {
        const int maxCols = g->maxCols();
        const int maxRows = g->maxRows();
        // Counting starts at 1, so the header row and column 0 keep their texts.
        for (int col = 1; col <= maxCols; ++col) {
            for (int row = 1; row <= maxRows; ++row) {
                switch (g->cellType(col, row)) {
                case ctl::CellControl::TypePic:
                case ctl::CellControl::TypeStaticText:
                case ctl::CellControl::TypeButton:
                case ctl::CellControl::TypePicture:
                case ctl::CellControl::TypeOwnerDrawn:
                    break;  // captions and pictures stay
                default:
                    g->clearCellText(col, row);
                }
            }
        }
    }
    // Applies in every mode, also when no cell was cleared.
    g->setRetainSelBlock(false);
}

}  // namespace

void InitFormControls(QWidget* window, std::int32_t gridMode)
{
    if (!window)
        return;
    for (QWidget* w : ctl::widgetsOutsideControls(window)) {
        // The first matching branch wins. The ctl types are tested before the Qt classes, so that
        // a control which also is a Qt check box or line edit still gets its own setup.
        if (auto* g = dynamic_cast<ctl::CellControl*>(w)) {
            initGrid(g, gridMode);
        } else if (auto* c = qobject_cast<ctl::CheckBox*>(w)) {
            c->setValue(0);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->setCheckState(Qt::Unchecked);
        } else if (auto* n = qobject_cast<ctl::ImNumber*>(w)) {
            initNumber(n);
        } else if (auto* t = qobject_cast<ctl::ImText*>(w)) {
            initText(t);
        } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
            e->clear();
        } else if (auto* e = qobject_cast<QTextEdit*>(w)) {
            e->clear();
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            le->clear();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            initCombo(c);
        }
    }
}

// Adds up the offsets from the control to the canvas. A control at (10, 20) in a frame at (100,
// 50) on the canvas gives 110 and 70. The walk stops before a top-level window, whose screen
// position is therefore not added; a null control gives 0, 0 and false.
bool GetCtlPosition(const QWidget* control, std::int32_t& left, std::int32_t& top)
{
    left = 0;
    top = 0;
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        left += w->x();
        top += w->y();
        if (ctl::SSScroll::ofCanvas(w->parentWidget()))
            return true;
    }
    return false;
}

std::int32_t GetCtlLeft(const QWidget* control)
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    GetCtlPosition(control, left, top);
    return left;
}

std::int32_t GetCtlTop(const QWidget* control)
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    GetCtlPosition(control, left, top);
    return top;
}

void SetControlEditable(QWidget* control, bool editable, std::int32_t col, std::int32_t row)
{
    if (!control)
        return;
    const QColor colour = EnabledTextColor(editable);
    if (auto* g = dynamic_cast<ctl::CellControl*>(control)) {
        // Only this cell changes; the grid itself stays enabled, so the column and row matter here
        // and nowhere else in this method.
        g->setCellLocked(col, row, !editable);
        g->setCellForeColor(col, row, colour);
        return;
    }
    control->setEnabled(editable);
    ctl::setReadOnly(control, !editable);
    ctl::setForeColor(control, colour);
}

QColor EnabledTextColor(bool enabled)
{
    // Read anew on each call, so a changed palette shows up the next time a control is set, not
    // before.
    const QPalette pal = QApplication::palette();
    return enabled ? pal.color(QPalette::Active, QPalette::ButtonText)
                   : pal.color(QPalette::Disabled, QPalette::WindowText);
}

std::int16_t IsCode4To8(std::int32_t code)
{
    return (code >= 4 && code <= 8) ? 1 : 0;
}
