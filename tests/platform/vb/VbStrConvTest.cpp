#include "platform/vb/VbRuntime.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

struct Pair {
    const char* narrow;
    const char* wide;
};

// Both directions: Wide(narrow) == wide and Narrow(wide) == narrow.
const Pair kPairs[] = {
    {"", ""},
    {"ABC xyz 019", "ＡＢＣ　ｘｙｚ　０１９"},
    {"!#$%&()*+,-./:;<=>?@[]^_`{|}~", "！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［］＾＿｀｛｜｝～"},
    {"\\", "￥"},
    {"'\"", "’”"},
    {"ｱｲｳｴｵﾝｦｰ", "アイウエオンヲー"},
    {"ｧｨｩｪｫｬｭｮｯ", "ァィゥェォャュョッ"},
    {"｡｢｣､･", "。「」、・"},
    {"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", "ガギグゲゴザジズゼゾダヂヅデド"},
    {"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "バビブベボパピプペポ"},
    {"ｳﾞ", "ヴ"},
    {"ﾞﾟ", "゛゜"},
    {"ｱﾞ", "ア゛"},
    {"ｶﾟ", "カ゜"},
    {"1,234円", "１，２３４円"},
    {"ｱ×ｲ=ｳ≒", "ア×イ＝ウ≒"},
};

}  // namespace

TEST(VbStrConv, WideAndNarrowAreInverse)
{
    for (const Pair& p : kPairs) {
        const QString n = QString::fromUtf8(p.narrow);
        const QString w = QString::fromUtf8(p.wide);
        EXPECT_EQ(StrConvWide(n), w) << p.narrow;
        EXPECT_EQ(StrConvNarrow(w), n) << p.wide;
    }
}

TEST(VbStrConv, CharactersWithoutACounterpartStay)
{
    // Hiragana, kanji and symbols keep their form both ways.
    const QString other = QStringLiteral("ひらがなが漢字±÷×≒㎡①ヵヶヰヱヮ");
    EXPECT_EQ(StrConvNarrow(other), other);
    EXPECT_EQ(StrConvWide(other), other);
    // Already converted texts stay.
    EXPECT_EQ(StrConvWide(QStringLiteral("ガ")), QStringLiteral("ガ"));
    EXPECT_EQ(StrConvNarrow(QStringLiteral("ｶﾞ")), QStringLiteral("ｶﾞ"));
    // A voiced mark after a full-width letter is only widened.
    EXPECT_EQ(StrConvWide(QStringLiteral("カﾞ")), QStringLiteral("カ゛"));
    // The other full-width spellings narrow too.
    EXPECT_EQ(StrConvNarrow(QStringLiteral("＼＂＇")), QStringLiteral("\\\"'"));
    EXPECT_EQ(StrConvWide(QString(QChar(0x00A5))), QStringLiteral("￥"));
    // Line breaks and tabs are not ASCII graphics.
    EXPECT_EQ(StrConvWide("\r\n\t"), "\r\n\t");
}

TEST(VbStrConv, EveryHalfWidthCharacterRoundTrips)
{
    for (char16_t c = 0x21; c <= 0x7E; ++c) {
        const QString n(QChar{c});
        const QString w = StrConvWide(n);
        ASSERT_EQ(w.size(), 1);
        EXPECT_NE(w, n);
        EXPECT_EQ(StrConvNarrow(w), n) << int(c);
    }
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        const QString n(QChar{c});
        const QString w = StrConvWide(n);
        ASSERT_EQ(w.size(), 1);
        EXPECT_EQ(StrConvNarrow(w), n) << int(c);
        // With either mark: composed into one letter or widened beside it, and back.
        for (char16_t mark : {char16_t(0xFF9E), char16_t(0xFF9F)}) {
            const QString nm = n + QChar{mark};
            EXPECT_EQ(StrConvNarrow(StrConvWide(nm)), nm) << int(c) << " " << int(mark);
        }
    }
}

TEST(VbStrConv, VoicedLettersComposeExactlyWhereUnicodeHasThem)
{
    // The 20 voiced (ガ..ド, バ..ボ), 5 semi-voiced and ヴ.
    int composed = 0;
    for (char16_t c = 0xFF66; c <= 0xFF9D; ++c) {
        for (char16_t mark : {char16_t(0xFF9E), char16_t(0xFF9F)}) {
            const QString w = StrConvWide(QString(QChar{c}) + QChar{mark});
            if (w.size() == 1) {
                ++composed;
                EXPECT_EQ(w.normalized(QString::NormalizationForm_D).size(), 2) << int(c);
            }
        }
    }
    EXPECT_EQ(composed, 26);
}
