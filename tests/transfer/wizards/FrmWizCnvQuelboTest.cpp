// The older system's migration tool on fixture folders of the older system:
// the layout of each kind, the old base from the per-user store, the
// destination rule, the input check, the copies and renames of each kind,
// the overwrite question, and Jet files made readable on the way.
#include "transfer/wizards/FrmWizCnvQuelbo.h"

#include "FrmWizConvertFixture.h"
#include "common/IniFiles.h"
#include "support/KeySend.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Every file below the folder by its relative path, with its bytes.
QMap<QString, QByteArray> treeOf(const QString& folder)
{
    // The map is sorted by path, so two snapshots compare equal whatever order the iterator
    // yields. Only files are listed: a new but empty folder leaves no trace here, so tests that
    // forbid one check for it with QFileInfo::exists as well.
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), fileContents(path));
    }
    return out;
}

// Adds an installation of the older system to the staged program folder. The tests drive a real
// wizard window against it and then compare files, log text and recorded messages.
class FrmWizCnvQuelboTest : public ConvertFixture {
protected:
    void SetUp() override
    {
        // Has to come first: it checks the temporary folder and fills `app` and `data`, and `app`
        // is needed below for the option folder.
        ConvertFixture::SetUp();
        old = dir.file("Quelbo") + QLatin1Char('/');
        SaveAppSetting(QStringLiteral("Brinmor"), QStringLiteral("Quelbo"), QStringLiteral("AppPath"),
                       dir.file("Quelbo"));
        // The older system's folders: reports in Dat (one case in a sub-folder), its masters, its settings.
        writeFile(old + "Dat/Hyoka.mdb", "reports");
        // The file names differ in letter case on purpose (MST.mdb, hyoka.MDB, MSTH01.MDB,
        // mst.mdb). The tests expect the one spelling QsHyoka.mdb, QsMST.mdb or QsMSTH01.mdb
        // afterwards, so the renaming has to match names without regard to case.
        writeFile(old + "Dat/MST.mdb", "a master beside the reports");
        writeFile(old + "Dat/memo.txt", "memo");
        writeFile(old + "Dat/case1/hyoka.MDB", "case 1");
        writeFile(old + "Dat/case1/MSTH01.MDB", "lots of case 1");
        writeFile(old + "MST/mst.mdb", "old master");
        writeFile(old + "MSTH01/MSTH01.mdb", "old lots");
        writeFile(old + "Hyoka.mdb", "old settings");
        // The base fixture sets the root, data and two master folders but not this one, which kind
        // 3 writes into.
        SetOptionFolder(app + QStringLiteral("Option/"));
    }

    // Disp(opening, kind) with `act` inside the modal loop.
    void onWizard(FrmWizCnvQuelbo& w, const QString& opening, int kind, const std::function<void()>& act)
    {
        // Disp blocks in its modal loop, so the checks cannot simply follow the call. dispThen
        // posts `act` to run inside that loop and closes the window afterwards, which lets Disp
        // return.
        dispThen(w, act, [&](const QString& p, int k) { w.Disp(p, k); }, opening, kind);
    }
    // From page 0 to the last page and 開始.
    static bool start(FrmWizCnvQuelbo& w)
    {
        // The wizard has two pages, so one click is enough. Start() gives false when the input is
        // refused and true once a run was taken on, even one that is then stopped, cancelled or
        // ends in failures; the log and the messages tell those apart.
        w.NextButton()->click();
        return w.Start();
    }

    // A member initialiser runs while the fixture is constructed, so the variable is already
    // replaced when SetUp stores AppPath.
    const ScopedEnv config_{"XDG_CONFIG_HOME", QByteArray()};
    // Ends in a slash, so names are appended directly and the expected log lines can be built from
    // it. The stored AppPath has no such slash.
    QString old;
};

// Runs the same checks for the four kinds, with a new window for each so that no state carries
// over from the kind before.
TEST_F(FrmWizCnvQuelboTest, EachKindLaysOutItsOwnPage)
{
    struct Case {
        int kind;
        const char* band;
        QString source;
        const char* hint;
        bool check1, shown;
        QString destination;
    };
    // Given without a closing slash; the destination shown for kind 0 is expected to have one.
    const QString opening = data + "case";
    // Only kind 0 takes its destination from the opening path. Kinds 1 to 3 get the same opening
    // but must show the configured master, lot master and option folders. The proposed source is a
    // sub-folder of the old base, except for kind 3, which reads from the base itself.
    const Case cases[] = {
        {0, "評価書移行ツール", old + "Dat", "評価書の場合は規定値：C:\\Brinmor\\Quelbo\\Dat", true, true, opening + "/"},
        {1, "マスタ移行ツール", old + "MST", "マスタの場合は規定値：C:\\Brinmor\\Quelbo\\Mst", false, false, MstFolder()},
        {2, "標準画地マスタ移行ツール", old + "MSTH01", "標準画地マスタの場合は規定値：C:\\Brinmor\\Quelbo\\MstH01", false,
         false, MstH01Folder()},
        {3, "評価書設定移行ツール", dir.file("Quelbo"), "評価書設定の場合は規定値：C:\\Brinmor\\Quelbo", false, false,
         OptionFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FrmWizCnvQuelbo w;
        // That is 824 by 678, and it must hold before Disp has been called.
        EXPECT_EQ(w.size(), QSize(12360 / 15, 10170 / 15));
        onWizard(w, opening, c.kind, [&] {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("旧システム移行ツール　 Step 1/2"));
            EXPECT_EQ(w.Header()->text(), QString::fromUtf8(c.band));
            EXPECT_EQ(w.SourceEdit()->text(), c.source);
            EXPECT_EQ(w.HintLabel()->text(), QString::fromUtf8(c.hint));
            EXPECT_EQ(w.SubFolderCheck()->isChecked(), c.check1);
            // isVisible is true only while the window itself is on screen, so this can be checked
            // only inside the modal loop.
            EXPECT_EQ(w.SubFolderCheck()->isVisible(), c.shown);
            EXPECT_EQ(w.MakeFolderCheck()->isVisible(), c.shown);
            EXPECT_FALSE(w.MakeFolderCheck()->isChecked());
            EXPECT_EQ(w.DestinationLabel()->text(), c.destination);
            // The temporary byte array lives until the end of the whole statement, so the pointer
            // from constData stays valid during the call.
            grab(w, QStringLiteral("quelbo_kind%1").arg(c.kind).toLatin1().constData());
            // From here on it is the last page: the step in the title moves on, and the two
            // buttons change places as to which one is enabled.
            w.NextButton()->click();
            EXPECT_EQ(w.windowTitle(), QStringLiteral("旧システム移行ツール　 Step 2/2"));
            EXPECT_TRUE(w.StartButton()->isEnabled());
            EXPECT_FALSE(w.NextButton()->isEnabled());
        });
    }
}

TEST_F(FrmWizCnvQuelboTest, TheOldBaseIsTheStoredFolderOnlyWhenItExists)
{
    // `save` separates a stored path that leads nowhere from no stored path at all. Both must
    // leave the source box empty.
    const struct {
        const char* what;
        QString stored;
        bool save;
        QString source;
    } cases[] = {
        {"a stored folder that exists", dir.file("Quelbo"), true, old + "Dat"},
        {"a stored folder that is gone", dir.file("gone"), true, QString()},
        {"nothing stored: no source proposed, never the program's own folder", QString(), false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a settings folder of its own, named after its text. Without it the third
        // case would find the AppPath that SetUp stored. It is declared before the wizard, so it
        // is still in force when the window is destroyed.
        const ScopedEnv config("XDG_CONFIG_HOME", dir.file(c.what).toLocal8Bit());
        if (c.save)
            SaveAppSetting(QStringLiteral("Brinmor"), QStringLiteral("Quelbo"), QStringLiteral("AppPath"), c.stored);
        FrmWizCnvQuelbo w;
        onWizard(w, data, 0, [&] { EXPECT_EQ(w.SourceEdit()->text(), c.source); });
    }
}

TEST_F(FrmWizCnvQuelboTest, TheDestinationFollowsEveryEditOfTheSourceBox)
{
    FrmWizCnvQuelbo w;
    // With the closing slash that the label shows, although Disp is given the path without it.
    const QString opening = data + "case/";
    onWizard(w, data + "case", 0, [&] {
        // With this box ticked, the last part of the source path is appended to the opening
        // folder: /mnt/Old/Dat gives "Dat".
        w.MakeFolderCheck()->setChecked(true);
        // An empty source has no last part, so the destination falls back to the opening folder.
        w.SourceEdit()->clear();
        EXPECT_EQ(w.DestinationLabel()->text(), opening);
        w.SourceEdit()->setFocus();
        // Typed as keys here and set with setText further down, so both ways of changing the box
        // have to update the label.
        keys::type(QStringLiteral("/mnt/Old/Dat"), w.SourceEdit());
        EXPECT_EQ(w.DestinationLabel()->text(), opening + "Dat");
        keys::type(QStringLiteral("/"), w.SourceEdit());
        EXPECT_EQ(w.DestinationLabel()->text(), opening) << "a source ending in / names no sub-folder";
        // With the box cleared, the same source that gave "Dat" above no longer adds a sub-folder.
        w.MakeFolderCheck()->setChecked(false);
        w.SourceEdit()->setText(QStringLiteral("/mnt/Old/Dat"));
        EXPECT_EQ(w.DestinationLabel()->text(), opening);
        // The copy target and the label must agree, or the user would be shown one folder while
        // another is filled.
        EXPECT_EQ(w.Destination(), w.DestinationLabel()->text());
    });
}

// Each case opens on its own destination, sets a source and expects exactly one message, an empty
// log and an unchanged data folder.
TEST_F(FrmWizCnvQuelboTest, BadInputIsRefusedAndNothingIsCopied)
{
    QDir().mkpath(data + "full");
    writeFile(data + "full/already.txt", "x");
    QDir().mkpath(data + "Same");
    QDir().mkpath(data + "SAME");  // told apart by this file system, taken as one as the user typed them
    struct Case {
        const char* what;
        QString opening;
        QString source;
        QString message;
    };
    // "new" does not exist and both "Same" folders are empty, so the check for a filled
    // destination cannot be what refuses the first four cases. Only "full" triggers that one.
    const Case cases[] = {
        {"empty source", data + "new", QString(), "フォルダが指定されていないか、正しくありません。"},
        {"missing source", data + "new", dir.file("nowhere"), "フォルダが指定されていないか、正しくありません。"},
        {"the same folder in another letter case", data + "Same", data + "SAME", "移行元と移行先のフォルダが同じです。"},
        {"the same folder exactly", data + "Same", data + "Same", "移行元と移行先のフォルダが同じです。"},
        {"a destination that holds files", data + "full", old + "Dat",
         "移行先には既にファイルまたはフォルダが存在します。\r\n先に削除するか、別のフォルダを選択してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the window exists, so a change made by merely opening the wizard would show
        // up too.
        const auto before = treeOf(data);
        FrmWizCnvQuelbo w;
        onWizard(w, c.opening, 0, [&] {
            w.SourceEdit()->setText(c.source);
            w.NextButton()->click();
            // An empty source is already stopped by the Next button. ShowPage goes past that, so
            // that the check inside Start is tested on its own as well.
            if (c.source.isEmpty()) {
                EXPECT_EQ(msgs.last().text, QStringLiteral("取込元を選択してください。"));
                w.ShowPage(1);
            }
            // Drops the message of the Next button, so that the list compared below holds only
            // what Start says.
            msgs.clear();
            EXPECT_FALSE(w.Start());
            EXPECT_EQ(msgs.texts(), QStringList{c.message});
            EXPECT_EQ(msgs.last().icon, ui::MsgIcon::Exclamation);
            EXPECT_TRUE(w.LogText().isEmpty());
        });
        EXPECT_EQ(treeOf(data), before);
        // treeOf does not see empty folders, so a destination created before the refusal is looked
        // for separately.
        EXPECT_FALSE(QFileInfo::exists(data + "new"));
    }
}

TEST_F(FrmWizCnvQuelboTest, ReportFoldersAreCopiedAndRenamedAndASecond開始IsRefused)
{
    struct Case {
        const char* what;
        bool subFolders;
        QMap<QString, QByteArray> expected;
        QString log;  // each folder by where it came from, then the outcome
    };
    // The log opens with the source folder, then has one line per folder walked and a closing
    // line. With sub-folders that makes four lines, for files only three, because case1 is then
    // neither copied nor mentioned.
    const Case cases[] = {
        {"with sub-folders", true,
         {{"QsHyoka.mdb", "reports"}, {"QsMST.mdb", "a master beside the reports"}, {"memo.txt", "memo"},
          {"case1/QsHyoka.mdb", "case 1"}, {"case1/QsMSTH01.mdb", "lots of case 1"}},
         old + "Dat/\n　" + old + "Dat/：複写しました。\n　" + old + "Dat/case1/：複写しました。\n　完了しました！"},
        {"files only", false,
         {{"QsHyoka.mdb", "reports"}, {"QsMST.mdb", "a master beside the reports"}, {"memo.txt", "memo"}},
         old + "Dat/\n　" + old + "Dat/：複写しました。\n　完了しました！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString opening = data + (c.subFolders ? "deep" : "flat");
        // The destination exists but is empty, which must be accepted; only one with contents is
        // refused.
        QDir().mkpath(opening);
        FrmWizCnvQuelbo w;
        onWizard(w, opening, 0, [&] {
            w.SubFolderCheck()->setChecked(c.subFolders);
            msgs.clear();
            EXPECT_TRUE(start(w));
            EXPECT_EQ(w.LogText(), c.log);
            EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("完了しました。")});
            grab(w, c.subFolders ? "quelbo_done" : "quelbo_done_flat");
            msgs.clear();
            // Same window, same input: the files written a moment ago now count as existing
            // contents.
            EXPECT_FALSE(w.Start()) << "the first run filled the destination";
            EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("移行先には既にファイルまたはフォルダが存在します。\r\n"
                                                               "先に削除するか、別のフォルダを選択してください。")});
        });
        // The whole tree is compared, so a file left under its old name or an unexpected extra one
        // fails the test too.
        EXPECT_EQ(treeOf(opening), c.expected);
        EXPECT_EQ(fileContents(old + "Dat/Hyoka.mdb"), QByteArray("reports")) << "the source stays";
    }

    // "フォルダを作成する": a sub-folder named like the source.
    FrmWizCnvQuelbo w;
    // "made" does not exist yet and the sub-folder box keeps its ticked default. The target
    // becomes made/ plus Dat, and case1 is created below that.
    onWizard(w, data + "made", 0, [&] {
        w.MakeFolderCheck()->setChecked(true);
        EXPECT_TRUE(start(w));
    });
    EXPECT_EQ(fileContents(data + "made/Dat/case1/QsHyoka.mdb"), QByteArray("case 1"));
}

TEST_F(FrmWizCnvQuelboTest, AStopBeforeTheCopyOrADestinationThatCannotBeMadeCopiesNothing)
{
    FrmWizCnvQuelbo w;
    // The capture copies the present handler before the assignment replaces it; calling
    // w.Run().yield from inside would make the lambda call itself. The click comes first, so the
    // stop request is already there when the original handler runs.
    w.Run().yield = [&, yield = w.Run().yield] {
        w.BreakButton()->click();
        yield();
    };
    onWizard(w, data + "stopped", 0, [&] {
        msgs.clear();
        // The answer has to be in place before the run starts, because the question comes up in
        // the middle of start().
        msgs.answer(ui::MsgResult::Yes);
        // True although nothing was copied: the input was accepted, and the stop is told by the
        // second message.
        EXPECT_TRUE(start(w));
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("処理を中止します。よろしいですか？"),
                                            QStringLiteral("処理を中止しました。")}));
        EXPECT_TRUE(w.LogText().isEmpty());
    });
    EXPECT_EQ(CountFiles(data + "stopped"), 0);

    // A plain file stands where a parent folder would be needed, so the path below it cannot be
    // created.
    writeFile(data + "afile", "not a folder");
    FrmWizCnvQuelbo blocked;
    onWizard(blocked, data + "afile/below", 0, [&] {
        msgs.clear();
        EXPECT_TRUE(start(blocked));
        // ASSERT, not EXPECT, because the next lines index into the list. It leaves only this
        // lambda; dispThen still closes the window.
        ASSERT_EQ(msgs.count(), 2);
        EXPECT_EQ(msgs.requests()[0].text, QStringLiteral("移行先フォルダが作成できません！"));
        EXPECT_EQ(msgs.requests()[0].icon, ui::MsgIcon::Critical);
        EXPECT_TRUE(blocked.LogText().isEmpty());
    });
}

// A destination that lies inside the source, or a source inside the
// destination, is refused before anything is copied, saying so.
TEST_F(FrmWizCnvQuelboTest, NestedSourceAndDestinationAreRefusedBeforeAnythingIsCopied)
{
    // The destination "outer" already holds "Old", so it would also be refused as not empty. The
    // expected text shows that nesting is reported ahead of that.
    QDir().mkpath(data + "outer/Old");
    writeFile(data + "outer/Old/Hyoka.mdb", "old reports");
    const struct {
        const char* what;
        QString opening;
        QString source;
        QString message;
    } cases[] = {
        {"the destination inside the source", old + "Dat/inner", old + "Dat",
         "移行先のフォルダが移行元のフォルダの中にあります。\r\n移行元の外のフォルダを選択してください。"},
        {"the source inside the destination", data + "outer", data + "outer/Old",
         "移行元のフォルダが移行先のフォルダの中にあります。\r\n移行先の外のフォルダを選択してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are recorded, because the first case would write into the old system's folder
        // and the second into the data folder.
        const auto sourceBefore = treeOf(old);
        const auto dataBefore = treeOf(data);
        FrmWizCnvQuelbo w;
        onWizard(w, c.opening, 0, [&] {
            // Replaces the proposed source; for the first case it sets the same folder again.
            w.SourceEdit()->setText(c.source);
            msgs.clear();
            EXPECT_FALSE(start(w));
            EXPECT_EQ(msgs.texts(), QStringList{c.message});
            EXPECT_TRUE(w.LogText().isEmpty());
            // A refusal must not leave the window marked as busy.
            EXPECT_FALSE(w.Running());
        });
        EXPECT_EQ(treeOf(old), sourceBefore) << "nothing copied";
        EXPECT_EQ(treeOf(data), dataBefore);
        // Checked by itself because an empty "inner" would not appear in the tree comparison.
        EXPECT_FALSE(QFileInfo::exists(old + "Dat/inner"));
    }
}

TEST_F(FrmWizCnvQuelboTest, ARenameOntoAnExistingNameIsToldLoggedAndTheWindowGoesBackToIdle)
{
    // The source now holds both Hyoka.mdb and QsHyoka.mdb. Both are copied, and renaming the first
    // would then hit the second.
    writeFile(old + "Dat/QsHyoka.mdb", "current reports");
    FrmWizCnvQuelbo w;
    onWizard(w, data + "clash", 0, [&] {
        msgs.clear();
        EXPECT_TRUE(start(w));
        // A failed rename does not end the walk: Dat is logged with the name of the file, case1
        // still succeeds, and the closing line speaks of a part that was not migrated.
        EXPECT_EQ(w.LogText(), old + "Dat/\n　" + old +
                                   "Dat/：複写しましたが、名前を変更できませんでした（Hyoka.mdb）\n　" + old +
                                   "Dat/case1/：複写しました。\n　一部を移行できませんでした。");
        // One message for the rename and one at the end of the run.
        ASSERT_EQ(msgs.count(), 2);
        EXPECT_TRUE(msgs.texts()[0].contains("Hyoka.mdb"));
        EXPECT_FALSE(w.Running());
        EXPECT_TRUE(w.StartButton()->isEnabled());
    });
    EXPECT_EQ(fileContents(data + "clash/QsHyoka.mdb"), QByteArray("current reports")) << "nothing replaced";
    EXPECT_EQ(fileContents(data + "clash/Hyoka.mdb"), QByteArray("reports"));
    EXPECT_EQ(fileContents(data + "clash/case1/QsHyoka.mdb"), QByteArray("case 1")) << "the others still renamed";
}

TEST_F(FrmWizCnvQuelboTest, MastersAskBeforeOverwritingAndCancelCopiesNothing)
{
    struct Case {
        int kind;
        QString target;
        QByteArray old;
    };
    // The targets lie in the configured master folders. The opening path passed to Disp is `data`
    // for both kinds and plays no part in them.
    const Case cases[] = {{1, MstFolder() + "QsMST.mdb", "old master"},
                          {2, MstH01Folder() + "QsMSTH01.mdb", "old lots"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Into an empty folder: no question.
        QDir(QFileInfo(c.target).absolutePath()).removeRecursively();
        // The target folder was removed and not made again, so this run also has to create it.
        FrmWizCnvQuelbo first;
        onWizard(first, data, c.kind, [&] {
            msgs.clear();
            EXPECT_TRUE(start(first));
            EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("完了しました。")});
        });
        EXPECT_EQ(fileContents(c.target), c.old);

        // Contents that differ from the source's, so the file itself shows whether it was
        // overwritten.
        writeFile(c.target, "current");
        // Cancel goes first because it must leave "current" in place. After Ok the file would hold
        // the old master, and the check for Cancel could no longer pass.
        for (ui::MsgResult answer : {ui::MsgResult::Cancel, ui::MsgResult::Ok}) {
            FrmWizCnvQuelbo w;
            onWizard(w, data, c.kind, [&] {
                msgs.clear();
                msgs.answer(answer);
                EXPECT_TRUE(start(w));
                // value(0) yields a default request when none was recorded, so a missing question
                // fails the comparisons instead of reading past the end.
                const ui::MsgRequest q = msgs.requests().value(0);
                EXPECT_EQ(q.text, QFileInfo(c.target).absolutePath() +
                                      "/には既にファイルが存在します。上書きしてもよろしいですか？");
                EXPECT_EQ(q.buttons, ui::MsgButtons::OkCancel);
                EXPECT_EQ(q.defaultButton, 1) << "Cancel is the default";
                EXPECT_EQ(w.LogText().split('\n').value(1), answer == ui::MsgResult::Ok
                                                                ? QStringLiteral("　完了しました！")
                                                                : QStringLiteral("　移行しませんでした。"));
            });
            EXPECT_EQ(fileContents(c.target), answer == ui::MsgResult::Ok ? c.old : QByteArray("current"));
        }
    }
}

TEST_F(FrmWizCnvQuelboTest, SettingsGoIntoTheOptionFolders00To11Only)
{
    // Zero-padded to two digits, so 5 becomes "05". The folders 12 to 20 are there to show that
    // the copy stops at 11.
    for (int i = 0; i <= 20; ++i)
        writeFile(OptionFolder() + QStringLiteral("%1/QsHyoka.mdb").arg(i, 2, 10, QLatin1Char('0')), "template");
    // One folder in the range is missing, so the run has to create it; the loop below expects "old
    // settings" in 05 as well.
    QDir(OptionFolder() + "05").removeRecursively();
    FrmWizCnvQuelbo w;
    onWizard(w, OptionFolder(), 3, [&] {
        EXPECT_TRUE(start(w));
        EXPECT_EQ(w.LogText(), old + "\n　完了しました！");
    });
    for (int i = 0; i <= 20; ++i) {
        const QString f = OptionFolder() + QStringLiteral("%1/QsHyoka.mdb").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(fileContents(f), i <= 11 ? QByteArray("old settings") : QByteArray("template")) << i;
    }

    // A source without a settings database: told, nothing copied.
    QFile::remove(old + "Hyoka.mdb");
    // The first run replaced this file, so it is reset; otherwise a wrong second copy could not be
    // told from the first.
    writeFile(OptionFolder() + "00/QsHyoka.mdb", "template");
    FrmWizCnvQuelbo again;
    onWizard(again, OptionFolder(), 3, [&] {
        msgs.clear();
        EXPECT_TRUE(start(again));
        // The closing message is the same as after a success. Only the message before it and the
        // log show that nothing was moved.
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("移行元には評価書設定ファイルが存在しません。"),
                                            QStringLiteral("完了しました。")}));
        EXPECT_EQ(again.LogText(), old + "\n　移行しませんでした。");
    });
    EXPECT_EQ(fileContents(OptionFolder() + "00/QsHyoka.mdb"), QByteArray("template"));
}

TEST_F(FrmWizCnvQuelboTest, JetFilesOfTheOlderSystemAreMadeReadableOnTheWay)
{
    SKIP_WITHOUT_SAMPLE(sample, "nwind.mdb");
    QFile::remove(old + "MST/mst.mdb");
    ASSERT_TRUE(QFile::copy(sample, old + "MST/MST.mdb"));
    QFile::remove(old + "Dat/case1/hyoka.MDB");
    ASSERT_TRUE(QFile::copy(sample, old + "Dat/case1/Hyoka.mdb"));

    FrmWizCnvQuelbo master;
    onWizard(master, data, 1, [&] { EXPECT_TRUE(start(master)); });
    // For a master the log does not mention the conversion; for reports it names the converted
    // file.
    EXPECT_EQ(master.LogText(), old + "MST/\n　完了しました！");
    EXPECT_TRUE(QFileInfo::exists(MstFolder() + "QsMST.mdb"));
    EXPECT_FALSE(jet::isJetFile(MstFolder() + "QsMST.mdb"));
    EXPECT_FALSE(QFileInfo::exists(WorkFolder() + "QsMST.mdb")) << "the work copy is removed";
    EXPECT_TRUE(jet::isJetFile(old + "MST/MST.mdb")) << "the source is only read";

    FrmWizCnvQuelbo reports;
    onWizard(reports, data + "jet", 0, [&] { EXPECT_TRUE(start(reports)); });
    EXPECT_EQ(reports.LogText(), old + "Dat/\n　" + old + "Dat/：複写しました。\n　" + old +
                                     "Dat/case1/：複写し、変換しました（QsHyoka.mdb）。\n　完了しました！");
    EXPECT_FALSE(jet::isJetFile(data + "jet/case1/QsHyoka.mdb"));
    // Reports are converted at the destination, and the Jet original is kept there with .jet added
    // to its name.
    EXPECT_TRUE(jet::isJetFile(data + "jet/case1/QsHyoka.mdb.jet"));

    // A damaged Jet file: the failure is logged and nothing is put in its place.
    writeFile(old + "MSTH01/MSTH01.mdb", fileContents(sample).left(64 * 1024));
    FrmWizCnvQuelbo lots;
    onWizard(lots, data, 2, [&] { EXPECT_TRUE(start(lots)); });
    const QStringList told = lots.LogText().split('\n');
    // Source folder, failure and closing line. The reason in brackets depends on the converter, so
    // only the text up to the bracket is compared.
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told[0], old + "MSTH01/");
    EXPECT_TRUE(told[1].startsWith("　" + old + "MSTH01/MSTH01.mdb：変換できませんでした。何も複写していません（"))
        << told[1].toStdString();
    EXPECT_EQ(told[2], "　移行に失敗しました。");
    EXPECT_FALSE(QFileInfo::exists(MstH01Folder() + "QsMSTH01.mdb"));
}

// A tree of two good and two damaged Jet databases: the good ones come over
// converted, the damaged ones are left as they were, and the log names each
// folder with its outcome and, for a failure, why.
TEST_F(FrmWizCnvQuelboTest, EachFolderOfATreeIsLoggedWithItsOutcome)
{
    SKIP_WITHOUT_SAMPLE(nwind, "nwind.mdb");
    SKIP_WITHOUT_SAMPLE(dates, "DateTestDatabase.mdb");
    // Beside Dat, not inside it, so the standard fixture files do not add lines to this log.
    const QString tree = old + "Tree/";
    writeFile(tree + "memo.txt", "memo");
    // QFile::copy does not create folders, so these two must exist first. writeFile makes its own
    // parents, which is why caseC and caseD need no such step.
    QDir().mkpath(tree + "caseA");
    QDir().mkpath(tree + "caseB");
    ASSERT_TRUE(QFile::copy(nwind, tree + "caseA/Hyoka.mdb"));
    ASSERT_TRUE(QFile::copy(dates, tree + "caseB/Hyoka.mdb"));
    // The first 65536 bytes here and 49152 for caseD: two cuts of different length, so the check
    // at the end can tell whose bytes arrived where.
    writeFile(tree + "caseC/Hyoka.mdb", fileContents(nwind).left(64 * 1024));
    writeFile(tree + "caseD/Hyoka.mdb", fileContents(nwind).left(48 * 1024));
    FrmWizCnvQuelbo w;
    onWizard(w, data + "tree", 0, [&] {
        w.SourceEdit()->setText(tree);
        msgs.clear();
        EXPECT_TRUE(start(w));
        EXPECT_FALSE(w.Running());
    });
    const QStringList told = w.LogText().split('\n');
    // One line for the source, five for the folders (the tree itself and caseA to caseD) and one
    // to close.
    ASSERT_EQ(told.size(), 7) << w.LogText().toStdString();
    EXPECT_EQ(told[0], tree);
    EXPECT_EQ(told[1], "　" + tree + "：複写しました。");
    EXPECT_EQ(told[2], "　" + tree + "caseA/：複写し、変換しました（QsHyoka.mdb）。");
    EXPECT_EQ(told[3], "　" + tree + "caseB/：複写し、変換しました（QsHyoka.mdb）。");
    for (int i : {4, 5}) {
        const QString folder = tree + (i == 4 ? "caseC/" : "caseD/");
        EXPECT_TRUE(told[i].startsWith("　" + folder + "：複写しましたが、変換できませんでした。変換前のまま残しました（"))
            << told[i].toStdString();
        // The right side is the same line with empty brackets, so being longer means that at least
        // one character of a reason stands between them.
        EXPECT_GT(told[i].size(), ("　" + folder + "：複写しましたが、変換できませんでした。変換前のまま残しました（）").size())
            << "the reason is told";
        EXPECT_TRUE(told[i].contains("（QsHyoka.mdb: ")) << "the reason names the file: " << told[i].toStdString();
    }
    EXPECT_EQ(told[6], "　一部を移行できませんでした。");
    EXPECT_FALSE(jet::isJetFile(data + "tree/caseA/QsHyoka.mdb"));
    EXPECT_FALSE(jet::isJetFile(data + "tree/caseB/QsHyoka.mdb"));
    // The rename comes through even though the conversion failed: the cut bytes are found under
    // the new name.
    EXPECT_EQ(fileContents(data + "tree/caseC/QsHyoka.mdb"), fileContents(nwind).left(64 * 1024)) << "left as it was";
    EXPECT_EQ(fileContents(data + "tree/caseD/QsHyoka.mdb"), fileContents(nwind).left(48 * 1024));
}

}  // namespace
