// Listing and extracting LHA archives: the header levels, the compressed
// fixture made with the lha tool, refused names and damaged members.
#include "platform/lha/LhaArchive.h"
#include "platform/vb/VbError.h"

#include "support/LhaWriter.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray lhaReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList lhaFolderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(LhaArchive, ListsAndExtractsStoredMembersOfEveryHeaderLevelByBareName)
{
    TempDir dir;
    const QString path = dir.file("a.lzh");
    ASSERT_TRUE(lha_writer::writeStoredArchive(
        path, {{"ONE.TXT", "first\r\n", 0, {}},
               {"sub\\TWO.TXT", "second", 0, {}},
               {"THREE.TXT", QByteArray(300, 'x'), 1, "deep/er"},
               {"FOUR.TXT", "", 2, "x/y"},
               {"\x8e\x73.TXT", "\x93\x8c\x8b\x9e", 2, {}}}));  // 市.TXT, 東京

    const std::vector<lha::ArchiveEntry> list = lha::LhaArchive(path).entries();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, "ONE.TXT");
    EXPECT_EQ(list[0].method, "-lh0-");
    EXPECT_EQ(list[0].length, 7);
    EXPECT_EQ(lha::LhaArchive::bareName(list[1].name), "TWO.TXT");
    EXPECT_EQ(list[2].name, "deep/er/THREE.TXT");
    EXPECT_EQ(list[3].name, "x/y/FOUR.TXT");
    EXPECT_EQ(list[4].name, QString::fromUtf8("市.TXT"));

    TempDir out;
    QStringList written;
    ASSERT_EQ(lha::LhaArchive(path).extractAll(out.path(), &written), lha::ExtractStatus::Ok);
    EXPECT_EQ(written, (QStringList{"ONE.TXT", "TWO.TXT", "THREE.TXT", "FOUR.TXT", QString::fromUtf8("市.TXT")}));
    EXPECT_EQ(lhaFolderFiles(out.path()).size(), 5);  // no folders made, no temporary files left
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
    EXPECT_EQ(lhaReadAll(out.file("ONE.TXT")), "first\r\n");
    EXPECT_EQ(lhaReadAll(out.file("TWO.TXT")), "second");
    EXPECT_EQ(lhaReadAll(out.file("THREE.TXT")), QByteArray(300, 'x'));
    EXPECT_TRUE(QFileInfo::exists(out.file("FOUR.TXT")));
    EXPECT_EQ(lhaReadAll(out.file(QString::fromUtf8("市.TXT"))), "\x93\x8c\x8b\x9e");
}

TEST(LhaArchive, ExtractsTheCompressedFixture)
{
    const QString fixture = QFileInfo(QStringLiteral(__FILE__)).dir().filePath("../../masters/data/sikuchou13.lzh");
    const std::vector<lha::ArchiveEntry> list = lha::LhaArchive(fixture).entries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "SIKUCHOU.TXT");
    EXPECT_EQ(list[0].method, "-lh5-");
    TempDir out;
    ASSERT_EQ(lha::LhaArchive(fixture).extractAll(out.path()), lha::ExtractStatus::Ok);
    const QByteArray text = lhaReadAll(out.file("SIKUCHOU.TXT"));
    EXPECT_EQ(text.size(), list[0].length);
    EXPECT_TRUE(text.startsWith("\"13\",\"13101\""));
}

TEST(LhaArchive, RefusesUnsafeNamesBeforeWritingAnything)
{
    struct Case {
        lha_writer::Member bad;
        const char* why;
    };
    const Case cases[] = {
        {{"/tmp/EVIL.TXT", "x", 0, {}}, "absolute"},
        {{"\\EVIL.TXT", "x", 0, {}}, "absolute, backslash"},
        {{"C:EVIL.TXT", "x", 0, {}}, "drive letter"},
        {{"c:\\w\\EVIL.TXT", "x", 1, {}}, "drive letter and folder"},
        {{"..\\EVIL.TXT", "x", 0, {}}, "climbs, backslash"},
        {{"a/../../EVIL.TXT", "x", 1, {}}, "climbs inside"},
        {{"EVIL.TXT", "x", 2, "../up"}, "climbs in the folder header"},
        {{"..", "x", 0, {}}, "the name itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        const QString path = dir.file("bad.lzh");
        ASSERT_TRUE(lha_writer::writeStoredArchive(path, {{"GOOD.TXT", "new", 0, {}}, c.bad}));
        TempDir out;
        QFile old(out.file("GOOD.TXT"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        EXPECT_EQ(lha::LhaArchive(path).extractAll(out.path()), lha::ExtractStatus::Refused);
        EXPECT_EQ(lhaFolderFiles(out.path()), QStringList{"GOOD.TXT"});
        EXPECT_EQ(lhaReadAll(out.file("GOOD.TXT")), "old");
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/EVIL.TXT"));
    }
    EXPECT_TRUE(lha::LhaArchive::isSafeName("a/b/SIKUCHOU.TXT"));
    EXPECT_TRUE(lha::LhaArchive::isSafeName("..x/a..b"));  // dots inside a part are fine
}

TEST(LhaArchive, DamagedOrMissingArchivesFailWithoutLeavingFiles)
{
    TempDir dir;
    const QString path = dir.file("crc.lzh");
    QByteArray bytes = lha_writer::storedArchive({{"OK.TXT", "fine", 0, {}}, {"BAD.TXT", "payload", 0, {}}});
    bytes[bytes.size() - 3] = 'X';  // inside the second member's data: its CRC no longer matches
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    TempDir out;
    EXPECT_EQ(lha::LhaArchive(path).extractAll(out.path()), lha::ExtractStatus::Damaged);
    EXPECT_FALSE(QFileInfo::exists(out.file("BAD.TXT")));
    EXPECT_EQ(lhaFolderFiles(out.path()), QStringList{"OK.TXT"});  // only whole files

    QFile text(dir.file("plain.lzh"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("13,13101,no archive\r\n") > 0);
    text.close();
    EXPECT_EQ(lha::LhaArchive(dir.file("plain.lzh")).extractAll(out.path()), lha::ExtractStatus::Damaged);

    EXPECT_THROW(lha::LhaArchive(dir.file("none.lzh")).entries(), vb::VbError);
    EXPECT_EQ(lha::LhaArchive(dir.file("none.lzh")).extractAll(out.path()), lha::ExtractStatus::Damaged);
    EXPECT_EQ(lha::LhaArchive(dir.file("crc.lzh")).extractAll(dir.file("no/such/folder")),
              lha::ExtractStatus::WriteFailed);
}
