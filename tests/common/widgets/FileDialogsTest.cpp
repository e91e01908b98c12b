/*
 * Runs the file, colour, font and folder dialog helpers against scripted answers instead of real
 * dialogs. A test queues accepts, cancels or failures on a DialogRecorder, calls a helper, and
 * then reads the last request to see what the dialog was asked to show. A MsgRecorder does the
 * same for message boxes, so their number and text can be checked. Answers are used up in order,
 * so each must be queued before the call that needs it.
 */
#include "common/widgets/FileDialogs.h"

#include "common/AppFolder.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/notice/MsgRecorder.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ui;

namespace {
const char* const kTxtFilter = "テキストファイル(*.TXT)|*.TXT|すべてのファイル(*.*)|*.*";
}

TEST(FileDialogs, OpenAsksAgainUntilTheFileExistsAndRemembersIt)
{
    TempDir tmp;
    // Opening for writing creates the empty file, and the temporary QFile closes it again at the
    // end of the statement.
    QFile(tmp.file("kouji.txt")).open(QIODevice::WriteOnly);
    DialogRecorder dialogs;
    MsgRecorder boxes;
    // This path is never created, so the helper shows its box and asks again. One call therefore
    // uses both answers: two dialogs, one box.
    dialogs.acceptPath(tmp.file("missing.txt"));
    dialogs.acceptPath(tmp.file("kouji.txt"));

    CommonDialog dlg;
    EXPECT_EQ(ShowOpenDlg(dlg, QString::fromUtf8(kTxtFilter)), tmp.file("kouji.txt"));
    ASSERT_EQ(dialogs.count(), 2);
    EXPECT_EQ(dialogs.last().kind, DialogKind::Open);
    EXPECT_TRUE(dialogs.last().fileMustExist);
    EXPECT_EQ(dialogs.last().filter, QString::fromUtf8(kTxtFilter));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("指定したﾌｧｲﾙを開くことは出来ません。指定しなおしてください。"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    // The whole path of the chosen file is kept here, not just its folder.
    EXPECT_EQ(dlg.initDir, tmp.file("kouji.txt"));

    // The next dialog starts there.
    ShowOpenDlg(dlg, QString::fromUtf8(kTxtFilter));
    EXPECT_EQ(dialogs.last().initialDir, tmp.file("kouji.txt"));
}

TEST(FileDialogs, CancelIsSilentOtherFailuresAreReported)
{
    DialogRecorder dialogs;
    MsgRecorder boxes;
    CommonDialog dlg;
    // One cancel() answers one dialog, so it is queued again before each call.
    dialogs.cancel();
    EXPECT_EQ(ShowOpenDlg(dlg, "*|*"), QString());
    dialogs.cancel();
    EXPECT_EQ(ShowSaveDlg(dlg, "*|*", "a.pdf"), QString());
    dialogs.cancel();
    EXPECT_FALSE(ShowColorDlg(dlg));
    dialogs.cancel();
    EXPECT_FALSE(ShowFontDlg(dlg));
    dialogs.cancel();
    EXPECT_EQ(ShowOpenDlgAny(dlg, "*|*"), QString());
    EXPECT_EQ(boxes.count(), 0);

    // A failure returns the same empty string as a cancel, so only the box tells them apart: two
    // failures, two boxes.
    dialogs.fail(20476);
    EXPECT_EQ(ShowOpenDlg(dlg, "*|*"), QString());
    dialogs.fail(20476);
    EXPECT_EQ(ShowSaveDlg(dlg, "*|*", QString()), QString());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("エラーです。指定しなおしてください。"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
}

TEST(FileDialogs, SaveAnyColourAndFont)
{
    DialogRecorder dialogs;
    CommonDialog dlg;
    dialogs.acceptPath("/out/report.pdf");
    EXPECT_EQ(ShowSaveDlg(dlg, QString::fromUtf8("PDFﾌｧｲﾙ|*.pdf"), QString::fromUtf8("評価書")),
              "/out/report.pdf");
    EXPECT_EQ(dialogs.last().kind, DialogKind::Save);
    EXPECT_TRUE(dialogs.last().overwritePrompt);
    EXPECT_EQ(dialogs.last().fileName, QString::fromUtf8("評価書"));
    // The same dlg serves the whole test, so this value is replaced once the next dialog is
    // accepted.
    EXPECT_EQ(dlg.initDir, "/out/report.pdf");

    dialogs.acceptPath("/new/file.txt");
    EXPECT_EQ(ShowOpenDlgAny(dlg, "*|*"), "/new/file.txt");  // no existence check
    EXPECT_FALSE(dialogs.last().fileMustExist);
    EXPECT_EQ(dlg.initDir, "/new/file.txt");

    dialogs.acceptColor(QColor(10, 20, 30));
    EXPECT_TRUE(ShowColorDlg(dlg));
    EXPECT_TRUE(dialogs.last().fullColorDialog);
    EXPECT_EQ(dlg.color, QColor(10, 20, 30));

    QFont f;
    f.setPointSize(21);
    dialogs.acceptFont(f);
    EXPECT_TRUE(ShowFontDlg(dlg));
    EXPECT_EQ(dlg.font.pointSize(), 21);
}

TEST(FileDialogs, ApiDialogDefaults)
{
    // The application folder outlives the test, so it is put back at the end. The checks in
    // between are EXPECT, which go on after a failure; an ASSERT would return early and skip the
    // restore.
    const QString savedFolder = AppFolder();
    SetAppFolder("/opt/qshyoka");
    DialogRecorder dialogs;
    // The answer carries two trailing NUL characters, and the helper must return only the text
    // before them.
    dialogs.acceptPath(QString("/img/a.jpg") + QChar(0) + QChar(0));
    // A folder of blanks counts as none given: the application folder is used with a slash added.
    // The empty title is likewise replaced by a default.
    EXPECT_EQ(ShowFileDlgApi(nullptr, "x|*.jpg", "  ", QString(), "a.jpg"), "/img/a.jpg");
    EXPECT_EQ(dialogs.last().title, QStringLiteral("ファイルを保存する"));
    EXPECT_EQ(dialogs.last().initialDir, "/opt/qshyoka/");
    EXPECT_TRUE(dialogs.last().pathMustExist);
    EXPECT_EQ(dialogs.last().fileName, "a.jpg");

    // Nothing is queued for this call, so the result is empty. A given title and folder go through
    // unchanged, and "/img" gets no slash.
    EXPECT_EQ(ShowFileDlgApi(nullptr, "x|*.jpg", "/img", QString::fromUtf8("画像選択"), QString()), QString());
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("画像選択"));
    EXPECT_EQ(dialogs.last().initialDir, "/img");
    SetAppFolder(savedFolder);
}

TEST(FileDialogs, BrowseFolderTitleAndResult)
{
    DialogRecorder dialogs;
    QString title;
    dialogs.acceptPath("/data/reports/");
    // The title is passed by reference: an empty one comes back filled with the default text,
    // while one with text, as below, stays as it is.
    EXPECT_EQ(BrowseFolder(nullptr, "/data", title), "/data/reports");
    EXPECT_EQ(title, QStringLiteral("ﾌｫﾙﾀﾞを選択してください"));
    EXPECT_EQ(dialogs.last().kind, DialogKind::Folder);
    EXPECT_EQ(dialogs.last().initialDir, "/data");

    QString own = QString::fromUtf8("移行元");
    // The trailing slash is dropped from "/data/reports/" but must stay on the root, since an
    // empty result would look like a cancel.
    dialogs.acceptPath("/");
    EXPECT_EQ(BrowseFolder(nullptr, QString(), own), "/");
    EXPECT_EQ(own, QString::fromUtf8("移行元"));
    EXPECT_EQ(BrowseFolder(nullptr, QString(), own), QString());  // cancelled
}
