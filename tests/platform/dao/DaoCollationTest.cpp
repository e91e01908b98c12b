#include "platform/dao/Collation.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

int sign(int n)
{
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

int compareTexts(const QByteArray& a, const QByteArray& b)
{
    return sign(dao::jetTextCompare(a.constData(), int(a.size()), b.constData(), int(b.size())));
}

}  // namespace

// Texts that share a head and part inside a character: the comparison must
// start at a character both texts begin there, or a width's letters that
// differ only in case (Ａ EF BC A1, ａ EF BD 81) would part at their second byte.
TEST(DaoCollation, SharedHeadsPartingInsideACharacterCompareByCharacter)
{
    const struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"abc", "ABC", 0},
        {"千代田Ａ1", "千代田ａ1", 0},
        {"千代田Ａ1", "千代田ａ2", -1},
        {"ＡＢＣ", "ａｂｃ", 0},
        {"ＡＢＣ", "abc", 1},  // only within the same width
        {"千代田区", "千代田町", -1},
        {"千代田", "千代田区", -1},
        {"", "", 0},
        {"", "a", -1},
        // Malformed bytes stand for themselves, wherever the texts part.
        {"\xE3\x81", "\xE3\x81\x82", -1},
        {"x\xE3\x81\x82", "x\xE3\x81", 1},
        {"\x81\x81" "a", "\x81\x81" "B", -1},
        {"\xE3\x81\x82\x82", "\xE3\x81\x82\x82", 0},
        {"\xE3\x81\x82\x82" "b", "\xE3\x81\x82\x82" "A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QByteArray(c.a).toHex().toStdString() + " / " + QByteArray(c.b).toHex().toStdString());
        EXPECT_EQ(compareTexts(c.a, c.b), c.expected);
        EXPECT_EQ(compareTexts(c.b, c.a), -c.expected);
    }
}
