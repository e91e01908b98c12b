// The side that lost its report: a user of another machine took it over and
// holds it while 個別格差 0.55 stands typed, not saved, on the land screen
// here. Every command that leaves the open screen, given as a person gives
// it, shows one box naming the other machine (besides the question whether
// to take the report back, answered no) and stops: no dialog, no second box,
// and the screen stays with what was typed. The other machine's save is in
// the file. Each command twice: first through the connection that finds the
// report taken, then opened afresh.
#include "desktop/DesktopTreeTest.h"

#include "platform/controls/ImNumber.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "support/OtherMachineProcess.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolButton>

namespace {

class LostReportCommandsTest;

struct LostReportCommand {
    const char* name;  // of the test case
    void (*give)(LostReportCommandsTest&);
    bool again = true;  // its button still shows with the report held elsewhere
    bool asks = false;  // the screen's own close: then whether to throw the typing away
};

class LostReportCommandsTest : public DesktopTreeTest, public ::testing::WithParamInterface<LostReportCommand> {
public:
    void button(const char* name)
    {
        QPushButton* b = window.tree->button(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        desktop::click(b);
    }
    void tool(const char* id)
    {
        QToolButton* b = window.toolButton(QString::fromUtf8(id));
        ASSERT_NE(b, nullptr) << id;
        desktop::click(b);
    }
    // 終了 by the main window's close box.
    void closeMain() { desktop::closeBox(window.main); }
    // An entry of the pop-up menu the right button brings up over the land.
    void popup(const char* entry)
    {
        QMenu* menu = window.tree->popupMenu();
        view()->scrollToItem(land);
        const QRect r = view()->visualItemRect(land);
        desktop::rightClick(view()->viewport(), QPoint(r.left() + r.width() / 2, r.center().y()));
        ASSERT_TRUE(desktop::waitUntil([menu] { return menu->isVisible(); })) << "no pop-up";
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(entry))
                chosen = a;
        ASSERT_NE(chosen, nullptr) << entry;
        ASSERT_TRUE(chosen->isEnabled()) << entry;
        desktop::click(menu, menu->actionGeometry(chosen).center());
        ASSERT_TRUE(desktop::waitUntil([menu] { return !menu->isVisible(); }));
    }
    // The check box of the building beside the land.
    void checkBox()
    {
        QTreeWidgetItem* other = itemOf(checkedKey);
        ASSERT_NE(other, nullptr);
        view()->scrollToItem(other);
        QStyleOptionViewItem o;
        o.initFrom(view()->viewport());
        o.rect = view()->visualItemRect(other);
        o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                     QStyleOptionViewItem::HasDecoration;
        o.text = other->text(0);
        o.icon = other->icon(0);
        o.decorationSize = view()->iconSize().isValid() ? view()->iconSize() : QSize(16, 16);
        o.checkState = other->checkState(0);
        desktop::click(view()->viewport(),
                       view()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, view()).center());
    }
    // The close box on the land screen's own frame.
    void screenCloseBox()
    {
        QWidget* screen = FindLoadedForm(QStringLiteral("frmH30"));
        ASSERT_NE(screen, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        ASSERT_NE(frame, nullptr);
        desktop::click(frame, desktop::closeButtonOf(frame));
    }
    bool isChecked(const QString& key) const
    {
        QTreeWidgetItem* n = itemOf(key);
        return n && n->checkState(0) == Qt::Checked;
    }

    QTreeWidgetItem* land = nullptr;  // until the tree is built again
    QString checkedKey;               // the node whose check box is clicked
};

TEST_P(LostReportCommandsTest, OneBoxAndTheScreenStaysWithWhatWasTyped)
{
    // The land of group 書式0, a building beside it.
    QTreeWidgetItem* building = nullptr;
    for (QTreeWidgetItem* n : allItems())
        if (n->parent() && n->parent()->text(0).endsWith(QStringLiteral("：書式0"))) {
            if (n->text(0) == QStringLiteral("土地：1"))
                land = n;
            else if (n->text(0).endsWith(QStringLiteral("：2")))
                building = n;
        }
    ASSERT_NE(land, nullptr);
    ASSERT_NE(building, nullptr);
    const QString landKey = ctl::TreeView::key(land);
    checkedKey = ctl::TreeView::key(building);
    const bool checked = isChecked(checkedKey);
    ASSERT_TRUE(checked);
    clickNode(land);
    auto* screen = qobject_cast<ReportScreenFrame*>(FindLoadedForm(QStringLiteral("frmH30")));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(desktop::waitUntil([screen] { return screen->isVisible(); }));
    ctl::ImNumber* kobetu = screen->ImNumber1[2];  // 個別格差
    screen->ScrollToControl(kobetu);
    desktop::click(kobetu);
    ASSERT_TRUE(desktop::waitFocus(kobetu));
    desktop::key(0xff50);              // Home
    desktop::key(0xff57, false, true);  // Shift+End
    desktop::type(QStringLiteral("0.55"));
    const QString typed = kobetu->text();
    ASSERT_TRUE(typed.contains(QStringLiteral("55"))) << typed.toStdString();

    const QString path = QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb");
    OtherMachineProcess other(path);
    other.send("save 1");
    ASSERT_EQ(other.waitFor("saved="), "1");

    int questions = 0;
    QStringList discards;  // the question before a close throws the typing away
    QStringList shown;
    const ui::MsgHandler before = ui::setMsgHandler([&](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("電源が切れていて"))) {
            ++questions;
            return ui::MsgResult::No;
        }
        if (r.text.contains(QStringLiteral("破棄"))) {
            discards << r.text;
            // Enter, as a person in a hurry gives it.
            return ui::buttonResult(r.buttons, r.defaultButton);
        }
        shown << r.text;
        // A question that goes on (削除's) is not given.
        return r.buttons == ui::MsgButtons::Ok ? ui::MsgResult::Ok : ui::MsgResult::Cancel;
    });
    // A dialog that opens is the command going on: noted and closed.
    QStringList dialogs;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogs << FormClassName(d) + QLatin1Char(' ') + QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    poll.start();

    const struct {
        const char* what;
        int questions;
    } times[] = {{"its connection finds the report taken", 0}, {"opened afresh: asked, no", 1}};
    for (const auto& t : times) {
        SCOPED_TRACE(t.what);
        if (t.questions > 0) {
            if (!GetParam().again)
                break;
            // Back into the field between the two: a second click in one
            // place would be a double click.
            desktop::click(kobetu);
            ASSERT_TRUE(desktop::waitFocus(kobetu));
        }
        questions = 0;
        discards.clear();
        shown.clear();
        dialogs.clear();
        GetParam().give(*this);
        desktop::waitUntil([&] { return !shown.isEmpty(); }, 5000);
        ASSERT_NO_FATAL_FAILURE(activatedAgain());
        EXPECT_EQ(questions, t.questions) << shown.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("エラー番号：3045"))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("'PC-A'"))) << shown[0].toStdString();
        EXPECT_EQ(dialogs, QStringList());
        EXPECT_EQ(discards.size(), GetParam().asks ? 1 : 0) << discards.join(QLatin1Char('\n')).toStdString();
        for (const QString& q : discards)
            EXPECT_TRUE(q.contains(QStringLiteral("失われます"))) << q.toStdString();
        // The land screen stays, in front, with what was typed.
        ASSERT_EQ(FindLoadedForm(QStringLiteral("frmH30")), screen);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(kobetu->text(), typed);
        EXPECT_EQ(ctl::TreeView::key(view()->currentItem()), landKey);
        land = itemOf(landKey);
        EXPECT_EQ(isChecked(checkedKey), checked) << "the check box stays as it was";
    }
    poll.stop();
    ui::setMsgHandler(before);

    other.send("close");
    ASSERT_EQ(other.waitFor("closed"), "");
    dao::Database db = dao::Database::open(path);
    dao::Recordset theirs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM T_OTHER WHERE F_CODE = 1"));
    EXPECT_EQ(theirs.value(0).intValue(), 1);
    dao::Recordset mine = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM T_TOTI WHERE F_KOBETU_RITU = 0.55"));
    EXPECT_EQ(mine.value(0).intValue(), 0);
}

const LostReportCommand kLostReportCommands[] = {
    {"Delete", [](LostReportCommandsTest& t) { t.button("cmdDel"); }},
    {"Add", [](LostReportCommandsTest& t) { t.button("cmdAdd"); }},
    {"Rename", [](LostReportCommandsTest& t) { t.button("cmdEdit"); }},
    {"MoveDown", [](LostReportCommandsTest& t) { t.button("cmdMove_1"); }},
    {"Settings", [](LostReportCommandsTest& t) { t.button("cmdDlgOption"); }},
    {"LandRateWizard", [](LostReportCommandsTest& t) { t.button("sspMenu_3"); }},
    // Hidden while another machine holds the report.
    {"SharedUseWizard", [](LostReportCommandsTest& t) { t.tool("ID_供用一括査定"); }, false},
    {"CopyAndPaste",
     [](LostReportCommandsTest& t) {
         t.popup("コピー(&C)");
         t.popup("貼り付け(&V)");
     }},
    {"CheckBoxOfAnotherNode", [](LostReportCommandsTest& t) { t.checkBox(); }},
    {"Back", [](LostReportCommandsTest& t) { t.tool("ID_FOLDER_CLOSEALL"); }},
    {"QuitByTheCloseBox", [](LostReportCommandsTest& t) { t.closeMain(); }},
    // With a report open the user's only way out of the screen.
    {"ScreenCloseBox", [](LostReportCommandsTest& t) { t.screenCloseBox(); }, true, true},
    {"OwnerWizard", [](LostReportCommandsTest& t) { t.button("sspMenu_0"); }},
    {"GroupWizard", [](LostReportCommandsTest& t) { t.button("sspMenu_2"); }},
};

INSTANTIATE_TEST_SUITE_P(Commands, LostReportCommandsTest, ::testing::ValuesIn(kLostReportCommands),
                         [](const ::testing::TestParamInfo<LostReportCommand>& info) { return std::string(info.param.name); });

}  // namespace
