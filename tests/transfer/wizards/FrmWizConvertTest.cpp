// The conversion wizard on folder trees of databases one ladder step behind:
// the pages, the walk (parent before children, one log pair per folder), the
// stop question, the master converted where it lies, Jet files of earlier
// installations, and the refusals.
#include "transfer/wizards/FrmWizCnvQuelbo.h"
#include "transfer/wizards/FrmWizConvert.h"
#include "transfer/wizards/FrmWizExport.h"
#include "transfer/wizards/FrmWizImport.h"
#include "transfer/wizards/TransferForms.h"

#include "FrmWizConvertFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

class FrmWizConvertTest : public ConvertFixture {
protected:
    // Disp on `folder` with `act` run inside the modal loop, on the last page.
    void runOn(FrmWizConvert& w, int kind, const QString& folder, bool deep,
               const std::function<void()>& before = {})
    {
        // The window opens on the root folder. The option is clicked before the text is set
        // because the click puts the kind's configured folder in the box and would overwrite
        // `folder`. Two clicks on Next then lead to the last page.
        dispThen(w, [&] {
            w.KindOption(kind)->click();
            w.FolderEdit()->setText(folder);
            w.SubFolderCheck()->setChecked(deep);
            w.NextButton()->click();
            w.NextButton()->click();
            if (before)
                before();
            // The run takes place inside this click, so the log and the files are final when runOn
            // returns.
            w.StartButton()->click();
        }, [&](const QString& p, int k) { w.Disp(p, k); }, RootFolder(), kind);
    }
};

TEST_F(FrmWizConvertTest, PagesTextsAndTheKindOptionPutTheConfiguredFolderInTheBox)
{
    FrmWizConvert w;
    dispThen(w, [&] {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("コンバートウィザード　 Step 1/3"));
        EXPECT_EQ(w.Header()->text(), QStringLiteral("データファイルを最新の状態に変換します\n"
                                                     "通常は最新のシステムでアクセスしたフォルダは自動的に変換されます"));
        // Disp was given kind 1 and the master folder; the option and the box must reflect both.
        EXPECT_TRUE(w.KindOption(1)->isChecked());
        EXPECT_EQ(w.FolderEdit()->text(), MstFolder());
        EXPECT_TRUE(w.SubFolderCheck()->isChecked());
        EXPECT_FALSE(w.BackButton()->isEnabled());
        EXPECT_FALSE(w.StartButton()->isEnabled());
        // Whatever was typed gives way to the kind's configured folder.
        w.FolderEdit()->setText(QStringLiteral("/typed/by/hand"));
        // The order starts with a kind other than the selected one and returns to kind 1 at the
        // end, so each click really changes the selection.
        const struct {
            int kind;
            QString folder;
        } cases[] = {{2, MstH01Folder()}, {0, RootFolder()}, {1, MstFolder()}};
        for (const auto& c : cases) {
            w.KindOption(c.kind)->click();
            EXPECT_EQ(w.Kind(), c.kind);
            EXPECT_EQ(w.FolderEdit()->text(), c.folder);
            EXPECT_TRUE(w.FolderEdit()->isEnabled());
        }
        w.NextButton()->click();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("コンバートウィザード　 Step 2/3"));
        QStringList hints;
        // The labels are found by object name, and their numbers follow the kinds: 0 reports, 1
        // master, 2 lot master.
        for (int i = 0; i < 3; ++i)
            hints << w.findChild<QLabel*>(QStringLiteral("lblMsg_%1").arg(i))->text();
        EXPECT_EQ(hints, (QStringList{QStringLiteral("評価書の場合は規定値：C:\\Brinmor\\Quelbo\\Dat"),
                                      QStringLiteral("マスタの場合は規定値：C:\\Brinmor\\Quelbo\\Mst"),
                                      QStringLiteral("標準画地マスタの場合は規定値：C:\\Brinmor\\Quelbo\\MstH01")}));
        w.NextButton()->click();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("コンバートウィザード　 Step 3/3"));
        EXPECT_FALSE(w.NextButton()->isEnabled());
        EXPECT_TRUE(w.StartButton()->isEnabled());
        grab(w, "convert_page3");
        w.BackButton()->click();
        grab(w, "convert_page2");
        w.BackButton()->click();
        grab(w, "convert_page1");
        EXPECT_FALSE(w.BackButton()->isEnabled());
    }, [&](const QString& p, int k) { w.Disp(p, k); }, MstFolder(), 1);
}

TEST_F(FrmWizConvertTest, RefusalsOnTheFirstPageAndAt開始)
{
    FrmWizConvert w;
    // The box takes its text from the configured root for kind 0, so clearing that setting is what
    // makes it empty. SetUp sets it again for the next test.
    SetRootFolder(QString());
    dispThen(w, [&] {
        EXPECT_EQ(w.FolderEdit()->text(), QString());
        w.NextButton()->click();
        EXPECT_EQ(msgs.last().text, QStringLiteral("取込元を選択してください。"));
        EXPECT_EQ(msgs.last().icon, ui::MsgIcon::Exclamation);
        EXPECT_EQ(w.CurrentPage(), 0);
        // A folder that does not exist passes 次へ and is refused at 開始.
        w.FolderEdit()->setText(dir.file("nowhere"));
        w.NextButton()->click();
        w.NextButton()->click();
        msgs.clear();
        // Called directly, not through the button, to see the return value.
        EXPECT_FALSE(w.Start());
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("フォルダが指定されていないか、正しくありません。")});
        EXPECT_TRUE(w.LogText().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dir.file("nowhere")));
    }, [&](const QString& p, int k) { w.Disp(p, k); }, QString(), 0);
}

TEST_F(FrmWizConvertTest, ATreeIsConvertedParentBeforeChildrenWithOneLogPairPerFolder)
{
    // root, root/a, root/b without a database, root/b/c.
    const QString root = data + QStringLiteral("tree/");
    // Creating b/c/ also creates b, which gets no database of its own.
    for (const QString& f : {root, root + "a/", root + "b/c/"})
        makeBehind(f, "H");
    QDir().mkpath(root + "b");
    FrmWizConvert w;
    int maxSeen = -1;
    // The present handler is copied into the lambda and called at the end, so the window keeps its
    // own log while the test reads the progress bar at each entry.
    w.Run().log = [&, log = w.Run().log](const QString& f, const QString& o) {
        maxSeen = w.ProgressBar()->maximum();
        log(f, o);
    };
    runOn(w, 0, root, true);
    // root, a, b and b/c: a folder without a database counts as a step too.
    EXPECT_EQ(maxSeen, 4);
    // Two lines per folder, the path and then the outcome, with b ahead of b/c. The missing file
    // in b does not stop the walk from going below it.
    EXPECT_EQ(w.LogText(), QStringList({root, "　コンバート完了", root + "a/", "　コンバート完了", root + "b/",
                                        "　ファイルが存在しません。", root + "b/c/", "　コンバート完了"})
                               .join('\n'));
    for (const QString& f : {root, root + "a/", root + "b/c/"})
        EXPECT_EQ(stampOf(f + "QsHyoka.mdb"), currentStamp()) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + "b/QsHyoka.mdb")) << "a folder without the file gets none";
    EXPECT_EQ(msgs.last().text, QStringLiteral("完了しました。"));
    EXPECT_FALSE(w.Running());
    EXPECT_TRUE(w.StartButton()->isEnabled());
    EXPECT_FALSE(w.BreakButton()->isEnabled());
    grab(w, "convert_done");

    // Without sub-folders only the chosen folder, whatever it holds.
    const QString flat = data + QStringLiteral("flat/");
    makeBehind(flat, "H");
    makeBehind(flat + "child/", "H");
    FrmWizConvert w2;
    runOn(w2, 0, flat, false);
    EXPECT_EQ(w2.LogText(), flat + "\n　コンバート完了");
    EXPECT_EQ(stampOf(flat + "QsHyoka.mdb"), currentStamp());
    // The child was made behind as well, so an old stamp here shows that it was not visited.
    EXPECT_NE(stampOf(flat + "child/QsHyoka.mdb"), currentStamp());
}

TEST_F(FrmWizConvertTest, TheStopQuestionComesOncePerRequestAndはいEndsTheRun)
{
    const QString root = data + QStringLiteral("stop/");
    for (const QString& f : {root, root + "a/", root + "b/", root + "c/"})
        makeBehind(f, "H");
    // `logged` counts folders, and each has two log lines: 2 means four lines and 4 means eight.
    struct Case {
        const char* what;
        QList<ui::MsgResult> answers;
        int logged;
        const char* closing;
    };
    // The stop is requested as the work on a/ is announced, but the question waits for the next
    // folder. Hence a/ is still finished and はい leaves root and a/ in the log, while いいえ lets all
    // four through.
    const Case cases[] = {
        {"はい at the next folder", {ui::MsgResult::Yes}, 2, "処理を中止しました。"},
        {"いいえ goes on", {ui::MsgResult::No}, 4, "完了しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has converted some or all of these files, so they are set back for each
        // round.
        for (const QString& f : {root, root + "a/", root + "b/", root + "c/"})
            stampBehind(f + "QsHyoka.mdb", "H");
        FrmWizConvert w;
        // Runs before the label is updated, which is why the label still names the folder before.
        // Only the text for a/ causes a click, so one request and one question are expected.
        w.Run().status = [&, status = w.Run().status](const QString& text) {
            if (text == root + "a/をコンバートしています...") {
                EXPECT_EQ(w.MessageLabel()->text(), root + "をコンバートしています...");
                w.BreakButton()->click();
            }
            status(text);
        };
        msgs.clear();
        for (ui::MsgResult a : c.answers)
            msgs.answer(a);
        runOn(w, 0, root, true);
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("処理を中止します。よろしいですか？"),
                                            QString::fromUtf8(c.closing)}));
        EXPECT_EQ(w.LogText().split('\n').size(), c.logged * 2);
        // The last folder is converted exactly when the run was allowed to go on.
        EXPECT_EQ(stampOf(root + "c/QsHyoka.mdb") == currentStamp(), c.logged == 4);
    }
}

TEST_F(FrmWizConvertTest, TheMasterIsConvertedWhereItLiesAndTheConfiguredOneIsLeftAlone)
{
    // The configured master is outdated too. If the run touched it by mistake, its bytes would
    // change; a current one could hide that.
    makeBehind(MstFolder(), "M");
    const QByteArray configured = fileContents(MstFolder() + "QsMST.mdb");
    const QString elsewhere = data + QStringLiteral("oldmst/");
    makeBehind(elsewhere, "M");
    // The third kind is tested the same way, in a folder that is not the configured one.
    makeBehind(data + QStringLiteral("lots/"), "K");
    FrmWizConvert w;
    runOn(w, 1, elsewhere, false);
    EXPECT_EQ(w.LogText(), elsewhere + "\n　コンバート完了");
    EXPECT_EQ(stampOf(elsewhere + "QsMST.mdb"), currentStamp());
    EXPECT_EQ(fileContents(MstFolder() + "QsMST.mdb"), configured);

    FrmWizConvert k;
    runOn(k, 2, data + QStringLiteral("lots/"), false);
    EXPECT_EQ(k.LogText(), data + "lots/\n　コンバート完了");
    EXPECT_EQ(stampOf(data + "lots/QsMSTH01.mdb"), currentStamp());
}

TEST_F(FrmWizConvertTest, AJetFileIsConvertedFirstAndADamagedOneIsLoggedAndLeftAsItWas)
{
    SKIP_WITHOUT_SAMPLE(sample, "nwind.mdb");
    const QString good = data + QStringLiteral("jet/");
    // Both damaged folders lie below the good one, so a single deep run meets all three.
    const QString bad = data + QStringLiteral("jet/damaged/");
    // Cut inside a table's definition: libmdb prints on the converter's standard output as it reads it.
    const QString cut = data + QStringLiteral("jet/cut/");
    // Creates jet/ on the way, which the copy below needs because QFile::copy makes no folders.
    QDir().mkpath(bad);
    QDir().mkpath(cut);
    ASSERT_TRUE(QFile::copy(sample, good + "QsHyoka.mdb"));
    QByteArray head = fileContents(sample).left(64 * 1024);
    writeFile(bad + "QsHyoka.mdb", head);
    const QByteArray cutBytes = fileContents(sample).left(1501184);
    writeFile(cut + "QsHyoka.mdb", cutBytes);
    FrmWizConvert w;
    runOn(w, 0, good, true);
    const QStringList log = w.LogText().split('\n');
    // Three folders with two lines each, in name order: jet/, cut/, damaged/. Paths are at 0, 2
    // and 4, outcomes at 1, 3 and 5.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[0], good);
    EXPECT_FALSE(jet::isJetFile(good + "QsHyoka.mdb")) << "the opener reads it now";
    EXPECT_TRUE(jet::isJetFile(good + "QsHyoka.mdb.jet")) << "the original is kept";
    // Which file and why.
    EXPECT_EQ(log[2], cut);
    // The start names the file and the end gives the reason; the text between is left open. The
    // two cuts fail differently: this one at a table's definition, the shorter one already at the
    // list of tables.
    EXPECT_TRUE(log[3].startsWith(QStringLiteral("　コンバートに失敗しました。（QsHyoka.mdb: "))) << log[3].toStdString();
    EXPECT_TRUE(log[3].endsWith(QStringLiteral("テーブルの定義が読めません）"))) << log[3].toStdString();
    EXPECT_EQ(fileContents(cut + "QsHyoka.mdb"), cutBytes);
    EXPECT_EQ(log[4], bad);
    EXPECT_TRUE(log[5].startsWith(QStringLiteral("　コンバートに失敗しました。（QsHyoka.mdb: "))) << log[5].toStdString();
    EXPECT_TRUE(log[5].endsWith(QStringLiteral("のテーブル一覧が読めません）"))) << log[5].toStdString();
    EXPECT_EQ(fileContents(bad + "QsHyoka.mdb"), head);

    // A damaged Jet file of another kind beside it does not fail this kind's run.
    const QString mixed = data + QStringLiteral("mixed/");
    // A sound report database next to a damaged master: only the file of the chosen kind may
    // decide the outcome.
    makeBehind(mixed, "H");
    writeFile(mixed + "QsMST.mdb", head);
    FrmWizConvert m;
    runOn(m, 0, mixed, false);
    EXPECT_EQ(m.LogText(), mixed + "\n　コンバート完了");
    EXPECT_EQ(stampOf(mixed + "QsHyoka.mdb"), currentStamp());
    EXPECT_EQ(fileContents(mixed + "QsMST.mdb"), head);
}

TEST_F(FrmWizConvertTest, AFolderThatCannotBeListedIsToldAndTheRunGoesOnToIdle)
{
    // The folder goes away between the count and the walk.
    const QString root = data + QStringLiteral("vanishing/");
    // The names fix the order: open/ is visited before zgone/, so the handler below can remove the
    // second while the first is being worked on.
    makeBehind(root + "open/", "H");
    makeBehind(root + "zgone/inner/", "H");
    FrmWizConvert w;
    w.Run().status = [&, status = w.Run().status](const QString& text) {
        // The total has been counted by now but zgone/ has not been reached, so the walk runs into
        // a folder it still expects.
        if (text == root + "open/をコンバートしています...")
            QDir(root + "zgone").removeRecursively();
        status(text);
    };
    runOn(w, 0, root, true);
    EXPECT_EQ(stampOf(root + "open/QsHyoka.mdb"), currentStamp());
    // Being the end of the log, this also shows that zgone/inner/ got no entry of its own.
    EXPECT_TRUE(w.LogText().endsWith(root + "zgone/\n　ファイルが存在しません。")) << w.LogText().toStdString();
    // One message for the folder that could not be listed and one for the end of the run, so the
    // error does not cut the run short.
    ASSERT_EQ(msgs.count(), 2) << msgs.texts().join('|').toStdString();
    EXPECT_TRUE(msgs.texts()[0].contains(root + "zgone/")) << "the shared error box names it";
    EXPECT_EQ(msgs.last().text, QStringLiteral("完了しました。"));
    EXPECT_FALSE(w.Running());
    EXPECT_TRUE(w.StartButton()->isEnabled());
}

TEST_F(FrmWizConvertTest, RegisteredByNameAndCalledWithDisp)
{
    // The class names are known to NewFormByName only once they have been registered.
    RegisterTransferForms();
    ASSERT_TRUE(IsFormClassRegistered(QStringLiteral("FrmWizConvert")));
    ASSERT_TRUE(IsFormClassRegistered(QStringLiteral("FrmWizCnvQuelbo")));
    QWidget* f = NewFormByName(QStringLiteral("FrmWizConvert"));
    ASSERT_NE(f, nullptr);
    // Posted before the call below, which does not return until the window is closed.
    QTimer::singleShot(0, f, [f] {
        EXPECT_TRUE(f->isVisible());
        f->close();
    });
    EXPECT_TRUE(CallFormMethod(f, "Disp", {RootFolder(), 2}, nullptr));
    // Kind 2 wins over the root folder passed beside it. The cast fits because the form was
    // created under this class name.
    EXPECT_EQ(static_cast<FrmWizConvert*>(f)->FolderEdit()->text(), MstH01Folder());
    UnloadQuietly(f);
}

// Every transfer window's browse button draws its folder picture.
TEST_F(FrmWizConvertTest, EveryBrowseButtonShowsTheFolderPicture)
{
    // A plain array can take the unique_ptrs by move; a container filled from an initializer list
    // would have to copy them. The windows are not shown, since the icons can be read without
    // that.
    std::unique_ptr<QWidget> windows[] = {std::make_unique<FrmWizConvert>(), std::make_unique<FrmWizCnvQuelbo>(),
                                          std::make_unique<FrmWizExport>(), std::make_unique<FrmWizImport>()};
    for (const auto& w : windows) {
        int buttons = 0;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            // Matched by the start of the name, so a window with several browse buttons has each
            // of them checked.
            if (!b->objectName().startsWith(QStringLiteral("CsCmdRefer")))
                continue;
            ++buttons;
            EXPECT_FALSE(b->icon().pixmap(QSize(16, 16)).isNull()) << b->objectName().toStdString();
        }
        // Without this, a window where no button matches would pass with nothing checked.
        EXPECT_GT(buttons, 0) << w->objectName().toStdString();
    }
}

}  // namespace
