// Writing LHA archives: round trips through our reader, what other readers
// (lhasa, bsdtar) say of our archives, refused names, cancel and progress.
#include "platform/lha/LhaReader.h"
#include "platform/lha/LhaWriter.h"

#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives empty bytes both for an empty file and for one that cannot be opened, so a match with
// contents that are not empty also shows that the file is there.
QByteArray writerReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writerWriteFile(const QString& path, const QByteArray& bytes)
{
    // QFile::open makes no folders, so a name such as "sub/フォルダ/NAME.TXT" needs its parents first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed ASSERT_TRUE returns from this helper alone: the test counts as failed but goes on
    // with its next statement.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

// The seed fixes the bytes: two calls with seed 8 give the same block, which is how the FAR cases
// repeat 600 bytes at an exact distance.
QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char(rng.bounded(256));
    return b;
}

// Text-like bytes: words of a small vocabulary, so matches of every length and distance occur.
QByteArray textBytes(qint64 size, quint32 seed)
{
    // The draw below is bounded(9), the number of words here. Change both together: a tenth word
    // would go unused, and with eight the index could run past the array.
    static const char* words[] = {"土地", "建物", "評価額", "0.85", "1,234,000", "\r\n", "QsQuelbo", "T_TOTI", "  "};
    QRandomGenerator rng(seed);
    QByteArray b;
    while (b.size() < size)
        b += QByteArray(words[rng.bounded(9)]) + char('a' + rng.bounded(26));
    // The loop may overshoot by part of a word. The cut may split a UTF-8 character, which does no
    // harm because contents are compared as bytes.
    b.truncate(size);
    return b;
}

// A 16-bit counter, high byte first: no three bytes repeat within the window,
// so every byte is one literal code and the size sets the number of codes.
QByteArray counterBytes(qint64 size)
{
    QByteArray b(size, Qt::Uninitialized);
    // Each pair of bytes holds half its offset: bytes 2 and 3 are 00 01, bytes 512 and 513 are 01
    // 00. At 65536 bytes the counter ends at 32767, so it does not wrap.
    for (qint64 i = 0; i < size; ++i)
        b[i] = char((i & 1) ? (i / 2) & 0xFF : ((i / 2) >> 8) & 0xFF);
    return b;
}

// One file to pack and the method its entry must show afterwards: "-lh0-" is stored as it is,
// "-lh5-" is compressed with a window of 8192 bytes.
struct WriterCase {
    const char* name;  // UTF-8, "/" between folders
    QByteArray data;
    const char* method;  // nullptr: either
};

}  // namespace

TEST(LhaWriter, RoundTripsGiveIdenticalFiles)
{
    // The order counts: entries are compared with these cases by index, and list[2] below means
    // the 20000-byte text. The sizes around 8192 sit at the edge of the window; empty, one-byte
    // and random contents gain nothing from packing and are stored.
    const WriterCase cases[] = {
        {"EMPTY.TXT", {}, "-lh0-"},
        {"ONE.TXT", "x", "-lh0-"},
        {"評価書.MDB", textBytes(20000, 1), "-lh5-"},
        {"sub/フォルダ/NAME.TXT", textBytes(3000, 2), "-lh5-"},
        {"W8191", textBytes(8191, 3), "-lh5-"},
        {"W8192", textBytes(8192, 4), "-lh5-"},
        {"W8193", textBytes(8193, 5), "-lh5-"},
        {"ZEROS", QByteArray(300000, '\0'), "-lh5-"},  // long matches, one-symbol tables
        {"BLOCKS", textBytes(700000, 6), "-lh5-"},     // several Huffman blocks
        {"RUN256", QByteArray(256, 'a') + QByteArray(257, 'b') + QByteArray(8192 * 3 + 1, 'c'), "-lh5-"},
        {"RANDOM.JPG", randomBytes(3 * 1024 * 1024 + 17, 7), "-lh0-"},
        {"B32767", counterBytes(32767), "-lh5-"},  // one Huffman block holds 32768 codes
        {"B32768", counterBytes(32768), "-lh5-"},
        {"B32769", counterBytes(32769), "-lh5-"},
        {"B65536", counterBytes(65536), "-lh5-"},
        {"FAR8191", randomBytes(8191, 8) + randomBytes(8191, 8).left(600), nullptr},  // a match 8191 back
        {"FAR8192", randomBytes(8192, 9) + randomBytes(8192, 9).left(600), nullptr},  // one byte beyond the window
    };
    TempDir src;
    std::vector<lha::ArchiveFile> files;
    for (const WriterCase& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // Sources go under "in/" so that no case name can collide with out.lzh in the same folder.
        writerWriteFile(src.file("in/" + name), c.data);
        files.push_back({src.file("in/" + name), name});
    }
    const QString archive = src.file("out.lzh");
    qint64 lastDone = -1;
    qint64 lastTotal = 0;
    bool monotonic = true;
    lha::Options options;
    // Once a call goes backwards or past its total, the flag stays false, so later correct calls
    // cannot hide it. If there is no call at all, lastDone stays -1 and fails the comparison with
    // the total.
    options.progress = [&](qint64 done, qint64 total) {
        monotonic = monotonic && done >= lastDone && done <= total;
        lastDone = done;
        lastTotal = total;
    };
    const lha::Status s = lha::archiveFiles(files, archive, options);
    ASSERT_TRUE(s.done()) << s.reason.toStdString();
    qint64 total = 0;
    for (const WriterCase& c : cases)
        total += c.data.size();
    EXPECT_TRUE(monotonic);
    // Progress counts bytes of the sources, not packed bytes, so the last call must reach the sum
    // of the case sizes.
    EXPECT_EQ(lastDone, total);
    EXPECT_EQ(lastTotal, total);

    const std::vector<lha::ArchiveEntry> list = lha::LhaReader(archive).entries();
    // This must stop the test on a mismatch, because the loop indexes cases and files with the
    // position in the list.
    ASSERT_EQ(list.size(), std::size(cases));
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(list[i].name, QString::fromUtf8(cases[i].name));
        if (cases[i].method) {
            EXPECT_EQ(list[i].method, cases[i].method);
        }
        EXPECT_EQ(list[i].level, 2);
        // Compared in whole seconds, since the file system may keep fractions that the archive's
        // time does not.
        EXPECT_EQ(list[i].time.toSecsSinceEpoch(), QFileInfo(files[i].source).lastModified().toSecsSinceEpoch());
    }
    // The 20000 bytes of text must pack into fewer than 10000, so a compressor that finds hardly
    // any matches fails here even if its output reads back correctly.
    EXPECT_LT(list[2].packed, list[2].length / 2);

    TempDir out;
    // RelativePaths rebuilds the folders of "sub/フォルダ/NAME.TXT", which the comparison below looks
    // up by its full name.
    ASSERT_TRUE(lha::extractAll(archive, out.path(), lha::PathRule::RelativePaths).done());
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(writerReadAll(out.file(name)), c.data);
        EXPECT_EQ(writerReadAll(src.file("in/" + name)), c.data);  // sources untouched
    }
}

namespace {

// A blank white scan as a 24-bit bitmap: the header, then rows of 0xFF.
QByteArray whiteBitmap(int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 15, rounded up to 16,
    // while 2480 gives 7440 and needs no padding.
    const quint32 row = quint32((width * 3 + 3) & ~3);
    const quint32 pixels = row * quint32(height);
    QByteArray b("BM");
    auto put32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b += char((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](quint32 v) {
        b += char(v & 0xFF);
        b += char((v >> 8) & 0xFF);
    };
    // The fields must be written in this order, low byte first: a 14-byte file header, "BM"
    // included, then the 40-byte info header. Together they make the 54 given as the offset of the
    // pixels.
    put32(54 + pixels);
    put32(0);
    put32(54);
    put32(40);
    put32(quint32(width));
    put32(quint32(height));
    put16(1);
    put16(24);
    put32(0);
    put32(pixels);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    return b + QByteArray(pixels, char(0xFF));
}

}  // namespace

// Every archive the writer makes is read back, however tightly it packs: a
// file of zeros and a white page pack far beyond 1000:1.
TEST(LhaWriter, TightlyPackedArchivesReadBack)
{
    const WriterCase cases[] = {
        {"ZERO.DAT", QByteArray(12 * 1024 * 1024, '\0'), "-lh5-"},
        {"WHITE.BMP", whiteBitmap(2480, 1754), "-lh5-"},
        {"RANDOM.DAT", randomBytes(2 * 1024 * 1024, 11), "-lh0-"},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case gives each archive a single entry, so the ratio below belongs to
        // that file alone.
        TempDir dir;
        writerWriteFile(dir.file("in/" + QString::fromUtf8(c.name)), c.data);
        const QString archive = dir.file("one.lzh");
        ASSERT_TRUE(lha::archiveFiles({{dir.file("in/" + QString::fromUtf8(c.name)), QString::fromUtf8(c.name)}},
                                      archive)
                        .done());
        const std::vector<lha::ArchiveEntry> list = lha::LhaReader(archive).entries();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].method, c.method);
        // The division drops the remainder, so the ratio must reach 1001: the 12582912 zeros have
        // to fit in 12570 bytes. Stored random data has a ratio near 1 and is left out.
        if (list[0].method == "-lh5-") {
            EXPECT_GT(list[0].length / list[0].packed, 1000) << "packs beyond the ratio once refused";
        }
        EXPECT_TRUE(lha::LhaReader(archive).verify().done());
        TempDir out;
        const lha::Status s = lha::LhaReader(archive).extractAll(out.path(), lha::PathRule::BareNames);
        ASSERT_TRUE(s.done()) << s.entry.toStdString() << ": " << s.reason.toStdString();
        EXPECT_EQ(writerReadAll(out.file(QString::fromUtf8(c.name))), c.data);
    }
}

TEST(LhaWriter, OtherReadersAcceptOurArchives)
{
    TempDir src;
    const QByteArray report = textBytes(150000, 11);
    const QByteArray picture = randomBytes(50000, 12);
    const QByteArray named = textBytes(5000, 13);
    writerWriteFile(src.file("REPORT.MDB"), report);
    writerWriteFile(src.file("PIC.JPG"), picture);
    writerWriteFile(src.file("EMPTY"), {});
    writerWriteFile(src.file("名前.TXT"), named);
    const QString archive = src.file("peer.lzh");
    ASSERT_TRUE(lha::archiveFiles({{src.file("REPORT.MDB"), "REPORT.MDB"},
                                   {src.file("PIC.JPG"), "sub/PIC.JPG"},
                                   {src.file("EMPTY"), "EMPTY"},
                                   {src.file("名前.TXT"), QString::fromUtf8("名前.TXT")}},
                                  archive)
                    .done());
    struct Peer {
        const char* program;
        QStringList args;
        std::function<bool(const QByteArray&)> output;  // what it prints, when that is checked
    };
    // bsdtar takes names in the locale's code page unless told (jlha's archives too);
    // jlha's own test command passes damaged members, so its printed contents are compared.
    const Peer peers[] = {
        {"lhasa", {"-t", archive}, {}},
        {"bsdtar", {"--options", "hdrcharset=CP932", "-tf", archive}, {}},
        {"bsdtar", {"--options", "hdrcharset=CP932", "-xOf", archive},
         [&](const QByteArray& out) { return out == report + picture + named; }},
        {"lha", {"p", archive},
         [&](const QByteArray& out) { return out.contains(report) && out.contains(picture) && out.contains(named); }},
    };
    int ran = 0;
    for (const Peer& p : peers) {
        SCOPED_TRACE(p.program);
        const QString exe = QStandardPaths::findExecutable(p.program);
        if (exe.isEmpty()) {
            std::printf("%s is not installed: not checked\n", p.program);
            continue;
        }
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed locale keeps the peers' handling of 名前.TXT independent of the settings of the
        // machine that runs the test.
        env.insert("LC_ALL", "C.UTF-8");
        proc.setProcessEnvironment(env);
        proc.start(exe, p.args);
        ASSERT_TRUE(proc.waitForFinished(60000));
        EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
        if (p.output) {
            EXPECT_TRUE(p.output(proc.readAllStandardOutput()));
        }
        ++ran;
    }
    // A missing program is passed over above, so with none installed the test reports itself as
    // skipped instead of passing without a check.
    if (ran == 0)
        GTEST_SKIP() << "neither lhasa, bsdtar nor lha is installed";
}

TEST(LhaWriter, RefusedNamesAndFailuresLeaveNoArchive)
{
    TempDir dir;
    writerWriteFile(dir.file("a.txt"), "a");
    struct Case {
        const char* name;
        const char* source;
        lha::StatusCode code;
    };
    const Case cases[] = {
        {"../x", "a.txt", lha::StatusCode::Refused},
        {"/abs", "a.txt", lha::StatusCode::Refused},
        {"C:\\x", "a.txt", lha::StatusCode::Refused},
        {"a/../../x", "a.txt", lha::StatusCode::Refused},
        {"", "a.txt", lha::StatusCode::Refused},
        {"tab\there", "a.txt", lha::StatusCode::Refused},
        {"emoji😀.txt", "a.txt", lha::StatusCode::Refused},  // not in code page 932: never stored as "?"
        {"MISSING.TXT", "missing.txt", lha::StatusCode::ReadFailed},
    };
    writerWriteFile(dir.file("old.lzh"), "previous archive");
    // Each bad entry is tried twice: behind a good one, so that the failure comes with an
    // acceptable entry already in the list, and alone over an existing archive, which must keep
    // its old bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lha::Status s = lha::archiveFiles(
            {{dir.file("a.txt"), "GOOD.TXT"}, {dir.file(c.source), QString::fromUtf8(c.name)}}, dir.file("new.lzh"));
        EXPECT_EQ(s.code, c.code);
        // The status must name the entry at fault, not GOOD.TXT before it.
        EXPECT_EQ(s.entry, QString::fromUtf8(c.name));
        EXPECT_FALSE(QFileInfo::exists(dir.file("new.lzh")));
        EXPECT_EQ(lha::archiveFiles({{dir.file(c.source), QString::fromUtf8(c.name)}}, dir.file("old.lzh")).code,
                  c.code);
        EXPECT_EQ(writerReadAll(dir.file("old.lzh")), "previous archive");
    }
    // The two are a.txt and old.lzh. Hidden files are listed too, so a temporary with a leading
    // dot would be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary files left
}

TEST(LhaWriter, ASecondEntryOfTheSameNameReplacesTheFirst)
{
    TempDir dir;
    writerWriteFile(dir.file("one"), "first");
    writerWriteFile(dir.file("two"), "second");
    writerWriteFile(dir.file("three"), "third");
    const QString archive = dir.file("dup.lzh");
    // B.TXT stands between the two entries named A.TXT, so the replacement has to work for names
    // that are not neighbours.
    ASSERT_TRUE(lha::archiveFiles({{dir.file("one"), "A.TXT"}, {dir.file("three"), "B.TXT"}, {dir.file("two"), "A.TXT"}},
                                  archive)
                    .done());
    const std::vector<lha::ArchiveEntry> list = lha::LhaReader(archive).entries();
    ASSERT_EQ(list.size(), 2u);
    TempDir out;
    ASSERT_TRUE(lha::extractAll(archive, out.path(), lha::PathRule::BareNames).done());
    EXPECT_EQ(writerReadAll(out.file("A.TXT")), "second");
    EXPECT_EQ(writerReadAll(out.file("B.TXT")), "third");
}

TEST(LhaWriter, ACancelledWriteLeavesNoFile)
{
    TempDir dir;
    writerWriteFile(dir.file("big1"), textBytes(3 * 1024 * 1024, 21));
    writerWriteFile(dir.file("big2"), textBytes(3 * 1024 * 1024, 22));
    // 0 stops at the first report, 1 at the first that counts any byte, and 4 MiB inside the
    // second file, since the first ends at 3 MiB.
    for (qint64 stopAt : {qint64(0), qint64(1), qint64(4) * 1024 * 1024}) {
        SCOPED_TRACE(stopAt);
        // A fresh flag for each round: nothing clears it once set, so a shared one would cancel
        // the next round before its first report.
        std::atomic<bool> stop{false};
        lha::Options options;
        options.cancel = &stop;
        options.progress = [&](qint64 done, qint64) {
            if (done >= stopAt)
                stop = true;
        };
        const lha::Status s =
            lha::archiveFiles({{dir.file("big1"), "big1"}, {dir.file("big2"), "big2"}}, dir.file("c.lzh"), options);
        EXPECT_EQ(s.code, lha::StatusCode::Cancelled);
        // The exact list rules out both c.lzh and a leftover temporary under any name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"big1", "big2"}));
    }
}
