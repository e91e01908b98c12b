#include "common/widgets/KeyboardForm.h"

#include "common/widgets/ClsFocus.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyPreview.h"
#include "platform/controls/SpreadGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

// A field inside another field (a combo box's line edit) is reached with it.
bool insideField(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (ctl::isFieldKind(p))
            return true;
    }
    return false;
}

// The first field after the control in the window's tab order that a person
// can reach, coming round from the start; none leaves the focus where it is.
void focusFieldAfter(QWidget* window, QWidget* control)
{
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (w->window() != window || !ctl::isFieldKind(w) || !(w->focusPolicy() & Qt::TabFocus)
            || !w->isVisible() || !w->isEnabled() || insideField(w, window))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

// Whether Enter on the control reaches the window's default button: a list
// box's and a list's own Enter that the form leaves to the window.
bool entersDefault(QWidget* control)
{
    return qobject_cast<QListWidget*>(control) || (ctl::isFieldKind(control) && qobject_cast<QAbstractItemView*>(control));
}

// The window's default button shows as one only while Enter presses it: on a
// field whose Enter moves on it looks like any other button. A button with
// the focus shows itself as the one Enter presses, as ever.
void showDefaultWhereEnterPressesIt(QWidget* window)
{
    auto designated = std::make_shared<QPointer<QPushButton>>();
    QObject::connect(qApp, &QApplication::focusChanged, window,
                     [window = QPointer<QWidget>(window), designated](QWidget*, QWidget* now) {
                         if (!window || !now || now->window() != window || qobject_cast<QPushButton*>(now))
                             return;
                         if (!*designated)
                             for (QPushButton* b : window->findChildren<QPushButton*>())
                                 if (b->window() == window && b->isDefault())
                                     *designated = b;
                         if (*designated)
                             (*designated)->setDefault(entersDefault(ctl::controlOf(now)));
                     });
}

}  // namespace

void FocusFirstField(QWidget* window)
{
    if (!window)
        return;
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == window && ctl::isFieldKind(ctl::controlOf(f)))
        return;
    focusFieldAfter(window, window);
}

bool GridPassesEnter(QWidget* control, clsFocus& order)
{
    auto* grid = qobject_cast<SpreadGrid*>(control);
    if (!grid || !grid->enterLeavesGrid())
        return false;
    grid->setEditMode(false);  // the typed cell counts
    order.NextField(grid);
    return true;
}

void MakeKeyboardForm(QWidget* window, clsFocus* focus)
{
    ctl::KeyPreview* preview = ctl::KeyPreview::of(window);
    if (!preview || preview->window() != window)
        preview = new ctl::KeyPreview(window);
    if (!window->property("qsDefaultFollowsEnter").toBool()) {
        window->setProperty("qsDefaultFollowsEnter", true);
        showDefaultWhereEnterPressesIt(window);
    }
    // A window without an order of its own: its fields are read at each Enter,
    // so fields shown, hidden or made later count as they stand.
    std::shared_ptr<clsFocus> own;
    if (!focus)
        own = std::make_shared<clsFocus>();
    QObject::connect(preview, &ctl::KeyPreview::keyPress, window,
                     [window = QPointer<QWidget>(window), focus, own](QWidget* control, int& ascii) {
                         if (ascii != 13 || !window || !control)
                             return;
                         if (auto* button = qobject_cast<QPushButton*>(control)) {
                             ascii = 0;
                             if (button->isEnabled())
                                 button->click();
                             return;
                         }
                         // A list box keeps Enter for itself or the window's
                         // default button; a grid walks its own cells up to
                         // its last, from which Enter goes on to the next field.
                         const bool field = ctl::isFieldKind(control);
                         clsFocus* order = focus;
                         if (!order) {
                             own->SetControls(window);
                             order = own.get();
                         }
                         if (GridPassesEnter(control, *order)) {
                             ascii = 0;
                             return;
                         }
                         if (entersDefault(control))
                             return;
                         ascii = 0;
                         // Any other control (a list view, a tree, the tabs)
                         // is no field of the order: Enter there goes on to
                         // the field after it.
                         if (!field && ctl::tabIndex(control) < 0)
                             focusFieldAfter(window, control);
                         else
                             order->NextControls(control, false);
                     });
}
