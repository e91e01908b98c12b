// A farmland and a forest report valued through their value screens, then
// previewed through the output window's プレビュー as the user runs it: chapter
// 第５ shows the land table with the values the screen stored and, on the
// forest, the lot's standing trees and its summary.
#include "ReportPreview.h"
#include "common/widgets/FormLifetime.h"
#include "platform/controls/ImText.h"
#include "ValueFixture.h"

#include "platform/notice/MsgRecorder.h"
#include "screens/value/LandValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

class NorinPreviewTest : public ValueFormsTest {
protected:
    // The land screens' values on both lands; on the forest the trees of lot "1".
    void valueLands(std::int16_t format)
    {
        build(format);
        const auto land = [&](std::int32_t node, double hyojun, double area, double value) {
            hdb.execute("UPDATE T_TOTI SET F_HYOJUN_KAKAKU = ?, F_KOBETU_RITU = 1, F_TISEKI_CALC = ?, "
                        "F_QUELBO_RITU = 0.7, F_SENYU_RITU = 0, F_KISO_KAKAKU = ? WHERE F_BUKKEN_CODE = ?",
                        {vb::Variant(hyojun), vb::Variant(area), vb::Variant(value), vb::Variant(node)});
        };
        land(land1, 5000, 1000, 3500000);
        land(land2, 4000, 500, 1400000);
        if (format != 11)
            return;
        hdb.execute("UPDATE T_TREE SET F_KAKUTI_NO = '1' WHERE F_CODE = ?", {vb::Variant(trees)});
        hdb.execute("INSERT INTO T_RYUBOKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_RYUBOKU_BUN, F_IKKATU_KAKAKU, "
                    "F_HYOKAGAKU) VALUES (?, ?, ?, 0, ?, 2222222, 2222222)",
                    {vb::Variant(GetNewCode(hdb, QStringLiteral("T_RYUBOKU"))), vb::Variant(report),
                     vb::Variant(trees), vb::Variant(QStringLiteral("立木は檜の人工林である。"))});
    }
    // The value screen opened by name, the closing note typed by keys, closed (and so saved).
    void valueThroughScreen(const char* name)
    {
        auto* s = qobject_cast<LandValueScreen*>(NewFormByName(QString::fromLatin1(name)));
        ASSERT_NE(s, nullptr);
        s->ShowForm(reportFolder, report, group, false);
        s->resize(1200, 900);
        ASSERT_TRUE(keys::showActive(s));
        ASSERT_TRUE(keys::focus(s->ImText1[7]));
        keys::type("Sonota");
        s->close();
        closeScreens();
    }
    // The texts of the pages the preview shows, through "ActiveReport"'s プレビュー.
    QStringList preview() { return previewTexts(hdb, reportFolder, report); }

    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(NorinPreviewTest, FarmlandValuedOnItsScreenShowsChapterFive)
{
    valueLands(10);
    valueThroughScreen("frmH293");
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "3500000");
    const QStringList texts = preview();
    const qsizetype chapter = texts.indexOf(QStringLiteral("第５　評価額算出の過程"));
    ASSERT_GE(chapter, 0) << texts.join('\n').toStdString();
    const QStringList five = texts.mid(chapter);
    EXPECT_FALSE(five.filter(QRegularExpression(QStringLiteral("^評価額\r\n\\(円\\)\r\n\r\nｱ×ｲ×"))).isEmpty())
        << five.join('\n').toStdString();
    EXPECT_TRUE(five.contains(QStringLiteral("3,500,000")));
    EXPECT_TRUE(five.contains(QStringLiteral("1,400,000")));
    EXPECT_TRUE(five.contains(QStringLiteral("Sonota")));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(NorinPreviewTest, ForestValuedOnItsScreenShowsChapterFive)
{
    valueLands(11);
    valueThroughScreen("frmH294");
    EXPECT_EQ(lotColumn("1", "F_IKKATU_KAKAKU"), "5722222");
    const QStringList texts = preview();
    const qsizetype chapter = texts.indexOf(QStringLiteral("第５　評価額算出の過程"));
    ASSERT_GE(chapter, 0) << texts.join('\n').toStdString();
    const QStringList five = texts.mid(chapter);
    // Lot "1": land, its trees and the summary of the screen's lot value.
    for (const char* shown : {"イ　土地の評価", "3,500,000", "ロ　立木の評価", "立木は檜の人工林である。",
                              "ハ　土地及び立木", "Sonota"})
        EXPECT_TRUE(five.contains(QString::fromUtf8(shown))) << shown << '\n' << five.join('\n').toStdString();
    EXPECT_TRUE(five.contains(QStringLiteral("         3,500,000　＋ 2,222,222　＝   5,722,222円")))
        << five.join('\n').toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
