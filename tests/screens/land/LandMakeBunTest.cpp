// The sentences of the land quick-input dialogs, character for character.
#include "screens/land/LandMakeBun.h"

#include "document/Touten.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks the functions that turn dialog answers into Japanese sentences, comparing whole strings,
// blanks and line breaks included. Ticked lots give the opening lines, then answers that are
// filled in add their labelled parts, and empty ones leave no gap. A program-wide switch decides
// whether commas become Japanese punctuation, so most tests hold it off through a guard object,
// and the last one sets it by hand.
const QString CRLF = QStringLiteral("\r\n");

// Works by scope, so it needs a named variable that lives to the end of the test. It ends by
// switching the conversion on, not by restoring an earlier setting.
struct ToutenOff {
    ToutenOff() { SetTotenConvOn(false); }
    ~ToutenOff() { SetTotenConvOn(true); }
};

const std::vector<LotTick> kNoLots;

}  // namespace

TEST(LandMakeBun, LotLinesOnlyForTickedLotsWithNumbers)
{
    ToutenOff off;
    // Unticked lots and ticked ones without a number are skipped, and the break stands between
    // lines, with none after the last.
    const std::vector<LotTick> lots = {{true, "1,2-1"}, {false, "3"}, {true, ""}, {true, "4"}};
    EXPECT_EQ(MakeLotLines(lots), "物件1,2-1" + CRLF + "物件4");
    EXPECT_EQ(MakeLotLines(kNoLots), "");
    // Every dialog with a list begins with them.
    EXPECT_EQ(MakeRyubokuBun(lots, {"", "よい", "", ""}), "物件1,2-1" + CRLF + "物件4" + CRLF + "生長性　　：よい");
    EXPECT_EQ(MakeSetumenBun({{true, "1"}}, {{"北", "約", 6, "", "", ""}}), "物件1" + CRLF + "北約6.0ｍ");
}

TEST(LandMakeBun, Kyokyu)
{
    // The fourth answer alone starts the text directly, without empty lines for the three before
    // it.
    ToutenOff off;
    EXPECT_EQ(MakeKyokyuBun(kNoLots, {"", "", "", "公共下水"}), "下 水 道：公共下水");
    EXPECT_EQ(MakeKyokyuBun(kNoLots, {"公営水道", "有", "無", "公共下水"}),
              "上 水 道：公営水道" + CRLF + "ガス配管：有" + CRLF + "都市ガス：無" + CRLF + "下 水 道：公共下水");
    EXPECT_EQ(MakeKyokyuBun(kNoLots, {}), "");
}

// An amount of 0 counts as not filled in. Areas take two decimals and a thousands separator,
// lengths one decimal.
TEST(LandMakeBun, Kakuti)
{
    ToutenOff off;
    struct Case {
        KakutiAnswers a;
        QString want;
    };
    KakutiAnswers ticked;
    ticked.kibo = 100.5 + 200.25;
    // The prefix alone is enough to make the area line, even with no area behind it.
    KakutiAnswers yakuOnly;
    yakuOnly.kiboYaku = "約";
    KakutiAnswers front;
    front.magutiYaku = "約";
    front.maguti = 12.5;
    KakutiAnswers frontTo = front;
    frontTo.maguti2 = 15.0;
    // The upper end alone also makes the line, and the missing lower end is then written as 0.0.
    KakutiAnswers depthToOnly;
    depthToOnly.okuyuki2 = 20;
    KakutiAnswers full;
    full.kiboYaku = "約";
    full.kibo = 1234.5;
    full.kiboSetumei = "標準的";
    full.okuyuki = 8;
    full.keijo = "長方形";
    full.tisei = "平坦";
    full.kouteisa = "なし";
    full.setumenKankei = "等高";
    full.sikitiWari = "1/2";
    const Case cases[] = {
        {ticked, "地積　：300.75㎡"},
        {yakuOnly, "地積　：約"},
        {front, "間口　：約12.5ｍ"},
        {frontTo, "間口　：約12.5ｍ～15.0ｍ"},
        {depthToOnly, "奥行　：0.0ｍ～20.0ｍ"},
        {full, "地積　：約1,234.50㎡" + CRLF + "規模　：標準的" + CRLF + "奥行　：8.0ｍ" + CRLF + "形状　：長方形" + CRLF +
                   "地勢　：平坦" + CRLF + "高低差：なし" + CRLF + "接面道路との関係：等高" + CRLF + "敷地権割合：1/2"},
        {KakutiAnswers{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeKakutiBun(kNoLots, c.a), c.want) << c.want.toStdString();
}

// The item names and the sentence are two texts with matching lines, so an empty answer must drop
// its line from both.
TEST(LandMakeBun, KohoItemsAndSentenceLineForLine)
{
    ToutenOff off;
    KohoAnswers a;
    a.kenpei1 = 60;
    KohoBun b = MakeKohoBun(a);
    EXPECT_EQ(b.komoku, "建ぺい率");
    // The blank after the first ratio is part of the text even when no second ratio follows; a
    // second ratio alone has no blank before it.
    EXPECT_EQ(b.bun, "指定 60％ ");
    a.kenpei2 = 80;
    EXPECT_EQ(MakeKohoBun(a).bun, "指定 60％ 基準 80％");

    KohoAnswers only;
    only.yoseki2 = 200;
    b = MakeKohoBun(only);
    EXPECT_EQ(b.komoku, "容積率");
    EXPECT_EQ(b.bun, "基準 200％");

    KohoAnswers all{"市街化区域", "第一種住居地域", 60, 0, 200, 0, "準防火地域", "なし"};
    b = MakeKohoBun(all);
    EXPECT_EQ(b.komoku, "都市計画区分" + CRLF + "用途地域" + CRLF + "建ぺい率" + CRLF + "容積率" + CRLF + "防火規制" + CRLF +
                            "その他の規制");
    EXPECT_EQ(b.bun, "市街化区域" + CRLF + "第一種住居地域" + CRLF + "指定 60％ " + CRLF + "指定 200％ " + CRLF +
                         "準防火地域" + CRLF + "なし");
    // The same answers under the farmland labels: the fifth line, index 4, names a different law.
    b = MakeKoho2Bun(all);
    EXPECT_EQ(b.komoku.split(CRLF).at(4), "農振法上の規制");
    EXPECT_EQ(MakeKoho2Bun({}).komoku, "");

    Koho3Answers f{"", "", "", "", "", "風致"};
    b = MakeKoho3Bun(f);
    EXPECT_EQ(b.komoku, "その他の規制");
    EXPECT_EQ(b.bun, "風致");
    f = {"都市計画区域外", "地域森林計画対象", "なし", "指定なし", "不要", ""};
    b = MakeKoho3Bun(f);
    EXPECT_EQ(b.komoku, "都市計画区分" + CRLF + "森林法" + CRLF + "自然公園法" + CRLF + "保安林" + CRLF + "開発許可");
    EXPECT_EQ(b.bun, "都市計画区域外" + CRLF + "地域森林計画対象" + CRLF + "なし" + CRLF + "指定なし" + CRLF + "不要");
}

// The number of roads with a width sets the layout: up to three stand one to a line, four go two
// to a line, and five or eight go three to a line. The empty row in the middle takes no place, and
// the note gets brackets only when there is one.
TEST(LandMakeBun, SetumenRoadsPerLine)
{
    ToutenOff off;
    const std::vector<SetumenRoad> two = {
        {"北", "約", 6, "舗装", "市道", "建築基準法第４２条第１項第１号道路に該当"},
        {},
        {"西", "約", 4, "未舗装", "私道", ""},
    };
    EXPECT_EQ(MakeSetumenBun(kNoLots, two),
              "北約6.0ｍ舗装市道(建築基準法第４２条第１項第１号道路に該当)" + CRLF + "西約4.0ｍ未舗装私道");
    // A row without width is no road, whatever else it holds.
    EXPECT_EQ(MakeSetumenBun(kNoLots, {{"南", "", 0, "舗装", "市道", ""}}), "");

    // Roads named A, B, C and so on, each 1 m wide, so the expected texts show where the lines
    // break.
    auto roads = [](int n) {
        std::vector<SetumenRoad> out;
        for (int i = 0; i < n; ++i)
            out.push_back({QString(QChar(u'A' + i)), "", 1, "", "", ""});
        return out;
    };
    EXPECT_EQ(MakeSetumenBun(kNoLots, roads(3)), "A1.0ｍ" + CRLF + "B1.0ｍ" + CRLF + "C1.0ｍ");
    EXPECT_EQ(MakeSetumenBun(kNoLots, roads(4)), "A1.0ｍ，B1.0ｍ" + CRLF + "C1.0ｍ，D1.0ｍ");
    EXPECT_EQ(MakeSetumenBun(kNoLots, roads(5)), "A1.0ｍ，B1.0ｍ，C1.0ｍ" + CRLF + "D1.0ｍ，E1.0ｍ");
    EXPECT_EQ(MakeSetumenBun(kNoLots, roads(8)), "A1.0ｍ，B1.0ｍ，C1.0ｍ" + CRLF + "D1.0ｍ，E1.0ｍ，F1.0ｍ" + CRLF +
                                                     "G1.0ｍ，H1.0ｍ");
    // No punctuation while composing: the dialog applies it at OK.
    SetTotenConvOn(true);
    EXPECT_EQ(MakeSetumenBun(kNoLots, roads(4)), "A1.0ｍ，B1.0ｍ" + CRLF + "C1.0ｍ，D1.0ｍ");
}

// The answers are texts, so a width of 4 stays 4ｍ without decimals. With a distance after the
// landing place, the road condition moves to a new line, indented by seven full-width blanks to
// match the label; without one it follows on the same line. A part whose first half is empty
// starts right after the label.
TEST(LandMakeBun, Doro)
{
    ToutenOff off;
    struct Case {
        DoroAnswers a;
        QString want;
    };
    const Case cases[] = {
        {{"", "", "", "", "", "", "", "10", "", ""}, "交通接近条件：最寄り市場：10km"},
        {{"北", "林道", "4", "", "", "", "", "", "", ""}, "接面道路　　：北林道4ｍ"},
        {{"", "", "", "土場", "", "良好", "", "", "", ""}, "搬出条件　　：土場搬出地点の道路状況：良好"},
        {{"", "", "", "土場", "200", "良好", "", "", "", ""},
         "搬出条件　　：土場200ｍ" + CRLF + "　　　　　　　搬出地点の道路状況：良好"},
        {{"", "", "", "", "", "", "A市場", "12", "B集落", "3"},
         "交通接近条件：最寄り市場：A市場12km" + CRLF + "　　　　　　　最寄り集落：B集落3km"},
        {{"", "", "", "", "", "", "", "", "B集落", ""}, "交通接近条件：最寄り集落：B集落"},
        {{"北", "", "", "", "", "", "", "", "", "3"}, "接面道路　　：北" + CRLF + "交通接近条件：最寄り集落：3km"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeDoroBun(kNoLots, c.a), c.want) << c.want.toStdString();
}

// The bus stop and the remark begin new lines when something stands before them; the station's
// direction and distance run on behind its name.
TEST(LandMakeBun, Ichi)
{
    ToutenOff off;
    IchiAnswers a;
    a.rosen = "山手";
    a.eki = "渋谷";
    a.houi = "北";
    a.yaku = "約";
    a.kyori = "500";
    a.tani = "ｍ";
    EXPECT_EQ(MakeIchiBun(kNoLots, a), "山手線「渋谷」駅北方約500ｍ");

    IchiAnswers b;
    b.eki = "渋谷";
    b.basu = "本町";
    b.basuHoui = "南";
    b.basuKyoriKbn = "徒歩";
    b.basuKyori = "2";
    b.basuTani = "分";
    b.sonota = "駅近";
    EXPECT_EQ(MakeIchiBun(kNoLots, b), "「渋谷」駅" + CRLF + "「本町」停留所南方徒歩2分" + CRLF + "駅近");

    IchiAnswers c;
    c.sonota = "特になし";
    EXPECT_EQ(MakeIchiBun({{true, "1"}}, c), "物件1" + CRLF + "特になし");
    // A distance alone does not begin a line: it follows the lot line.
    IchiAnswers d;
    d.kyori = "500";
    EXPECT_EQ(MakeIchiBun({{true, "1"}}, d), "物件1500");
}

// Labels are padded with full-width blanks so that the colons line up.
TEST(LandMakeBun, SizenAndSizen2)
{
    ToutenOff off;
    EXPECT_EQ(MakeSizenBun(kNoLots, {"平坦", "良好", "", "", "容易"}),
              "地勢　　　：平坦" + CRLF + "日照　　　：良好" + CRLF + "耕作の難易：容易");
    EXPECT_EQ(MakeSizenBun(kNoLots, {"", "", "普通", "良", ""}), "水量　　　：普通" + CRLF + "土壌の肥沃度：良");

    struct Case {
        Sizen2Answers a;
        QString want;
    };
    // The elevation goes by numeric value: 0 and a word such as 高い count as nothing, so no line
    // appears. A lower end alone has no wave mark, an upper end alone begins with it.
    const Case cases[] = {
        {{"", "", "", "300", "500", "", "", "", ""}, "標高　　　：300ｍ～500ｍ"},
        {{"", "", "", "", "500", "", "", "", ""}, "標高　　　：～500ｍ"},
        {{"", "", "", "0", "高い", "", "", "", ""}, ""},
        {{"温暖", "湿潤", "弱", "300", "", "南", "緩", "中腹", "肥沃"},
         "気温　　　：温暖" + CRLF + "乾湿　　　：湿潤" + CRLF + "風　　　　：弱" + CRLF + "標高　　　：300ｍ" + CRLF +
             "方位　　　：南" + CRLF + "傾斜　　　：緩" + CRLF + "斜面の位置：中腹" + CRLF + "地味　　　：肥沃"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeSizen2Bun(kNoLots, c.a), c.want) << c.want.toStdString();
}

TEST(LandMakeBun, Ryuboku)
{
    ToutenOff off;
    EXPECT_EQ(MakeRyubokuBun(kNoLots, {"", "", "", "良好"}), "撫育の状況：良好");
    EXPECT_EQ(MakeRyubokuBun({{true, "1"}, {true, "2"}}, {"", "普通", "", ""}),
              "物件1" + CRLF + "物件2" + CRLF + "生長性　　：普通");
    // With the switch off, the full-width comma in the answer stays as typed.
    EXPECT_EQ(MakeRyubokuBun(kNoLots, {"杉，４０年", "", "", ""}), "樹種・林令：杉，４０年");
}

// The conversion reaches the composed sentence, including text typed by the user, while the item
// names keep their wording.
TEST(LandMakeBun, PunctuationInSentencesNotInItems)
{
    SetTotenConvOn(true);
    EXPECT_EQ(MakeRyubokuBun(kNoLots, {"杉，桧", "", "", ""}), "樹種・林令：杉、桧");
    EXPECT_EQ(MakeKyokyuBun(kNoLots, {"公営，井戸", "", "", ""}), "上 水 道：公営、井戸");
    KohoAnswers a;
    a.sonota = "風致，景観";
    KohoBun b = MakeKohoBun(a);
    EXPECT_EQ(b.bun, "風致、景観");
    EXPECT_EQ(b.komoku, "その他の規制");
    // Between digits the comma stays.
    EXPECT_EQ(MakeKyokyuBun(kNoLots, {"１，２", "", "", ""}), "上 水 道：１，２");
    // Quotes and commas are composed unchanged with the option off.
    SetTotenConvOn(false);
    EXPECT_EQ(MakeKyokyuBun(kNoLots, {"a'b,c", "", "", ""}), "上 水 道：a'b,c");
    // Left on for tests that run later in the same process, as the switch is shared.
    SetTotenConvOn(true);
}
