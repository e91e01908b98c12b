#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QWidget>

// Mouse input for the offscreen tests, as the user's clicks give it.
namespace mouse {

// A left click at a point of the widget (its middle by default).
inline void click(QWidget* w, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A double click as the system sends it: press, release, double-click, release.
inline void doubleClick(QWidget* w, QPoint at)
{
    click(w, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A left click on a header's section, in its middle, where the user sees it.
inline void clickSection(QHeaderView* header, int logical)
{
    const int x = header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2;
    click(header->viewport(), QPoint(x, header->viewport()->height() / 2));
}

}  // namespace mouse
