/*
 * Follows a file dialog from its filter string to the answer that comes back. Filter strings are
 * turned into Qt name filters, CommonDialog is run against a DialogRecorder that answers in place
 * of a window, and runDialog is run with a real QFileDialog. The recorder has to exist before the
 * dialog is shown, and the real dialog needs its timer queued before runDialog blocks.
 */
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/ui/DialogService.h"
#include "support/ErrorOf.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ui;

TEST(DialogService, FiltersBecomeQtNameFilters)
{
    // Descriptions and patterns alternate between the bars. A pattern is offered in both cases, so
    // *.TXT becomes "*.TXT *.txt", while *.* becomes a plain *, which also matches names without a
    // dot.
    EXPECT_EQ(qtNameFilters(QString::fromUtf8("テキストファイル(*.TXT)|*.TXT|すべてのファイル(*.*)|*.*")),
              (QStringList{QString::fromUtf8("テキストファイル(*.TXT) (*.TXT *.txt)"),
                           QString::fromUtf8("すべてのファイル(*.*) (*)")}));
    // NUL separates the parts as the bar does, and the closing NUL adds no empty filter. Only the
    // pattern part is split, at its semicolons; the commas and patterns inside the description
    // stay as written.
    EXPECT_EQ(qtNameFilters(QString::fromUtf8("画像ﾌｧｲﾙ(*.jpg,*.bmp) ") + QChar(0) + "*.bmp;*.jpg;*.jpeg" + QChar(0)),
              QStringList{QString::fromUtf8("画像ﾌｧｲﾙ(*.jpg,*.bmp) (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG)")});
    EXPECT_TRUE(qtNameFilters(QString()).isEmpty());
}

TEST(DialogService, CommonDialogCancelAndResults)
{
    // With no answer queued, the recorder treats a dialog as cancelled.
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
    // Only OFNFileMustExist was set, yet the request also asks for an existing path.
    EXPECT_TRUE(rec.last().pathMustExist);

    // The same unanswered dialog now raises ErrCancel instead of returning quietly with an empty
    // name.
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
    // Queued before runDialog, because that call returns only after the dialog closes; the timer
    // fires inside the dialog's own loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        seenTitle = dlg->windowTitle();
        // QFileDialog declares accept() protected. The cast makes it callable, and being virtual
        // it still runs QFileDialog's version.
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

// A name typed without an extension is saved with the chosen filter's; a name
// with one, an open dialog and a filter of every file keep it as typed.
TEST(DialogService, SaveAddsTheChosenFiltersExtensionToANameWithoutOne)
{
    const QString exports = QString::fromUtf8("Excelﾌｧｲﾙ|*.xls|RTFﾌｧｲﾙ|*.RTF|PDFﾌｧｲﾙ|*.pdf");
    // In "/x/a.b/評価書" the dot belongs to the folder, so .pdf is still added; a trailing dot is not
    // doubled. The added extension is lower case even for *.RTF.
    const struct {
        DialogKind kind;
        const char* filter;
        int chosen;  // the filter the user left chosen; 0: the one the dialog opened with
        const char* typed;
        const char* saved;
    } cases[] = {
        {DialogKind::Save, "RTFﾌｧｲﾙ|*.RTF", 0, "/x/評価書RTF", "/x/評価書RTF.rtf"},
        {DialogKind::Save, "RTFﾌｧｲﾙ|*.RTF", 0, "/x/評価書.RTF", "/x/評価書.RTF"},
        {DialogKind::Save, "PDFﾌｧｲﾙ|*.pdf", 0, "/x/a.b/評価書", "/x/a.b/評価書.pdf"},
        {DialogKind::Save, "PDFﾌｧｲﾙ|*.pdf", 0, "/x/評価書.", "/x/評価書.pdf"},
        {DialogKind::Save, nullptr, 3, "/x/評価書", "/x/評価書.pdf"},
        {DialogKind::Save, nullptr, 0, "/x/評価書", "/x/評価書.xls"},
        {DialogKind::Save, "すべて|*.*", 0, "/x/評価書", "/x/評価書"},
        {DialogKind::Open, "RTFﾌｧｲﾙ|*.RTF", 0, "/x/評価書", "/x/評価書"},
    };
    for (const auto& c : cases) {
        DialogRecorder rec;
        DialogAnswer a;
        a.accepted = true;
        a.path = QString::fromUtf8(c.typed);
        // Counts from 1: in the three export filters 3 gives .pdf, and 0 falls back to the first,
        // .xls.
        a.filterIndex = c.chosen;
        rec.answer(a);
        CommonDialog dlg;
        dlg.filter = c.filter ? QString::fromUtf8(c.filter) : exports;
        if (c.kind == DialogKind::Save)
            dlg.showSave();
        else
            dlg.showOpen();
        EXPECT_EQ(dlg.fileName, QString::fromUtf8(c.saved)) << c.typed << " " << (c.filter ? c.filter : "exports");
    }
}

// The real save dialog adds the extension before it answers (and before its
// overwrite question looks for the file).
TEST(DialogService, RealSaveDialogAddsTheFiltersExtension)
{
    // A fresh folder holds no file of that name, so no overwrite question can hold up accept().
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->selectFile(QString::fromUtf8("評価書RTF"));
        static_cast<QDialog*>(dlg)->accept();
    });
    DialogRequest r;
    r.kind = DialogKind::Save;
    r.filter = QString::fromUtf8("RTFﾌｧｲﾙ|*.RTF");
    r.initialDir = dir.path();
    const DialogAnswer a = runDialog(r);
    ASSERT_TRUE(a.accepted);
    EXPECT_EQ(QFileInfo(a.path).fileName(), QString::fromUtf8("評価書RTF.rtf"));
    EXPECT_EQ(a.filterIndex, 1);
}
