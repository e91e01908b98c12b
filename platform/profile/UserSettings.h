#pragma once

#include <QString>

// The per-user settings store: values addressed by application name, section
// and key, kept in one private-profile file under the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), in the section
// "<application>\<section>".
namespace profile {

// The file of the store: <configuration folder>/Brinmor/settings.ini.
QString userSettingsFile();

// The program's own application name: its executable's name without suffix.
QString executableName();

QString getUserSetting(const QString& application, const QString& section, const QString& key,
                       const QString& def);
// Creates folder, file, section and key as needed; false when it cannot be written.
bool saveUserSetting(const QString& application, const QString& section, const QString& key,
                     const QString& value);

}  // namespace profile
