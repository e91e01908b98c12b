// The cost-approach value screens offscreen: opened by name for a group of
// each format with their titles and address texts, texts typed by keys and
// read back after reopening, the valuation table typed into, the market
// breakdown, the lot texts and the automatic texts, a failed save.
#include "ValueFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/CostValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

namespace {

using K = ValueScreenKind;

// Routines standing in for the loaders: the valuation rows of the fixture
// with base prices 1,000,000 × row, the lots "1" and "2"; the counting
// routines' computations.
class FillingRoutines : public CountingRoutines {
public:
    using CountingRoutines::CountingRoutines;
    static inline std::vector<std::pair<std::int32_t, std::int32_t>> nodes;  // node, kind
    void LoadHyokaRows(ValueScreenModel& m, dao::Database&) override
    {
        ValueGrid& t = m.grid(value::kHyoka);
        for (const auto& [node, kind] : nodes) {
            const int r = t.addRow(node, kind, kind == 2 ? QStringLiteral("土地") : QStringLiteral("建物"),
                                   QString::number(t.rowCount() + 1));
            t.setValue(m.hyoka().kiso, r, 1000000.0 * r);
        }
    }
    void LoadKakutiRows(ValueScreenModel& m, dao::Database&) override
    {
        for (int g : {value::kHosei, value::kKakutiBun}) {
            ValueGrid& t = m.grid(g);
            for (const char* no : {"1", "2"}) {
                const int r = t.addRow(0, 0, QString(), QString::fromLatin1(no));
                t.setText(value::kLotNo, r, QString::fromLatin1(no));
            }
        }
    }
};

// The difference-rate breakdown by name, answering what the test set.
class KobetuStub : public QWidget {
    Q_OBJECT
public:
    static inline QString answer;
    static inline QVariantList asked;
    Q_INVOKABLE QString ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                                 int keta, int jirei, int round)
    {
        asked = {folder, kind, report, node, ritu, waseki, keta, jirei, round};
        return answer;
    }
};

using CellMasterScreen = CellMasterOf<CostValueScreen>;

class CostValueScreenTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        RegisterValueForms();
        RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new KobetuStub; });
        RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
        counts = std::make_shared<CountingRoutines::Counts>();
        ValueRoutines::SetFactory([c = counts](ValueScreenKind) { return std::make_unique<FillingRoutines>(c); });
    }
    void TearDown() override
    {
        closeScreens();
        FillingRoutines::nodes.clear();
        ValueTest::TearDown();
    }
    CostValueScreen* open(const QString& name, std::int32_t code)
    {
        auto* s = qobject_cast<CostValueScreen*>(NewFormByName(name));
        if (s)
            s->ShowForm(reportFolder, report, code, false);
        return s;
    }
    void withRows()
    {
        FillingRoutines::nodes = {{land1, 2}, {building, 3}, {land2, 2}};
    }

    std::shared_ptr<CountingRoutines::Counts> counts;
    ui::MsgRecorder boxes;
};

}  // namespace

// The tree's STEP6 of each format opens its screen by name: title number,
// address text, captions and the valuation table's width.
TEST_F(CostValueScreenTest, OpensEachFormatWithItsTitleAndAddress)
{
    struct Case {
        std::int16_t format;
        const char* form;
        const char* number;
        const char* address;
        const char* sikiti;
        int columns;
    } cases[] = {
        {0, "frmH21", "１", "ホーム > 評価書 > 評価額算出（１土地建物原価）", "①　敷地利用権価格", 17},
        {12, "frmH295", "10", "ホーム > 評価書 > 評価額算出（１０ H25土地建物標準書式）", "①　土地利用権等価格", 17},
        {14, "frmH295", "12", "ホーム > 評価書 > 評価額算出（１２ Ｈ２６土地建物標準書式(原価法)）", "①　土地利用権等価格",
         17},
        {19, "frmH217", "17", "ホーム > 評価書 > 評価額算出（１７ Ｒ２配偶者居住権土地建物書式(原価法)）",
         "①　土地利用権等価格", 18},
        // A group of another format reaching the standard screen shows "10".
        {3, "frmH295", "10", "ホーム > 評価書 > 評価額算出（１０ H25土地建物標準書式）", "①　土地利用権等価格", 17},
    };
    for (const Case& c : cases) {
        build(c.format);
        ASSERT_TRUE(IsFormClassRegistered(c.form)) << c.form;
        CostValueScreen* s = open(c.form, group);
        ASSERT_NE(s, nullptr) << c.form;
        EXPECT_EQ(s->Address(), QString::fromUtf8(c.address)) << c.format;
        EXPECT_EQ(s->FormatLabel()->text(), QString::fromUtf8(c.number)) << c.format;
        EXPECT_EQ(s->findChild<QWidget*>("lblMenu")->property("text").toString(), "評価額算出");
        EXPECT_EQ(s->Spread(value::kHyoka).MaxCols(), c.columns) << c.format;
        EXPECT_EQ(s->Spread(value::kSikiti).CellText(5, 0), c.format == 0 ? "敷地利用権割合" : "土地利用権等割合");
        EXPECT_EQ(s->cmdBun.value(1) != nullptr, c.format != 0) << c.format;
        for (ctl::Label* o : s->findChildren<ctl::Label*>("Label1")) {
            if (ctl::arrayIndex(o) == 3) {
                EXPECT_EQ(o->text(), QString::fromUtf8(c.sikiti)) << c.format;
            }
        }
        if (c.format == 19) {
            EXPECT_EQ(s->Spread(value::kHyoka).CellText(8, 0), "配偶者居住権修正");
            EXPECT_EQ(s->Spread(value::kHyoka).CellText(10, 0), "市場内訳");
            EXPECT_EQ(s->Spread(value::kHyoka).CellText(18, 0), "評価額");
        }
        // The texts offer their phrase kinds; the lump-sum box none.
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[3]), "評価額決定文章");
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[25]), "積算価格判定文章");
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[30]), "");
        EXPECT_EQ(s->MasterIndexOf(s->ImNumber1[value::kIkkatuBox]), 0);
        EXPECT_EQ(s->ImText1.value(8), nullptr);  // carried as a value
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The standard screen reads its format again when it is activated.
TEST_F(CostValueScreenTest, StandardScreenFollowsTheFormatOnActivation)
{
    build(12);
    CostValueScreen* s = open("frmH295", group);
    EXPECT_EQ(s->FormatLabel()->text(), "10");
    hdb.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = 14 WHERE F_CODE = ?", {vb::Variant(group)});
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(s, &activate);
    EXPECT_EQ(s->FormatLabel()->text(), "12");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（１２ Ｈ２６土地建物標準書式(原価法)）");
    s->close();
}

// Texts typed by keys are saved on closing (the first save adds the group's
// row) and come back when the screen opens again; the hidden land text is
// carried through.
TEST_F(CostValueScreenTest, TypedTextsComeBackAfterReopening)
{
    build(0);
    hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_TOTI_RIYU_BUN) VALUES (900, ?, ?, ?)",
                {vb::Variant(report), vb::Variant(group), vb::Variant(QStringLiteral("隠れた文章"))});
    {
        CostValueScreen* s = open("frmH21", group);
        ASSERT_TRUE(keys::showActive(s));
        ASSERT_TRUE(keys::focus(s->ImText1[3]));
        keys::type("Hantei");
        ASSERT_TRUE(keys::focus(s->ImText1[7]));
        keys::type("Sonota");
        s->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_GROUP", group, "F_HYOKA_HANTEI_BUN"), "Hantei");
    EXPECT_EQ(column("T_GROUP", group, "F_TOTI_RIYU_BUN"), "隠れた文章");
    // Another group's screen in between.
    {
        CostValueScreen* other = open("frmH21", land1);
        ASSERT_NE(other, nullptr);
        other->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CostValueScreen* s = open("frmH21", group);
    EXPECT_EQ(s->ImText1[3]->text(), "Hantei");
    EXPECT_EQ(s->ImText1[7]->text(), "Sonota");
    EXPECT_EQ(s->Model().texts[8], "隠れた文章");
    s->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                    {vb::Variant(report), vb::Variant(group)}),
              1);
}

// The first save of a group without its row adds it.
TEST_F(CostValueScreenTest, FirstSaveAddsTheGroupRow)
{
    build(12);
    CostValueScreen* s = open("frmH295", group);
    s->ImText1[25]->setText(QStringLiteral("利用権"));
    ASSERT_EQ(column("T_GROUP", group, "F_CODE"), "<none>");
    s->Save_Data();
    EXPECT_EQ(column("T_GROUP", group, "F_SIKITI_BUN"), "利用権");
    s->close();
}

// Typed rates recompute their row and the lump sum; a typed lump sum gives
// way to the sum; the market breakdown takes its first total or nothing.
TEST_F(CostValueScreenTest, ValuationTableTypedAndMarketBreakdown)
{
    build(0);
    withRows();
    CostValueScreen* s = open("frmH21", group);
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    ClaSpread& t = s->Spread(value::kHyoka);
    ASSERT_EQ(t.MaxRows(), 3);
    EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 6000000);
    typeCell(*s, value::kHyoka, 10, 2, "0.5");
    EXPECT_EQ(s->Model().grid(value::kHyoka).value(10, 2), 0.5);
    EXPECT_EQ(t.CellValue(16, 2), 1000000);
    EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 5000000);
    // A typed lump sum is replaced by the sum at once.
    ASSERT_TRUE(keys::focus(s->ImNumber1[value::kIkkatuBox]));
    keys::type("123");
    keys::enter();
    EXPECT_EQ(s->Model().ikkatu.number(), 5000000);

    KobetuStub::answer.clear();
    const int rowsBefore = counts->rows;
    s->vaSpread1_ButtonClicked(value::kHyoka, 9, 3);
    ASSERT_EQ(KobetuStub::asked.size(), 9);
    EXPECT_EQ(KobetuStub::asked[1].toInt(), 5);
    EXPECT_EQ(KobetuStub::asked[3].toInt(), land2);
    EXPECT_EQ(KobetuStub::asked[7].toInt(), 1);
    EXPECT_EQ(counts->rows, rowsBefore);  // cancelled: nothing changes
    EXPECT_EQ(t.CellValue(16, 3), 3000000);
    KobetuStub::answer = QStringLiteral("0.8,市場性");
    s->vaSpread1_ButtonClicked(value::kHyoka, 9, 3);
    EXPECT_EQ(t.CellValue(10, 3), 0.8);
    EXPECT_EQ(t.CellValue(16, 3), 2400000);
    EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 4400000);
    shot(*s, QStringLiteral("frmH21"));
    s->Model().grid(value::kHosei).setText(value::kHoseiBun, 1, QStringLiteral("ア　個別格差：0.90\r\nイ　地積：必要なし"));
    s->ShowModel();
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("frmH21-1"));
    s->close();
    EXPECT_EQ(column("T_TOTI", land2, "F_SIJO_RITU"), "0.8");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "4400000");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "4400000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The automatic texts: nothing with "文章自動作成" 0; otherwise every lot's
// correction text (an empty one leaves its cell) and the correction-rate
// text; the standard screens save before composing a lot's text.
TEST_F(CostValueScreenTest, CreateBunFollowsTheOption)
{
    for (K kind : {K::H21, K::H295}) {
        *counts = {};
        build(kind == K::H21 ? 0 : 12);
        withRows();
        option(group, QStringLiteral("文章自動作成"), 0);
        CostValueScreen* s = open(kind == K::H21 ? "frmH21" : "frmH295", group);
        ValueGrid& hosei = s->Model().grid(value::kHosei);
        hosei.setText(value::kHoseiBun, 2, QStringLiteral("手入力"));
        s->ShowModel();
        s->CreateBun();
        EXPECT_EQ(counts->hosei, 0);
        EXPECT_EQ(s->ImText1[20]->text(), "");
        EXPECT_EQ(s->Spread(value::kHosei).CellText(value::kHoseiBun, 2), "手入力");
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        option(group, QStringLiteral("文章自動作成"), 1);
        s = open(kind == K::H21 ? "frmH21" : "frmH295", group);
        s->Model().grid(value::kHosei).setText(value::kHoseiBun, 2, QStringLiteral("手入力2"));
        s->ShowModel();
        *counts = {};
        s->CreateBun();
        EXPECT_EQ(counts->hosei, 2);
        EXPECT_EQ(s->Spread(value::kHosei).CellText(value::kHoseiBun, 1), "補正1\r\n二行目");
        EXPECT_EQ(s->Spread(value::kHosei).CellText(value::kHoseiBun, 2), "手入力2");
        EXPECT_GT(s->Spread(value::kHosei).RowHeight(1), s->Spread(value::kHosei).RowHeight(2));
        EXPECT_EQ(s->ImText1[20]->text(), "ア　市場性修正率：必要なし");
        // The standard screen stored the lots before it composed.
        EXPECT_EQ(lotColumn("2", "F_HOSEI_BUN"), kind == K::H21 ? "手入力" : "手入力2");
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(lotColumn("1", "F_HOSEI_BUN"), "補正1\r\n二行目");
        EXPECT_EQ(lotColumn("1", "F_ROW"), "1");
    }
}

// cmdBun(1), without a caption, writes the land-use right text when
// clicked; CreateBun leaves it.
TEST_F(CostValueScreenTest, LandUseRightButton)
{
    build(14);
    option(group, QStringLiteral("文章自動作成"), 1);
    CostValueScreen* s = open("frmH295", group);
    ASSERT_TRUE(keys::showActive(s));
    ValueGrid& t = s->Model().grid(value::kSikiti);
    const int r = t.addRow(land1, 2, QStringLiteral("土地"), QStringLiteral("1"));
    t.setValue(5, r, 1);
    s->ImText1[25]->setText(QStringLiteral("手入力"));
    s->CreateBun();
    EXPECT_EQ(s->ImText1[25]->text(), "手入力");
    ctl::SSCommand* button = s->cmdBun[1];
    EXPECT_EQ(button->text(), "");
    EXPECT_EQ(s->cmdBun[0]->text(), "文章自動作成");
    EXPECT_EQ(button->toolTip(), "入力した数値等から文章を作成し、代入します。");
    mouse::click(button);
    EXPECT_EQ(s->ImText1[25]->text(), "イ　土地利用権等割合：必要なし");
    s->close();
}

// A failing save shows the error box once and leaves every row as it was.
TEST_F(CostValueScreenTest, FailedSaveShowsOneBoxAndKeepsRows)
{
    build(0);
    withRows();
    CostValueScreen* s = open("frmH21", group);
    s->ImText1[3]->setText(QStringLiteral("判定"));
    hdb.execute("CREATE TRIGGER fail_lot BEFORE INSERT ON T_KAKUTI BEGIN SELECT RAISE(ABORT, 'injected'); END");
    s->Save_Data();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(column("T_GROUP", group, "F_CODE"), "<none>");
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "0");
    hdb.execute("DROP TRIGGER fail_lot");
    s->close();
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "1000000");
}

// The lot text's phrase button puts the picked text into the cell, which is
// saved; nothing picked changes nothing. Only the two lot text cells offer masters.
TEST_F(CostValueScreenTest, LotTextPhraseButtonAndCellMasters)
{
    build(0);
    CellMasterScreen s(ValueScreenKind::H21);
    s.ShowForm(reportFolder, report, group, false);
    EXPECT_EQ(s.master(value::kHosei, value::kHoseiBun), "土地補正率文章");
    EXPECT_EQ(s.master(value::kKakutiBun, value::kLotBun), "土地評価文章");
    EXPECT_EQ(s.master(value::kKakutiBun, value::kLotNo), "");
    EXPECT_EQ(s.master(value::kHyoka, 10), "");
    EXPECT_EQ(s.stepKey(), QStringLiteral("STEP6$%1").arg(group));
    ASSERT_EQ(s.Spread(value::kKakutiBun).MaxRows(), 2);
    MstStub::answer.clear();
    s.vaSpread1_ButtonClicked(value::kKakutiBun, value::kLotBunButton, 2);
    EXPECT_EQ(MstStub::title, "土地評価文章");
    EXPECT_EQ(s.Spread(value::kKakutiBun).CellText(value::kLotBun, 2), "");
    MstStub::answer = QStringLiteral("選んだ文章");
    s.vaSpread1_ButtonClicked(value::kKakutiBun, value::kLotBunButton, 2);
    EXPECT_EQ(s.Spread(value::kKakutiBun).CellText(value::kLotBun, 2), "選んだ文章");
    EXPECT_EQ(s.vaSpread1(value::kKakutiBun)->activeRow(), 2);
    s.close();
    EXPECT_EQ(lotColumn("2", "F_TOTI_RIYU_BUN"), "選んだ文章");
    EXPECT_EQ(lotColumn("1", "F_TOTI_RIYU_BUN"), "");
}

// The spouse's screen: the market button is column 10 and fills column 11;
// its appraised value is column 18, whose change sums the lump sum.
TEST_F(CostValueScreenTest, SpouseScreenColumnsOneToTheRight)
{
    build(19);
    withRows();
    CostValueScreen* s = open("frmH217", group);
    ClaSpread& t = s->Spread(value::kHyoka);
    ASSERT_EQ(t.MaxRows(), 3);
    EXPECT_EQ(t.CellText(10, 1), "市場内訳");
    KobetuStub::asked.clear();
    KobetuStub::answer = QStringLiteral("0.9");
    s->vaSpread1_ButtonClicked(value::kHyoka, 9, 1);
    EXPECT_TRUE(KobetuStub::asked.isEmpty());
    t.setCellValue(11, 1, vb::Variant(0.7));
    s->vaSpread1_Change(value::kHyoka, 11, 1);
    EXPECT_EQ(t.CellValue(17, 1), 700000);
    s->vaSpread1_ButtonClicked(value::kHyoka, 10, 1);
    ASSERT_EQ(KobetuStub::asked.size(), 9);
    EXPECT_EQ(KobetuStub::asked[4].toDouble(), 0.7);
    EXPECT_EQ(t.CellValue(11, 1), 0.9);
    EXPECT_EQ(t.CellValue(17, 1), 900000);
    EXPECT_EQ(t.CellValue(18, 1), 900000);
    EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 5900000);
    *counts = {};
    t.setCellValue(18, 2, vb::Variant(1500000.0));
    s->vaSpread1_Change(value::kHyoka, 18, 2);
    EXPECT_EQ(counts->sums, 1);
    EXPECT_EQ(counts->rows, 0);
    EXPECT_EQ(s->ImNumber1[value::kIkkatuBox]->value(), 5400000);
    t.setCellValue(8, 2, vb::Variant(0.6));
    s->vaSpread1_Change(value::kHyoka, 8, 2);
    EXPECT_EQ(counts->rows, 1);
    s->close();
    EXPECT_EQ(column("T_TOTI", land1, "F_SIJO_RITU"), "0.9");
    EXPECT_EQ(column("T_TATE", building, "F_HAIGU_RITU"), "0.6");
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "2000000");
}

#include "CostValueScreenTest.moc"
#include "moc_ValueFixture.cpp"
