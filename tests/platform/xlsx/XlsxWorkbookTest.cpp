/*
 * Writes small workbooks into a temporary folder and reads them back, as whole files and, through
 * unzip, as single XML members. Between them the tests hold WriteWorkbook to all or nothing: a
 * failed or cancelled write leaves the earlier file as it was and no temporary file beside it.
 * They also fix how placed cells, sizes and fonts reach the XML, and which file mode the result
 * has. Tests that look inside the zip are skipped, wholly or from that point on, where unzip is
 * not installed.
 */
#include "platform/xlsx/XlsxWorkbook.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"
#include "support/ZipMember.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(XlsxWorkbook, WritesTextsAndNumbersOfTheNamedSheet)
{
    TempDir dir;
    const QString path = dir.file("book.xlsx");
    // The rows differ in length, and the third ends in a null QVariant, which is cell C3.
    xlsx::Sheet sheet{QStringLiteral("sheet1"),
                      {{QStringLiteral("内容"), QStringLiteral("桁数")},
                       {QStringLiteral("標準価格"), -6},
                       {QStringLiteral("評価額"), 2.5, QVariant()}}};
    xlsx::WriteWorkbook(path, {sheet});
    ASSERT_TRUE(fileContents(path).startsWith("PK"));
    // Nothing of the temporary file stays beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.xlsx")});
    // The checks above need no unzip, so they come before the skip and run on every machine.
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    const QString workbook = QString::fromUtf8(zipMember(path, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"sheet1\""))) << workbook.toStdString();
    const QString strings = QString::fromUtf8(zipMember(path, QStringLiteral("xl/sharedStrings.xml")));
    for (const char* text : {"内容", "桁数", "標準価格", "評価額"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString cells = QString::fromUtf8(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(cells.contains(QStringLiteral("<v>-6</v>"))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("<v>2.5</v>")));
    EXPECT_FALSE(cells.contains(QStringLiteral("r=\"C3\"")));  // the empty cell is not written
}

TEST(XlsxWorkbook, AFailedWriteRaisesAndKeepsTheEarlierFile)
{
    TempDir dir;
    const QString path = dir.file("book.xlsx");
    ASSERT_TRUE(writeFileContents(path, "earlier"));
    // Two sheets of one name: the workbook refuses the second.
    const xlsx::Sheet sheet{QStringLiteral("sheet1"), {{1}}};
    // The refusal comes up as error 75, the same number as for the missing folder below, so
    // callers can't tell the two apart by number.
    EXPECT_EQ(errorOf([&] { xlsx::WriteWorkbook(path, {sheet, sheet}); }), 75);
    EXPECT_EQ(fileContents(path), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.xlsx")});
    // A folder that does not exist.
    EXPECT_EQ(errorOf([&] { xlsx::WriteWorkbook(dir.file("none/book.xlsx"), {sheet}); }), 75);
}

TEST(XlsxWorkbook, PlacedCellsKeepTheirRangeLookAndSizesAndACancelWritesNothing)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    TempDir dir;
    const QString path = dir.file("book.xlsx");
    xlsx::Cell wide;
    // Rows and columns count from 0 here: row 1 with columns 0 to 2 comes out as the merged range
    // A2:C2.
    wide.row = 1;
    wide.column = 0;
    wide.lastColumn = 2;
    wide.text = QStringLiteral("評価額");
    wide.align = xlsx::Cell::Align::Right;
    wide.fontName = QStringLiteral("ＭＳ 明朝");
    wide.fontSize = 10.5;
    wide.bold = true;
    // The last two lists are column widths and row heights in pixels, indexed from 0, so 150
    // belongs to column B and 40 to row 2.
    const xlsx::Sheet sheet{QStringLiteral("1"), {}, {wide}, {0, 150}, {0, 40}};
    const xlsx::Sheet second{QStringLiteral("2"), {{QStringLiteral("x")}}};
    QList<int> told;
    // The callback gets the sheet's index from 0 and the number of sheets; returning true lets the
    // writing go on.
    ASSERT_TRUE(xlsx::WriteWorkbook(path, {sheet, second}, [&](int i, int count) {
        told << i << count;
        return true;
    }));
    EXPECT_EQ(told, (QList<int>{0, 2, 1, 2}));
    const QString cells = QString::fromUtf8(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(cells.contains(QStringLiteral("<mergeCell ref=\"A2:C2\"/>"))) << cells.toStdString();
    // 150 pixels are 21.43 characters of the default font; 40 pixels 30 points.
    EXPECT_TRUE(cells.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"21.4"))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("<row r=\"2\" spans=\"1:3\" ht=\"30\" customHeight=\"1\">")));
    const QString styles = QString::fromUtf8(zipMember(path, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<b/><sz val=\"10.5\"/><color theme=\"1\"/><name val=\"ＭＳ 明朝\"/>")))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("<alignment horizontal=\"right\"/>")));

    ASSERT_TRUE(writeFileContents(path, "earlier"));
    // A callback that returns false makes WriteWorkbook return false instead of raising, and the
    // target keeps its bytes.
    EXPECT_FALSE(xlsx::WriteWorkbook(path, {sheet}, [](int, int) { return false; }));
    EXPECT_EQ(fileContents(path), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.xlsx")});
}

// The workbook is readable as any new file is (not private like the
// temporary file it was written as); a replaced workbook keeps its mode.
TEST(XlsxWorkbook, FileModeOfANewAndAReplacedWorkbook)
{
    TempDir dir;
    const QString path = dir.file("mode.xlsx");
    // The mask belongs to the whole process, so it is fixed for the test and put back at the end.
    // With 022 a new file gets 0666 less 022, which is 0644.
    const mode_t mask = ::umask(022);
    xlsx::WriteWorkbook(path, {xlsx::Sheet{QStringLiteral("1"), {{QStringLiteral("a")}}}});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ::chmod(QFile::encodeName(path).constData(), 0640);
    // 0640 is not what the mask would give a new file, so a replacement that failed to take over
    // the old mode would show here as 0644.
    xlsx::WriteWorkbook(path, {xlsx::Sheet{QStringLiteral("1"), {{QStringLiteral("b")}}}});
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ::umask(mask);
}
