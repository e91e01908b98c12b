#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/ui/DialogService.h"
#include "support/ErrorOf.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ui;

TEST(DialogService, FiltersBecomeQtNameFilters)
{
    EXPECT_EQ(qtNameFilters(QString::fromUtf8("テキストファイル(*.TXT)|*.TXT|すべてのファイル(*.*)|*.*")),
              (QStringList{QString::fromUtf8("テキストファイル(*.TXT) (*.TXT *.txt)"),
                           QString::fromUtf8("すべてのファイル(*.*) (*)")}));
    EXPECT_EQ(qtNameFilters(QString::fromUtf8("画像ﾌｧｲﾙ(*.jpg,*.bmp) ") + QChar(0) + "*.bmp;*.jpg;*.jpeg" + QChar(0)),
              QStringList{QString::fromUtf8("画像ﾌｧｲﾙ(*.jpg,*.bmp) (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG)")});
    EXPECT_TRUE(qtNameFilters(QString()).isEmpty());
}

TEST(DialogService, CommonDialogCancelAndResults)
{
    DialogRecorder rec;
    CommonDialog dlg;
    dlg.filter = "a|*.a";
    dlg.flags = CommonDialog::OFNFileMustExist;
    dlg.fileName = "old.a";
    dlg.showOpen();  // cancelled, no error asked for
    EXPECT_EQ(dlg.fileName, QString());
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().filter, "a|*.a");
    EXPECT_TRUE(rec.last().fileMustExist);
    EXPECT_TRUE(rec.last().pathMustExist);

    dlg.cancelError = true;
    EXPECT_EQ(errorOf([&] { dlg.showSave(); }), CommonDialog::ErrCancel);
    rec.acceptPath("/x/y.a");
    dlg.showSave();
    EXPECT_EQ(dlg.fileName, "/x/y.a");
    EXPECT_EQ(rec.last().kind, DialogKind::Save);
}

// The real dialog, shown modally and answered from a timer.
TEST(DialogService, RealFolderDialogReturnsTheChosenFolder)
{
    const QString start = QDir::tempPath();
    QString seenTitle;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        seenTitle = dlg->windowTitle();
        static_cast<QDialog*>(dlg)->accept();  // as the dialog's own button does
    });
    DialogRequest r;
    r.kind = DialogKind::Folder;
    r.title = QStringLiteral("ﾌｫﾙﾀﾞを選択してください");
    r.initialDir = start;
    const DialogAnswer a = runDialog(r);
    EXPECT_TRUE(a.accepted);
    EXPECT_EQ(QDir(a.path).canonicalPath(), QDir(start).canonicalPath());
    EXPECT_EQ(seenTitle, r.title);
}
