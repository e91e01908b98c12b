#pragma once

#include <QString>

namespace lha {

// Names of archive members, checked the same way when writing and extracting.
// A name is split on "/" and "\" (decoded text, so the second byte of a
// double-byte character is never taken for a separator).
class EntryName {
public:
    // Why the name must not be used; empty when it may. Refused: empty, "."
    // or ".." as the file name, a ".." part anywhere, absolute ("/x", "\x"),
    // a drive ("C:x"), control characters.
    static QString refusal(const QString& name);
    // The part after the last separator.
    static QString bareName(const QString& name);
    // The folder parts and the file name joined by "/", empty parts dropped.
    static QString relativePath(const QString& name);
};

}  // namespace lha
