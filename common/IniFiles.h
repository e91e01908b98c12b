#pragma once

#include <QString>
#include <cstdint>

// Single values of INI files (code page 932, CR LF), and the per-user settings.

// The value of the key, cut at 254 bytes; the default when key or file is missing.
QString ReadIni(const QString& section, const QString& key, const QString& filePath, const QString& def);
// Writes or replaces the key, creating section and file as needed: non-zero on success, 0 on failure.
std::int32_t WriteIni(const QString& section, const QString& key, const QString& filePath, const QString& value);
// The section's lines separated by NUL characters (none after the last); "" on failure.
QString ReadIniSection(const QString& section, const QString& filePath);

// DefStyle.ini in the program folder, key = the number in decimal digits.
void WriteDefStyleItem(const QString& section, std::int32_t number, const QString& value);
void ClearDefStyleItem(const QString& section, std::int32_t number);

// The per-user settings store under the program's own application name (its
// executable's name), or under the given one ("Brinmor").
QString GetAppSetting(const QString& section, const QString& key, const QString& def);
void SaveAppSetting(const QString& section, const QString& key, const QString& value);
QString GetAppSetting(const QString& application, const QString& section, const QString& key,
                      const QString& def);
void SaveAppSetting(const QString& application, const QString& section, const QString& key,
                    const QString& value);
