/*
 * Checks the Jet reader against two public sample databases, one in Jet 4 and one in Jet 3 format,
 * with mdb-export's output as the reference. expectLikeExport walks a whole file in the order the
 * reader requires: construct, openTable, then next until it returns false, with row and columns
 * describing the current position. The other tests cover what that comparison cannot show: column
 * and index details, dates that mdb-export misprints, binary contents, code pages, and files that
 * are foreign or cut short. A test whose sample is absent is skipped.
 */
#include "platform/jet/JetFile.h"
#include "platform/jet/Reader.h"

#include "platform/jet/JetFixtures.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using jet_fixtures::digestOf;

// Every row and value of every table against mdb-export's reading of the file.
void expectLikeExport(const QString& path, const QByteArray& codePage, const QStringList& tables)
{
    jet::Reader reader(path, codePage);
    // The lists are compared in order, so the names must come in the reader's own sequence, which
    // is not alphabetical for nwind.mdb.
    EXPECT_EQ(reader.tableNames(), tables);
    for (const QString& table : reader.tableNames()) {
        SCOPED_TRACE(table.toStdString());
        QString error;
        const std::vector<QStringList> expected = jet_fixtures::exportRows(path, table, &error);
        // A failed export also returns no rows, so only the error text tells it from an empty
        // table. A failed ASSERT leaves this function but not the test that called it.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        reader.openTable(table);
        EXPECT_EQ(reader.declaredRowCount(), static_cast<long long>(expected.size()));
        size_t n = 0;
        while (reader.next()) {
            // Stops before expected[n] runs past the end when the reader yields more rows than the
            // export. Too few rows are caught by the count after the loop.
            ASSERT_LT(n, expected.size());
            const QStringList& fields = expected[n];
            ASSERT_EQ(fields.size(), static_cast<qsizetype>(reader.columns().size()));
            for (size_t c = 0; c < reader.columns().size(); ++c) {
                const jet::ColumnType type = reader.columns()[c].type;
                // The export runs with binary values stripped, so there is nothing to compare
                // these columns with.
                if (type == jet::ColumnType::Ole || type == jet::ColumnType::Binary)
                    continue;
                const QString diff = jet_fixtures::differs(reader.row()[c], fields[static_cast<qsizetype>(c)]);
                // n counts from 0, while the message numbers rows from 1.
                EXPECT_TRUE(diff.isEmpty()) << "row " << n + 1 << " " << reader.columns()[c].name.toStdString()
                                            << ": " << diff.toStdString();
            }
            ++n;
        }
        EXPECT_EQ(n, expected.size());
    }
}

}  // namespace

TEST(JetFile, TellsJetFromOtherFiles)
{
    SKIP_WITHOUT_SAMPLE(jet4, "DateTestDatabase.mdb");
    TempDir tmp;
    QFile text(tmp.file(QStringLiteral("text.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The words of a Jet header stand here at the very start of the file, without the bytes that
    // come before them in a real one, so finding the name alone must not be enough.
    text.write("Standard Jet DB, but as text\n");
    text.close();
    QFile sqlite(tmp.file(QStringLiteral("sqlite.mdb")));
    ASSERT_TRUE(sqlite.open(QIODevice::WriteOnly));
    // The explicit length of 16 keeps the zero byte that ends SQLite's signature.
    sqlite.write(QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0'));
    sqlite.close();

    EXPECT_TRUE(jet::isJetFile(jet4));
    EXPECT_FALSE(jet::isJetFile(tmp.file(QStringLiteral("text.mdb"))));
    EXPECT_FALSE(jet::isJetFile(tmp.file(QStringLiteral("sqlite.mdb"))));
    // For a missing file isJetFile simply answers false, while constructing a Reader on it throws.
    EXPECT_FALSE(jet::isJetFile(tmp.file(QStringLiteral("missing.mdb"))));
    EXPECT_THROW(jet::Reader(tmp.file(QStringLiteral("text.mdb"))), jet::ReadError);
    EXPECT_THROW(jet::Reader(tmp.file(QStringLiteral("missing.mdb"))), jet::ReadError);
}

TEST(JetReader, Jet4SampleReadsAsMdbExportDoes)
{
    SKIP_WITHOUT_SAMPLE(path, "DateTestDatabase.mdb");
    const QByteArray before = digestOf(path);
    expectLikeExport(path, "CP932", {QStringLiteral("DateTest")});
    EXPECT_EQ(digestOf(path), before);  // read in place, never written
}

TEST(JetReader, Jet4SampleColumnsAndDatesOutsideMdbExportsRange)
{
    SKIP_WITHOUT_SAMPLE(path, "DateTestDatabase.mdb");
    jet::Reader reader(path);
    EXPECT_EQ(reader.jetVersion(), 4);
    reader.openTable(QStringLiteral("DateTest"));
    const std::vector<jet::Column>& cols = reader.columns();
    ASSERT_EQ(cols.size(), 6u);
    const std::vector<std::pair<jet::ColumnType, int>> types{
        {jet::ColumnType::Long, 4},     {jet::ColumnType::Date, 8}, {jet::ColumnType::Date, 8},
        {jet::ColumnType::Date, 8},     {jet::ColumnType::Memo, 0}, {jet::ColumnType::Text, 255},
    };
    // The size is the width in bytes for Long and Date, 0 for a Memo, and the declared length of
    // 255 for the Text column.
    for (size_t i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].type, types[i].first) << cols[i].name.toStdString();
        EXPECT_EQ(cols[i].size, types[i].second) << cols[i].name.toStdString();
        EXPECT_TRUE(cols[i].nullable);
    }
    EXPECT_TRUE(reader.indexes().empty());

    // Rows 2 to 4 hold the year 9999 and years before 1900 and 1000, which mdb-export cannot print.
    std::vector<int> years;
    while (reader.next()) {
        const vb::Variant& v = reader.row()[1];
        ASSERT_EQ(v.type(), vb::VarType::Date);
        // A date serial counts days from 1899-12-30, with the time of day as its fraction. The
        // cast cuts toward zero, which is also right for negative serials: -1.25 is 06:00 on
        // 1899-12-29, so the day is -1, where rounding down would give -2.
        years.push_back(QDate(1899, 12, 30).addDays(static_cast<qint64>(v.doubleValue())).year());
    }
    ASSERT_EQ(years.size(), 6u);
    EXPECT_EQ(years[0], 2021);
    // The comparison with mdb-export passes over dates printed as "1900-01-00", so these rows are
    // checked by year here.
    EXPECT_EQ(years[1], 9999);
    EXPECT_LT(years[2], 1900);
    EXPECT_LT(years[3], 1000);
}

TEST(JetReader, Jet3SampleReadsAsMdbExportDoesInItsCodePage)
{
    SKIP_WITHOUT_SAMPLE(path, "nwind.mdb");
    // Jet 3 stores text in a code page, not in Unicode, so the last table name matches only if the
    // right one is used.
    expectLikeExport(path, "CP1252",
                     {QStringLiteral("Order Details"), QStringLiteral("Orders"), QStringLiteral("Products"),
                      QStringLiteral("Shippers"), QStringLiteral("Categories"), QStringLiteral("Customers"),
                      QStringLiteral("Employees"), QStringLiteral("Suppliers"), QString::fromUtf8("Umsätze")});
}

TEST(JetReader, Jet3SampleSchemaIndexesAndLongBinary)
{
    SKIP_WITHOUT_SAMPLE(path, "nwind.mdb");
    jet::Reader reader(path, "CP1252");
    EXPECT_EQ(reader.jetVersion(), 3);
    reader.openTable(QStringLiteral("Products"));
    const std::vector<jet::Column>& cols = reader.columns();
    ASSERT_EQ(cols.size(), 10u);
    EXPECT_TRUE(cols[0].autoIncrement);
    EXPECT_EQ(cols[1].type, jet::ColumnType::Text);
    EXPECT_EQ(cols[1].size, 40);
    EXPECT_FALSE(cols[1].nullable);  // required
    EXPECT_EQ(cols[5].type, jet::ColumnType::Currency);
    EXPECT_EQ(cols[9].type, jet::ColumnType::Boolean);
    // Without this flag the loop would also pass for a table that lists no primary key at all.
    bool primary = false;
    for (const jet::Index& x : reader.indexes()) {
        if (x.name == QStringLiteral("PrimaryKey")) {
            primary = true;
            EXPECT_TRUE(x.primary);
            EXPECT_TRUE(x.unique);
            EXPECT_EQ(x.fields, QStringList{QStringLiteral("ProductID")});
        }
        EXPECT_FALSE(x.fields.isEmpty()) << x.name.toStdString();  // relationships are not listed
    }
    EXPECT_TRUE(primary);

    // The same reader moves on to another table, so columns() is asked again and the list taken
    // for Products is no longer used.
    reader.openTable(QStringLiteral("Categories"));
    ASSERT_EQ(reader.columns()[3].type, jet::ColumnType::Ole);
    ASSERT_TRUE(reader.next());
    // Null in row() does not mean that an Ole field is empty. Its contents come only from bytes(),
    // which reads the current row and so needs the next() above.
    EXPECT_TRUE(reader.row()[3].isNull());
    const QByteArray picture = reader.bytes(3);
    EXPECT_GT(picture.size(), 1000);
    EXPECT_TRUE(picture.contains("Bitmap Image"));
}

TEST(JetReader, Jet3TextInTheCodePageNamed)
{
    SKIP_WITHOUT_SAMPLE(path, "nwind.mdb");
    // The same bytes read as code page 932 are no longer the Western name.
    jet::Reader reader(path, "CP932");
    // The letter ä is byte E4 in code page 1252. In 932 that byte opens a two-byte character and
    // takes the following "t" (74) with it, so the name comes out different.
    EXPECT_FALSE(reader.tableNames().contains(QString::fromUtf8("Umsätze")));
    EXPECT_THROW(jet::Reader(path, "NO-SUCH-CODE-PAGE"), jet::ReadError);
}

// Truncated copies: the library reads a catalogue whose pages are gone as an
// empty one, which once made a damaged file pass for a database without
// tables. Each copy raises, when opened or at the latest when its rows are read.
TEST(JetReader, TruncatedFilesRaise)
{
    SKIP_WITHOUT_SAMPLE(jet4, "DateTestDatabase.mdb");
    SKIP_WITHOUT_SAMPLE(jet3, "nwind.mdb");
    // The cuts fall on page boundaries, 4096 bytes a page for Jet 4 and 2048 for Jet 3. Dividing
    // and multiplying by 2048 rounds the half down: a file of 10000 bytes would be cut at 4096,
    // not 5000.
    const struct {
        const char* what;
        QString sample;
        qint64 bytes;
        QByteArray codePage;
    } cases[] = {
        {"Jet 4, its first 9 pages", jet4, 9 * 4096, "CP1252"},
        {"Jet 4, its first 2 pages", jet4, 2 * 4096, "CP1252"},
        {"Jet 3, its first 9 pages", jet3, 9 * 2048, "CP1252"},
        {"Jet 3, half of it", jet3, QFileInfo(jet3).size() / 2 / 2048 * 2048, "CP1252"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = dir.file(QStringLiteral("cut.mdb"));
        QFile::remove(copy);
        // The copy reports false when the sample has fewer bytes than asked for, so a case cannot
        // go on with a shorter file than it names.
        ASSERT_TRUE(jet_fixtures::truncatedCopy(c.sample, c.bytes, copy));
        // The whole walk sits inside the check because some damage shows only when rows are read.
        // If the catalogue came back empty, the loop would do nothing, nothing would be thrown and
        // the case would fail. The reader is gone before the next case replaces the file.
        EXPECT_THROW(
            {
                jet::Reader reader(copy, c.codePage);
                for (const QString& table : reader.tableNames()) {
                    reader.openTable(table);
                    while (reader.next()) {
                    }
                }
            },
            jet::ReadError);
    }
}
