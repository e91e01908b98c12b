/*
 * Drives BackupRestoreModel the way its dialog would: fields are set, then the folders are
 * checked, the question is asked, the settings are stored or the backup is run. Mode 1 is a backup
 * and mode 2 a restore, and the mode decides the texts, the checks and the settings keys. The
 * fixture gives each test its own data folder, drive, ini file and application folder, and records
 * the boxes. Most checks compare full texts, so a changed line break or character width fails
 * them. The backups run here are small enough for one piece.
 */
#include "transfer/archive/BackupRestoreModel.h"

#include "ArchiveSetFixture.h"
#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/IniFiles.h"
#include "platform/lha/LhaReader.h"
#include "platform/notice/MsgRecorder.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

const QString kModelSet = QStringLiteral("QsQuelboHyoka");

// The middle line is there even when nothing was typed, so the message for an empty field has a
// blank line between the label and the sentence.
QString checkText(const char* label, const QString& text, bool empty)
{
    return QString::fromUtf8(label) + "\r\n" + text + "\r\n" +
           (empty ? QStringLiteral("が未入力です。設定してください。") : QStringLiteral("に誤りがあります。設定してください。")) +
           "\r\n『参照』ボタンを使うと設定が簡単です。";
}

// The patterns of a file list, each once, sorted.
QStringList patternsOf(const QString& list)
{
    // Splitting at the quotes turns ' "a" "b"' into a blank, a, a blank and b, and the blanks are
    // dropped. Repeats are not removed, so a pattern listed twice makes a comparison fail.
    QStringList out;
    for (const QString& part : list.split(QLatin1Char('"'), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out << part;
    out.sort();
    return out;
}

// The application folder belongs to the whole process, so SetUp keeps the value it finds and
// TearDown puts it back; otherwise later tests would work in a temporary folder that is gone.
class BackupRestoreModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousApp_ = AppFolder();
        SetAppFolder(tmp.file("app"));
        QDir().mkpath(tmp.file("app"));
        QDir().mkpath(data);
        QDir().mkpath(drive);
    }
    void TearDown() override { SetAppFolder(previousApp_); }

    void put(const QString& name, const QByteArray& bytes = "x")
    {
        ASSERT_TRUE(writeFileContents(data + "/" + name, bytes));
    }
    QStringList archived() const
    {
        QStringList names;
        // Reads the first piece as a complete archive, which holds because the sets made here have
        // one piece. The names are sorted so that the order in the archive does not matter.
        for (const lha::ArchiveEntry& e : lha::LhaReader(drive + "/" + kModelSet + ".000").entries())
            names << e.name;
        names.sort();
        return names;
    }

    TempDir tmp;
    QString data = tmp.file("data");
    QString drive = tmp.file("drive");
    QString ini = tmp.file("QsSystem.ini");
    ui::MsgRecorder boxes;

private:
    QString previousApp_;
};

TEST_F(BackupRestoreModelTest, TextsOfEachMode)
{
    BackupRestoreModel backup(1, QStringLiteral("QsQuelboMST"));
    EXPECT_EQ(backup.caption(), QStringLiteral("バックアップ　[QsQuelboMST]"));
    EXPECT_EQ(backup.firstLabel(), QStringLiteral("バックアップするフォルダ："));
    EXPECT_EQ(backup.secondLabel(), QStringLiteral("バックアップ保存先："));
    EXPECT_EQ(backup.completion(), QStringLiteral("バックアップが完了しました。"));
    BackupRestoreModel restore(2, QStringLiteral("QsQuelboKOUKI"));
    EXPECT_EQ(restore.caption(), QStringLiteral("復元　[QsQuelboKOUKI]"));
    // The label has half-width katakana in it, unlike the other texts, and the comparison tells
    // the two widths apart.
    EXPECT_EQ(restore.firstLabel(), QStringLiteral("復元ﾃﾞｰﾀの入っているフォルダ："));
    EXPECT_EQ(restore.secondLabel(), QStringLiteral("復元先フォルダ："));
    EXPECT_EQ(restore.completion(), QStringLiteral("復元が完了しました。"));
    EXPECT_EQ(restore.confirmation(), QStringLiteral("復元を実行します。\r\nよろしいですか？"));
    EXPECT_EQ(BackupRestoreModel::clearQuestion(QStringLiteral("/media/usb")),
              QStringLiteral("/media/usb\r\nの中身を削除します。よろしいですか？\r\n"
                             "『はい』を押すと削除を実行してバックアップを行います。\r\n"
                             "『いいえ』を押すと削除を実行せずにバックアップを行います。\r\n"
                             "『キャンセル』を押すと処理を中断します。"));
}

TEST_F(BackupRestoreModelTest, TheChecksInTheirOrder)
{
    const QString missing = tmp.file("missing");
    const QString nonJis = tmp.file("データ😀");
    const QString quoted = tmp.file("a\"b");
    // Both folders are created so that their refusal can come from the name alone and not from a
    // missing folder. A quote matters because the file list puts each path between quotes.
    QDir().mkpath(nonJis);
    QDir().mkpath(quoted);
    put("file.txt");
    QDir().mkpath(data + "/sub");
    // A sibling whose path begins with the whole path of the data folder. Comparing the bare
    // beginnings of the two paths would wrongly take it for a folder inside.
    QDir().mkpath(data + "2");
    const QString aFile = data + "/file.txt";
    // Says why a folder that exists is refused.
    const auto insideText = [](const QString& typed) {
        return QStringLiteral("バックアップ先\r\n") + typed +
               QStringLiteral("\r\nはバックアップするフォルダの中にあります。別のフォルダを設定してください。\r\n"
                              "『参照』ボタンを使うと設定が簡単です。");
    };
    struct Case {
        const char* what;
        int mode;
        QString first, second;
        QString message;
    };
    // An empty message means that the folders are accepted. Where both fields are wrong the
    // message is about the first, which fixes the order of the checks. The detour resolves to the
    // data folder, but the message repeats the path as it was typed. A restore may have the same
    // folder on both sides; the check for a folder inside the other belongs to the backup.
    const Case cases[] = {
        {"backup, nothing typed", 1, "", "", checkText("バックアップ元", "", true)},
        {"backup, first missing, second empty", 1, missing, "", checkText("バックアップ元", missing, false)},
        {"backup, first a file", 1, aFile, drive, checkText("バックアップ元", aFile, false)},
        {"backup, second empty", 1, data, "", checkText("バックアップ先", "", true)},
        {"backup, second missing", 1, data, missing, checkText("バックアップ先", missing, false)},
        {"backup into the folder backed up", 1, data, data + "/", insideText(data + "/")},
        {"backup into it through a detour", 1, data, drive + "/../data", insideText(drive + "/../data")},
        {"backup into a folder below it", 1, data, data + "/sub", insideText(data + "/sub")},
        {"backup into a folder that only starts alike", 1, data, data + "2", ""},
        {"a folder code page 932 cannot hold", 1, nonJis, drive, checkText("バックアップ元", nonJis, false)},
        {"a folder with a quote", 1, data, quoted, checkText("バックアップ先", quoted, false)},
        {"backup, both fine", 1, data, drive, ""},
        {"restore, nothing typed", 2, "", "", checkText("復元元", "", true)},
        {"restore, source missing", 2, missing, data, checkText("復元元", missing, false)},
        {"restore, destination empty", 2, drive, "", checkText("復元先", "", true)},
        {"restore, destination missing", 2, drive, missing, checkText("復元先", missing, false)},
        {"restore, both fine", 2, drive, data, ""},
        {"restore from the folder itself", 2, data, data, ""},
    };
    for (const Case& c : cases) {
        BackupRestoreModel m(c.mode, kModelSet);
        m.first = c.first;
        m.second = c.second;
        EXPECT_EQ(m.refusal(), c.message) << c.what;
    }
}

TEST_F(BackupRestoreModelTest, TheConfirmationNamesEachOption)
{
    struct Case {
        bool subFolders, clear;
        const char* text;
    };
    // Each option adds a line of its own, and the blank lines around them appear once, however
    // many options are on. Without options there are no blank lines at all.
    const Case cases[] = {
        {false, false, "バックアップを実行します。\r\nよろしいですか？"},
        {true, false, "バックアップを実行します。\r\n\r\n※サブフォルダもバックアップ対象となります。\r\n\r\nよろしいですか？"},
        {false, true, "バックアップを実行します。\r\n\r\n※バックアップ保存先を全て削除してバックアップします。\r\n\r\nよろしいですか？"},
        {true, true,
         "バックアップを実行します。\r\n\r\n※サブフォルダもバックアップ対象となります。\r\n"
         "※バックアップ保存先を全て削除してバックアップします。\r\n\r\nよろしいですか？"},
    };
    for (const Case& c : cases) {
        BackupRestoreModel m(1, kModelSet);
        m.subFolders = c.subFolders;
        m.clearDestination = c.clear;
        EXPECT_EQ(m.confirmation(), QString::fromUtf8(c.text));
        boxes.clear();
        boxes.answer(ui::MsgResult::Yes);
        EXPECT_TRUE(m.confirm());
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Question);
        EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::YesNo);
        // Buttons are counted from 0, so in a Yes/No box 1 is the second one.
        EXPECT_EQ(boxes.last().defaultButton, 1) << "No is the default";
        boxes.answer(ui::MsgResult::No);
        EXPECT_FALSE(m.confirm());
    }
}

TEST_F(BackupRestoreModelTest, TheFileList)
{
    const QString all = QStringLiteral(" \"") + data + QStringLiteral("/*.*\"");
    struct Case {
        const char* what;
        QStringList files;
        bool leaveOutImages;
        QStringList extensions;  // empty: every file
    };
    // Each extension found gives one pattern, in the case in which it was met, so txt and TXT both
    // appear. An image extension gives none, and when no pattern is left the list falls back to
    // the whole folder. A name without a dot gives "*.". Characters with a meaning in patterns
    // become "?": "[1]" turns into "?1?", which still matches the file. The folder sub.d adds
    // "*.d" although it is no file.
    const Case cases[] = {
        {"option off", {"a.txt", "c.jpg"}, false, {}},
        {"mixed, in both cases", {"a.txt", "b.TXT", "c.jpg", "d.mdb", "e.Png", "f.JPEG", "g.tif", "h.BMP"}, true,
         {"txt", "TXT", "mdb"}},
        {"images only", {"c.jpg", "e.PNG", "g.Tif"}, true, {}},
        {"empty folder", {}, true, {}},
        {"a name without a dot", {"README", "c.jpg"}, true, {""}},
        {"wildcards in an extension match, never miss", {"a.[1]", "b.x*y"}, true, {"?1?", "x?y"}},
        {"a folder counts as met", {"sub.d/inner.jpg", "c.jpg"}, true, {"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        for (const QString& f : c.files) {
            // One of the names lies in a sub-folder, which has to exist before the file can be
            // written.
            QDir().mkpath(QFileInfo(data + "/" + f).path());
            put(f);
        }
        QStringList expected;
        for (const QString& e : c.extensions)
            expected << data + "/*." + e;
        expected.sort();
        const QString list = BackupRestoreModel::backupFileList(data, c.leaveOutImages);
        if (c.extensions.isEmpty())
            EXPECT_EQ(list, all);
        else
            EXPECT_EQ(patternsOf(list), expected);
        // Two quotes for each pattern, and at least one pattern, since the fallback to the whole
        // folder is a pattern too.
        EXPECT_EQ(list.count(QLatin1Char('"')), 2 * std::max<qsizetype>(1, c.extensions.size()));
        // A trailing "/" gives the same list.
        EXPECT_EQ(BackupRestoreModel::backupFileList(data + "/", c.leaveOutImages), list);
    }
    // In the order the file system lists them.
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    for (const char* f : {"a.txt", "b.TXT", "c.jpg", "d.mdb"})
        put(QString::fromUtf8(f));
    QString expected;
    // The order differs between file systems, so the expected list is built from the same unsorted
    // listing. The three extensions left are all different, so no repeat has to be dropped here.
    for (const QString& name : QDir(data).entryList(QDir::Files, QDir::Unsorted))
        if (!name.endsWith(QStringLiteral(".jpg")))
            expected += " \"" + data + "/*." + name.mid(name.lastIndexOf('.') + 1) + "\"";
    EXPECT_EQ(BackupRestoreModel::backupFileList(data, true), expected);
}

TEST_F(BackupRestoreModelTest, ImageExtensionsInAnyCase)
{
    for (const char* e : {"BMP", "bmp", "Tif", "jpg", "JPEG", "png"})
        EXPECT_TRUE(BackupRestoreModel::isImageExtension(QString::fromUtf8(e))) << e;
    // The extension has to match as a whole: "tiff" is longer than the known "Tif", and "jp" is
    // just the beginning of "jpg".
    for (const char* e : {"", "tiff", "gif", "mdb", "jp"})
        EXPECT_FALSE(BackupRestoreModel::isImageExtension(QString::fromUtf8(e))) << e;
}

TEST_F(BackupRestoreModelTest, SplitSizes)
{
    struct Case {
        bool divide;
        const char* text;
        double megabytes;
    };
    // A result of 0 means no split, and that is what text without a number, zero, a negative
    // number and the two far too large ones give. "2MB" counts by the number at its start, and
    // spaces around " 650 " do no harm. With the option off the text is not used.
    const Case cases[] = {
        {true, "1.0", 1.0},  {true, "1.44", 1.44}, {true, "2MB", 2.0},  {true, "", 0},
        {true, "abc", 0},    {true, "-1.0", 0},    {true, "0", 0},      {false, "1.0", 0},
        {true, "99999", 0},  {true, "1e999", 0},   {true, " 650 ", 650},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BackupRestoreModel::splitMegabytes(c.divide, QString::fromUtf8(c.text)), c.megabytes)
            << c.divide << " " << c.text;
    const struct {
        const char* stored;
        // Shown with one decimal, so "1.44" loses its last digit. "0.25" lies exactly halfway and
        // goes up to 0.3. An empty setting shows the default 1.0, while text without a number
        // shows 0.0.
        const char* shown;
    } shown[] = {{"1.44", "1.4"}, {"", "1.0"}, {"2", "2.0"}, {"650", "650.0"}, {"abc", "0.0"}, {"0.25", "0.3"}};
    for (const auto& s : shown)
        EXPECT_EQ(BackupRestoreModel::shownDivideSize(QString::fromUtf8(s.stored)), QString::fromUtf8(s.shown)) << s.stored;
}

TEST_F(BackupRestoreModelTest, SettingsOfEachMode)
{
    EXPECT_EQ(BackupRestoreModel::settingsFile(), AppFolder() + "QsSystem.ini");
    // Nothing stored: the defaults.
    BackupRestoreModel fresh(1, kModelSet);
    // The folder passed to load() is the caller's and fills the side where the program's data
    // lies: the first field in a backup, the second in a restore. The other side comes from the
    // settings or, with none stored, from the removable drive. That depends on the machine, so the
    // test asks the same function.
    fresh.load(ini, data + "/");
    EXPECT_EQ(fresh.first, data + "/");
    EXPECT_EQ(fresh.second, FindRemovableDrive());
    EXPECT_TRUE(fresh.divide);
    EXPECT_EQ(fresh.divideSize, "1.0");
    EXPECT_FALSE(fresh.subFolders || fresh.clearDestination || fresh.leaveOutImages);
    BackupRestoreModel freshRestore(2, kModelSet);
    freshRestore.load(ini, data + "/");
    EXPECT_EQ(freshRestore.first, FindRemovableDrive());
    EXPECT_EQ(freshRestore.second, data + "/");

    // The seven backup keys, and the two restore keys, as written.
    BackupRestoreModel b(1, kModelSet);
    b.first = data;
    b.second = drive;
    b.divide = false;
    b.divideSize = "1.44";
    b.subFolders = true;
    b.clearDestination = false;
    b.leaveOutImages = true;
    b.save(ini);
    const struct {
        const char* key;
        QString value;
    } keys[] = {{"BackupMoto", data}, {"BackupSaki", drive}, {"Divide", "0"},   {"DivideSize", "1.44"},
                {"SubDir", "1"},      {"ClearDir", "0"},     {"ChkOpt(2)", "1"}};
    for (const auto& k : keys)
        EXPECT_EQ(ReadIni("Path", QString::fromUtf8(k.key), ini, "<none>"), k.value) << k.key;
    EXPECT_EQ(ReadIni("Path", "RestoreMoto", ini, "<none>"), "<none>");

    BackupRestoreModel again(1, kModelSet);
    again.load(ini, tmp.file("other"));
    EXPECT_EQ(again.first, tmp.file("other")) << "the caller's folder, not BackupMoto";
    EXPECT_EQ(again.second, drive);
    EXPECT_FALSE(again.divide);
    // The file holds "1.44" as it was entered; the rounding to one decimal takes place on loading.
    EXPECT_EQ(again.divideSize, "1.4");
    EXPECT_TRUE(again.subFolders);
    EXPECT_FALSE(again.clearDestination);
    EXPECT_TRUE(again.leaveOutImages);

    BackupRestoreModel r(2, kModelSet);
    r.first = drive;
    r.second = data;
    r.save(ini);
    EXPECT_EQ(ReadIni("Path", "RestoreMoto", ini, "<none>"), drive);
    EXPECT_EQ(ReadIni("Path", "RestoreSaki", ini, "<none>"), data);
    BackupRestoreModel r2(2, kModelSet);
    r2.load(ini, tmp.file("other"));
    EXPECT_EQ(r2.first, drive);
    EXPECT_EQ(r2.second, tmp.file("other"));

    // A check box keeps the number at the start of its text.
    WriteIni("Path", "SubDir", ini, "1 on");
    WriteIni("Path", "Divide", ini, "0x");
    WriteIni("Path", "ClearDir", ini, "");
    BackupRestoreModel odd(1, kModelSet);
    odd.load(ini, data);
    EXPECT_TRUE(odd.subFolders);
    EXPECT_FALSE(odd.divide);
    EXPECT_FALSE(odd.clearDestination);
}

TEST_F(BackupRestoreModelTest, WithTheImageOptionTheImagesStayOut)
{
    for (const char* f : {"QsHyoka.mdb", "memo.TXT", "memo2.txt", "README", "p1.jpg", "p2.JPG", "p3.Png", "p4.jpeg",
                          "p5.bmp", "p6.TIF"})
        put(QString::fromUtf8(f));
    BackupRestoreModel m(1, kModelSet);
    m.first = data;
    m.second = drive;
    m.leaveOutImages = true;
    ASSERT_EQ(m.run(), ArchiveStatus::Done);
    // Sorting goes by character code, so capitals come before small letters and "memo.TXT" before
    // "memo2.txt". README is there because of the pattern "*.".
    EXPECT_EQ(archived(), (QStringList{"QsHyoka.mdb", "README", "memo.TXT", "memo2.txt"}));

    // A folder of images only goes whole.
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    for (const char* f : {"p1.jpg", "p2.PNG"})
        put(QString::fromUtf8(f));
    ASSERT_EQ(m.run(), ArchiveStatus::Done);
    EXPECT_EQ(archived(), (QStringList{"p1.jpg", "p2.PNG"}));
    // run() shows neither the confirmation nor the completion text, and asks nothing when the
    // destination is not to be cleared.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(BackupRestoreModelTest, TheDeleteQuestionDecidesAboutTheDestination)
{
    put("QsHyoka.mdb", "report");
    struct Case {
        const char* what;
        ui::MsgResult answer;
        ArchiveStatus status;
        bool oldKept;
    };
    const Case cases[] = {{"はい deletes the files first", ui::MsgResult::Yes, ArchiveStatus::Done, false},
                          {"いいえ keeps them", ui::MsgResult::No, ArchiveStatus::Done, true},
                          {"キャンセル stops", ui::MsgResult::Cancel, ArchiveStatus::Cancelled, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs old.txt back in place and no piece from the case before, since both are
        // checked below.
        QDir(drive).removeRecursively();
        QDir().mkpath(drive + "/sub");
        writeFileContents(drive + "/old.txt", "old");
        writeFileContents(drive + "/sub/kept.txt", "kept");
        boxes.clear();
        boxes.answer(c.answer);
        BackupRestoreModel m(1, kModelSet);
        m.first = data;
        m.second = drive;
        m.clearDestination = true;
        EXPECT_EQ(m.run(), c.status);
        // Fatal, because the next lines read the first request, which would not exist if no box
        // was shown.
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.requests()[0].text, BackupRestoreModel::clearQuestion(drive));
        EXPECT_EQ(boxes.requests()[0].buttons, ui::MsgButtons::YesNoCancel);
        // Counted from 0 again: 2 is the third button, so pressing Enter without reading deletes
        // nothing.
        EXPECT_EQ(boxes.requests()[0].defaultButton, 2) << "Cancel is the default";
        EXPECT_EQ(QFileInfo::exists(drive + "/old.txt"), c.oldKept);
        EXPECT_TRUE(QFileInfo::exists(drive + "/sub/kept.txt")) << "sub-folders stay";
        // A cancelled run must not have written the set, so the first piece is on the drive
        // exactly when the status is Done.
        EXPECT_EQ(QFileInfo::exists(drive + "/" + kModelSet + ".000"), c.status == ArchiveStatus::Done);
        if (c.status == ArchiveStatus::Cancelled) {
            EXPECT_EQ(boxes.last().text, QStringLiteral("処理を中断しました。"));
            EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Information);
        } else {
            EXPECT_EQ(boxes.count(), 1);
        }
    }
}

}  // namespace
