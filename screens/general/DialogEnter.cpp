/*
 * Turns a plain Enter key press into a step of the dialog's focus order.
 */
#include "screens/general/DialogEnter.h"

#include "common/widgets/ClsFocus.h"
#include "platform/controls/ControlProps.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

bool DialogEnterMovesOn(QWidget* dialog, clsFocus& focus, QKeyEvent* e)
{
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || e->modifiers() != Qt::NoModifier)
        return false;
    QWidget* f = QApplication::focusWidget();
    // The focus may be nowhere or in another window; the key is then left to the caller.
    if (!f || !dialog->isAncestorOf(f))
        return false;
    focus.NextControls(ctl::controlOf(f), false);
    e->accept();
    return true;
}
