// A report screen whose report a user of another machine took over, told
// wrongly that this one was off: each 保存 asks at most once whether to take
// it back, and "No" shows one box naming the holder; the windows activated
// meanwhile ask nothing. "Yes" saves, and the one lock beside the file is
// this program's.
#include "desktop/DesktopTreeTest.h"

#include "platform/controls/ImText.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "support/FileContents.h"
#include "support/LineProcess.h"
#include "support/OtherMachineLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The other machine, on the same share: this test program run again, with
// locks that do not reach across processes and the machine name "PC-A". Its
// user takes the report over when asked (until told "no"); it answers each
// line: "save N" a row of its own ("saved=N", or "failed=" the error and
// "why=" its text), "close" ("closed"), "open" an open that only looks, as
// the home screen's list makes it ("opened=" 1 or 0, "asked=" the questions).
constexpr char kOtherMachine[] = "QS_DESKTOP_OTHER_MACHINE";

struct OtherMachine : LineProcess {
    explicit OtherMachine(const QString& path)
    {
        p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kOtherMachine), path);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QStringLiteral("--gtest_filter=TakenOverOtherMachine.Run")});
        p->start();
    }
    ~OtherMachine()
    {
        p->closeWriteChannel();
        p->waitForFinished(60000);
    }
};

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
    // Another window takes the activation and gives it back, as a box closing does.
    void activatedAgain()
    {
        QWidget other;
        other.resize(200, 100);
        ASSERT_TRUE(desktop::showActive(&other));
        other.close();
        ASSERT_TRUE(desktop::showActive(window.main));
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

// The other machine takes the report over while this one works on its cover;
// the user here goes on: each command shows at most one box besides the
// take-over question (which comes once a command, and never at a window
// merely brought to the front), and no 3420; the cover stays, with what was
// typed, whenever the report cannot be had. Taking the report back saves
// what the cover shows; going home from it lets it go for the other
// machine. Every save either side was told was done is in the file.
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
    char line[64];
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
