#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QMainWindow;
class QWidget;

// Window positions in WindowPos.ini in the program folder: one section per
// window, named after its class, with "FormTop", "FormLeft", "FormWidth",
// "FormHeight" (twips) and "FormState" (0 normal, 1 minimised, 2 maximised).

// The usable screen area in pixels (the client area of a full-screen window:
// the available screen less a caption) and the twips per pixel.
struct ScreenMetrics {
    int width = 0;
    int height = 0;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
};
// The metrics of the screen showing the window (the primary one without a window).
using ScreenMetricsProvider = std::function<ScreenMetrics(const QWidget* window)>;
// Replaces the source of the metrics (tests give fixed ones); an empty provider
// restores the screen's. Returns the previous provider.
ScreenMetricsProvider SetScreenMetricsProvider(ScreenMetricsProvider provider);
ScreenMetrics GetScreenMetrics(const QWidget* window = nullptr);

std::int32_t FullScreenWidth();
std::int32_t FullScreenHeight();

// The program folder's WindowPos.ini.
QString WindowPosFile();

// Writes top and left, then width and height when saveSize is true or the
// window's border is sizable, then the state. Failures are ignored.
void SaveWindowPos(QWidget* window, bool saveSize);
// Restores position, size and state, sizes cut to the usable area; a window
// without a saved place is centred at its current size.
void LoadWindowPos(QWidget* window, bool loadSize);
// The same without moving the window.
void LoadWindowSize(QWidget* window, bool loadSize);
// Whether the window's section holds a saved place.
bool HasSavedWindowPos(const QWidget* window);

// From now on every window that opens stays clear of the main window's menu
// and tool bars: a window without a parent that nothing has placed opens
// centred over the main window's work area, and any window not centred over
// its own window whose place would cover the bars opens just below them.
// Windows placed elsewhere stay there. The rules are ui::installWindowPlacement's.
void KeepWindowsClearOfMainBars(QMainWindow* main);

// "/" appended unless the right-trimmed path ends in one (an empty path gives "/").
QString WndAppendBackSlash(const QString& path);
// The values of the section's keys in file order, as "key,value" when withKeys.
QStringList ReadSectionValues(const QString& section, const QString& filePath, bool withKeys);
// A most-recently-used list under prefix1, prefix2, ...: the new value first, a
// later copy removed; entries 0 to highestIndex are written. A highestIndex of
// 0 becomes the list's upper bound.
void AddRecentValue(const QString& filePath, const QString& section, const QString& keyPrefix,
                    const QString& newValue, std::int32_t& highestIndex);
