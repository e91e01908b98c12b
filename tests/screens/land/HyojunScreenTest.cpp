// The standard-lot screen in its two modes offscreen, and its record and lot
// routines: the report's price date, the case kind's layout, the stored
// record with and without the result columns, the unified lots written into
// T_KAKUTI, the lands and the site-use-right rows in one save (the lots
// unchecked give it up, a land's own choice stays, also from the tree window
// and through the recalculation), the
// transfer to and from the standard-lot master, and the master screen opened
// at a page.
#include "screens/land/frmH20Fixture.h"
#include "screens/land/HyojunLots.h"
#include "screens/land/HyojunRec.h"
#include "screens/land/LandForms.h"
#include "screens/land/frmH30.h"
#include "screens/land/frmH80.h"
#include "screens/land/frmDlgJiten.h"
#include "screens/land/frmMstH01.h"

#include "common/Folders.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

#include "platform/controls/SpreadGrid.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "document/MstLookup.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/TreeView.h"
#include "screens/general/GeneralForms.h"
#include "shell/StartUp.h"
#include "shell/frmMenu.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/MainWindowTree.h"
#include "support/MouseSend.h"
#include "support/ScopedEnv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

namespace {

// The dialogs the screen reaches by name.
class HyojunNewStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString&, const QString& kind, const QString& name, int mode)
    {
        proposed = name + "|" + kind + "|" + QString::number(mode);
        return answer;
    }
    static inline QString proposed;
    static inline QString answer;
};
class HyojunTrashStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE int Disp() { return answer; }
    static inline int answer = 0;
};
class HyojunOpenStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE int ShowForm(const QString&, const QString&) { return answer; }
    static inline int answer = 0;
};
class HyojunBknStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString&, int, int kind, int, bool, const QString& codes)
    {
        seen = QString::number(kind) + "|" + codes;
        return answer;
    }
    static inline QString seen;
    static inline QString answer;
};

class HyojunScreenTest : public LandOverviewTest {
protected:
    static constexpr std::int32_t kLot = 150;

    void SetUp() override
    {
        LandOverviewTest::SetUp();
        RegisterLandForms();
        RegisterForm("frmDlgNew", [] { return new HyojunNewStub; });
        RegisterForm("frmMsgTrash", [] { return new HyojunTrashStub; });
        RegisterForm("frmDlgOpen", [] { return new HyojunOpenStub; });
        RegisterForm("frmDlgListBkn", [] { return new HyojunBknStub; });
        node(kLot, "標1", 9, 20, kGroup, kGroup, -1, "");
        // 令和5年8月1日 is the report's appraisal date.
        hdb.execute("UPDATE T_HYODAI SET F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 5, F_HYOKA_TUKI = 8, F_HYOKA_HI = 1 "
                    "WHERE F_LINK_CODE = ?",
                    {vb::Variant(report)});
        // The building 105 stands on land 101.
        hdb.execute("INSERT INTO T_SIKITI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SANSHO_BUKKEN_CODE) VALUES (1, ?, 105, 101)",
                    {vb::Variant(report)});
        SetMstH01Folder(folder("MstH01"));
    }
    double value(const QString& sql, std::int32_t code)
    {
        dao::Recordset rs = hdb.openSnapshot(sql, {vb::Variant(report), vb::Variant(code)});
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }
    double toti(std::int32_t land, const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column), land);
    }
    double lotLink(const QString& no)
    {
        dao::Recordset rs = hdb.openSnapshot(
            "SELECT F_HYOJUN_CODE FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KAKUTI_NO = ?",
            {vb::Variant(report), vb::Variant(kGroup), vb::Variant(no)});
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }
    double sikitiPrice() { return value("SELECT F_HYOJUN_KAKAKU FROM T_SIKITI WHERE F_LINK_CODE = ? AND F_CODE = ?", 1); }
    static void shot(QWidget& w, const char* name)
    {
        if (qEnvironmentVariableIsSet("QS_SHOTS"))
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
    // A click on the node in the main window's tree opens its screen.
    static void clickNode(MainWindowTree& window, std::int32_t code)
    {
        ctl::TreeView* view = window.tree->tree();
        QTreeWidgetItem* n = view->node(QStringLiteral("$%1").arg(code));
        EXPECT_NE(n, nullptr) << code;
        if (!n)
            return;
        view->scrollToItem(n);
        const QRect r = view->visualItemRect(n);
        mouse::click(view->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST_F(HyojunScreenTest, RecordKeepsOrLeavesTheResultColumns)
{
    HyojunState s;
    s.jireiKbn = 1;
    s.hendoKbn = 0;
    s.text[8] = "港";
    s.text[25] = "普通林";
    s[3].set(50000);
    s[8].set(101.5);
    s[27].set(49000);
    s.text[26] = "内容";
    SaveHyojunRec(hdb, report, kLot, s, 0);
    HyojunState back;
    back[8].set(7);
    back.text[26] = "画面";
    LoadHyojunRec(hdb, report, kLot, back, -1);
    EXPECT_EQ(back.jireiKbn, 1);
    EXPECT_EQ(back.Text(8), "港");
    EXPECT_EQ(back.Text(25), "普通林");
    EXPECT_EQ(back[7].number(), 50000);
    EXPECT_EQ(back[8].number(), 7);  // the screen's value stays
    EXPECT_EQ(back.Text(26), "画面");
    LoadHyojunRec(hdb, report, kLot, back, 0);
    EXPECT_EQ(back[8].number(), 101.5);
    EXPECT_EQ(back[27].number(), 49000);
    EXPECT_EQ(back.Text(26), "内容");
    // Flag -1 writes no result column.
    back[27].set(1);
    SaveHyojunRec(hdb, report, kLot, back, -1);
    EXPECT_EQ(value("SELECT F_HYOJUN_KAKAKU FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kLot), 49000);
    // The price date of the heading, by the price-date kind.
    LoadHyokaDate(hdb, report, back);
    EXPECT_EQ(back.kakakuKbn, "評価");
    EXPECT_EQ(back.Text(23), "令和");
    EXPECT_EQ(back[15].number(), 8);
    hdb.execute("UPDATE T_HYODAI SET F_KAKAKU_JITEN_KBN = 1, F_GENCHO_TUKI = 6 WHERE F_LINK_CODE = ?", {vb::Variant(report)});
    LoadHyokaDate(hdb, report, back);
    EXPECT_EQ(back.kakakuKbn, "現調");
    EXPECT_EQ(back[15].number(), 6);
}

TEST_F(HyojunScreenTest, LotsTakeTheStandardLotAndGiveItBack)
{
    // Lot "2" holds land 104 and the standing trees 108; lot "1" lands 101, 103 and the site 109.
    std::vector<HyojunLot> lots = LoadHyojunKakutiRows(hdb, report, kLot);
    ASSERT_EQ(lots.size(), 2u);
    EXPECT_EQ(lots[0].no, "1");
    EXPECT_EQ(lots[0].bukken, "1,2-1,5");
    EXPECT_EQ(lots[1].no, "2");
    EXPECT_EQ(lots[1].bukken, "2-2");
    EXPECT_FALSE(lots[0].checked);
    lots[0].checked = true;
    SaveHyojunKakutiRows(hdb, report, kLot, lots, 48000);
    EXPECT_EQ(lotLink("1"), kLot);
    for (std::int32_t land : {101, 103, 109}) {
        EXPECT_EQ(toti(land, "F_HYOJUN_CODE"), kLot) << land;
        EXPECT_EQ(toti(land, "F_HYOJUN_KAKAKU"), 48000) << land;
    }
    EXPECT_EQ(sikitiPrice(), 48000);
    EXPECT_EQ(toti(108, "F_HYOJUN_CODE"), -1);  // the standing trees get no land row
    EXPECT_TRUE(LoadHyojunKakutiRows(hdb, report, kLot)[0].checked);

    // Land 104 took this standard lot on its own screen, its lot 2 unchecked:
    // it keeps it and follows the new price with the checked lots' lands.
    hdb.execute("UPDATE T_TOTI SET F_HYOJUN_CODE = ?, F_HYOJUN_KAKAKU = 48000 WHERE F_BUKKEN_CODE = 104",
                {vb::Variant(kLot)});
    SaveHyojunKakutiRows(hdb, report, kLot, lots, 47000);
    EXPECT_EQ(toti(104, "F_HYOJUN_CODE"), kLot);
    EXPECT_EQ(toti(104, "F_HYOJUN_KAKAKU"), 47000);
    EXPECT_EQ(toti(101, "F_HYOJUN_KAKAKU"), 47000);
    EXPECT_FALSE(LoadHyojunKakutiRows(hdb, report, kLot)[1].checked);

    // Unchecked: the lot's lands and the lot row give it up; the site-use-right
    // row keeps its price; land 104, outside the lot, keeps its own choice.
    lots[0].checked = false;
    SaveHyojunKakutiRows(hdb, report, kLot, lots, 47000);
    EXPECT_EQ(lotLink("1"), 0);
    EXPECT_EQ(toti(101, "F_HYOJUN_CODE"), 0);
    EXPECT_EQ(toti(101, "F_HYOJUN_KAKAKU"), 0);
    EXPECT_EQ(sikitiPrice(), 47000);
    EXPECT_EQ(toti(104, "F_HYOJUN_CODE"), kLot);
}

TEST_F(HyojunScreenTest, ReportScreenComputesStoresAndAssigns)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH80"));
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 標準画地");
        EXPECT_EQ(s.KakakuKbnLabel()->text(), "評価");
        EXPECT_EQ(s.ImText1[23]->text(), "令和");
        EXPECT_EQ(s.ImNumber1[15]->value(), 8);
        s.Combo1[0]->setListIndex(0);
        EXPECT_EQ(s.ImNumber1[19]->value(), 1);
        EXPECT_FALSE(s.ImNumber1[19]->isEnabled());
        s.ImText1[1]->setText("令和");
        s.ImNumber1[1]->setValue(5);
        s.Combo1[1]->setListIndex(1);
        s.ImNumber1[9]->setValue(3);
        s.ImNumber1[3]->setValue(120000);
        s.ImNumber1[10]->setValue(100);
        s.ImNumber1[26]->setValue(105);
        EXPECT_EQ(s.ImNumber1[13]->value(), 7);
        EXPECT_EQ(s.ImNumber1[8]->value(), s.ImNumber1[12]->value());
        EXPECT_FALSE(s.MsgPanel[0]->isVisibleTo(&s));
        EXPECT_EQ(s.ImNumber1[7]->value(), 120000);
        EXPECT_GT(s.ImNumber1[27]->value(), 0);
        EXPECT_TRUE(ctl::tag(s.ImNumber1[27]).startsWith("120,000* ("));
        EXPECT_TRUE(s.ImText1[26]->text().startsWith("ア　標準画地価格"));
        // A typed rate unlike the candidate shows the warning.
        s.ImNumber1[8]->setValue(99);
        EXPECT_TRUE(s.MsgPanel[0]->isVisibleTo(&s));
        // 取引事例: the use number 0 and locked, the caption of the date.
        s.ImNumber1[22]->setValue(13);
        EXPECT_TRUE(s.RinPanel()->isVisibleTo(&s));
        s.Combo1[0]->setListIndex(3);
        EXPECT_EQ(s.ImNumber1[22]->value(), 0);
        EXPECT_FALSE(s.ImNumber1[22]->isEnabled());
        EXPECT_EQ(s.Label1[5]->text(), "取引時点");
        EXPECT_FALSE(s.RinPanel()->isVisibleTo(&s));
        s.Combo1[0]->setListIndex(0);
        // The lots: tick lot 1.
        ASSERT_EQ(s.Spread().MaxRows(), 2);
        s.Spread().setCellValue(1, 1, vb::Variant(1));
        for (int page = 0; page < 4; ++page) {
            s.sspJump_Click(page);
            shot(s, QStringLiteral("frmH80_%1").arg(page + 1).toUtf8().constData());
        }
        s.close();
    }
    const double price = value("SELECT F_HYOJUN_KAKAKU FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kLot);
    EXPECT_GT(price, 0);
    EXPECT_EQ(lotLink("1"), kLot);
    EXPECT_EQ(toti(101, "F_HYOJUN_KAKAKU"), price);
    EXPECT_EQ(sikitiPrice(), price);
    {
        frmH30 land;
        land.ShowForm(reportFolder, report, 101, false);
        EXPECT_EQ(land.ImNumber1[3]->value(), price);
        land.close();
    }
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        EXPECT_EQ(s.ImNumber1[8]->value(), 99);  // the stored rate, the candidate offered
        EXPECT_TRUE(s.MsgPanel[0]->isVisibleTo(&s));
        EXPECT_EQ(s.Spread().CellValue(1, 1), 1);
        s.Spread().setCellValue(1, 1, vb::Variant(0));
        s.close();
    }
    EXPECT_EQ(toti(101, "F_HYOJUN_CODE"), 0);
    EXPECT_EQ(lotLink("1"), 0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The red standard price shows its figure with its separators when clicked
// and once another field has the focus, as it did before.
TEST_F(HyojunScreenTest, TheStandardPriceKeepsItsSeparatorsWhenClicked)
{
    frmH80 s;
    s.ShowForm(reportFolder, report, kLot, false);
    ASSERT_TRUE(keys::showActive(&s));
    ASSERT_TRUE(keys::focus(s.ImNumber1[3]));
    keys::type("15200");
    keys::press(Qt::Key_Tab);
    s.sspJump_Click(2);
    ctl::ImNumber* price = s.ImNumber1[27];
    ASSERT_GE(price->value(), 1000);
    const QString shown = price->toPlainText();
    ASSERT_TRUE(shown.contains(',')) << shown.toStdString();
    mouse::clickInto(&s, price->mapTo(&s, price->rect().center()));
    EXPECT_EQ(price->toPlainText(), shown);
    mouse::clickInto(&s, s.ImNumber1[10]->mapTo(&s, s.ImNumber1[10]->rect().center()));
    ASSERT_TRUE(s.ImNumber1[10]->hasFocus());
    EXPECT_EQ(price->toPlainText(), shown);
    s.close();
}

// The case's name typed by keys into 標準画地等番号 goes into 補正率内容 at
// once, and closing stores the rebuilt explanation in F_HOSEI_BUN.
TEST_F(HyojunScreenTest, ATypedCaseNameRebuildsTheStoredExplanation)
{
    QString shown;
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        ASSERT_TRUE(keys::showActive(&s));
        ASSERT_EQ(s.Combo1[0]->listIndex(), 0);  // 地価公示: the explanation names the case
        EXPECT_FALSE(s.ImText1[26]->text().contains("ABC"));
        ASSERT_TRUE(keys::focus(s.ImText1[8]));
        keys::type("ABC");
        shown = s.ImText1[26]->text();
        EXPECT_TRUE(shown.contains("地価公示　ABC")) << shown.toStdString();
        s.close();
    }
    dao::Recordset rs = hdb.openSnapshot("SELECT F_HOSEI_BUN FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                                         {vb::Variant(report), vb::Variant(kLot)});
    ASSERT_FALSE(rs.eof());
    const QString stored = rs.value(0).toString();
    EXPECT_TRUE(stored.contains("地価公示　ABC")) << stored.toStdString();
    EXPECT_EQ(QString(stored).replace("\r\n", "\n").toStdString(), QString(shown).replace("\r\n", "\n").toStdString());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The master's explanation is not stored: a typed name, station or era leaves
// what the user wrote there.
TEST_F(HyojunScreenTest, AMasterLotKeepsItsExplanationWhenANameIsTyped)
{
    HyojunNewStub::answer = "港-1-1";
    std::int32_t lot = 0;
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        s.cmdMstH10_Click(0);
        dao::Database kdb;
        ASSERT_TRUE(OpenProjectDB(kdb, MstH01Folder(), "K", false));
        lot = GetPropCode(kdb, "港-1-1");
        s.close();
    }
    ASSERT_NE(lot, 0);
    frmMstH01 m;
    m.ShowForm(MstH01Folder(), lot, 0, 3);
    ASSERT_TRUE(keys::showActive(&m));
    ASSERT_TRUE(keys::focus(m.ImText1[26]));
    m.ImText1[26]->selectAll();
    keys::type(QStringLiteral("手書き"));
    for (int field : {8, 22}) {
        m.sspJump_Click(field == 8 ? 0 : 1);
        ASSERT_TRUE(keys::focus(m.ImText1[field])) << field;
        keys::type(QStringLiteral("南"));
        EXPECT_EQ(m.ImText1[26]->text(), QStringLiteral("手書き")) << field;
    }
    m.close();
}

TEST_F(HyojunScreenTest, TimePointButtonWarnsWithoutTheCaseDate)
{
    frmH80 s;
    s.ShowForm(reportFolder, report, kLot, false);
    s.Combo1[0]->setListIndex(3);
    s.ImNumber1[1]->clearControl();
    s.cmdDlgJiten_Click();
    EXPECT_EQ(boxes.last().text, "取引時点が入力されていません。");
    s.close();
}

// A year no calendar holds, typed: the button hands the dialog the date the
// era table gives for it, as for any year, rather than calling it missing, up
// to the largest the box takes: the stored case year's 32 bits, the master's
// price date (not stored) fifteen digits.
TEST_F(HyojunScreenTest, TimePointButtonTakesTheYearsAsTyped)
{
    const auto typeInto = [](ctl::ImEdit* box, const QString& text) {
        ASSERT_TRUE(keys::focus(box));
        box->selectAll();
        keys::type(text);
        keys::enter();
    };
    const auto datesGiven = [](HyojunScreen& s) {
        mouse::click(s.JumpButton(2));
        EXPECT_TRUE(s.JitenButton()->isEnabled());
        QString given;
        whenModal<frmDlgJiten>([&given](frmDlgJiten& d) {
            given = d.DateField(0)->text() + "|" + d.DateField(1)->text();
            d.pressCancel();
        });
        mouse::click(s.JitenButton());
        return given;
    };
    for (const auto& [year, date] : {std::pair{"100000", "102018/01/01"}, std::pair{"2147483647", "2147485665/01/01"}}) {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        ASSERT_TRUE(keys::showActive(&s));
        ASSERT_EQ(s.Combo1[0]->text(), "0-地価公示");  // its price date is the 1st of January
        ASSERT_EQ(s.ImText1[1]->text(), "令和");
        typeInto(s.ImNumber1[1], QString::fromLatin1(year));
        EXPECT_EQ(datesGiven(s), QString::fromLatin1(date) + "|2023/08/01") << year;
        EXPECT_FALSE(boxes.texts().contains("取引時点が入力されていません。")) << year;
        s.close();
    }

    HyojunNewStub::answer = "港-1-1";
    std::int32_t lot = 0;
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        s.cmdMstH10_Click(0);
        dao::Database kdb;
        ASSERT_TRUE(OpenProjectDB(kdb, MstH01Folder(), "K", false));
        lot = GetPropCode(kdb, "港-1-1");
        s.close();
    }
    ASSERT_NE(lot, 0);
    const qsizetype saidBefore = boxes.count();
    frmMstH01 m;
    m.ShowForm(MstH01Folder(), lot, 0, 1);
    ASSERT_TRUE(keys::showActive(&m));
    typeInto(m.ImNumber1[1], "5");
    typeInto(m.ImText1[23], QStringLiteral("令和"));
    typeInto(m.ImNumber1[14], "999999999999999");
    typeInto(m.ImNumber1[15], "8");
    typeInto(m.ImNumber1[16], "1");
    EXPECT_EQ(datesGiven(m), "2023/01/01|1000000000002017/08/01");
    EXPECT_EQ(boxes.count(), saidBefore) << boxes.texts().join("/").toStdString();
    m.close();
}

// The case date's boxes take no more than its row keeps (a 32-bit year, a
// 16-bit month and day): what they show is what is stored.
TEST_F(HyojunScreenTest, TheCaseDateBoxesHoldWhatTheRowKeeps)
{
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        ASSERT_TRUE(keys::showActive(&s));
        ASSERT_TRUE(keys::focus(s.Combo1[0]));
        for (int i = 0; i < 3; ++i)
            keys::press(Qt::Key_Down);
        ASSERT_EQ(s.Combo1[0]->text(), "3-取引事例");  // its month and day are typed
        for (int field : {1, 19, 20}) {
            ASSERT_TRUE(keys::focus(s.ImNumber1[field]));
            s.ImNumber1[field]->selectAll();
            keys::type(field == 1 ? "3000000000" : "40000");
            keys::enter();
        }
        EXPECT_EQ(s.ImNumber1[1]->value(), 300000000);  // the digit past 32 bits refused
        EXPECT_EQ(s.ImNumber1[19]->value(), 4000);
        EXPECT_EQ(s.ImNumber1[20]->value(), 4000);
        s.close();
    }
    for (const auto& [column, kept] : {std::pair{"F_JITEN_NEN", 300000000}, std::pair{"F_JITEN_TUKI", 4000},
                                        std::pair{"F_JITEN_HI", 4000}})
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
                        kLot),
                  kept)
            << column;
    // Whatever the row keeps, down to the least 32-bit year, shows again.
    hdb.execute("UPDATE T_HYOJUN SET F_JITEN_NEN = -2147483648 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                {vb::Variant(report), vb::Variant(kLot)});
    const qsizetype saidBefore = boxes.count();
    frmH80 again;
    again.ShowForm(reportFolder, report, kLot, false);
    EXPECT_EQ(again.ImNumber1[1]->value(), -2147483648.0);
    EXPECT_EQ(boxes.count(), saidBefore) << boxes.texts().join("/").toStdString();
    again.close();
}

// Each code field, tabbed into, floats the pick list of its master with the
// master's rows: the municipalities those of the prefecture typed before.
TEST_F(HyojunScreenTest, TheCodeFieldsListTheirMastersRows)
{
    AddMstItem(db, "T_SHIKU", 13, "101", "千代田区");
    AddMstItem(db, "T_SHIKU", 13, "102", "中央区");
    AddMstItem(db, "T_SHIKU", 1, "101", "札幌市中央区");
    // The rows of the master's category as the list shows them.
    const auto masterRows = [this](const char* table, std::int32_t category) {
        QStringList out;
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_COL1, F_COL2 FROM %1 WHERE F_KBN = ? ORDER BY F_ROW, F_CODE").arg(table),
            {vb::Variant(category)});
        for (; !rs.eof(); rs.moveNext()) {
            const QString c1 = CnvStrVal(rs.value(0));
            // The era list shows the era names alone.
            out << (QLatin1String(table) == QLatin1String("T_WAREKI") ? c1 : c1 + "-" + CnvStrVal(rs.value(1)));
        }
        return out;
    };
    frmH80 s;
    s.ShowForm(reportFolder, report, kLot, true);
    ASSERT_TRUE(keys::showActive(&s));
    ctl::ImNumber* ken = s.ImNumber1[24];
    ASSERT_TRUE(keys::focus(ken));
    keys::type("13", ken);
    keys::enter(ken);
    EXPECT_EQ(s.ImText1[9]->text(), "東京都");
    // A code no row holds has no name: the old one does not stay beside it.
    ASSERT_TRUE(keys::focus(ken));
    keys::type("99", ken);
    keys::enter(ken);
    EXPECT_EQ(ken->value(), 99);
    EXPECT_EQ(s.ImText1[9]->text(), "");
    ASSERT_TRUE(keys::focus(ken));
    keys::type("13", ken);
    keys::enter(ken);
    const struct {
        int index;
        const char* table;
        std::int32_t category;
    } cases[] = {{24, "T_KEN", 0}, {25, "T_SHIKU", 13}, {21, "T_WAREKI", 0}, {29, "T_KUIKI_KBN", 0},
                 {30, "T_YOTO_TIIKI", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ctl::ImNumber* field = s.ImNumber1[c.index];
        ASSERT_TRUE(keys::focus(field));
        frmListBox* list = s.PickList()->List();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(s.PickList()->CurrentField(), field);
        const QStringList rows = masterRows(c.table, c.category);
        ASSERT_FALSE(rows.isEmpty());
        QStringList shown;
        for (int i = 0; i < list->list()->listCount(); ++i)
            shown << list->list()->list(i);
        EXPECT_EQ(shown, rows);
    }
    // A municipality picked from the list writes its code and its name.
    ctl::ImNumber* shiku = s.ImNumber1[25];
    ASSERT_TRUE(keys::focus(shiku));
    frmListBox* list = s.PickList()->List();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->list()->list(1), "102-中央区");
    list->list()->setListIndex(1);
    mouse::click(list->findChild<QPushButton*>("cmdOK"));
    EXPECT_EQ(shiku->value(), 102);
    EXPECT_EQ(s.ImText1[6]->text(), "中央区");
    EXPECT_EQ(boxes.count(), 0);
    s.close();
}

// The master twin binds the same code fields; the price date's era is typed
// there and lists the eras, while the report's screen only shows the report's.
TEST_F(HyojunScreenTest, BothModesBindTheCodeFieldsAndOnlyTheMasterTheTypedEra)
{
    frmH80 report;
    frmMstH01 master;
    for (HyojunScreen* s : std::initializer_list<HyojunScreen*>{&report, &master}) {
        SCOPED_TRACE(s->objectName().toStdString());
        for (const auto& [index, table] : {std::pair{24, "T_KEN"}, std::pair{25, "T_SHIKU"}, std::pair{21, "T_WAREKI"},
                                           std::pair{29, "T_KUIKI_KBN"}, std::pair{30, "T_YOTO_TIIKI"}})
            EXPECT_EQ(s->MasterTitleOf(s->ImNumber1[index]), table) << index;
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[23]), s->IsMaster() ? "T_WAREKI" : "");
    }
}

TEST_F(HyojunScreenTest, MasterTransferWritesAnItemAndReadsItBack)
{
    std::int32_t first = 0;
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        s.Combo1[0]->setListIndex(0);
        s.ImText1[8]->setText("港");
        s.ImNumber1[22]->setValue(5);
        s.ImNumber1[23]->setValue(2);
        s.ImNumber1[3]->setValue(300000);
        s.ImNumber1[10]->setValue(102);
        // Cancelled naming writes nothing.
        HyojunNewStub::answer.clear();
        s.cmdMstH10_Click(0);
        EXPECT_EQ(HyojunNewStub::proposed, "港-5-2|K|2");
        EXPECT_EQ(boxes.count(), 0);
        HyojunNewStub::answer = "港-5-2";
        s.cmdMstH10_Click(0);
        EXPECT_EQ(boxes.last().text, "標準画地マスタへ保存しました。");
        dao::Database kdb;
        ASSERT_TRUE(OpenProjectDB(kdb, MstH01Folder(), "K", false));
        first = GetPropCode(kdb, "港-5-2");
        EXPECT_NE(first, 0);
        // The same name again: Cancel keeps it, OK and いいえ deletes the old item.
        boxes.answer(ui::MsgResult::Cancel);
        s.cmdMstH10_Click(0);
        EXPECT_TRUE(boxes.last().text.startsWith("「港-5-2」はすでに存在します。\r\n上書きしてもよろしいですか？"));
        EXPECT_EQ(GetPropCode(kdb, "港-5-2"), first);
        HyojunTrashStub::answer = 1;
        boxes.answer(ui::MsgResult::Ok);
        s.cmdMstH10_Click(0);
        EXPECT_EQ(boxes.last().text, "標準画地マスタへ保存しました。");
        const std::int32_t second = GetPropCode(kdb, "港-5-2");
        EXPECT_NE(second, first);
        EXPECT_NE(second, 0);
        first = second;
        CloseDB(kdb);

        // Reading back keeps the screen's rates and explanation.
        s.ImNumber1[3]->setValue(1000);
        s.ImText1[26]->setText("説明");
        HyojunOpenStub::answer = 0;
        const int before = boxes.count();
        s.cmdMstH10_Click(1);
        EXPECT_EQ(boxes.count(), before);
        HyojunOpenStub::answer = first;
        s.cmdMstH10_Click(1);
        EXPECT_EQ(boxes.last().text, "標準画地マスタから読込ました。");
        EXPECT_EQ(s.ImNumber1[3]->value(), 300000);
        EXPECT_EQ(s.ImNumber1[10]->value(), 102);
        s.close();
    }
    // The master screen: at page 3, the overview stored, the rates 0.
    frmMstH01 m;
    m.ShowForm(MstH01Folder(), first, 0, 3);
    EXPECT_EQ(m.SelectedJump(), 2);
    EXPECT_EQ(m.Address(), "ホーム > 標準画地マスタ");
    EXPECT_EQ(m.ImText1[8]->text(), "港");
    EXPECT_EQ(m.ImNumber1[3]->value(), 300000);
    EXPECT_EQ(m.ImNumber1[10]->value(), 0);
    EXPECT_EQ(m.ImNumber1[8]->value(), 0);
    EXPECT_EQ(m.ImNumber1[27]->value(), 300000);
    EXPECT_TRUE(m.MsgPanel.value(0) == nullptr);
    EXPECT_FALSE(m.cmdToti[0]->isVisibleTo(&m));
    // The price date is typed on the master: the button warns until it is.
    m.cmdDlgJiten_Click();
    EXPECT_EQ(boxes.last().text, "評価日が入力されていません。表題で入力してください。");
    for (int page = 0; page < 3; ++page) {
        m.sspJump_Click(page);
        shot(m, QStringLiteral("frmMstH01_%1").arg(page + 1).toUtf8().constData());
    }
    m.close();
    frmMstH01 again;
    again.ShowForm(MstH01Folder(), first, 0, 0);
    EXPECT_EQ(again.SelectedJump(), 0);
    again.close();
}

// A standard lot opened and closed without an edit keeps its update time;
// one typed into is saved and stamped.
TEST_F(HyojunScreenTest, AMasterLotNobodyEditedKeepsItsUpdateTime)
{
    std::int32_t lot = 0;
    {
        frmH80 s;
        s.ShowForm(reportFolder, report, kLot, false);
        s.ImText1[8]->setText("港");
        HyojunNewStub::answer = "港-1-1";
        s.cmdMstH10_Click(0);
        ASSERT_EQ(boxes.last().text, "標準画地マスタへ保存しました。");
        dao::Database kdb;
        ASSERT_TRUE(OpenProjectDB(kdb, MstH01Folder(), "K", false));
        lot = GetPropCode(kdb, "港-1-1");
        ASSERT_NE(lot, 0);
        s.close();
    }
    const QString old = QStringLiteral("2001/02/03 04:05:06");
    const auto updateTime = [&] {
        dao::Database kdb;
        EXPECT_TRUE(OpenProjectDB(kdb, MstH01Folder(), "K", false));
        dao::Recordset rs =
            kdb.openSnapshot(QStringLiteral("SELECT F_UPDATE FROM T_PROPATY WHERE F_CODE = ?"), {vb::Variant(lot)});
        return rs.eof() ? QString() : rs.value(0).toString();
    };
    {
        dao::Database kdb;
        ASSERT_TRUE(OpenProjectDB(kdb, MstH01Folder(), "K", false));
        kdb.execute(QStringLiteral("UPDATE T_PROPATY SET F_UPDATE = ? WHERE F_CODE = ?"),
                    {vb::Variant(old), vb::Variant(lot)});
    }
    ASSERT_EQ(updateTime(), old);
    for (int page : {1, 2, 3}) {
        frmMstH01 m;
        m.ShowForm(MstH01Folder(), lot, 0, page);
        m.close();
    }
    EXPECT_EQ(updateTime(), old) << "opened and closed on every page, edited nowhere";

    frmMstH01 edited;
    edited.ShowForm(MstH01Folder(), lot, 0, 1);
    // The active window, as the home screen opens it: the name part's pick list shows beside it.
    ASSERT_TRUE(keys::showActive(&edited));
    ASSERT_TRUE(keys::focus(edited.ImText1[8]));
    keys::press(Qt::Key_End);
    keys::type(QStringLiteral("南"));
    edited.close();
    EXPECT_NE(updateTime(), old);
    frmMstH01 again;
    again.ShowForm(MstH01Folder(), lot, 0, 1);
    EXPECT_EQ(again.ImText1[8]->text(), "港南");
    again.close();
}

#include "HyojunScreenTest.moc"

// From the tree window: land 2-1 (103) leaves lot 1 for lot 3 after the
// standard lot took lot 1. The land keeps the standard lot it took, which its
// own screen shows, at the standard lot's price of the day, instead of
// silently dropping to a price of 0: through a save of the standard lot with
// a new price, and through another standard lot taking lot 1 and this one
// saved with no lot checked.
TEST_F(HyojunScreenTest, ATreeSaveKeepsTheLinkOfALandThatLeftTheLots)
{
    ScopedEnv config("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
    RegisterShellForms();
    RegisterGeneralForms();
    node(151, "標2", 9, 21, kGroup, kGroup, -1, "");
    // The report's own node comes first in the tree's order.
    hdb.execute("UPDATE T_TREE SET F_ROW = F_ROW + 1 WHERE F_LINK_CODE = ? AND F_PARENT_NO <> -1", {vb::Variant(report)});
    MainWindowTree window;
    window.open(reportFolder, report, QSize(1366, 768));
    ASSERT_NE(window.tree, nullptr);
    auto click = [&](std::int32_t code) { clickNode(window, code); };
    // Opens the standard lot from the tree, sets the lot's check as wanted by a
    // click on it, and saves by going to the land 1 in the tree.
    auto assign = [&](std::int32_t standard, const QString& lotNo, bool ticked, const QString& price = QString()) {
        click(standard);
        auto* s = qobject_cast<frmH80*>(FindLoadedForm(QStringLiteral("frmH80")));
        ASSERT_NE(s, nullptr) << standard;
        if (!price.isEmpty()) {
            mouse::click(s->JumpButton(2));
            ASSERT_TRUE(keys::focus(s->ImNumber1[3]));
            keys::type(price);
            keys::enter();
        }
        mouse::click(s->JumpButton(3));
        int row = 0;
        for (int r = 1; r <= s->Spread().MaxRows(); ++r)
            if (s->Spread().CellText(2, r) == lotNo)
                row = r;
        ASSERT_NE(row, 0) << lotNo.toStdString();
        if ((s->Spread().CellValue(1, row) != 0) != ticked)
            ASSERT_TRUE(mouse::clickCell(s->Grid(), 1, row));
        EXPECT_EQ(s->Spread().CellValue(1, row) != 0, ticked);
        click(101);
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH80")), nullptr);
    };

    assign(kLot, "1", true, "120000");
    const double price = value("SELECT F_HYOJUN_KAKAKU FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kLot);
    EXPECT_GT(price, 0);
    EXPECT_EQ(toti(103, "F_HYOJUN_CODE"), kLot);
    EXPECT_EQ(toti(103, "F_HYOJUN_KAKAKU"), price);

    hdb.execute("UPDATE T_TREE SET F_KAKUTI_NO = '3' WHERE F_CODE = 103");
    assign(kLot, "1", true, "130000");
    const double newPrice =
        value("SELECT F_HYOJUN_KAKAKU FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kLot);
    EXPECT_GT(newPrice, price);
    EXPECT_EQ(toti(103, "F_HYOJUN_CODE"), kLot);
    EXPECT_EQ(toti(103, "F_HYOJUN_KAKAKU"), newPrice);
    EXPECT_EQ(toti(101, "F_HYOJUN_KAKAKU"), newPrice);

    assign(151, "1", true);
    EXPECT_EQ(lotLink("1"), 151);
    EXPECT_EQ(toti(101, "F_HYOJUN_CODE"), 151);
    assign(kLot, "1", false);
    EXPECT_EQ(toti(103, "F_HYOJUN_CODE"), kLot);
    EXPECT_EQ(toti(103, "F_HYOJUN_KAKAKU"), newPrice);
    EXPECT_EQ(toti(101, "F_HYOJUN_CODE"), 151);
    EXPECT_EQ(lotLink("1"), 151);
    window.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Land 1 takes the standard lot through its own button while the standard
// lot's list leaves its lot 1 unticked; the full recalculation, which saves
// the standard lot as well, and the standard lot opened and left again keep
// the land's standard lot, its price and its value.
TEST_F(HyojunScreenTest, ALandsOwnPickOutlivesTheRecalculation)
{
    ScopedEnv config("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
    RegisterShellForms();
    RegisterGeneralForms();
    RegisterForm("frmDlgListBkn", [] { return new HyojunBknStub; });  // the picker answers at once
    hdb.execute("UPDATE T_TOTI SET F_KOBETU_RITU = 1, F_SIKITI_RITU = 1, F_TATE_RITU = 1, F_TOTI_SIJO_RITU = 1 "
                "WHERE F_BUKKEN_CODE = 101");
    hdb.execute("UPDATE T_TREE SET F_ROW = F_ROW + 1 WHERE F_LINK_CODE = ? AND F_PARENT_NO <> -1", {vb::Variant(report)});
    hdb.execute("UPDATE T_TREE SET F_KAKUTI_NO = '1' WHERE F_CODE = 105");  // the overview saves only with every lot set
    MainWindowTree window;
    window.open(reportFolder, report, QSize(1366, 768));
    ASSERT_NE(window.tree, nullptr);
    clickNode(window, kLot);
    auto* lot = qobject_cast<frmH80*>(FindLoadedForm(QStringLiteral("frmH80")));
    ASSERT_NE(lot, nullptr);
    mouse::click(lot->JumpButton(2));
    ASSERT_TRUE(keys::focus(lot->ImNumber1[3]));
    keys::type("120000");
    keys::enter();
    clickNode(window, 101);
    const double price = value("SELECT F_HYOJUN_KAKAKU FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kLot);
    ASSERT_GT(price, 0);

    auto* land = qobject_cast<frmH30*>(FindLoadedForm(QStringLiteral("frmH30")));
    ASSERT_NE(land, nullptr);
    HyojunBknStub::answer = QString::number(kLot);
    mouse::click(land->cmdDlgBkn[0]);
    EXPECT_EQ(land->ImNumber1[3]->value(), price);
    const double worth = land->ImNumber1[7]->value();
    EXPECT_GT(worth, 0);

    const auto keptByTheLand = [&](const char* after) {
        EXPECT_EQ(toti(101, "F_HYOJUN_CODE"), kLot) << after;
        EXPECT_EQ(toti(101, "F_HYOJUN_KAKAKU"), price) << after;
        EXPECT_EQ(toti(101, "F_KISO_KAKAKU"), worth) << after;
        EXPECT_EQ(sikitiPrice(), price) << after;
        EXPECT_NE(lotLink("1"), kLot) << after;  // the lot's other lands are not drawn in
        EXPECT_NE(toti(103, "F_HYOJUN_CODE"), kLot) << after;
    };
    boxes.answer(ui::MsgResult::Ok);
    QToolButton* recalc = window.toolButton(QStringLiteral("ID_再計算"));
    ASSERT_NE(recalc, nullptr);
    mouse::click(recalc);
    keptByTheLand("the recalculation");

    clickNode(window, kLot);
    ASSERT_NE(FindLoadedForm(QStringLiteral("frmH80")), nullptr);
    clickNode(window, 101);
    keptByTheLand("the standard lot left");
    land = qobject_cast<frmH30*>(FindLoadedForm(QStringLiteral("frmH30")));
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->ImNumber1[7]->value(), worth);
    window.close();
    EXPECT_EQ(boxes.texts(), QStringList({"すべて再計算します。\r\nよろしいですか？"}));
}
