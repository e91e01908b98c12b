/*
 * Checks where the program keeps its working files: in the installed folder when that can be
 * written, otherwise in a copy under the user's data folder. The fixture builds a small installed
 * tree in a temporary folder for each of its tests. A test then puts ReadOnlyTree over that tree
 * to make it unwritable, and ScopedEnv points XDG_DATA_HOME at a place of its own. The order
 * matters, since everything that must be written to the installed tree has to be there before the
 * read-only guard.
 */
#include "common/UserProgramFolder.h"

#include "support/FileContents.h"
#include "support/ReadOnlyTree.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// An installed program folder: the program, its templates, a hidden stamp.
class InstalledFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        installed = dir.file(QStringLiteral("opt/qshyoka"));
        ASSERT_TRUE(QDir().mkpath(installed + QStringLiteral("/Kihon/Option/00")));
        ASSERT_TRUE(QDir().mkpath(installed + QStringLiteral("/Kihon/Option/20")));
        // The names are relative to the installed folder, so the folders made above must cover
        // every path in the table.
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(writeFileContents(installed + QLatin1Char('/') + QLatin1String(name), bytes)) << name;
        QFile::setPermissions(installed + QStringLiteral("/QsHyoka"),
                              QFile::permissions(installed + QStringLiteral("/QsHyoka")) | QFileDevice::ExeOwner);
        // The stamp stays out of the table because the table also lists what a copy is compared
        // with, and hidden files are not copied.
        ASSERT_TRUE(writeFileContents(installed + QStringLiteral("/Kihon/.templates"), ""));
    }

    // Serves both to build the installed tree and to check the copy, so an entry added here is
    // tested at both ends.
    static constexpr std::pair<const char*, const char*> files[] = {
        {"QsHyoka", "program"},
        {"DefaultMst.ini", "[T_A]\r\nfactory"},
        {"Kihon/QsMST.mdb", "master template"},
        {"Kihon/Option/00/QsHyoka.mdb", "format 00"},
        {"Kihon/Option/20/QsHyoka.mdb", "format 20"},
    };
    // Holds the installed tree and the user's copy alike. A guard local to a test body is gone
    // before this member is destroyed.
    TempDir dir;
    QString installed;
};

TEST(UserDataHomeTest, AnAbsoluteXdgDataHomeElseTheHomeFoldersShare)
{
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/share");
    // A trailing slash is taken off, and a relative, empty or null value falls back to the folder
    // under the home folder.
    const struct {
        QByteArray xdg;
        QString expected;
    } cases[] = {
        {"/srv/data/", QStringLiteral("/srv/data")},
        {"relative/data", fallback},
        {"", fallback},
        {QByteArray(), fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.constData());
        ScopedEnv env("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(UserDataHome(), c.expected);
    }
}

TEST_F(InstalledFolder, ReadOnlyIsSeenAlsoAsRootAndAMissingFolderIsNotWritable)
{
    // These come before the guard, so the last check shows the answer for the same folder turning
    // from true to false.
    EXPECT_TRUE(ProgramFolderWritable(installed));
    EXPECT_TRUE(ProgramFolderWritable(installed + QLatin1Char('/')));
    EXPECT_FALSE(ProgramFolderWritable(dir.file(QStringLiteral("none"))));
    ReadOnlyTree readOnly(installed);
    EXPECT_FALSE(ProgramFolderWritable(installed));
}

// The first copy brings the templates, keeps what the user has, leaves the
// program and hidden files out, writes nothing where it reads, and a second
// start copies nothing again.
TEST_F(InstalledFolder, TheFirstCopyFillsOnlyWhatTheUserLacks)
{
    const QString user = dir.file(QStringLiteral("data/QsHyoka"));
    ASSERT_TRUE(QDir().mkpath(user));
    // Written before the first copy, with a content unlike the factory one, so that overwriting it
    // would show.
    ASSERT_TRUE(writeFileContents(user + QStringLiteral("/DefaultMst.ini"), "[T_A]\r\nthe user's"));
    ReadOnlyTree readOnly(installed);
    // Taken under the guard and compared after the copy, to show that copying leaves its source
    // unchanged.
    const QStringList before = ReadOnlyTree::snapshot(installed);

    ASSERT_TRUE(CopyProgramFolder(installed, user));
    EXPECT_EQ(fileContents(user + QStringLiteral("/DefaultMst.ini")), "[T_A]\r\nthe user's");
    for (const auto& [name, bytes] : files) {
        // The program is not copied, and the ini file has the user's text instead of the factory
        // one; both are checked separately.
        if (QLatin1String(name) == QLatin1String("QsHyoka") || QLatin1String(name) == QLatin1String("DefaultMst.ini"))
            continue;
        const QString copy = user + QLatin1Char('/') + QLatin1String(name);
        EXPECT_EQ(fileContents(copy), bytes) << name;
        // A read-only template still gives a copy the program can open for writing.
        EXPECT_TRUE(QFileInfo(copy).permissions().testFlag(QFileDevice::WriteOwner)) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("/QsHyoka")));
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("/Kihon/.templates")));
    // No partly written file may remain under its temporary name.
    EXPECT_TRUE(QDir(user + QStringLiteral("/Kihon/Option/00")).entryList({QStringLiteral("*.part")}).isEmpty());
    EXPECT_EQ(ReadOnlyTree::snapshot(installed), before);

    // The user's later changes stay.
    ASSERT_TRUE(writeFileContents(user + QStringLiteral("/Kihon/Option/00/QsHyoka.mdb"), "saved defaults"));
    // Copying again succeeds although there is nothing to do, and the changed text would be back
    // to "format 00" if the file had been replaced.
    ASSERT_TRUE(CopyProgramFolder(installed, user));
    EXPECT_EQ(fileContents(user + QStringLiteral("/Kihon/Option/00/QsHyoka.mdb")), "saved defaults");
}

TEST_F(InstalledFolder, TheProgramWorksInPlaceWhereItMayWriteElseInTheUsersCopy)
{
    ScopedEnv env("XDG_DATA_HOME", dir.file(QStringLiteral("data")).toLocal8Bit());
    // The result ends in a slash, so callers can append a name directly. Asking must not create
    // the data folder while the installed one is writable, which the next line checks.
    EXPECT_EQ(ProgramFolderFor(installed, QStringLiteral("QsHyoka")), installed + QLatin1Char('/'));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("data"))));

    ReadOnlyTree readOnly(installed);
    const QString user = dir.file(QStringLiteral("data/QsHyoka/"));
    EXPECT_EQ(ProgramFolderFor(installed, QStringLiteral("QsHyoka")), user);
    EXPECT_EQ(fileContents(user + QStringLiteral("Kihon/QsMST.mdb")), "master template");

    // Where no per-user folder can be made the installed folder stays, and
    // the start-up reports the folders it cannot make there.
    ASSERT_TRUE(writeFileContents(dir.file(QStringLiteral("file")), "not a folder"));
    // A plain file stands where the data folder should be, so no folder can be created below it.
    ScopedEnv blocked("XDG_DATA_HOME", dir.file(QStringLiteral("file")).toLocal8Bit());
    EXPECT_EQ(ProgramFolderFor(installed, QStringLiteral("QsHyoka")), installed + QLatin1Char('/'));
}

}  // namespace
