/*
 * Drives the backup and restore dialog the way a user would, with real files in temporary folders,
 * and checks what it shows, writes and returns. The fixture makes an application folder, a data
 * folder and a drive folder for each test, and queues answers for message boxes before the key
 * press that brings them up. Its show() helper starts the modal ShowForm and runs the test's steps
 * from a timer inside that call, so steps and checks live in lambdas. ShowForm gives -1 after a
 * finished run and 0 when the dialog was cancelled or never shown. Settings go through an ini file
 * in the application folder, so a test can seed them beforehand or read them back afterwards.
 */
#include "transfer/wizards/FrmBackupRestore.h"
#include "transfer/wizards/TransferForms.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/IniFiles.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSPanel.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/DialogRecorder.h"
#include "support/FileContents.h"
#include "support/KeySend.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <functional>

namespace {

// Passed to ShowForm as the third argument. It appears in brackets in the caption and is the base
// name of the set: the pieces are name.000, name.001 and so on, the joined archive name.lzh.
const QString kName = QStringLiteral("QsQuelboHyoka");

// Pseudo-random bytes that are the same on every run for the same seed. Such data hardly packs at
// all, so the input size is a fair lower bound for the size of the archive, which the split checks
// rely on.
QByteArray someBytes(qint64 size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray b(size, Qt::Uninitialized);
    // The buffer starts uninitialised, so the loop has to fill every position. bounded(256) gives
    // 0 to 255, the whole range of a byte.
    for (qint64 i = 0; i < size; ++i)
        b[i] = char(rng.bounded(256));
    return b;
}

// Every file directly in the folder by name.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> out;
    // Hidden files are listed too, so a stray dot file left by a run shows up in a comparison.
    // Subfolders are not entered.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        out.insert(name, fileContents(folder + "/" + name));
    return out;
}

// Gives each test its own folders and a message recorder in place of real boxes. The application
// folder is global to the process, so it is swapped in SetUp and put back in TearDown; otherwise
// later tests would read and write settings in a deleted folder.
class FrmBackupRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before SetAppFolder replaces it, as TearDown has nothing else to restore
        // from.
        previousApp_ = AppFolder();
        SetAppFolder(app);
        for (const QString& f : {app, data, drive})
            QDir().mkpath(f);
    }
    void TearDown() override { SetAppFolder(previousApp_); }

    // A data folder with three reports and their pictures.
    void fillData()
    {
        // Each file gets its own seed (1 to 3, 11 to 13, 30), so contents that were swapped
        // between files would be noticed. The random part is 151000 + 152000 + 153000 + 3 * 60000
        // + 20000 = 656000 bytes, more than half a megabyte even after packing; the run of 'q'
        // adds next to nothing.
        for (int i = 1; i <= 3; ++i) {
            writeFileContents(data + QStringLiteral("/評価書%1.mdb").arg(i), someBytes(150000 + i * 1000, i));
            writeFileContents(data + QStringLiteral("/写真%1.JPG").arg(i), someBytes(60000, 10 + i));
        }
        writeFileContents(data + "/QsHyoka.mdb", QByteArray(300000, 'q'));
        writeFileContents(data + "/map.png", someBytes(20000, 30));
    }

    // Shows the dialog by ShowForm and runs `drive` once it is up; what the
    // drive leaves open is closed by ｷｬﾝｾﾙ. The result of ShowForm.
    int show(FrmBackupRestore& dlg, int mode, const QString& folder, const std::function<void()>& drive)
    {
        // Reset on each call, because a test may call show() several times on one fixture.
        shown = false;
        // ShowForm blocks in its own event loop, so the steps are queued first and run once that
        // loop turns. The parameter drive hides the fixture's folder of the same name in here. A
        // failed ASSERT inside the steps leaves only their lambda, and the dialog is still closed
        // below, so the test does not hang.
        QTimer::singleShot(0, &dlg, [&] {
            shown = dlg.isVisible();
            if (!shown)
                return;
            keys::showActive(&dlg);
            drive();
            // A finished run has already closed the dialog, and its -1 stands. In the other cases
            // the click ends ShowForm with 0.
            if (dlg.isVisible())
                dlg.cancelButton()->click();
        });
        const int result = dlg.ShowForm(folder, mode, kName);
        // If ShowForm returned without an event loop, the timer is still pending and holds
        // references to this call's arguments. It has to fire here, while they exist; it then
        // finds the dialog hidden and leaves shown false.
        QCoreApplication::processEvents();  // the timer, when nothing showed
        return result;
    }

    // Box 0 is the source, 1 the destination and 2 the piece size in MB. Real key events are sent,
    // so the box's own key handling takes part, and the final check catches a box that drops or
    // changes characters.
    void typeInto(int box, const QString& text, FrmBackupRestore& dlg)
    {
        // An ASSERT in a helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(keys::focus(dlg.text(box)));
        // Select all and delete first, as the box may hold a folder from the settings or from
        // ShowForm, and typing would add to it.
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::press(Qt::Key_Delete);
        keys::type(text);
        EXPECT_EQ(dlg.text(box)->text(), text);
    }
    // Space on the focused button counts as a click. The run, or the refusal, takes place inside
    // this press, so answers must be queued before it and checks can follow directly after it.
    void pressStart(FrmBackupRestore& dlg)
    {
        ASSERT_TRUE(keys::focus(dlg.okButton()));
        keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    }
    QString ini() const { return app + "/QsSystem.ini"; }

    // Must stay above the three folders: members are initialised in order of declaration and their
    // initialisers call tmp.
    TempDir tmp;
    QString app = tmp.file("app");
    QString data = tmp.file("data");
    QString drive = tmp.file("drive");
    bool shown = false;
    // Keeps the text, icon and buttons of each box in order and answers from the queue. clear()
    // between steps makes count() and first() refer to the latest step alone.
    ui::MsgRecorder boxes;

private:
    QString previousApp_;
};

TEST_F(FrmBackupRestoreTest, EachModeShowsItsControls)
{
    // Seeds the settings before any dialog exists. Divide is left out, so the ticked split box
    // checked below is the default, while option 2 is ticked from the ini.
    WriteIni("Path", "BackupSaki", ini(), drive);
    WriteIni("Path", "DivideSize", ini(), "1.44");
    WriteIni("Path", "ChkOpt(2)", ini(), "1");
    WriteIni("Path", "RestoreMoto", ini(), drive + "/set");
    struct Case {
        int mode;
        const char* caption;
        const char* first;
        const char* second;
        QString firstText, secondText;
        bool options;
    };
    // The folder given to ShowForm fills the first box for a backup and the second for a restore.
    // The other box comes from BackupSaki or RestoreMoto.
    const Case cases[] = {
        {1, "バックアップ　[QsQuelboHyoka]", "バックアップするフォルダ：", "バックアップ保存先：", data + "/", drive, true},
        {2, "復元　[QsQuelboHyoka]", "復元ﾃﾞｰﾀの入っているフォルダ：", "復元先フォルダ：", drive + "/set", data + "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FrmBackupRestore dlg;
        EXPECT_EQ(show(dlg, c.mode, data + "/",
                       [&] {
                           EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
                           EXPECT_EQ(dlg.titlePanel()->caption(), QString::fromUtf8(c.caption));
                           EXPECT_EQ(dlg.label(0)->text(), QString::fromUtf8(c.first));
                           EXPECT_EQ(dlg.label(1)->text(), QString::fromUtf8(c.second));
                           EXPECT_EQ(dlg.text(0)->text(), c.firstText);
                           EXPECT_EQ(dlg.text(1)->text(), c.secondText);
                           EXPECT_EQ(dlg.folderButton(0)->text(), QStringLiteral("フォルダ一覧から選択"));
                           EXPECT_EQ(dlg.folderButton(1)->text(), QStringLiteral("フォルダ一覧から選択"));
                           EXPECT_EQ(dlg.okButton()->text(), QStringLiteral("開始(&O)"));
                           EXPECT_EQ(dlg.cancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
                           EXPECT_TRUE(dlg.progressBar()->isVisible());
                           EXPECT_EQ(dlg.optionsPanel()->isVisible(), c.options);
                           if (c.options) {
                               EXPECT_EQ(dlg.splitCheck()->text(), QStringLiteral("分割する"));
                               EXPECT_EQ(dlg.splitCheck()->value(), 1);
                               // The size is shown with one decimal: 1.44 in the ini becomes 1.4
                               // in the box.
                               EXPECT_EQ(dlg.text(2)->text(), QStringLiteral("1.4"));
                               EXPECT_EQ(dlg.option(0)->text(), QStringLiteral("サブフォルダもバックアップ対象とする"));
                               EXPECT_EQ(dlg.option(1)->text(),
                                         QStringLiteral("バックアップ保存先を削除してバックアップを行う。"));
                               EXPECT_EQ(dlg.option(2)->text(),
                                         QStringLiteral("ファイルの拡張子が画像ファイル(BMP/TIF/JPG/JPEG/PNG)の場合はバックアップしない。"));
                               EXPECT_EQ(dlg.option(2)->value(), 1);
                               QStringList texts;
                               for (QLabel* l : dlg.optionsPanel()->findChildren<QLabel*>())
                                   texts << l->text();
                               EXPECT_TRUE(texts.contains(QStringLiteral("サイズ：")) && texts.contains(QStringLiteral("MB")));
                               auto* frame = dlg.optionsPanel()->findChild<QGroupBox*>();
                               ASSERT_NE(frame, nullptr);
                               EXPECT_EQ(frame->title(), QStringLiteral("分割方法"));
                           }
                       }),
                  0);
        EXPECT_TRUE(shown);
    }
    // Any other mode shows nothing.
    FrmBackupRestore other;
    // ShowForm returns at once, so the empty steps never run and the timer fires in the
    // processEvents of show().
    EXPECT_EQ(show(other, 3, data, [] {}), 0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FrmBackupRestoreTest, ChecksRefuseInOrderAndFocusTheFirstBox)
{
    const QString missing = tmp.file("missing");
    // Compared again at the end: a refused start must not save the settings.
    const QString before = fileContents(ini());
    struct Case {
        const char* what;
        QString first, second;
        QString shownFirstLine, shownText;
    };
    // Each row has a single bad box, so the first line of the message tells which check refused.
    // With an empty box the second line is blank, so the first row expects バックアップ元 followed by two
    // line breaks.
    const Case cases[] = {
        {"no source", "", drive, "バックアップ元", ""},
        {"a missing source", missing, drive, "バックアップ元", missing},
        {"no destination", data, "", "バックアップ先", ""},
        {"a missing destination", data, missing, "バックアップ先", missing},
        {"the folder backed up", data, data, "バックアップ先", data},
    };
    FrmBackupRestore dlg;
    show(dlg, 1, data, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            dlg.text(0)->setText(c.first);
            dlg.text(1)->setText(c.second);
            boxes.clear();
            pressStart(dlg);
            // Exactly one box also means the confirmation question was never reached.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.startsWith(c.shownFirstLine + "\r\n" + c.shownText + "\r\n"))
                << boxes.last().text.toStdString();
            EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
            // The focus goes to the source box even when the destination is the one refused.
            EXPECT_EQ(QApplication::focusWidget(), dlg.text(0));
            EXPECT_TRUE(dlg.isVisible());
        }
    });
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList()) << "nothing was written";
    EXPECT_EQ(fileContents(ini()), before);
}

TEST_F(FrmBackupRestoreTest, FolderButtonsTakeThePickersChoice)
{
    ui::DialogRecorder dialogs;
    FrmBackupRestore dlg;
    show(dlg, 1, data, [&] {
        // The picker opens inside the click, so its outcome has to be set before.
        dialogs.acceptPath(drive);
        dlg.folderButton(1)->click();
        EXPECT_EQ(dlg.text(1)->text(), drive);
        dialogs.cancel();
        dlg.folderButton(0)->click();
        EXPECT_EQ(dlg.text(0)->text(), data) << "a cancelled picker leaves the text";
    });
    // Two pickers opened, so the unchanged source text comes from a cancelled picker and not from
    // a button that did nothing.
    EXPECT_EQ(dialogs.count(), 2);
}

// Typed folders, 開始, the questions answered: a backup, then a restore of
// it into an emptied folder gives the same files byte for byte.
TEST_F(FrmBackupRestoreTest, BackupThenRestoreGivesTheSameFiles)
{
    // On Linux the desktop trash lies below XDG_DATA_HOME. Pointing it into the temporary folder
    // keeps anything moved to the trash during the test away from the user's own.
    const ScopedEnv trash("XDG_DATA_HOME", tmp.file("share").toLocal8Bit());
    fillData();
    const QMap<QString, QByteArray> original = filesIn(data);
    {
        FrmBackupRestore dlg;
        const int result = show(dlg, 1, data + "/", [&] {
            typeInto(1, drive, dlg);
            dlg.splitCheck()->setValue(1);
            typeInto(2, QStringLiteral("0.5"), dlg);
            boxes.answer(ui::MsgResult::Yes);  // the confirmation; the disk prompts take OK
            pressStart(dlg);
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(boxes.requests().first().text, QStringLiteral("バックアップを実行します。\r\nよろしいですか？"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップが完了しました。"));
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Information);
    }
    // The random files alone come to 656000 bytes, and half a megabyte is at most 524288, so a
    // second piece has to exist.
    EXPECT_TRUE(QFileInfo::exists(drive + "/" + kName + ".001")) << "split into pieces of half a megabyte";
    const struct {
        const char* key;
        QString value;
    } keys[] = {{"BackupMoto", data + "/"}, {"BackupSaki", drive}, {"Divide", "1"}, {"DivideSize", "0.5"},
                {"SubDir", "0"},            {"ClearDir", "0"},     {"ChkOpt(2)", "0"}};
    for (const auto& k : keys)
        EXPECT_EQ(ReadIni("Path", QString::fromUtf8(k.key), ini(), "<none>"), k.value) << k.key;

    // The data folder emptied, then restored from the set.
    QDir(data).removeRecursively();
    // removeRecursively deletes the folder itself as well, so it is made again to give the restore
    // a destination.
    QDir().mkpath(data);
    boxes.clear();
    {
        FrmBackupRestore dlg;
        const int result = show(dlg, 2, data + "/", [&] {
            typeInto(0, drive, dlg);
            boxes.answer(ui::MsgResult::Yes);
            pressStart(dlg);
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(boxes.requests().first().text, QStringLiteral("復元を実行します。\r\nよろしいですか？"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("復元が完了しました。"));
    }
    QMap<QString, QByteArray> restored = filesIn(data);
    // The restore leaves the joined archive in the destination, and it was not among the original
    // files.
    restored.remove(kName + ".lzh");
    // Names are compared before contents, so a missing or extra file is reported by name rather
    // than as a bare false.
    EXPECT_EQ(restored.keys(), original.keys());
    EXPECT_TRUE(restored == original);
    EXPECT_EQ(ReadIni("Path", "RestoreMoto", ini(), "<none>"), drive);
    EXPECT_EQ(ReadIni("Path", "RestoreSaki", ini(), "<none>"), data + "/");
}

// A blank white scan as a 24-bit bitmap: the header, then rows of 0xFF.
QByteArray whiteScan(int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 1 gives (3 + 3) & ~3 = 4. The
    // 2480 used below gives 7440, which needs no padding, and with 1754 rows 13049760 bytes of
    // pixels.
    const quint32 row = quint32((width * 3 + 3) & ~3);
    const quint32 pixels = row * quint32(height);
    QByteArray b("BM");
    // Appends the low bytes of v, lowest first, as the bitmap format wants: 54 in four bytes
    // becomes 36 00 00 00 in hex. The order of the calls below is the layout of the header.
    const auto put = [&](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xFF);
    };
    // Size of the whole file: a 14-byte file header and a 40-byte info header, 54 together, then
    // the pixels. The same 54 is written again below as the offset of the pixels.
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(quint32(width), 4);
    put(quint32(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);  // colours used
    put(0, 4);  // colours important
    return b + QByteArray(pixels, char(0xFF));
}

// Files the writer packs far beyond 1000:1 (zeros, a white page) beside
// random data: backed up and restored through the dialog, byte for byte, as
// a whole set and a split one. A set damaged on the drive is then refused,
// saying which member and why, with the data folder untouched.
TEST_F(FrmBackupRestoreTest, ABlankScanAndZerosBackUpAndRestoreByteForByte)
{
    const ScopedEnv trash("XDG_DATA_HOME", tmp.file("share").toLocal8Bit());
    writeFileContents(data + "/ZERO.DAT", QByteArray(12 * 1024 * 1024, '\0'));
    writeFileContents(data + "/SCAN.BMP", whiteScan(2480, 1754));
    // Random data sets the number of pieces here: at 0.1 MB each, 700000 bytes need at least
    // seven, while the two blank files pack to very little.
    writeFileContents(data + "/RANDOM.DAT", someBytes(700000, 77));
    const QMap<QString, QByteArray> original = filesIn(data);
    for (const QString& split : {QStringLiteral(""), QStringLiteral("0.1")}) {
        SCOPED_TRACE(split.isEmpty() ? "one piece" : "split");
        // The drive is emptied for each pass, so the second restore cannot pick up pieces of the
        // first set.
        QDir(drive).removeRecursively();
        QDir().mkpath(drive);
        boxes.clear();
        FrmBackupRestore backup;
        EXPECT_EQ(show(backup, 1, data + "/",
                       [&] {
                           typeInto(1, drive, backup);
                           // Set in both passes, since the box is ticked by default and a finished
                           // backup saves its state for the next dialog.
                           backup.splitCheck()->setValue(split.isEmpty() ? 0 : 1);
                           if (!split.isEmpty())
                               typeInto(2, split, backup);
                           boxes.answer(ui::MsgResult::Yes);
                           pressStart(backup);
                       }),
                  -1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップが完了しました。"));

        QDir(data).removeRecursively();
        QDir().mkpath(data);
        boxes.clear();
        FrmBackupRestore restore;
        EXPECT_EQ(show(restore, 2, data + "/",
                       [&] {
                           typeInto(0, drive, restore);
                           boxes.answer(ui::MsgResult::Yes);
                           pressStart(restore);
                       }),
                  -1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("復元が完了しました。"));
        QMap<QString, QByteArray> restored = filesIn(data);
        // take() removes the archive from the map and returns its bytes, so one line checks that
        // it is there and leaves only the restored files to compare.
        EXPECT_FALSE(restored.take(kName + QStringLiteral(".lzh")).isEmpty()) << "the joined archive stays beside them";
        EXPECT_EQ(restored.keys(), original.keys());
        EXPECT_TRUE(restored == original);
    }

    // The one-piece set, damaged on the drive: refused, saying why.
    boxes.clear();
    FrmBackupRestore whole;
    show(whole, 1, data + "/", [&] {
        typeInto(1, drive, whole);
        whole.splitCheck()->setValue(0);
        boxes.answer(ui::MsgResult::Yes);
        pressStart(whole);
    });
    // Without splitting, the whole archive is in piece .000.
    const QString piece = drive + "/" + kName + ".000";
    QByteArray bytes = fileContents(piece);
    // Guards the index below: 500 bytes from the end must lie inside the file.
    ASSERT_GT(bytes.size(), 1000);
    // XOR with a value other than zero is sure to change the byte and keeps the length, so the
    // damage lies in the contents and not in a short file.
    bytes[bytes.size() - 500] = char(bytes[bytes.size() - 500] ^ 0x5A);  // in the last member's data
    writeFileContents(piece, bytes);
    // Taken after the backup and just before the refused restore. The folder still holds the
    // joined archive from the loop, so that is compared as well.
    const QMap<QString, QByteArray> before = filesIn(data);
    boxes.clear();
    FrmBackupRestore refused;
    EXPECT_EQ(show(refused, 2, data + "/",
                   [&] {
                       typeInto(0, drive, refused);
                       boxes.answer({ui::MsgResult::Yes, ui::MsgResult::No});  // go ahead; keep the old folder's place
                       pressStart(refused);
                       EXPECT_TRUE(refused.isVisible());
                   }),
              0);
    const QString told = boxes.last().text;
    // The message names the damaged piece by its full path on the drive.
    EXPECT_TRUE(told.startsWith(QStringLiteral("復元に失敗しました。\r\n") + piece + QStringLiteral(" の ")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("が壊れています（"))) << told.toStdString();
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(filesIn(data) == before) << "the data folder is untouched";
}

// Backing up into the folder backed up, or below it, says so.
TEST_F(FrmBackupRestoreTest, ADestinationInsideTheFolderBackedUpIsToldAsSuch)
{
    fillData();
    QDir().mkpath(data + "/backup");
    FrmBackupRestore dlg;
    show(dlg, 1, data, [&] {
        // The folder itself and one below it must give the same message, with the typed folder on
        // its second line.
        for (const QString& inside : {data, data + "/backup"}) {
            typeInto(1, inside, dlg);
            boxes.clear();
            pressStart(dlg);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text,
                      QStringLiteral("バックアップ先\r\n") + inside +
                          QStringLiteral("\r\nはバックアップするフォルダの中にあります。別のフォルダを設定してください。\r\n"
                                         "『参照』ボタンを使うと設定が簡単です。"));
        }
    });
    EXPECT_TRUE(QDir(data + "/backup").isEmpty());
}

// ｷｬﾝｾﾙ while a run goes asks; はい stops it with "処理を中断しました。", the
// close box is refused meanwhile, and nothing is written: no set, no settings.
TEST_F(FrmBackupRestoreTest, CancelDuringARunStopsItAndWritesNothing)
{
    fillData();
    FrmBackupRestore dlg;
    bool runningSeen = false, stayedOpen = false;
    const int result = show(dlg, 1, data, [&] {
        typeInto(1, drive, dlg);
        boxes.answer({ui::MsgResult::Yes, ui::MsgResult::Yes});  // the confirmation, then the stop question
        // Queued before the press, so it fires when the run lets events through. That is the only
        // moment at which running() can be seen true from here.
        QTimer::singleShot(0, &dlg, [&] {
            runningSeen = dlg.running() && !dlg.okButton()->isEnabled();
            // Must leave the dialog open without asking anything; a question from here would raise
            // the count of three boxes below.
            dlg.close();
            stayedOpen = dlg.isVisible();
            dlg.cancelButton()->click();
        });
        pressStart(dlg);
        EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open after a stopped run";
        EXPECT_FALSE(dlg.running());
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(runningSeen);
    EXPECT_TRUE(stayedOpen) << "the close box is refused while a run goes";
    // The confirmation, the stop question and the notice that the run was stopped, in that order.
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.requests()[1].text, QStringLiteral("処理を中止します。よろしいですか？"));
    EXPECT_EQ(boxes.requests()[1].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(boxes.requests()[2].text, QStringLiteral("処理を中断しました。"));
    EXPECT_EQ(QDir(drive).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(data + "/" + kName + ".lzh"));
    // This test never writes the ini itself, so the mere existence of the file would mean settings
    // had been saved.
    EXPECT_FALSE(QFileInfo::exists(ini()));
}

// A failed run shows only the component's box; the dialog stays open and no
// setting is written. いいえ at the stop question lets the run finish.
TEST_F(FrmBackupRestoreTest, AFailedRunShowsNothingMore)
{
    FrmBackupRestore dlg;
    const int result = show(dlg, 2, data, [&] {
        typeInto(0, drive, dlg);  // no set there
        boxes.answer(ui::MsgResult::Yes);
        pressStart(dlg);
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_EQ(result, 0);
    // The confirmation and the component's own message. A third box would mean the dialog reported
    // the failure again.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral("にはバックアップファイルは存在しないか、１枚目のディスクではありません！")));
    // Has to come before the second half, whose finished backup does write the settings.
    EXPECT_FALSE(QFileInfo::exists(ini()));

    fillData();
    boxes.clear();
    FrmBackupRestore again;
    EXPECT_EQ(show(again, 1, data, [&] {
                  typeInto(1, drive, again);
                  // Yes starts the backup; No answers the stop question raised by the click from
                  // the timer, and the run goes on to -1.
                  boxes.answer({ui::MsgResult::Yes, ui::MsgResult::No});
                  QTimer::singleShot(0, &again, [&] { again.cancelButton()->click(); });
                  pressStart(again);
              }),
              -1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップが完了しました。"));
}

// Called by name as the main window calls it.
TEST_F(FrmBackupRestoreTest, RegisteredAndCalledByName)
{
    // The class can be found by name only after registration. The ASSERT below ends the test if it
    // is not, before the instance is used.
    RegisterTransferForms();
    ASSERT_TRUE(IsFormClassRegistered(QStringLiteral("FrmBackupRestore")));
    QWidget* w = CreateFormInstance(QStringLiteral("FrmBackupRestore"));
    QVariant result;
    // ShowForm is reached through CallFormMethod and blocks as usual, so the cancel click is
    // queued first. Without it the call would not return.
    QTimer::singleShot(0, w, [w] {
        if (auto* d = qobject_cast<FrmBackupRestore*>(w))
            d->cancelButton()->click();
    });
    EXPECT_TRUE(CallFormMethod(w, "ShowForm", {data, 1, kName}, &result));
    EXPECT_EQ(result.toInt(), 0);
    // The instance belongs to the caller, which deletes it after ShowForm has returned.
    delete w;
}

// The looks of both modes, for a person to check (QS_GRAB_DIR names the folder).
TEST_F(FrmBackupRestoreTest, GrabsOfBothModes)
{
    WriteIni("Path", "BackupSaki", ini(), "/media/user/USBSTICK/");
    WriteIni("Path", "RestoreMoto", ini(), "/media/user/USBSTICK/");
    // Without the variable no picture is saved, and the test only checks that both modes can be
    // drawn.
    const QString folder = qEnvironmentVariable("QS_GRAB_DIR");
    for (int mode : {1, 2}) {
        FrmBackupRestore dlg;
        show(dlg, mode, QStringLiteral("/home/user/QsHyoka/Data/評価書/"), [&] {
            const QPixmap shot = dlg.grab();
            EXPECT_FALSE(shot.isNull());
            if (!folder.isEmpty())
                shot.save(folder + QStringLiteral("/FrmBackupRestore-%1.png").arg(mode));
        });
    }
}

}  // namespace
