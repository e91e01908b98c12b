// The reference-materials screen and the reference-price text: the text of
// ordinary, case and forest lots line for line, the rules for the ratios,
// the zoning and the area, punctuation; the screen's composition button and
// recalculation, the group's texts and year, and the fixed-asset list with
// its values kept in each property's record.
#include "document/TreeQueries.h"
#include "screens/general/QuickInputFixture.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/SankoKakakuBun.h"
#include "screens/general/frmH14.h"
#include "screens/general/frmH14Model.h"

#include "common/EraDates.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/ControlProps.h"
#include "support/KeySend.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTMan.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "support/ReportBuilder.h"

#include <memory>

namespace {

using Values = ReportBuilder::Values;

// Values for F_BUKKEN_TYPE in the tree. The DELETE statements below write kLot as a plain 9, so
// the two have to stay equal.
constexpr std::int16_t kGroup = 1, kLand = 2, kBuilding = 3, kAnnex = 4, kUnit = 5, kLot = 9, kKengai = 10,
                       kManSite = 12, kTrees = 13, kShared = 14, kMoushitate = 15;

// Turns column names into the index and value pairs that ReportBuilder::row takes. The order is
// kept, which matters to the ratio test: it appends changed columns after the ordinary ones and
// relies on the later value winning.
Values hyojun(std::initializer_list<std::pair<const char*, vb::Variant>> values)
{
    Values out;
    for (const auto& [name, v] : values)
        out.push_back({ClsTHyojun().ColIndex(QString::fromLatin1(name)), v});
    return out;
}

// A public-price lot with every ordinary line filled.
Values kojiLot()
{
    // Both ratio pairs are filled with different numbers, 80 and 60, 400 and 300, so the text
    // shows which of the two was taken.
    return hyojun({{"F_JIREI_KBN", std::int16_t{0}},
                   {"F_JIREI_NAME1", QStringLiteral("中央")},
                   {"F_JIREI_NAME2", 5.0},
                   {"F_JIREI_NAME3", 2.0},
                   {"F_ADDRESS", QStringLiteral("東京都中央区１丁目")},
                   {"F_ADDRESS2", QStringLiteral("１－２－３")},
                   {"F_TIMOKU", QStringLiteral("宅地")},
                   {"F_JIREI_KAKAKU", 350000.0},
                   {"F_TAIZEN_RITU", 2.5},
                   {"F_ITI", QStringLiteral("駅の北方約300m")},
                   {"F_JITEN_NENGO", QStringLiteral("令和")},
                   {"F_JITEN_NEN", std::int32_t{5}},
                   {"F_JITEN_TUKI", std::int16_t{1}},
                   {"F_JITEN_HI", std::int16_t{1}},
                   {"F_TISEKI", 165.3},
                   {"F_KYOKYU_SHORI", QStringLiteral("水道、ガス、下水")},
                   {"F_SETUMEN_DORO", QStringLiteral("北6m市道")},
                   {"F_KUIKI_KBN", QStringLiteral("市街化区域")},
                   {"F_YOTO_KUIKI", QStringLiteral("商業地域")},
                   {"F_KENPEI_RITU1", 80.0},
                   {"F_KENPEI_RITU2", 60.0},
                   {"F_YOSEKI_RITU1", 400.0},
                   {"F_YOSEKI_RITU2", 300.0},
                   {"F_YOTOSITEI_SONOTA", QStringLiteral("防火地域")},
                   {"F_TIIKI_GAIYO", QStringLiteral("店舗が建ち並ぶ商業地域")}});
}

// Compared character by character, wide and narrow spaces included. From kojiLot: 5 and 2 become
// "5-2", 350000 gets its comma, the rate 2.5 two decimals, and the area 165.3 is cut to 165 for
// this kind. One-digit years, months and days are padded with a space. The ratios are the first of
// each pair, 80 and 400, and the further designation stands on a line of its own without indent.
const QString kKojiBlock = QStringLiteral(
    "１　地価公示価格　中央5-2\r\n"
    "　所　　　　在：東京都中央区１丁目\r\n"
    "　 　 　 　 　「１－２－３」\r\n"
    "　地　　　　目：宅地\r\n"
    "　価　　　　格：350,000円／㎡（対前年変動率 2.50％）\r\n"
    "　位　　　　置：駅の北方約300m\r\n"
    "　価 格 時 点 ：令和 5年 1月 1日\r\n"
    "　地　　　　積：165㎡\r\n"
    "　供給処理施設：水道、ガス、下水\r\n"
    "　接 面 街 路 ：北6m市道\r\n"
    "　用途指定等  ：市街化区域 商業地域（建蔽率80％，容積率400％）\r\n"
    "防火地域\r\n"
    "　地域の概要　：店舗が建ち並ぶ商業地域\r\n");

// A transaction case outside city planning, with the empty and "なし" fields.
Values caseLot()
{
    // The zoning has blanks around "なし" and the ratios are filled, so the block shows that both
    // are dropped on purpose and not for want of a value.
    return hyojun({{"F_JIREI_KBN", std::int16_t{3}},
                   {"F_JIREI_NAME1", QStringLiteral("事例A")},
                   {"F_ADDRESS", QStringLiteral("某町")},
                   {"F_JIREI_KAKAKU", 20000.0},
                   {"F_JITEN_NENGO", QStringLiteral("令和")},
                   {"F_JITEN_NEN", std::int32_t{4}},
                   {"F_JITEN_TUKI", std::int16_t{10}},
                   {"F_JITEN_HI", std::int16_t{15}},
                   {"F_TISEKI", 123.456},
                   {"F_KUIKI_KBN", QStringLiteral("都計外")},
                   {"F_YOTO_KUIKI", QStringLiteral(" なし ")},
                   {"F_KENPEI_RITU1", 70.0},
                   {"F_YOSEKI_RITU1", 200.0}});
}

// Empty fields behave in three ways here: the second address line, the land category and the
// change rate disappear, the position, road and outline keep their bare heading, and the supply
// line reads "なし". The area 123.456 is rounded to 123.46, as this kind keeps two decimals. The
// blank after "都計外" stays although no zoning follows it. The date has its own heading for this
// kind, and two-digit months and days need no padding.
const QString kCaseBlock = QStringLiteral(
    "２　取引事例価格　事例A\r\n"
    "　所　　　　在：某町\r\n"
    "　価　　　　格：20,000円／㎡\r\n"
    "　位　　　　置：\r\n"
    "　取 引 時 点 ：令和 4年10月15日\r\n"
    "　地　　　　積：123.46㎡\r\n"
    "　供給処理施設：なし\r\n"
    "　接 面 街 路 ：\r\n"
    "　用途指定等  ：都計外 \r\n"
    "　地域の概要　：\r\n");

// A prefectural survey point on forest land; its ordinary fields are filled
// too and must not show.
Values forestLot()
{
    // F_JIREI_NAME2 is 13 here and appears in the heading as "(林)", where the 5 of kojiLot appears
    // as the number itself.
    return hyojun({{"F_JIREI_KBN", std::int16_t{1}},
                   {"F_JIREI_NAME1", QStringLiteral("山林")},
                   {"F_JIREI_NAME2", 13.0},
                   {"F_JIREI_NAME3", 1.0},
                   {"F_KEN_CODE", 20.0},
                   {"F_ADDRESS", QStringLiteral("長野県某村")},
                   {"F_JIREI_KAKAKU", 55.0},
                   {"F_JITEN_NENGO", QStringLiteral("令和")},
                   {"F_JITEN_NEN", std::int32_t{5}},
                   {"F_JITEN_TUKI", std::int16_t{7}},
                   {"F_JITEN_HI", std::int16_t{1}},
                   {"F_TISEKI", 10000.0},
                   {"F_KYOKYU_SHORI", QStringLiteral("水道")},
                   {"F_TIMOKU", QStringLiteral("山林")},
                   {"F_RIYO_GENKYO", QStringLiteral("山林")},
                   {"F_HANSHUTU_TITEN", QStringLiteral("林道")},
                   {"F_HANSHUTU_KYORI", QStringLiteral("500")},
                   {"F_HANSHUTU_JOKYO", QStringLiteral("幅員3m")},
                   {"F_EKI_NAME", QStringLiteral("A駅")},
                   {"F_EKI_KYORI", QStringLiteral("12")},
                   {"F_SHURAKU_NAME", QStringLiteral("B集落")},
                   {"F_KUIKI_KBN", QStringLiteral("都計外")},
                   {"F_SHINRIN", QStringLiteral("地域森林計画対象民有林")},
                   {"F_SONOTA_KISEI", QStringLiteral("特になし")}});
}

// The part below the heading. The price of 55 per square metre is given per 10a, which is 1,000
// square metres: 55 × 1,000 = 55,000. The distances 500 and 12 get their units ｍ and km, while the
// village has no distance and so shows its name alone. The restrictions share one heading, with
// the second and third indented under the first.
const QString kForestBlock = QStringLiteral(
    "　所　　　　　　　　在：長野県某村\r\n"
    "　価　格　時　点　　　：令和 5年 7月 1日\r\n"
    "　価　　　　　　　　格：55,000円／10a\r\n"
    "　地　　　　　　　　積：10,000㎡\r\n"
    "　基準地の利用の現況　：山林\r\n"
    "　基準地からの搬出地点　\r\n"
    "　迄の搬出方法及び距離：林道500ｍ\r\n"
    "　搬出地点の道路の状況：幅員3m\r\n"
    "　最寄駅及び距離　　　：A駅12km\r\n"
    "　最寄集落及距離　　　：B集落\r\n"
    "　公法上の規制　　　　：都市計画区分　都計外\r\n"
    "　　　　　　　　　　　　森　林　法　　地域森林計画対象民有林\r\n"
    "　　　　　　　　　　　　その他の規制　特になし\r\n");

// Gives each test a report with one group and helpers to add lots, compose the group's text and
// read back a stored column. The builder makes its own report, so everything here goes by
// b->report and not by the report inherited from the base fixture.
class SankoKakakuTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        QuickInputTest::SetUp();
        // The builder takes hdb, so it can only be made after the base SetUp; that is why it is
        // held by pointer and not as a plain member.
        b = std::make_unique<ReportBuilder>(hdb, QStringLiteral("参考資料"));
        group = b->group(QStringLiteral("1"), 0);
    }
    // Adds a lot to the tree together with its T_HYOJUN record. A parent of 0 means the fixture's
    // group.
    std::int32_t lot(const Values& values, std::int32_t parent = 0)
    {
        const std::int32_t code = b->node(kLot, QStringLiteral("標準"), parent ? parent : group);
        b->row<ClsTHyojun>(code, values);
        return code;
    }
    QString compose() { return MakeSankoKakakuBun(hdb, b->report, group); }
    QString groupText(const char* column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                .arg(QString::fromLatin1(column)),
            {vb::Variant(b->report), vb::Variant(group)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }

    std::unique_ptr<ReportBuilder> b;
    std::int32_t group = 0;
};

}  // namespace

// The group has a property but no lot of kind 9, which is no error and gives an empty text.
TEST_F(SankoKakakuTest, NoStandardLotGivesAnEmptyText)
{
    b->node(kLand, QStringLiteral("1"), group);
    EXPECT_EQ(compose(), QString());
}

TEST_F(SankoKakakuTest, TwoLotsGiveNumberedBlocksApartByAnEmptyLine)
{
    lot(kojiLot());
    lot(caseLot());
    // A lot of another group stays out.
    const std::int32_t other = b->group(QStringLiteral("2"), 0);
    // Were this lot counted, a third block would follow. The expected text also fixes the empty
    // line as a separator: it stands between the blocks and not after the last.
    lot(kojiLot(), other);
    EXPECT_EQ(compose(), kKojiBlock + QStringLiteral("\r\n") + kCaseBlock);
}

TEST_F(SankoKakakuTest, ForestLotGetsTheForestBlockInsteadOfTheOrdinaryLines)
{
    lot(forestLot());
    const QString text = compose();
    // Unlike the ordinary blocks, a forest block is followed by an empty line even when it is the
    // last one.
    EXPECT_EQ(text, QStringLiteral("１　地価調査価格　山林(林)-1\r\n") + kForestBlock + QStringLiteral("\r\n"));
    EXPECT_FALSE(text.contains(QStringLiteral("供給処理施設")));
    EXPECT_FALSE(text.contains(QStringLiteral("円／㎡")));

    // Use number 20 is forest land too; a distance of "0" and an empty list of
    // restrictions leave their parts out.
    ClsTHyojun h;
    // This part calls MakeRinchiBun on a record filled in memory, so nothing is stored and the
    // result has neither the number nor the heading.
    h.Clear();
    for (const auto& [col, v] : forestLot())
        h.COLDATA(col, v);
    const std::pair<const char*, QString> cleared[] = {{"F_HANSHUTU_KYORI", "0"}, {"F_KUIKI_KBN", ""},
                                                       {"F_SHINRIN", ""},         {"F_SONOTA_KISEI", ""}};
    for (const auto& [column, value] : cleared)
        h.COLDATA(QString::fromLatin1(column), vb::Variant(value));
    const QString block = MakeRinchiBun(h);
    // With the distance "0" the line ends after the place name, with neither the number nor its
    // unit.
    EXPECT_TRUE(block.contains(QStringLiteral("　迄の搬出方法及び距離：林道\r\n")));
    EXPECT_FALSE(block.contains(QStringLiteral("公法上の規制")));
    // Without restrictions the village line is the last, and no line break follows it.
    EXPECT_TRUE(block.endsWith(QStringLiteral("　最寄集落及距離　　　：B集落")));
}

// Each case starts from kojiLot, changes one or two columns and looks for a piece of text that
// must or must not be there. Either piece may be null and is then not checked.
TEST_F(SankoKakakuTest, RatiosZoningAreaAndHeadingsByKindAndPlace)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, vb::Variant>> changes;
        const char* present;
        const char* absent;
    };
    // Worked from the base values: coverage 0 and 60 gives 60 beside the unchanged 400, and volume
    // 0 falls back to 300. 1500.5 is written without a comma and without rounding. Outside city
    // planning the zoning stays but the ratios go, and the class is recognised inside a longer
    // text too. The same area 165.3 reads 165 for a public price and 165.30 for kind 2; an area of
    // 0 drops the unit along with the number. The rate -1.234 is shortened to -1.23.
    const Case cases[] = {
        {"designated coverage 0 takes the standard one",
         {{"F_KENPEI_RITU1", 0.0}, {"F_KENPEI_RITU2", 60.0}},
         "（建蔽率60％，容積率400％）",
         nullptr},
        {"designated volume 0 takes the standard one", {{"F_YOSEKI_RITU1", 0.0}}, "容積率300％）", nullptr},
        {"rates as plain numbers", {{"F_KENPEI_RITU1", 1500.5}}, "建蔽率1500.5％", nullptr},
        {"outside city planning", {{"F_KUIKI_KBN", QStringLiteral("都市計画区域外")}}, "：都市計画区域外 商業地域\r\n",
         "建蔽率"},
        {"the class within a longer text", {{"F_KUIKI_KBN", QStringLiteral("（都計外）")}}, nullptr, "建蔽率"},
        {"survey heading with the prefecture mark",
         {{"F_JIREI_KBN", std::int16_t{1}}, {"F_KEN_CODE", 13.0}},
         "１　地価調査価格　中央(都)5-2\r\n",
         nullptr},
        {"other cases", {{"F_JIREI_KBN", std::int16_t{2}}}, "１　事例価格　中央5-2\r\n", "取 引 時 点"},
        {"other cases keep two decimals", {{"F_JIREI_KBN", std::int16_t{2}}}, "：165.30㎡", nullptr},
        {"no area, no unit", {{"F_TISEKI", 0.0}}, "　地　　　　積：\r\n", nullptr},
        {"no change rate", {{"F_TAIZEN_RITU", 0.0}}, "350,000円／㎡\r\n", "対前年"},
        {"a negative change rate", {{"F_TAIZEN_RITU", -1.234}}, "（対前年変動率 -1.23％）", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record and the tree node of the previous case both go, so that the new lot is again
        // number １ and nothing of the old one can satisfy a check.
        hdb.execute("DELETE FROM T_HYOJUN");
        hdb.execute("DELETE FROM T_TREE WHERE F_BUKKEN_TYPE = 9");
        Values values = kojiLot();
        // Appended and not replaced: the column is then in the list twice, and the later value
        // counts.
        for (const auto& [name, v] : c.changes)
            values.push_back({ClsTHyojun().ColIndex(QString::fromLatin1(name)), v});
        lot(values);
        const QString text = compose();
        if (c.present) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.present))) << text.toStdString();
        }
        if (c.absent) {
            EXPECT_FALSE(text.contains(QString::fromUtf8(c.absent))) << text.toStdString();
        }
    }
}

TEST_F(SankoKakakuTest, PriceTakesTheLotsDisplayFormatAndPunctuationFollowsTheReport)
{
    const std::int32_t code = lot(kojiLot());
    // The switch is not tied to a report or a lot, so the test turns it off again itself. It
    // changes only the comma between the ratios, from "，" to "、"; the one inside 350,000 stays as
    // it is.
    SetTotenConvOn(true);
    const QString on = compose();
    EXPECT_TRUE(on.contains(QStringLiteral("（建蔽率80％、容積率400％）")));
    EXPECT_TRUE(on.contains(QStringLiteral("350,000円")));  // a comma between digits stays
    SetTotenConvOn(false);
    EXPECT_TRUE(compose().contains(QStringLiteral("％，容積率")));

    // The lot's own option set gives the price its decimals.
    clsOption o;
    // The options are read, changed and written under the lot's own code, not the group's, since
    // the price is formatted by the lot it belongs to.
    ReadOptionList(o, hdb, b->report, code);
    o.Keta(clsOption::Ref("公示等価格"), 1);
    o.KetaKbn(clsOption::Ref("公示等価格"), 2);
    WriteOptionList(o, hdb, b->report, code, true);
    clsOption read;
    // Read back from the database, so the expected price is formed with the format that was really
    // stored.
    ReadOptionList(read, hdb, b->report, code);
    const QString price = vb::Format(350000.0, read.FormatString("公示等価格"));
    // Guards the next check: if the new format still gave "350,000", the text would match without
    // the option having any effect.
    ASSERT_NE(price, "350,000");
    EXPECT_TRUE(compose().contains(QStringLiteral("　価　　　　格：") + price + QStringLiteral("円／㎡")));
}

// --- the screen ---------------------------------------------------------------

namespace {

// Adds the opening of the screen to the text fixture. step is the code the screen is opened for,
// normally the group; a test can change it before calling open().
class frmH14ScreenTest : public SankoKakakuTest {
protected:
    void SetUp() override
    {
        SankoKakakuTest::SetUp();
        step = group;
    }
    void open(frmH14& s, bool show = false) { s.ShowForm(reportFolder, b->report, step, show); }
    std::int32_t step = 0;
};

}  // namespace

// Creates the screen by its class name as well as directly, then checks the captions of its pages
// and the master title that belongs to each text field.
TEST_F(frmH14ScreenTest, RegisteredByNameWithItsPagesAndStepKey)
{
    RegisterGeneralForms();
    ASSERT_TRUE(IsFormClassRegistered(QStringLiteral("frmH14")));
    // The created form has no parent, so the unique_ptr has to delete it.
    std::unique_ptr<QWidget> made(CreateFormInstance(QStringLiteral("frmH14")));
    ASSERT_NE(qobject_cast<frmH14*>(made.get()), nullptr);

    frmH14 s;
    open(s);
    EXPECT_EQ(s.Address(), "ホーム > 評価書 > 参考資料");
    EXPECT_EQ(s.JumpButton(0)->caption(), "1 参考価格");
    EXPECT_EQ(s.JumpButton(1)->caption(), "2 固定資産額");
    EXPECT_EQ(s.JumpButton(2)->caption(), "3 附属資料");
    EXPECT_EQ(s.MasterTitleOf(s.ImText2(1)), "参考価格内訳文章");
    EXPECT_EQ(s.MasterTitleOf(s.ImText2(4)), "参考価格文章");
    EXPECT_EQ(s.MasterTitleOf(s.ImText2(0)), "附属資料");
    EXPECT_EQ(s.MasterTitleOf(s.ImText1[0]), "附属資料");
    EXPECT_EQ(s.MasterTitleOf(s.ImText1[18]), "和暦");
    // The year field has no master title, which gives an empty string and no error.
    EXPECT_EQ(s.MasterTitleOf(s.ImNumber1[17]), QString());
    EXPECT_EQ(s.BunButton()->text(), "文章自動作成");
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(frmH14ScreenTest, EnterFromTheDayFieldLandsInTheFixedAssetList)
{
    b->node(kLand, QStringLiteral("1"), group);  // a row of the list to type into
    frmH14 s;
    open(s);
    // Keyboard focus needs a shown and active window, so open() alone, which leaves the form
    // hidden, would not do.
    ASSERT_TRUE(keys::showActive(&s));
    s.ImNumber1[8]->setFocus();
    // The focus may sit on a widget inside the control, so controlOf() is used to get the control
    // it belongs to. The assertion makes sure that Enter really starts from the day field.
    ASSERT_EQ(ctl::controlOf(QApplication::focusWidget()), s.ImNumber1[8]);
    keys::enter(s.ImNumber1[8]);
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), s.vaSpread1());
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(frmH14ScreenTest, GroupWithoutRowOpensWithDefaultsAndGetsItsRowOnSave)
{
    b->row<ClsTGroup>(group, {{ClsTGroup::col("F_SONOTA_BUN"), QStringLiteral("他の画面の文")}});
    // With no T_GROUP row the screen has to start from its defaults: today's era, empty texts and
    // year 0.
    hdb.execute("DELETE FROM T_GROUP");
    {
        frmH14 s;
        open(s);
        EXPECT_EQ(s.ImText1[18]->text(), GetTodayGengo());
        EXPECT_EQ(s.ImText2(1)->text(), QString());
        EXPECT_EQ(s.ImNumber1[17]->value(), 0);
        s.ImText2(1)->setText(QStringLiteral("参考価格の文"));
        s.ImText1[0]->setText(QStringLiteral("固定資産税評価額"));
        s.ImText1[18]->setText(QStringLiteral("令和"));
        s.ImNumber1[17]->setValue(6);
        s.ImNumber1[7]->setValue(1);
        s.ImNumber1[8]->setValue(1);
        s.ImText2(4)->setText(QStringLiteral("趣旨"));
        s.ImText2(0)->setText(QStringLiteral("1 位置図"));
        // Closing the screen stores the fields; the statements below therefore read the database
        // only after the block has ended. The fields 17, 7 and 8 come back as year, month and day.
        s.close();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_GROUP WHERE F_BUKKEN_CODE = ?", {vb::Variant(group)}), 1);
    EXPECT_EQ(groupText("F_JIREI_BUN"), "参考価格の文");
    EXPECT_EQ(groupText("F_KOTEI_TITLE_NO"), "固定資産税評価額");
    EXPECT_EQ(groupText("F_KOTEI_NENGO"), "令和");
    EXPECT_EQ(groupText("F_KOTEI_NEN"), "6");
    EXPECT_EQ(groupText("F_KOTEI_TUKI"), "1");
    EXPECT_EQ(groupText("F_KOTEI_HI"), "1");
    EXPECT_EQ(groupText("F_SANKO_BUN"), "趣旨");
    EXPECT_EQ(groupText("F_FUZOKU_SIRYO"), "1 位置図");

    // Another screen's column of an existing row stays.
    hdb.execute("UPDATE T_GROUP SET F_SONOTA_BUN = '他の画面の文'");
    {
        frmH14 s;
        open(s);
        EXPECT_EQ(s.ImText2(0)->text(), "1 位置図");
        EXPECT_EQ(s.ImNumber1[17]->value(), 6);
        // Only this field is changed, so the check on F_SONOTA_BUN shows that saving updates the
        // row and does not write it anew from the fields the screen knows.
        s.ImText2(0)->setText(QStringLiteral("2 写真"));
        s.close();
    }
    EXPECT_EQ(groupText("F_FUZOKU_SIRYO"), "2 写真");
    EXPECT_EQ(groupText("F_SONOTA_BUN"), "他の画面の文");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(frmH14ScreenTest, BunButtonReplacesTheTextAndAFailureChangesNothing)
{
    lot(kojiLot());
    frmH14 s;
    open(s);
    s.ImText2(1)->setText(QStringLiteral("古い文"));
    s.BunButton()->click();
    // The composed text replaces the old one completely; it is not added to it.
    EXPECT_EQ(s.ImText2(1)->text(), kKojiBlock);

    // No lot left: the text empties.
    hdb.execute("DELETE FROM T_TREE WHERE F_BUKKEN_TYPE = 9");
    s.ImText2(1)->setText(QStringLiteral("古い文"));
    // An empty composition is a valid result and empties the field, in contrast to the failure
    // below, which leaves it alone.
    s.cmdBun_Click();
    EXPECT_EQ(s.ImText2(1)->text(), QString());

    // A lot whose record cannot be read: the box, and the text as it was.
    lot(kojiLot());
    // Dropping the table makes the read of the lot's record fail while its tree node is still
    // found.
    hdb.execute("DROP TABLE T_HYOJUN");
    s.ImText2(1)->setText(QStringLiteral("古い文"));
    s.cmdBun_Click();
    EXPECT_EQ(s.ImText2(1)->text(), "古い文");
    EXPECT_EQ(boxes.count(), 1);
    // Reset here, so that the count of 0 further down speaks for CreateBun alone.
    boxes.clear();
    // The recalculation's call lets the failure go to the caller, the text kept.
    b->option(group, {{QStringLiteral("文章自動作成"), 1}});
    // The screen was opened before the option was stored, so it has to load its data again;
    // without the option CreateBun would not compose and so could not fail. The field is filled
    // after loading, so that the check is on a known text.
    s.Load_Data();
    s.ImText2(1)->setText(QStringLiteral("古い文"));
    // The same failure takes two ways: the button handler catches it and shows a box, while
    // CreateBun throws VbError to its caller and shows none.
    EXPECT_THROW(s.CreateBun(), vb::VbError);
    EXPECT_EQ(s.ImText2(1)->text(), "古い文");
    EXPECT_EQ(boxes.count(), 0);
    s.close();
}

TEST_F(frmH14ScreenTest, RecalculationComposesOnlyWhenTheGroupsOptionIsSet)
{
    lot(kojiLot());
    b->row<ClsTGroup>(group, {{ClsTGroup::col("F_JIREI_BUN"), QStringLiteral("手入力の文")}});
    // One recalculation as a caller would run it: open the screen hidden, compose, and close it so
    // that the result is stored. The effect is then checked in T_GROUP and not in the field.
    auto recalc = [&] {
        frmH14 s;
        open(s);
        EXPECT_TRUE(s.HasCreateBun());
        s.CreateBun();
        s.close();
    };
    // Without the option the text typed by hand must survive, although a lot is there to compose
    // from.
    recalc();
    EXPECT_EQ(groupText("F_JIREI_BUN"), "手入力の文");

    // The option belongs to the group. Once it is set, the same steps overwrite the typed text.
    b->option(group, {{QStringLiteral("文章自動作成"), 1}});
    recalc();
    EXPECT_EQ(groupText("F_JIREI_BUN"), kKojiBlock);
    EXPECT_EQ(boxes.count(), 0);
}

// Follows the list from the model to the screen, through typing, and back into the records. Land,
// building, unit, out-of-case site, condominium site and kind 15 are listed; the member lot, the
// annex, the shared item, the trees, the standard lot and the other group's land are not.
TEST_F(frmH14ScreenTest, FixedAssetListKindsValuesAndPrintFlag)
{
    const std::int32_t land = b->node(kLand, QStringLiteral("1"), group);
    const std::int32_t member = b->node(kLand, QStringLiteral("イ"), land);
    const std::int32_t building = b->node(kBuilding, QStringLiteral("2"), group);
    b->node(kAnnex, QStringLiteral("ア"), building);
    b->node(kShared, QStringLiteral("機械"), building);
    const std::int32_t unit = b->node(kUnit, QStringLiteral("3"), group);
    const std::int32_t kengai = b->node(kKengai, QStringLiteral("4"), group);
    b->node(kTrees, QStringLiteral("立木"), group);
    const std::int32_t site = b->node(kManSite, QStringLiteral("A"), group);
    const std::int32_t moushitate = b->node(kMoushitate, QStringLiteral("5"), group);
    lot(kojiLot());
    const std::int32_t other = b->group(QStringLiteral("2"), 0);
    b->node(kLand, QStringLiteral("9"), other);
    b->row<ClsTToti>(land, {{ClsTToti::col("F_KOTEI_KAKAKU"), 1000000.0},
                            {ClsTToti::col("F_KOTEI_TANKA"), 5000.0},
                            {ClsTToti::col("F_KOTEI_CHK"), std::int16_t{1}},
                            {ClsTToti::col("F_HYOKAGAKU"), 777.0}});
    // An amount without the flag, and on the next line a flag without an amount: the two columns
    // are read independently of each other.
    b->row<ClsTTate>(building, {{ClsTTate::col("F_KOTEI_KAKAKU"), 2000000.0}});
    b->row<ClsTMan>(unit, {{ClsTMan::col("F_KOTEI_CHK"), std::int16_t{1}}});
    (void)member;

    std::vector<frmH14Model::KoteiRow> rows;
    frmH14Model::KoteiList(hdb, b->report, group, rows);
    const std::vector<std::int32_t> listed{land, building, unit, kengai, site, moushitate};
    ASSERT_EQ(rows.size(), listed.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].code, listed[i]) << i;
    EXPECT_EQ(rows[0].kakaku, 1000000.0);
    EXPECT_EQ(rows[0].tanka, 5000.0);
    EXPECT_TRUE(rows[0].print);
    EXPECT_EQ(rows[1].type, kBuilding);
    EXPECT_EQ(rows[1].kind, GetBukkenKindLabel(hdb, b->report, kBuilding));
    EXPECT_FALSE(rows[1].print);
    EXPECT_TRUE(rows[2].print);
    EXPECT_EQ(rows[3].kakaku, 0.0);  // no record: the defaults

    {
        frmH14 s;
        open(s);
        ClaSpread& grid = s.Spread();
        ASSERT_EQ(grid.MaxRows(), 6);
        EXPECT_EQ(grid.CellText(5, 0), "固定資産税評価額(円)");
        EXPECT_EQ(grid.CellText(7, 0), "印刷有");
        EXPECT_EQ(grid.CellText(3, 1), "1");
        // Column 5 holds the amount, 6 the unit price and 7 the print flag. The rows follow the
        // order of listed above, so row 1 is the land and row 4 the out-of-case site.
        EXPECT_EQ(grid.CellValue(5, 1), 1000000.0);
        EXPECT_EQ(grid.CellValue(7, 1), 1.0);
        EXPECT_EQ(grid.CellValue(7, 2), 0.0);  // the stored flag, not the amount, on loading

        // Typing an amount: 0 clears the flag, any other amount sets it.
        grid.setCellValue(5, 1, vb::Variant(0.0));
        // Emitted by hand with column and row, in place of the typing that would raise it; the
        // flag follows from this signal.
        emit s.vaSpread1()->change(5, 1);
        EXPECT_EQ(grid.CellValue(7, 1), 0.0);
        grid.setCellValue(5, 4, vb::Variant(300000.0));
        emit s.vaSpread1()->change(5, 4);
        EXPECT_EQ(grid.CellValue(7, 4), 1.0);
        // The unit price alone does not move it.
        grid.setCellValue(6, 2, vb::Variant(1234.0));
        emit s.vaSpread1()->change(6, 2);
        // The building still has its amount of 2,000,000 and its flag still stays 0, since only a
        // change in column 5 touches the flag.
        EXPECT_EQ(grid.CellValue(7, 2), 0.0);
        s.close();
    }
    // The out-of-case site had no record: it has one now, with the value typed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TOTI WHERE F_BUKKEN_CODE = ?", {vb::Variant(kengai)}), 1);
    rows.clear();
    frmH14Model::KoteiList(hdb, b->report, group, rows);
    // The typed 0 is stored like any other amount and has replaced the 1,000,000, with the flag
    // cleared along with it.
    EXPECT_EQ(rows[0].kakaku, 0.0);
    EXPECT_FALSE(rows[0].print);
    EXPECT_EQ(rows[1].tanka, 1234.0);
    EXPECT_EQ(rows[3].kakaku, 300000.0);
    EXPECT_TRUE(rows[3].print);
    // The land's other columns stay.
    EXPECT_EQ(count("SELECT F_HYOKAGAKU FROM T_TOTI WHERE F_BUKKEN_CODE = ?", {vb::Variant(land)}), 777);
    {
        // Opening the screen a second time shows that the new record is found again, flag
        // included.
        frmH14 s;
        open(s);
        EXPECT_EQ(s.Spread().CellValue(5, 4), 300000.0);
        EXPECT_EQ(s.Spread().CellValue(7, 4), 1.0);
        s.close();
    }
    EXPECT_EQ(boxes.count(), 0);
}

// With step 0 there is no group to save to. Closing must then not create a T_GROUP row under code
// 0, even though a text was typed.
TEST_F(frmH14ScreenTest, NothingIsSavedWithoutTheGroupsCode)
{
    step = 0;
    frmH14 s;
    open(s);
    s.ImText2(1)->setText(QStringLiteral("文"));
    s.close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_GROUP WHERE F_BUKKEN_CODE = 0"), 0);
}
