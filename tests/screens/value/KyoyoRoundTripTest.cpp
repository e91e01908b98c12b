// The machinery screen in the program: breakdown prices typed by keys into
// the rows of a land, a building (its item under an annex) and a
// condominium unit, each with a typed appraised value and machinery of its
// own, come back as typed after every save and reopening from the tree, and
// neither that nor the full recalculation moves a stored figure.
#include "ValueFixture.h"

#include "common/widgets/FormLifetime.h"
#include "platform/controls/ImNumber.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "screens/general/GeneralForms.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueScreen.h"
#include "shell/StartUp.h"
#include "support/MainWindowTree.h"
#include "screens/general/WizardPickGrid.h"
#include "screens/general/frmWizKyoyo.h"
#include "sweep/ModalDriver.h"
#include "platform/controls/TreeView.h"
#include "support/MouseSend.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace value;

class KyoyoRoundTripTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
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
        ValueTest::TearDown();
    }
    // Land 1, building 3 with annex 4, unit 101, in that order; an item of
    // 200,000 under the land, 300,000 under the annex, 200,000 under the
    // unit; every appraised value typed.
    void build()
    {
        ReportBuilder b(hdb, QStringLiteral("機械器具"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 0);
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        building = b.node(3, QStringLiteral("3"), group);
        annex = b.node(4, QStringLiteral("4"), building);
        unit = b.node(5, QStringLiteral("101"), group);
        b.row<ClsTToti>(land1, {});
        b.row<ClsTTate>(building, {});
        b.row<ClsTTate>(annex, {});
        b.row<ClsTMan>(unit, {});
        const std::pair<std::int32_t, double> items[] = {{land1, 200000}, {annex, 300000}, {unit, 200000}};
        for (const auto& [parent, value] : items) {
            const std::int32_t item = b.node(14, QStringLiteral("機"), parent);
            b.row<ClsTKyoyo>(item, {{ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(value)},
                                    {ClsTKyoyo::col("F_HYOKAGAKU"), vb::Variant(value)}});
            option(item, QStringLiteral("評価額"), 0);
        }
        for (std::int32_t node : {land1, building, unit})
            option(node, QStringLiteral("評価額"), 0);
        option(group, QStringLiteral("文章自動作成"), 0);
    }
    KyoyoValueScreen* openStep()
    {
        window.tree->clickNode(QStringLiteral("STEP6$%1").arg(group));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<KyoyoValueScreen*>(FindLoadedForm(QStringLiteral("frmH211")));
    }
    // Away to the group node: the screen closes and stores.
    void leaveStep()
    {
        window.tree->clickNode(QStringLiteral("$%1").arg(group));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The stored figures, "/"-joined.
    std::string stored()
    {
        return QStringList{column("T_TOTI", land1, "F_UCHIWAKE_KAKAKU"), column("T_TOTI", land1, "F_HYOKAGAKU"),
                column("T_TATE", building, "F_UCHIWAKE_KAKAKU"), column("T_TATE", building, "F_HYOKAGAKU"),
                column("T_MAN", unit, "F_HYOKAGAKU"), column("T_GROUP", group, "F_IKKATU_KAKAKU"),
                column("T_GROUP", group, "F_KYOYO_IKKATU_KAKAKU")}
            .join(QLatin1Char('/'))
            .toStdString();
    }

    std::int32_t annex = 0, unit = 0;
    QByteArray savedConfig_;
    MainWindowTree window;
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(KyoyoRoundTripTest, TypedBreakdownPricesSurviveSavesAndTheRecalculation)
{
    build();
    window.open(reportFolder, report, QSize(1400, 950));
    ASSERT_NE(window.tree, nullptr);
    KyoyoValueScreen* s = openStep();
    ASSERT_NE(s, nullptr);
    s->sspJump_Click(1);
    const char* typed[] = {"1500000", "4000000", "2500000"};
    for (int r = 1; r <= 3; ++r)
        typeCell(*s, kHyoka, 15, r, QString::fromLatin1(typed[r - 1]));
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 8700000);
    leaveStep();
    const std::string expected = "1500000/1700000/4000000/4300000/2700000/8700000/700000";
    EXPECT_EQ(stored(), expected);

    for (int round = 1; round <= 2; ++round) {
        s = openStep();
        ASSERT_NE(s, nullptr);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(s->Spread(kHyoka).CellValue(15, r), QString::fromLatin1(typed[r - 1]).toDouble())
                << "round " << round << " row " << r;
        EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 3), 2700000) << round;
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 8700000) << round;
        leaveStep();
        EXPECT_EQ(stored(), expected) << round;
    }

    window.tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored(), expected);
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s = openStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Spread(kHyoka).CellValue(15, 3), 2500000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

namespace {

// Unit 101 with items of 200,000 and 300,000 below it and unit 102 without
// any, every appraised value typed; 2,500,000 typed into 101's breakdown
// price (stored 3,000,000), 102 stored at 1,000,000. Each operation on the
// tree window, by the user's clicks, keeps the breakdown prices as typed and
// stores each unit's value as its breakdown price plus its valued items,
// through saves, recalculations and reopening the report.
class KyoyoTreeOperationsTest : public KyoyoRoundTripTest {
protected:
    void buildUnits()
    {
        ReportBuilder b(hdb, QStringLiteral("機械器具"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 0);
        unit = b.node(5, QStringLiteral("101"), group);
        small = item(b, unit, 200000);
        large = item(b, unit, 300000);
        other = b.node(5, QStringLiteral("102"), group);
        b.row<ClsTMan>(unit, {});
        b.row<ClsTMan>(other, {{ClsTMan::col("F_HYOKAGAKU"), vb::Variant(1000000.0)}});
        for (std::int32_t node : {unit, other})
            option(node, QStringLiteral("評価額"), 0);
        option(group, QStringLiteral("文章自動作成"), 0);
    }
    std::int32_t item(ReportBuilder& b, std::int32_t parent, double value)
    {
        const std::int32_t node = b.node(14, QStringLiteral("機"), parent);
        b.row<ClsTKyoyo>(node, {{ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(value)},
                                {ClsTKyoyo::col("F_HYOKAGAKU"), vb::Variant(value)}});
        option(node, QStringLiteral("評価額"), 0);
        return node;
    }

    ctl::TreeView* view() const { return window.tree->tree(); }
    QTreeWidgetItem* itemOf(std::int32_t node) const
    {
        return view()->node(node == 0 ? QStringLiteral("STEP6$%1").arg(group) : QStringLiteral("$%1").arg(node));
    }
    // A click on the node's text (node 0: the group's value step).
    void click(std::int32_t node)
    {
        QTreeWidgetItem* n = itemOf(node);
        ASSERT_NE(n, nullptr) << node;
        view()->scrollToItem(n);
        const QRect r = view()->visualItemRect(n);
        mouse::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
        settle();
    }
    // A click on the node's check box.
    void clickCheckBox(std::int32_t node)
    {
        QTreeWidgetItem* n = itemOf(node);
        ASSERT_NE(n, nullptr) << node;
        view()->scrollToItem(n);
        const QRect box = view()->checkBoxRect(n);
        const bool was = n->checkState(0) == Qt::Checked;
        mouse::click(view()->viewport(), box.center());
        settle();
        ASSERT_NE(itemOf(node)->checkState(0) == Qt::Checked, was) << "the check box took no click";
    }
    void clickButton(const char* name)
    {
        QPushButton* b = window.tree->button(QString::fromLatin1(name));
        ASSERT_TRUE(b && b->isEnabled()) << name;
        mouse::click(b);
        settle();
    }
    // The node chosen and deleted, its question answered OK.
    void deleteNode(std::int32_t node)
    {
        click(node);
        boxes.answer(ui::MsgResult::Ok);
        clickButton("cmdDel");
    }
    // The right mouse button on the node, then the entry of the pop-up menu.
    void menuEntry(std::int32_t node, const QString& entry)
    {
        click(node);
        QTreeWidgetItem* n = itemOf(node);
        const QPoint at = view()->visualItemRect(n).center();
        mouse::rightClickThroughWindow(view()->viewport(), at);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no pop-up menu";
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == entry)
                chosen = a;
        ASSERT_TRUE(chosen && chosen->isEnabled()) << entry.toStdString();
        mouse::click(menu, menu->actionGeometry(chosen).center());
        settle();
    }
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Per unit of the valuation table, in its order: "breakdown price/stored 評価額".
    std::string onScreen(KyoyoValueScreen& s)
    {
        QStringList out;
        ClaSpread& t = s.Spread(kHyoka);
        for (int r = 1; r <= t.MaxRows(); ++r) {
            const auto node = std::int32_t(t.CellValue(1, r));
            if (node != 0)
                out << QString::number(std::int64_t(t.CellValue(15, r))) + QLatin1Char('/')
                           + column("T_MAN", node, "F_HYOKAGAKU");
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // The stored values of every unit and the group's sums.
    std::string storedUnits()
    {
        QStringList out;
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT F_BUKKEN_CODE, F_HYOKAGAKU FROM T_MAN WHERE F_LINK_CODE = ? ORDER BY F_BUKKEN_CODE"),
            {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext())
            out << CnvStrVal(rs.value(0)) + QLatin1Char(':') + CnvStrVal(rs.value(1));
        out << column("T_GROUP", group, "F_IKKATU_KAKAKU") << column("T_GROUP", group, "F_KYOYO_IKKATU_KAKAKU");
        return out.join(QLatin1Char('/')).toStdString();
    }
    KyoyoValueScreen* openValueStep()
    {
        click(0);
        return qobject_cast<KyoyoValueScreen*>(FindLoadedForm(QStringLiteral("frmH211")));
    }
    // The report opened at its value step, the unit's breakdown price typed
    // as 2,500,000 (stored 3,000,000 with its two items); nullptr when the
    // screen did not open.
    KyoyoValueScreen* openWithTypedBreakdownPrice()
    {
        buildUnits();
        window.open(reportFolder, report, QSize(1400, 950));
        if (!window.tree)
            return nullptr;
        KyoyoValueScreen* s = openValueStep();
        if (!s)
            return nullptr;
        mouse::click(s->JumpButton(1));
        typeCell(*s, kHyoka, 15, 1, QStringLiteral("2500000"));
        return s;
    }

    std::int32_t small = 0, large = 0, other = 0;
};

}  // namespace

TEST_F(KyoyoTreeOperationsTest, EachTreeOperationKeepsTypedBreakdownPricesAndStoresTheirSums)
{
    using Op = std::function<void()>;
    const struct {
        const char* name;
        Op act;
        const char* expected;
        int refusals = 0;
    } cases[] = {
        {"the 300,000 item's check box cleared", [this] { clickCheckBox(large); },
         "2500000/2700000 1000000/1000000"},
        {"its check box cleared while the value screen is open",
         [this] {
             ASSERT_NE(openValueStep(), nullptr);
             clickCheckBox(large);
         },
         "2500000/2700000 1000000/1000000"},
        {"its check box cleared and set again",
         [this] {
             clickCheckBox(large);
             clickCheckBox(large);
         },
         "2500000/3000000 1000000/1000000"},
        {"the item deleted",
         [this] {
             deleteNode(large);
         },
         "2500000/2700000 1000000/1000000"},
        {"the item copied to unit 102 and deleted below 101",
         [this] {
             menuEntry(large, QStringLiteral("コピー(&C)"));
             menuEntry(other, QStringLiteral("貼り付け(&V)"));
             deleteNode(large);
         },
         "2500000/2700000 1000000/1300000"},
        {"the item moved up", [this] {
             click(large);
             clickButton("cmdMove_0");
         },
         "2500000/3000000 1000000/1000000"},
        {"unit 101 copied onto the group",
         [this] {
             menuEntry(unit, QStringLiteral("コピー(&C)"));
             menuEntry(group, QStringLiteral("貼り付け(&V)"));
         },
         // Its items are refused on the group: the copy holds none of them.
         "2500000/3000000 1000000/1000000 2500000/2500000", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KyoyoValueScreen* s = openWithTypedBreakdownPrice();
        ASSERT_NE(s, nullptr);
        click(group);
        ASSERT_EQ(column("T_MAN", unit, "F_HYOKAGAKU"), QStringLiteral("3000000"));

        c.act();
        s = openValueStep();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(onScreen(*s), c.expected);
        click(group);
        const std::string stored = storedUnits();
        for (int round = 1; round <= 2; ++round) {
            s = openValueStep();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(onScreen(*s), c.expected) << round;
            click(group);
            EXPECT_EQ(storedUnits(), stored) << "saved, round " << round;
            boxes.answer(ui::MsgResult::Ok);
            clickButton("cmdReCalc");
            EXPECT_EQ(storedUnits(), stored) << "recalculated, round " << round;
            window.close();
            window.open(reportFolder, report, QSize(1400, 950));
            EXPECT_EQ(storedUnits(), stored) << "reopened, round " << round;
        }
        window.close();
        EXPECT_EQ(boxes.count() - boxes.texts().filter(QStringLiteral("よろしいですか")).size(), c.refusals)
            << boxes.texts().join("/").toStdString();
        boxes.clear();
    }
}

// The shared-use bulk valuation from the report toolbar while the value
// screen is open: the items' new figures stay when that screen later closes,
// and the unit's typed breakdown price with them.
TEST_F(KyoyoTreeOperationsTest, TheBulkValuationOverAnOpenValueScreenKeepsItsFigures)
{
    KyoyoValueScreen* s = openWithTypedBreakdownPrice();
    ASSERT_NE(s, nullptr);

    window.main->DispToolbar(1);
    QAction* tool = window.main->Tool(QStringLiteral("ID_供用一括査定"));
    ASSERT_TRUE(tool && tool->isVisible());
    QWidget* button = nullptr;
    for (QObject* o : tool->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !qobject_cast<QMenu*>(w))
            button = w;
    ASSERT_NE(button, nullptr);
    ModalDriver modal;
    const bool shown = modal.run([&] { mouse::click(button); }, [&](QWidget* m) {
        auto* w = qobject_cast<frmWizKyoyo*>(m);
        ASSERT_NE(w, nullptr) << m->metaObject()->className();
        mouse::click(w->Items()->AllButton());
        mouse::click(w->NextButton());
        ASSERT_TRUE(keys::focus(w->Price()));
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(QStringLiteral("250000"));
        keys::enter();
        while (w->NextButton()->isEnabled())
            mouse::click(w->NextButton());
        mouse::click(w->StartButton());
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join("/").toStdString();
    click(group);

    QStringList items;
    for (std::int32_t node : {small, large})
        items << column("T_KYOYO", node, "F_KISO_KAKAKU") + QLatin1Char('|')
                     + column("T_KYOYO", node, "F_QUELBO_RITU") + QLatin1Char('|')
                     + column("T_KYOYO", node, "F_HYOKAGAKU");
    EXPECT_EQ(items.join(QLatin1Char(' ')).toStdString(), "250000|1|0 250000|1|0");
    s = openValueStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(onScreen(*s), "2500000/2500000 1000000/1000000");
}

// A paste refused before it changes anything leaves the open screen as it is.
TEST_F(KyoyoTreeOperationsTest, APasteRefusedBeforeAnyChangeLeavesTheOpenScreen)
{
    buildUnits();
    window.open(reportFolder, report, QSize(1400, 950));
    ASSERT_NE(window.tree, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("OTHER,x,1"));
    menuEntry(group, QStringLiteral("貼り付け(&V)"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("この形式はコピーできません。")});
    const QWidget* screen = FindLoadedForm(QStringLiteral("frmH01"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
}
