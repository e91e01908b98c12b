#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

namespace {

struct Mapping {
    const char* text;   // UTF-8
    const char* bytes;  // code page 932
};

// Characters where CP932 and plain Shift_JIS disagree, and a few ordinary ones.
const Mapping kMappings[] = {
    {"A", "A"},
    {"あ", "\x82\xA0"},
    {"土地", "\x93\x79\x92\x6E"},
    {"①", "\x87\x40"},
    {"⑳", "\x87\x53"},
    {"㎡", "\x87\x75"},
    {"～", "\x81\x60"},   // U+FF5E
    {"－", "\x81\x7C"},   // U+FF0D
    {"￥", "\x81\x8F"},   // U+FFE5
    {"∥", "\x81\x61"},   // U+2225
    {"￢", "\x81\xCA"},   // U+FFE2
    {"ｱ", "\xB1"},
    {"ﾟ", "\xDF"},
    {"\\", "\\"},
    {"髙", "\xFB\xFC"},
};

}  // namespace

TEST(Cp932, EncodesAndDecodesTheVendorCharacters)
{
    for (const Mapping& m : kMappings) {
        const QString text = QString::fromUtf8(m.text);
        const QByteArray bytes(m.bytes);
        EXPECT_EQ(cp932::encode(text), bytes) << m.text;
        EXPECT_EQ(cp932::decode(bytes), text) << m.text;
    }
}

TEST(Cp932, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(cp932::encode(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QByteArray("a?b"));
    EXPECT_EQ(cp932::encode(QString::fromUtf8("한글あ")), QByteArray("??\x82\xA0"));
    EXPECT_EQ(cp932::encode(QString(QChar(0xD800)) + "x"), QByteArray("?x"));
    EXPECT_EQ(cp932::encode(QString()), QByteArray());
}

TEST(Cp932, InvalidBytesBecomeReplacementCharacters)
{
    const QString fffd(QChar(0xFFFD));
    // A lead byte followed by a non-trail byte: the next byte is read on its own.
    EXPECT_EQ(cp932::decode(QByteArray("\x81" " a")), fffd + " a");
    // A lead byte at the end.
    EXPECT_EQ(cp932::decode(QByteArray("a\x82")), "a" + fffd);
    EXPECT_EQ(cp932::decode(QByteArray()), QString());
    // A long text survives the buffer boundaries of the converter.
    QString longText;
    for (int i = 0; i < 2000; ++i)
        longText += QString::fromUtf8("評価ｱ1");
    EXPECT_EQ(cp932::decode(cp932::encode(longText)), longText);
    EXPECT_EQ(cp932::encode(longText).size(), 2000 * 6);
}

TEST(Cp932, WidthsCountBytes)
{
    EXPECT_EQ(cp932::charWidth(U'a'), 1);
    EXPECT_EQ(cp932::charWidth(0x7F), 1);
    EXPECT_EQ(cp932::charWidth(0x80), 2);
    EXPECT_EQ(cp932::charWidth(0xFF61), 1);
    EXPECT_EQ(cp932::charWidth(0xFF9F), 1);
    EXPECT_EQ(cp932::charWidth(0xFF60), 2);
    EXPECT_EQ(cp932::charWidth(0xFFA0), 2);
    EXPECT_EQ(cp932::charWidth(U'あ'), 2);
    EXPECT_EQ(cp932::charWidth(0x1F600), 2);

    EXPECT_EQ(cp932::byteWidth(QString::fromUtf8("ｱｲｳ土地12")), 9);
    EXPECT_EQ(cp932::byteWidth(QString::fromUtf8("\xF0\x9F\x98\x80")), 2);  // one pair, one character
    EXPECT_EQ(cp932::byteWidth(QString()), 0);
}

TEST(Cp932, LeftBytesNeverSplitsACharacter)
{
    const QString s = QString::fromUtf8("ab土地ｱ\xF0\x9F\x98\x80" "c");
    const struct {
        int bytes;
        const char* expected;
    } cases[] = {
        {-1, ""}, {0, ""}, {1, "a"}, {2, "ab"}, {3, "ab"}, {4, "ab土"}, {5, "ab土"}, {6, "ab土地"},
        {7, "ab土地ｱ"}, {8, "ab土地ｱ"}, {9, "ab土地ｱ\xF0\x9F\x98\x80"}, {10, "ab土地ｱ\xF0\x9F\x98\x80" "c"},
        {99, "ab土地ｱ\xF0\x9F\x98\x80" "c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932::leftBytes(s, c.bytes), QString::fromUtf8(c.expected)) << c.bytes;
    }
}

TEST(Cp932, OneWayMappingsAndBytesOutsideTheCodePage)
{
    // Characters the code page holds under another code point are written as that one.
    const Mapping oneWay[] = {
        {"\xC2\xA5", "\\"},      // U+00A5 yen sign
        {"\xE2\x80\xBE", "~"},   // U+203E overline
        {"〜", "\x81\x60"},       // U+301C wave dash
        {"−", "\x81\x7C"},        // U+2212 minus sign
        {"¢", "\x81\x91"},
        {"ⅰ", "\xFA\x40"},
    };
    for (const Mapping& m : oneWay) {
        EXPECT_EQ(cp932::encode(QString::fromUtf8(m.text)), QByteArray(m.bytes)) << m.text;
    }
    const QString fffd(QChar(0xFFFD));
    const struct {
        const char* bytes;
        QString expected;
    } decoded[] = {
        {"\x80", fffd},
        {"\xA0" "a", fffd + "a"},
        {"\xFD\xFE\xFF", fffd + fffd + fffd},
        {"\x85\x40" "a", fffd + "a"},            // an unassigned pair is one character
        {"\xF0\x40", QString(QChar(0xE000))},     // user-defined area
        {"\x87\x90", QString::fromUtf8("≒")},
        {"\xED\x40", QString::fromUtf8("纊")},    // NEC-selected IBM extension
    };
    for (const auto& d : decoded) {
        EXPECT_EQ(cp932::decode(QByteArray(d.bytes)), d.expected) << d.bytes;
    }
    // An embedded NUL passes through both ways.
    EXPECT_EQ(cp932::decode(QByteArray("a\0b", 3)), QString::fromLatin1("a\0b", 3));
    EXPECT_EQ(cp932::encode(QString::fromLatin1("a\0b", 3)), QByteArray("a\0b", 3));
}
