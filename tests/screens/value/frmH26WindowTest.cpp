// The cost-and-comparison condominium window with the site right valued
// separately (format 5) offscreen, opened from its 評価額算出 node in the
// main window's tree and left by a click on another node: its label,
// address, buttons and totals; weights and a cost factor typed by keys that
// recompute and come back after leaving with the hidden land text and the
// area kind kept; the rate dialogs; the full recalculation's hidden open
// with and without "文章自動作成".
#include "frmH26Fixture.h"
#include "frmH296Fixture.h"

#include "common/widgets/FormLifetime.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/Label.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/TreeView.h"
#include "screens/general/GeneralForms.h"
#include "screens/value/ManHijunTable.h"
#include "screens/value/ValueGrid.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/ValueForms.h"
#include "screens/value/frmH26.h"
#include "shell/StartUp.h"
#include "shell/frmMenu.h"
#include "support/MainWindowTree.h"
#include "support/MouseSend.h"

#include <QCoreApplication>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The program's windows registered, the real ones before the dialogs'
// stubs; the main window opens once the test has built its report.
class H26InProgram : public H26Test {
protected:
    void SetUp() override
    {
        H26Test::SetUp();
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
        RegisterShellForms();
        RegisterGeneralForms();
        RegisterValueForms();
    }
    void TearDown() override
    {
        window.close();
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        H26Test::TearDown();
    }

    MainWindowTree window;

private:
    QByteArray savedConfig_;
};

class H26WindowTest : public ManWindowTest<H26InProgram, frmH26> {
protected:
    // The screen the group's 評価額算出 node opens when clicked in the tree
    // (the main window opened on the report first).
    frmH26* open()
    {
        if (!window.main)
            window.open(reportFolder, report, QSize(1400, 950));
        clickNode(QStringLiteral("STEP6$%1").arg(group));
        auto* s = qobject_cast<frmH26*>(FindLoadedForm(QStringLiteral("frmH26")));
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Away to the group's own node: the screen closes and stores.
    void leave()
    {
        clickNode(QStringLiteral("$%1").arg(group));
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH26")), nullptr);
    }
    // Loaded hidden, as the full recalculation loads it.
    std::unique_ptr<frmH26> openHidden() { return ManWindowTest::open(false); }

    void clickNode(const QString& key)
    {
        ctl::TreeView* view = window.tree->tree();
        QTreeWidgetItem* n = view->node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        view->scrollToItem(n);
        const QRect r = view->visualItemRect(n);
        mouse::click(view->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the tables and the computed boxes show.
    static QStringList shownValues(frmH26& s)
    {
        QStringList shown;
        for (int g : {1, 2, 3, 4, 5, 6})
            for (int r = 1; r <= s.Spread(g).MaxRows(); ++r)
                for (int c = 3; c <= s.Spread(g).MaxCols(); ++c)
                    shown << s.Spread(g).CellText(c, r);
        return shown << s.ImNumber1[32]->text() << s.ImNumber1[11]->text();
    }
};

}  // namespace

// "4-2" and its address; the block's computed boxes read-only, the weights
// and the appraised value typed, the lump sum open to a key; the master buttons on their masters and
// fields, the hidden land text's two buttons not made and its text kept;
// the three table totals; the share warning hidden.
TEST_F(H26WindowTest, LabelAddressButtonsAndTotals)
{
    buildH26();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->FormatLabel()->caption(), "4-2");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（４－２マンション分離原価＋比準）");
    for (int index : {17, 18, 32})
        EXPECT_TRUE(ctl::isReadOnly(s->ImNumber1[index])) << index;
    // The lump sum takes a key and is summed again at once.
    for (int index : {28, 31, 33, 11})
        EXPECT_FALSE(ctl::isReadOnly(s->ImNumber1[index])) << index;
    clickDropButtons(*s, {{0, 3, "評価額決定文章"},
                          {1, 5, "追記文章"},
                          {3, 2, "建物評価文章"},
                          {4, 1, "土地補正率文章"},
                          {5, 7, "追記文章"},
                          {6, 20, "土地補正率文章"},
                          {7, 0, "土地補正率文章"},
                          {8, 25, "積算価格判定文章"},
                          {9, 4, "調整価格文章"}});
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9})
        EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
    EXPECT_EQ(s->cmdDrop.value(2), nullptr);
    EXPECT_EQ(s->cmdRepText.value(3), nullptr);
    EXPECT_EQ(s->ImText1.value(8), nullptr);
    EXPECT_EQ(s->Model().Text(8), "隠れた建付地の文章");
    EXPECT_EQ(s->ImNTotal[3]->value(), 15000000);
    EXPECT_EQ(s->ImNTotal[4]->value(), 5000000);
    EXPECT_EQ(s->ImNTotal[1]->value(), 5000000);
    EXPECT_FALSE(s->sspMsg1()->isVisibleTo(s));
    EXPECT_EQ(s->ImNumber1[31]->toolTip(), "");
    EXPECT_EQ(s->ImNumber1[33]->toolTip(), "【評価額】　評価額を手入力");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Weights typed by keys move (32) only; a factor typed into the cost table
// moves the cost total, the shares and the valuation rows at once; closing
// saves the weights in F_SEKISAN_KAJU and F_HIJUN_KAJU, keeps the hidden
// land text and an area kind the list cannot show; reopening shows the same.
TEST_F(H26WindowTest, TypingRecomputesAndComesBack)
{
    buildH26();
    setRecord("T_GROUP", group, "F_MEN_KBN", vb::Variant(std::int16_t(5)));
    QStringList shown;
    {
        // The tree the main window writes back on loading gives U2 to the
        // building it lies under (its group number), so the group's tables
        // hold the others only.
        auto* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ImNumber1[17]->value(), 17000000);
        EXPECT_EQ(s->ImNumber1[18]->value(), 9000000);
        typeNumber(*s, 28, "2");
        typeNumber(*s, 31, "1");
        EXPECT_EQ(s->ImNumber1[32]->value(), 14333333);  // (17,000,000 × 2 + 9,000,000) / 3
        EXPECT_EQ(s->ImNumber1[28]->text(), "2.0");
        const int u = rowOf(s->H26(), M6::kSeki, unit1);
        const double before = s->H26().grid(M6::kHyoka).value(M6::kVaWari, u);
        typeCell(*s, M6::kSeki, M6::kSeKobetu, u, "2");
        EXPECT_EQ(s->Spread(M6::kSeki).CellText(M6::kSeKakaku, u), "14,000,000");
        EXPECT_EQ(s->ImNumber1[17]->value(), 24000000);
        EXPECT_GT(s->H26().grid(M6::kHyoka).value(M6::kVaWari, u), before);
        EXPECT_EQ(s->Spread(M6::kSeki).CellText(M6::kSeSikiti, rowOf(s->H26(), M6::kSeki, landA)), "-4,000,000");
        EXPECT_EQ(s->Spread(M6::kSeki).CellText(M6::kSeSikiti, rowOf(s->H26(), M6::kSeki, landV)), "");
        typeNumber(*s, 33, "26000000");
        EXPECT_EQ(s->Spread(M6::kHyoka).CellText(M6::kVaChosei, u), "26,000,000");
        EXPECT_EQ(s->ImNumber1[11]->value(), s->H26().Number(11));
        s->sspJump_Click(0);
        shot(*s, QStringLiteral("h26_page1"));
        s->sspJump_Click(1);
        shot(*s, QStringLiteral("h26_page2"));
        s->sspJump_Click(2);
        shot(*s, QStringLiteral("h26_page3"));
        shown = shownValues(*s);
        leave();
    }
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(num(grp, group, "F_SEKISAN_KAJU"), 2);
    EXPECT_EQ(num(grp, group, "F_HIJUN_KAJU"), 1);
    EXPECT_EQ(num(grp, group, "F_MEN_KBN"), 5);
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), num(grp, group, "F_IKKATU_KAKAKU"));
    EXPECT_EQ(column(grp, group, QStringLiteral("F_TOTI_RIYU_BUN")), "隠れた建付地の文章");
    EXPECT_EQ(num(QStringLiteral("T_MAN"), unit1, "F_KOBETU_RITU"), 2);
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImNumber1[28]->value(), 2);
    EXPECT_EQ(s->ImNumber1[31]->value(), 1);
    EXPECT_EQ(shownValues(*s), shown);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// An area kind the four-item list cannot show stays through open and close,
// whatever the code.
TEST_F(H26WindowTest, AStoredAreaKindTheListCannotShowStays)
{
    buildH26();
    for (const int stored : {7, 4, -1}) {
        setRecord("T_GROUP", group, "F_MEN_KBN", vb::Variant(std::int16_t(stored)));
        {
            auto* s = open();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Combo1[1]->listIndex(), -1);
            leave();
        }
        EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_MEN_KBN"), stored);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The cost table's button asks the individual factor, the valuation table's
// the market breakdown of kind 5; a cancelled dialog changes nothing.
TEST_F(H26WindowTest, RateDialogs)
{
    buildH26();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    const int u = rowOf(s->H26(), M6::kSeki, unit1);
    ManKobetu2Stub::answer = 0;
    s->vaSpread1_ButtonClicked(M6::kSeki, M6::kSeKobetuBtn, u);
    EXPECT_EQ(s->Spread(M6::kSeki).CellText(M6::kSeKakaku, u), "7,000,000");
    ManKobetu2Stub::answer = 1.2;
    s->vaSpread1_ButtonClicked(M6::kSeki, M6::kSeKobetuBtn, u);
    EXPECT_EQ(s->Spread(M6::kSeki).CellText(M6::kSeKakaku, u), "8,400,000");
    EXPECT_EQ(s->ImNumber1[17]->value(), 18400000);  // U2 is its building's in the program's tree
    const QString sisan = s->Spread(M6::kHyoka).CellText(M6::kVaSisan, u);
    KobetuDialogStub::answer.clear();
    s->vaSpread1_ButtonClicked(M6::kHyoka, M6::kVaSijoBtn, u);
    EXPECT_EQ(s->Spread(M6::kHyoka).CellText(M6::kVaSisan, u), sisan);
    KobetuDialogStub::answer = QStringLiteral("0.95,市場性の文章");
    s->vaSpread1_ButtonClicked(M6::kHyoka, M6::kVaSijoBtn, u);
    ASSERT_FALSE(KobetuDialogStub::asked.isEmpty());
    EXPECT_EQ(KobetuDialogStub::asked[1].toInt(), 5);
    EXPECT_EQ(s->Spread(M6::kHyoka).CellText(M6::kVaSijo, u), "0.95");
    EXPECT_EQ(s->ImNumber1[11]->value(), s->H26().Number(11));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The full recalculation opens the screen hidden and closes it: with
// "文章自動作成" on, the lots and ImText1 (20) are rebuilt and saved; off, no
// text changes; the hidden land text stays either way.
TEST_F(H26WindowTest, RecalculationRebuildsTextsWhenAsked)
{
    buildH26();
    setRecord("T_GROUP", group, "F_TOTI_HOSEI_BUN", vb::Variant(QStringLiteral("旧補正率")));
    const QString grp = QStringLiteral("T_GROUP");
    for (int autoText : {0, 1}) {
        setOption(group, "文章自動作成", autoText);
        {
            auto s = openHidden();
            EXPECT_FALSE(s->isVisible());
            s->CreateBun();
        }
        const QString hosei = column(grp, group, QStringLiteral("F_TOTI_HOSEI_BUN"));
        const QString lot = lotColumn(QStringLiteral("1"), QStringLiteral("F_HOSEI_BUN"));
        if (autoText == 0) {
            EXPECT_EQ(hosei, "旧補正率");
            EXPECT_FALSE(lot.contains(QStringLiteral("地積")));
        } else {
            EXPECT_TRUE(hosei.startsWith(QStringLiteral("イ　"))) << hosei.toStdString();
            EXPECT_TRUE(lot.startsWith(QStringLiteral("\r\nイ　個別格差："))) << lot.toStdString();
        }
        EXPECT_EQ(column(grp, group, QStringLiteral("F_TOTI_RIYU_BUN")), "隠れた建付地の文章");
        EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 19000000);
    }
    // The text button fills ImText1 (20) without saving first.
    auto* s = open();
    ASSERT_NE(s, nullptr);
    s->ImText1[20]->setText(QString());
    s->cmdBun[0]->click();
    EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("イ　"))) << s->ImText1[20]->text().toStdString();
    EXPECT_EQ(s->cmdBun.value(1), nullptr);
    s->sspJump_Click(2);
    shot(*s, QStringLiteral("h26_texts"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The cost table's individual factor holds three whole digits and two
// decimals: a fourth whole digit typed is refused, the price stays.
TEST_F(H26WindowTest, TypedFactorKeepsToItsDigits)
{
    buildH26();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    const int u = rowOf(s->H26(), M6::kSeki, unit1);
    const double held = s->H26().grid(M6::kSeki).value(M6::kSeKobetu, u);
    const QString price = s->Spread(M6::kSeki).CellText(M6::kSeKakaku, u);
    typeCell(*s, M6::kSeki, M6::kSeKobetu, u, "1000");
    EXPECT_EQ(s->H26().grid(M6::kSeki).value(M6::kSeKobetu, u), held);
    EXPECT_EQ(s->Spread(M6::kSeki).CellText(M6::kSeKakaku, u), price);
    typeCell(*s, M6::kSeki, M6::kSeKobetu, u, "999.99");
    EXPECT_EQ(s->Spread(M6::kSeki).CellText(M6::kSeKobetu, u), "999.99");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Page 3's block reads as a table of three heads over two rows: 価格合計,
// 重視比率 and 調整後合計価格 over (17) (28) (32) and (18) (31) (33); the
// comparison table's co-ownership parts are whole numbers; the lot grids
// name a lot by its property numbers and draw the names in blue, the texts
// typed here in black.
TEST_F(H26WindowTest, ReconciliationBlockAndTablesAsDrawn)
{
    buildH26();
    setOption(group, "共有持分割合", 1);
    setRecord("T_MAN", unit1, "F_KYOYU_BUNSI2", vb::Variant(1.0));
    setRecord("T_MAN", unit1, "F_KYOYU_BUNBO2", vb::Variant(3.0));
    auto* s = open();
    ASSERT_NE(s, nullptr);
    s->sspJump_Click(2);
    const auto at = [&s](QWidget* w) { return w->mapTo(s, QPoint(w->width() / 2, w->height() / 2)); };
    const auto head = [&s](const QString& caption) -> QWidget* {
        for (ctl::Label* l : s->findChildren<ctl::Label*>())
            if (l->caption() == caption && l->isVisibleTo(s))
                return l;
        return nullptr;
    };
    const QString heads[] = {QStringLiteral("価格合計"), QStringLiteral("重視比率"), QStringLiteral("調整後合計価格")};
    const int rows[2][3] = {{17, 28, 32}, {18, 31, 33}};
    for (int c = 0; c < 3; ++c) {
        QWidget* h = head(heads[c]);
        ASSERT_NE(h, nullptr) << heads[c].toStdString();
        for (const auto& row : rows) {
            QWidget* box = s->ImNumber1[row[c]];
            EXPECT_LT(at(h).y(), at(box).y()) << row[c];
            // Each head stands over its column's boxes.
            EXPECT_GE(at(h).x(), box->mapTo(s, QPoint()).x()) << row[c];
            EXPECT_LE(at(h).x(), box->mapTo(s, QPoint(box->width(), 0)).x()) << row[c];
        }
    }
    for (const auto& row : rows)
        for (int index : row)
            EXPECT_EQ(at(s->ImNumber1[index]).y(), at(s->ImNumber1[row[0]]).y()) << index;
    EXPECT_LT(at(s->ImNumber1[17]).y(), at(s->ImNumber1[18]).y());
    shot(*s, QStringLiteral("h26_block"));

    const int u = rowOf(s->H26(), M6::kHijun, unit1);
    EXPECT_EQ(s->Spread(M6::kHijun).CellText(ManHijunTable::kBunsi, u), "1");
    EXPECT_EQ(s->Spread(M6::kHijun).CellText(ManHijunTable::kBunbo, u), "3");
    for (int grid : {value::kHosei, value::kKakutiBun}) {
        EXPECT_EQ(s->vaSpread1(grid)->getTextAt(3, 0), "物件番号") << grid;
        ASSERT_GE(s->Spread(grid).MaxRows(), 1) << grid;
        for (int col : {3, 4})
            EXPECT_EQ(s->Spread(grid).CellForeColor(col, 1), ValueGrid::kBlue) << grid << " " << col;
    }
    EXPECT_EQ(s->Spread(value::kHosei).CellForeColor(value::kHoseiBun, 1), ValueGrid::kBlack);
    EXPECT_EQ(s->Spread(value::kKakutiBun).CellForeColor(value::kLotBun, 1), ValueGrid::kBlack);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Thirteen nines typed into the appraised value: its split over the
// properties, each rounded, would sum past the lump sum's twelve digits, so
// the key that would do it is refused as the thirteenth is; no error box.
TEST_F(H26WindowTest, AnAppraisedValueWhoseLumpSumWouldNotFitIsRefused)
{
    buildH26();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    typeNumber(*s, 33, "9999999999999");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
    EXPECT_EQ(s->ImNumber1[33]->value(), 99999999999);
    EXPECT_FALSE(s->ImNumber1[11]->isEmpty());
    EXPECT_LE(s->ImNumber1[11]->value(), ValueGrid::kPriceLimit);
    EXPECT_EQ(s->ImNumber1[11]->value(), s->H26().Number(11));
}

// Each typed box at both ends of its range: the weights take ±999.9; the
// appraised value takes every figure whose split over the properties fits
// the lump sum's twelve digits, and at its own ends (±999,999,999,999) the
// rows, each rounded half up to the thousand by the default options, would
// sum to a thirteenth digit, so the twelfth key is refused without a box.
TEST_F(H26WindowTest, EachTypedBoxAtTheEndsOfItsRange)
{
    buildH26();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    const struct {
        int box;
        const char* typed;
        double kept;
    } cases[] = {
        {28, "999.9", 999.9},
        {28, "-999.9", -999.9},
        {31, "999.9", 999.9},
        {31, "-999.9", -999.9},
        {33, "990000000000", 990000000000},
        {33, "-990000000000", -990000000000},
        {33, "999999999999", 99999999999},
        {33, "-999999999999", -99999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("ImNumber1(%1) %2").arg(c.box).arg(c.typed).toStdString());
        typeNumber(*s, c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(s->ImNumber1[c.box]->value(), c.kept);
        EXPECT_LE(std::abs(s->ImNumber1[11]->value()), ValueGrid::kPriceLimit);
        EXPECT_EQ(s->ImNumber1[11]->value(), s->H26().Number(11));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
