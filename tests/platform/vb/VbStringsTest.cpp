/*
 * Pins the string functions of the vb namespace: positions count from 1, a start or length past
 * the end is clipped, and a start of 0 or a negative length raises VbError.
 */
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(VbStrings, ClipAsTheRunTimeDoes)
{
    const QString s = QStringLiteral("土地abc");
    EXPECT_EQ(Left(s, 2), QStringLiteral("土地"));
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 2), "bc");
    EXPECT_EQ(Right(s, 0), "");
    EXPECT_EQ(Mid(s, 2, 2), QStringLiteral("地a"));
    EXPECT_EQ(Mid(s, 3), "abc");
    EXPECT_EQ(Mid(s, 6), "");
    EXPECT_EQ(Mid(s, 5, 10), "c");
    EXPECT_THROW(Mid(s, 0, 1), VbError);
    EXPECT_THROW(Left(s, -1), VbError);
}

TEST(VbStrings, TrimRemovesOnlyTheHalfWidthBlank)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), "a b");
    // These blanks are full-width and must survive the trim.
    EXPECT_EQ(Trim(QStringLiteral("　a　")), QStringLiteral("　a　"));
    EXPECT_EQ(Trim(QStringLiteral("\ta\t")), "\ta\t");
    EXPECT_EQ(LTrim(" a "), "a ");
    EXPECT_EQ(RTrim(" a "), " a");
}

TEST(VbStrings, InStrIsOneBased)
{
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    EXPECT_EQ(InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(InStr("abcabc", "C"), 0);
    EXPECT_EQ(InStr("abc", "", 2), 2);
    EXPECT_EQ(InStr("", "a"), 0);
    // A start past the end gives 0, just as no match does; a start of 0 raises instead.
    EXPECT_EQ(InStr("abc", "a", 9), 0);
    EXPECT_THROW(InStr("abc", "a", 0), VbError);
}
