/*
 * Checks that deleted files go to the trash below the user's home and that each leaves a note of
 * its origin. The fixture points HOME at a temporary folder and makes a program folder the current
 * one, so a trash path wrongly taken as relative would show up there as an extra entry. The data
 * home variable is set by each test itself.
 */
#include "common/FileOps.h"
#include "common/HomeTrash.h"

#include "support/FileContents.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Lists hidden entries too, sorted by name, so that a stray folder cannot go unnoticed.
QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The work folder emptied into the trash, from a program folder as the current
// folder, with a home that has no data folder yet.
class HomeTrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(tmp.file("home")));
        ASSERT_TRUE(QDir().mkpath(tmp.file("prog/Tmp")));
        // The current folder belongs to the whole process, so it is saved here and restored in
        // TearDown, before tmp is removed.
        saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(tmp.file("prog")));
    }
    void TearDown() override { QDir::setCurrent(saved); }

    void work(const QString& name, const QByteArray& bytes = "x")
    {
        ASSERT_TRUE(writeFileContents(tmp.file("prog/Tmp/") + name, bytes));
    }
    // Every file in the trash has a note named after it with ".trashinfo" added; this returns its
    // text.
    QString note(const QString& name) const
    {
        return QString::fromUtf8(fileContents(tmp.file("home/.local/share/Trash/info/") + name + ".trashinfo"));
    }

    // tmp must be declared before home, whose initialiser uses it. Destruction runs the other way,
    // so HOME is restored before the folder is removed.
    TempDir tmp;
    QString saved;
    const ScopedEnv home{"HOME", tmp.file("home").toLocal8Bit()};
};

TEST_F(HomeTrashTest, TheWorkFolderGoesIntoTheHomeTrashNeverTheCurrentFolder)
{
    // No data home set, and one given as a relative folder: both mean ~/.local/share.
    for (const QByteArray& dataHome : {QByteArray(), QByteArray("share")}) {
        SCOPED_TRACE(dataHome.constData());
        const ScopedEnv xdg("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(HomeTrashFolder(), tmp.file("home/.local/share/Trash/"));
        work("mansion.csv", "m");
        work("山田 様.csv");
        EXPECT_EQ(ShellDelete(tmp.file("prog/Tmp/*.*"), 0x50), 0);
        EXPECT_TRUE(names(tmp.file("prog/Tmp")).isEmpty());
        // A trash folder made from the relative "share" would appear here next to Tmp.
        EXPECT_EQ(names(tmp.file("prog")), QStringList{"Tmp"});
    }
    const QString trash = tmp.file("home/.local/share/Trash/");
    // The second round's names are taken already: they get a number.
    EXPECT_EQ(names(trash + "files"),
              (QStringList{"mansion.2.csv", "mansion.csv", "山田 様.2.csv", "山田 様.csv"}));
    // The number goes before the extension, and the bytes are those of the second round.
    EXPECT_EQ(fileContents(trash + "files/mansion.2.csv"), "m");
    // Two files in each of two rounds give four notes, so the renamed files have their own.
    EXPECT_EQ(names(trash + "info").size(), 4);
    const QString text = note(QStringLiteral("山田 様.csv"));
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("[Trash Info]"));
    // The original path is percent-encoded from UTF-8 with slashes left as they are; the blank in
    // the name becomes %20.
    EXPECT_EQ(lines[1], QStringLiteral("Path=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(tmp.file("prog/Tmp/山田 様.csv"), "/")));
    ASSERT_TRUE(lines[2].startsWith(QStringLiteral("DeletionDate=")));
    // 13 is the length of "DeletionDate=", so mid leaves only the time stamp.
    EXPECT_TRUE(QDateTime::fromString(lines[2].mid(13), Qt::ISODate).isValid()) << lines[2].toStdString();
    // Neither the group nor others may read the trash folder.
    EXPECT_EQ(QFileInfo(trash).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(HomeTrashTest, WithoutAnAbsoluteDataHomeNothingMovesAndTheFailureIsTold)
{
    const ScopedEnv xdg("XDG_DATA_HOME", QByteArray("share"));
    // HOME is relative too, so no absolute place for a trash is left. This object ends before the
    // fixture's own, so the two values are restored in the right order.
    const ScopedEnv noHome("HOME", QByteArray("home"));
    work("a.csv");
    EXPECT_EQ(HomeTrashFolder(), QString());
    EXPECT_FALSE(MoveToHomeTrash(tmp.file("prog/Tmp/a.csv")));
    EXPECT_TRUE(QFileInfo::exists(tmp.file("prog/Tmp/a.csv")));
    // Neither a "home" nor a "share" folder may have been made in the current folder.
    EXPECT_EQ(names(tmp.file("prog")), QStringList{"Tmp"});
}

}  // namespace
