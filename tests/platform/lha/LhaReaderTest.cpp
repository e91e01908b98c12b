// Listing and extracting LHA archives: the header levels, fixtures made with
// the lha tool (jlha) for -lh5-, -lh6- and -lh7- at every header level,
// refused names, damaged archives, and the header parser on mangled bytes.
#include "platform/lha/LhaHeader.h"
#include "platform/lha/LhaReader.h"
#include "platform/lha/EntryName.h"
#include "platform/vb/VbError.h"

#include "support/LhaCraft.h"
#include "support/LhaPack.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <atomic>

namespace {

QByteArray lhaReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void lhaWriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

QStringList lhaFolderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Everything below the folder (files and folders), relative, sorted.
QStringList lhaTree(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

QString lhaData(const char* name)
{
    return QString::fromUtf8(QS_TESTS_DIR "/platform/lha/data/") + QString::fromUtf8(name);
}

lha::StatusCode extractCode(const QString& archive, const QString& folder, QStringList* written = nullptr,
                            lha::PathRule rule = lha::PathRule::BareNames)
{
    return lha::LhaReader(archive).extractAll(folder, rule, written).code;
}

}  // namespace

TEST(LhaReader, ListsAndExtractsStoredMembersOfEveryHeaderLevelByBareName)
{
    TempDir dir;
    const QString path = dir.file("a.lzh");
    ASSERT_TRUE(lha_craft::writeStoredArchive(
        path, {{"ONE.TXT", "first\r\n", 0, {}},
               {"sub\\TWO.TXT", "second", 0, {}},
               {"THREE.TXT", QByteArray(300, 'x'), 1, "deep/er"},
               {"FOUR.TXT", "", 2, "x/y"},
               {"\x8e\x73.TXT", "\x93\x8c\x8b\x9e", 2, {}}}));  // 市.TXT, 東京

    const std::vector<lha::ArchiveEntry> list = lha::LhaReader(path).entries();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, "ONE.TXT");
    EXPECT_EQ(list[0].method, "-lh0-");
    EXPECT_EQ(list[0].length, 7);
    EXPECT_EQ(list[0].time, QDateTime(QDate(2020, 4, 1), QTime(12, 0)));
    EXPECT_EQ(list[3].time, QDateTime(QDate(2020, 4, 1), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(list[2].level, 1);
    EXPECT_EQ(lha::EntryName::bareName(list[1].name), "TWO.TXT");
    EXPECT_EQ(list[2].name, "deep/er/THREE.TXT");
    EXPECT_EQ(list[3].name, "x/y/FOUR.TXT");
    EXPECT_EQ(list[4].name, QString::fromUtf8("市.TXT"));

    TempDir out;
    QStringList written;
    ASSERT_EQ(extractCode(path, out.path(), &written), lha::StatusCode::Done);
    EXPECT_EQ(written, (QStringList{"ONE.TXT", "TWO.TXT", "THREE.TXT", "FOUR.TXT", QString::fromUtf8("市.TXT")}));
    EXPECT_EQ(lhaFolderFiles(out.path()).size(), 5);  // no folders made, no temporary files left
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
    EXPECT_EQ(lhaReadAll(out.file("ONE.TXT")), "first\r\n");
    EXPECT_EQ(lhaReadAll(out.file("TWO.TXT")), "second");
    EXPECT_EQ(lhaReadAll(out.file("THREE.TXT")), QByteArray(300, 'x'));
    EXPECT_TRUE(QFileInfo::exists(out.file("FOUR.TXT")));
    EXPECT_EQ(lhaReadAll(out.file(QString::fromUtf8("市.TXT"))), "\x93\x8c\x8b\x9e");
    const QString parent = QFileInfo(out.path()).path();
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden).filter(QFileInfo(out.path()).fileName() + "-lha-")
                  .size(),
              0);  // staging folder gone
}

TEST(LhaReader, RelativePathsKeepFoldersBelowTheTargetAndALaterMemberWins)
{
    TempDir dir;
    const QString path = dir.file("set.lzh");
    ASSERT_TRUE(lha_craft::writeStoredArchive(
        path, {{"TOP.MDB", "top", 2, {}},
               {"sub\\A.TXT", "level0", 0, {}},
               {"B.TXT", "level1", 1, "sub/deeper"},
               {"C", "", 2, "emptydir", "-lhd-"},
               {"A.TXT", "again", 2, "sub"}}));
    TempDir out;
    QStringList written;
    ASSERT_EQ(extractCode(path, out.path(), &written, lha::PathRule::RelativePaths), lha::StatusCode::Done);
    EXPECT_EQ(written, (QStringList{"TOP.MDB", "sub/A.TXT", "sub/deeper/B.TXT"}));
    EXPECT_EQ(lhaTree(out.path()), (QStringList{"TOP.MDB", "sub", "sub/A.TXT", "sub/deeper", "sub/deeper/B.TXT"}));
    EXPECT_EQ(lhaReadAll(out.file("sub/A.TXT")), "again");

    TempDir flat;
    ASSERT_EQ(extractCode(path, flat.path(), &written), lha::StatusCode::Done);
    EXPECT_EQ(lhaTree(flat.path()), (QStringList{"A.TXT", "B.TXT", "TOP.MDB"}));
    EXPECT_EQ(lhaReadAll(flat.file("A.TXT")), "again");
}

TEST(LhaReader, ExtractsTheCompressedFixture)
{
    const QString fixture = QString::fromUtf8(QS_TESTS_DIR "/masters/data/sikuchou13.lzh");
    const std::vector<lha::ArchiveEntry> list = lha::LhaReader(fixture).entries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "SIKUCHOU.TXT");
    EXPECT_EQ(list[0].method, "-lh5-");
    TempDir out;
    ASSERT_EQ(extractCode(fixture, out.path()), lha::StatusCode::Done);
    const QByteArray text = lhaReadAll(out.file("SIKUCHOU.TXT"));
    EXPECT_EQ(text.size(), list[0].length);
    EXPECT_TRUE(text.startsWith("\"13\",\"13101\""));
}

TEST(LhaReader, JlhaArchivesOfEveryMethodAndLevelExtractIdentically)
{
    const QByteArray report = lhaReadAll(lhaData("REPORT.TXT"));
    ASSERT_GT(report.size(), 4000);
    for (int method : {5, 6, 7}) {
        for (int level : {0, 1, 2}) {
            const QString name = QString("fix_lh%1_h%2.lzh").arg(method).arg(level);
            SCOPED_TRACE(name.toStdString());
            const std::vector<lha::ArchiveEntry> list = lha::LhaReader(lhaData(name.toUtf8().constData())).entries();
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].name, "REPORT.TXT");
            EXPECT_EQ(list[0].method, QString("-lh%1-").arg(method));
            EXPECT_EQ(list[0].level, level);
            EXPECT_EQ(list[0].length, report.size());
            EXPECT_LT(list[0].packed, report.size() / 2);
            TempDir out;
            ASSERT_EQ(extractCode(lhaData(name.toUtf8().constData()), out.path()), lha::StatusCode::Done);
            EXPECT_EQ(lhaReadAll(out.file("REPORT.TXT")), report);
        }
    }
    const QString jp = lhaData("fix_jp_h1.lzh");
    const std::vector<lha::ArchiveEntry> list = lha::LhaReader(jp).entries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QString::fromUtf8("数値.TXT"));
    TempDir out;
    ASSERT_EQ(extractCode(jp, out.path()), lha::StatusCode::Done);
    EXPECT_EQ(lhaReadAll(out.file(QString::fromUtf8("数値.TXT"))), lhaReadAll(lhaData("jp_name.txt")));
}

TEST(LhaReader, RefusesUnsafeNamesBeforeWritingAnything)
{
    struct Case {
        lha_craft::Member bad;
        const char* why;
        lha::PathRule rule = lha::PathRule::BareNames;
    };
    const Case cases[] = {
        {{"/tmp/EVIL.TXT", "x", 0, {}}, "absolute"},
        {{"\\EVIL.TXT", "x", 0, {}}, "absolute, backslash"},
        {{"C:EVIL.TXT", "x", 0, {}}, "drive letter"},
        {{"C:\\EVIL.TXT", "x", 2, {}}, "drive letter, level 2"},
        {{"c:\\w\\EVIL.TXT", "x", 1, {}}, "drive letter and folder"},
        {{"..\\EVIL.TXT", "x", 0, {}}, "climbs, backslash"},
        {{"../x", "x", 2, {}}, "climbs, slash"},
        {{"a/../../EVIL.TXT", "x", 1, {}}, "climbs inside"},
        {{"a/../../EVIL.TXT", "x", 1, {}}, "climbs inside, relative rule", lha::PathRule::RelativePaths},
        {{"EVIL.TXT", "x", 2, "../up"}, "climbs in the folder header"},
        {{"..", "x", 0, {}}, "the name itself"},
        {{".", "x", 0, {}}, "a dot"},
        {{"", "x", 2, {}}, "empty"},
        {{"EVIL\x01.TXT", "x", 0, {}}, "control character"},
        {{"link", "", 2, {}, "-lh0-", 0120777}, "symlink by its mode"},
        {{"link|/etc/passwd", "", 0, {}, "-lhd-"}, "symlink as a folder entry"},
        {{"dev", "", 2, {}, "-lh0-", 0020666}, "device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        const QString path = dir.file("bad.lzh");
        ASSERT_TRUE(lha_craft::writeStoredArchive(path, {{"GOOD.TXT", "new", 0, {}}, c.bad}));
        TempDir out;
        lhaWriteFile(out.file("GOOD.TXT"), "old");
        const lha::Status s = lha::LhaReader(path).extractAll(out.path(), c.rule);
        EXPECT_EQ(s.code, lha::StatusCode::Refused);
        EXPECT_FALSE(s.reason.isEmpty());
        EXPECT_EQ(lhaTree(out.path()), QStringList{"GOOD.TXT"});
        EXPECT_EQ(lhaReadAll(out.file("GOOD.TXT")), "old");
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/EVIL.TXT"));
    }
    EXPECT_TRUE(lha::EntryName::refusal("a/b/SIKUCHOU.TXT").isEmpty());
    EXPECT_TRUE(lha::EntryName::refusal("..x/a..b").isEmpty());  // dots inside a part are fine
}

TEST(LhaReader, DamagedOrMissingArchivesFailNamingTheMemberAndLeaveTheTargetAlone)
{
    TempDir dir;
    const QByteArray good = lha_craft::storedArchive({{"OK.TXT", "fine", 0, {}}, {"BAD.TXT", "payload", 0, {}}});
    QByteArray flipped = good;
    flipped[flipped.size() - 3] = 'X';  // inside the second member's data: its CRC no longer matches
    QByteArray crcField = good;
    const int secondHeader = int(good.indexOf("-lh0-", 10)) - 2;
    crcField[secondHeader + 22 + 7] ^= 0x01;  // the second member's stored CRC (level 0, name of 7 bytes)
    unsigned sum = 0;                          // header checksum kept right
    for (int i = 2; i < 2 + static_cast<unsigned char>(crcField[secondHeader]); ++i)
        sum += static_cast<unsigned char>(crcField[secondHeader + i]);
    crcField[secondHeader + 1] = char(sum & 0xFF);
    struct Case {
        const char* why;
        QByteArray bytes;
        const char* entry;
    };
    const Case cases[] = {
        {"data changed", flipped, "BAD.TXT"},
        {"stored CRC flipped", crcField, "BAD.TXT"},
        {"truncated in the data", good.left(good.size() - 4), "BAD.TXT"},
        {"truncated in a header", good.left(secondHeader + 12), ""},
        {"header checksum wrong", [&] { QByteArray b = good; b[1] = char(b[1] + 1); return b; }(), ""},
        {"not an archive", "13,13101,no archive\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        lhaWriteFile(dir.file("bad.lzh"), c.bytes);
        TempDir out;
        lhaWriteFile(out.file("OK.TXT"), "old");
        const lha::Status s = lha::LhaReader(dir.file("bad.lzh")).extractAll(out.path(), lha::PathRule::BareNames);
        EXPECT_EQ(s.code, lha::StatusCode::Damaged);
        EXPECT_EQ(s.entry, QString::fromLatin1(c.entry));
        EXPECT_FALSE(s.reason.isEmpty());
        EXPECT_EQ(lhaTree(out.path()), QStringList{"OK.TXT"});  // all or nothing
        EXPECT_EQ(lhaReadAll(out.file("OK.TXT")), "old");
    }

    TempDir out;
    EXPECT_THROW(lha::LhaReader(dir.file("none.lzh")).entries(), vb::VbError);
    EXPECT_EQ(extractCode(dir.file("none.lzh"), out.path()), lha::StatusCode::Damaged);
    lhaWriteFile(dir.file("good.lzh"), good);
    EXPECT_EQ(extractCode(dir.file("good.lzh"), dir.file("no/such/folder")), lha::StatusCode::WriteFailed);
    lhaWriteFile(dir.file("empty.lzh"), QByteArray(1, '\0'));
    EXPECT_EQ(extractCode(dir.file("empty.lzh"), out.path()), lha::StatusCode::Done);
    EXPECT_TRUE(lhaTree(out.path()).isEmpty());
}

TEST(LhaReader, ACancelledExtractionLeavesTheTargetAsItWas)
{
    TempDir dir;
    QByteArray text;
    for (qint64 i = 0; text.size() < 2 * 1024 * 1024; ++i)
        text += QByteArray::number(i * 7919 % 100003) + ",";
    ASSERT_TRUE(lha_pack::writeArchive(dir.file("two.lzh"), {{"ONE.TXT", text}, {"TWO.TXT", text.toUpper()}}));
    TempDir out;
    lhaWriteFile(out.file("ONE.TXT"), "old");
    std::atomic<bool> stop{false};
    lha::Options options;
    options.cancel = &stop;
    qint64 seenTotal = 0;
    options.progress = [&](qint64 done, qint64 total) {
        seenTotal = total;
        if (done > text.size())
            stop = true;  // in the second member
    };
    const lha::Status s =
        lha::LhaReader(dir.file("two.lzh")).extractAll(out.path(), lha::PathRule::BareNames, nullptr, options);
    EXPECT_EQ(s.code, lha::StatusCode::Cancelled);
    EXPECT_EQ(seenTotal, 2 * text.size());
    EXPECT_EQ(lhaTree(out.path()), QStringList{"ONE.TXT"});
    EXPECT_EQ(lhaReadAll(out.file("ONE.TXT")), "old");
}

TEST(LhaReader, HeaderParserSurvivesMangledBytes)
{
    // Real headers of every level, then random bytes changed and the end cut
    // anywhere: the parser must answer without reading outside the bytes.
    QByteArray seed = lha_craft::storedArchive({{"A.TXT", "abc", 0, {}},
                                                {"B.TXT", "defg", 1, "dir/sub"},
                                                {"\x8e\x73.TXT", "h", 2, "x"}});
    seed += lhaReadAll(lhaData("fix_lh7_h1.lzh"));
    QRandomGenerator rng(47);
    int members = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = seed;
        const int changes = 1 + int(rng.bounded(4));
        for (int k = 0; k < changes; ++k)
            bytes[int(rng.bounded(bytes.size()))] = char(rng.bounded(256));
        bytes.truncate(int(rng.bounded(bytes.size() + 1)));
        // A copy of exactly that size, so a read past the end is a read outside the buffer.
        std::vector<char> exact(bytes.begin(), bytes.end());
        std::vector<lha::LhaHeader> headers;
        QString entry;
        QString reason;
        if (lha::LhaHeader::scan(exact.data(), qint64(exact.size()), headers, &entry, &reason)) {
            for (const lha::LhaHeader& h : headers)
                ASSERT_LE(h.dataOffset + h.dataSize, qint64(exact.size()));
        } else {
            ASSERT_FALSE(reason.isEmpty());
        }
        members += int(headers.size());
        // Now and then through the whole extraction: done, or the target as it was.
        if (round % 40 == 0) {
            TempDir dir;
            lhaWriteFile(dir.file("m.lzh"), bytes);
            lhaWriteFile(dir.file("t/KEEP"), "keep");
            const lha::Status s =
                lha::LhaReader(dir.file("m.lzh")).extractAll(dir.file("t"), lha::PathRule::RelativePaths);
            if (!s.done()) {
                ASSERT_EQ(lhaTree(dir.file("t")), QStringList{"KEEP"});
                ASSERT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
            }
        }
    }
    EXPECT_GT(members, 0);
}

namespace {

// A -lh5- stream of `blocks` blocks whose tables each hold a single code of
// no length: every command then copies 256 bytes and takes no bits, so each
// block of 65,535 commands writes 16,776,960 spaces from 7 bytes.
QByteArray lhaBombStream(int blocks)
{
    QByteArray out;
    quint64 acc = 0;
    int bits = 0;
    auto put = [&](unsigned value, int width) {
        acc = (acc << width) | value;
        bits += width;
        while (bits >= 8) {
            out += char((acc >> (bits - 8)) & 0xFF);
            bits -= 8;
        }
    };
    for (int b = 0; b < blocks; ++b) {
        put(0xFFFF, 16);  // commands in the block
        put(0, 5);        // temporary table: one code
        put(0, 5);
        put(0, 9);        // command table: one code, a copy of 256
        put(509, 9);
        put(0, 4);        // offset table: one code, the byte before
        put(0, 4);
    }
    put(0, 8 - bits % 8);
    return out;
}

constexpr qint64 kLhaBombBlock = 65535LL * 256;

// One level-0 member of the given method and packed bytes, claiming `length`
// bytes and that CRC.
QByteArray lhaClaimingArchive(const QByteArray& packed, quint32 length, std::uint16_t crc, const QByteArray& method)
{
    lha_craft::Member m{"BIG.DAT", packed, 0, {}};
    m.method = method;
    QByteArray a = lha_craft::storedArchive({m});
    for (int i = 0; i < 4; ++i)
        a[11 + i] = char((length >> (8 * i)) & 0xFF);
    const int crcAt = 22 + 7;
    a[crcAt] = char(crc & 0xFF);
    a[crcAt + 1] = char(crc >> 8);
    unsigned sum = 0;
    for (int i = 2; i < 2 + static_cast<unsigned char>(a[0]); ++i)
        sum += static_cast<unsigned char>(a[i]);
    a[1] = char(sum & 0xFF);
    return a;
}

}  // namespace

namespace {

// `count` members, each a few packed bytes behind a header that claims
// `length` bytes of -lh5- data and CRC 0.
QByteArray lhaClaimingMembers(int count, quint32 length, const QByteArray& packed)
{
    QByteArray out;
    for (int k = 0; k < count; ++k) {
        QByteArray one = lhaClaimingArchive(packed, length, 0, "-lh5-");
        one.chop(1);  // the end mark
        out += one;
    }
    return out + '\0';
}

constexpr qint64 kLhaGiB = 1024LL * 1024 * 1024;

}  // namespace

// The margin the declared sizes must leave: 1 GiB, or 5 % of a smaller volume.
TEST(LhaReader, TheFreeSpaceMarginIsAGibibyteOrFivePercentOfTheVolume)
{
    EXPECT_EQ(lha::LhaReader::freeSpaceMargin(100 * kLhaGiB), kLhaGiB);
    EXPECT_EQ(lha::LhaReader::freeSpaceMargin(20 * kLhaGiB), kLhaGiB);
    EXPECT_EQ(lha::LhaReader::freeSpaceMargin(10 * kLhaGiB), kLhaGiB / 2);
    EXPECT_EQ(lha::LhaReader::freeSpaceMargin(1000000), 50000);
    EXPECT_EQ(lha::LhaReader::freeSpaceMargin(-1), kLhaGiB) << "an unknown volume keeps the whole margin";
}

// Extraction is bounded by what can be checked before anything is written:
// the declared sizes against the free space, less its margin, and against the
// cap of an archive whose contents are known; a member that decodes past its
// declared size is damaged. A failure leaves nothing in the target or beside it.
TEST(LhaReader, ExtractionIsBoundedAndAFailureLeavesNothingBehind)
{
    const QByteArray bomb = lhaBombStream(1);
    ASSERT_LT(bomb.size(), 10);
    const QByteArray spaces(kLhaBombBlock, ' ');
    const std::uint16_t bombCrc = lha_craft::crc16(spaces);
    const QByteArray padded = bomb + QByteArray(4096, '\0');
    const QByteArray stored(200 * 1024, 'x');
    const qint64 volume = 100 * kLhaGiB;
    const qint64 margin = lha::LhaReader::freeSpaceMargin(volume);
    const struct {
        const char* why;
        QByteArray archive;
        qint64 freeBytes;
        qint64 maxTotal;
        lha::StatusCode code;
    } cases[] = {
        {"16 MB from a few bytes, more than the free space leaves",
         lhaClaimingArchive(bomb, kLhaBombBlock, bombCrc, "-lh5-"), margin + kLhaBombBlock / 2, 0,
         lha::StatusCode::WriteFailed},
        {"16 MB from a few bytes, beyond the cap of its kind", lhaClaimingArchive(bomb, kLhaBombBlock, bombCrc, "-lh5-"),
         -1, 1024 * 1024, lha::StatusCode::Refused},
        {"16 MB from a few bytes, as declared and with room", lhaClaimingArchive(bomb, kLhaBombBlock, bombCrc, "-lh5-"),
         margin + 2 * kLhaBombBlock, 0, lha::StatusCode::Done},
        {"declares a small size and decodes past it", lhaClaimingArchive(padded, 2 * 1024 * 1024, 0, "-lh5-"), -1, 0,
         lha::StatusCode::Damaged},
        {"declares 100 bytes and decodes past them", lhaClaimingArchive(bomb, 100, 0, "-lh5-"), -1, 0,
         lha::StatusCode::Damaged},
        {"2,048 members just under a megabyte each: 2 GiB declared", lhaClaimingMembers(2048, 1048321, bomb),
         margin + 3 * kLhaGiB / 2, 0, lha::StatusCode::WriteFailed},
        {"more than the free space leaves", lha_craft::storedArchive({{"BIG.DAT", stored, 0, {}}}),
         margin + stored.size() / 2, 0, lha::StatusCode::WriteFailed},
        {"within the free space", lha_craft::storedArchive({{"BIG.DAT", stored, 0, {}}}), margin + stored.size(), 0,
         lha::StatusCode::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        lhaWriteFile(dir.file("in.lzh"), c.archive);
        const QString target = dir.file("out");
        ASSERT_TRUE(QDir().mkpath(target));
        lhaWriteFile(target + QStringLiteral("/OK.TXT"), "old");
        lha::Options options;
        options.freeBytes = c.freeBytes;
        options.volumeBytes = volume;
        options.maxTotal = c.maxTotal;
        const lha::Status s =
            lha::LhaReader(dir.file("in.lzh")).extractAll(target, lha::PathRule::BareNames, nullptr, options);
        EXPECT_EQ(s.code, c.code) << s.reason.toStdString();
        if (c.code == lha::StatusCode::Done) {
            EXPECT_EQ(lhaTree(target), (QStringList{"BIG.DAT", "OK.TXT"}));
        } else {
            EXPECT_FALSE(s.reason.isEmpty());
            EXPECT_EQ(lhaTree(target), QStringList{"OK.TXT"});
        }
        QStringList expected{"in.lzh", "out", "out/OK.TXT"};
        if (c.code == lha::StatusCode::Done)
            expected << "out/BIG.DAT";
        expected.sort();
        EXPECT_EQ(lhaTree(dir.path()), expected) << "no staging folder stays beside the target";
        // The read-back check finds the same faults without writing anything.
        if (c.code == lha::StatusCode::Damaged) {
            EXPECT_EQ(lha::LhaReader(dir.file("in.lzh")).verify().code, lha::StatusCode::Damaged);
        }
    }
}

// A member whose data goes on past the size its header declares is damaged,
// even when the CRC is that of the declared bytes: the extraction fails
// naming it and leaves nothing, and the read-back check refuses it. Members
// of every method and header level, cut by one byte or by half.
TEST(LhaReader, AMemberThatGoesOnPastItsDeclaredSizeIsDamaged)
{
    QByteArray text;
    for (int i = 0; text.size() < 100000; ++i)
        text += "line " + QByteArray::number(i % 97) + "\r\n";
    const QByteArray noise = [] {
        QByteArray out(50000, '\0');
        QRandomGenerator random(122);
        for (char& b : out)
            b = char(random.bounded(256));
        return out;
    }();
    const QByteArray spaces(kLhaBombBlock, ' ');
    // Our own writer's archive (level 2 headers), its first member declared shorter.
    const auto written = [](const QByteArray& first, int declared) {
        TempDir tmp;
        EXPECT_TRUE(lha_pack::writeArchive(tmp.file("w.lzh"), {{"FIRST.DAT", first}, {"SECOND.TXT", "second"}}));
        QByteArray a = lhaReadAll(tmp.file("w.lzh"));
        lha_craft::declareLevelTwo(a, 0, quint32(declared), lha_craft::crc16(first.left(declared)));
        return a;
    };
    const QByteArray stored(200, 's');
    const struct {
        const char* why;
        QByteArray archive;
        const char* member;
    } cases[] = {
        {"-lh5-, level 2, one byte more than declared", written(text, text.size() - 1), "FIRST.DAT"},
        {"-lh5-, level 2, twice what is declared", written(text, text.size() / 2), "FIRST.DAT"},
        {"-lh0-, level 2, one byte more than declared", written(noise, noise.size() - 1), "FIRST.DAT"},
        {"-lh5-, level 0, 16 MB from a header declaring 100 bytes",
         lhaClaimingArchive(lhaBombStream(1), 100, lha_craft::crc16(spaces.left(100)), "-lh5-"), "BIG.DAT"},
        {"-lh0-, level 0, 200 stored bytes declared as 100",
         lhaClaimingArchive(stored, 100, lha_craft::crc16(stored.left(100)), "-lh0-"), "BIG.DAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        lhaWriteFile(dir.file("in.lzh"), c.archive);
        const QString target = dir.file("out");
        lhaWriteFile(target + QStringLiteral("/OK.TXT"), "old");
        QStringList written;
        const lha::Status s = lha::LhaReader(dir.file("in.lzh")).extractAll(target, lha::PathRule::BareNames, &written);
        EXPECT_EQ(s.code, lha::StatusCode::Damaged) << s.reason.toStdString();
        EXPECT_EQ(s.entry, QString::fromLatin1(c.member));
        EXPECT_TRUE(s.reason.contains(QStringLiteral("を超える展開データ"))) << s.reason.toStdString();
        EXPECT_TRUE(written.isEmpty());
        EXPECT_EQ(lhaTree(dir.path()), (QStringList{"in.lzh", "out", "out/OK.TXT"})) << "nothing staged or moved in stays";
        const lha::Status checked = lha::LhaReader(dir.file("in.lzh")).verify();
        EXPECT_EQ(checked.code, lha::StatusCode::Damaged);
        EXPECT_EQ(checked.entry, QString::fromLatin1(c.member));
    }
    // Declared whole, the same members come out as they went in.
    TempDir dir;
    ASSERT_TRUE(lha_pack::writeArchive(dir.file("whole.lzh"), {{"TEXT.DAT", text}, {"NOISE.DAT", noise}}));
    EXPECT_TRUE(lha::LhaReader(dir.file("whole.lzh")).verify().done());
    ASSERT_TRUE(QDir().mkpath(dir.file("out")));
    EXPECT_EQ(extractCode(dir.file("whole.lzh"), dir.file("out")), lha::StatusCode::Done);
    EXPECT_EQ(lhaReadAll(dir.file("out/TEXT.DAT")), text);
    EXPECT_EQ(lhaReadAll(dir.file("out/NOISE.DAT")), noise);
}

// The read-back check decodes every member to its CRC and names the one that fails.
TEST(LhaReader, VerifyDecodesEveryMemberAndNamesTheDamagedOne)
{
    TempDir dir;
    QByteArray text;
    for (int i = 0; text.size() < 300000; ++i)
        text += QByteArray::number(i * 7919 % 100003) + ",";
    ASSERT_TRUE(lha_pack::writeArchive(dir.file("two.lzh"), {{"ONE.TXT", text}, {"TWO.TXT", text.toUpper()}}));
    EXPECT_TRUE(lha::LhaReader(dir.file("two.lzh")).verify().done());
    QByteArray bytes = lhaReadAll(dir.file("two.lzh"));
    bytes[bytes.size() - 40] = char(bytes[bytes.size() - 40] ^ 0x55);  // inside the second member's data
    lhaWriteFile(dir.file("bad.lzh"), bytes);
    const lha::Status s = lha::LhaReader(dir.file("bad.lzh")).verify();
    EXPECT_EQ(s.code, lha::StatusCode::Damaged);
    EXPECT_EQ(s.entry, "TWO.TXT");
    EXPECT_FALSE(s.reason.isEmpty());
    EXPECT_EQ(lhaTree(dir.path()), (QStringList{"bad.lzh", "two.lzh"})) << "nothing written";
    EXPECT_EQ(lha::LhaReader(dir.file("none.lzh")).verify().code, lha::StatusCode::Damaged);
}
