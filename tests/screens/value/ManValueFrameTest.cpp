// The condominium value-screen window offscreen, with the test screen's
// description: opened hidden as the full recalculation opens it, composed
// and saved on closing; the area kind the list cannot show kept; typed
// cells and number boxes recomputing; the market and individual-factor
// dialogs; a failed load that is not saved over.
#include "ManValueFixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/ManValueFrame.h"
#include "screens/value/frmH25Model.h"
#include "screens/value/frmH27Model.h"
#include "screens/value/frmH28Model.h"
#include "screens/value/frmH291Model.h"
#include "screens/value/frmH296Model.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The difference-rate breakdown by name, answering what the test set.
class ManKobetuStub : public QWidget {
    Q_OBJECT
public:
    static inline QString answer;
    static inline QVariantList asked;
    Q_INVOKABLE QString ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                                 int keta, int jirei, int round, const QString& dbKind)
    {
        asked = {folder, kind, report, node, ritu, waseki, keta, jirei, round, dbKind};
        return answer;
    }
};

class ManScreenProbe : public ManValueFrame {
public:
    using ManValueFrame::ManValueFrame;
    QString stepKey() { return StepKey(); }
    TestManModel& model() { return static_cast<TestManModel&>(Model()); }
};

class ManValueFrameTest : public ManValueTest {
protected:
    void SetUp() override
    {
        ManValueTest::SetUp();
        buildCondo();
        RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new ManKobetuStub; });
        RegisterForm(QStringLiteral("frmDlgKobetu2"), [] { return new ManKobetu2Stub; });
        RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
    }
    std::unique_ptr<ManScreenProbe> open(std::int32_t g, bool show = false)
    {
        auto s = std::make_unique<ManScreenProbe>(std::make_unique<TestManModel>(testDesc()));
        s->ShowForm(reportFolder, report, g, false);
        if (show) {
            s->resize(1200, 800);
            EXPECT_TRUE(keys::showActive(s.get()));
        }
        return s;
    }

    ui::MsgRecorder boxes;
};

}  // namespace

// Opened hidden (the full recalculation): the lot, site-right and unit
// grids, the area list without the kind 5 it cannot show, the title and the
// step key; CreateBun composes and closing saves, keeping F_MEN_KBN 5 until
// the user picks a kind (a code naming no kind goes as -1).
TEST_F(ManValueFrameTest, OpensHiddenComposesAndSavesOnClosing)
{
    option(group, QStringLiteral("文章自動作成"), 1);
    {
        auto s = open(group);
        EXPECT_FALSE(s->isVisible());
        EXPECT_TRUE(s->Loaded());
        EXPECT_EQ(s->FormatLabel()->text(), "3-3");
        EXPECT_EQ(s->stepKey(), QStringLiteral("STEP6$%1").arg(group));
        EXPECT_EQ(s->Spread(7).MaxRows(), 3);
        EXPECT_EQ(s->Spread(7).CellText(3, 1), "1,2");
        EXPECT_EQ(s->Spread(8).CellText(5, 1), "利用の文章");
        EXPECT_EQ(s->Spread(3).CellText(12, 2), "1234.00/100000.00");
        EXPECT_TRUE(s->Spread(3).CellHidden(11, -4));
        EXPECT_EQ(s->Spread(1).MaxRows(), 3);
        EXPECT_EQ(s->Combo1[1]->listCount(), 4);
        EXPECT_EQ(s->Combo1[1]->listIndex(), -1);
        EXPECT_EQ(s->ImText1[3]->text(), "判定");
        EXPECT_EQ(s->ImNumber1[11]->value(), 24691358);
        // The computed lump sum takes a key, summed again at once, in the Enter order.
        EXPECT_FALSE(ctl::isReadOnly(s->ImNumber1[11]));
        EXPECT_TRUE(ctl::tabStop(s->ImNumber1[11]));
        EXPECT_TRUE(ctl::tabStop(s->ImNumber1[33]));
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[20]), "土地補正率文章");
        s->CreateBun();
        EXPECT_EQ(s->ImText1[20]->text(), "補正率の文章");
        EXPECT_EQ(s->Spread(7).CellText(6, 3), "補正3");
    }
    EXPECT_EQ(column("T_GROUP", group, "F_TOTI_HOSEI_BUN"), "補正率の文章");
    EXPECT_EQ(lotColumn("1", "F_HOSEI_BUN"), "補正1");
    EXPECT_EQ(column("T_GROUP", group, "F_MEN_KBN"), "5");
    {
        auto s = open(group);
        s->Combo1[1]->setListIndex(2);
        s->Save_Data();
    }
    EXPECT_EQ(column("T_GROUP", group, "F_MEN_KBN"), "2");
    // A code that names no area kind, with nothing chosen, is saved as -1.
    hdb.execute("UPDATE T_GROUP SET F_MEN_KBN = 7 WHERE F_BUKKEN_CODE = ?", {vb::Variant(group)});
    {
        auto s = open(group);
        EXPECT_EQ(s->Combo1[1]->listIndex(), -1);
        s->Save_Data();
    }
    EXPECT_EQ(column("T_GROUP", group, "F_MEN_KBN"), "-1");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Typed cells and number boxes recompute; the market breakdown asks its
// rounding for 0 and puts its first total into the row, the individual
// factor its answer; cancelling changes nothing. Closing saves.
TEST_F(ManValueFrameTest, TypedCellsNumbersAndDialogs)
{
    {
        auto s = open(group, true);
        // Units 11 and 12 are rows 4 and 5 of the valuation grid.
        typeCell(*s, 2, 5, 4, "0.5");
        EXPECT_EQ(s->Model().grid(2).value(5, 4), 0.5);
        EXPECT_EQ(s->Spread(2).CellText(7, 4), "6,172,840");
        EXPECT_EQ(s->ImNumber1[11]->value(), 18518519);
        EXPECT_EQ(ctl::tag(s->ImNumber1[11]), " + 0 + 0 + 0 + 6172840 + 12345679 + 0");
        const int rows = s->model().rows;
        ASSERT_TRUE(keys::focus(s->ImNumber1[33]));
        keys::type("1");
        keys::enter();
        EXPECT_EQ(s->model().rows, rows + 6);

        ManKobetuStub::answer = QStringLiteral("0.85,市場性の文章");
        s->vaSpread1_ButtonClicked(1, 10, 1);
        EXPECT_EQ(s->Model().grid(1).value(11, 1), 0.85);
        EXPECT_EQ(s->Spread(1).CellText(11, 1), "0.85");
        ASSERT_EQ(ManKobetuStub::asked.size(), 10);
        EXPECT_EQ(ManKobetuStub::asked[1].toInt(), 3);
        EXPECT_EQ(ManKobetuStub::asked[3].toInt(), unit1);
        const clsOption::Ref market(QStringLiteral("市場性修正率"));
        EXPECT_EQ(ManKobetuStub::asked[8].toInt(), s->Model().option.Round(market, 0));
        ManKobetuStub::answer.clear();
        s->vaSpread1_ButtonClicked(1, 10, 1);
        EXPECT_EQ(s->Model().grid(1).value(11, 1), 0.85);

        ManKobetu2Stub::answer = 0;
        s->vaSpread1_ButtonClicked(1, 13, 1);
        EXPECT_EQ(ManKobetu2Stub::present, 0.95);
        EXPECT_EQ(s->Model().grid(1).value(7, 1), 0.95);
        ManKobetu2Stub::answer = 0.9;
        s->vaSpread1_ButtonClicked(1, 13, 1);
        EXPECT_EQ(s->Model().grid(1).value(7, 1), 0.9);

        // The master button beside the correction text inserts the phrase picked.
        MstStub::answer = QStringLiteral("定型文");
        s->cmdDrop[6]->click();
        EXPECT_EQ(MstStub::title, "土地補正率文章");
        EXPECT_TRUE(s->ImText1[20]->text().contains("定型文"));
        shot(*s, QStringLiteral("man_value_frame"));
        s->sspJump_Click(1);
        shot(*s, QStringLiteral("man_value_frame_page2"));
        s->close();
    }
    EXPECT_EQ(column("T_MAN", unit1, "F_SIJO_RITU"), "0.5");
    EXPECT_EQ(column("T_MAN", unit1, "F_KOBETU_RITU"), "0.9");
    EXPECT_EQ(column("T_MAN", unit1, "F_TATE_SIJO_RITU"), "0.85");
    EXPECT_EQ(column("T_GROUP", group, "F_TOTI_SIJO_RITU"), "1");
    EXPECT_EQ(column("T_GROUP", group, "F_TOTI_HOSEI_BUN"), "定型文");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A loader that fails fails the load: one error box, and closing saves
// nothing over the rows.
TEST_F(ManValueFrameTest, FailedLoadIsNotSavedOver)
{
    hdb.execute("DROP TABLE T_KAKUTI");
    {
        auto s = open(group);
        EXPECT_TRUE(s->LoadFailed());
        EXPECT_EQ(boxes.count(), 1);
        s->ImText1[3]->setText(QStringLiteral("上書き"));
        s->close();
    }
    EXPECT_EQ(column("T_GROUP", group, "F_HYOKA_HANTEI_BUN"), "判定");
}

// The labels beside the text fields and lists are the ones each screen
// gives; the text fields without one carry their tool tips only.
TEST(ManScreenLabels, EachScreenLabelsOnlyTheFieldsItsLayoutNames)
{
    const QStringList withTexts{"補正率の内訳：", "追記文章：", "調整理由：", "各補正率内訳文章：", "その他記載事項：",
                                "面積種類："};
    const struct {
        const char* form;
        ManScreenDesc desc;
        QStringList labels;
    } cases[] = {
        {"frmH25", frmH25Model::Describe(), withTexts},
        {"frmH291", frmH291Model::Describe(), withTexts},
        {"frmH296", frmH296Model::Describe(), {"面積種類：", "追記文章：", "補正率の内訳："}},
        {"frmH27", frmH27Model::Describe(), {"面積種類：", "補正率の内訳：", "その他記載事項："}},
        {"frmH28", frmH28Model::Describe(), {"面積種類：", "補正率の内訳：", "敷地利用権価格追記文章", "その他記載事項："}},
    };
    for (const auto& c : cases) {
        QStringList labels;
        for (const ManScreenDesc::Page& page : c.desc.pages)
            for (const ManScreenDesc::Item& item : page.items)
                if (item.kind == ManScreenDesc::Item::Kind::Caption &&
                    (item.text.endsWith(QStringLiteral("：")) || item.text.endsWith(QStringLiteral("文章"))))
                    labels << item.text;
        QStringList expected = c.labels;
        labels.removeDuplicates();
        expected.removeDuplicates();
        labels.sort();
        expected.sort();
        EXPECT_EQ(labels.join("|").toStdString(), expected.join("|").toStdString()) << c.form;
    }
}

#include "ManValueFrameTest.moc"
#include "moc_ManValueFixture.cpp"
