#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Private-profile (INI) files as the program has always kept them: code page
// 932 on disk, CR LF line ends (LF alone is read too), "[section]" headers and
// "key=value" lines. Section and key names compare without letter case and the
// first match wins. A value read is stripped of blanks and tabs around it and
// of one pair of surrounding quotes. Lines without "=" belong to their section
// and are returned by section reads; lines starting with ";" are comments and
// are kept as they are when the file is rewritten.
//
// Reads are cut to a buffer of bufferBytes bytes (the result at most
// bufferBytes - 1 bytes in code page 932) without splitting a character.
// Writes rewrite the file through a temporary file and a rename, so a failed
// write leaves the old file whole; untouched lines keep their bytes. A
// temporary that a crashed write left beside the file (and that no process
// holds) is removed by the next write.
namespace profile {

// The value of the key; def when the file, section or key is missing. A line
// without "=" whose text equals the key reads as an empty value.
QString readString(const QString& file, const QString& section, const QString& key, const QString& def,
                   int bufferBytes);

// The same without a default: true and the value (uncut) when the key exists.
bool findValue(const QString& file, const QString& section, const QString& key, QString* value);

// Replaces the value in place (the key keeps its spelling in the file), adds a
// missing key after the last non-blank line of its section, appends a missing
// section, creates a missing file (not its folder). A line break in the value
// ends it: nothing after it is written. False when the file cannot be written.
bool writeString(const QString& file, const QString& section, const QString& key, const QString& value);

// Removes the key's line; true when the file is as wanted afterwards.
bool deleteKey(const QString& file, const QString& section, const QString& key);
// Removes the header and every line of the section.
bool deleteSection(const QString& file, const QString& section);

// The lines of the section (comments and blank lines left out) as stored, and
// whether the section was found. The lines, each followed by one NUL and the
// whole by one more, must fit the buffer; what does not is cut off.
QStringList readSection(const QString& file, const QString& section, int bufferBytes, bool* found = nullptr);
// Replaces the section's lines by the given ones (keeping blank lines that
// separate it from the next section), creating the section when missing.
bool writeSection(const QString& file, const QString& section, const QStringList& lines);

// Every section's lines as readSection gives them, read in one pass; keyed by
// the section name in lower case (the first section of a repeated name).
QHash<QString, QStringList> readAllSections(const QString& file, int bufferBytes);

// The names of all sections in file order (a repeated name once), cut to the
// buffer as readSection is.
QStringList sectionNames(const QString& file, int bufferBytes);

}  // namespace profile
