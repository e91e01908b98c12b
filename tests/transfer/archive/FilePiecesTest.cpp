/*
 * Checks cutting a file into numbered pieces and joining them again, using real files in temporary
 * folders. Two tables drive most of it: a row gives the input, the expected return code and the
 * bytes expected on disk, and a loop builds a fresh folder for each row before making the call.
 * Two further tests run a cut followed by a join, and a join into a folder that does not exist.
 * Expected failures come back as negative codes, except that last one, which is raised as an
 * error.
 */
#include "transfer/archive/FilePieces.h"

#include "ArchiveSetFixture.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

// One call of SplitFileToParts with its outcome. Mode and size appear twice because the function
// takes them by reference and may change them.
struct SplitCase {
    const char* what;
    const char* sourceName;
    qint64 sourceLength;  // -1: no source file
    bool folderExists;
    std::int16_t mode;
    std::int32_t pieceSize;
    std::int16_t result;
    std::int16_t modeAfter;
    std::int32_t sizeAfter;
    const char* pieceBase;
    std::vector<qint64> pieces;  // lengths of base.000, base.001 ...
};

// A piece grows by whole blocks of 10,000 bytes until it reaches the size. In the mode 0 row,
// 25,000 is halved to 12,500 and mode becomes 1; one block falls short of 12,500, so the first
// piece takes two (20,000) and the last gets the remaining 5,000. Codes: -1 no source, -2 no
// target folder, -3 size 0 in mode 2, -4 source shorter than the size in mode 2.
const SplitCase kSplitCases[] = {
    {"twice the piece size gives two full pieces and no empty third", "QsQuelboHyoka.lzh", 2000000, true, 2, 1000000,
     0, 2, 1000000, "QsQuelboHyoka", {1000000, 1000000}},
    {"2,500,000 bytes by 1,000,000", "QsQuelboHyoka.lzh", 2500000, true, 2, 1000000, 0, 2, 1000000, "QsQuelboHyoka",
     {1000000, 1000000, 500000}},
    {"shorter than the piece size in mode 2 writes nothing", "K.lzh", 800000, true, 2, 1000000, -4, 2, 1000000, "K",
     {}},
    {"a size of 15,001 makes pieces of 20,000", "K.lzh", 50000, true, 2, 15001, 0, 2, 15001, "K",
     {20000, 20000, 10000}},
    {"the size is a threshold of whole blocks", "K.lzh", 25001, true, 2, 10000, 0, 2, 10000, "K",
     {10000, 10000, 5001}},
    {"an empty source in mode 1 gives one empty piece", "K.lzh", 0, true, 1, 0, 0, 1, 0, "K", {0}},
    {"mode 0 halves and writes back mode and size", "K.lzh", 25000, true, 0, 77, 0, 1, 12500, "K", {20000, 5000}},
    {"a name of two dots is cut at the first", "a.b.lzh", 30000, true, 2, 10000, 0, 2, 10000, "a",
     {10000, 10000, 10000}},
    {"a name without a dot is taken whole", "archive", 15000, true, 2, 10000, 0, 2, 10000, "archive", {10000, 5000}},
    {"another mode takes the size unchecked", "K.lzh", 5000, true, 3, 10000, 0, 3, 10000, "K", {5000}},
    {"a size of 0 outside mode 2 still leaves no piece empty", "K.lzh", 20000, true, 3, 0, 0, 3, 0, "K",
     {10000, 10000}},
    {"no source", "K.lzh", -1, true, 2, 10000, -1, 2, 10000, "K", {}},
    {"no target folder", "K.lzh", 1000, false, 2, 10000, -2, 2, 10000, "K", {}},
    {"mode 2 with size 0", "K.lzh", 1000, true, 2, 0, -3, 2, 0, "K", {}},
};

TEST(FilePieces, SplitCases)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps pieces of an earlier row out of the listing compared at
        // the end.
        TempDir tmp;
        const QString source = tmp.file(QString::fromUtf8(c.sourceName));
        const QByteArray data = archive_test::noise(std::max<qint64>(c.sourceLength, 0), 7);
        if (c.sourceLength >= 0) {
            ASSERT_TRUE(writeFileContents(source, data));
        }
        const QString folder = tmp.file(QStringLiteral("out"));
        if (c.folderExists)
            QDir().mkpath(folder);

        QString target = folder;
        std::int16_t mode = c.mode;
        std::int32_t size = c.pieceSize;
        // Starts at -1 so that a failing call must itself set the count to 0 to match its empty
        // piece list.
        int written = -1;
        EXPECT_EQ(SplitFileToParts(source, target, mode, size, &written), c.result);
        EXPECT_EQ(mode, c.modeAfter);
        EXPECT_EQ(size, c.sizeAfter);
        EXPECT_EQ(written, int(c.pieces.size()));
        // Success appends a slash to the caller's folder string; a failure leaves it unchanged.
        EXPECT_EQ(target, c.result == 0 ? folder + QLatin1Char('/') : folder);

        QStringList expected;
        qint64 at = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const QString name = QString::fromUtf8(c.pieceBase) + QStringLiteral(".%1").arg(i, 3, 10, QLatin1Char('0'));
            expected << name;
            EXPECT_EQ(fileContents(folder + QLatin1Char('/') + name), data.mid(at, c.pieces[i])) << qPrintable(name);
            at += c.pieces[i];
        }
        // The pieces must add up to the whole source, so a lost tail is noticed even if each
        // listed piece matches.
        EXPECT_EQ(at, c.pieces.empty() ? 0 : data.size());
        // The exact listing also catches a surplus piece, such as an empty third one after
        // 2,000,000 bytes cut by 1,000,000. Three-digit numbers make name order the piece order.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    }
}

struct JoinCase {
    const char* what;
    std::vector<std::pair<const char*, QByteArray>> pieces;  // in the piece folder
    const char* target;                                      // in the temporary folder
    // Only its base name picks the pieces: K.001 still joins from K.000. The file itself must
    // exist, or the result is -2.
    const char* second;                                      // in the piece folder
    std::int16_t result;
    bool targetExists;
    QByteArray joined;
};

const JoinCase kJoinCases[] = {
    {"the join stops at the first missing number", {{"K.000", "aa"}, {"K.001", "bb"}, {"K.003", "dd"}}, "K.lzh",
     "K.000", 0, true, "aabb"},
    {"the base name comes from the second argument", {{"a.000", "1"}, {"a.001", "2"}, {"b.001", "x"}}, "out.lzh",
     "a.000", 0, true, "12"},
    {"a later piece as second argument still starts at 000", {{"K.000", "1"}, {"K.001", "2"}}, "out.lzh", "K.001", 0,
     true, "12"},
    {"a zero-length piece adds nothing", {{"K.000", "a"}, {"K.001", ""}, {"K.002", "c"}}, "K.lzh", "K.000", 0, true,
     "ac"},
    {"pieces are found without regard to case", {{"K.000", "a"}, {"k.001", "b"}}, "K.lzh", "K.000", 0, true, "ab"},
    {"a target ending in a slash", {{"K.000", "a"}}, "dir/", "K.000", -1, false, ""},
    {"a missing second file deletes the target first", {{"K.001", "a"}}, "K.lzh", "K.000", -2, false, ""},
};

TEST(FilePieces, JoinCases)
{
    for (const JoinCase& c : kJoinCases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString folder = tmp.file(QStringLiteral("pieces/"));
        QDir().mkpath(folder);
        for (const auto& [name, bytes] : c.pieces)
            ASSERT_TRUE(writeFileContents(folder + QString::fromUtf8(name), bytes));
        const QString target = tmp.file(QString::fromUtf8(c.target));
        // The older content shows that a join replaces the target instead of appending to it, and
        // that the -2 row really deletes it. A path ending in a slash cannot be written as a file.
        if (!target.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(writeFileContents(target, "an older joined file"));
        }
        const QString second = folder + QString::fromUtf8(c.second);

        EXPECT_EQ(JoinFileParts(target, second), c.result);
        EXPECT_EQ(QFileInfo(target).isFile(), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(fileContents(target), c.joined);
        }
    }
}

TEST(FilePieces, SplitThenJoinGivesTheSameBytes)
{
    TempDir tmp;
    const QByteArray data = archive_test::noise(123457, 3);
    ASSERT_TRUE(writeFileContents(tmp.file(QStringLiteral("QsQuelboMST.lzh")), data));
    QString folder = tmp.path();
    std::int16_t mode = 2;
    // 33,333 is no multiple of 10,000, so pieces round up to four blocks.
    std::int32_t size = 33333;
    int pieces = 0;
    ASSERT_EQ(SplitFileToParts(tmp.file(QStringLiteral("QsQuelboMST.lzh")), folder, mode, size, &pieces), 0);
    EXPECT_EQ(pieces, 4);  // blocks of 10,000: 40,000 + 40,000 + 40,000 + 3,457
    // Joins under another name, so the source left in the same folder cannot pass for the result.
    ASSERT_EQ(JoinFileParts(tmp.file(QStringLiteral("joined.bin")), tmp.file(QStringLiteral("QsQuelboMST.000"))), 0);
    EXPECT_EQ(fileContents(tmp.file(QStringLiteral("joined.bin"))), data);
}

TEST(FilePieces, AFolderThatWentAwayRaisesDiskNotSet)
{
    TempDir tmp;
    // The first piece exists, which leaves the absent target folder as the cause of the error.
    ASSERT_TRUE(writeFileContents(tmp.file(QStringLiteral("K.000")), "abc"));
    EXPECT_EQ(errorOf([&] { JoinFileParts(tmp.file(QStringLiteral("gone/K.lzh")), tmp.file(QStringLiteral("K.000"))); }),
              71);
}

}  // namespace
