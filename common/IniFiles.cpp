/*
 * Reads and writes single INI values and per-user settings by handing each call to the profile
 * layer. What is added here is the buffer limits, the NUL-joined section text, the fixed
 * DefStyle.ini path and the program's own name as the default application.
 */
#include "common/IniFiles.h"

#include "common/AppFolder.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/profile/UserSettings.h"

#include <QStringList>

namespace {

// Counts the closing NUL, so 254 bytes are left for the value.
constexpr int kValueBuffer = 255;
constexpr int kSectionBuffer = 32765;

}  // namespace

QString ReadIni(const QString& section, const QString& key, const QString& filePath, const QString& def)
{
    return profile::readString(filePath, section, key, def, kValueBuffer);
}

std::int32_t WriteIni(const QString& section, const QString& key, const QString& filePath, const QString& value)
{
    return profile::writeString(filePath, section, key, value) ? 1 : 0;
}

QString ReadIniSection(const QString& section, const QString& filePath)
{
    return profile::readSection(filePath, section, kSectionBuffer).join(QChar(0));
}

void WriteDefStyleItem(const QString& section, std::int32_t number, const QString& value)
{
    // Number 7 is stored under the key "7"; the write's result is not passed on to the caller.
    WriteIni(section, QString::number(number), AppFolder() + QStringLiteral("DefStyle.ini"), value);
}

void ClearDefStyleItem(const QString& section, std::int32_t number)
{
    WriteDefStyleItem(section, number, QString());
}

QString GetAppSetting(const QString& section, const QString& key, const QString& def)
{
    // The number of arguments picks the overload: three mean section, key and default, four put
    // the application first.
    return profile::getUserSetting(profile::executableName(), section, key, def);
}

void SaveAppSetting(const QString& section, const QString& key, const QString& value)
{
    profile::saveUserSetting(profile::executableName(), section, key, value);
}

QString GetAppSetting(const QString& application, const QString& section, const QString& key,
                      const QString& def)
{
    return profile::getUserSetting(application, section, key, def);
}

void SaveAppSetting(const QString& application, const QString& section, const QString& key,
                    const QString& value)
{
    profile::saveUserSetting(application, section, key, value);
}
