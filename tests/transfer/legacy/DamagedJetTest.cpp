#include "transfer/archive/BackupLzh.h"
#include "transfer/archive/RestoreLzh.h"
#include "transfer/legacy/ConvertJet.h"
#include "transfer/wizards/MigrateOldFolder.h"

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "document/FolderFixture.h"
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

namespace {

using jet_fixtures::digestOf;

// The damaged copy of the issue: the sample's first 9 pages.
constexpr qint64 kTruncatedBytes = 9 * 4096;

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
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
    return shellScript(dir, QStringLiteral("converter.sh"), body);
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
// converter that fails, crashes or runs past its time leaves nothing either.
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
        {"runs past its time", copyGood + "while :; do :; done", "時間切れ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConverterScope scope(converterScript(work, c.script), 1);
        const QString out = work.file(QStringLiteral("out.mdb"));
        const LegacyConvertResult r = ConvertJetToSqlite(sample, out, "CP1252");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.log.join('\n').contains(QString::fromUtf8(c.reason))) << r.log.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(namesIn(work.path()), (QStringList{QStringLiteral("converter.sh"), QStringLiteral("good.mdb")}));
    }
    // The real converter, as the program finds it, still converts the whole file.
    const LegacyConvertResult r = ConvertJetToSqlite(sample, work.file(QStringLiteral("again.mdb")), "CP1252");
    EXPECT_TRUE(r.ok) << r.log.join('\n').toStdString();
    EXPECT_EQ(r.rowsOf(QStringLiteral("DateTest")), 6);
}

// A restore whose archive holds the damaged file fails and leaves the
// destination as it was: no empty database replaces anything. The same set
// with the whole file restores, converted.
TEST_F(DamagedJet, ARestoreOfATruncatedFileReplacesNothing)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    const QString previousApp = AppFolder();
    SetAppFolder(dir.file(QStringLiteral("app")));
    QDir().mkpath(dir.file(QStringLiteral("app")));
    const QString set = QStringLiteral("QsQuelboHyoka");
    const QByteArray whole = fileContents(sample);
    const struct {
        const char* what;
        QByteArray jet;
        ArchiveStatus status;
    } cases[] = {
        {"truncated", whole.left(kTruncatedBytes), ArchiveStatus::Failed},
        {"whole", whole, ArchiveStatus::Done},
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
        EXPECT_EQ(RestoreLzh(drive, dest, set, &media), c.status);
        const QMap<QString, QByteArray> after = archive_test::snapshot(dest);
        if (c.status == ArchiveStatus::Failed) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.keys(), (QStringList{QStringLiteral("QsHyoka.mdb"), QStringLiteral("QsHyoka.mdb.jet")}));
            EXPECT_TRUE(after.value(QStringLiteral("QsHyoka.mdb")).startsWith(QByteArray("SQLite format 3\0", 16)));
        }
    }
    SetAppFolder(previousApp);
}

// The migration of an older system's folder converts its Jet files on the
// way: a damaged one fails the run and is never replaced by an empty file.
TEST_F(DamagedJet, AMigrationOfATruncatedFileFailsAndKeepsIt)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    SetWorkFolder(dir.file(QStringLiteral("Tmp")));
    const struct {
        const char* what;
        int kind;
        const char* oldName;
        const char* newName;  // what the destination then holds, the damaged bytes kept; "" none
    } cases[] = {
        {"report folder", 0, "Hyoka.mdb", "QsHyoka.mdb"},
        {"master", 1, "MST.mdb", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = dir.file(QStringLiteral("old%1").arg(c.kind));
        const QByteArray digest = writeTruncated(sample, source, QString::fromLatin1(c.oldName));
        const QString dest = dir.file(QStringLiteral("new%1").arg(c.kind));
        MigrateOldFolder run;
        QStringList outcomes;
        run.log = [&](const QString&, const QString& outcome) { outcomes << outcome; };
        EXPECT_EQ(run.Run(c.kind, source, dest, false), MigrateOldFolder::Outcome::Done);
        // The file's outcome with the reason, naming the unreadable catalogue, then the run's.
        ASSERT_EQ(outcomes.size(), 1) << outcomes.join('\n').toStdString();
        EXPECT_TRUE(outcomes.first().contains(QStringLiteral("テーブル一覧が読めません"))) << outcomes.first().toStdString();
        EXPECT_TRUE(outcomes.first().endsWith(QLatin1Char('\n') + MigrateOldFolder::Failed()))
            << outcomes.first().toStdString();
        if (*c.newName) {
            EXPECT_EQ(namesIn(dest), QStringList{QString::fromLatin1(c.newName)});
            EXPECT_EQ(digestOf(dest + QLatin1Char('/') + QString::fromLatin1(c.newName)), digest);
        } else {
            EXPECT_EQ(namesIn(dest), QStringList());
        }
        EXPECT_EQ(digestOf(source + QLatin1Char('/') + QString::fromLatin1(c.oldName)), digest);
    }
}
