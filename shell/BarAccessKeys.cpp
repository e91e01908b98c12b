#include "shell/BarAccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

BarAccessKeys::BarAccessKeys(QMainWindow* main) : QObject(main), main_(main)
{
    qApp->installEventFilter(this);
}

bool BarAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != main_)
        return false;
    // Alt with a character never types it, whether a caption takes it or not
    // (one on a hidden bar, a greyed screen button): it is a command key.
    const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint();
    if (mods != Qt::AltModifier)
        return typed;
    const QKeyCombination pressed = key->keyCombination();
    for (QToolBar* bar : main_->findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* a : bar->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (mnemonic.isEmpty() || mnemonic[0] != pressed)
                continue;
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            if (!button || !a->isVisible())
                continue;
            // A greyed button still keeps its letter out of the field; one
            // in the overflow of a narrow window is pressed through its command.
            if (button->isVisible()) {
                if (button->isEnabled())
                    button->click();
            } else if (a->isEnabled()) {
                a->trigger();
            }
            return true;
        }
    }
    return typed;
}
