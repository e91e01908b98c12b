/*
 * Hands a file, link or folder to the desktop and reports whether the hand-over worked, not how
 * the opened program fares.
 */
#include "common/widgets/DesktopOpen.h"

#include "common/FileOps.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

// ---- Handing over to the desktop ------------------------------------------------

bool OpenWithShell(QWidget* window, const QString& file, const QString& parameters)
{
    if (file.isEmpty())
        return false;
    // Links are sorted out first, as the existence check below would turn them down as missing
    // files.
    if (file.contains(QLatin1String("://")) || file.startsWith(QLatin1String("mailto:")))
        return QDesktopServices::openUrl(QUrl(file));
    const QFileInfo fi(file);
    if (!fi.exists())
        return false;
    // A folder can carry the executable flag too, hence isFile. Only this branch uses the
    // parameters.
    if (fi.isFile() && fi.isExecutable())
        return QProcess::startDetached(fi.absoluteFilePath(), QProcess::splitCommand(parameters));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

std::int32_t ExploreFolder(QWidget* window, const QString& folder)
{
    if (!FolderExists(folder))
        return 2;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath())) ? 33 : 31;
}
