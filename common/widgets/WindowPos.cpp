/*
 * Saves a window's place, size and state to WindowPos.ini and restores them, and also keeps lists
 * of recent values in ini sections. Measures are stored in twips and converted with the screen
 * metrics at hand, once when saving and again when loading. SaveWindowPos writes the keys that
 * restore reads, under the section that sectionOf picks. The metrics come from a replaceable
 * provider or, when that is empty, from the window's screen.
 */
#include "common/widgets/WindowPos.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/widgets/FormRegistry.h"
#include "common/IniFiles.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSectionBuffer = 32765;

ScreenMetricsProvider& provider()
{
    static ScreenMetricsProvider p;
    return p;
}

ScreenMetrics screenMetrics(const QWidget* window)
{
    ScreenMetrics m;
    QScreen* screen = window ? window->screen() : nullptr;
    // Without a window the primary screen serves, but only under a QGuiApplication. With no screen
    // at all, the defaults of ScreenMetrics are returned.
    if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return m;
    const QRect area = screen->availableGeometry();
    int caption = 0;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style())
        caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    m.width = area.width();
    // Qt's window sizes leave the title bar out, so its height is taken off: a work area of 1040
    // pixels and a bar of 30 leave 1010.
    m.height = std::max(0, area.height() - caption);
    // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips. A screen that reports no
    // resolution keeps the default.
    if (screen->logicalDotsPerInchX() > 0)
        m.twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
    if (screen->logicalDotsPerInchY() > 0)
        m.twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
    return m;
}

QString sectionOf(const QWidget* w)
{
    // Saving and loading must arrive at the same name, or the saved place is not found. Windows
    // that give the same name share one section.
    QString name = FormClassName(w);
    if (name.isEmpty())
        name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

// A fixed border: the window cannot be resized.
bool isSizable(const QWidget* w)
{
    return w->minimumSize() != w->maximumSize() && !(w->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

QString twipsText(double twips) { return vb::CStrSingle(static_cast<float>(twips)); }

// Kept within what a window can take, so that a wild value in a hand-edited
// file cannot overflow the conversion.
int toPixels(double twips, double twipsPerPixel)
{
    const double limit = QWIDGETSIZE_MAX;
    return static_cast<int>(std::lround(std::clamp(twips / twipsPerPixel, -limit, limit)));
}

// A value too large for a number reads as 0, as a missing one does: one bad
// key must not stop the window from opening.
double numberOf(const QString& text)
{
    try {
        return vb::Val(text);
    } catch (const vb::VbError&) {
        return 0;
    }
}

// The window's place and size in pixels while it is in its normal state.
QRect normalRect(const QWidget* w)
{
    if (!(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return QRect(w->pos(), w->size());
    const QRect normal = w->normalGeometry();
    if (!normal.isValid())
        return QRect(w->pos(), w->size());
    // normalGeometry() leaves the frame out while pos() includes it, so the frame's offset is
    // subtracted: a corner at (108, 131) with an offset of (8, 31) gives (100, 100), the same
    // measure as the normal state above.
    const QPoint frameOffset = w->geometry().topLeft() - w->frameGeometry().topLeft();
    return QRect(normal.topLeft() - frameOffset, normal.size());
}

void restore(QWidget* window, bool loadSize, bool movePosition)
{
    if (!window)
        return;
    const QString file = WindowPosFile();
    const QString section = sectionOf(window);
    const auto read = [&](const char* key) { return ReadIni(section, QLatin1String(key), file, QString()); };

    const double stateValue = numberOf(read("FormState"));
    // The bound keeps the cast within the range of int. A value outside it becomes -1, which
    // matches no state below, so the window is neither moved nor resized.
    const int state = std::fabs(stateValue) < 100 ? static_cast<int>(stateValue) : -1;
    const QString savedTop = read("FormTop");
    // FormTop stands for the whole saved place: without it, a saved left edge or size is not used
    // either.
    const bool hasPlace = !savedTop.isEmpty();

    const ScreenMetrics m = GetScreenMetrics(window);
    const double W = std::round(m.width * m.twipsPerPixelX);
    const double H = std::round(m.height * m.twipsPerPixelY);
    const double currentW = window->width() * m.twipsPerPixelX;
    const double currentH = window->height() * m.twipsPerPixelY;

    double w = currentW, h = currentH;
    // A size not saved (the window's border was fixed when it was saved; it
    // is not before it first shows) leaves the window at its own size, never
    // at none.
    if ((loadSize || isSizable(window)) && hasPlace) {
        const QString savedW = read("FormWidth");
        const QString savedH = read("FormHeight");
        if (!savedW.isEmpty())
            w = numberOf(savedW);
        if (!savedH.isEmpty())
            h = numberOf(savedH);
    }

    if (state == 0) {
        if (movePosition) {
            // A window as large as the screen or larger starts at 0. Otherwise the saved edge is
            // used or, with none, the window is centred: 15000 twips of screen and 9000 of window
            // give 3000, which is 200 pixels at 15 twips each.
            const double top = h < H ? (hasPlace ? numberOf(savedTop) : (H - currentH) / 2) : 0;
            const double left = w < W ? (hasPlace ? numberOf(read("FormLeft")) : (W - w) / 2) : 0;
            // The place saved is the frame's, and so is the one restored.
            ui::placeFrameAt(window, QPoint(toPixels(left, m.twipsPerPixelX), toPixels(top, m.twipsPerPixelY)));
        }
        // The size is cut to the screen, so one saved on a larger screen does not exceed this one.
        window->resize(toPixels(w < W ? w : W, m.twipsPerPixelX), toPixels(h < H ? h : H, m.twipsPerPixelY));
    } else if (state == 1) {
        // A window saved minimized comes back in the normal state at the corner, with its size
        // untouched.
        window->move(0, 0);
    }
    window->setWindowState(state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

}  // namespace

void KeepWindowsClearOfMainBars(QMainWindow* main) { ui::setPlacementMainWindow(main); }

ScreenMetricsProvider SetScreenMetricsProvider(ScreenMetricsProvider p)
{
    // The old provider is handed back so that the caller can set it again later.
    ScreenMetricsProvider previous = std::move(provider());
    provider() = std::move(p);
    return previous;
}

ScreenMetrics GetScreenMetrics(const QWidget* window)
{
    // The copy keeps the provider alive through the call, even if the call sets another one.
    const ScreenMetricsProvider p = provider();
    return p ? p(window) : screenMetrics(window);
}

std::int32_t FullScreenWidth() { return GetScreenMetrics().width; }
std::int32_t FullScreenHeight() { return GetScreenMetrics().height; }

QString WindowPosFile() { return WndAppendBackSlash(AppFolder()) + QStringLiteral("WindowPos.ini"); }

void SaveWindowPos(QWidget* window, bool saveSize)
{
    if (!window)
        return;
    const QString file = WindowPosFile();
    const QString section = sectionOf(window);
    const ScreenMetrics m = GetScreenMetrics(window);
    // The normal place is saved even while the window is maximized or minimized; FormState records
    // the state separately.
    const QRect r = normalRect(window);
    WriteIni(section, QStringLiteral("FormTop"), file, twipsText(r.y() * m.twipsPerPixelY));
    WriteIni(section, QStringLiteral("FormLeft"), file, twipsText(r.x() * m.twipsPerPixelX));
    if (saveSize || isSizable(window)) {
        WriteIni(section, QStringLiteral("FormWidth"), file, twipsText(r.width() * m.twipsPerPixelX));
        WriteIni(section, QStringLiteral("FormHeight"), file, twipsText(r.height() * m.twipsPerPixelY));
    }
    const Qt::WindowStates s = window->windowState();
    // A minimized window can carry the maximized flag as well, so minimized is tested first.
    const int state = (s & Qt::WindowMinimized) ? 1 : (s & Qt::WindowMaximized) ? 2 : 0;
    WriteIni(section, QStringLiteral("FormState"), file, QString::number(state));
}

void LoadWindowPos(QWidget* window, bool loadSize) { restore(window, loadSize, true); }

void LoadWindowSize(QWidget* window, bool loadSize) { restore(window, loadSize, false); }

bool HasSavedWindowPos(const QWidget* window)
{
    return window && !ReadIni(sectionOf(window), QStringLiteral("FormTop"), WindowPosFile(), QString()).isEmpty();
}

QString WndAppendBackSlash(const QString& path)
{
    return path.isEmpty() ? QStringLiteral("/") : AddBackSlash(path);
}

QStringList ReadSectionValues(const QString& section, const QString& filePath, bool withKeys)
{
    QStringList out;
    // A line without an equals sign is taken whole as a key, and one that starts with it is
    // skipped. The value is read again through ReadIni and not cut from the line, so it is what
    // other callers of ReadIni get.
    for (const QString& line : profile::readSection(filePath, section, kSectionBuffer)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.isEmpty())
            continue;
        const QString value = ReadIni(section, key, filePath, QString());
        out.append(withKeys ? key + QLatin1Char(',') + value : value);
    }
    return out;
}

void AddRecentValue(const QString& filePath, const QString& section, const QString& keyPrefix,
                    const QString& newValue, std::int32_t& highestIndex)
{
    // The new value goes to the front and its older copy is dropped: adding B to A, B, C gives B,
    // A, C. The search starts at index 1 so that it does not meet the new value itself. The whole
    // section is read, so each value in it counts as a recent one whatever its key.
    QStringList list{newValue};
    list += ReadSectionValues(section, filePath, false);
    const qsizetype later = list.indexOf(newValue, 1);
    if (later > 0)
        list.removeAt(later);
    // A highest index of 0 means no limit is set: it becomes the index of the last entry and goes
    // back to the caller. With a limit of 2, the list D, A, B, C is written as D, A, B under
    // numbers 1 to 3, and C drops out.
    if (highestIndex == 0)
        highestIndex = static_cast<std::int32_t>(list.size()) - 1;
    for (std::int32_t i = 0; i <= highestIndex && i < list.size(); ++i)
        WriteIni(section, keyPrefix + QString::number(i + 1), filePath, list[i]);
}
