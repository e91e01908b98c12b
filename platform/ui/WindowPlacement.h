#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QMainWindow;
class QWidget;

namespace ui {

// From now on every window that opens (plain windows, dialogs, message boxes
// and tool windows; not menus, tips or the splash screen) is placed by one
// set of rules, after its own showing has settled its size and before it
// appears:
// - a window that nothing placed and that belongs to another window (a
//   dialog, a box) opens centred over that window's frame;
// - with a main window set (setPlacementMainWindow): a window without an
//   owner that nothing placed opens centred over the main window's work
//   area, and a window not centred over an owner whose place would cover the
//   main window's menu and tool bars opens just below them, made shorter to
//   stay on the screen where it can be;
// - no window reaches beyond its screen's available area: a larger one is
//   reduced, its laid-out contents put in a scroll area when they cannot
//   shrink with it (scrolling only the way they do not fit, the window
//   keeping its layout's extent the other way, room for the scroll bar
//   added), and a window beyond an edge is moved back; a window that fits
//   has no scroll area;
// - a dialog or tool window keeps the size it opens at (a fixed border: no
//   resize handle), whatever its class, unless it has a size grip, is marked
//   sizable (setSizable), is one of Qt's file, colour, font or print dialogs
//   or is a floating dock window. Plain windows (the main window, a report
//   screen of its own) stay sizable.
// A maximised, full-screen or minimised window is left alone. Called by the
// program and the widget test main; calling it again changes nothing.
void installWindowPlacement();

// The dialog or tool window is sized while it shows, by the user or by its
// program (a pick list following its field): it keeps no fixed border.
void setSizable(QWidget* window);

// Moves the window so that its frame stands at the point, also before the
// window system has framed it (where a move places the client area): a
// saved place comes back as it was left.
void placeFrameAt(QWidget* window, const QPoint& frameTopLeft);

// The main window whose bars windows keep clear of; nullptr for none.
void setPlacementMainWindow(QMainWindow* main);

// The window's frame beyond its client area: the window system's once it
// has framed the window, before that as it frames the windows shown, or a
// caption of the style's height when none is shown. None for a frameless window.
QMargins windowFrameMargins(const QWidget* window);
// The same as far as the window system has shown it: none while no window
// has been framed (or on a platform that frames none).
QMargins knownFrameMargins(const QWidget* window);

// The available area of the screen the frame lies on (most of it), or of the
// window's own screen, or the primary one.
QRect availableScreenArea(const QWidget* window, const QRect& frame);

}  // namespace ui
