// A report screen whose report a user of another machine took over, told
// wrongly that this one was off: each 保存 asks at most once whether to take
// it back, and "No" shows one box naming the holder; the windows activated
// meanwhile ask nothing. "Yes" saves, and the one lock beside the file is
// this program's.
#include "desktop/DesktopTreeTest.h"

#include "platform/controls/ImText.h"
#include "platform/dao/DbLockFile.h"
#include "platform/notice/MessageBox.h"
#include "support/FileContents.h"
#include "support/OtherMachineLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QToolButton>
#include <QWidget>

namespace {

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

}  // namespace
