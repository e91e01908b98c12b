/*
 * Runs text rules over tables of inputs and expected outputs: court and officer names cut out of
 * an addressee, brackets removed, and words or codes mapped to fixed lists. Rules that take one
 * text and return one go through a shared table runner, while the addressee and the numeric code
 * have loops of their own. A word outside a list becomes その他, a code outside it an empty text. The
 * tables also pin which kinds of blank still match.
 */
#include "transfer/webcsv/WebTextRules.h"

#include <gtest/gtest.h>

namespace {

using namespace webcsv;

struct TextCase {
    const char16_t* in;
    const char16_t* out;
};

QString q(const char16_t* s)
{
    return QString::fromUtf16(s);
}

void expectAll(QString (*rule)(const QString&), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(rule(q(c.in)), q(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(WebTextRulesTest, CourtAndOfficerFromTheAddressee)
{
    struct Case {
        const char16_t* saiban;
        const char16_t* chiku;
        const char16_t* officer;
    };
    const Case cases[] = {
        {u"○○地方裁判所 執行官 △△ 殿", u"○○地方裁判所", u"△△"},
        {u"○○地方裁判所 御中", u"○○地方裁判所", u""},
        {u"○○地方裁判所執行官様", u"○○地方裁判所", u""},
        {u"○○地方裁判所 裁判官 △△ 様", u"○○地方裁判所", u"△△"},
        // the full-width blank is trimmed too
        {u"　○○地方裁判所　執行官　△△　殿　", u"○○地方裁判所", u"△△"},
        {u"○○地方裁判所　御中　", u"○○地方裁判所", u""},
        // "裁判官" decides over "執行官"; every occurrence of the word goes
        {u"○○地裁 執行官 甲 裁判官 乙 殿", u"○○地裁", u"乙"},
        {u"執行官執行官 △△", u"", u"△△"},
        // only one "殿", then one "様"
        {u"執行官 △△ 様殿", u"", u"△△"},
        {u"執行官 △△ 殿様", u"", u"△△ 殿"},
        {u"○○地方裁判所", u"○○地方裁判所", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(q(c.saiban).toStdString());
        EXPECT_EQ(GetChikuName(q(c.saiban)), q(c.chiku));
        EXPECT_EQ(GetShikkokanName(q(c.saiban)), q(c.officer));
    }
}

TEST(WebTextRulesTest, BracketsRemoved)
{
    // The unpaired "（ヌ" shows that a bracket goes without its partner; the other bracket style
    // stays.
    expectAll(RemoveBrackets, {{u"(ケ)", u"ケ"}, {u"（ケ）", u"ケ"}, {u"（ヌ", u"ヌ"}, {u"【ケ】", u"【ケ】"}, {u"", u""}});
}

TEST(WebTextRulesTest, StructureClasses)
{
    // The names contain one another: 鉄骨鉄筋コンクリート造 ends in 鉄筋コンクリート造, and ＳＲＣ造 in ＲＣ造, so the longer
    // name has to win.
    expectAll(KozoToWeb, {
        {u"鉄骨鉄筋コンクリート造陸屋根５階建", u"ＳＲＣ造"},
        {u"ＳＲＣ造", u"ＳＲＣ造"},
        {u"鉄筋コンクリート造", u"ＲＣ造"},
        {u"ＲＣ造", u"ＲＣ造"},
        {u"軽量鉄骨造", u"Ｓ造"},
        {u"鉄 骨造", u"Ｓ造"},  // half-width blanks are left out
        {u"鉄　骨造", u"その他"},  // the full-width one is not
        {u"Ｓ造", u"Ｓ造"},
        {u"木造瓦葺２階建", u"Ｗ造"},
        {u"Ｗ造", u"Ｗ造"},
        {u"ブロック造", u"その他"},
        {u"RC造", u"その他"},
        {u"", u"その他"},
    });
}

TEST(WebTextRulesTest, LandCategories)
{
    for (const char16_t* c : {u"宅地", u"雑種地", u"田", u"畑", u"池沼", u"山林", u"原野", u"水道用地", u"用悪水路",
                              u"ため池", u"保安林", u"公衆用道路", u"公園"})
        EXPECT_EQ(ChimokuToWeb(q(c)), q(c));
    // Half-width blanks are ignored for the match but stay in the result.
    expectAll(ChimokuToWeb, {{u"宅 地", u"宅 地"}, {u"宅　地", u"その他"}, {u"農地", u"その他"}, {u"", u"その他"}});
    // Here the list's own word comes back, so " 宅 地" gives 宅地 without blanks.
    expectAll(ChimokuToRuikei, {{u"宅地", u"宅地"}, {u" 宅 地", u"宅地"}, {u"農地", u"農地"}, {u"山林", u"山林"},
                                {u"山 林", u"山林"}, {u"林地", u"山林"}, {u"田", u"その他"}, {u"宅　地", u"その他"}});
    // Codes match exactly: 0.5 is rounded neither to 0 nor to 1.
    const std::pair<double, const char16_t*> ruikei[] = {
        {0, u"自用の建物及びその敷地"}, {1, u"更地"}, {2, u"底地"}, {3, u""}, {-1, u""}, {0.5, u""}};
    for (const auto& [code, out] : ruikei)
        EXPECT_EQ(RuikeiToWeb(code), q(out)) << code;
}

TEST(WebTextRulesTest, UseAndSiteRightLists)
{
    // Blanks count here: "居宅 " is not 居宅.
    expectAll(TateYotoToWeb, {{u"居宅", u"居宅"}, {u"店舗", u"店舗"}, {u"事務所", u"事務所"},
                              {u"店舗兼共同住宅", u"店舗兼共同住宅"}, {u"事務所兼共同住宅", u"事務所兼共同住宅"},
                              {u"店舗事務所", u"店舗事務所"}, {u"居宅 ", u"その他"}, {u"共同住宅", u"その他"},
                              {u"", u"その他"}});
    // 店舗兼共同住宅 is in the list above but not in this one, which has 店舗付共同住宅 instead.
    expectAll(ManYotoToWeb, {{u"共同住宅", u"共同住宅"}, {u"店舗付共同住宅", u"店舗付共同住宅"},
                             {u"事務所付共同住宅", u"事務所付共同住宅"}, {u"事務所", u"事務所"},
                             {u"店舗事務所", u"店舗事務所"}, {u"店舗", u"店舗"},
                             {u"店舗兼共同住宅", u"その他"}, {u"居宅", u"その他"}});
    expectAll(SikitiKenriToWeb, {{u"所有権", u"所有権"}, {u"普通借地権", u"普通借地権"},
                                 {u"定期借地権", u"定期借地権"}, {u"無権原", u"無権原"}, {u"借地権", u"その他"},
                                 {u"所有権 ", u"その他"}});
}

}  // namespace
