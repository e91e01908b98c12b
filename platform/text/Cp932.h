#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Shift_JIS with the vendor extensions: ①, ㎡, ～ and － as the
// Windows code page maps them), through glibc iconv "CP932".
namespace cp932 {

// Characters the code page cannot hold become "?".
QByteArray encode(const QString& s);
// Invalid byte sequences become U+FFFD.
QString decode(const QByteArray& bytes);

// Width of one character in bytes: 1 for ASCII (U+0000-U+007F) and half-width
// katakana (U+FF61-U+FF9F), 2 for everything else; a surrogate pair is one character.
int charWidth(char32_t ucs4);
// Sum of charWidth over the text.
int byteWidth(const QString& s);
// The longest prefix of s whose byteWidth is at most maxBytes, never splitting a
// double-byte character or a surrogate pair.
QString leftBytes(const QString& s, int maxBytes);

}  // namespace cp932
