#include "transfer/archive/BackupLzh.h"
#include "transfer/archive/RestoreLzh.h"
#include "transfer/legacy/ConvertJet.h"
#include "transfer/wizards/MigrateOldFolder.h"

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "document/FolderFixture.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SchemaSql.h"
#include "platform/jet/JetFixtures.h"
#include "support/FileContents.h"
#include "support/LhaPack.h"
#include "support/ShellScript.h"
#include "support/TempDir.h"
#include "transfer/archive/ArchiveSetFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QS_TEST_ADDRESS_SANITIZER
#endif
#endif

namespace {

using jet_fixtures::digestOf;

// The damaged copy of the issue: the sample's first 9 pages.
constexpr qint64 kTruncatedBytes = 9 * 4096;

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A converted table's rows as text, in the order they were written.
QStringList tableText(const QString& path, const QString& table)
{
    QStringList rows;
    dao::Database db = dao::Database::open(path, false, true);
    dao::Recordset rs =
        db.openSnapshot(QStringLiteral("SELECT * FROM ") + dao::SchemaSql::quote(table) + QStringLiteral(" ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (rs.value(i).isNull() ? QStringLiteral("<Null>") : rs.value(i).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// A converter of the test's own (a shell script) for one scope.
class ConverterScope {
public:
    ConverterScope(const QString& program, int seconds) : saved_(JetConverterLimitsNow())
    {
        JetConverterLimits limits;
        limits.program = program;
        limits.seconds = seconds;
        limits.secondsPerMegabyte = 0;
        SetJetConverterLimits(limits);
    }
    ~ConverterScope() { SetJetConverterLimits(saved_); }
    ConverterScope(const ConverterScope&) = delete;
    ConverterScope& operator=(const ConverterScope&) = delete;

private:
    JetConverterLimits saved_;
};

QString converterScript(const TempDir& dir, const QByteArray& body)
{
    return helperScript(dir, QStringLiteral("converter.sh"), body);
}

class DamagedJet : public FolderTest {
protected:
    // The truncated sample written as `name` in `folder`; its digest.
    QByteArray writeTruncated(const QString& sample, const QString& folder, const QString& name)
    {
        QDir().mkpath(folder);
        EXPECT_TRUE(jet_fixtures::truncatedCopy(sample, kTruncatedBytes, folder + QLatin1Char('/') + name));
        return digestOf(folder + QLatin1Char('/') + name);
    }
};

}  // namespace

// The file converted without an error into an empty file, which a
// folder conversion put in place. Now it is refused, directly and in place,
// and the original stays as it was.
TEST_F(DamagedJet, ATruncatedFileIsRefusedAndTheOriginalKept)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    const QString data = folder(QStringLiteral("Data"));
    const QByteArray digest = writeTruncated(sample, data, QStringLiteral("QsHyoka.mdb"));

    const LegacyConvertResult direct = ConvertJetToSqlite(data + QStringLiteral("QsHyoka.mdb"), data + QStringLiteral("out.mdb"));
    EXPECT_FALSE(direct.ok);
    EXPECT_FALSE(direct.log.isEmpty());
    EXPECT_EQ(namesIn(data), QStringList{QStringLiteral("QsHyoka.mdb")});

    const LegacyConvertResult inPlace = ConvertJetInFolder(data);
    EXPECT_FALSE(inPlace.ok);
    ASSERT_FALSE(inPlace.log.isEmpty());
    EXPECT_TRUE(inPlace.log.first().startsWith(QStringLiteral("QsHyoka.mdb: "))) << inPlace.log.join('\n').toStdString();
    EXPECT_TRUE(inPlace.log.join('\n').contains(QStringLiteral("テーブル一覧"))) << inPlace.log.join('\n').toStdString();
    EXPECT_EQ(namesIn(data), QStringList{QStringLiteral("QsHyoka.mdb")});
    EXPECT_EQ(digestOf(data + QStringLiteral("QsHyoka.mdb")), digest);
}

// Whatever the converter hands back is checked before it is put anywhere: it
// must open and hold every table of the catalogue with its stated rows. A
// converter that fails, crashes or runs out of a limit leaves nothing either,
// and the log says in words how it ended and in which step.
TEST_F(DamagedJet, TheConvertedFileIsCheckedAgainstTheCatalogue)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    TempDir work;
    const QString good = work.file(QStringLiteral("good.mdb"));
    ASSERT_TRUE(ConvertJetToSqlite(sample, good, "CP1252").ok);
    const QByteArray copyGood = "cp '" + QFile::encodeName(good) + "' \"$3\"; ";
    const struct {
        const char* what;
        QByteArray script;
        const char* reason;
        int seconds = 60;  // processor time; the clock twice that
    } cases[] = {
        {"writes nothing", "echo 'QSJET 1'; echo 'table 6 DateTest'", "コンバートしたファイルが開けません（3024"},
        {"writes an empty file", ": > \"$3\"; echo 'QSJET 1'; echo 'table 6 DateTest'", "コンバートしたファイルが開けません（3343"},
        {"fewer rows than the catalogue states", copyGood + "echo 'QSJET 1'; echo 'table 7 DateTest'",
         "DateTest: コンバートしたファイルには 7 行のうち 6 行しか"},
        {"a table of the catalogue missing", copyGood + "echo 'QSJET 1'; echo 'table 6 DateTest'; echo 'table 1 Other%20One'",
         "Other One: コンバートしたファイルにテーブルがありません"},
        {"a catalogue of no table", copyGood + "echo 'QSJET 1'", "テーブル一覧にテーブルがありません"},
        {"an answer that is none", copyGood + "echo 'QSJET 1'; echo 'table many DateTest'", "出力が読み取れません"},
        {"fails, saying why", "echo 'QSJET 1'; echo 'log DateTest%3A%20broken'; exit 4", "DateTest: broken"},
        {"crashes", copyGood + "kill -SEGV $$", "異常終了"},
        {"runs past its time", copyGood + "while :; do :; done", "時間切れ", 1},
        // How it ended, and the step it had started last, in words.
        {"crashes in a table's rows",
         "echo 'QSJET 1'; echo 'step catalogue'; echo 'step rows Date%20Test'; kill -SEGV $$",
         "変換プログラムがテーブル Date Test の行を移す途中で異常終了しました（シグナル 11。ファイルが壊れているおそれがあります）"},
        {"aborts in the catalogue", "echo 'QSJET 1'; echo 'step catalogue'; kill -ABRT $$",
         "変換プログラムがテーブル一覧を読む途中で異常終了しました（シグナル 6。メモリーの上限 2048 MB に達したか"},
        {"killed from outside", "echo 'QSJET 1'; echo 'step definition DateTest'; kill -KILL $$",
         "変換プログラムがテーブル DateTest の定義を読む途中で強制終了されました（シグナル 9。メモリー不足"},
        {"past its processor time", "echo 'QSJET 1'; echo 'step definition DateTest'; kill -XCPU $$",
         "変換プログラムがテーブル DateTest の定義を読む途中で時間切れになりました（処理時間の上限 60 秒を超えました）"},
        {"refuses without a reason", "echo 'QSJET 1'; exit 4", "変換プログラムが変換を始める前に変換できないと答えましたが、理由を返しませんでした"},
        {"cannot write its answer", "echo 'QSJET 1'; echo 'step rows DateTest'; exit 5",
         "変換プログラムがテーブル DateTest の行を移す途中で答えを書き出せませんでした（終了コード 5）"},
        {"ends with a code of no meaning", "echo 'QSJET 1'; exit 3", "思わぬ終了コード 3 で終了しました"},
        {"answers nothing", "exit 0", "変換プログラムが何も答えずに終了しました（終了コード 0）"},
        {"cannot be run", "exit 127", "converter.sh を実行できません（終了コード 127。メモリーの上限 2048 MB が小さすぎるか"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConverterScope scope(converterScript(work, c.script), c.seconds);
        const QString out = work.file(QStringLiteral("out.mdb"));
        const LegacyConvertResult r = ConvertJetToSqlite(sample, out, "CP1252");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.log.join('\n').contains(QString::fromUtf8(c.reason))) << r.log.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(namesIn(work.path()), (QStringList{QStringLiteral("converter.sh"), QStringLiteral("good.mdb")}));
    }
#if !defined(__SANITIZE_ADDRESS__) && !defined(QS_TEST_ADDRESS_SANITIZER)
    {
        // The real converter in too little memory to load its libraries, which the limit's words name.
        SCOPED_TRACE("memory limit");
        JetConverterLimits tight = JetConverterLimitsNow();
        tight.memoryBytes = 16LL * 1024 * 1024;
        const JetConverterLimits saved = JetConverterLimitsNow();
        SetJetConverterLimits(tight);
        const LegacyConvertResult r = ConvertJetToSqlite(sample, work.file(QStringLiteral("out.mdb")), "CP1252");
        SetJetConverterLimits(saved);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.log.join('\n').contains(QStringLiteral("メモリーの上限 16 MB"))) << r.log.join('\n').toStdString();
        EXPECT_EQ(namesIn(work.path()), (QStringList{QStringLiteral("converter.sh"), QStringLiteral("good.mdb")}));
    }
#endif
    // The real converter, as the program finds it, still converts the whole file.
    const LegacyConvertResult r = ConvertJetToSqlite(sample, work.file(QStringLiteral("again.mdb")), "CP1252");
    EXPECT_TRUE(r.ok) << r.log.join('\n').toStdString();
    EXPECT_EQ(r.rowsOf(QStringLiteral("DateTest")), 6);
}

// What the converter's libraries print on its standard output is no part of
// its answer: a converter that prints blank lines there and answers on its
// own channel is heard, and its file put in place.
TEST_F(DamagedJet, TheConverterAnswersOnAChannelOfItsOwn)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    TempDir work;
    const QString good = work.file(QStringLiteral("good.mdb"));
    ASSERT_TRUE(ConvertJetToSqlite(sample, good, "CP1252").ok);
    ConverterScope scope(converterScript(work, "printf '\\n      \\n\\n' >&9; cp '" + QFile::encodeName(good) +
                                                   "' \"$3\"; echo 'QSJET 1'; printf '  \\n\\n' >&9; "
                                                   "echo 'table 6 DateTest'; echo 'count 6 DateTest'"),
                         10);
    const LegacyConvertResult r = ConvertJetToSqlite(sample, work.file(QStringLiteral("out.mdb")), "CP1252");
    EXPECT_TRUE(r.ok) << r.log.join('\n').toStdString();
    EXPECT_EQ(r.rowsOf(QStringLiteral("DateTest")), 6);
    EXPECT_EQ(digestOf(work.file(QStringLiteral("out.mdb"))), digestOf(good));
}

// The cut samples: libmdb prints blank lines on the converter's
// standard output while it reads them. The first, whose every table and row
// is read, is converted and put in place; the second, one of whose table
// definitions lies past the cut, is refused naming the file, the table and
// why. Never "the output cannot be read" or a bare exit code; the original is
// kept as it was and no empty database is left.
TEST_F(DamagedJet, TheCutSamplesConvertWholeOrSayWhy)
{
    const struct {
        const char* sample;
        qint64 bytes;
        QByteArray codePage;
        const char* reason;  // "": converted
        const char* reasonInPlace;  // read in the program's own code page, where the table's name is another
    } cases[] = {
        {"DateTestDatabase.mdb", 135168, "CP1252", "", ""},
        {"nwind.mdb", 1501184, "CP1252", "Umsätze: テーブルの定義が読めません", "テーブルの定義が読めません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const QString sample = jet_fixtures::samplePath(QString::fromLatin1(c.sample));
        if (sample.isEmpty())
            GTEST_SKIP() << "the public Jet sample " << c.sample << " is absent (../shared/fixtures/jet or $QS_JET_FIXTURES)";
        TempDir work;
        const QString cut = work.file(QStringLiteral("cut.mdb"));
        ASSERT_TRUE(jet_fixtures::truncatedCopy(sample, c.bytes, cut));
        const QByteArray digest = digestOf(cut);
        const bool converts = !*c.reason;
        auto neverTheOldTexts = [](const LegacyConvertResult& r) {
            const QString log = r.log.join('\n');
            EXPECT_FALSE(log.contains(QStringLiteral("出力が読み取れません"))) << log.toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral("終了コード 4"))) << log.toStdString();
        };

        const QString out = work.file(QStringLiteral("out.mdb"));
        const LegacyConvertResult direct = ConvertJetToSqlite(cut, out, c.codePage);
        neverTheOldTexts(direct);
        EXPECT_EQ(direct.ok, converts) << direct.log.join('\n').toStdString();
        if (converts) {
            // Every row the whole sample holds.
            const LegacyConvertResult whole = ConvertJetToSqlite(sample, work.file(QStringLiteral("whole.mdb")), c.codePage);
            ASSERT_TRUE(whole.ok);
            ASSERT_EQ(direct.counts.size(), whole.counts.size());
            for (const LegacyConvertResult::TableCount& t : whole.counts) {
                SCOPED_TRACE(t.table.toStdString());
                EXPECT_EQ(direct.rowsOf(t.table), t.rows);
                EXPECT_EQ(tableText(out, t.table), tableText(work.file(QStringLiteral("whole.mdb")), t.table));
            }
        } else {
            ASSERT_FALSE(direct.log.isEmpty());
            EXPECT_EQ(direct.log.last(), QString::fromUtf8(c.reason));
            EXPECT_EQ(namesIn(work.path()), QStringList{QStringLiteral("cut.mdb")});
        }
        EXPECT_EQ(digestOf(cut), digest);

        // In place, as a restore and the migration convert a folder.
        const QString data = folder(QStringLiteral("Data-") + QString::fromLatin1(c.sample));
        QDir().mkpath(data);
        ASSERT_TRUE(QFile::copy(cut, data + QStringLiteral("QsHyoka.mdb")));
        const LegacyConvertResult inPlace = ConvertJetInFolder(data);
        neverTheOldTexts(inPlace);
        EXPECT_EQ(inPlace.ok, converts) << inPlace.log.join('\n').toStdString();
        if (converts) {
            EXPECT_EQ(namesIn(data), (QStringList{QStringLiteral("QsHyoka.mdb"), QStringLiteral("QsHyoka.mdb.jet")}));
            EXPECT_TRUE(fileContents(data + QStringLiteral("QsHyoka.mdb")).startsWith(QByteArray("SQLite format 3\0", 16)));
            EXPECT_EQ(digestOf(data + QStringLiteral("QsHyoka.mdb.jet")), digest);
        } else {
            ASSERT_FALSE(inPlace.log.isEmpty());
            EXPECT_TRUE(inPlace.log.last().startsWith(QStringLiteral("QsHyoka.mdb: "))) << inPlace.log.last().toStdString();
            EXPECT_TRUE(inPlace.log.last().endsWith(QString::fromUtf8(c.reasonInPlace))) << inPlace.log.last().toStdString();
            EXPECT_EQ(namesIn(data), QStringList{QStringLiteral("QsHyoka.mdb")});
            EXPECT_EQ(digestOf(data + QStringLiteral("QsHyoka.mdb")), digest);
        }
    }
}

// A restore whose archive holds a damaged file fails, says which file and
// why, and leaves the destination as it was: no empty database replaces
// anything. The same set with the whole file, or with the cut copy
// whose every row is read, restores, converted.
TEST_F(DamagedJet, ARestoreOfATruncatedFileReplacesNothing)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    SKIP_WITHOUT_SAMPLE(nwind, "nwind.mdb");
    const QString previousApp = AppFolder();
    SetAppFolder(dir.file(QStringLiteral("app")));
    QDir().mkpath(dir.file(QStringLiteral("app")));
    const QString set = QStringLiteral("QsQuelboHyoka");
    const QByteArray whole = fileContents(sample);
    const struct {
        const char* what;
        QByteArray jet;
        ArchiveStatus status;
        const char* why;  // how the box's line for the file ends
    } cases[] = {
        {"truncated", whole.left(kTruncatedBytes), ArchiveStatus::Failed, "のテーブル一覧が読めません"},
        {"whole", whole, ArchiveStatus::Done, ""},
        {"cut with every row", whole.left(135168), ArchiveStatus::Done, ""},
        {"cut in a table's definition", fileContents(nwind).left(1501184), ArchiveStatus::Failed,
         "テーブルの定義が読めません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shelf = dir.file(QStringLiteral("shelf-") + QString::fromLatin1(c.what));
        const QString disk = shelf + QStringLiteral("/disk1/");
        QDir().mkpath(disk);
        ASSERT_TRUE(lha_pack::writeArchive(disk + set + QStringLiteral(".000"), {{QStringLiteral("QsHyoka.mdb"), c.jet}}));
        writeFileContents(disk + set + QStringLiteral(".LST"), archiveListFile(1));
        const QString drive = dir.file(QStringLiteral("drive"));
        archive_test::insertDisk(drive, shelf, 1);
        const QString dest = dir.file(QStringLiteral("place-") + QString::fromLatin1(c.what) + QStringLiteral("/data"));
        QDir().mkpath(dest);
        writeFileContents(dest + QStringLiteral("/QsHyoka.mdb"), "the destination's own file");
        const QMap<QString, QByteArray> before = archive_test::snapshot(dest);

        archive_test::ScriptedMedia media;
        boxes.clear();
        EXPECT_EQ(RestoreLzh(drive, dest, set, &media), c.status);
        const QMap<QString, QByteArray> after = archive_test::snapshot(dest);
        if (c.status == ArchiveStatus::Failed) {
            EXPECT_EQ(after, before);
            ASSERT_FALSE(boxes.texts().isEmpty());
            const QString box = boxes.texts().last();
            EXPECT_TRUE(box.startsWith(QStringLiteral("コンバートに失敗しました。\r\nQsHyoka.mdb: "))) << box.toStdString();
            EXPECT_TRUE(box.endsWith(QString::fromUtf8(c.why))) << box.toStdString();
        } else {
            // The joined archive stays beside the files it held.
            EXPECT_EQ(after.keys(), (QStringList{QStringLiteral("QsHyoka.mdb"), QStringLiteral("QsHyoka.mdb.jet"),
                                                 set + QStringLiteral(".lzh")}));
            EXPECT_TRUE(after.value(QStringLiteral("QsHyoka.mdb")).startsWith(QByteArray("SQLite format 3\0", 16)));
            EXPECT_EQ(after.value(QStringLiteral("QsHyoka.mdb.jet")), c.jet);
        }
    }
    SetAppFolder(previousApp);
}

// The migration of an older system's folder converts its Jet files on the
// way: a damaged one fails the run, named with the reason, and is never
// replaced by an empty file; the cut copy whose every row is read
// comes over converted.
TEST_F(DamagedJet, AMigrationOfATruncatedFileFailsAndKeepsIt)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    SKIP_WITHOUT_SAMPLE(nwind, "nwind.mdb");
    SetWorkFolder(dir.file(QStringLiteral("Tmp")));
    const struct {
        const char* what;
        const QString& sample;
        qint64 bytes;
        int kind;
        const char* oldName;
        const char* newName;  // what the destination then holds ("" none): the damaged bytes kept, or converted
        const char* why;      // in the file's outcome; "" converted
    } cases[] = {
        {"report folder", sample, kTruncatedBytes, 0, "Hyoka.mdb", "QsHyoka.mdb", "テーブル一覧が読めません"},
        {"master", sample, kTruncatedBytes, 1, "MST.mdb", "", "テーブル一覧が読めません"},
        {"report folder cut with every row", sample, 135168, 0, "Hyoka.mdb", "QsHyoka.mdb", ""},
        {"master cut with every row", sample, 135168, 1, "MST.mdb", "QsMST.mdb", ""},
        {"report folder cut in a definition", nwind, 1501184, 0, "Hyoka.mdb", "QsHyoka.mdb", "テーブルの定義が読めません"},
        {"master cut in a definition", nwind, 1501184, 1, "MST.mdb", "", "テーブルの定義が読めません"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = dir.file(QStringLiteral("old%1").arg(n));
        QDir().mkpath(source);
        const QString old = source + QLatin1Char('/') + QString::fromLatin1(c.oldName);
        ASSERT_TRUE(jet_fixtures::truncatedCopy(c.sample, c.bytes, old));
        const QByteArray digest = digestOf(old);
        const QString dest = dir.file(QStringLiteral("new%1").arg(n++));
        const bool converts = !*c.why;
        MigrateOldFolder run;
        QStringList outcomes;
        run.log = [&](const QString&, const QString& outcome) { outcomes << outcome; };
        EXPECT_EQ(run.Run(c.kind, source, dest, false), MigrateOldFolder::Outcome::Done);
        // The file's outcome (with the reason), then the run's.
        ASSERT_EQ(outcomes.size(), 1) << outcomes.join('\n').toStdString();
        const QString outcome = outcomes.first();
        EXPECT_FALSE(outcome.contains(QStringLiteral("出力が読み取れません"))) << outcome.toStdString();
        EXPECT_FALSE(outcome.contains(QStringLiteral("終了コード"))) << outcome.toStdString();
        EXPECT_TRUE(outcome.contains(QString::fromUtf8(c.why))) << outcome.toStdString();
        EXPECT_TRUE(converts ? outcome.endsWith(MigrateOldFolder::Completed())
                             : outcome.endsWith(QLatin1Char('\n') + MigrateOldFolder::Failed()))
            << outcome.toStdString();
        if (!converts)  // which file: the folder's own name for it, or the file the master came from
            EXPECT_TRUE(outcome.contains(c.kind == 0 ? QStringLiteral("（QsHyoka.mdb: ") : old)) << outcome.toStdString();
        const QString kept = dest + QLatin1Char('/') + QString::fromLatin1(c.newName);
        if (!*c.newName) {
            EXPECT_EQ(namesIn(dest), QStringList());
        } else if (!converts) {
            EXPECT_EQ(namesIn(dest), QStringList{QString::fromLatin1(c.newName)});
            EXPECT_EQ(digestOf(kept), digest);
        } else {
            EXPECT_TRUE(fileContents(kept).startsWith(QByteArray("SQLite format 3\0", 16)));
            if (c.kind == 0)  // the folder's copy keeps its Jet original beside it
                EXPECT_EQ(digestOf(kept + QStringLiteral(".jet")), digest);
        }
        EXPECT_EQ(digestOf(old), digest);
    }
}
