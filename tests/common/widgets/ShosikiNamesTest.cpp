/*
 * Pins the table of format names, the type A subset and the combo box filled from them. A format's
 * code is its zero-based place in the table, and the combo uses the same number as its list index.
 * The names are compared character by character because they mix full-width and half-width forms
 * that look alike.
 */
#include "common/ShosikiNames.h"
#include "common/widgets/ShosikiCombo.h"
#include "platform/controls/ComboBox.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

TEST(ShosikiNames, TheTwentyOneNamesExactlyAsWritten)
{
    // Full-width digits and "－", half-width "(原価法)", full-width "（原収）".
    const QStringList expected = {
        QString::fromUtf8("１ 土地建物原価法"),
        QString::fromUtf8("２ 土地建物収益"),
        QString::fromUtf8("３－１マンション一体(原価法)"),
        QString::fromUtf8("３－２マンション分離(原価法)"),
        QString::fromUtf8("４－１マンション一体(原価法＋比準)"),
        QString::fromUtf8("４－２マンション分離(原価法＋比準)"),
        QString::fromUtf8("５－１マンション一体(比準)"),
        QString::fromUtf8("５－２マンション分離(比準)"),
        QString::fromUtf8("６(新書式)マンション一体(原価法＋比準＋収益)"),
        QString::fromUtf8("７(新書式)土地建物(原価法＋収益)"),
        QString::fromUtf8("８(新書式)農地"),
        QString::fromUtf8("９(新書式)山林"),
        QString::fromUtf8("１０ Ｈ２５土地建物標準書式"),
        QString::fromUtf8("１１ Ｈ２５敷地権付マンション標準書式"),
        QString::fromUtf8("１２ Ｈ２６土地建物標準書式(原価法)"),
        QString::fromUtf8("１３ Ｈ２６土地建物標準書式(原価法＋収益)暫定"),
        QString::fromUtf8("１４ Ｈ２６敷地権付マンション標準書式"),
        QString::fromUtf8("１５ Ｈ２６分離型マンション標準書式（原収比）"),
        QString::fromUtf8("１６ Ｈ２７土地建物標準書式(原価法＋収益)"),
        QString::fromUtf8("１７ Ｒ２配偶者居住権土地建物書式(原価法)"),
        QString::fromUtf8("１８ Ｒ２配偶者居住権マンション書式（原収）"),
    };
    ASSERT_EQ(ShosikiNames().size(), 21);
    // The code is not the number printed in the name: codes 2 to 7 carry the split numbers ３－１ to
    // ５－２, so from code 8 on the printed number is the code less 2 (code 20 prints １８).
    for (int code = 0; code < 21; ++code)
        EXPECT_EQ(GetShosikiName(code), expected.at(code)) << code;
    // Spot checks of the code points most easily mistyped.
    EXPECT_EQ(GetShosikiName(2).at(1), QChar(0xFF0D));        // "－"
    EXPECT_EQ(GetShosikiName(2).at(10), QChar(u'('));          // half-width bracket
    // The last four characters are "（原収）", so the first of them is the opening bracket.
    EXPECT_EQ(GetShosikiName(20).right(4).at(0), QChar(0xFF08));  // "（"
    EXPECT_EQ(GetShosikiName(0).at(1), QChar(u' '));          // half-width blank
    // A code outside 0 to 20 gives an empty name, not an error.
    EXPECT_EQ(GetShosikiName(21), QString());
    EXPECT_EQ(GetShosikiName(-1), QString());
}

TEST(ShosikiNames, TypeAIsTheFormatsWithoutASeparateShare)
{
    const QList<int> typeA = {1, 2, 4, 6, 8, 13, 16, 20};
    // The loop runs one past both ends, so -1 and 21 must answer false as well.
    for (int code = -1; code <= 21; ++code)
        EXPECT_EQ(IsShosikiTypeA(code), typeA.contains(code)) << code;
}

TEST(ShosikiNames, ComboOffersTheNamesByCode)
{
    ctl::ComboBox combo(nullptr, ctl::ComboBox::DropdownList);
    combo.addItem(QStringLiteral("old"));
    // Filling replaces what the combo held: "old" is gone and the count is 21, not 22. Code -1
    // leaves nothing selected.
    SetShosikiCombo(&combo, -1);
    EXPECT_EQ(combo.listCount(), 21);
    EXPECT_EQ(combo.listIndex(), -1);
    SetShosikiCombo(&combo, 20);
    EXPECT_EQ(combo.listCount(), 21);
    EXPECT_EQ(combo.text(), QString::fromUtf8("１８ Ｒ２配偶者居住権マンション書式（原収）"));
    EXPECT_EQ(combo.list(12), GetShosikiName(12));
    // Unlike the name lookup, selecting a code past the end throws.
    EXPECT_THROW(SetShosikiCombo(&combo, 21), vb::VbError);
}
