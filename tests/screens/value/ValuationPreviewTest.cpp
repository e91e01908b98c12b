// Land-and-building reports of formats 0, 1 and 18 valued through their value
// screens, then previewed through the output window's プレビュー as the user
// runs it: chapter 第５ shows the building cost table and, on format 0, the
// machinery heading, its reason typed on the screen and its price table; on
// formats 1 and 18 section ２ with the cost prices and the total the screens stored;
// on the income formats 1, 9, 15 and 18 part Ⅱ with the income property's
// table and part Ⅲ with the reconciliation and value tables. Condominium
// reports of formats 2 to 8, 13, 16, 17 and 20 valued through their
// condominium screens show the headings and tables of their own chapter 第５.
#include "ReportPreview.h"
#include "common/widgets/FormLifetime.h"
#include "ValueFixture.h"

#include "platform/controls/ImText.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTShueki.h"
#include "screens/value/CostValueScreen.h"
#include "screens/value/ManValueFrame.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

namespace {

class ValuationPreviewTest : public ValueFormsTest {
protected:
    // A group of the format: land 1 (lot "1") with a land-use right, building
    // 2 with its cost figures and a land-use right, and under the building the
    // machinery item 機1 (not in the catalogue) when `machinery`.
    void buildGroup(std::int16_t format, bool machinery)
    {
        ReportBuilder b(hdb, QStringLiteral("積算"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), format);
        const auto d = [](double v) { return vb::Variant(v); };
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        building = b.node(3, QStringLiteral("2"), group);
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), d(50000000)},
                                {ClsTToti::col("F_SIKITI_KAKAKU"), d(10000000)},
                                {ClsTToti::col("F_SEKI_KAKAKU"), d(40000000)},
                                {ClsTToti::col("F_SENYU_RITU"), d(0.7)}});
        b.row<ClsTTate>(building, {{ClsTTate::col("F_SAICHITATU_GENKA"), d(200000)},
                                   {ClsTTate::col("F_YUKA_MEN_CALC"), d(150)},
                                   {ClsTTate::col("F_GENKA_RITU"), d(0.5)},
                                   {ClsTTate::col("F_KYOYU_BUNSI"), d(1)},
                                   {ClsTTate::col("F_KYOYU_BUNBO"), d(1)},
                                   {ClsTTate::col("F_TATE_KAKAKU"), d(15000000)},
                                   {ClsTTate::col("F_KISO_KAKAKU"), d(15000000)},
                                   {ClsTTate::col("F_SIKITI_KAKAKU"), d(5000000)},
                                   {ClsTTate::col("F_SEKI_KAKAKU"), d(20000000)},
                                   {ClsTTate::col("F_SENYU_RITU"), d(0.7)}});
        if (format != 0) {
            const std::int32_t income = b.node(6, QStringLiteral("収1"), group);
            b.row<ClsTShueki>(income, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(45000000)}});
        }
        if (!machinery)
            return;
        item = b.node(14, QStringLiteral("機1"), building);
        b.row<ClsTKyoyo>(item, {{ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), vb::Variant(std::int16_t(0))},
                                {ClsTKyoyo::col("F_KIKAIKBN"), vb::Variant(QStringLiteral("旋盤"))},
                                {ClsTKyoyo::col("F_SHUTOKU_KAKAKU"), d(2000000)},
                                {ClsTKyoyo::col("F_GENKA_RITU"), d(0.5)},
                                {ClsTKyoyo::col("F_KISO_KAKAKU"), d(1000000)},
                                {ClsTKyoyo::col("F_GENKA_BUN"), vb::Variant(QStringLiteral("耐用年数による。"))}});
    }
    // The value screen opened by name, texts typed by keys into its boxes, closed (and so saved).
    void valueThroughScreen(const char* name, const std::vector<std::pair<int, const char*>>& typed)
    {
        auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QString::fromLatin1(name)));
        ASSERT_NE(s, nullptr) << name;
        s->ShowForm(reportFolder, report, group, false);
        s->resize(1200, 900);
        ASSERT_TRUE(keys::showActive(s));
        for (const auto& [box, text] : typed) {
            ASSERT_NE(s->ImText1.value(box), nullptr) << name << box;
            ASSERT_TRUE(keys::focus(s->ImText1[box])) << name << box;
            keys::type(QString::fromLatin1(text));
        }
        s->close();
        closeScreens();
    }
    // A condominium group of the format: site A (lot "1"), unit 101 and, in
    // the formats that value the site share apart, land 1 (lot "1").
    void buildCondoGroup(std::int16_t format)
    {
        ReportBuilder b(hdb, QStringLiteral("区分所有"));
        report = b.report;
        group = b.group(QStringLiteral("Ｍ"), format);
        const auto d = [](double v) { return vb::Variant(v); };
        if (format == 3 || format == 5 || format == 7 || format == 17) {
            land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
            b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), d(8000000)},
                                    {ClsTToti::col("F_TISEKI_CALC"), d(500)}});
        }
        const std::int32_t site = b.node(12, QStringLiteral("A"), group, lot("1"));
        b.row<ClsTToti>(site, {{ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("所有権"))}});
        building = b.node(5, QStringLiteral("101"), group);
        b.row<ClsTMan>(building, {{ClsTMan::col("F_SAICHITATU_GENKA"), d(300000)},
                                  {ClsTMan::col("F_YUKA_MEN_CALC"), d(70)},
                                  {ClsTMan::col("F_GENKA_RITU"), d(0.6)},
                                  {ClsTMan::col("F_KISO_KAKAKU"), d(12600000)},
                                  {ClsTMan::col("F_SIKITI_KAKAKU"), d(4000000)},
                                  {ClsTMan::col("F_SEKI_KAKAKU"), d(16600000)}});
    }
    // The condominium screen opened by name, the other-matters text typed, closed (and so saved).
    void condoThroughScreen(const char* name)
    {
        auto* s = qobject_cast<ManValueFrame*>(NewFormByName(QString::fromLatin1(name)));
        ASSERT_NE(s, nullptr) << name;
        s->ShowForm(reportFolder, report, group, false);
        s->resize(1200, 900);
        ASSERT_TRUE(keys::showActive(s));
        ASSERT_TRUE(s->ImText1.contains(7)) << name;
        ASSERT_TRUE(keys::focus(s->ImText1[7])) << name;
        keys::type(QStringLiteral("Sonota"));
        s->close();
        closeScreens();
    }
    // Chapter 5 of the preview's texts, from its title.
    QStringList chapterFive(const QString& title = QStringLiteral("第５　評価額算出の過程"))
    {
        const QStringList texts = previewTexts(hdb, reportFolder, report);
        const qsizetype chapter = texts.indexOf(title);
        EXPECT_GE(chapter, 0) << texts.join('\n').toStdString();
        return chapter < 0 ? QStringList() : texts.mid(chapter);
    }
    // A stored amount as the tables print it.
    QString printed(const QString& table, std::int32_t node, const QString& col)
    {
        return vb::Format(vb::Variant(column(table, node, col).toDouble()), QStringLiteral("#,##0"));
    }
    static void expectShown(const QStringList& five, const QString& text)
    {
        EXPECT_TRUE(five.contains(text)) << text.toStdString() << '\n' << five.join('\n').toStdString();
    }
    // Part Ⅱ: the heading, the method line and the income property's price.
    static void expectIncomePart(const QStringList& five)
    {
        for (const char* shown : {"Ⅱ　収益価格の試算", "　（純収益を還元利回りで還元する方法による）", "45,000,000"})
            expectShown(five, QString::fromUtf8(shown));
        const qsizetype third = five.indexOf(QStringLiteral("Ⅲ　評価額の決定"));
        if (third >= 0) {
            EXPECT_LT(five.indexOf(QStringLiteral("Ⅱ　収益価格の試算")), third);
        }
    }

    std::int32_t item = 0;
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(ValuationPreviewTest, Format0WithMachineryShowsBuildingAndMachineryTables)
{
    buildGroup(0, true);
    valueThroughScreen("frmH211", {{2, "Tate"}, {0, "Kikai"}, {7, "Sonota"}});
    const QStringList five = chapterFive();
    expectShown(five, QStringLiteral("１　基礎となる価格"));
    // The building: its caption rows and the cost figures.
    EXPECT_FALSE(five.filter(QRegularExpression(QStringLiteral("^建物価格\r\n\\(円\\)\r\n"))).isEmpty())
        << five.join('\n').toStdString();
    expectShown(five, QStringLiteral("Tate"));
    expectShown(five, QStringLiteral("200,000"));
    expectShown(five, printed(QStringLiteral("T_TATE"), building, QStringLiteral("F_TATE_KAKAKU")));
    // The machinery after the building: heading, typed reason, table, text.
    const qsizetype heading = five.indexOf(QRegularExpression(QStringLiteral("③　.*機械器具等.*")));
    ASSERT_GE(heading, 0) << five.join('\n').toStdString();
    EXPECT_GT(heading, five.indexOf(QStringLiteral("Tate")));
    EXPECT_EQ(five.value(heading + 1).toStdString(), "Kikai");
    EXPECT_FALSE(five.filter(QRegularExpression(QStringLiteral("^機械器具等\r\nの価格\\(円\\)\r\nｱ×ｲ"))).isEmpty());
    for (const char* shown : {"旋盤", "2,000,000", "耐用年数による。", "Sonota"})
        expectShown(five, QString::fromUtf8(shown));
    expectShown(five, printed(QStringLiteral("T_KYOYO"), item, QStringLiteral("F_KISO_KAKAKU")));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The whole chapter of format 0 after its cost sections: the value decision
// (the site-use-right item, the breakdown of real estate with the machinery,
// the prices the screen stored), the machinery breakdown, the lump-sum table
// and the closing text last.
TEST_F(ValuationPreviewTest, Format0ShowsTheValueDecisionAndTheMachineryBreakdown)
{
    buildGroup(0, true);
    valueThroughScreen("frmH211", {{2, "Tate"}, {0, "Kikai"}, {7, "Sonota"}});
    const QStringList five = chapterFive();
    const QStringList order{"１　基礎となる価格", "２　評価額の判定", "①　敷地利用権等価格", "②　不動産の内訳価格",
                            "③　機械器具等の内訳価格", "④　不動産及び機械器具等の一括価格", "Sonota"};
    qsizetype at = -1;
    for (const QString& step : order) {
        const qsizetype next = five.indexOf(step, at + 1);
        EXPECT_GT(next, at) << step.toStdString() << '\n' << five.join('\n').toStdString();
        at = std::max(at, next);
    }
    // The breakdown's result column and the building's row as the screen stored it.
    EXPECT_FALSE(five.filter(QRegularExpression(QStringLiteral("^内訳価格\r\n\r\n\\(円\\)\r\n\\(ｱ±ｲ\\)"))).isEmpty())
        << five.join('\n').toStdString();
    expectShown(five, QStringLiteral("－10,000,000"));
    expectShown(five, QStringLiteral("＋5,000,000"));
    expectShown(five, printed(QStringLiteral("T_TATE"), building, QStringLiteral("F_UCHIWAKE_KAKAKU")));
    expectShown(five, printed(QStringLiteral("T_KYOYO"), item, QStringLiteral("F_HYOKAGAKU")));
    EXPECT_TRUE(five.filter(QStringLiteral("一括価格（合計）")).size() == 1);  // the lump-sum table's only
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(ValuationPreviewTest, Format1ShowsTheCostPriceSection)
{
    buildGroup(1, false);
    valueThroughScreen("frmH22", {{7, "Sonota"}});
    const QString total = printed(QStringLiteral("T_GROUP"), group, QStringLiteral("F_SEKISAN_TOTAL"));
    ASSERT_NE(total, QStringLiteral("0"));
    const QStringList five = chapterFive();
    for (const char* shown : {"Ⅰ　積算価格の試算", "２　積算価格の査定", "①　敷地利用権価格", "②　積算価格",
                              "積算価格（合計）", "100.0％", "－10,000,000", "＋5,000,000", "Sonota"})
        expectShown(five, QString::fromUtf8(shown));
    expectShown(five, total);
    expectShown(five, printed(QStringLiteral("T_TATE"), building, QStringLiteral("F_TATE_KAKAKU")));
    expectIncomePart(five);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Formats 9 and 15: section ２ with its total row, the income part and part Ⅲ
// with the reconciliation, the group's value and its breakdown.
TEST_F(ValuationPreviewTest, Formats9And15ShowTheirWholeChapter)
{
    for (const auto& [format, form] : {std::pair<std::int16_t, const char*>{9, "frmH292"}, {15, "frmH297"}}) {
        buildGroup(format, false);
        valueThroughScreen(form, {});
        const QStringList five = chapterFive();
        for (const char* shown : {"Ⅰ　積算価格の試算", "合計", "100.0", "Ⅲ　評価額の決定", "１　試算価格の調整",
                                  "③　調整後の価格", "２　評価額の判定", "３　内訳価格の判定", "一括価格（合計）"})
            expectShown(five, QString::fromUtf8(shown));
        // The section's words follow the group's stored title switch.
        const bool single = column(QStringLiteral("T_GROUP"), group, QStringLiteral("F_KISO_TITLE_CHK")).toInt() == 0;
        expectShown(five, single ? QStringLiteral("２　個別価格の査定") : QStringLiteral("２　積算価格の査定"));
        expectIncomePart(five);
        EXPECT_EQ(boxes.count(), 0) << format << boxes.texts().join("/").toStdString();
    }
}

TEST_F(ValuationPreviewTest, Format18ShowsBothCostSectionsAndTheDecisionHeading)
{
    buildGroup(18, false);
    valueThroughScreen("frmH216", {{7, "Sonota"}});
    const double sum = column(QStringLiteral("T_TOTI"), land1, QStringLiteral("F_SEKI_KAKAKU")).toDouble() +
                       column(QStringLiteral("T_TATE"), building, QStringLiteral("F_SEKI_KAKAKU")).toDouble();
    ASSERT_GT(sum, 0);
    const QStringList five = chapterFive();
    for (const char* shown : {"Ⅰ　積算価格の試算", "１　基礎となる価格", "２　積算価格の査定", "①　土地利用権等価格",
                              "積算価格（合計）", "Ⅲ　評価額の決定", "Sonota"})
        expectShown(five, QString::fromUtf8(shown));
    expectShown(five, vb::Format(vb::Variant(sum), QStringLiteral("#,##0")));
    expectShown(five, printed(QStringLiteral("T_TATE"), building, QStringLiteral("F_TATE_KAKAKU")));
    EXPECT_TRUE(five.filter(QStringLiteral("機械器具")).isEmpty());
    expectIncomePart(five);
    for (const char* shown : {"②　収益価格", "③　調整後の価格", "一括価格（合計）"})
        expectShown(five, QString::fromUtf8(shown));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Each condominium format valued through its screen: chapter 第５ under its
// own title, its headings and the captions of its cost and breakdown tables
// in order ("|" a line of a caption), the other-matters text typed on the
// screen at its end (format 2 prints it after its breakdown).
TEST_F(ValuationPreviewTest, CondominiumFormatsShowTheirOwnChapter)
{
    struct Case {
        std::int16_t format;
        const char* form;
        const char* title;
        std::vector<const char*> headings;  // and table captions
    };
    const Case cases[] = {
        {2, "frmH23", "第５　評価額算出の過程", {"１　建物価格", "２　敷地権価格", "３　評価額の判定", "①　敷地権付建物価格", "敷地権付建物価格|(円)||(ｱ＋ｲ)×ｳ×ｴ＝ｵ",
          "②　内訳価格及び一括価格", "評価額|(円)||ア×イ×ウ×エ"}},
        {3, "frmH24", "第５　評価額算出の過程",
         {"１　敷地持分価格", "２　建物価格", "３　敷地利用権等の価格", "４　敷地利用権等を加減した積算価格",
          "５　評価額の判定", "評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ"}},
        {4, "frmH25", "第５　試算価格の査定（評価額算出の過程）",
         {"Ⅰ　積算価格の試算", "１　建物価格", "２　敷地権価格", "３　敷地権付建物価格", "Ⅱ　比準価格の試算",
          "２　比準価格の試算", "Ⅲ　評価額の判定", "１　試算価格の調整", "２　評価額の決定", "評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {5, "frmH26", "第５　評価額算出の過程",
         {"Ⅰ　積算価格の試算", "１　敷地持分価格", "２　建物価格", "４　敷地利用権等を加減した積算価格",
          "Ⅲ　評価額の判定", "２　調整後の価格の各物件に対する割付", "各物件に対する割付", "３　評価額",
          "評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {6, "frmH27", "第５　試算価格の査定（取引事例比較法）", {"２　評価額の決定", "評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ"}},
        {7, "frmH28", "第５　試算価格の査定（取引事例比較法）",
         {"Ⅰ　基本価格の査定", "２　基本価格", "Ⅱ　評価額の判定", "１　建物価格の査定", "２　土地価格の査定",
          "(1) 物件1の土地価格", "(2) 物件1それぞれの価格", "３　敷地利用権等の価格(敷地占有利益又は借地権等)",
          "４　評価額", "評価額||(円)|(ｱ±ｲ)×ｳ×ｴ×ｵ"}},
        {8, "frmH291", "第５　試算価格の算定（評価額算出過程）",
         {"Ⅰ　積算価格の試算", "１　建物価格", "２　敷地権価格", "３　積算価格の判定", "Ⅱ　評価額の決定",
          "１　試算価格の調整", "２　評価額の判定", "評価額|(円)||ｱ×ｲ×ｳ×ｴ=ｵ"}},
        {13, "frmH296", "第５　評価額算出の過程",
         {"Ⅰ　積算価格の試算", "３　積算価格（敷地権付建物の価格）", "積算価格|(円)||(ｱ＋ｲ)×ｳ＝ｴ", "Ⅱ　評価額の決定",
          "２　評価額の判定", "評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {16, "frmH296", "第５　評価額算出の過程",
         {"１　積算価格の試算", "（１）建物価格", "（２）敷地権価格", "（３）積算価格（敷地権付建物の価格）",
          "２　評価額の決定", "（１）試算価格の調整", "（２）評価額の判定", "評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {17, "frmH299", "第５　評価額算出の過程",
         {"１　積算価格の試算", "（１）基礎となる価格", "２　評価額の決定", "（２）調整後の価格の各物件に対する案分",
          "案分後の価格|(円)|ｱ×ｲ", "（３）内訳及び一括価格", "案分後の価格|(円)||ア", "評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {20, "frmH218", "第５　評価額算出の過程",
         {"１　積算価格の試算", "（３）積算価格（敷地権付建物の価格）", "２　評価額の決定", "（２）評価額の判定",
          "評価額|(円)|ｱ×ｲ×ｳ×ｴ×ｵ|×ｶ=ｷ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        buildCondoGroup(c.format);
        condoThroughScreen(c.form);
        const QStringList five = chapterFive(QString::fromUtf8(c.title));
        qsizetype at = -1;
        for (const char* heading : c.headings) {
            const qsizetype next = five.indexOf(QString::fromUtf8(heading).replace('|', QStringLiteral("\r\n")), at + 1);
            EXPECT_GT(next, at) << heading << '\n' << five.join('\n').toStdString();
            at = std::max(at, next);
        }
        EXPECT_EQ(five.filter(QStringLiteral("Sonota")).size(), 1) << five.join('\n').toStdString();
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
    }
}
