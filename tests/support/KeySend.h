#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

// Keyboard input for the offscreen tests: events go to the widget that has
// the focus, as the user's keys would.
namespace keys {

inline QWidget* target(QWidget* w)
{
    return w ? w : QApplication::focusWidget();
}

inline void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  const QString& text = QString(), QWidget* to = nullptr)
{
    QWidget* w = target(to);
    if (!w)
        return;
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    // The key may have closed the window that had the focus.
    QWidget* after = target(to);
    if (!after)
        return;
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(after, &up);
}

// Types each character as a key of its own.
inline void type(const QString& text, QWidget* to = nullptr)
{
    const QList<uint> cps = text.toUcs4();
    for (uint cp : cps) {
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        int key = 0;
        if (cp >= 'a' && cp <= 'z')
            key = Qt::Key_A + static_cast<int>(cp - 'a');
        else if (cp >= 'A' && cp <= 'Z')
            key = Qt::Key_A + static_cast<int>(cp - 'A');
        else if (cp >= '0' && cp <= '9')
            key = Qt::Key_0 + static_cast<int>(cp - '0');
        else if (cp == '.')
            key = Qt::Key_Period;
        else if (cp == '-')
            key = Qt::Key_Minus;
        press(key, Qt::NoModifier, ch, to);
    }
}

// Gives the widget the focus as Tab would (a box selects its text) and waits
// until it has it; a widget that has it already leaves it first, as when the
// user tabs away and back.
inline bool focus(QWidget* w)
{
    if (QApplication::focusWidget() == w)
        w->clearFocus();
    w->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 100 && QApplication::focusWidget() != w; ++i)
        QCoreApplication::processEvents();
    return QApplication::focusWidget() == w;
}

// Types each character into the box as a key of its own and returns what the
// box holds after each key.
template <class Box>
inline QStringList typeSeen(Box* box, const QString& text)
{
    QStringList seen;
    for (QChar c : text) {
        type(QString(c), box);
        seen << box->toPlainText();
    }
    return seen;
}

inline void enter(QWidget* to = nullptr) { press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), to); }
inline void ctrlEnter(QWidget* to = nullptr) { press(Qt::Key_Return, Qt::ControlModifier, QString(), to); }

// Shows the window and makes it the active one, so focus changes take effect.
inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    for (int i = 0; i < 50 && QApplication::activeWindow() != window; ++i)
        QCoreApplication::processEvents();
    return QApplication::activeWindow() == window;
}

}  // namespace keys
