/*
 * Keeps per-user settings in one INI file shared by all applications, on top of the
 * private-profile functions. Each application's sections are set apart by a prefix, so reading and
 * saving must use the same application name. Every call works out the path and opens the file
 * anew.
 */
#include "platform/profile/UserSettings.h"

#include "platform/profile/PrivateProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace profile {

namespace {

QString sectionOf(const QString& application, const QString& section)
{
    // "App" and "Window" give the section "App\Window".
    return application + QLatin1Char('\\') + section;
}

}  // namespace

QString userSettingsFile()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path is ignored like an unset one, since it would depend on the current folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Brinmor/settings.ini");
}

QString executableName()
{
    // The file path can only be asked for once the application object exists.
    if (QCoreApplication::instance()) {
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (!name.isEmpty())
            return name;
    }
    return QCoreApplication::applicationName();
}

QString getUserSetting(const QString& application, const QString& section, const QString& key,
                       const QString& def)
{
    QString value;
    // A key stored with an empty value gives that empty value, not def.
    if (!findValue(userSettingsFile(), sectionOf(application, section), key, &value))
        return def;
    return value;
}

bool saveUserSetting(const QString& application, const QString& section, const QString& key,
                     const QString& value)
{
    const QString file = userSettingsFile();
    // writeString creates a missing file but not its folder.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // Quotes keep blanks and quotes at the ends, which a plain read would strip.
    const bool quote = !value.isEmpty()
                       && (value.front().isSpace() || value.back().isSpace() || value.front() == QLatin1Char('"')
                           || value.front() == QLatin1Char('\'') || value.back() == QLatin1Char('"')
                           || value.back() == QLatin1Char('\''));
    // The added pair is the one a read strips, so "x" with its quotes is stored as ""x"" and comes
    // back unchanged.
    return writeString(file, sectionOf(application, section), key,
                       quote ? QLatin1Char('"') + value + QLatin1Char('"') : value);
}

}  // namespace profile
