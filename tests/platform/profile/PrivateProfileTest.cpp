/*
 * Checks reading, writing and deleting in INI files by running the engine on real files in a
 * temporary folder and comparing exact code page 932 bytes. Tests on IniFixture start from one
 * hand-made file, written anew before each of them, unless they put() their own contents. Expected
 * results of writes are mostly edits of normalised(), because a write also turns the line ends
 * into CR LF. The last two tests belong together: the second starts this program again to run the
 * first alone, kills it in the middle of its writes and examines what is left in the folder.
 */
#include "platform/profile/PrivateProfile.h"

#include "platform/text/Cp932.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace profile;

namespace {

// Buffer sizes in bytes of code page 932, with the closing NUL included: 255 leaves room for 254
// bytes of value, which is 127 two-byte characters.
constexpr int kSmall = 255;
constexpr int kLarge = 32765;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QByteArray sj(const char* utf8) { return cp932::encode(QString::fromUtf8(utf8)); }

QByteArray repeat(const QByteArray& b, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += b;
    return out;
}

// A file as another program (or a hand editor) may leave it: a comment, quoted
// and padded values, mixed-case keys, a line without "=", a 300-byte value, a
// section name whose second byte is "]" (評 is 0x95 0x5D), trail bytes 0x5C,
// LF-only lines and no line end after the last line.
QByteArray fixture()
{
    // The cutting tests depend on these lengths: Long is 150 two-byte characters, 300 bytes, and
    // the "x" in Odd shifts each character by one byte, so that a cut at 254 falls inside one.
    return "; settings\r\n"
           "[General]\r\n"
           "Name = \"  quoted value  \"\r\n"
           "MixedCase=" + sj("あいう") + "\r\n"
           "PlainLine without equals\r\n"
           "Long=" + repeat(sj("あ"), 150) + "\r\n"
           "Odd=x" + repeat(sj("あ"), 150) + "\r\n"
           "\r\n"
           "[" + sj("評価") + "]\r\n" +
           sj("表示") + "=" + sj("ソフト") + "\r\n"
           "Key='single'\n"
           "[Last]\n"
           "a=1\n"
           "b=2";
}

struct IniFixture : ::testing::Test {
    TempDir tmp;
    // Must stay below tmp: members are initialised in the order of their declaration, and this one
    // calls tmp.file().
    QString file = tmp.file("DefStyle.ini");

    void SetUp() override { put(fixture()); }
    void put(const QByteArray& bytes) { ASSERT_TRUE(writeFileContents(file, bytes)); }
    QByteArray bytes() const { return fileContents(file); }
    // The fixture as this engine rewrites it: the same lines, each ending in CR LF.
    static QByteArray normalised() { return fixture().replace("\r\n", "\n").replace("\n", "\r\n") + "\r\n"; }
};

}  // namespace

TEST_F(IniFixture, ReadsValuesAsTheSystemReaderDoes)
{
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"General", "Name", "  quoted value  "},   // padding trimmed, one pair of quotes removed
        {"GENERAL", "mixedcase", "あいう"},          // names compare without case
        {"general", "PlainLine without equals", ""}, // a line without "=" is a key without value
        {"評価", "表示", "ソフト"},
        {"評価", "key", "single"},
        {"Last", "B", "2"},                          // the last line without a line end
        {"General", "Missing", "def"},
        {"Missing", "Name", "def"},
        {"General", "", "def"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readString(file, u(c.section), u(c.key), "def", kSmall), u(c.expected)) << c.section << c.key;
    // With no file at all the default is returned, without its trailing blanks.
    EXPECT_EQ(readString(tmp.file("none.ini"), "General", "Name", "default  ", kSmall), "default");
}

TEST_F(IniFixture, ReadIsCutToTheBufferWithoutSplittingACharacter)
{
    const QString full = readString(file, "General", "Long", "", kLarge);
    EXPECT_EQ(cp932::byteWidth(full), 300);
    const QString cut = readString(file, "General", "Long", "", kSmall);
    EXPECT_EQ(cp932::encode(cut), repeat(sj("あ"), 127));  // the first 254 bytes
    const QString odd = readString(file, "General", "Odd", "", kSmall);
    EXPECT_EQ(cp932::encode(odd), "x" + repeat(sj("あ"), 126));  // 253: the next character would split
}

TEST_F(IniFixture, SectionsAndSectionNames)
{
    bool found = false;
    const QStringList general = readSection(file, "general", kLarge, &found);
    EXPECT_TRUE(found);
    // Five lines: the blank line before the next header is not handed out.
    ASSERT_EQ(general.size(), 5);
    // The blanks around "=" are gone but the quotes stay, whereas readString also removes the
    // quotes.
    EXPECT_EQ(general[0], u("Name=\"  quoted value  \""));
    EXPECT_EQ(general[1], u("MixedCase=あいう"));
    EXPECT_EQ(general[2], u("PlainLine without equals"));
    EXPECT_EQ(readSection(file, "Last", kLarge), (QStringList{"a=1", "b=2"}));
    // found is still true from the first call, so the check after this one shows that a missing
    // section resets it.
    EXPECT_TRUE(readSection(file, "Nothing", kLarge, &found).isEmpty());
    EXPECT_FALSE(found);
    // "a=1" NUL "b" NUL NUL fits 7 bytes: the second line is cut.
    EXPECT_EQ(readSection(file, "Last", 7), (QStringList{"a=1", "b"}));
    // Whoever looks for "]" byte by byte would end the second name in the middle of 評.
    EXPECT_EQ(sectionNames(file, kLarge), (QStringList{"General", u("評価"), "Last"}));
    // "General" and its NUL take 8 of the 12 bytes, the closing NUL one and the second name's own
    // NUL another. Two are left, enough for 評 alone.
    EXPECT_EQ(sectionNames(file, 12), (QStringList{"General", u("評")}));
    EXPECT_TRUE(sectionNames(tmp.file("none.ini"), kLarge).isEmpty());

    // All sections in one read give what each read alone gives.
    const QHash<QString, QStringList> all = readAllSections(file, kLarge);
    EXPECT_EQ(all.size(), 3);
    // The map is keyed by the section names in lower case, hence the toLower() in the lookup.
    for (const QString& name : sectionNames(file, kLarge))
        EXPECT_EQ(all.value(name.toLower()), readSection(file, name, kLarge)) << name.toStdString();
    EXPECT_TRUE(readAllSections(tmp.file("none.ini"), kLarge).isEmpty());
}

TEST_F(IniFixture, WritesReplaceInsertAndAppendWithExactBytes)
{
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        QByteArray from;  // in the rewritten fixture
        QByteArray to;
    };
    const Case cases[] = {
        {"replace keeps the file's key spelling", "GENERAL", "mixedcase", "新しい値",
         "MixedCase=" + sj("あいう") + "\r\n", "MixedCase=" + sj("新しい値") + "\r\n"},
        {"replace keeps what stands before '='", "General", "name", "v", "Name = \"  quoted value  \"\r\n",
         "Name =v\r\n"},
        {"a plain line gains its value", "General", "plainline without equals", "1",
         "PlainLine without equals\r\n", "PlainLine without equals=1\r\n"},
        {"a new key goes after the last non-blank line", "General", "Added", "x",
         "Odd=x" + repeat(sj("あ"), 150) + "\r\n\r\n",
         "Odd=x" + repeat(sj("あ"), 150) + "\r\nAdded=x\r\n\r\n"},
        {"a new key at the end of the file", "Last", "c", "3", "b=2\r\n", "b=2\r\nc=3\r\n"},
        {"a missing section is appended", "新規", "k", "", "b=2\r\n", "b=2\r\n[" + sj("新規") + "]\r\nk=\r\n"},
        {"a line break ends the value", "Last", "a", "one\r\ntwo", "a=1\r\n", "a=one\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the untouched fixture, so the cases do not depend on their order.
        put(fixture());
        ASSERT_TRUE(writeString(file, u(c.section), u(c.key), u(c.value)));
        QByteArray expected = normalised();
        // Without this check a mistyped "from" would give indexOf -1 and a misleading difference.
        // Just the first occurrence is replaced, and the whole file is compared, so a change to
        // any other line fails too.
        ASSERT_TRUE(expected.contains(c.from));
        expected.replace(expected.indexOf(c.from), c.from.size(), c.to);
        EXPECT_EQ(bytes(), expected);
    }
    // Written through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DefStyle.ini"});
}

TEST_F(IniFixture, RewritingTheSameValueLeavesNoEmptyLineAndTheFileUntouched)
{
    put("[S]\r\nk=v\r\n[T]\r\nx=1\r\n");
    // The first round changes v to w, the other two write what is already there. An engine that
    // added a line end each time would show blank lines before [T].
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writeString(file, "S", "k", "w"));
    EXPECT_EQ(bytes(), "[S]\r\nk=w\r\n[T]\r\nx=1\r\n");
}

TEST_F(IniFixture, FirstMatchWins)
{
    put("[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n");
    EXPECT_EQ(readString(file, "A", "k", "", kSmall), "1");
    ASSERT_TRUE(writeString(file, "a", "K", "9"));
    // The second K and the second [a] stay as they are, and the replaced line keeps its lower-case
    // k although the call says K.
    EXPECT_EQ(bytes(), "[A]\r\nk=9\r\nK=2\r\n[a]\r\nk=3\r\n");
    EXPECT_EQ(sectionNames(file, kLarge), QStringList{"A"});
    EXPECT_EQ(readAllSections(file, kLarge).value("a"), (QStringList{"k=9", "K=2"}));
}

TEST_F(IniFixture, CreatesTheFileButNotItsFolder)
{
    const QString fresh = tmp.file("new.ini");
    ASSERT_TRUE(writeString(fresh, u("設定"), "Key", u("値")));
    EXPECT_EQ(fileContents(fresh), "[" + sj("設定") + "]\r\nKey=" + sj("値") + "\r\n");
    EXPECT_FALSE(writeString(tmp.file("no/folder.ini"), "S", "k", "v"));
    EXPECT_FALSE(QFile::exists(tmp.file("no")));
    // An empty key fails even on a file that can be written.
    EXPECT_FALSE(writeString(fresh, "S", "", "v"));
}

TEST_F(IniFixture, DeleteKeyAndSection)
{
    ASSERT_TRUE(deleteKey(file, u("評価"), "KEY"));
    // Deleting a key or a section that is not there counts as success and changes no line.
    ASSERT_TRUE(deleteKey(file, "Last", "missing"));
    ASSERT_TRUE(deleteSection(file, "general"));
    ASSERT_TRUE(deleteSection(file, "missing"));
    // [General] goes with all its lines up to the next header, the blank one included. The comment
    // stands before the first header, belongs to no section and stays.
    EXPECT_EQ(bytes(), "; settings\r\n[" + sj("評価") + "]\r\n" + sj("表示") + "=" + sj("ソフト") +
                           "\r\n[Last]\r\na=1\r\nb=2\r\n");
}

TEST_F(IniFixture, WriteSectionReplacesLinesAndKeepsTheSeparator)
{
    // The empty item is dropped and the last one ends at its line break, so three lines are
    // written.
    ASSERT_TRUE(writeSection(file, "GENERAL", {"1=one", u("データ行"), "", "2=two\r\nx"}));
    QByteArray expected = normalised();
    // 11 is the length of "[General]" with its CR LF. The range ends before the CR LF of the blank
    // line, which therefore survives as the separator.
    const qsizetype from = expected.indexOf("[General]\r\n") + 11;
    const qsizetype to = expected.indexOf("\r\n[" + sj("評価"));
    expected.replace(from, to - from, "1=one\r\n" + sj("データ行") + "\r\n2=two\r\n");
    EXPECT_EQ(bytes(), expected);

    ASSERT_TRUE(writeSection(file, "Extra", {"a=b"}));
    EXPECT_TRUE(bytes().endsWith("b=2\r\n[Extra]\r\na=b\r\n"));
    EXPECT_EQ(readSection(file, "extra", kLarge), QStringList{"a=b"});
}

namespace {

// Set for the one test below, run by the test after it in a process of its own.
constexpr char kWriterVariable[] = "QS_PROFILE_WRITE_UNTIL_KILLED";

}  // namespace

TEST(ProfileOtherProcess, WriteUntilKilled)
{
    const QString file = QString::fromLocal8Bit(qgetenv(kWriterVariable));
    if (file.isEmpty())
        GTEST_SKIP() << "run by the test of a killed write";
    // Has no end of its own: the parent process kills it. The value differs in each round, so each
    // write has something to change.
    for (int i = 0;; ++i)
        writeString(file, "S", "k", QString::number(i));
}

// A write killed midway leaves the file whole and its temporary behind; the
// next write removes the temporary, unless a process holds it (a write under way).
TEST(ProfileKilledWrite, ATemporaryNobodyHoldsGoesWithTheNextWrite)
{
    TempDir tmp;
    const QString file = tmp.file("Killed.ini");
    ASSERT_TRUE(writeString(file, "S", "k", "start"));
    // All files in the folder but the INI file itself, hidden ones included: the temporaries,
    // whatever they are called.
    auto others = [&] {
        QStringList names = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll("Killed.ini");
        return names;
    };
    QStringList left;
    // The kill may come too late, when the temporary seen by the loop is already gone. Then
    // nothing is left and another writer is started, up to 20 times.
    for (int attempt = 0; attempt < 20 && left.isEmpty(); ++attempt) {
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kWriterVariable), file);
        writer.setProcessEnvironment(env);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=ProfileOtherProcess.WriteUntilKilled")});
        ASSERT_TRUE(writer.waitForStarted());
        QElapsedTimer timer;
        timer.start();
        // A temporary exists for a very short time, hence the poll every 50 microseconds; after 2
        // seconds the attempt is given up.
        while (others().isEmpty() && timer.elapsed() < 2000)
            QThread::usleep(50);
        writer.kill();
        writer.waitForFinished();
        left = others();
    }
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_FALSE(readString(file, "S", "k", "", kSmall).isEmpty());

    const QByteArray stray = QFile::encodeName(tmp.file(left.front()));
    const int held = ::open(stray.constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    // Stands in for a write under way. flock works on a descriptor opened for reading, and closing
    // it below releases the lock, so the following write may remove the file.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(writeString(file, "S", "k", "again"));
    EXPECT_EQ(others(), left);
    ::close(held);

    // Only that exact name: one with a line feed after it is somebody else's.
    const QString lookalike = left.front() + QLatin1Char('\n');
    ASSERT_TRUE(writeFileContents(tmp.file(lookalike), "keep"));
    ASSERT_TRUE(writeString(file, "S", "k", "last"));
    EXPECT_EQ(others(), QStringList{lookalike});
    EXPECT_EQ(readString(file, "S", "k", "", kSmall), "last");
}
