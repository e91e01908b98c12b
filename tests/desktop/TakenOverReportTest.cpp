// A report screen whose report a user of another machine took over, told
// wrongly that this one was off: each 保存 asks at most once whether to take
// it back, and "No" shows one box naming the holder; the windows activated
// meanwhile ask nothing. "Yes" saves, and the one lock beside the file is
// this program's.
#include "desktop/DesktopTreeTest.h"

#include "document/ItemRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "shell/frmProperty.h"
#include "support/MsgHandlerScope.h"
#include "support/FileContents.h"
#include "support/LineProcess.h"
#include "support/ModalPoll.h"
#include "support/OtherMachineLock.h"
#include "support/OtherMachineProcess.h"
#include "support/ShareThatGoesAway.h"
#include "screens/general/frmDlgKobetu.h"
#include "screens/general/frmH14.h"
#include "screens/income/frmDlgRateK.h"
#include "screens/income/frmH70.h"
#include "screens/land/TotiScreen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QMdiSubWindow>
#include <QAbstractButton>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The other machine, on the same share: this test program run again, with
// locks that do not reach across processes and the machine name "PC-A". Its
// user takes the report over when asked (until told "no"); it answers each
// line: "save N" a row of its own ("saved=N", or "failed=" the error and
// "why=" its text), "close" ("closed"), "open" an open that only looks, as
// the home screen's list makes it ("opened=" 1 or 0, "asked=" the questions), "set ..." a
// column of rows and "stamp N" the report's update time ("set=" the rows).
constexpr char kOtherMachine[] = "QS_DESKTOP_OTHER_MACHINE";

using OtherMachine = OtherMachineProcess;

class TakenOverReportTest : public DesktopTreeTest {
protected:
    // The lock of the other machine in place of this program's, as its taking over leaves it.
    void takenOverByTheOtherMachine(const QString& lockPath)
    {
        const QByteArray other = otherMachineLock();
        ASSERT_TRUE(QFile::remove(lockPath));
        ASSERT_TRUE(writeFileContents(lockPath, other));
    }
    // The take-over question answered as told, any other question no; the boxes shown besides.
    struct Boxes {
        ui::MsgResult answer = ui::MsgResult::No;
        int questions = 0;
        QStringList shown;
    };
    static ui::MsgHandler record(Boxes& b)
    {
        return [&b](const ui::MsgRequest& r) {
            if (r.text.contains(QStringLiteral("電源が切れていて"))) {
                ++b.questions;
                return b.answer;
            }
            if (r.buttons != ui::MsgButtons::Ok)
                return ui::MsgResult::No;  // 再計算しますか？
            b.shown << r.text;
            return ui::MsgResult::Ok;
        };
    }
};

TEST_F(TakenOverReportTest, EachSaveAsksOnceANoShowsOneBoxAndAYesSavesUnderThisProgramsLock)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH10"));  // the cover
    ASSERT_NE(screen, nullptr);
    const QString lockPath = dao::DbLockFile::lockPathOf(QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb"));
    ASSERT_TRUE(QFileInfo::exists(lockPath));
    ASSERT_NO_FATAL_FAILURE(takenOverByTheOtherMachine(lockPath));
    // Something typed, for the save to write.
    ctl::ImText* typed = screen->ImText1[17];
    screen->ScrollToControl(typed);
    desktop::click(typed);
    ASSERT_TRUE(desktop::waitFocus(typed));
    desktop::type(QStringLiteral("12"));
    ASSERT_EQ(typed->text(), QStringLiteral("12"));
    QToolButton* save = window.toolButton(QStringLiteral("ID_FILE_SAVE"));
    ASSERT_NE(save, nullptr);

    // The first save's connection finds the lock taken: its one box, and the
    // windows activated after it ask nothing. Each later save opens the file
    // again and asks once; a "No" shows one box. Typing into a field between
    // two saves asks nothing either.
    const struct {
        const char* what;
        int questions;
        ui::MsgResult answer;
        int boxes;  // besides the question
    } saves[] = {
        {"its connection finds the lock taken", 0, ui::MsgResult::No, 1},
        {"opened again: asked, no", 1, ui::MsgResult::No, 1},
        {"again: asked, no", 1, ui::MsgResult::No, 1},
        {"again: asked, yes", 1, ui::MsgResult::Yes, 0},
    };
    Boxes b;
    const ui::MsgHandler before = ui::setMsgHandler(record(b));
    for (const auto& s : saves) {
        SCOPED_TRACE(s.what);
        b = Boxes{s.answer, 0, {}};
        desktop::click(save);
        ASSERT_TRUE(desktop::waitUntil([&] { return b.questions + b.shown.size() >= s.questions + s.boxes; }));
        ASSERT_NO_FATAL_FAILURE(activatedAgain());
        desktop::click(typed);
        ASSERT_TRUE(desktop::waitFocus(typed));
        desktop::type(QStringLiteral("3"));
        ASSERT_NO_FATAL_FAILURE(activatedAgain());
        EXPECT_EQ(b.questions, s.questions);
        EXPECT_EQ(b.shown.size(), s.boxes) << b.shown.join(QLatin1Char('\n')).toStdString();
        for (const QString& t : b.shown)
            EXPECT_TRUE(t.contains(QStringLiteral("'PC-A'"))) << t.toStdString();
    }
    ui::setMsgHandler(before);
    const QStringList locks =
        QFileInfo(lockPath).dir().entryList({QFileInfo(lockPath).fileName() + QLatin1Char('*')}, QDir::Files);
    EXPECT_EQ(locks, QStringList{QFileInfo(lockPath).fileName()});
    EXPECT_TRUE(fileContents(lockPath).contains("pid=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
}


// A screen whose load could not have the report (its loader was told no by
// the user) shows one box, none naming a missing object, takes no typing as
// if it showed the report, and its 保存 reads the report again.
TEST_F(TakenOverReportTest, AScreenThatCouldNotLoadTakesNoTypingAndItsSaveReadsItAgain)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(screen, nullptr);
    ctl::ImText* typed = screen->ImText1[17];
    screen->ScrollToControl(typed);
    desktop::click(typed);
    ASSERT_TRUE(desktop::waitFocus(typed));
    desktop::type(QStringLiteral("45"));
    QToolButton* save = window.toolButton(QStringLiteral("ID_FILE_SAVE"));
    ASSERT_NE(save, nullptr);
    desktop::click(save);  // stored while the report is this program's
    ASSERT_TRUE(desktop::waitUntil([&] { return !screen->SaveFailed(); }));
    const QString lockPath = dao::DbLockFile::lockPathOf(QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb"));
    ASSERT_NO_FATAL_FAILURE(takenOverByTheOtherMachine(lockPath));

    Boxes b;
    const ui::MsgHandler before = ui::setMsgHandler(record(b));
    desktop::click(save);  // its connection finds the lock taken, and is lost
    ASSERT_TRUE(desktop::waitUntil([&] { return b.shown.size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    b = Boxes{};
    // Read again by the program (as the tree window does) while the file is the other machine's.
    dao::DbLockFile::askAgain();
    screen->Load_Data();
    EXPECT_TRUE(screen->LoadFailed());
    EXPECT_EQ(b.questions, 1);
    ASSERT_EQ(b.shown.size(), 1) << b.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.shown[0].contains(QStringLiteral("'PC-A'"))) << b.shown[0].toStdString();
    desktop::click(typed);
    desktop::type(QStringLiteral("9"));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    EXPECT_NE(typed->text(), QStringLiteral("9"));
    EXPECT_FALSE(typed->text().contains(QLatin1Char('9')));

    // 保存, the report taken back: read again, as the file holds it.
    b = Boxes{ui::MsgResult::Yes, 0, {}};
    desktop::click(save);
    ASSERT_TRUE(desktop::waitUntil([&] { return !screen->LoadFailed(); }));
    EXPECT_EQ(b.questions, 1);
    EXPECT_EQ(b.shown, QStringList());
    EXPECT_EQ(typed->text(), QStringLiteral("45"));
    desktop::click(typed);
    ASSERT_TRUE(desktop::waitFocus(typed));
    ui::setMsgHandler(before);
}

// The other machine took the report over, saved and keeps it, while this
// one shows the cover with something typed: the window brought to the front
// shows nothing (no command of the user's); the next command shows one box
// naming the holder, and the cover stays with what was typed.
TEST_F(TakenOverReportTest, AWindowBroughtToTheFrontWhileTheOtherMachineHoldsTheReportShowsNothing)
{
    ReportScreenFrame* cover = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(cover, nullptr);
    const QString path = QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb");
    ctl::ImText* typed = cover->ImText1[17];
    cover->ScrollToControl(typed);
    desktop::click(typed);
    ASSERT_TRUE(desktop::waitFocus(typed));
    desktop::type(QStringLiteral("12"));
    QTreeWidgetItem* elsewhere = nullptr;
    for (QTreeWidgetItem* n : allItems())
        if (!elsewhere && !screenNameOf(n).isEmpty() && screenNameOf(n) != QLatin1String("frmH10"))
            elsewhere = n;
    ASSERT_NE(elsewhere, nullptr);

    OtherMachine other(path);
    other.send("save 1");
    ASSERT_EQ(other.waitFor("saved="), "1");

    Boxes b;
    const ui::MsgHandler before = ui::setMsgHandler(record(b));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(activatedAgain());
        EXPECT_EQ(b.questions, 0);
        EXPECT_EQ(b.shown.size(), 0) << b.shown.join(QLatin1Char('\n')).toStdString();
    }
    view()->scrollToItem(elsewhere);
    desktop::click(view()->viewport(), view()->visualItemRect(elsewhere).center());
    const bool told = desktop::waitUntil([&] { return !b.shown.isEmpty(); });
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    ui::setMsgHandler(before);
    ASSERT_TRUE(told);
    ASSERT_EQ(b.shown.size(), 1) << b.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.shown[0].startsWith(QStringLiteral("エラー番号：3045"))) << b.shown[0].toStdString();
    EXPECT_TRUE(b.shown[0].contains(QStringLiteral("'PC-A'"))) << b.shown[0].toStdString();
    EXPECT_LE(b.questions, 1);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH10")), cover);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(typed->text(), QStringLiteral("12"));
}

// A report file gone from its folder (the share went away) is named at a
// tree click, once, and the screen in front stays.
TEST_F(TakenOverReportTest, ATreeClickToAReportFileGoneFromItsFolderNamesItAndKeepsTheScreen)
{
    ReportScreenFrame* cover = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(cover, nullptr);
    QTreeWidgetItem* elsewhere = nullptr;
    for (QTreeWidgetItem* n : allItems())
        if (!elsewhere && !screenNameOf(n).isEmpty() && screenNameOf(n) != QLatin1String("frmH10"))
            elsewhere = n;
    ASSERT_NE(elsewhere, nullptr);
    const QString path = QDir(data).filePath(QStringLiteral("QsHyoka.mdb"));
    const QString away = path + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(path, away));
    Boxes b;
    const ui::MsgHandler before = ui::setMsgHandler(record(b));
    view()->scrollToItem(elsewhere);
    desktop::click(view()->viewport(), view()->visualItemRect(elsewhere).center());
    const bool told = desktop::waitUntil([&] { return !b.shown.isEmpty(); });
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    ui::setMsgHandler(before);
    ASSERT_TRUE(QFile::rename(away, path));
    ASSERT_TRUE(told);
    ASSERT_EQ(b.shown.size(), 1) << b.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.shown[0].startsWith(QStringLiteral("エラー番号：3024"))) << b.shown[0].toStdString();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH10")), cover);
    EXPECT_TRUE(cover->isVisible());
}


// 文章作成 of a building screen stores the screen and composes its text
// from the file: on the side that lost the report the save's one box is all;
// once the other machine let go, the save goes on the connection opened
// anew (storing the typed over the other machine's save, which changed
// nothing typed here, with no box) and the text is made through it.
TEST_F(TakenOverReportTest, TheBuildingTextButtonOnTheSideThatLostTheReportShowsOneBox)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH40"));
    ASSERT_NE(screen, nullptr);
    QAbstractButton* make = nullptr;
    for (auto* b : screen->findChildren<ctl::SSCommand*>(QStringLiteral("cmdBun1")))
        if (ctl::arrayIndex(b) == 0)
            make = b;
    ASSERT_NE(make, nullptr);
    const QString path = QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb");
    const std::int32_t node = screen->Node();
    const auto stored = [&] {
        dao::Database db = dao::Database::open(path);
        dao::Recordset rs =
            db.openSnapshot(QStringLiteral("SELECT F_ZANKA_RITU FROM T_TATE WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? QStringLiteral("(no row)") : rs.value(0).toString();
    };
    OtherMachine other(path);
    other.send("save 1");
    ASSERT_EQ(other.waitFor("saved="), "1");

    int questions = 0;
    QStringList shown;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("電源が切れていて"))) {
            ++questions;
            return ui::MsgResult::No;
        }
        shown << r.text;
        return r.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::buttonResult(r.buttons, r.defaultButton);
    });
    // Connected after the screen's own: set once the command has returned.
    const auto clickMake = [&] {
        bool ran = false;
        const QMetaObject::Connection c = QObject::connect(make, &QAbstractButton::clicked, [&ran] { ran = true; });
        screen->ScrollToControl(make);
        desktop::click(make);
        const bool done = desktop::waitUntil([&] { return ran; }, 60000);
        QObject::disconnect(c);
        ASSERT_TRUE(done);
        ASSERT_NO_FATAL_FAILURE(activatedAgain());
    };
    for (const auto& [what, asked] : {std::pair{"the save finds the report taken", 0}, {"asked, no", 1}}) {
        SCOPED_TRACE(what);
        questions = 0;
        shown.clear();
        ASSERT_NO_FATAL_FAILURE(clickMake());
        EXPECT_EQ(questions, asked);
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("エラー番号：3045"))) << shown[0].toStdString();
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH40")), screen);
    }
    other.send("close");
    ASSERT_EQ(other.waitFor("closed"), QByteArray());
    ctl::ImNumber* rate = screen->ImNumber1[20];
    screen->ScrollToControl(rate);
    ASSERT_TRUE(desktop::typeOver(rate, QStringLiteral("15")));
    questions = 0;
    shown.clear();
    ASSERT_NO_FATAL_FAILURE(clickMake());
    EXPECT_EQ(questions, 0);
    // The other machine's save changed nothing the screen typed: stored with no box.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(), QStringLiteral("15"));
    EXPECT_EQ(rate->value(), 15);
}

// The other machine takes the report over while this one works on its cover;
// the user here goes on: each command shows at most one box besides the
// take-over question (which comes once a command, and never at a window
// merely brought to the front), and no 3420; the cover stays, with what was
// typed, whenever the report cannot be had. Taking the report back, after
// the other machine saved elsewhere in it, saves what the cover shows;
// going home from it lets it go for the other machine. Every save either side was told was done is in the file.
TEST_F(TakenOverReportTest, TheSideThatLostTheReportGetsOneBoxPerCommandAndKeepsItsScreen)
{
    ReportScreenFrame* cover = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(cover, nullptr);
    const QString path = QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb");
    ctl::ImText* typed = cover->ImText1[17];
    cover->ScrollToControl(typed);
    desktop::click(typed);
    ASSERT_TRUE(desktop::waitFocus(typed));
    desktop::type(QStringLiteral("12"));
    QList<QTreeWidgetItem*> elsewhere;  // nodes whose screen is another
    for (QTreeWidgetItem* n : allItems())
        if (!screenNameOf(n).isEmpty() && screenNameOf(n) != QLatin1String("frmH10") && elsewhere.size() < 2)
            elsewhere << n;
    ASSERT_EQ(elsewhere.size(), 2);
    // Two clicks in one place would be a double click.
    const auto clickNode = [this](QTreeWidgetItem* n) {
        view()->scrollToItem(n);
        const QRect r = view()->visualItemRect(n);
        desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
    };

    OtherMachine other(path);
    other.send("save 1");
    ASSERT_EQ(other.waitFor("saved="), "1");

    Boxes b;
    const ui::MsgHandler before = ui::setMsgHandler([&b](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("電源が切れていて"))) {
            ++b.questions;
            return b.answer;
        }
        b.shown << r.text;
        // The recalculation's confirmation is given; so is a recalculation before a preview.
        return r.buttons == ui::MsgButtons::OkCancel ? ui::MsgResult::Ok : ui::MsgResult::Yes;
    });
    const auto clickTool = [this](const char* id) {
        return [this, id] {
            QToolButton* t = window.toolButton(QString::fromUtf8(id));
            ASSERT_NE(t, nullptr) << id;
            desktop::click(t);
        };
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int questions;
        ui::MsgResult answer;
        QStringList boxes;  // the beginnings of the boxes besides the question
    } actions[] = {
        {"a tree click: the cover's save finds the report taken", [&] { clickNode(elsewhere[0]); }, 0,
         ui::MsgResult::No, {QStringLiteral("エラー番号：3045")}},
        {"another tree click: asked, no", [&] { clickNode(elsewhere[1]); }, 1, ui::MsgResult::No,
         {QStringLiteral("エラー番号：3045")}},
        {"the window brought to the front", [&] { activatedAgain(); }, 0, ui::MsgResult::No, {}},
        {"再計算: asked, no", clickTool("ID_再計算"), 1, ui::MsgResult::No,
         {QStringLiteral("すべて再計算します。"), QStringLiteral("エラー番号：3045")}},
        {"プレビュー: asked, no", clickTool("ID_FILE_PREVIEW"), 1, ui::MsgResult::No,
         {QStringLiteral("エラー番号：3045")}},
        {"the window brought to the front again", [&] { activatedAgain(); }, 0, ui::MsgResult::No, {}},
        // What the other machine saved changed the report since the cover
        // was read, but nothing typed on it: what was typed is stored, unasked.
        {"保存: asked, yes", clickTool("ID_FILE_SAVE"), 1, ui::MsgResult::Yes, {}},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        b = Boxes{a.answer, 0, {}};
        a.act();
        ASSERT_TRUE(desktop::waitUntil([&] { return b.questions + b.shown.size() >= a.questions + a.boxes.size(); }));
        ASSERT_NO_FATAL_FAILURE(activatedAgain());
        EXPECT_EQ(b.questions, a.questions);
        ASSERT_EQ(b.shown.size(), a.boxes.size()) << b.shown.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < b.shown.size(); ++i) {
            EXPECT_TRUE(b.shown[i].startsWith(a.boxes[i])) << b.shown[i].toStdString();
            if (b.shown[i].contains(QStringLiteral("3045")))
                EXPECT_TRUE(b.shown[i].contains(QStringLiteral("'PC-A'"))) << b.shown[i].toStdString();
        }
        // The cover stays, as it was left, with what was typed.
        ASSERT_EQ(FindLoadedForm(QStringLiteral("frmH10")), cover);
        EXPECT_TRUE(cover->isVisible());
        EXPECT_FALSE(cover->LoadFailed());
        EXPECT_EQ(typed->text(), QStringLiteral("12"));
    }

    // Taken back: the other machine's save is refused naming this one, and
    // another save here goes in.
    other.send("save 2");
    EXPECT_EQ(other.waitFor("failed="), "3045");
    EXPECT_TRUE(QString::fromUtf8(other.waitFor("why=")).contains(QSysInfo::machineHostName()));
    desktop::click(typed);
    ASSERT_TRUE(desktop::waitFocus(typed));
    desktop::type(QStringLiteral("3"));
    b = Boxes{};
    desktop::click(window.toolButton(QStringLiteral("ID_FILE_SAVE")));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    EXPECT_EQ(b.questions + b.shown.size(), 0) << b.shown.join(QLatin1Char('\n')).toStdString();

    // 戻る lets the report go, taken over as it was: the other machine's
    // list opens it without a question.
    desktop::click(window.toolButton(QStringLiteral("ID_FOLDER_CLOSEALL")));
    ASSERT_TRUE(desktop::waitUntil([] { return !FindLoadedForm(QStringLiteral("frmH10")); }));
    EXPECT_FALSE(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)));
    other.send("open");
    EXPECT_EQ(other.waitFor("opened="), "1");
    EXPECT_EQ(other.waitFor("asked="), "0");
    EXPECT_EQ(b.questions + b.shown.size(), 0) << b.shown.join(QLatin1Char('\n')).toStdString();
    ui::setMsgHandler(before);

    dao::Database db = dao::Database::open(path);
    dao::Recordset theirs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_OTHER"));
    ASSERT_FALSE(theirs.eof());
    EXPECT_EQ(theirs.value(0).intValue(), 1);
    theirs.moveNext();
    EXPECT_TRUE(theirs.eof());
    dao::Recordset mine = db.openSnapshot(QStringLiteral("SELECT F_SEIRI_NO FROM T_HYODAI WHERE F_LINK_CODE = ?"),
                                          {vb::Variant(report)});
    ASSERT_FALSE(mine.eof());
    EXPECT_EQ(mine.value(0).toString(), QStringLiteral("123"));
}

// Every way of leaving a screen after the other machine saved the report
// and let it go (or went off, its lock then taken over on the user's word):
// the other machine's save stays in the file, the screen is read again, and
// one box per action says so (besides the take-over question and the
// confirmations the command asks), naming the machine and listing what was
// typed; only the user's yes to that box stores it over the other's save.
enum class Way { TreeClick, Save, Recalc, Preview, Back, MainClose, ScreenClose, NextStep, Delete };
enum class Other { SavedAndLetGo, SavedAndWentOff };

struct LeaveCase {
    const char* name;
    Way way;
    bool land;  // the land's 個別格差, else the cover's サブタイトル
    Other other;
    bool typed;
    bool overwrite;  // the answer to the box
};

class OtherMachineSavesTest : public TakenOverReportTest {
protected:
    // The other machine lets go whole (it moves no lock aside meanwhile):
    // taking the report back need not wait long for a lock to show; and this
    // program, which rewrites its lock often, sees it take the report over soon.
    void SetUp() override
    {
        dao::DbLockFile::setNoWholeLockWait(300);
        dao::DbLockFile::setRefreshInterval(200);
        TakenOverReportTest::SetUp();
    }
    void TearDown() override
    {
        TakenOverReportTest::TearDown();
        dao::DbLockFile::setNoWholeLockWait(0);
        dao::DbLockFile::setRefreshInterval(0);
    }
    QString reportPath() const { return QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb"); }
    // A column of the report's cover row as the file holds it.
    QString coverStored(const QString& column) const
    {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_HYODAI WHERE F_LINK_CODE = ?").arg(column), {vb::Variant(report)});
        return rs.eof() ? QStringLiteral("(no row)") : rs.value(0).toString();
    }
    // The other machine takes the report over, stores the cover's columns
    // (column, value) and lets go, once this program has seen it in its place.
    void otherMachineSetsCover(const std::vector<std::pair<QString, QString>>& values)
    {
        bool takerSeen = false;
        dao::LockPrimitive::setStepHook([&takerSeen](dao::LockPrimitive::Step s) {
            if (s == dao::LockPrimitive::Step::TakerSeen)
                takerSeen = true;
        });
        OtherMachine other(reportPath());
        for (const auto& [column, value] : values) {
            other.send(QStringLiteral("set T_HYODAI %1 %2 0 %3").arg(column).arg(report).arg(value).toUtf8());
            ASSERT_EQ(other.waitFor("set="), "1");
        }
        EXPECT_TRUE(desktop::waitUntil([&] { return takerSeen; }, 30000));
        dao::LockPrimitive::setStepHook(nullptr);
        other.send("close");
        ASSERT_EQ(other.waitFor("closed"), QByteArray());
    }
    // The other machine takes the report over, runs each "set" command and
    // lets go, once this program has seen it in its place.
    void otherMachineSets(const QStringList& commands)
    {
        bool takerSeen = false;
        dao::LockPrimitive::setStepHook([&takerSeen](dao::LockPrimitive::Step s) {
            if (s == dao::LockPrimitive::Step::TakerSeen)
                takerSeen = true;
        });
        OtherMachine other(reportPath());
        for (const QString& command : commands) {
            other.send(command.toUtf8());
            ASSERT_EQ(other.waitFor("set="), "1") << command.toStdString();
        }
        EXPECT_TRUE(desktop::waitUntil([&] { return takerSeen; }, 30000));
        dao::LockPrimitive::setStepHook(nullptr);
        other.send("close");
        ASSERT_EQ(other.waitFor("closed"), QByteArray());
    }
    // The key of a property with nothing under it, other than `besides`: the
    // other machine's deletion of it leaves no row behind.
    QString leafPropertyKey(const QString& besides = QString()) const
    {
        QString key;
        for (QTreeWidgetItem* n : allItems())
            if (ctl::TreeView::key(n).startsWith(QLatin1Char('$')) && ctl::TreeView::key(n) != besides &&
                !screenNameOf(n).isEmpty() && n->childCount() == 0 && n->parent() && n->parent()->parent())
                key = ctl::TreeView::key(n);
        return key;
    }
    void saveScreen(ReportScreenFrame* screen)
    {
        QToolButton* save = window.toolButton(QStringLiteral("ID_FILE_SAVE"));
        ASSERT_NE(save, nullptr);
        // 保存 stores the screen in front: once the main window has it so.
        ASSERT_TRUE(desktop::waitUntil([&] { return window.main->ActiveChild() == screen; }));
        desktop::click(save);
    }
};

// The other machine changed three fields of the cover, this program's user
// typed one of them too and stores it over the change: the typed one is
// stored, the other machine's other changes stay.
TEST_F(OtherMachineSavesTest, AYesToTheBoxStoresOnlyWhatWasTyped)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(screen, nullptr);
    {
        ui::MsgRecorder none;
        ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
        ASSERT_TRUE(desktop::waitUntil([&] { return coverStored(QStringLiteral("F_LINK_CODE")) != QStringLiteral("(no row)"); }));
    }
    screen->ScrollToControl(screen->ImText1[3]);
    ASSERT_TRUE(desktop::typeOver(screen->ImText1[3], QStringLiteral("TANTO2")));
    ASSERT_EQ(screen->ImText1[3]->text(), QStringLiteral("TANTO2"));
    // It changed the typed field too: the box asks.
    ASSERT_NO_FATAL_FAILURE(otherMachineSetsCover({{QStringLiteral("F_SUB_TITLE"), QStringLiteral("SUBA8")},
                                                   {QStringLiteral("F_SAIBAN_NAME"), QStringLiteral("COURT8")},
                                                   {QStringLiteral("F_TANTO_NAME"), QStringLiteral("TANTO8")}}));

    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return r.text.contains(QStringLiteral("で変更されました")) ? ui::MsgResult::Yes
                                                                  : ui::buttonResult(r.buttons, r.defaultButton);
    });
    ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
    ASSERT_TRUE(desktop::waitUntil([&] { return coverStored(QStringLiteral("F_TANTO_NAME")) == QStringLiteral("TANTO2"); },
                                   60000))
        << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(coverStored(QStringLiteral("F_SUB_TITLE")), QStringLiteral("SUBA8"));
    EXPECT_EQ(coverStored(QStringLiteral("F_SAIBAN_NAME")), QStringLiteral("COURT8"));
    EXPECT_EQ(screen->ImText1[27]->text(), QStringLiteral("SUBA8"));
    EXPECT_EQ(screen->ImText1[3]->text(), QStringLiteral("TANTO2"));
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("TANTO2"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("コンピュータ 'PC-A' での変更を上書き"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("[いいえ]を選ぶと"))) << boxes[0].toStdString();
}

// The other machine takes a building out of the report and lets go; here
// the tree, read before that, gets a click on a land's check box. The tree
// is not written back over the change (the building stays out of the file),
// it is read again without the building, one box says so, and the click
// changes nothing.
TEST_F(OtherMachineSavesTest, ATreeReadBeforeTheOtherMachineChangedItIsReadAgainNotWrittenBack)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(screen, nullptr);
    QString landKey;
    for (QTreeWidgetItem* n : allItems())
        if (landKey.isEmpty() && screenNameOf(n) == QLatin1String("frmH30"))
            landKey = ctl::TreeView::key(n);
    const QString goneKey = leafPropertyKey(landKey);
    ASSERT_TRUE(goneKey.startsWith(QLatin1Char('$')) && landKey.startsWith(QLatin1Char('$')));
    const auto stored = [&](const QString& sql, const dao::Params& params) {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(sql, params);
        return rs.eof() ? -1 : rs.value(0).intValue();
    };
    const auto nodes = [&] {
        return stored(QStringLiteral("SELECT COUNT(*) FROM T_TREE WHERE F_LINK_CODE = ?"), {vb::Variant(report)});
    };
    const std::int32_t landCode = landKey.mid(1).toInt();
    const auto landChecked = [&] {
        return stored(QStringLiteral("SELECT F_HYOKA_CHK FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ?"),
                      {vb::Variant(report), vb::Variant(landCode)});
    };
    const int before = nodes();
    const int checkedBefore = landChecked();
    ASSERT_NO_FATAL_FAILURE(
        otherMachineSets({QStringLiteral("set T_TREE F_LINK_CODE %1 0 0 F_CODE=%2").arg(report).arg(goneKey.mid(1))}));
    ASSERT_EQ(nodes(), before - 1);

    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    QTreeWidgetItem* land = view()->node(landKey);
    ASSERT_NE(land, nullptr);
    const bool shownChecked = ctl::TreeView::isChecked(land);
    view()->scrollToItem(land);
    desktop::click(view()->viewport(), view()->checkBoxRect(land).center());
    ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes[0], QStringLiteral("物件ツリーを読み込んだ後に、報告書がコンピュータ 'PC-A' で変更されました。\r\n"
                                       "物件ツリーを読み直しました。"));
    EXPECT_EQ(nodes(), before - 1);
    EXPECT_EQ(view()->node(goneKey), nullptr);
    ASSERT_NE(view()->node(landKey), nullptr);
    EXPECT_EQ(ctl::TreeView::isChecked(view()->node(landKey)), shownChecked);
    EXPECT_EQ(landChecked(), checkedBefore);

    // On the tree read again the click does what it says (a press elsewhere
    // first: two in one place would be a double click).
    boxes.clear();
    desktop::click(screen, QPoint(screen->width() / 2, 20));
    land = view()->node(landKey);
    view()->scrollToItem(land);
    desktop::click(view()->viewport(), view()->checkBoxRect(land).center());
    EXPECT_TRUE(desktop::waitUntil([&] { return landChecked() != checkedBefore; }, 60000));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(nodes(), before - 1);
    ASSERT_NE(view()->node(landKey), nullptr);
    EXPECT_EQ(ctl::TreeView::isChecked(view()->node(landKey)), !shownChecked);
}

// The same tree, read before the other machine took a property out, gets
// 次ｽﾃｯﾌﾟへ of the screen in front: the tree is read again, one box says so,
// and the screen stays; pressed again, the button goes to the next step.
TEST_F(OtherMachineSavesTest, TheStepButtonOnATreeTheOtherMachineChangedReadsItAgainFirst)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(screen, nullptr);
    const QString goneKey = leafPropertyKey();
    ASSERT_TRUE(goneKey.startsWith(QLatin1Char('$')));
    ASSERT_NO_FATAL_FAILURE(
        otherMachineSets({QStringLiteral("set T_TREE F_LINK_CODE %1 0 0 F_CODE=%2").arg(report).arg(goneKey.mid(1))}));
    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    ctl::SSCommand* next = nullptr;
    for (auto* b : screen->findChildren<ctl::SSCommand*>(QStringLiteral("sspMove")))
        if (ctl::arrayIndex(b) == 1)
            next = b;
    ASSERT_NE(next, nullptr);
    desktop::click(next);
    ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    EXPECT_TRUE(desktop::waitUntil([&] { return view()->node(goneKey) == nullptr; }));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("物件ツリーを読み込んだ後に、報告書がコンピュータ 'PC-A' で変更されました。\r\n"
                                                "物件ツリーを読み直しました。")});
    EXPECT_EQ(window.main->ActiveChild(), screen);

    boxes.clear();
    desktop::click(next);
    EXPECT_TRUE(desktop::waitUntil([&] { return window.main->ActiveChild() != screen; }, 60000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
}

// The other machine takes the land this program's screen shows out of the
// report (its tree node and its row) and lets go, a figure typed here
// meanwhile. 保存 stores nothing, asks nothing: no row of a land that is no
// more, one box that names what was typed; the tree is read again without it. A second
// 保存 says why it stores nothing, and a click on another node leaves the
// screen with no more boxes.
TEST_F(OtherMachineSavesTest, AScreenWhosePropertyTheOtherMachineDeletedStoresNoRowForIt)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH30"), 1);
    ASSERT_NE(screen, nullptr);
    const std::int32_t node = screen->Node();
    const QString key = QLatin1Char('$') + QString::number(node);
    ASSERT_NE(view()->node(key), nullptr);
    const auto rows = [&] {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT COUNT(*) FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
            {vb::Variant(report), vb::Variant(node)});
        return rs.value(0).intValue();
    };
    {
        // The land's row is made by its first save.
        ui::MsgRecorder none;
        ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
        ASSERT_TRUE(desktop::waitUntil([&] { return rows() == 1; }, 60000));
        EXPECT_EQ(none.count(), 0) << none.texts().join(QLatin1Char('\n')).toStdString();
    }
    auto* field = static_cast<ctl::ImEdit*>(screen->ImNumber1[2]);
    screen->ScrollToControl(field);
    ASSERT_TRUE(desktop::typeOver(field, QStringLiteral("0.55")));
    // As its tree's deletion leaves the file: neither node nor row.
    ASSERT_NO_FATAL_FAILURE(
        otherMachineSets({QStringLiteral("set T_TREE F_LINK_CODE %1 0 0 F_CODE=%2").arg(report).arg(node),
                          QStringLiteral("set T_TOTI F_LINK_CODE %1 %2 0").arg(report).arg(node)}));
    ASSERT_EQ(rows(), 0);

    // A user who would keep what was typed says yes to a question.
    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return r.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::buttonResult(r.buttons, r.defaultButton);
    });
    ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
    ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    EXPECT_TRUE(desktop::waitUntil([&] { return view()->node(key) == nullptr; }));
    // Its node was the one selected: the tree's buttons have nothing to act on.
    auto* del = FindLoadedForm(QStringLiteral("frmMenu"))->findChild<QPushButton*>(QStringLiteral("cmdDel"));
    ASSERT_NE(del, nullptr);
    EXPECT_FALSE(del->isEnabled());
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes[0], QStringLiteral("この画面を読み込んだ後に、報告書がコンピュータ 'PC-A' で変更されました。\r\n"
                                       "この画面の内容は保存していません。\r\n"
                                       "この画面のグループ又は物件は、報告書から削除されています。\r\n\r\n"
                                       "この画面で入力した内容：\r\n"
                                       "・個別格差：0.55"));
    EXPECT_EQ(rows(), 0);

    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
    ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("この画面のグループ又は物件は削除されているため、保存できません。")});
    EXPECT_EQ(rows(), 0);

    boxes.clear();
    const QPointer<ReportScreenFrame> gone = screen;
    QTreeWidgetItem* cover = nullptr;
    for (QTreeWidgetItem* n : allItems())
        if (screenNameOf(n) == QLatin1String("frmH10"))
            cover = n;
    ASSERT_NE(cover, nullptr);
    clickNode(cover);
    EXPECT_TRUE(desktop::waitUntil([&] { return !gone || !gone->isVisible(); }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(), 0);
}

// The same, with the file's header unreadable by itself when the report is
// taken back (the mark read then fails): the save shows one box with the
// error, stores nothing over the other machine's save, and the screen keeps
// what was typed.
class UnreadableMarkTest : public OtherMachineSavesTest {
protected:
    ShareThatGoesAway share;  // before the report is opened: its connection reads through it
};

TEST_F(UnreadableMarkTest, ASaveThatCannotReadTheMarkShowsTheErrorAndKeepsWhatWasTyped)
{
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(screen, nullptr);
    {
        ui::MsgRecorder none;
        ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
        ASSERT_TRUE(desktop::waitUntil([&] { return coverStored(QStringLiteral("F_LINK_CODE")) != QStringLiteral("(no row)"); }));
    }
    screen->ScrollToControl(screen->ImText1[27]);
    ASSERT_TRUE(desktop::typeOver(screen->ImText1[27], QStringLiteral("SUBC2")));
    ASSERT_EQ(screen->ImText1[27]->text(), QStringLiteral("SUBC2"));
    ASSERT_NO_FATAL_FAILURE(otherMachineSetsCover({{QStringLiteral("F_SUB_TITLE"), QStringLiteral("SUBA8")}}));

    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        // A moment's failure, over by the time the user reads the box.
        share.setHeaderUnreadable(false);
        boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    share.setHeaderUnreadable(true);
    ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
    ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(activatedAgain());
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("エラー番号：3043"))) << boxes[0].toStdString();
    EXPECT_EQ(screen->ImText1[27]->text(), QStringLiteral("SUBC2"));
    EXPECT_EQ(coverStored(QStringLiteral("F_SUB_TITLE")), QStringLiteral("SUBA8"));
}

// A grid dialog of a screen (its rows read when it opens) open while the
// other machine takes the report over, stores its rows and lets go: its
// close box stores nothing typed after it over that save unasked. One box
// names the machine; only a yes to it stores what the dialog shows.
TEST_F(OtherMachineSavesTest, AGridDialogReadBeforeTheOtherMachinesSaveStoresOverItOnlyOnAYes)
{
    QStringList boxes;
    ui::MsgResult answer = ui::MsgResult::No;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return r.text.contains(QStringLiteral("で変更されました")) ? answer : ui::buttonResult(r.buttons, r.defaultButton);
    });
    const struct {
        const char* dialog;
        const char* screen;
        std::int32_t node;
        std::function<QWidget*(ReportScreenFrame*)> button;
        int col;
        const char* table;
        const char* column;
        const char* cell;  // the row of that cell, the report's code bound
    } dialogs[] = {
        {"frmDlgKobetu (土地 内訳...)", "frmH30", 1,
         [](ReportScreenFrame* s) { return qobject_cast<TotiScreen*>(s)->cmdDlgKobetu[0]; }, frmDlgKobetu::KakusaCol(1),
         "T_KOBETU", "F_KAKUSA", "F_KAKUSA_KBN = 0 AND F_COL = 3 AND F_ROW = 1"},
        {"frmDlgRateK (還元利回り ...)", "frmH70", 0,
         [](ReportScreenFrame* s) { return qobject_cast<frmH70*>(s)->cmdDialog2[2]; }, frmDlgRateK::kRateCol,
         "T_RATE_ROW", "F_RATE", "F_ROW = 1"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        ReportScreenFrame* screen = d.node ? openScreen(QString::fromLatin1(d.screen), d.node)
                                           : openScreen(QString::fromLatin1(d.screen));
        ASSERT_NE(screen, nullptr);
        QWidget* button = d.button(screen);
        ASSERT_NE(button, nullptr);
        const auto stored = [&] {
            dao::Database db = dao::Database::open(reportPath());
            dao::Recordset rs = db.openSnapshot(
                QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND %3").arg(d.column, d.table, d.cell),
                {vb::Variant(report)});
            return rs.eof() ? -1.0 : rs.value(0).toDouble();
        };
        // The dialog opened by its button; once it has the focus,
        // meanwhile() on its grid, and its close box. When the box's いいえ
        // keeps it open, read again: what its cell then shows, and its close
        // box once more, with nothing typed since that read.
        bool stayedOpen = false;
        QString shownAfterNo;
        const auto throughTheDialog = [&](const std::function<void(SpreadGrid*)>& meanwhile) {
            stayedOpen = false;
            shownAfterNo.clear();
            ASSERT_TRUE(desktop::waitActive(screen->window()));
            screen->ScrollToControl(button);
            ModalPoll poll(ModalPoll::Focused);
            const bool driven = poll.run([&] { desktop::click(button); }, [&](QWidget* m) {
                auto* grid = m->findChild<SpreadGrid*>();
                if (grid)
                    meanwhile(grid);
                const QPointer<QWidget> dialog = m;
                const auto gone = [dialog] { return !dialog || !dialog->isVisible(); };
                const qsizetype asked = boxes.size();
                // The box is answered within the close's own handling.
                desktop::closeBox(m);
                if (desktop::waitUntil([&] { return gone() || boxes.size() > asked; }, 60000) && !gone()) {
                    stayedOpen = true;
                    if (grid)
                        shownAfterNo = grid->getTextAt(d.col, 1);
                    desktop::waitUntil([dialog] { return QApplication::activeWindow() == dialog; });
                    desktop::closeBox(dialog);
                }
                desktop::waitUntil(gone, 60000);
            });
            ASSERT_TRUE(driven) << poll.fault().toStdString();
            EXPECT_FALSE(poll.forced()) << poll.fault().toStdString();
        };
        // Its first rows, 5 typed into a cell.
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(throughTheDialog([&](SpreadGrid* g) {
            desktop::click(g->viewport(), g->cellRect(d.col, 1).center() - g->viewport()->pos());
            ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == d.col && g->activeRow() == 1; }));
            desktop::type(QStringLiteral("5"));
        }));
        ASSERT_EQ(stored(), 5.0);
        ASSERT_EQ(boxes, QStringList());

        const struct {
            const char* what;
            ui::MsgResult answer;
            double theirs;
        } cases[] = {
            {"no: the other machine's save stays", ui::MsgResult::No, 9},
            {"yes: what the dialog shows is stored", ui::MsgResult::Yes, 8},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            boxes.clear();
            answer = c.answer;
            ASSERT_NO_FATAL_FAILURE(throughTheDialog([&](SpreadGrid* g) {
                bool takerSeen = false;
                dao::LockPrimitive::setStepHook([&takerSeen](dao::LockPrimitive::Step s) {
                    if (s == dao::LockPrimitive::Step::TakerSeen)
                        takerSeen = true;
                });
                OtherMachine other(reportPath());
                other.send(QStringLiteral("set %1 %2 %3 0 %4").arg(d.table, d.column).arg(report).arg(c.theirs).toUtf8());
                EXPECT_NE(other.waitFor("set="), "0");
                EXPECT_TRUE(desktop::waitUntil([&] { return takerSeen; }, 30000));
                dao::LockPrimitive::setStepHook(nullptr);
                other.send("close");
                EXPECT_EQ(other.waitFor("closed"), QByteArray());
                // Typed after the other machine's save: what the box is about.
                desktop::click(g->viewport(), g->cellRect(d.col, 1).center() - g->viewport()->pos());
                ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == d.col && g->activeRow() == 1; }));
                desktop::type(QStringLiteral("6"));
            }));
            ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("報告書がコンピュータ 'PC-A' で変更されました")))
                << boxes[0].toStdString();
            // いいえ: the dialog stays, showing the other machine's rows, and
            // its close then keeps them, unasked.
            EXPECT_EQ(stayedOpen, c.answer == ui::MsgResult::No);
            if (c.answer == ui::MsgResult::No) {
                EXPECT_EQ(shownAfterNo.toDouble(), c.theirs);
            }
            EXPECT_EQ(stored(), c.answer == ui::MsgResult::Yes ? 6.0 : c.theirs);
        }
    }
}

// The box names each value typed by the label a person reads beside its
// field on the screen (the row's caption, or one inside the line), not by
// the field's comment.
TEST_F(OtherMachineSavesTest, TheBoxNamesEachTypedValueByTheLabelBesideItsField)
{
    struct Typed {
        std::function<ctl::ImEdit*(ReportScreenFrame*)> field;
        const char* text;
        const char* caption;
    };
    // The other machine changes the first typed field's column as well: the
    // box asks about what was typed.
    const struct {
        const char* screen;
        int skip;
        std::vector<Typed> typed;
        const char* table;
        const char* column;
        const char* theirs;
    } screens[] = {
        {"frmH10",
         0,
         {{[](ReportScreenFrame* s) { return s->ImText1[27]; }, "SUBC2", "サブタイトル"},
          // The second field of its line, after "第"; its comment says 整理記号.
          {[](ReportScreenFrame* s) { return s->ImText1[17]; }, "77", "整理番号"}},
         "T_HYODAI", "F_SUB_TITLE", "'SUBA2"},
        // Its comment says 個性率.
        {"frmH30", 1, {{[](ReportScreenFrame* s) { return s->ImNumber1[2]; }, "0.55", "個別格差"}}, "T_TOTI",
         "F_KOBETU_RITU", "0.65"},
        // A caption inside the line, after the date's "日".
        {"frmH40", 0, {{[](ReportScreenFrame* s) { return s->ImNumber1[20]; }, "15", "残価率（％）"}}, "T_TATE",
         "F_ZANKA_RITU", "25"},
    };
    int round = 0;
    for (const auto& c : screens) {
        SCOPED_TRACE(c.screen);
        ReportScreenFrame* screen = openScreen(QString::fromUtf8(c.screen), c.skip);
        ASSERT_NE(screen, nullptr);
        const std::int32_t node = QLatin1String(c.table) == QLatin1String("T_HYODAI") ? 0 : screen->Node();
        {
            // The screen's row is made by its first save.
            ui::MsgRecorder none;
            ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
            ASSERT_TRUE(desktop::waitUntil([&] {
                dao::Database db = dao::Database::open(reportPath());
                return !db.openSnapshot(QStringLiteral("SELECT F_CODE FROM %1 WHERE F_LINK_CODE = ?").arg(QLatin1String(c.table)) +
                                            (node ? QStringLiteral(" AND F_BUKKEN_CODE = ?") : QString()),
                                        node ? dao::Params{vb::Variant(report), vb::Variant(node)}
                                             : dao::Params{vb::Variant(report)})
                            .eof();
            }));
            ASSERT_EQ(none.count(), 0) << none.texts().join(QLatin1Char('\n')).toStdString();
        }
        for (const Typed& t : c.typed) {
            ctl::ImEdit* field = t.field(screen);
            ASSERT_NE(field, nullptr);
            screen->ScrollToControl(field);
            ASSERT_TRUE(desktop::typeOver(field, QString::fromUtf8(t.text)));
        }
        ASSERT_NO_FATAL_FAILURE(otherMachineSets(
            {QStringLiteral("set T_HYODAI F_SAIBAN_NAME %1 0 COURT%2").arg(report).arg(++round),
             QStringLiteral("set %1 %2 %3 %4 %5").arg(QLatin1String(c.table), QLatin1String(c.column)).arg(report).arg(node).arg(QLatin1String(c.theirs))}));
        QStringList boxes;
        {
            const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
                boxes << r.text;
                return ui::buttonResult(r.buttons, r.defaultButton);
            });
            ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
            ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
            if (window.main->isVisible())
                activatedAgain();
        }
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
        for (const Typed& t : c.typed)
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("・%1：%2").arg(QString::fromUtf8(t.caption), QString::fromUtf8(t.text))))
                << boxes[0].toStdString();
    }
}

// The other machine changed nothing this screen typed (it only opened the
// report, which stamps its update time, or changed another field): what was
// typed is stored over the file as it is now, the other machine's change
// kept, with no box, and the tree click goes on. Where it changed the typed
// field too, the box asks, and its default keeps the other machine's value.
TEST_F(OtherMachineSavesTest, ATypedValueIsAskedAboutOnlyWhereTheOtherMachineChangedItToo)
{
    const struct {
        const char* what;
        QStringList theirs;  // the other machine's commands
        bool asked;
        const char* subTitle;  // stored afterwards
        const char* jikenText;
    } cases[] = {
        {"only opened there", {QStringLiteral("stamp %1")}, false, "SUBC1", ""},
        {"事件番号's text changed there", {QStringLiteral("set T_HYODAI F_JIKEN_NO_TXT %1 0 'JIKENA2")}, false,
         "SUBC2", "JIKENA2"},
        {"サブタイトル changed there too", {QStringLiteral("set T_HYODAI F_SUB_TITLE %1 0 'SUBA3")}, true, "SUBA3",
         "JIKENA2"},
    };
    QTreeWidgetItem* clicked = nullptr;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportScreenFrame* screen = openScreen(QStringLiteral("frmH10"));
        ASSERT_NE(screen, nullptr);
        if (round == 0) {
            // The cover's row is made by its first save.
            ui::MsgRecorder none;
            ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
            ASSERT_TRUE(desktop::waitUntil(
                [&] { return coverStored(QStringLiteral("F_LINK_CODE")) != QStringLiteral("(no row)"); }));
            ASSERT_EQ(none.count(), 0) << none.texts().join(QLatin1Char('\n')).toStdString();
        }
        const QString mine = QStringLiteral("SUBC%1").arg(++round);
        ctl::ImEdit* field = screen->ImText1[27];
        screen->ScrollToControl(field);
        ASSERT_TRUE(desktop::typeOver(field, mine));
        QStringList theirs;
        for (const QString& command : c.theirs)
            theirs << command.arg(report);
        ASSERT_NO_FATAL_FAILURE(otherMachineSets(theirs));

        QStringList boxes;
        const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
            boxes << r.text;
            return ui::buttonResult(r.buttons, r.defaultButton);
        });
        // The next click in the tree, on another screen's node.
        const QPointer<ReportScreenFrame> left = screen;
        for (QTreeWidgetItem* n : allItems())
            if (!screenNameOf(n).isEmpty() && screenNameOf(n) != QLatin1String("frmH10") && n != clicked) {
                clicked = n;
                break;
            }
        ASSERT_NE(clicked, nullptr);
        view()->scrollToItem(clicked);
        const QRect r = view()->visualItemRect(clicked);
        desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
        if (c.asked) {
            ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
            activatedAgain();
            ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("・サブタイトル：") + mine)) << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("上書きしますか"))) << boxes[0].toStdString();
            // The default, no: the screen stays, read again.
            ASSERT_TRUE(left && left->isVisible());
            EXPECT_EQ(field->text(), QString::fromUtf8(c.subTitle));
        } else {
            ASSERT_TRUE(desktop::waitUntil([&] { return !left || !left->isVisible() || !boxes.isEmpty(); }, 60000));
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(coverStored(QStringLiteral("F_SUB_TITLE")), QString::fromUtf8(c.subTitle));
        EXPECT_EQ(coverStored(QStringLiteral("F_JIKEN_NO_TXT")), QString::fromUtf8(c.jikenText));
    }
}

// A grid's row changed only here and another row changed only there: both
// are stored, with no box. The same row changed on both sides (other cells
// of it): the box, whose default keeps the other machine's row.
TEST_F(OtherMachineSavesTest, AGridRowIsAskedAboutOnlyWhereTheOtherMachineChangedThatRowToo)
{
    auto* screen = qobject_cast<frmH14*>(openScreen(QStringLiteral("frmH14")));
    ASSERT_NE(screen, nullptr);
    SpreadGrid* g = screen->vaSpread1();
    ASSERT_GE(g->maxRows(), 2);
    const int kakaku = 5;  // 価格
    // Each row is a property: its node code in column 1, its kind in column 4.
    const auto tableOf = [g](int row) {
        const int kind = g->getTextAt(4, row).toInt();
        return kind == 3 ? QStringLiteral("T_TATE") : kind == 5 ? QStringLiteral("T_MAN") : QStringLiteral("T_TOTI");
    };
    const auto stored = [&](int row, const char* column) {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                .arg(QString::fromLatin1(column), tableOf(row)),
            {vb::Variant(report), vb::Variant(g->getTextAt(1, row).toInt())});
        return rs.eof() ? -1.0 : rs.value(0).toDouble();
    };
    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    // Every row's property row made by a first save.
    ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
    ASSERT_TRUE(desktop::waitUntil([&] { return stored(1, "F_KOTEI_KAKAKU") >= 0 && stored(2, "F_KOTEI_KAKAKU") >= 0; }));
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    const auto typeInRow1 = [&](const QString& figure) {
        screen->ScrollToControl(g, kakaku, 1);
        desktop::click(g->viewport(), g->cellRect(kakaku, 1).center() - g->viewport()->pos());
        ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == kakaku && g->activeRow() == 1; }));
        desktop::type(figure);
        ASSERT_TRUE(desktop::waitUntil([&] { return g->editMode(); }));
    };
    const struct {
        const char* what;
        int theirRow;
        int theirs;
        bool asked;
    } cases[] = {
        {"another row changed there", 2, 222, false},
        {"the same row changed there", 1, 444, true},
    };
    int figure = 110;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const double before = stored(1, "F_KOTEI_KAKAKU");
        figure += 1;
        ASSERT_NO_FATAL_FAILURE(typeInRow1(QString::number(figure)));
        ASSERT_NO_FATAL_FAILURE(otherMachineSets({QStringLiteral("set %1 F_KOTEI_TANKA %2 %3 %4")
                                                      .arg(tableOf(c.theirRow))
                                                      .arg(report)
                                                      .arg(g->getTextAt(1, c.theirRow))
                                                      .arg(c.theirs)}));
        ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
        if (c.asked) {
            ASSERT_TRUE(desktop::waitUntil([&] { return !boxes.isEmpty(); }, 60000));
            activatedAgain();
            ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("上書きしますか"))) << boxes[0].toStdString();
            EXPECT_EQ(stored(1, "F_KOTEI_KAKAKU"), before);
            EXPECT_EQ(g->getTextAt(kakaku, 1).toDouble(), before);
        } else {
            ASSERT_TRUE(desktop::waitUntil([&] { return stored(1, "F_KOTEI_KAKAKU") == figure || !boxes.isEmpty(); },
                                           60000));
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(stored(1, "F_KOTEI_KAKAKU"), figure);
            EXPECT_EQ(g->getTextAt(kakaku, 1).toDouble(), figure);
        }
        EXPECT_EQ(stored(c.theirRow, "F_KOTEI_TANKA"), c.theirs);
        EXPECT_EQ(g->getTextAt(6, c.theirRow).toDouble(), c.theirs);
    }
}

// The breakdown dialog over the land screen (内訳): a row typed here and
// another stored there are both kept, with no box; the same row changed on
// both sides asks, and the default keeps the other machine's row.
TEST_F(OtherMachineSavesTest, ABreakdownRowIsAskedAboutOnlyWhereTheOtherMachineChangedThatRowToo)
{
    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH30"), 1);
    ASSERT_NE(screen, nullptr);
    QWidget* button = qobject_cast<TotiScreen*>(screen)->cmdDlgKobetu[0];
    ASSERT_NE(button, nullptr);
    const int col = frmDlgKobetu::KakusaCol(1);
    const std::int32_t node = screen->Node();
    const auto stored = [&](int row) {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_KAKUSA FROM T_KOBETU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND "
                           "F_KAKUSA_KBN = 0 AND F_COL = ? AND F_ROW = ?"),
            {vb::Variant(report), vb::Variant(node), vb::Variant(std::int32_t(col - 1)), vb::Variant(std::int32_t(row))});
        return rs.eof() ? -1.0 : rs.value(0).toDouble();
    };
    // The dialog opened by its button; once it has the focus, meanwhile() on
    // its grid, then its close box (once more, when a box's いいえ keeps it open).
    bool stayedOpen = false;
    const auto throughTheDialog = [&](const std::function<void(SpreadGrid*)>& meanwhile) {
        stayedOpen = false;
        ASSERT_TRUE(desktop::waitActive(screen->window()));
        screen->ScrollToControl(button);
        ModalPoll poll(ModalPoll::Focused);
        const bool driven = poll.run([&] { desktop::click(button); }, [&](QWidget* m) {
            auto* grid = m->findChild<SpreadGrid*>();
            if (grid)
                meanwhile(grid);
            const QPointer<QWidget> dialog = m;
            const auto gone = [dialog] { return !dialog || !dialog->isVisible(); };
            const qsizetype asked = boxes.size();
            desktop::closeBox(m);
            if (desktop::waitUntil([&] { return gone() || boxes.size() > asked; }, 60000) && !gone()) {
                stayedOpen = true;
                desktop::waitUntil([dialog] { return QApplication::activeWindow() == dialog; });
                desktop::closeBox(dialog);
            }
            desktop::waitUntil(gone, 60000);
        });
        ASSERT_TRUE(driven) << poll.fault().toStdString();
        EXPECT_FALSE(poll.forced()) << poll.fault().toStdString();
    };
    const auto typeAt = [&](SpreadGrid* g, int row, const QString& figure) {
        desktop::click(g->viewport(), g->cellRect(col, row).center() - g->viewport()->pos());
        ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == col && g->activeRow() == row; }));
        desktop::type(figure);
    };
    const auto theirRow = [&](int row, int figure) {
        ASSERT_NO_FATAL_FAILURE(otherMachineSets(
            {QStringLiteral("set T_KOBETU F_KAKUSA %1 %2 %3 F_KAKUSA_KBN=0 F_COL=%4 F_ROW=%5")
                 .arg(report)
                 .arg(node)
                 .arg(figure)
                 .arg(col - 1)
                 .arg(row)}));
    };
    // Its first rows: 5 and 4 typed into the first two.
    ASSERT_NO_FATAL_FAILURE(throughTheDialog([&](SpreadGrid* g) {
        typeAt(g, 1, QStringLiteral("5"));
        typeAt(g, 2, QStringLiteral("4"));
    }));
    ASSERT_EQ(stored(1), 5.0);
    ASSERT_EQ(stored(2), 4.0);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();

    // Row 2 changed there, row 1 typed here: both kept, no box.
    ASSERT_NO_FATAL_FAILURE(throughTheDialog([&](SpreadGrid* g) {
        theirRow(2, 7);
        typeAt(g, 1, QStringLiteral("6"));
    }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(stored(1), 6.0);
    EXPECT_EQ(stored(2), 7.0);

    // Row 1 changed on both sides: the box; its default keeps theirs.
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(throughTheDialog([&](SpreadGrid* g) {
        theirRow(1, 8);
        typeAt(g, 1, QStringLiteral("3"));
    }));
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("報告書がコンピュータ 'PC-A' で変更されました"))) << boxes[0].toStdString();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(stored(1), 8.0);
    EXPECT_EQ(stored(2), 7.0);
}

// The breakdown's rows stored over the other machine's, which changed
// another row and stored its own total as the screen's rate: the total handed
// to the screen is made of the file as it is now, so the screen's save stores
// it with no box, the rate and the breakdown agreeing.
TEST_F(OtherMachineSavesTest, ARateHandedByABreakdownStoredOverTheOtherMachinesRowsIsStoredUnasked)
{
    QStringList boxes;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        boxes << r.text;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    ReportScreenFrame* screen = openScreen(QStringLiteral("frmH30"), 1);
    ASSERT_NE(screen, nullptr);
    QWidget* button = qobject_cast<TotiScreen*>(screen)->cmdDlgKobetu[0];
    ASSERT_NE(button, nullptr);
    ctl::ImNumber* rate = screen->ImNumber1[2];
    const int col = frmDlgKobetu::KakusaCol(1);
    const std::int32_t node = screen->Node();
    const auto storedRate = [&] {
        dao::Database db = dao::Database::open(reportPath());
        dao::Recordset rs =
            db.openSnapshot(QStringLiteral("SELECT F_KOBETU_RITU FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? -1.0 : rs.value(0).toDouble();
    };
    // Through the dialog's button, meanwhile() on its grid, then its OK, which hands the rate back.
    const auto throughTheDialog = [&](const std::function<void(SpreadGrid*)>& meanwhile) {
        ASSERT_TRUE(desktop::waitActive(screen->window()));
        screen->ScrollToControl(button);
        ModalPoll poll(ModalPoll::Focused);
        const bool driven = poll.run([&] { desktop::click(button); }, [&](QWidget* m) {
            if (auto* grid = m->findChild<SpreadGrid*>())
                meanwhile(grid);
            QPushButton* ok = nullptr;
            for (QPushButton* b : m->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("OK") && b->isVisible())
                    ok = b;
            ASSERT_NE(ok, nullptr);
            const QPointer<QWidget> dialog = m;
            desktop::click(ok);
            EXPECT_TRUE(desktop::waitUntil([dialog] { return !dialog || !dialog->isVisible(); }, 60000));
        });
        ASSERT_TRUE(driven) << poll.fault().toStdString();
        EXPECT_FALSE(poll.forced()) << poll.fault().toStdString();
    };
    const auto typeAt = [&](SpreadGrid* g, int row, const QString& figure) {
        desktop::click(g->viewport(), g->cellRect(col, row).center() - g->viewport()->pos());
        ASSERT_TRUE(desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == col && g->activeRow() == row; }));
        desktop::type(figure);
    };
    // Its first row, and the rate it makes, stored.
    ASSERT_NO_FATAL_FAILURE(throughTheDialog([&](SpreadGrid* g) { typeAt(g, 1, QStringLiteral("5")); }));
    const double first = rate->value();
    ASSERT_NE(first, 1.0) << boxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
    ASSERT_TRUE(desktop::waitUntil([&] { return storedRate() == first; }));
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();

    // The other machine's screen changed row 2 through its own dialog and stored the rate it made.
    const double theirs = first + 0.04;
    ASSERT_NO_FATAL_FAILURE(throughTheDialog([&](SpreadGrid* g) {
        ASSERT_NO_FATAL_FAILURE(otherMachineSets(
            {QStringLiteral("set T_KOBETU F_KAKUSA %1 %2 4 F_KAKUSA_KBN=0 F_COL=%3 F_ROW=2").arg(report).arg(node).arg(col - 1),
             QStringLiteral("set T_TOTI F_KOBETU_RITU %1 %2 %3").arg(report).arg(node).arg(theirs)}));
        typeAt(g, 3, QStringLiteral("3"));
    }));
    // The dialog asks nothing; the screen beneath, with nothing typed, says it was read again.
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("画面を読み直しました。"))) << boxes[0].toStdString();
    EXPECT_FALSE(boxes[0].contains(QStringLiteral("上書きしますか"))) << boxes[0].toStdString();
    boxes.clear();
    const double merged = rate->value();
    EXPECT_NE(merged, theirs);
    EXPECT_NE(merged, first);
    ASSERT_NO_FATAL_FAILURE(saveScreen(screen));
    ASSERT_TRUE(desktop::waitUntil([&] { return storedRate() == merged || !boxes.isEmpty(); }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedRate(), merged);
    EXPECT_EQ(rate->value(), merged);
}

class ReportChangedElsewhereTest : public OtherMachineSavesTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void act(Way way, ReportScreenFrame* screen)
    {
        const auto tool = [this](const char* id) {
            QToolButton* t = window.toolButton(QString::fromUtf8(id));
            ASSERT_NE(t, nullptr) << id;
            desktop::click(t);
        };
        switch (way) {
        case Way::TreeClick:
            // Not the node clicked last: two clicks in one place would be a double click.
            for (QTreeWidgetItem* n : allItems())
                if (!screenNameOf(n).isEmpty() && screenNameOf(n) != FormClassName(screen) && n != clicked_) {
                    clicked_ = n;
                    view()->scrollToItem(n);
                    const QRect r = view()->visualItemRect(n);
                    desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
                    return;
                }
            FAIL() << "no other node";
        case Way::Save: tool("ID_FILE_SAVE"); return;
        case Way::Recalc: tool("ID_再計算"); return;
        case Way::Preview: tool("ID_FILE_PREVIEW"); return;
        case Way::Back: tool("ID_FOLDER_CLOSEALL"); return;
        case Way::Delete: {
            // The tree window's 削除, on the screen's node.
            auto* del = window.tree->findChild<QAbstractButton*>(QStringLiteral("cmdDel"));
            ASSERT_NE(del, nullptr);
            desktop::click(del);
            return;
        }
        case Way::MainClose: desktop::closeBox(window.main); return;
        case Way::ScreenClose: {
            auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
            ASSERT_NE(sub, nullptr);
            desktop::click(sub, desktop::closeButtonOf(sub));
            return;
        }
        case Way::NextStep:
            for (auto* b : screen->findChildren<ctl::SSCommand*>(QStringLiteral("sspMove")))
                if (ctl::arrayIndex(b) == 1) {
                    desktop::click(b);
                    return;
                }
            FAIL() << "no 次ｽﾃｯﾌﾟへ";
        }
    }
    QTreeWidgetItem* clicked_ = nullptr;
};

TEST_P(ReportChangedElsewhereTest, TheOtherMachinesSaveStaysAndOneBoxSaysSo)
{
    const LeaveCase& c = GetParam();
    window.main->ShowDockForm(QStringLiteral("frmProperty"));
    ReportScreenFrame* screen =
        c.land ? openScreen(QStringLiteral("frmH30"), 1) : openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(screen, nullptr);
    const QString path = QDir(data).canonicalPath() + QStringLiteral("/QsHyoka.mdb");
    ctl::ImEdit* field = c.land ? static_cast<ctl::ImEdit*>(screen->ImNumber1[2]) : screen->ImText1[27];
    ASSERT_NE(field, nullptr);
    const QString theirs = c.land ? QStringLiteral("0.65") : QStringLiteral("SUBA8");
    const QString mine = c.land ? QStringLiteral("0.55") : QStringLiteral("SUBC2");
    const QString table = c.land ? QStringLiteral("T_TOTI") : QStringLiteral("T_HYODAI");
    const QString column = c.land ? QStringLiteral("F_KOBETU_RITU") : QStringLiteral("F_SUB_TITLE");
    const std::int32_t node = c.land ? screen->Node() : 0;
    const auto stored = [&] {
        dao::Database db = dao::Database::open(path);
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ?").arg(column, table) +
                (c.land ? QStringLiteral(" AND F_BUKKEN_CODE = ?") : QString()),
            c.land ? dao::Params{vb::Variant(report), vb::Variant(node)} : dao::Params{vb::Variant(report)});
        return rs.eof() ? QStringLiteral("(no row)") : rs.value(0).toString();
    };
    const QPointer<ReportScreenFrame> stays = screen;
    const auto shows = [&](const QString& value) {
        return c.land ? static_cast<ctl::ImNumber*>(field)->value() == value.toDouble() : field->text() == value;
    };
    // Stored once here first (a land's row is made by its first save).
    {
        QToolButton* save = window.toolButton(QStringLiteral("ID_FILE_SAVE"));
        ASSERT_NE(save, nullptr);
        ui::MsgRecorder none;
        // 保存 stores the screen in front: once the main window has it so.
        ASSERT_TRUE(desktop::waitUntil([&] { return window.main->ActiveChild() == screen; }));
        desktop::click(save);
        ASSERT_TRUE(desktop::waitUntil([&] { return stored() != QStringLiteral("(no row)"); }, 60000));
        EXPECT_EQ(none.count(), 0) << none.texts().join(QLatin1Char('\n')).toStdString();
    }
    if (c.typed) {
        screen->ScrollToControl(field);
        ASSERT_TRUE(desktop::typeOver(field, mine));
        ASSERT_TRUE(shows(mine)) << field->text().toStdString();
    }

    // The other machine takes the report over (its user told that this one
    // is off), stores its value and lets go, or goes off.
    {
        bool takerSeen = false;
        dao::LockPrimitive::setStepHook([&takerSeen](dao::LockPrimitive::Step s) {
            if (s == dao::LockPrimitive::Step::TakerSeen)
                takerSeen = true;
        });
        OtherMachine other(path);
        other.send(QStringLiteral("set %1 %2 %3 %4 %5").arg(table, column).arg(report).arg(node).arg(theirs).toUtf8());
        ASSERT_EQ(other.waitFor("set="), "1");
        // One that lets go: this program has seen whose lock was in the
        // place of its own, as it does while the other works. (One that went
        // off leaves its lock, which names it.)
        if (c.other == Other::SavedAndLetGo)
            EXPECT_TRUE(desktop::waitUntil([&] { return takerSeen; }, 30000));
        dao::LockPrimitive::setStepHook(nullptr);
        if (c.other == Other::SavedAndWentOff) {
            other.p->kill();
            other.p->waitForFinished(60000);
        } else {
            other.send("close");
            ASSERT_EQ(other.waitFor("closed"), QByteArray());
        }
    }

    struct Seen {
        int questions = 0;
        QStringList boxes;  // besides the take-over question and a command's confirmation
    } seen;
    const MsgHandlerScope handled([&](const ui::MsgRequest& r) {
        if (r.text.contains(QStringLiteral("電源が切れていて"))) {
            ++seen.questions;
            return ui::MsgResult::Yes;
        }
        if (r.text.contains(QStringLiteral("を削除します")))
            return ui::MsgResult::Cancel;  // the node stays
        if (r.buttons == ui::MsgButtons::OkCancel)
            return ui::MsgResult::Ok;  // すべて再計算します。 ...
        seen.boxes << r.text;
        if (r.text.contains(QStringLiteral("で変更されました")) && c.overwrite)
            return ui::MsgResult::Yes;
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    const auto settled = [&] {
        if (window.main && window.main->isVisible())
            activatedAgain();
    };
    if (c.other == Other::SavedAndWentOff) {
        // Its lock is still there: 保存 is refused naming it, and the screen
        // stays; the next action asks to take the report over.
        act(Way::Save, screen);
        ASSERT_TRUE(desktop::waitUntil([&] { return !seen.boxes.isEmpty(); }, 60000));
        settled();
        ASSERT_EQ(seen.boxes.size(), 1) << seen.boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(seen.boxes[0].startsWith(QStringLiteral("エラー番号：3045"))) << seen.boxes[0].toStdString();
        EXPECT_EQ(seen.questions, 0);
        seen = Seen{};
    }
    act(c.way, screen);
    ASSERT_TRUE(desktop::waitUntil([&] { return !seen.boxes.isEmpty(); }, 60000))
        << "questions " << seen.questions;
    settled();

    EXPECT_EQ(seen.questions, c.other == Other::SavedAndWentOff ? 1 : 0);
    ASSERT_EQ(seen.boxes.size(), 1) << seen.boxes.join(QLatin1Char('\n')).toStdString();
    const QString& box = seen.boxes[0];
    EXPECT_TRUE(box.contains(QStringLiteral("報告書がコンピュータ 'PC-A' で変更されました"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("保存していません"))) << box.toStdString();
    EXPECT_EQ(box.contains(mine), c.typed) << box.toStdString();
    const bool overwritten = c.typed && c.overwrite;
    EXPECT_EQ(stored(), overwritten ? mine : theirs);
    // Not stored over the other machine's save, the screen stays, whichever
    // way it was left, and shows what the file holds.
    if (!overwritten)
        ASSERT_TRUE(stays && stays->isVisible());
    if (stays && stays->isVisible())
        EXPECT_TRUE(shows(overwritten ? mine : theirs)) << field->text().toStdString();
    // The property window shows the value the screen shows, nothing of a
    // screen that closed.
    auto* property = qobject_cast<frmProperty*>(FindLoadedForm(QStringLiteral("frmProperty")));
    ASSERT_NE(property, nullptr);
    const QString propertyValue = property->spread().CellText(2, 3);
    if (c.typed && stays && stays->isVisible()) {
        EXPECT_EQ(propertyValue, field->text());
    } else if (!stays || !stays->isVisible()) {
        EXPECT_NE(propertyValue, mine);
        EXPECT_NE(propertyValue, theirs);
    }
}

const LeaveCase kLeaveCases[] = {
    {"TreeClickUntouched", Way::TreeClick, false, Other::SavedAndLetGo, false, false},
    {"TreeClick", Way::TreeClick, false, Other::SavedAndLetGo, true, false},
    {"TreeClickWentOff", Way::TreeClick, false, Other::SavedAndWentOff, true, false},
    {"TreeClickOverwrite", Way::TreeClick, false, Other::SavedAndLetGo, true, true},
    {"Save", Way::Save, false, Other::SavedAndLetGo, true, false},
    {"SaveWentOff", Way::Save, false, Other::SavedAndWentOff, false, false},
    {"SaveOverwriteWentOff", Way::Save, false, Other::SavedAndWentOff, true, true},
    {"Recalc", Way::Recalc, false, Other::SavedAndLetGo, true, false},
    {"RecalcWentOff", Way::Recalc, false, Other::SavedAndWentOff, true, false},
    {"Preview", Way::Preview, false, Other::SavedAndLetGo, true, false},
    {"PreviewWentOff", Way::Preview, false, Other::SavedAndWentOff, true, false},
    {"Back", Way::Back, false, Other::SavedAndLetGo, true, false},
    {"BackWentOff", Way::Back, false, Other::SavedAndWentOff, true, false},
    {"MainClose", Way::MainClose, false, Other::SavedAndLetGo, true, false},
    {"MainCloseWentOff", Way::MainClose, false, Other::SavedAndWentOff, true, false},
    {"ScreenClose", Way::ScreenClose, false, Other::SavedAndLetGo, true, false},
    {"ScreenCloseWentOff", Way::ScreenClose, false, Other::SavedAndWentOff, true, false},
    {"NextStep", Way::NextStep, false, Other::SavedAndLetGo, true, false},
    {"NextStepWentOff", Way::NextStep, false, Other::SavedAndWentOff, true, false},
    {"LandTreeClick", Way::TreeClick, true, Other::SavedAndLetGo, true, false},
    {"LandTreeClickWentOff", Way::TreeClick, true, Other::SavedAndWentOff, false, false},
    {"LandSave", Way::Save, true, Other::SavedAndLetGo, false, false},
    {"LandSaveWentOff", Way::Save, true, Other::SavedAndWentOff, true, false},
    {"LandSaveOverwrite", Way::Save, true, Other::SavedAndLetGo, true, true},
    {"LandRecalc", Way::Recalc, true, Other::SavedAndLetGo, true, false},
    {"LandRecalcWentOff", Way::Recalc, true, Other::SavedAndWentOff, true, false},
    {"LandPreview", Way::Preview, true, Other::SavedAndLetGo, true, false},
    {"LandPreviewWentOff", Way::Preview, true, Other::SavedAndWentOff, true, false},
    {"LandBack", Way::Back, true, Other::SavedAndLetGo, true, false},
    {"LandBackWentOff", Way::Back, true, Other::SavedAndWentOff, true, false},
    {"LandMainClose", Way::MainClose, true, Other::SavedAndLetGo, true, false},
    {"LandMainCloseWentOff", Way::MainClose, true, Other::SavedAndWentOff, true, false},
    {"LandScreenClose", Way::ScreenClose, true, Other::SavedAndLetGo, true, false},
    {"LandScreenCloseWentOff", Way::ScreenClose, true, Other::SavedAndWentOff, true, false},
    {"LandNextStep", Way::NextStep, true, Other::SavedAndLetGo, true, false},
    {"LandNextStepWentOff", Way::NextStep, true, Other::SavedAndWentOff, true, false},
    {"LandDelete", Way::Delete, true, Other::SavedAndLetGo, true, false},
    {"LandDeleteWentOff", Way::Delete, true, Other::SavedAndWentOff, true, false},
};

INSTANTIATE_TEST_SUITE_P(EveryWayOfLeaving, ReportChangedElsewhereTest, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

}  // namespace

TEST(TakenOverOtherMachine, Run)
{
    const QString path = QString::fromLocal8Bit(qgetenv(kOtherMachine));
    if (path.isEmpty())
        GTEST_SKIP() << "run by the tests of a report taken over";
    dao::LockPrimitive::setReach(dao::LockPrimitive::Reach::ThisProcessOnly);
    dao::DbLockFile::setThisMachine(QStringLiteral("PC-A"));
    bool takes = true;
    int asked = 0;
    ui::setMsgHandler([&](const ui::MsgRequest&) {
        ++asked;
        return takes ? ui::MsgResult::Yes : ui::MsgResult::No;
    });
    dao::Database db;
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        if (std::strncmp(line, "no", 2) == 0) {
            takes = false;
        } else if (std::strncmp(line, "close", 5) == 0) {
            db.close();
            dao::Connection::letGoOfTakenOver();
            say("closed");
        } else if (std::strncmp(line, "open", 4) == 0) {
            asked = 0;
            bool opened = false;
            try {
                dao::Database looking = dao::Database::open(path);
                opened = true;
            } catch (const vb::VbError&) {
            }
            say("opened=" + QByteArray::number(opened ? 1 : 0));
            say("asked=" + QByteArray::number(asked));
        } else if (std::strncmp(line, "set ", 4) == 0) {
            // "set TABLE COLUMN LINK NODE VALUE [KEY=N ...]": the value of a
            // column of the report's row (of its node's, NODE not 0; of the
            // rows whose further keys are N), as one of its screens stores it;
            // a VALUE that begins with ' is text. "set=" the rows changed.
            const QStringList w = QString::fromUtf8(line + 4).trimmed().split(QLatin1Char(' '));
            try {
                if (!db.isOpen() || db.isLost())
                    db = dao::Database::open(path);
                bool number = false;
                const double n = w.value(4).toDouble(&number);
                const vb::Variant value = w.value(4).startsWith(QLatin1Char('\''))
                                              ? vb::Variant(w.value(4).mid(1))
                                              : number ? vb::Variant(n) : vb::Variant(w.value(4));
                const bool ofNode = w.value(3) != QLatin1String("0");
                QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE F_LINK_CODE = ?").arg(w.value(0), w.value(1));
                dao::Params params{value, vb::Variant(w.value(2).toInt())};
                if (ofNode) {
                    sql += QStringLiteral(" AND F_BUKKEN_CODE = ?");
                    params.push_back(vb::Variant(w.value(3).toInt()));
                }
                for (const QString& key : w.mid(5)) {
                    sql += QStringLiteral(" AND %1 = ?").arg(key.section(QLatin1Char('='), 0, 0));
                    params.push_back(vb::Variant(key.section(QLatin1Char('='), 1).toInt()));
                }
                db.beginTrans();
                const int rows = db.execute(sql, params);
                db.commitTrans();
                say("set=" + QByteArray::number(rows));
            } catch (const vb::VbError& e) {
                say("set=failed " + QByteArray::number(e.number()));
            }
        } else if (std::strncmp(line, "stamp ", 6) == 0) {
            // "stamp N": the report's update time stamped, as opening it
            // there does; "set=1".
            try {
                if (!db.isOpen() || db.isLost())
                    db = dao::Database::open(path);
                db.beginTrans();
                TouchPropUpdate(db, std::atoi(line + 6));
                db.commitTrans();
                say("set=1");
            } catch (const vb::VbError& e) {
                say("set=failed " + QByteArray::number(e.number()));
            }
        } else if (std::strncmp(line, "save ", 5) == 0) {
            const int code = std::atoi(line + 5);
            try {
                if (!db.isOpen() || db.isLost())
                    db = dao::Database::open(path);
                db.beginTrans();
                db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS T_OTHER (F_CODE INTEGER)"));
                db.execute(QStringLiteral("INSERT INTO T_OTHER (F_CODE) VALUES (?)"), {vb::Variant(std::int32_t(code))});
                db.commitTrans();
                say("saved=" + QByteArray::number(code));
            } catch (const vb::VbError& e) {
                say("failed=" + QByteArray::number(e.number()));
                say("why=" + e.description().simplified().toUtf8());
            }
        }
    }
}
