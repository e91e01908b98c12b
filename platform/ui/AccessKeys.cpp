#include "platform/ui/AccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace ui {

namespace {

class AccessKeys : public QObject {
public:
    AccessKeys() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // An open menu picks its items by their letters itself.
        if (!w || qobject_cast<QMenu*>(w))
            return false;
        // Alt with a character never types it, whether a caption takes it or
        // not (one on a hidden bar, a greyed button): it is a command key.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (mods != Qt::AltModifier)
            return typed;
        return pressBarButton(w->window(), key->keyCombination()) || typed;
    }

private:
    // The bar buttons of the window that carry the key; true when some do.
    static bool pressBarButton(QWidget* window, QKeyCombination pressed)
    {
        QList<QToolButton*> shown;
        QList<QAction*> overflow;
        bool any = false;
        for (QToolBar* bar : window->findChildren<QToolBar*>()) {
            if (bar->window() != window || !bar->isVisible())
                continue;
            for (QAction* a : bar->actions()) {
                const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
                if (mnemonic.isEmpty() || mnemonic[0] != pressed || !a->isVisible())
                    continue;
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
                if (!button)
                    continue;
                any = true;
                // A greyed button still keeps its letter out of the field; one
                // in the overflow of a narrow window is pressed through its command.
                if (button->isVisible()) {
                    if (button->isEnabled())
                        shown << button;
                } else if (a->isEnabled()) {
                    overflow << a;
                }
            }
        }
        if (shown.size() + overflow.size() == 1) {
            if (shown.isEmpty())
                overflow.front()->trigger();
            else
                shown.front()->click();
        } else if (!shown.isEmpty()) {
            const qsizetype at = shown.indexOf(qobject_cast<QToolButton*>(QApplication::focusWidget()));
            shown[(at + 1) % shown.size()]->setFocus(Qt::ShortcutFocusReason);
        }
        return any;
    }
};

AccessKeys* accessKeys = nullptr;

}  // namespace

void installAccessKeys()
{
    if (!accessKeys)
        accessKeys = new AccessKeys;
}

}  // namespace ui
