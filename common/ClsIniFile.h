#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vb {
class Variant;
}

// One INI file with numbers, whole sections and multi-line values: a line
// break inside a value is stored as "$CrLf$" and read back as CR LF. Values,
// sections and name lists are read through a 32,765-byte buffer. The object
// holds only the file's path.
class clsIniFile {
public:
    void Initialize(const QString& filePath);
    const QString& FilePath() const { return file_; }

    // The value, "$CrLf$" turned into CR LF; the default when missing.
    QString GetIniString(const QString& section, const QString& key, const QString& def = QString()) const;
    // The value read as a leading number, rounded half to even; 0 when missing,
    // not a number or out of range (the double reader likewise, unrounded).
    std::int16_t GetIniInteger(const QString& section, const QString& key) const;
    std::int32_t GetIniLong(const QString& section, const QString& key) const;
    double GetIniDouble(const QString& section, const QString& key) const;

    // Writes the value as text, every line break stored as "$CrLf$".
    void SetIniString(const QString& section, const QString& key, const vb::Variant& value);
    // Replaces the section by the NUL-separated lines, creating it when missing.
    void SetIniSection(const QString& section, const vb::Variant& sectionText);
    // A most-recently-used list under key1, key2, ...: the value first, an
    // older copy removed. A maxCount of 0 becomes the list's length.
    void AddIniString(const QString& section, const QString& key, const QString& value, std::int32_t& maxCount);

    // Fills list with the section's lines from index 0 and returns the highest
    // index; -1 (list untouched) when the section is missing or empty.
    std::int32_t GetIniSectionList(const QString& section, QStringList& list) const;
    // Every section's lines as GetIniSectionList gives them, from one read of
    // the file; keyed by the section name in lower case.
    QHash<QString, QStringList> GetAllSectionLists() const;
    // The names of all sections in file order; -1 when there are none.
    std::int32_t GetIniSectionNameList(QStringList& list) const;

    // False, writing nothing, when the key is empty.
    bool DeleteIniKey(const QString& section, const QString& key);
    bool DeleteIniSection(const QString& section);

private:
    QString file_;
};
