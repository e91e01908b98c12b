#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

bool placedWindowType(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        return true;
    default:
        return false;  // menus, tips, the splash screen
    }
}

QWidget* widgetOfWindow(const QWindow* window)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window)
            return w;
    }
    return nullptr;
}

// The window a dialog or box belongs to, when it is on the screen.
QWidget* ownerOf(const QWidget* w)
{
    QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!owner && w->windowHandle())
        if (const QWindow* transient = w->windowHandle()->transientParent())
            owner = widgetOfWindow(transient);
    if (!owner || owner == w || !owner->isVisible() || (owner->windowState() & Qt::WindowMinimized))
        return nullptr;
    return owner;
}

// The frame as it stands: the window system's once known, else the client
// area grown by the margins expected.
QRect frameOf(const QWidget* w, const QMargins& m)
{
    if (w->frameGeometry() != w->geometry())
        return w->frameGeometry();
    return w->geometry().marginsAdded(m);
}

QSize minimumClientSize(const QWidget* w)
{
    QSize min = w->minimumSize();
    if (const QLayout* layout = w->layout())
        min = min.expandedTo(layout->totalMinimumSize());
    return min;
}

// Set while a window is held at the size it opened at.
constexpr char kFixedBorder[] = "qs_fixedBorder";
// Set once a shown window's frame is known and has been checked.
constexpr char kFramedChecked[] = "qs_framedChecked";
// Set by a window the user or its program sizes while it shows.
constexpr char kSizable[] = "qs_sizable";
// The place a window's frame was given before the window system framed it.
constexpr char kFramePlace[] = "qs_framePlace";

// Qt's own windows that are sized while they show though they are dialogs or
// tool windows: the file, colour, font and print dialogs, and a dock window
// floated off the main window.
constexpr const char* kSizableQtClasses[] = {"QFileDialog",      "QColorDialog",        "QFontDialog",
                                             "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                                             "QWizard",          "QDockWidget"};

// A dialog or tool window of the program has a fixed border, as such windows
// are designed: the user cannot drag it to another size, and the window
// system draws no resize handle under it. One with a size grip, one marked
// sizable and Qt's own sizable ones are left as they are.
bool hasFixedBorder(const QWidget* w)
{
    if (w->windowType() != Qt::Dialog && w->windowType() != Qt::Tool)
        return false;
    if (w->property(kSizable).toBool())
        return false;
    if (const auto* dialog = qobject_cast<const QDialog*>(w); dialog && dialog->isSizeGripEnabled())
        return false;
    for (const char* sizable : kSizableQtClasses)
        if (w->inherits(sizable))
            return false;
    return true;
}

// The breadth of the scroll bar a window's contents may get.
int scrollBarBreadth(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

// A window cut below what its layout needs shows its contents in a scroll
// area instead, once, scrolling only the ways given. Windows Qt lays out
// itself are left as they are.
void makeContentsScroll(QWidget* w, Qt::Orientations ways)
{
    QLayout* inner = w->layout();
    if (!inner || qobject_cast<QMainWindow*>(w) || qobject_cast<QMessageBox*>(w) ||
        qobject_cast<QScrollArea*>(w->findChild<QWidget*>(QStringLiteral("qs_windowScroll"),
                                                          Qt::FindDirectChildrenOnly)))
        return;
    auto* contents = new QWidget;
    // Takes the layout, and with it its widgets, off the window.
    contents->setLayout(inner);
    auto* scroll = new QScrollArea(w);
    scroll->setObjectName(QStringLiteral("qs_windowScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(ways & Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(ways & Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Made after the window began to show, it would stay hidden, and with it
    // every control (Esc would find the cancel button hidden).
    scroll->show();
    w->setMinimumSize(0, 0);
    outer->activate();
}

class WindowPlacer : public QObject {
public:
    explicit WindowPlacer(QObject* parent) : QObject(parent) {}
    QPointer<QMainWindow> main;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's own show has run (a box has its size, a dialog Qt's
        // place); the window system has not shown it yet.
        if (event->type() == QEvent::Show && !watched->isWidgetType()) {
            if (auto* window = qobject_cast<QWindow*>(watched))
                if (QWidget* w = widgetOfWindow(window))
                    place(w);
        }
        // Framed by the window system at last: placed again where its frame
        // turned out other than expected and reaches off the screen.
        if (event->type() == QEvent::Expose && !watched->isWidgetType()) {
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed())
                if (QWidget* w = widgetOfWindow(window); w && !w->property(kFramedChecked).toBool()) {
                    const QMargins m = window->frameMargins();
                    if (!m.isNull() || (w->windowFlags() & Qt::FramelessWindowHint)) {
                        w->setProperty(kFramedChecked, true);
                        replaceWhenOffScreen(w, keepToFramePlace(w));
                    }
                }
        }
        // Hidden, a window is free again to take the size its program or its
        // layout gives it before it shows next.
        if (event->type() == QEvent::Hide && !watched->isWidgetType()) {
            if (auto* window = qobject_cast<QWindow*>(watched))
                if (QWidget* w = widgetOfWindow(window); w && w->property(kFixedBorder).toBool()) {
                    w->setProperty(kFramedChecked, QVariant());
                    w->setProperty(kFixedBorder, QVariant());
                    w->setMinimumSize(0, 0);
                    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                    if (QLayout* layout = w->layout())
                        layout->activate();
                }
        }
        return false;
    }

private:
    // Its frame, known at last, where it was meant to be: the frame's reach
    // guessed from other windows may be another window kind's. Answers the
    // frame as it is asked to stand (the window system tells it later).
    static QRect keepToFramePlace(QWidget* w)
    {
        const QVariant place = w->property(kFramePlace);
        if (!place.isValid())
            return w->frameGeometry();
        w->setProperty(kFramePlace, QVariant());
        // Asked of the window system whatever Qt last heard of the place: the
        // frame may be put by its client area's place before Qt hears of it.
        if (QWindow* handle = w->windowHandle())
            handle->setFramePosition(place.toPoint());
        return QRect(place.toPoint(), w->frameGeometry().size());
    }

    void replaceWhenOffScreen(QWidget* w, const QRect& frame) const
    {
        if (!w->isWindow() || !placedWindowType(w) ||
            (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        const QRect area = availableScreenArea(w, frame);
        if (area.isEmpty() || area.contains(frame))
            return;
        // Free of the size it was held at, which was reckoned with the wrong frame.
        const bool fixed = w->property(kFixedBorder).toBool();
        if (fixed) {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        place(w, &frame);
    }

    // `known`: the frame as it stands, where the window system has not told it yet.
    void place(QWidget* w, const QRect* known = nullptr) const
    {
        if (!w->isWindow() || !placedWindowType(w) ||
            (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        const QMargins m = windowFrameMargins(w);
        const QRect before = known ? *known : frameOf(w, m);
        QRect r = before;
        const bool placedByProgram = w->testAttribute(Qt::WA_Moved);
        QWidget* owner = placedByProgram ? nullptr : ownerOf(w);
        QMainWindow* mainWindow = main;
        if (mainWindow && (!mainWindow->isVisible() || (mainWindow->windowState() & Qt::WindowMinimized) ||
                           w == mainWindow))
            mainWindow = nullptr;

        QRect area = availableScreenArea(owner ? owner : w, owner ? owner->frameGeometry() : r);
        if (area.isEmpty())
            return;
        r.setSize(r.size().boundedTo(area.size()));
        // Scrolling one way only, the window keeps its layout's extent the
        // other way, with room for the scroll bar.
        const QSize need = minimumClientSize(w).grownBy(m);
        if ((need.width() > r.width()) != (need.height() > r.height())) {
            const int bar = scrollBarBreadth(w);
            if (need.height() > r.height())
                r.setWidth(std::min(area.width(), std::max(r.width(), need.width() + bar)));
            else
                r.setHeight(std::min(area.height(), std::max(r.height(), need.height() + bar)));
        }
        if (owner) {
            r.moveCenter(owner->frameGeometry().center());
        } else if (mainWindow && !placedByProgram && !w->parentWidget()) {
            const QRect frame = mainWindow->frameGeometry();
            const int top = barsBottom(mainWindow);
            const QRect work(frame.left(), top, frame.width(), std::max(0, frame.bottom() + 1 - top));
            r.moveTopLeft(QPoint(work.center().x() - r.width() / 2,
                                 work.top() + std::max(0, (work.height() - r.height()) / 2)));
            area = availableScreenArea(mainWindow, frame);
        }
        if (mainWindow && !owner) {
            const QRect frame = mainWindow->frameGeometry();
            const int below = barsBottom(mainWindow);
            const QRect bars(frame.left(), frame.top(), frame.width(), std::max(0, below - frame.top()));
            if (r.intersects(bars))
                r.moveTop(bars.bottom() + 1);
            // Past the bottom edge: up, but not over the bars; shorter where
            // it can be, else over them after all.
            const int lowest = area.bottom() + 1 - r.height();
            if (r.top() > lowest && r.left() <= bars.right() && r.right() >= bars.left() && r.top() >= below) {
                const int room = area.bottom() + 1 - below;
                if (lowest >= below) {
                    r.moveTop(lowest);
                } else if (room >= minimumClientSize(w).height() + m.top() + m.bottom()) {
                    r.moveTop(below);
                    r.setHeight(room);
                }
            }
        }
        r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() + 1 - r.width())));
        r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() + 1 - r.height())));

        if (r.size() != before.size()) {
            const QSize client = r.marginsRemoved(m).size();
            const QSize min = minimumClientSize(w);
            const bool tooWide = min.width() > client.width(), tooTall = min.height() > client.height();
            if (tooWide || tooTall) {
                // The other way only where the one scroll bar leaves too little room.
                const int bar = scrollBarBreadth(w);
                Qt::Orientations ways;
                if (tooWide || (tooTall && min.width() + bar > client.width()))
                    ways |= Qt::Horizontal;
                if (tooTall || (tooWide && min.height() + bar > client.height()))
                    ways |= Qt::Vertical;
                makeContentsScroll(w, ways);
            }
            // Once framed, the window keeps its frame where it is put: a
            // resize alone lets the window manager put the client area
            // there instead, the frame's title bar above the screen.
            if (w->windowHandle() && !w->windowHandle()->frameMargins().isNull()) {
                w->setGeometry(QRect(r.topLeft() + QPoint(m.left(), m.top()), client));
                w->setAttribute(Qt::WA_Moved, placedByProgram);
            } else {
                w->resize(client);
            }
        }
        if (r.topLeft() != before.topLeft()) {
            w->move(r.topLeft());
            // Not a place the program chose: the window is placed afresh when shown again.
            w->setAttribute(Qt::WA_Moved, placedByProgram);
        }
        // At the size it opens at.
        if (hasFixedBorder(w)) {
            w->setFixedSize(w->size());
            w->setProperty(kFixedBorder, true);
        }
    }

    // The top of the main window's work area: below its menu and tool bars.
    static int barsBottom(const QMainWindow* m)
    {
        const QWidget* central = m->centralWidget();
        return central ? central->mapToGlobal(QPoint(0, 0)).y() : m->geometry().top();
    }
};

QPointer<WindowPlacer>& placer()
{
    static QPointer<WindowPlacer> p;
    return p;
}

}  // namespace

void installWindowPlacement()
{
    if (placer() || !QCoreApplication::instance())
        return;
    placer() = new WindowPlacer(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(placer());
}

void setSizable(QWidget* window)
{
    window->setProperty(kSizable, true);
}

void placeFrameAt(QWidget* window, const QPoint& frameTopLeft)
{
    window->setProperty(kFramePlace, QVariant());
    const QWindow* handle = window->windowHandle();
    if ((handle && !handle->frameMargins().isNull()) || QGuiApplication::platformName() != QLatin1String("xcb")) {
        window->move(frameTopLeft);
        return;
    }
    // Under X a window not framed yet is put where it is moved by its client
    // area: it goes in by the frame's reach as other windows show it, and
    // once framed, by its own.
    const QMargins m = knownFrameMargins(window);
    window->move(frameTopLeft + QPoint(m.left(), m.top()));
    window->setProperty(kFramePlace, frameTopLeft);
}

void setPlacementMainWindow(QMainWindow* main)
{
    installWindowPlacement();
    if (placer())
        placer()->main = main;
}

QMargins windowFrameMargins(const QWidget* window)
{
    if (!window || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    const QMargins known = knownFrameMargins(window);
    if (!known.isNull())
        return known;
    const QStyle* style = QApplication::style();
    return QMargins(0, style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0, 0, 0);
}

QMargins knownFrameMargins(const QWidget* window)
{
    if (!window || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins own = handle->frameMargins();
        if (!own.isNull())
            return own;
    }
    // Not framed yet: as the window system frames the windows it shows. A
    // maximized window has no borders, so it tells only the title's height;
    // each side is the widest seen, and what was seen is kept for windows
    // opened after those windows closed.
    static QMargins learnt;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || !w->windowHandle() || (w->windowFlags() & Qt::FramelessWindowHint) ||
            !placedWindowType(w) || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            continue;
        const QMargins m = w->windowHandle()->frameMargins();
        learnt = QMargins(std::max(learnt.left(), m.left()), std::max(learnt.top(), m.top()),
                          std::max(learnt.right(), m.right()), std::max(learnt.bottom(), m.bottom()));
    }
    if (!learnt.isNull())
        return learnt;
    QMargins seen;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || !w->windowHandle() || (w->windowFlags() & Qt::FramelessWindowHint) ||
            !placedWindowType(w))
            continue;
        const QMargins m = w->windowHandle()->frameMargins();
        if (m.top() > seen.top())
            seen = m;
    }
    return seen;
}

QRect availableScreenArea(const QWidget* window, const QRect& frame)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen && window)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace ui
