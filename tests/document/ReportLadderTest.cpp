// The report database's upgrade ladder on databases of older schemas, built
// here from column subsets of today's records.
#include "document/DbCreation.h"
#include "document/DbVersion.h"
#include "document/MstFixture.h"
#include "document/ReportLadder.h"
#include "document/UpgradeLadder.h"
#include "platform/dao/TableDef.h"
#include "records/SchemaRegistry.h"

#include <gmock/gmock.h>

#include <QMap>
#include <QSet>

namespace {

// An older report database: which tables it lacks and which columns its tables lack.
struct OldSchema {
    // Written to T_VERSION as the file's stamp. The stamp and the shape below are set
    // independently, so a test that pairs them wrongly describes a file no version ever had.
    int major, minor, revision;
    // Tables that makeOld leaves out altogether, so that a ladder step has to create them.
    QStringList absentTables;
    // Keyed by table name. Each column listed must exist in today's record of that table, which
    // makeOld asserts; a table without an entry is built with all its columns.
    QMap<QString, QStringList> absentColumns;
};

// Skipping empty parts lets the long lists below be joined from literals that end in a space, and
// makes an empty text give an empty list. laterSchema relies on the latter when a test passes ""
// for no aligned tables.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(' ', Qt::SkipEmptyParts);
}

const QStringList kTablesOf1_3 = words(
    "T_CHINTAI T_RYUBOKU T_RATE_ROW T_CHINRYO T_SHUEKIUTI T_SHYODAI T_DLIST T_RATE T_RATET T_JITEN "
    "T_SHUEKIUTINO2 T_CHINRYONO2 T_KYOYO T_SONOTA_KOJO T_MOKUROKU");

// Version 1.0.0: the columns that the named steps add were not there yet.
OldSchema schema1_0_0()
{
    // T_KAKUTI is missing here but not from the shared list, so the schemas from 1.1.17 on already
    // have it.
    OldSchema s{1, 0, 0, kTablesOf1_3 + QStringList{"T_KAKUTI"}, {}};
    // Never aligned later: exactly the columns the steps add.
    s.absentColumns["T_TREE"] = words("F_TOTI_TYPE F_CHILDREN F_SORT_NO F_SHOYUSHA_PRN_CHK F_KAKUTI_NO F_SHOYUSHA_LABEL");
    s.absentColumns["T_SETUMEN"] = words("F_FUKUIN_YAKU F_KENTIKU_KIJUN");
    // No row value survives in these columns: EveryStepSetsItsValuesFrom1_0_0 expects 0.0, 0 and 0
    // in them from a row that gives just its three codes.
    s.absentColumns["T_HIJUN"] = words("F_CHUYO_KAKAKU F_HYOKI_KBN F_KAISU");
    // Aligned later: the named additions and some of what the alignments add.
    s.absentColumns["T_MAN"] = words(
        "F_KAOKU_NO_GEN F_TATE_NO_SEN_GEN F_SHURUI_GEN F_KOZO_GEN F_KYOYU_BUNSI F_KYOYU_BUNBO F_SONOTA_GENKA_RITU "
        "F_GENKA_BUN F_YUKA_MEN_CALC F_HYOJUN_HIJUN F_KOBETU_RITU3 F_SIJO_RITU3 F_SISAN_KAKAKU F_HIJUN_KAKAKU "
        "F_KYOYU_BUNSI2 F_KYOYU_BUNBO2 F_YUKA_MEN_CALC2 F_MEN_TEXT F_MEN_TEXT_GEN F_TOKI_FREE F_GEN_FREE "
        "F_KOBETU_RITU2 F_KOTEI_CHK F_CHK_ZERO F_CHK_ZERO_GEN F_CHK_ZERO_CALC F_KOZO_SEN F_HAIGU_RITU");
    // F_KOBETU_RITU and F_KENTIKU_FUMEI must stay in the old table, because steps read them: the
    // first fills F_KOBETU_RITU2 and the second is carried over to T_KENTIKU.
    s.absentColumns["T_TATE"] = words(
        "F_KYOYU_BUNSI F_KYOYU_BUNBO F_SONOTA_GENKA_RITU F_GENKA_BUN F_YUKA_MEN_CALC F_MEN_TEXT F_MEN_TEXT_GEN "
        "F_TOKI_FREE F_GEN_FREE F_KOBETU_RITU2 F_KOTEI_CHK F_KENTIKU_BUN");
    // The two area numbers F_TISEKI and F_TISEKI_GEN stay, while the texts made from them,
    // F_TISEKI_BUN and F_TISEKI_GEN_BUN, are absent and have to be filled by the ladder.
    s.absentColumns["T_TOTI"] = words(
        "F_RUIKEI F_TISEKI_CALC F_SHAKUTI_RITU F_SIKITI_HANI_KAKAKU F_SIKITI_HANI_TISEKI F_CHK_ZERO F_CHK_ZERO_GEN "
        "F_TOKI_FREE F_GEN_FREE F_TISEKI_BUN F_TISEKI_GEN_BUN F_CHK_ZERO_CALC F_KOBETU_RITU2 F_KOTEI_CHK F_SIKITI_CHK");
    // F_IKKATU_KAKAKU is not listed because F_UTIWAKE_TOTAL takes its value from it: a stored 777
    // becomes 777.0.
    s.absentColumns["T_GROUP"] = words(
        "F_HIJUN_HOSEI_BUN F_KOBETU_RITU F_MEN_KBN F_SHOZAI_IT F_SHOZAI_IT_GEN F_TATE_NO_IT F_TATE_NO_IT_GEN "
        "F_MANSION_NAME F_TATE_YOTO F_KOSU F_KENTIKU_FUMEI F_KOZO_IT F_SIYO_IT F_SETUBI_IT F_HINTO "
        "F_KANRI_KETAI_BUN F_KANRI_JOKYO F_TOKKI_JIKO_BUN_IT F_KEIKA_RITU F_TEIRITU_KEI F_ZANKA_RITU F_GENKA_RITU "
        "F_YUKA_MEN F_YUKA_MEN_GEN F_MEN_TEXT F_MEN_TEXT_GEN F_IKKATU_CHK F_KOTEI_NENGO F_KOTEI_NEN F_JIREI_BUN "
        "F_SAIYO_GENKA_CHK F_KAN_GENKA F_TEIRITU_GENKA F_TEI_GENKA_HOSEI_RITU F_TEI_GENKA_RITU F_TEI_GENKA_NAIYO "
        "F_SONOTA_GENKA_RITU F_GENKA_BUN F_TATE_RITU F_TOTI_SIJO_RITU F_KOTEI_TITLE_NO F_TOKI_FREE F_GEN_FREE "
        "F_UTIWAKE_BUN F_UTIWAKE_TOTAL F_CHK_ZERO F_CHK_ZERO_GEN F_CHK_ZERO_CALC");
    // Taking away F_BUKKEN_CODE also shortens an index that names it, as makeOld filters index
    // fields too. EarlyStepsSetTheirValues checks that F_LINK_CODE's index has the column as its
    // second field afterwards.
    s.absentColumns["T_HYODAI"] = words(
        "F_JIKEN_NENGO_CODE2 F_JIKEN_NENGO2 F_JIKEN_NEN2 F_JIKEN_KIGO2 F_JIKEN_NO2 F_JIKEN_NENGO_CODE3 "
        "F_JIKEN_NENGO3 F_JIKEN_NEN3 F_JIKEN_KIGO3 F_JIKEN_NO3 F_JIKEN_NENGO_CODE4 F_JIKEN_NENGO4 F_JIKEN_NEN4 "
        "F_JIKEN_KIGO4 F_JIKEN_NO4 F_JIKEN_NENGO_CODE5 F_JIKEN_NENGO5 F_JIKEN_NEN5 F_JIKEN_KIGO5 F_JIKEN_NO5 "
        "F_BUKKEN_CODE F_PRINT_TANI F_SLASH_FLG F_ROUND_CHK F_ROUND_KBN F_ROUND1 F_ROUND2 F_ROUND3 F_ROUND4 "
        "F_ROUND5 F_ROUND6 F_ROUND7 F_TOKKI_FREE_CHK F_TOKKI_FREE F_SEIRI_KIGO F_SEIRI_NO F_MOKUTEKI_CHUKI "
        "F_PAGE_OFFSETY F_KENGAI_CHK F_SONOTA_KISAI_TXT F_TANTO_FONT_NAME F_TANTO_FONT_SIZE F_TANTO_FONT_BOLD "
        "F_HOSEI_BUN_FONT_SIZE F_KISO_BKN_TITLE F_TOTEN_CHK");
    // F_KENTIKU_FUMEI is absent here but present in T_TATE, which is the state before the value is
    // copied from the building to this table.
    s.absentColumns["T_KENTIKU"] = words("F_TUIKI_BUN F_DATE_TYPE F_KENTIKU_FUMEI");
    // The era, year, month and day columns of the date remain, since F_JITEN_YYYYMMDD is worked
    // out from them.
    s.absentColumns["T_HYOJUN"] =
        words("F_HOSEI_BUN F_TETE_BUN F_SARA_BUN F_TOTI_RIYU_BUN F_SARA_RIYU_BUN F_TAIZEN_RITU F_JITEN_YYYYMMDD");
    // F_SIKITI_KAKAKU remains as the source of F_TOTI_SIKITI_KAKAKU.
    s.absentColumns["T_SIKITI"] = words(
        "F_SHAKUTI_RITU F_TISEKI_CHK F_KYOYU_BUNSI F_KYOYU_BUNBO F_TOTI_SIJO_RITU F_TOTI_SIKITI_KAKAKU F_HANI_RITU");
    s.absentColumns["T_KANI"] = words(
        "F_TISEI F_KOUTEISA F_SETUMEN_KANKEI F_SIKITI_WARI F_SEKKEI_RYOHI F_TAINO_NENGO_CODE F_TAINO_NENGO "
        "F_TAINO_NEN F_TAINO_TUKI F_TAINO_HI F_KAISO_RITU F_ITI_RITU F_HINTO_RITU F_KANRI_TEXT F_SHUZEN_TEXT");
    return s;
}

// The columns that early steps add and that today's records no longer have.
const QMap<QString, QStringList> kLegacyAfter1_0_0{
    {"T_MAN", words("F_SHOZAI_IT_GEN F_TATE_NO_IT_GEN F_KIBO_YAKU F_MAGUTI_YAKU F_MAGUTI2 F_OKUYUKI_YAKU "
                    "F_OKUYUKI2 F_HINTO F_HOSHU_KANRI F_MEN_KBN")},
};

// A later version: tables created by newer steps are missing, and the last
// column of each table that a newer step aligns.
OldSchema laterSchema(int major, int minor, int revision, QStringList absentTables, const char* alignedTables)
{
    // Starts with no absent columns; the loop adds one for each aligned table, and none when the
    // text is empty.
    OldSchema s{major, minor, revision, std::move(absentTables), {}};
    // One missing column per table is enough to show that the alignment of that table ran, because
    // the finished schema is compared column by column with a new database.
    for (const QString& t : words(alignedTables)) {
        // Every name passed in has to be a table of the report registry, as the definition found
        // is used at once.
        const schema::TableDef* def = schema::findTable(schema::DbKind::Report, t);
        // Takes the last column in the order of today's record, so the column left out moves along
        // when a record gains a new one at its end.
        s.absentColumns[t] = QStringList{QString::fromLatin1(def->columns[def->columnCount - 1].name)};
    }
    return s;
}

struct ColumnType {
    QString name;
    dao::FieldType type;
    bool operator==(const ColumnType&) const = default;
};

// Tables with their column types by name and their indexes with fields in key order.
struct SchemaShape {
    // Sorted by name, so two databases compare equal even if the ladder appended a column that a
    // new database has in the middle.
    QMap<QString, QMap<QString, dao::FieldType>> columns;
    // The field list keeps its order, unlike the columns, because the order of an index's fields
    // decides which lookups it can serve. A table without indexes gets no entry here and reads
    // back as an empty map.
    QMap<QString, QMap<QString, QStringList>> indexes;
};

// Reads the shape from the database itself and not from the registry, so it shows what the steps
// really left behind. Both sides of the comparison go through it.
SchemaShape shapeOf(dao::Database& db)
{
    SchemaShape s;
    for (const QString& t : db.tableNames()) {
        const dao::TableDef def = db.tableDef(t);
        for (const dao::FieldDef& f : def.fields)
            s.columns[t][f.name] = f.type;
        for (const dao::IndexDef& ix : def.indexes)
            s.indexes[t][ix.name] = ix.fields;
    }
    return s;
}

// Each test builds an old file with makeOld, adds rows through db, then drives the ladder in one
// of three ways: reopen for the whole opening path, runThrough for a part of the steps, or a
// direct call of a single function. The values are then read back with text or column. The
// connection db and the recorded message boxes come from the base fixture.
class ReportLadder : public MstTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, since the folders and the template placed below belong to
        // it.
        MstTest::SetUp();
        putTemplate();
        reports = folder("Data");
        ASSERT_TRUE(QDir().mkpath(reports));
    }

    // The folder name has to end in a separator, as the file name is appended directly.
    QString path() const { return reports + "QsHyoka.mdb"; }

    // Writes the old database with its stamp; db stays open on it.
    void makeOld(const OldSchema& old)
    {
        // A test that loops calls this again while db is still open on the last round's file, so
        // the connection is closed before the file is removed.
        CloseDB(db);
        // The result is ignored on purpose of the first call, where there is no file yet to
        // remove.
        QFile::remove(path());
        db = dao::Database::create(path());
        // The version table has a definition of its own and is made before the report tables, so
        // that the stamp can be written first.
        CreateTableFromCls(db, schema::versionTable());
        // The three parts are bound as text, the same form setStamp uses. This inserts the one row
        // that setStamp later updates.
        db.execute("INSERT INTO T_VERSION (F_MAJOR, F_MINOR, F_REVISION) VALUES (?, ?, ?)",
                   {vb::Variant(QString::number(old.major)), vb::Variant(QString::number(old.minor)),
                    vb::Variant(QString::number(old.revision))});
        // Goes from today's registry downwards: whatever an OldSchema does not name is built as it
        // is now. A newly added table or column therefore appears in these old files until it is
        // listed as absent.
        for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
            const QString name = QString::fromLatin1(def->tableName);
            if (old.absentTables.contains(name))
                continue;
            // A separate definition, which can be cut down without changing the registry's own.
            dao::TableDef t = schema::toDaoTableDef(*def);
            const QStringList absent = old.absentColumns.value(name);
            // Catches a misspelt or since removed name, which would otherwise leave the column in
            // place and make the test prove nothing. ASSERT_TRUE needs a function returning void
            // and leaves just makeOld, not the test that called it.
            for (const QString& c : absent)
                ASSERT_TRUE(t.field(c)) << name.toStdString() << " has no " << c.toStdString();
            // Columns are dropped from the definition before the table is created, so no row or
            // ALTER is involved.
            std::erase_if(t.fields, [&](const dao::FieldDef& f) { return absent.contains(f.name); });
            // An index must not name a column the table lacks. For 1.0.0, T_HYODAI has no
            // F_BUKKEN_CODE, so an index over F_LINK_CODE and F_BUKKEN_CODE is created over
            // F_LINK_CODE alone.
            for (dao::IndexDef& ix : t.indexes)
                ix.fields.removeIf([&](const QString& f) { return absent.contains(f); });
            db.createTable(t);
        }
    }

    // Runs the ladder's steps up to and including the version, as a program of that version would.
    bool runThrough(int major, int minor, int revision)
    {
        // Bounds the steps from above; the starting version is whatever makeOld or setStamp wrote.
        // The keys are strings and are compared as such.
        const QString last = MakeVersionKey(major, minor, revision);
        std::vector<LadderStep> steps;
        // Filters the whole list and does not stop at the first higher version, because 2014.2.19
        // is listed after 2014.8.28. With 2014.3.0 as the limit it would still be picked up. The
        // steps kept stay in the ladder's own order.
        for (LadderStep& s : ReportLadderSteps(false)) {
            if (MakeVersionKey(s.major, s.minor, s.revision) <= last)
                steps.push_back(std::move(s));
        }
        return RunUpgradeLadder(db, steps);
    }
    // Moves the stamp without touching tables or rows, so that steps the file has already been
    // through can be run over it again. The UPDATE has no condition, as makeOld puts a single row
    // in the table.
    void setStamp(int major, int minor, int revision)
    {
        db.execute("UPDATE T_VERSION SET F_MAJOR = ?, F_MINOR = ?, F_REVISION = ?",
                   {vb::Variant(QString::number(major)), vb::Variant(QString::number(minor)),
                    vb::Variant(QString::number(revision))});
    }
    // Goes through the real opening path, which runs whatever part of the ladder the stamp calls
    // for. The closing matters: the file is opened anew and not through a connection that may
    // already know it. toten is the opener's option that ends up in F_TOTEN_CHK.
    bool reopen(bool toten = false)
    {
        CloseDB(db);
        return OpenProjectDB(db, reports, "H", false, toten);
    }
    QString text(const QString& sql)
    {
        const QStringList c = column(sql);
        return c.isEmpty() ? QString("<none>") : c.first();
    }

    // The yardstick for upgraded files: the shape of a database made by the program's own creation
    // code, read from disk.
    SchemaShape freshShape()
    {
        // A folder apart from reports, so that the new database and the old one under test never
        // share a file name.
        const QString other = folder("Fresh");
        QDir().mkpath(other);
        CreateHyokaDB(other);
        dao::Database fresh = dao::Database::open(other + "QsHyoka.mdb");
        return shapeOf(fresh);
    }

    // Folder of the database under test, ending in a separator; set once in SetUp.
    QString reports;
};

}  // namespace

TEST_F(ReportLadder, HasEveryStepInItsOrder)
{
    // Holds a version once for a run of adjacent steps with the same number, since one version may
    // have several steps.
    std::vector<QString> versions;
    for (const LadderStep& s : ReportLadderSteps(false)) {
        const QString key = MakeVersionKey(s.major, s.minor, s.revision);
        if (versions.empty() || versions.back() != key)
            versions.push_back(key);
    }
    // Counts versions, not steps. A new version in the ladder has to raise this number and, if it
    // comes last, the expected end below.
    EXPECT_EQ(versions.size(), 109u);
    EXPECT_EQ(versions.front(), MakeVersionKey(1, 0, 1));
    EXPECT_EQ(versions.back(), MakeVersionKey(2022, 9, 12));
    // Ascending but for 2014.2.19, listed after 2014.8.28.
    for (std::size_t i = 1; i < versions.size(); ++i) {
        // The out-of-place version is tied to its exact neighbour. The version after it is
        // compared with nothing, because being higher than 2014.2.19 would not show that it is
        // higher than 2014.8.28.
        if (versions[i] == MakeVersionKey(2014, 2, 19)) {
            EXPECT_EQ(versions[i - 1], MakeVersionKey(2014, 8, 28));
        } else if (versions[i - 1] != MakeVersionKey(2014, 2, 19)) {
            EXPECT_LT(versions[i - 1], versions[i]);
        }
    }
}

TEST_F(ReportLadder, OldSchemasBecomeTheSchemaOfANewDatabase)
{
    // Read once before the loop, as it does not depend on the old schema.
    const SchemaShape fresh = freshShape();
    struct Case {
        OldSchema old;
        QMap<QString, QStringList> legacy;
    };
    // Four starting points, from the oldest to one that lacks a single column. The legacy map
    // names columns that a file of that age ends up with in addition to today's; it is filled for
    // 1.0.0 alone.
    const std::vector<Case> cases{
        {schema1_0_0(), kLegacyAfter1_0_0},
        {laterSchema(1, 2, 33, kTablesOf1_3,
                     "T_HYODAI T_GROUP T_TOTI T_TATE T_MAN T_KANI T_SIKITI T_HYOJUN T_OPTION T_YUKAMEN T_KENTIKU "
                     "T_SHUEKI"),
         {}},
        {laterSchema(2014, 2, 13, words("T_MOKUROKU"), "T_GROUP T_HYODAI T_KANI T_TOTI T_TATE T_MAN T_KYOYO T_KENTIKU"),
         {}},
        {laterSchema(2021, 3, 21, {}, "T_HYODAI"), {}},
    };
    for (const Case& c : cases) {
        // Names the starting version in each failure message, since the checks below are the same
        // for all cases.
        SCOPED_TRACE(MakeVersionKey(c.old.major, c.old.minor, c.old.revision).toStdString());
        makeOld(c.old);
        ASSERT_TRUE(reopen());
        const SchemaShape got = shapeOf(db);
        // Compared as joined text so that a failure prints the table names. The loop below walks
        // the new database's tables, so an extra table in the upgraded file would show up here and
        // nowhere else.
        EXPECT_EQ(got.columns.keys().join(' ').toStdString(), fresh.columns.keys().join(' ').toStdString());
        for (auto t = fresh.columns.begin(); t != fresh.columns.end(); ++t) {
            // A copy, because the legacy columns are taken out of it before the count is compared.
            QMap<QString, dao::FieldType> have = got.columns.value(t.key());
            // remove returns 1 when the column was there, so this also demands that the early
            // steps did add it.
            for (const QString& legacy : c.legacy.value(t.key()))
                EXPECT_EQ(have.remove(legacy), 1) << t.key().toStdString() << "." << legacy.toStdString();
            for (auto f = t.value().begin(); f != t.value().end(); ++f) {
                EXPECT_TRUE(have.contains(f.key())) << t.key().toStdString() << "." << f.key().toStdString();
                // Cast to int so that a failure prints readable numbers. A missing column yields a
                // default type here, which is why its presence is checked separately.
                EXPECT_EQ(static_cast<int>(have.value(f.key())), static_cast<int>(f.value()))
                    << t.key().toStdString() << "." << f.key().toStdString();
            }
            // Every column of the new database was found above, so an equal count means there is
            // no surplus one.
            EXPECT_EQ(have.size(), t.value().size()) << t.key().toStdString();
            // A table missing from either map gives an empty one, so tables without indexes pass
            // as equal.
            const auto gotIx = got.indexes.value(t.key());
            const auto freshIx = fresh.indexes.value(t.key());
            EXPECT_EQ(gotIx.keys(), freshIx.keys()) << t.key().toStdString();
            for (auto ix = freshIx.begin(); ix != freshIx.end(); ++ix)
                EXPECT_EQ(gotIx.value(ix.key()).join(',').toStdString(), ix.value().join(',').toStdString())
                    << t.key().toStdString() << " " << ix.key().toStdString();
        }
        // The stamp must be the running program's version, not that of the last step.
        EXPECT_EQ(text("SELECT F_MAJOR || '.' || F_MINOR || '.' || F_REVISION FROM T_VERSION"),
                  QString("%1.%2.%3")
                      .arg(GetProgramVersion().major)
                      .arg(GetProgramVersion().minor)
                      .arg(GetProgramVersion().revision));
        // An upgrade that shows a message fails the test even if its schema came out right.
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
    }
}

// The older program's file of the current stamp gains the storage indexes on
// its first open and nothing else; from then on an open leaves it as it is.
TEST_F(ReportLadder, ACurrentStampRunsNoStep)
{
    // Today's full schema with the last step's version as its stamp, so there is nothing left for
    // the ladder to do.
    makeOld(laterSchema(2022, 9, 12, {}, ""));
    // The 0 serves as a witness: the file is opened with the punctuation option on, so a step that
    // ran would turn it into 1.
    db.execute("INSERT INTO T_HYODAI (F_CODE, F_LINK_CODE, F_TOTEN_CHK) VALUES (1, 1, 0)");
    const QString stamp = text("SELECT F_MAJOR || '.' || F_MINOR || '.' || F_REVISION FROM T_VERSION");
    // Tables made from the records alone do not have the storage indexes, which makes the check
    // after the opening meaningful.
    EXPECT_FALSE(db.tableDef("T_TREE").index("F_PARENT_NO"));
    ASSERT_TRUE(reopen(true));
    EXPECT_TRUE(db.tableDef("T_TREE").index("F_PARENT_NO"));
    // The stamp is left as found and not rewritten.
    EXPECT_EQ(text("SELECT F_MAJOR || '.' || F_MINOR || '.' || F_REVISION FROM T_VERSION"), stamp);
    EXPECT_EQ(text("SELECT F_TOTEN_CHK FROM T_HYODAI"), "0");
    // The connection is closed before the bytes are read, both here and after the second opening,
    // so that what is compared is the file at rest.
    CloseDB(db);
    const QByteArray before = fileContents(path());
    ASSERT_TRUE(OpenProjectDB(db, reports, "H", false, true));
    CloseDB(db);
    EXPECT_EQ(fileContents(path()), before);
}

// A node's children are found by their parent, and the site values of a
// report's buildings read from an index, not from the whole tree or each row.
TEST_F(ReportLadder, LookupsByParentAndSiteValuesUseTheStorageIndexes)
{
    // Starts from 1.0.0 so that the indexes are shown to exist on tables that went through the
    // whole ladder too.
    makeOld(schema1_0_0());
    ASSERT_TRUE(reopen());
    // Returns SQLite's query plan as text. The fourth column of EXPLAIN QUERY PLAN, number 3,
    // describes the step and names the index it uses.
    const auto plan = [&](const QString& sql) {
        QStringList steps;
        for (dao::Recordset rs = db.openSnapshot("EXPLAIN QUERY PLAN " + sql); !rs.eof(); rs.moveNext())
            steps << rs.value(3).toString();
        return steps.join('\n').toStdString();
    };
    // Storage indexes are named per table, as the tables' own are.
    EXPECT_THAT(plan("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = 1 AND F_PARENT_NO = 2 AND F_HYOKA_CHK = 1 "
                     "ORDER BY F_ROW"),
                testing::HasSubstr("T_TREE.F_PARENT_NO"));
    // The same index has to serve a lookup that gives the parent without F_LINK_CODE.
    EXPECT_THAT(plan("SELECT F_CODE, F_CHILDREN FROM T_TREE WHERE F_PARENT_NO = 2"),
                testing::HasSubstr("T_TREE.F_PARENT_NO"));
    // SQLite says COVERING INDEX when all the columns a query needs are in the index, so the rows
    // themselves are not read. Adding a column to this query that the index lacks would lose that.
    for (const char* table : {"T_TATE", "T_MAN"})
        EXPECT_THAT(plan(QString("SELECT F_BUKKEN_CODE, F_SIKITI_KAKAKU FROM %1 WHERE F_LINK_CODE = 1").arg(table)),
                    testing::HasSubstr(QString("COVERING INDEX %1.F_SIKITI_KAKAKU").arg(table).toStdString()));
}

TEST_F(ReportLadder, EarlyStepsSetTheirValues)
{
    makeOld(schema1_0_0());
    // Rates of 0.5 are neither the 0.0 nor the 1.0 that steps write, so any change to them is
    // visible.
    db.execute("INSERT INTO T_MAN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KOBETU_RITU, F_SIJO_RITU) VALUES (1, 1, 5, 0.5, 0.5)");
    db.execute("INSERT INTO T_HYODAI (F_CODE, F_LINK_CODE) VALUES (1, 1)");
    // The root node: its code 9 is expected in T_HYODAI's F_BUKKEN_CODE, and its title is expected
    // to be replaced.
    db.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_TITLE) VALUES (9, 1, 0, ?)",
               {vb::Variant(QString("総括"))});
    // Stops at 1.2.6 to see values that later steps overwrite.
    ASSERT_TRUE(runThrough(1, 2, 6));
    EXPECT_EQ(text("SELECT F_KYOYU_BUNSI || '/' || F_KYOYU_BUNBO FROM T_MAN"), "0.0/0.0");
    // 1.0.6 sets the existing rates, not the new columns ending in 3.
    EXPECT_EQ(text("SELECT F_KOBETU_RITU || '/' || F_SIJO_RITU FROM T_MAN"), "1.0/1.0");
    EXPECT_NE(text("SELECT F_KOBETU_RITU3 FROM T_MAN"), "1.0");
    // Joining with || gives NULL as soon as one part is NULL, so "00[]" shows that the numbers
    // were set to 0 and the text to an empty string.
    EXPECT_EQ(text("SELECT F_JIKEN_NENGO_CODE2 || F_JIKEN_NEN5 || '[' || F_JIKEN_NO5 || ']' FROM T_HYODAI"), "00[]");
    EXPECT_EQ(text("SELECT F_MOKUTEKI_CHUKI FROM T_HYODAI"), "現況欄に記載のない事項については，ほぼ登記簿記載と同じ");
    // The code of the type 0 node in T_TREE, 9, and not the report's own code 1.
    EXPECT_EQ(text("SELECT F_BUKKEN_CODE FROM T_HYODAI"), "9");
    // The index was created over F_LINK_CODE alone, as the second column did not exist in the old
    // file.
    EXPECT_EQ(db.tableDef("T_HYODAI").index("F_LINK_CODE")->fields, (QStringList{"F_LINK_CODE", "F_BUKKEN_CODE"}));
    EXPECT_EQ(text("SELECT F_TITLE FROM T_TREE"), "評価書");

    // Puts the file at 1.2.6 so that the opening continues from there. The wording checked above
    // then changes from 登記簿記載 to 登記記載.
    setStamp(1, 2, 6);
    ASSERT_TRUE(reopen());
    EXPECT_EQ(text("SELECT F_MOKUTEKI_CHUKI FROM T_HYODAI"), "現況欄に記載のない事項については，ほぼ登記記載と同じ");
}

// Every value a step sets, read after the whole ladder over a database of
// 1.0.0 that holds one row in each table the steps write (a later step's value
// where it overrides an earlier one's).
TEST_F(ReportLadder, EveryStepSetsItsValuesFrom1_0_0)
{
    makeOld(schema1_0_0());
    // Decodes the literals as UTF-8, because many of the statements carry Japanese text.
    const auto put = [&](const char* sql, dao::Params params = {}) { db.execute(QString::fromUtf8(sql), params); };
    // One node each of type 0, 1 and 3, all with F_MOKUTEKI_PRN 1 and F_GAIKYO_PRN 0. Afterwards
    // F_GAIKYO_PRN is 1 for the type 1 node and still 0 for the other two, and just the title 総括
    // has changed.
    put("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_TITLE, F_MOKUTEKI_PRN, F_GAIKYO_PRN) VALUES "
        "(1, 1, 0, '総括', 1, 0), (2, 1, 1, 'G', 1, 0), (3, 1, 3, '1', 1, 0)");
    put("INSERT INTO T_HYODAI (F_CODE, F_LINK_CODE) VALUES (1, 1)");
    // The price 300 leads to F_KOTEI_CHK 1, while the building below with price 0 gets 0. F_KOZO
    // is the source of F_KOZO_SEN.
    put("INSERT INTO T_MAN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KOBETU_RITU, F_SIJO_RITU, F_KOTEI_KAKAKU, F_KOZO) "
        "VALUES (1, 1, 4, 0.5, 0.5, 300, 'RC')");
    // The rate 0.9 must reach F_KOBETU_RITU2 unchanged, which tells a copy from a fixed 1.0. The 2
    // in F_KENTIKU_FUMEI is expected in the T_KENTIKU row with the same F_BUKKEN_CODE, 3.
    put("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KOBETU_RITU, F_KOTEI_KAKAKU, F_KENTIKU_FUMEI) "
        "VALUES (1, 1, 3, 0.9, 0, 2)");
    put("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (1, 1, 3)");
    // The area 123.5 gives the text 123.50㎡, and the 0 gives an empty text.
    put("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_TISEKI, F_TISEKI_GEN, F_KOTEI_KAKAKU) "
        "VALUES (1, 1, 5, 123.5, 0, 10)");
    // 平成 31 is 1988 + 31 = 2019, so the four date columns become 2019/04/30. F_JIREI_KBN goes from
    // 3 to 2.
    put("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_KBN, F_JITEN_NENGO, F_JITEN_NEN, "
        "F_JITEN_TUKI, F_JITEN_HI) VALUES (1, 1, 6, 3, '平成', 31, 4, 30)");
    put("INSERT INTO T_HIJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (1, 1, 2)");
    put("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_IKKATU_KAKAKU) VALUES (1, 1, 2, 777)");
    put("INSERT INTO T_KANI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (1, 1, 4)");
    put("INSERT INTO T_SETUMEN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (1, 1, 5)");
    put("INSERT INTO T_SIKITI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SIKITI_KAKAKU) VALUES (1, 1, 3, 555)");
    // Option rows are recognised by number and name, so these pair them as the steps expect. The
    // start values are chosen to differ from the result where a step changes them: row 5 goes from
    // -1 to 1, row 12 from -1 to 0, and row 16 from 3 and -1 to 0 and 0.
    const struct {
        std::int32_t code, row;
        const char* naiyo;
        std::int32_t settei, round;
    } options[] = {{1, 14, "市場性修正率", 0, 0},   {2, 16, "耐用年数", 3, -1},      {3, 8, "時点修正率", -1, 0},
                   {4, 12, "個別格差", -1, 0},      {5, 5, "評価額", -1, 0},         {6, 20, "競売市場性修正率", -1, 0},
                   {7, 29, "床面積合計印字", 0, 0}, {8, 28, "構成割合", 5, 0},       {9, 3, "建物の価格", -1, 0}};
    // F_WASEKI starts as 7 in all nine rows, which shows which of them a step touches: row 8 ends
    // with 0, the others keep 7. The tenth row expected below, 経過年数, is added by the ladder.
    for (const auto& o : options)
        put("INSERT INTO T_OPTION (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_NAIYO, F_SETTEI1, F_ROUND, F_WASEKI) "
            "VALUES (?, 1, 2, ?, ?, ?, ?, 7)",
            {vb::Variant(o.code), vb::Variant(o.row), vb::Variant(QString::fromUtf8(o.naiyo)), vb::Variant(o.settei),
             vb::Variant(o.round)});

    ASSERT_TRUE(reopen());
    // The queries join columns with ||, which turns NULL into a NULL result, so each expected text
    // also proves that none of its columns was left unset. F_SEKKEI_RYOHI is meant to stay NULL
    // and is therefore wrapped in IFNULL. Real numbers appear with their decimal, as in 0.0, and
    // integers without.
    const struct {
        const char* sql;
        const char* value;
    } expected[] = {
        // T_MAN: 1.0.1 then 1.0.2 on the shares, 1.0.6 on the existing rates, 1.0.7, 1.2.17, 1.2.23, 1.3.16, 1.3.32.
        {"SELECT F_KAOKU_NO_GEN || F_TATE_NO_SEN_GEN || F_SHURUI_GEN || F_KOZO_GEN || '|' || F_KYOYU_BUNSI || '/' || "
         "F_KYOYU_BUNBO FROM T_MAN", "|0.0/0.0"},
        {"SELECT F_SONOTA_GENKA_RITU || '|' || F_GENKA_BUN || '|' || F_HYOJUN_HIJUN || '|' || F_KOBETU_RITU || '/' || "
         "F_SIJO_RITU || '|' || F_SISAN_KAKAKU || '/' || F_HIJUN_KAKAKU FROM T_MAN", "0.0||0.0|1.0/1.0|0.0/0.0"},
        {"SELECT F_KYOYU_BUNSI2 || '/' || F_KYOYU_BUNBO2 || '|' || F_YUKA_MEN_CALC2 || '|' || F_TOKI_FREE || "
         "F_GEN_FREE || '|' || F_KOBETU_RITU2 || '|' || F_KOTEI_CHK FROM T_MAN", "1.0/1.0|0.0||1.0|1"},
        {"SELECT F_CHK_ZERO || F_CHK_ZERO_GEN || F_CHK_ZERO_CALC || '|' || F_KOZO_SEN FROM T_MAN", "111|RC"},
        {"SELECT F_SHOZAI_IT_GEN || F_TATE_NO_IT_GEN || F_KIBO_YAKU || F_MAGUTI_YAKU || F_OKUYUKI_YAKU || F_HINTO || "
         "F_HOSHU_KANRI || '|' || F_MAGUTI2 || '/' || F_OKUYUKI2 || '|' || F_MEN_KBN FROM T_MAN", "|0.0/0.0|0"},
        // T_TATE: 1.0.2, 1.0.4, 1.2.1, 1.2.17 (from its own rate), 1.2.23, 1.3.16.
        {"SELECT F_KYOYU_BUNSI || '/' || F_KYOYU_BUNBO || '|' || F_SONOTA_GENKA_RITU || '|' || F_GENKA_BUN || "
         "F_TOKI_FREE || F_GEN_FREE || '|' || F_KOBETU_RITU2 || '|' || F_KOTEI_CHK || '|' || F_CHK_ZERO || "
         "F_CHK_ZERO_GEN || F_CHK_ZERO_CALC FROM T_TATE", "0.0/0.0|0.0||0.9|0|111"},
        // T_KENTIKU: 1.0.3, 1.0.9, 1.2.0 (the building's F_KENTIKU_FUMEI).
        {"SELECT F_TUIKI_BUN || '|' || F_DATE_TYPE || '|' || F_KENTIKU_FUMEI FROM T_KENTIKU", "||2"},
        // T_TREE: 1.0.3, 1.0.10, 1.1.4, 1.1.7, 1.2.11, 1.2.18 (group nodes only).
        {"SELECT group_concat(F_TOTI_TYPE || F_CHILDREN || F_SORT_NO || ',' || F_TITLE || ',' || F_KAKUTI_NO || ',' || "
         "F_SHOYUSHA_LABEL || ',' || F_GAIKYO_PRN, ';') FROM (SELECT * FROM T_TREE ORDER BY F_CODE)",
         "000,評価書,a,所有者,0;000,G,a,所有者,1;000,1,a,所有者,0"},
        // T_HYOJUN: 1.0.4, 1.1.2, 1.1.51, 1.2.30.
        {"SELECT F_HOSEI_BUN || '|' || F_JIREI_KBN || '|' || F_TAIZEN_RITU || '|' || F_JITEN_YYYYMMDD FROM T_HYOJUN",
         "|2|0.0|2019/04/30"},
        // T_TOTI: 1.0.4, 1.0.6, 1.1.40, 1.2.1, 1.2.10, 1.2.17, 1.2.23, 1.3.36.
        {"SELECT F_RUIKEI || '|' || F_TISEKI_CALC || '|' || F_SHAKUTI_RITU || '|' || F_CHK_ZERO || F_CHK_ZERO_GEN || "
         "F_CHK_ZERO_CALC || '|' || F_TOKI_FREE || F_GEN_FREE FROM T_TOTI", "0|0.0|1.0|111|"},
        {"SELECT F_TISEKI_BUN || '|' || F_TISEKI_GEN_BUN || '|' || F_KOBETU_RITU2 || '|' || F_KOTEI_CHK || '|' || "
         "F_SIKITI_CHK FROM T_TOTI", "123.50㎡||1.0|1|0"},
        {"SELECT F_CHUYO_KAKAKU || '|' || F_HYOKI_KBN || '|' || F_KAISU FROM T_HIJUN", "0.0|0|0"},
        // T_GROUP: 1.0.6, 1.0.9, 1.0.11, 1.1.15, 1.1.30, 1.1.51, 1.2.1, 1.2.2, 1.3.0, 1.3.16.
        {"SELECT F_HIJUN_HOSEI_BUN || '|' || F_KOBETU_RITU || '|' || F_MEN_KBN || '|' || F_SAIYO_GENKA_CHK || '/' || "
         "F_KAN_GENKA || '|' || F_TATE_RITU || '/' || F_TOTI_SIJO_RITU FROM T_GROUP", "|1.0|0|0/0.0|0.0/0.0"},
        {"SELECT F_KOTEI_TITLE_NO || '|' || F_TOKI_FREE || F_GEN_FREE || F_UTIWAKE_BUN || '|' || F_UTIWAKE_TOTAL || "
         "'|' || F_CHK_ZERO || F_CHK_ZERO_GEN || F_CHK_ZERO_CALC FROM T_GROUP", "１||777.0|111"},
        // T_KANI: 1.0.6 (F_SEKKEI_RYOHI not set), 1.0.7.
        {"SELECT F_TISEI || F_KOUTEISA || F_SETUMEN_KANKEI || F_SIKITI_WARI || F_TAINO_NENGO || '|' || "
         "F_TAINO_NENGO_CODE || F_TAINO_NEN || F_TAINO_TUKI || F_TAINO_HI || '|' || IFNULL(F_SEKKEI_RYOHI, '<null>') "
         "|| '|' || F_KAISO_RITU || '/' || F_ITI_RITU || '/' || F_HINTO_RITU FROM T_KANI",
         "|0000|<null>|1.0/1.0/1.0"},
        {"SELECT F_FUKUIN_YAKU || '|' || F_KENTIKU_KIJUN FROM T_SETUMEN", "|"},
        // T_HYODAI: 1.0.9, 1.0.12, 1.1.14, 1.2.0, 1.2.1, 1.2.6 and 1.3.72, 1.2.28, 1.3.41, 1.3.56, 2014.4.14,
        // 2014.5.9, 2022.9.12.
        {"SELECT F_JIKEN_NENGO_CODE2 || F_JIKEN_NEN3 || F_JIKEN_NENGO_CODE4 || F_JIKEN_NEN5 || '|' || F_JIKEN_NENGO2 || "
         "F_JIKEN_KIGO3 || F_JIKEN_NO4 || F_JIKEN_NO5 || '|' || F_BUKKEN_CODE || '|' || F_PRINT_TANI || '|' || "
         "F_SLASH_FLG FROM T_HYODAI", "0000||1|0|0"},
        {"SELECT F_ROUND_CHK || F_ROUND_KBN || '|' || F_ROUND1 || '/' || F_ROUND7 || '|' || F_TOKKI_FREE_CHK || '|' || "
         "F_TOKKI_FREE || '|' || F_PAGE_OFFSETY || '|' || F_KENGAI_CHK || '|' || F_SONOTA_KISAI_TXT FROM T_HYODAI",
         "00|0.0/0.0|0||0.0|0|"},
        {"SELECT F_MOKUTEKI_CHUKI FROM T_HYODAI", "現況欄に記載のない事項については，ほぼ登記記載と同じ"},
        {"SELECT F_TANTO_FONT_NAME || '/' || F_TANTO_FONT_SIZE || '/' || F_TANTO_FONT_BOLD || '|' || "
         "F_HOSEI_BUN_FONT_SIZE || '/' || F_KISO_BKN_TITLE || '|' || F_TOTEN_CHK FROM T_HYODAI", "ＭＳ 明朝/16/0|0.0/0|0"},
        // T_SIKITI: 1.0.12, 1.2.21, 1.2.24.
        {"SELECT F_SHAKUTI_RITU || '|' || F_TISEKI_CHK || '|' || F_KYOYU_BUNSI || '/' || F_KYOYU_BUNBO || '|' || "
         "F_TOTI_SIJO_RITU || '|' || F_HANI_RITU || '|' || F_TOTI_SIKITI_KAKAKU FROM T_SIKITI",
         "1.0|0|1.0/1.0|1.0|1.0|555.0"},
        // T_OPTION: 1.1.5, 1.1.37 and 1.2.0, 1.2.31 then 1.3.17, 1.3.15 then 1.3.17, 1.4.16, 1.4.20, 1.5.41,
        // 2014.6.6, 2014.8.28, 2016.12.6.
        {"SELECT group_concat(F_ROW || ',' || F_NAIYO || ',' || F_SETTEI1 || ',' || F_ROUND || ',' || F_WASEKI, ';') "
         "FROM (SELECT * FROM T_OPTION ORDER BY F_CODE)",
         "14,市場性修正率,1,0,7;16,耐用年数,0,0,7;8,時点修正率,0,0,0;12,個別格差,0,0,7;5,評価額,1,0,7;"
         "20,競売市場性修正率,0,0,7;29,床面積,0,0,7;28,構成割合,0,0,7;3,建物の価格,1,0,7;32,経過年数,0,0,0"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(text(QString::fromUtf8(e.sql)).toStdString(), e.value) << e.sql;

    // The columns added with the default 1, and F_SLASH_FLG with the text "0", give them to new rows.
    put("INSERT INTO T_TOTI (F_CODE) VALUES (2)");
    // These rows give nothing but F_CODE, so whatever else is read from them comes from the column
    // defaults and not from a step's UPDATE.
    put("INSERT INTO T_TATE (F_CODE) VALUES (2)");
    put("INSERT INTO T_SIKITI (F_CODE) VALUES (2)");
    put("INSERT INTO T_HYODAI (F_CODE) VALUES (2)");
    EXPECT_EQ(text("SELECT F_CHK_ZERO || F_CHK_ZERO_GEN || '|' || F_KOBETU_RITU2 FROM T_TOTI WHERE F_CODE = 2"),
              "11|1.0");
    // Joining an empty text makes SQLite convert the number, which gives 1.0 in the same form as
    // the other checks.
    EXPECT_EQ(text("SELECT F_KOBETU_RITU2 || '' FROM T_TATE WHERE F_CODE = 2"), "1.0");
    EXPECT_EQ(text("SELECT F_KYOYU_BUNSI || '/' || F_KYOYU_BUNBO || '|' || F_TOTI_SIJO_RITU FROM T_SIKITI "
                   "WHERE F_CODE = 2"),
              "1.0/1.0|1.0");
    EXPECT_EQ(text("SELECT F_SLASH_FLG FROM T_HYODAI WHERE F_CODE = 2"), "0");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
}

TEST_F(ReportLadder, RateHeadingIsPutInFrontOnce)
{
    // One revision before the step under test, 1.1.18, with no column missing.
    makeOld(laterSchema(1, 1, 17, kTablesOf1_3, ""));
    const QString heading = QString("ウ　現価率\r\n");
    // The four cases are a plain text, a text that already has the heading, an empty text and
    // NULL. Just the first is expected to change.
    db.execute("INSERT INTO T_TATE (F_CODE, F_GENKA_BUN) VALUES (1, ?), (2, ?), (3, ''), (4, NULL)",
               {vb::Variant(QString("経年")), vb::Variant(heading + "既に")});
    // Setting the stamp back makes the step run a second time over its own result, which must not
    // add a second heading.
    for (int run = 0; run < 2; ++run) {
        setStamp(1, 1, 17);
        ASSERT_TRUE(runThrough(1, 1, 18));
    }
    EXPECT_EQ(column("SELECT F_GENKA_BUN FROM T_TATE ORDER BY F_CODE"),
              (QStringList{heading + "経年", heading + "既に", "", "<null>"}));
}

// A connection held open across many opens (the recalculation's walk) skips
// the ladder after its own saves, but not after its own write moved the stamp.
TEST_F(ReportLadder, OwnWritesThroughAHeldFileRunTheLadderOnlyWhenTheStampMoved)
{
    makeOld(laterSchema(1, 1, 17, kTablesOf1_3, ""));
    // Brings the file to the current version first. From here on db stays open and is not
    // reopened.
    ASSERT_TRUE(reopen());
    const QString current = text("SELECT F_MAJOR || '.' || F_MINOR || '.' || F_REVISION FROM T_VERSION");
    const QString heading = QString("ウ　現価率\r\n");

    // A text without the heading is the witness for step 1.1.18: it stays as written if the ladder
    // is skipped and gains the heading if it runs.
    db.execute("INSERT INTO T_TATE (F_CODE, F_GENKA_BUN) VALUES (1, ?)", {vb::Variant(QString("経年"))});
    ASSERT_TRUE(ConvertHyokaDB(db, false));
    EXPECT_EQ(text("SELECT F_GENKA_BUN FROM T_TATE"), "経年");

    // Written through the held connection itself, so a check that noticed just the changes of
    // others would miss it.
    setStamp(1, 1, 17);
    ASSERT_TRUE(ConvertHyokaDB(db, false));
    EXPECT_EQ(text("SELECT F_GENKA_BUN FROM T_TATE"), heading + "経年");
    // The ladder run also brings the stamp back to the current version.
    EXPECT_EQ(text("SELECT F_MAJOR || '.' || F_MINOR || '.' || F_REVISION FROM T_VERSION"), current);
}

TEST_F(ReportLadder, ElapsedYearsRowIsAddedOnce)
{
    makeOld(laterSchema(1, 2, 30, kTablesOf1_3, ""));
    // The 耐用年数 row that the new one is modelled on: F_LINK_CODE 1, F_BUKKEN_CODE 7 and F_KETA 2
    // are carried over, and F_CODE 4 is followed by 5.
    db.execute("INSERT INTO T_OPTION (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_NAIYO, F_KETA, F_SETTEI1, F_WASEKI) "
               "VALUES (4, 1, 7, 5, ?, 2, 3, 0)",
               {vb::Variant(QString("耐用年数"))});
    // The second run meets the row added by the first and must leave it alone.
    for (int run = 0; run < 2; ++run) {
        setStamp(1, 2, 30);
        ASSERT_TRUE(runThrough(1, 2, 31));
    }
    // A list of one element, so a duplicate row fails as well as a wrong value. F_ROW 32,
    // F_SETTEI1 0 and F_WASEKI -1 are the step's own and not the model's 5, 3 and 0.
    EXPECT_EQ(column("SELECT F_CODE || ',' || F_LINK_CODE || ',' || F_BUKKEN_CODE || ',' || F_ROW || ',' || F_KETA "
                     "|| ',' || F_SETTEI1 || ',' || F_WASEKI FROM T_OPTION WHERE F_NAIYO = '経過年数'"),
              QStringList{"5,1,7,32,2,0,-1"});
}

TEST_F(ReportLadder, StandingTreeIndexGetsTheSheet)
{
    // T_RYUBOKU is among the absent tables, so the steps up to 1.3.0 have to create it, with the
    // index as it was at that version.
    makeOld(laterSchema(1, 2, 33, kTablesOf1_3, ""));
    ASSERT_TRUE(runThrough(1, 3, 0));
    EXPECT_EQ(db.tableDef("T_RYUBOKU").index("F_LINK_CODE")->fields,
              (QStringList{"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW"}));
    // Both rows start with F_INDEX 5, which is neither result: the row with F_ROW 0 is expected to
    // get 0, and the one with F_ROW 3 to get 1.
    db.execute("INSERT INTO T_RYUBOKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_INDEX) VALUES (1, 1, 2, 0, 5), "
               "(2, 1, 2, 3, 5)");
    setStamp(1, 3, 0);
    ASSERT_TRUE(runThrough(1, 3, 6));
    EXPECT_EQ(column("SELECT F_INDEX FROM T_RYUBOKU ORDER BY F_CODE"), (QStringList{"0", "1"}));
    // F_INDEX goes in front of F_ROW, so the existing index is replaced and not merely extended at
    // its end.
    EXPECT_EQ(db.tableDef("T_RYUBOKU").index("F_LINK_CODE")->fields,
              (QStringList{"F_LINK_CODE", "F_BUKKEN_CODE", "F_INDEX", "F_ROW"}));
}

TEST_F(ReportLadder, LaterStepsCorrectStoredValues)
{
    makeOld(laterSchema(1, 3, 45, words("T_SONOTA_KOJO T_MOKUROKU"), ""));
    // The space before A＋B is the full-width one. The third row below has the same label with an
    // ordinary space.
    const QString oldLabel = QString("G DCF法による価格(円)　A＋B");
    // Row 1 matches in place and text, row 2 has the text in another column, and row 3 has the
    // place but the other space. Just row 1 may change, from A＋B to A＋F.
    db.execute("INSERT INTO T_DLIST (F_CODE, F_SS_INDEX, F_ROW, F_COL, F_DATA) VALUES (1, 19, 9, 1, ?), "
               "(2, 19, 9, 2, ?), (3, 19, 9, 1, ?)",
               {vb::Variant(oldLabel), vb::Variant(oldLabel), vb::Variant(QString("G DCF法による価格(円) A＋B"))});
    // A font name and size that differ from the expected ones, to show that stored values are
    // overwritten and not just empty ones filled.
    db.execute("INSERT INTO T_HYODAI (F_CODE, F_LINK_CODE, F_TANTO_FONT_NAME, F_TANTO_FONT_SIZE) VALUES (1, 1, 'x', 9)");
    ASSERT_TRUE(reopen(true));
    EXPECT_EQ(column("SELECT F_DATA FROM T_DLIST ORDER BY F_CODE"),
              (QStringList{"G DCF法による価格(円)　A＋F", oldLabel, "G DCF法による価格(円) A＋B"}));
    EXPECT_EQ(text("SELECT F_TANTO_FONT_NAME || '/' || F_TANTO_FONT_SIZE || '/' || F_TANTO_FONT_BOLD FROM T_HYODAI"),
              "ＭＳ 明朝/16/0");
    EXPECT_EQ(text("SELECT F_TOTEN_CHK FROM T_HYODAI"), "1");
}

TEST_F(ReportLadder, PunctuationOptionFollowsTheOpener)
{
    // The old file is built anew in each round, because the first opening moves the stamp past the
    // step that is being tested.
    for (const bool toten : {false, true}) {
        makeOld(laterSchema(2021, 3, 21, {}, ""));
        // 7 is neither of the two results, and the rows belong to different reports, so the step
        // has to set both.
        db.execute("INSERT INTO T_HYODAI (F_CODE, F_LINK_CODE, F_TOTEN_CHK) VALUES (1, 1, 7), (2, 2, 7)");
        ASSERT_TRUE(reopen(toten));
        EXPECT_EQ(column("SELECT F_TOTEN_CHK FROM T_HYODAI"), toten ? (QStringList{"1", "1"}) : (QStringList{"0", "0"}));
    }
}

TEST_F(ReportLadder, CaseNumberTitleTakesTheFirstFreeNumber)
{
    makeOld(laterSchema(1, 2, 33, kTablesOf1_3, ""));
    // The full-width space, U+3000, which separates a heading's number from its title.
    const QString ideo = QString::fromUtf8("\u3000");
    // Four nodes of type 1 and one of type 2. The last must get no T_GROUP row.
    db.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_ROW) VALUES (11, 1, 1, 2), (12, 1, 1, 3), "
               "(13, 1, 1, 4), (14, 1, 1, 5), (15, 1, 2, 6)");
    QString nine;
    // Adds i to the full-width zero, U+FF10, so 1 gives １ and 9 gives ９. All the one-digit numbers
    // are then taken.
    for (int i = 1; i <= 9; ++i)
        nine += QChar(0xFF10 + i) + ideo + "事例\r\n";
    // Node 14 is left without a group row on purpose, and node 12 has one whose text is NULL.
    db.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_BUN) VALUES (1, 1, 11, ?), "
               "(2, 1, 12, NULL), (3, 1, 13, ?)",
               {vb::Variant(QString("１") + ideo + "甲\r\n２" + ideo + "乙\r\n３ 丙"), vb::Variant(nine)});
    FillKoteiTitleNo(db);
    // Node 11 uses １ and ２; its ３ is followed by an ordinary space and does not count, so ３ is
    // free. Node 12 has no text and starts at １, node 13 has nine headings and gets １０, and node
    // 14 gets a new row with １.
    EXPECT_EQ(column("SELECT F_BUKKEN_CODE || ':' || F_KOTEI_TITLE_NO FROM T_GROUP ORDER BY F_BUKKEN_CODE"),
              (QStringList{"11:３", "12:１", "13:１０", "14:１"}));
    // The new row takes the next code after the existing 3 and the report code of its node.
    EXPECT_EQ(text("SELECT F_CODE || ',' || F_LINK_CODE FROM T_GROUP WHERE F_BUKKEN_CODE = 14"), "4,1");
}

TEST_F(ReportLadder, AreaTextsFollowTheZeroCheck)
{
    makeOld(laterSchema(1, 2, 33, kTablesOf1_3, ""));
    // Covers both settings of the zero check, a number with three decimals, and the two kinds of
    // missing area, 0 and NULL.
    db.execute("INSERT INTO T_TOTI (F_CODE, F_TISEKI, F_CHK_ZERO, F_TISEKI_GEN, F_CHK_ZERO_GEN) VALUES "
               "(1, 123.5, 1, 123.5, 0), (2, 0, 1, 1234.567, 0), (3, NULL, 0, 1234, 1)");
    FillTisekiBun(db);
    // With the check at 1 the text keeps two decimals, 123.50; at 0 the closing zero is dropped,
    // 123.5. 1234.567 is rounded to 1,234.57 with a thousands separator, and an area of 0 or NULL
    // gives an empty text.
    EXPECT_EQ(column("SELECT F_TISEKI_BUN || '|' || F_TISEKI_GEN_BUN FROM T_TOTI ORDER BY F_CODE"),
              (QStringList{"123.50㎡|123.5㎡", "|1,234.57㎡", "|1,234.00㎡"}));
}

TEST_F(ReportLadder, AFailedLadderLeavesTheFileAsItWas)
{
    OldSchema old = schema1_0_0();
    old.absentTables << "T_SIKITI";  // step 1.0.12 cannot add its column
    makeOld(old);
    // Gives the steps before 1.0.12 a row to change, so that there is real work to be undone when
    // the ladder fails.
    db.execute("INSERT INTO T_MAN (F_CODE, F_LINK_CODE) VALUES (1, 1)");
    CloseDB(db);
    // Taken with the connection closed, as the yardstick for both attempts.
    const QByteArray before = fileContents(path());
    // The second attempt shows that a failure leaves nothing behind that would let a later opening
    // get through or fail differently.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(OpenProjectDB(db, reports, "H", false));
        CloseDB(db);
        // Compares bytes and not just tables, so even a changed stamp or a column left over from
        // an earlier step would be found.
        EXPECT_EQ(fileContents(path()), before);
    }
    // One message per failed opening.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：")) << boxes.last().text.toStdString();
}
