/*
 * Checks the texts built for a building's dates, remaining life and floor areas and for a lot's
 * rates and rights, down to padding and line breaks. The tests fill the tables of the tree
 * supplied by the base fixture, call a function that reads them back, and compare its answer with
 * the wording written out here. The helpers of BuildingTextsTest add rows, overwrite single
 * columns or change stored options for one node. Columns and options stay as last set within a
 * test, so moving a check can change the text it should expect.
 */
#include "PropertyTreeFixture.h"

#include "document/OptionRows.h"
#include "document/TatemonoTexts.h"
#include "document/TotiTexts.h"
#include "document/Touten.h"
#include "document/clsOption.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTYukaMen.h"

namespace {

const QString kTextsCrLf = QStringLiteral("\r\n");

// A label column: the label padded with "　" to n characters.
QString labelOf(const char* label, int n)
{
    // Decoded first so that size() counts characters, not UTF-8 bytes. 建築年月日 has 5 characters, so
    // n = 16 adds 11 blanks; a label of n characters or more gets none.
    const QString text = QString::fromUtf8(label);
    return text + QString(n - text.size(), QChar(0x3000));
}

class BuildingTextsTest : public PropertyTreeTest {
protected:
    void SetUp() override
    {
        PropertyTreeTest::SetUp();
        // The comma conversion is a process-wide switch, so its state could come from another
        // test. The expected texts with 、 need it on.
        SetTotenConvOn(true);
    }
    void construction(std::int32_t nodeCode, std::int32_t row, const Values& values)
    {
        Values all{{ClsTKentiku::col("F_ROW"), row}};
        all.insert(all.end(), values.begin(), values.end());
        addRow<ClsTKentiku>(nodeCode, all);
    }
    // Stores one floor-area row. areaKind corresponds to the last argument of MakeYukaMenText: 0
    // for registered areas, 1 for current ones. A highest floor of 0 means a single floor: (1, 0)
    // prints 1階, while (1, 2) prints 1階～2階.
    void floor(std::int32_t nodeCode, std::int16_t areaKind, std::int32_t row, const QString& label,
               std::int16_t lowest, std::int16_t highest, double area)
    {
        addRow<ClsTYukaMen>(nodeCode, {{ClsTYukaMen::col("F_MEN_KBN"), areaKind}, {ClsTYukaMen::col("F_ROW"), row},
                                       {ClsTYukaMen::col("F_KAI_KBN"), label}, {ClsTYukaMen::col("F_SITA"), lowest},
                                       {ClsTYukaMen::col("F_UE"), highest}, {ClsTYukaMen::col("F_YUKA_MEN"), area}});
    }
    void setColumn(const char* table, std::int32_t nodeCode, const char* column, const vb::Variant& value)
    {
        // Table and column names cannot be bound as SQL parameters, so they go into the statement
        // text; the value and both keys are bound. An UPDATE adds no row, so the node must already
        // have one in that table.
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(table), QLatin1String(column)),
                   {value, vb::Variant(report), vb::Variant(nodeCode)});
    }
    // Reads the stored options before changing them, so those set by an earlier call stay in
    // force. Writing a fresh clsOption without the read would lose them.
    void setOption(std::int32_t nodeCode, const std::function<void(clsOption&)>& change)
    {
        clsOption o;
        ReadOptionList(o, db, report, nodeCode);
        change(o);
        WriteOptionList(o, db, report, nodeCode, true);
    }
};

using LandTextsTest = BuildingTextsTest;

}  // namespace

// A building without construction rows still gets a whole block, with 新築 alone as its date and
// empty life cells. The label keeps 躯体 here; rows with a body share of 100 drop it, as the next
// test shows.
TEST_F(BuildingTextsTest, BuildingWithoutConstructionRowsWritesOneBlock)
{
    const QString expected = labelOf("建築年月日", 16) + " 新築" + kTextsCrLf + labelOf("経過年数", 17) + kTextsCrLf +
                             labelOf("躯体経済的残存耐用年数", 17) + kTextsCrLf;
    EXPECT_EQ(MakeKenchikuDateText(db, report, B, false), expected);
}

// Row 1 is the new building and the later rows are additions. The numbering runs over the rows,
// not the printed blocks: row 2 is 増築1, row 3 prints nothing, and row 4 is still 増築3.
TEST_F(BuildingTextsTest, ConstructionBlocksWithAdditions)
{
    const int fumei = ClsTKentiku::col("F_KENTIKU_FUMEI"), wari = ClsTKentiku::col("F_HON_WARI");
    // F_KENTIKU_FUMEI says how much of the date is known; 0 prints all of it, with the month
    // padded to two places. F_KEIKA_YAKU_CHK = 1 puts 約 before the elapsed 35.0 years, while the
    // remaining 20.0 years get a space instead.
    construction(B, 1, {{fumei, std::int16_t{0}}, {ClsTKentiku::col("F_DATE_TYPE"), QStringLiteral("登記")},
                        {ClsTKentiku::col("F_KEN_NENGO"), QStringLiteral("昭和")}, {ClsTKentiku::col("F_KEN_NEN"), 50},
                        {ClsTKentiku::col("F_KEN_TUKI"), std::int16_t{3}}, {ClsTKentiku::col("F_KEN_HI"), std::int16_t{15}},
                        {wari, 100.0}, {ClsTKentiku::col("F_HON_ZANZON_NEN"), 20.0},
                        {ClsTKentiku::col("F_KEIKA_NEN"), 35.0}, {ClsTKentiku::col("F_KEIKA_YAKU_CHK"), std::int16_t{1}}});
    construction(B, 2, {{fumei, std::int16_t{2}}, {ClsTKentiku::col("F_KEN_NENGO"), QStringLiteral("平成")},
                        {ClsTKentiku::col("F_KEN_NEN"), 5}, {wari, 100.0}});
    construction(B, 3, {{fumei, std::int16_t{4}}, {wari, 100.0}});  // no date and no text: nothing
    construction(B, 4, {{fumei, std::int16_t{3}}, {wari, 100.0},
                        {ClsTKentiku::col("F_TUIKI_BUN"), QStringLiteral("増築部分，木造")}});
    // Value 2 prints 満了 where no remaining life is left. Row 1 still has 20.0 years and keeps its
    // figure.
    setOption(B, [](clsOption& o) { o.Waseki("耐用年数", 2); });

    // Three spaces and two full-width characters fill seven half-width places, as does 20.0年 with
    // its leading space, so the right edges line up.
    const QString expired = QStringLiteral("   満了");
    // The label with (登記) is padded to 17 characters instead of 16: its two half-width brackets
    // take the room of one full-width character, so both labels end in the same column.
    const QString expected =
        labelOf("建築年月日(登記)", 17) + " 昭和50年 3月15日新築" + kTextsCrLf +
        labelOf("経過年数", 17) + "約35.0年" + kTextsCrLf +
        labelOf("経済的残存耐用年数", 17) + " 20.0年" + kTextsCrLf +
        labelOf("建築年月日", 16) + " 平成 5年月日不詳増築1" + kTextsCrLf +
        labelOf("経過年数", 17) + kTextsCrLf +
        labelOf("経済的残存耐用年数", 17) + expired + kTextsCrLf +
        labelOf("建築年月日", 16) + " 年月日不詳増築3" + kTextsCrLf +
        labelOf("経過年数", 17) + kTextsCrLf +
        labelOf("経済的残存耐用年数", 17) + expired + kTextsCrLf +
        "増築部分、木造" + kTextsCrLf;
    EXPECT_EQ(MakeKenchikuDateText(db, report, B, false), expected);

    // Remaining life 0 printed as 0 years; the blank method leaves the cell empty.
    setOption(B, [](clsOption& o) { o.Waseki("耐用年数", 1); });
    EXPECT_TRUE(MakeKenchikuDateText(db, report, B, false).contains(labelOf("経済的残存耐用年数", 17) + "  0.0年"));
    setOption(B, [](clsOption& o) { o.Waseki("耐用年数", 0); });
    // A line break straight after the padded label proves the cell empty. Only row 2 can match:
    // row 1 has its 20.0 years there, and no date label follows the block of row 4.
    EXPECT_TRUE(MakeKenchikuDateText(db, report, B, false)
                    .contains(labelOf("経済的残存耐用年数", 17) + kTextsCrLf + labelOf("建築年月日", 16)));
}

TEST_F(BuildingTextsTest, TotalLifeAndEquipmentLinesWithABodyShare)
{
    // Shares of 80 and 20 split each life into a 躯体 and a 設備 line. F_ZANZON_YAKU_CHK = 1 marks
    // both remaining lives with 約, and a space goes before the shorter 約2.0年 to match the width of
    // 約12.5年.
    construction(A, 1, {{ClsTKentiku::col("F_KENTIKU_FUMEI"), std::int16_t{5}}, {ClsTKentiku::col("F_HON_WARI"), 80.0},
                        {ClsTKentiku::col("F_SETU_WARI"), 20.0}, {ClsTKentiku::col("F_HON_ZEN_NEN"), 40.0},
                        {ClsTKentiku::col("F_SETU_ZEN_NEN"), 15.0}, {ClsTKentiku::col("F_HON_ZANZON_NEN"), 12.5},
                        {ClsTKentiku::col("F_SETU_ZANZON_NEN"), 2.0},
                        {ClsTKentiku::col("F_ZANZON_YAKU_CHK"), std::int16_t{1}}});
    setOption(A, [](clsOption& o) { o.Settei("経済的全耐用年数", 1); });
    const QString expected = labelOf("建築年月日", 16) + " 年月不詳新築" + kTextsCrLf +
                             labelOf("躯体経済的全耐用年数", 17) + " 40.0年" + kTextsCrLf +
                             labelOf("設備経済的全耐用年数", 17) + " 15.0年" + kTextsCrLf +
                             labelOf("経過年数", 17) + kTextsCrLf +
                             labelOf("躯体経済的残存耐用年数", 17) + "約12.5年" + kTextsCrLf +
                             labelOf("設備経済的残存耐用年数", 17) + " 約2.0年" + kTextsCrLf;
    EXPECT_EQ(MakeKenchikuDateText(db, report, A, false).toStdString(), expected.toStdString());
}

TEST_F(BuildingTextsTest, MachineryDates)
{
    // The life lines belong to row 2 when F_SAIYO_DATE_CHK is 1: one row, none.
    setColumn("T_KYOYO", KB, "F_SAIYO_DATE_CHK", vb::Variant(std::int16_t{1}));
    // The 10.0 elapsed years are given so that their absence can be seen: the life lines would
    // come from row 2, which KB lacks. Mark 6 keeps era and year and prints 月不詳.
    construction(KB, 1, {{ClsTKentiku::col("F_KENTIKU_FUMEI"), std::int16_t{6}},
                         {ClsTKentiku::col("F_KEN_NENGO"), QStringLiteral("昭和")}, {ClsTKentiku::col("F_KEN_NEN"), 60},
                         {ClsTKentiku::col("F_KEIKA_NEN"), 10.0}});
    EXPECT_EQ(MakeKenchikuDateText(db, report, KB, true), labelOf("製造年月", 16) + " 昭和60年月不詳" + kTextsCrLf);

    // Row 1 carries them otherwise; they follow every date line, and no
    // punctuation pass is made.
    construction(KA, 1, {{ClsTKentiku::col("F_KENTIKU_FUMEI"), std::int16_t{1}},
                         {ClsTKentiku::col("F_KEN_NENGO"), QStringLiteral("平成")}, {ClsTKentiku::col("F_KEN_NEN"), 2},
                         {ClsTKentiku::col("F_KEN_TUKI"), std::int16_t{11}}, {ClsTKentiku::col("F_HON_WARI"), 100.0},
                         {ClsTKentiku::col("F_KEIKA_NEN"), 7.0}, {ClsTKentiku::col("F_KEIKA_YAKU_CHK"), std::int16_t{1}},
                         {ClsTKentiku::col("F_TUIKI_BUN"), QStringLiteral("（型式，不明）")}});
    // Mark 4 prints no date, only the note. Unlike a building's note, it stands on the date line
    // itself.
    construction(KA, 2, {{ClsTKentiku::col("F_KENTIKU_FUMEI"), std::int16_t{4}},
                         {ClsTKentiku::col("F_TUIKI_BUN"), QStringLiteral("移設")}});
    // Mark 1 of the first row leaves just the day unknown. The elapsed 7.0 years print without 約
    // although F_KEIKA_YAKU_CHK is 1, unlike in the building text.
    const QString expected = labelOf("製造年月", 16) + " 平成 2年11月日不詳（型式，不明）" + kTextsCrLf +
                             labelOf("設置年月", 16) + "移設" + kTextsCrLf + labelOf("経過年数", 17) + "  7.0年" +
                             kTextsCrLf + labelOf("経済的残存耐用年数", 17) + kTextsCrLf;
    EXPECT_EQ(MakeKyoyoDateText(db, report, KA), expected);
}

TEST_F(BuildingTextsTest, FloorAreas)
{
    floor(B, 0, 1, "", 1, 0, 100);
    floor(B, 0, 2, "", 2, 0, 80.5);
    setColumn("T_TATE", B, "F_YUKA_MEN", vb::Variant(180.5));
    const QString registered = "1階100.00㎡" + kTextsCrLf + "2階80.50㎡" + kTextsCrLf + "計 180.50㎡";
    EXPECT_EQ(MakeYukaMenText(db, report, B, 0), registered);
    EXPECT_EQ(MakeYukaMenText(db, report, B, 1), registered);  // no current areas: the registered ones

    floor(A, 0, 1, "本体", 1, 2, 50);
    // An empty label below 本体 is filled with two full-width blanks, so the floor names stay in one
    // column. An area of 0 prints no figure.
    floor(A, 0, 2, "", 3, 0, 0);
    setColumn("T_TATE", A, "F_CHK_ZERO", vb::Variant(std::int16_t{0}));
    EXPECT_EQ(MakeYukaMenText(db, report, A, 0), "本体1階～2階50㎡" + kTextsCrLf + "　　3階");

    setColumn("T_MAN", M, "F_YUKA_MEN_GEN", vb::Variant(60.25));
    setColumn("T_MAN", M, "F_YAKU_CHK_GEN", vb::Variant(std::int16_t{1}));
    EXPECT_EQ(MakeYukaMenText(db, report, M, 1), "1階約60.25㎡");
    // A stored text takes the place of the floor name, the area then follows as a total with 計,
    // and the ， in the text is converted.
    setColumn("T_MAN", M, "F_MEN_TEXT_GEN", vb::Variant(QStringLiteral("専有，")));
    EXPECT_EQ(MakeYukaMenText(db, report, M, 1), "専有、計 約60.25㎡");
    EXPECT_EQ(MakeYukaMenText(db, 0, M, 1), "");
}

TEST_F(BuildingTextsTest, MainBuildingWord)
{
    EXPECT_EQ(GetShutaruTateWord(db, report, false), "主たる建物");
    setHeading("F_SHUTARU_TATE_CHK", 1);
    EXPECT_EQ(GetShutaruTateWord(db, report, false), "主である建物");
    // With true the word 建物 is left off, so the result can stand before another noun.
    EXPECT_EQ(GetShutaruTateWord(db, report, true), "主である");
    EXPECT_EQ(GetShutaruTateWord(db, report + 999, false), "主たる建物");
}

TEST_F(LandTextsTest, RatesSharesAndRights)
{
    const auto land = [&](const char* column, const vb::Variant& value) { setColumn("T_TOTI", L1, column, value); };
    EXPECT_EQ(MakeKyoyuMochibunText(db, report, L1), "");  // 1/1
    land("F_KYOYU_BUNSI", 2.0);
    land("F_KYOYU_BUNBO", 5.0);
    // Whole shares print without decimals, whereas the site-right rate further down prints
    // 1.00/3.00.
    EXPECT_EQ(MakeKyoyuMochibunText(db, report, L1), "2/5");
    EXPECT_EQ(MakeKyoyuMochibunText(db, 0, L1), "");

    land("F_QUELBO_RITU", 0.7);
    land("F_SENYU_GAKU", 1234567.0);
    EXPECT_EQ(MakeQuelboRituText(db, report, L1), "0.70");
    EXPECT_EQ(MakeSenyuGakuText(db, report, L1), "1,234,567");

    land("F_SIKITI_RITU", 0.0);
    land("F_SIKITI_RITU2", 0.0);
    land("F_SIKITI_NAIYO", QStringLiteral("賃借権"));
    EXPECT_EQ(MakeSikitiRituText(db, report, L1, 1), "権利の態様は賃借権で、その割合をと査定した。");
    land("F_SIKITI_RITU", 1.0);
    land("F_SIKITI_RITU2", 3.0);
    land("F_SIKITI_NAIYO", QStringLiteral("所有権"));
    EXPECT_EQ(MakeSikitiRituText(db, report, L1, 1), "登記簿上の敷地権割合による　1.00/3.00");
    EXPECT_EQ(MakeSikitiRituText(db, report, L1, 0), "1.00/3.00");

    land("F_SHAKUTI_RITU", 0.6);
    // F_SIKITI_NAIYO is still 所有権 from the step above, so the 0.6 is not shown; it appears once
    // the right is 賃借権.
    EXPECT_EQ(MakeSikitiNaiyoText(db, report, L1), "");
    land("F_SIKITI_NAIYO", QStringLiteral("賃借権"));
    EXPECT_EQ(MakeSikitiNaiyoText(db, report, L1), "0.60(賃借権)");

    land("F_TATE_RITU", 0.95);
    EXPECT_EQ(MakeTatetukeText(db, report, L1), "0.95");
    // Each option replaces a figure with a fixed sentence. With the second one set,
    // MakeSikitiRituText mentions neither the right nor the 1/3 stored earlier.
    setOption(L1, [](clsOption& o) {
        o.Settei2("建付減価", 1);
        o.Settei2("敷地利用権割合", 1);
    });
    EXPECT_EQ(MakeTatetukeText(db, report, L1), "建物と敷地との適応の状態等を考慮した。");
    EXPECT_EQ(MakeSikitiRituText(db, report, L1, 1), "登記記載による。");
    land("F_TATE_RITU", 1.0);
    EXPECT_EQ(MakeTatetukeText(db, report, L1), "");
    // The rate goes back to 0.95 so that the empty text below comes from F_RUIKEI = 1 and not from
    // a rate of 1.
    land("F_TATE_RITU", 0.95);
    land("F_RUIKEI", std::int16_t{1});
    EXPECT_EQ(MakeTatetukeText(db, report, L1), "");

    EXPECT_EQ(MakeRiyokenText("賃借権", "60"), "土地利用権を賃借権と判定し、その割合を60％と査定した。");
}

TEST_F(LandTextsTest, BuildingFitLabelAndLandTypeMix)
{
    setColumn("T_TOTI", I, "F_TATE_RITU", vb::Variant(1.05));
    clsOption o;
    EXPECT_EQ(GetTatetukeLabel(db, o, report, G1, "a", 2), "建付減価");
    o.Settei("建付減価", 1);
    EXPECT_EQ(CountTatetukeZoka(db, o, report, G1, "a", 2), 1);
    EXPECT_EQ(GetTatetukeLabel(db, o, report, G1, "a", 2), "建付増価");
    EXPECT_EQ(GetTatetukeLabel(db, o, report, G1, "b'", 2), "建付減価");
    setColumn("T_TOTI", I, "F_TATE_RITU", vb::Variant(1.0));
    setColumn("T_TOTI", HA, "F_TATE_RITU", vb::Variant(1.2));  // not valued
    EXPECT_EQ(CountTatetukeZoka(db, o, report, G1, "a", 2), 0);

    // The answer is 0 for land of type 0 only, 1 where no such land is found and 2 for a mix.
    // Setting one lot, X, to type 1 turns the 0 of area a into 2.
    EXPECT_EQ(GetRuikei(db, report, G1, "a"), 0);
    EXPECT_EQ(GetRuikei(db, report, G1, "b'"), 1);
    EXPECT_EQ(GetRuikei(db, report, G1, "zz"), 1);
    setColumn("T_TOTI", X, "F_RUIKEI", vb::Variant(std::int16_t{1}));
    EXPECT_EQ(GetRuikei(db, report, G1, "a"), 2);
    dao::Database closed;
    EXPECT_EQ(GetRuikei(closed, report, G1, "a"), 0);
}
