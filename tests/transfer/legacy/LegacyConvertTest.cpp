/*
 * Tests the conversion of Jet databases into the program's own database files, from the table
 * writer alone up to whole folders. The writer tests feed WriteLegacyDatabase from a ModelSource
 * in memory, so a damaged row, a repeated key or an old schema can be set up without a Jet file.
 * The later tests run ConvertJetToSqlite and ConvertJetInFolder on files on disk, and those that
 * need a sample are skipped when it is absent. Results are checked through the row counts and log
 * of LegacyConvertResult and by opening the output with dao::Database. Failure cases also compare
 * folder listings or file digests, to show that nothing is left behind or altered.
 */
#include "transfer/legacy/ConvertJet.h"
#include "transfer/legacy/LegacySource.h"
#include "transfer/legacy/LegacyWriter.h"

#include "common/ProgramVersion.h"
#include "document/DbVersion.h"
#include "document/FolderFixture.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/TableDef.h"
#include "platform/jet/JetFixtures.h"
#include "platform/jet/Reader.h"
#include "platform/vb/VbError.h"
#include "records/SchemaRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using jet_fixtures::digestOf;

// A table model fed to the writer as the Jet reader would feed it.
struct ModelTable {
    QString name;
    std::vector<jet::Column> columns;
    std::vector<jet::Index> indexes;
    // One value per column, in the order of columns; nothing here checks that the two agree.
    std::vector<std::vector<vb::Variant>> rows;
    // Counted from 1, so the default 0 matches no row: next() compares it with next_ + 1, which is
    // at least 1.
    int failAtRow = 0;  // raises as a damaged page would, when reading this row
};

// Replays the model tables through the LegacySource interface. openTable picks a table and goes
// back to its first row; columns, indexes and next need that call first, because table_ starts as
// null. row then gives the values of the last next that returned true.
class ModelSource : public LegacySource {
public:
    explicit ModelSource(std::vector<ModelTable> tables) : tables_(std::move(tables)) {}
    QStringList tableNames() override
    {
        QStringList names;
        for (const ModelTable& t : tables_)
            names << t.name;
        return names;
    }
    void openTable(const QString& name) override
    {
        // The loop runs to its end, so of two tables with the same name the last one is opened.
        for (const ModelTable& t : tables_)
            if (t.name == name)
                table_ = &t;
        // Opening a table again reads it from the start.
        next_ = 0;
    }
    const std::vector<jet::Column>& columns() const override { return table_->columns; }
    const std::vector<jet::Index>& indexes() const override { return table_->indexes; }
    bool next() override
    {
        if (next_ >= table_->rows.size())
            return false;
        // Checked before the row is copied or counted. With failAtRow = 2 the first call delivers
        // row 1 and the second throws, so the writer already holds a good row when the failure
        // reaches it.
        if (table_->failAtRow == static_cast<int>(next_) + 1)
            throw jet::ReadError(QStringLiteral("値がページの外にあります"));
        // A copy, so the reference handed out by row() shows this row until the next successful
        // call.
        row_ = table_->rows[next_++];
        return true;
    }
    const std::vector<vb::Variant>& row() const override { return row_; }

private:
    std::vector<ModelTable> tables_;
    // Points into tables_, which therefore must not be resized or reordered while a table is open.
    const ModelTable* table_ = nullptr;
    size_t next_ = 0;
    std::vector<vb::Variant> row_;
};

// Members not set here keep their defaults; typedTable turns on autoIncrement for its key
// afterwards.
jet::Column col(const char* name, jet::ColumnType type, int size = 0)
{
    jet::Column c;
    c.name = QString::fromUtf8(name);
    c.type = type;
    c.size = size;
    return c;
}

// Hidden files are included so that a leftover work file cannot go unnoticed, and sorting by name
// lets the result be compared with a fixed list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A table of the report database's kind with every field type the layer has.
ModelTable typedTable()
{
    using T = jet::ColumnType;
    ModelTable t;
    t.name = QStringLiteral("T_TOTI");
    // Thirteen columns with the Ole one last. It is the one the writer drops, so the other twelve
    // keep positions 0 to 11 in the output, and the value loop in the first test relies on that.
    t.columns = {col("F_CODE", T::Long), col("F_LINK_CODE", T::Long), col("F_NAME", T::Text, 50),
                 col("F_MEMO", T::Memo),  col("F_FLAG", T::Boolean),  col("F_BYTE", T::Byte),
                 col("F_INT", T::Integer), col("F_PRICE", T::Currency), col("F_RATE", T::Single),
                 col("F_AREA", T::Double), col("F_DATE", T::Date),    col("F_DEC", T::Decimal),
                 col("F_PIC", T::Ole)};
    t.columns[0].autoIncrement = true;
    // The two flags are primary and unique, in that order. The second index bears the name of one
    // column but covers two, and the third stands on the Ole column, so it has to disappear
    // together with it.
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("F_CODE")}, true, true},
                 {QStringLiteral("F_LINK_CODE"), {QStringLiteral("F_LINK_CODE"), QStringLiteral("F_NAME")}, false, false},
                 {QStringLiteral("F_PIC"), {QStringLiteral("F_PIC")}, false, false}};
    const QString unicode = QString::fromUtf8("𠮷野家と①～€");  // beyond code page 932 in part
    // The first row fills every column but the Ole one. The second holds an empty text next to
    // Nulls, to show that the two stay apart. The codes jump from 1 to 7, so a writer that
    // renumbered the auto-increment key would be caught.
    t.rows = {
        {vb::Variant(std::int32_t(1)), vb::Variant(std::int32_t(0)), vb::Variant(unicode),
         vb::Variant(QStringLiteral("行1\r\n行2")), vb::Variant(true), vb::Variant(std::uint8_t(200)),
         vb::Variant(std::int16_t(-3)), vb::Variant(vb::Currency{123456789}), vb::Variant(0.25f),
         vb::Variant(1234.5678), vb::Variant(vb::DateValue{45000.75}), vb::Variant(1.5), vb::Variant::null()},
        {vb::Variant(std::int32_t(7)), vb::Variant(std::int32_t(1)), vb::Variant(QString()), vb::Variant::null(),
         vb::Variant(false), vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), vb::Variant::null(),
         vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), vb::Variant::null()},
    };
    return t;
}

// Builds the one-row version stamp. The parts are texts, as the columns are, and ReadVersionKey
// turns them back into a key once the database is written.
ModelTable versionTable(const char* major, const char* minor, const char* revision)
{
    ModelTable t;
    t.name = QStringLiteral("T_VERSION");
    t.columns = {col("F_MAJOR", jet::ColumnType::Text, 10), col("F_MINOR", jet::ColumnType::Text, 10),
                 col("F_REVISION", jet::ColumnType::Text, 10)};
    t.rows = {{vb::Variant(major), vb::Variant(minor), vb::Variant(revision)}};
    return t;
}

// The tests take dir, folder() and boxes from FolderTest.
class LegacyConvert : public FolderTest {};

}  // namespace

// A full round trip: the model is written, reopened through dao, and compared in definition,
// indexes and values. Whatever cannot be carried as it was must be named in the log.
TEST_F(LegacyConvert, WriterKeepsTypesIndexesRowsAndLogsWhatItCannotCarry)
{
    ModelSource source({typedTable(), versionTable("2014", "2", "13")});
    const QString out = dir.file(QStringLiteral("out.mdb"));
    const LegacyConvertResult r = WriteLegacyDatabase(source, out);
    ASSERT_TRUE(r.ok) << r.log.join('\n').toStdString();
    EXPECT_EQ(r.rowsOf(QStringLiteral("T_TOTI")), 2);
    EXPECT_EQ(r.rowsOf(QStringLiteral("T_VERSION")), 1);
    EXPECT_TRUE(r.log.contains(QStringLiteral("T_TOTI: 列 F_PIC（OLE Object 型）は移していません")))
        << r.log.join('\n').toStdString();
    EXPECT_TRUE(r.log.contains(QStringLiteral("T_TOTI: インデックス F_PIC は列を移していないため移していません")));
    // The Decimal column is carried but changes its type, so its log line says what it became,
    // while the Ole column above is reported as left out.
    EXPECT_TRUE(r.log.contains(QStringLiteral("T_TOTI: 列 F_DEC（Decimal 型）は Double 型で移しました")));

    dao::Database db = dao::Database::open(out);
    const dao::TableDef def = db.tableDef(QStringLiteral("T_TOTI"));
    using F = dao::FieldType;
    const std::vector<std::pair<const char*, F>> types{
        {"F_CODE", F::Long},   {"F_LINK_CODE", F::Long},  {"F_NAME", F::Text},   {"F_MEMO", F::Memo},
        {"F_FLAG", F::Boolean}, {"F_BYTE", F::Byte},      {"F_INT", F::Integer}, {"F_PRICE", F::Currency},
        {"F_RATE", F::Single}, {"F_AREA", F::Double},     {"F_DATE", F::Date},   {"F_DEC", F::Double}};
    // Twelve fields exactly. As each listed name is then found, no room is left for F_PIC.
    ASSERT_EQ(def.fields.size(), types.size());
    for (const auto& [name, type] : types) {
        const dao::FieldDef* f = def.field(QString::fromLatin1(name));
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(static_cast<int>(f->type), static_cast<int>(type)) << name;
    }
    EXPECT_EQ(def.field(QStringLiteral("F_NAME"))->size, 50);
    EXPECT_TRUE(def.field(QStringLiteral("F_CODE"))->autoIncrement);
    ASSERT_TRUE(def.index(QStringLiteral("PrimaryKey")));
    EXPECT_TRUE(def.index(QStringLiteral("PrimaryKey"))->primary);
    ASSERT_TRUE(def.index(QStringLiteral("F_LINK_CODE")));
    // The order of the fields matters in an index over several columns, so the whole list is
    // compared.
    EXPECT_EQ(def.index(QStringLiteral("F_LINK_CODE"))->fields,
              (QStringList{QStringLiteral("F_LINK_CODE"), QStringLiteral("F_NAME")}));
    EXPECT_FALSE(def.index(QStringLiteral("F_LINK_CODE"))->unique);
    EXPECT_FALSE(def.index(QStringLiteral("F_PIC")));

    // The model's rows stand in F_CODE order, so this order lines the two sides up.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM T_TOTI ORDER BY F_CODE"));
    ASSERT_FALSE(rs.eof());
    const ModelTable model = typedTable();
    // Output column c is model column c only because the dropped Ole column comes last; index 12
    // exists in the model alone.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(rs.value(c), model.rows[0][static_cast<size_t>(c)]) << def.fields[static_cast<size_t>(c)].name.toStdString();
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("F_CODE")), vb::Variant(std::int32_t(7)));
    EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), vb::Variant(QString()));  // an empty text stays empty, not Null
    EXPECT_TRUE(rs.value(QStringLiteral("F_MEMO")).isNull());
    EXPECT_EQ(rs.value(QStringLiteral("F_FLAG")), vb::Variant(false));
    rs.close();
    // The three texts "2014", "2" and "13" must come back as the numbers of the key.
    EXPECT_EQ(ReadVersionKey(db), MakeVersionKey(2014, 2, 13));
}

// Three failures at different stages: while reading a row, while storing one, and before any row
// because no column remains. The source also holds a sound version table, so the file must go even
// though part of it could be written.
TEST_F(LegacyConvert, AFailedRowOrTableLeavesNoFile)
{
    struct Case {
        const char* what;
        ModelTable broken;
        QString logged;
    };
    ModelTable damaged = typedTable();
    // Row 1 reads well and row 2 throws.
    damaged.failAtRow = 2;
    ModelTable duplicate = typedTable();
    duplicate.rows[1][0] = vb::Variant(std::int32_t(1));  // the primary key twice
    ModelTable nothing = typedTable();
    // Indexes and rows are cleared too, since they were made for the thirteen columns that this
    // replaces.
    nothing.columns = {col("F_PIC", jet::ColumnType::Ole)};
    nothing.indexes.clear();
    nothing.rows.clear();
    // The texts are compared as beginnings only. The duplicate key sits in the second row, hence
    // row number 2 in the log, and the wording after it is left open.
    const std::vector<Case> cases{
        {"damaged page", damaged, QStringLiteral("T_TOTI: 値がページの外にあります")},
        {"failed row", duplicate, QStringLiteral("T_TOTI: 2 行目: ")},
        {"no column to carry", nothing, QStringLiteral("T_TOTI: 移せる列がありません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelSource source({versionTable("1", "0", "0"), c.broken});
        const QString out = dir.file(QStringLiteral("out.mdb"));
        const LegacyConvertResult r = WriteLegacyDatabase(source, out);
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(r.log.isEmpty());
        // The reason for the failure must be the last entry, because notes on dropped or changed
        // columns may come before it.
        EXPECT_TRUE(r.log.last().startsWith(c.logged)) << r.log.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(out));
        // Stricter than the check above, as it also catches work files under other names. The next
        // case uses the same output path, and the writer refuses a file that already exists.
        EXPECT_EQ(filesIn(dir.path()), QStringList{});
    }
}

// The writer must never replace a file. The source is sound here, so the file already at the
// output path is the reason for the refusal.
TEST_F(LegacyConvert, WriterRefusesAnExistingFile)
{
    const QString out = dir.file(QStringLiteral("out.mdb"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();
    ModelSource source({versionTable("1", "0", "0")});
    EXPECT_FALSE(WriteLegacyDatabase(source, out).ok);
    // Comparing the content also shows a file that was emptied or rewritten under its old name.
    EXPECT_EQ(digestOf(out), QCryptographicHash::hash("keep", QCryptographicHash::Sha256));
}

// An older report database as a table model: today's report tables less one
// column that a later step adds, stamped with the older version.
TEST_F(LegacyConvert, OldSchemaComesOutAtTheCurrentSchemaOnFirstOpen)
{
    std::vector<ModelTable> tables{versionTable("2021", "3", "21")};
    // Left out of T_HYODAI only; the other tables are built as the current schema has them.
    const QString dropped = QStringLiteral("F_TOTEN_CHK");
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
        const dao::TableDef t = schema::toDaoTableDef(*def);
        ModelTable m;
        m.name = t.name;
        for (const dao::FieldDef& f : t.fields) {
            if (m.name == QStringLiteral("T_HYODAI") && f.name == dropped)
                continue;
            // The cast needs jet::ColumnType and dao::FieldType to number their types alike.
            m.columns.push_back(col(f.name.toUtf8().constData(), static_cast<jet::ColumnType>(f.type), f.size));
        }
        for (const dao::IndexDef& x : t.indexes)
            m.indexes.push_back({x.name, x.fields, x.primary, x.unique});
        if (m.name == QStringLiteral("T_HYODAI")) {
            // One row, Null except for its first column, so that the upgrade has data it could
            // lose; the COUNT below must still give 1.
            std::vector<vb::Variant> row(m.columns.size(), vb::Variant::null());
            row[0] = vb::Variant(std::int32_t(5));
            m.rows.push_back(row);
        }
        tables.push_back(m);
    }
    // File names are appended to this path directly, so it has to end in a separator.
    const QString data = folder(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    ModelSource source(tables);
    const LegacyConvertResult r = WriteLegacyDatabase(source, data + QStringLiteral("QsHyoka.mdb"));
    ASSERT_TRUE(r.ok) << r.log.join('\n').toStdString();
    {
        // The block closes this handle before OpenProjectDB opens the same file. It also proves
        // that the column is really missing at this point, so finding it later is the work of that
        // opening.
        dao::Database before = dao::Database::open(data + QStringLiteral("QsHyoka.mdb"));
        ASSERT_FALSE(before.tableDef(QStringLiteral("T_HYODAI")).field(dropped));
    }

    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), false, true)) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(db.tableDef(QStringLiteral("T_HYODAI")).field(dropped));
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM T_HYODAI"));
    EXPECT_EQ(rs.value(0).toLong(), 1);
    rs.close();
    // The stamp has moved from 2021.3.21 to the running program's version.
    EXPECT_EQ(ReadVersionKey(db), MakeVersionKey(GetProgramVersion().major, GetProgramVersion().minor,
                                                 GetProgramVersion().revision));
    db.close();
    // The upgrade must run through without showing a message box.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
}

// Compares the converted values with those from jet_fixtures::exportRows. jet::Reader supplies
// only table names and column order here, so a misread value cannot cancel itself out on both
// sides.
TEST_F(LegacyConvert, BothSamplesConvertAsMdbExportReadsThem)
{
    struct Case {
        const char* file;
        QByteArray codePage;
    };
    // One Japanese and one Western sample, each with the code page its texts need. If the second
    // is absent the whole test counts as skipped, although the first has been compared by then.
    for (const Case& c : {Case{"DateTestDatabase.mdb", "CP932"}, Case{"nwind.mdb", "CP1252"}}) {
        SCOPED_TRACE(c.file);
        const QString sample = jet_fixtures::samplePath(QString::fromLatin1(c.file));
        if (sample.isEmpty())
            GTEST_SKIP() << "the public Jet sample " << c.file << " is absent (../shared/fixtures/jet or $QS_JET_FIXTURES)";
        const QString out = dir.file(QString::fromLatin1(c.file) + QStringLiteral(".sqlite"));
        const LegacyConvertResult r = ConvertJetToSqlite(sample, out, c.codePage);
        ASSERT_TRUE(r.ok) << r.log.join('\n').toStdString();
        jet::Reader reader(sample, c.codePage);
        dao::Database db = dao::Database::open(out, false, true);
        ASSERT_EQ(static_cast<size_t>(r.counts.size()), static_cast<size_t>(reader.tableNames().size()));
        for (const QString& table : reader.tableNames()) {
            SCOPED_TRACE(table.toStdString());
            QString error;
            const std::vector<QStringList> exported = jet_fixtures::exportRows(sample, table, &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(r.rowsOf(table), static_cast<long long>(exported.size()));
            reader.openTable(table);
            const dao::TableDef def = db.tableDef(table);
            // A primary key becomes the row's id, which orders the rows: both sides in its order.
            std::vector<QStringList> expected = exported;
            // Without a primary key the rows are expected in the order of the export, which rowid
            // gives as the order of insertion.
            QString order = QStringLiteral("rowid");
            if (const dao::IndexDef* pk = def.index(QStringLiteral("PrimaryKey"))) {
                // Positions of the key fields among the sample's columns, in key order. The
                // exported rows are indexed by these positions, and they count binary columns too.
                std::vector<qsizetype> at;
                QStringList quoted;
                for (const QString& f : pk->fields) {
                    for (size_t jc = 0; jc < reader.columns().size(); ++jc)
                        if (reader.columns()[jc].name == f)
                            at.push_back(static_cast<qsizetype>(jc));
                    quoted << dao::SchemaSql::quote(f);
                }
                order = quoted.join(QLatin1Char(','));
                // Sorts the exported texts as the database sorts the stored values: key parts that
                // both read as numbers by value, others as text. As numbers 9 comes before 10,
                // while as text "10" would come first. Parts that are equal pass the decision on
                // to the next key field.
                std::stable_sort(expected.begin(), expected.end(), [&](const QStringList& a, const QStringList& b) {
                    for (qsizetype k : at) {
                        bool na = false, nb = false;
                        const double da = a[k].toDouble(&na), db = b[k].toDouble(&nb);
                        if (na && nb && da != db)
                            return da < db;
                        if (!(na && nb) && a[k] != b[k])
                            return a[k] < b[k];
                    }
                    return false;
                });
            }
            dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM ") + dao::SchemaSql::quote(table) +
                                                QStringLiteral(" ORDER BY ") + order);
            size_t n = 0;
            for (; !rs.eof(); rs.moveNext(), ++n) {
                // Stops before expected is read past its end if the output has too many rows; the
                // count after the loop catches too few.
                ASSERT_LT(n, expected.size());
                for (size_t jc = 0; jc < reader.columns().size(); ++jc) {
                    const QString name = reader.columns()[jc].name;
                    if (!def.field(name))
                        continue;  // a binary column, logged as not carried
                    // The stored value is fetched by name and the exported one by Jet position,
                    // because a dropped binary column shifts the positions in the output. An empty
                    // result means that the two agree.
                    const QString diff =
                        jet_fixtures::differs(rs.value(name), expected[n][static_cast<qsizetype>(jc)]);
                    EXPECT_TRUE(diff.isEmpty()) << "row " << n + 1 << " " << name.toStdString() << ": "
                                                << diff.toStdString();
                }
            }
            EXPECT_EQ(n, expected.size());
        }
    }
}

// Goes through one folder in stages: a run that is stopped, an attempt to open the unconverted
// file, the real conversion, and a repeat. Each stage starts from the files the one before it
// left.
TEST_F(LegacyConvert, FolderConversionKeepsTheJetOriginalAndSwapsWhole)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    const QString data = folder(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile::copy(sample, data + QStringLiteral("QsHyoka.mdb")));
    const QByteArray jetDigest = digestOf(sample);

    // Stopped just before the swap: the Jet file is left alone.
    const LegacyConvertResult stopped = ConvertJetInFolder(data, [](const QString&) { return false; });
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(filesIn(data), QStringList{QStringLiteral("QsHyoka.mdb")});
    EXPECT_EQ(digestOf(data + QStringLiteral("QsHyoka.mdb")), jetDigest);

    // Opened as it is, a Jet file is refused and stays as it was.
    try {
        dao::Database::open(data + QStringLiteral("QsHyoka.mdb"));
        ADD_FAILURE() << "a Jet file opened";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 3343);
    }
    EXPECT_EQ(digestOf(data + QStringLiteral("QsHyoka.mdb")), jetDigest);

    const LegacyConvertResult r = ConvertJetInFolder(data);
    ASSERT_TRUE(r.ok) << r.log.join('\n').toStdString();
    // The converted database takes over the old name and the untouched original gets ".jet" added;
    // no third file may remain.
    EXPECT_EQ(filesIn(data), (QStringList{QStringLiteral("QsHyoka.mdb"), QStringLiteral("QsHyoka.mdb.jet")}));
    EXPECT_EQ(digestOf(data + QStringLiteral("QsHyoka.mdb.jet")), jetDigest);
    // A folder run puts the file name in front of the table name, unlike the writer used alone, as
    // it can cover several files.
    EXPECT_EQ(r.rowsOf(QStringLiteral("QsHyoka.mdb/DateTest")), 6);
    {
        // The block closes the database before its digest is taken and the folder is converted
        // again.
        dao::Database db = dao::Database::open(data + QStringLiteral("QsHyoka.mdb"));
        EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("DateTest")});
    }
    // A second run finds the program's own file and changes nothing.
    const QByteArray converted = digestOf(data + QStringLiteral("QsHyoka.mdb"));
    // Having nothing to convert counts as success.
    EXPECT_TRUE(ConvertJetInFolder(data).ok);
    EXPECT_EQ(digestOf(data + QStringLiteral("QsHyoka.mdb")), converted);
}

TEST_F(LegacyConvert, FolderConversionRefusesBadInputAndLeavesIt)
{
    SKIP_WITHOUT_SAMPLE(sample, "DateTestDatabase.mdb");
    QFile in(sample);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray jet = in.readAll();
    // The header kept, the pages after the catalogue gone.
    const QByteArray truncated = jet.left(4096 * 3);
    struct Case {
        const char* what;
        QString name;
        QByteArray bytes;
    };
    // Both cases hold the same bytes. What differs is the name, with the second also in another
    // letter case, so both must be recognised as files to convert.
    const std::vector<Case> cases{
        {"damaged Jet file", QStringLiteral("QsMST.mdb"), truncated},
        {"damaged Jet file, older name", QStringLiteral("hyoka.MDB"), truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the listing below can hold only that case's file. The
        // name hides the fixture's folder() inside the loop.
        TempDir folder;
        QFile f(folder.file(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const LegacyConvertResult r = ConvertJetInFolder(folder.path());
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(r.log.isEmpty());
        // The first entry must already say which file failed, since one run can meet several.
        EXPECT_TRUE(r.log.first().startsWith(c.name + QStringLiteral(": "))) << r.log.join('\n').toStdString();
        EXPECT_EQ(filesIn(folder.path()), QStringList{c.name});
        EXPECT_EQ(digestOf(folder.file(c.name)), QCryptographicHash::hash(c.bytes, QCryptographicHash::Sha256));
    }
    // A file of such a name that is no Jet file is left for the opener to refuse.
    TempDir other;
    QFile f(other.file(QStringLiteral("QsHyoka.mdb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text, not a database");
    f.close();
    EXPECT_TRUE(ConvertJetInFolder(other.path()).ok);
    EXPECT_EQ(filesIn(other.path()), QStringList{QStringLiteral("QsHyoka.mdb")});
    // Asked directly for a file that is not Jet, the converter has to fail and say why, whereas
    // the folder run above passes over the same file and succeeds. No out.mdb may be left in
    // either case.
    const LegacyConvertResult direct = ConvertJetToSqlite(other.file(QStringLiteral("QsHyoka.mdb")), other.file(QStringLiteral("out.mdb")));
    EXPECT_FALSE(direct.ok);
    EXPECT_FALSE(direct.log.isEmpty());
    EXPECT_EQ(filesIn(other.path()), QStringList{QStringLiteral("QsHyoka.mdb")});
}

// Runs only when a Jet report database of the program's tables is supplied
// ($QS_JET_REPORT_DB): no such file may be shipped with the tests.
TEST_F(LegacyConvert, ASuppliedReportDatabaseOpensAtTheCurrentSchema)
{
    const QString supplied = qEnvironmentVariable("QS_JET_REPORT_DB");
    // A variable that points to a missing file skips the test just as an unset one does.
    if (supplied.isEmpty() || !QFileInfo::exists(supplied))
        GTEST_SKIP() << "no Jet report database supplied ($QS_JET_REPORT_DB)";
    const QString data = folder(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // Works on a copy, so the supplied database itself is not changed.
    ASSERT_TRUE(QFile::copy(supplied, data + QStringLiteral("QsHyoka.mdb")));
    const LegacyConvertResult r = ConvertJetInFolder(data);
    ASSERT_TRUE(r.ok) << r.log.join('\n').toStdString();
    // Needed besides r.ok, because a folder run also succeeds when it converts nothing. The kept
    // original shows that a conversion took place.
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("QsHyoka.mdb.jet")));

    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), false, true)) << boxes.texts().join('\n').toStdString();
    // Looks only for the presence of each table of the current schema, not at its columns.
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report))
        EXPECT_TRUE(db.tableExists(QString::fromLatin1(def->tableName))) << def->tableName;
    EXPECT_EQ(ReadVersionKey(db), MakeVersionKey(GetProgramVersion().major, GetProgramVersion().minor,
                                                 GetProgramVersion().revision));
    db.close();
}
