// Times the open, and so the upgrade, of a report database of version 1.0.0
// holding 100 reports (a root, a group, a land, a building and a condominium
// unit each, with their detail rows and 30 option rows), then a second open of
// the now current file. The old file has today's columns in the tables that
// 1.0.0 had (their additions pass over) and lacks the tables that came later.
// Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DbCreation.h"
#include "document/DefaultMst.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "records/SchemaRegistry.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// Every report adds 42 rows (1 property, 5 tree nodes, 1 cover, 1 group, 3 detail rows, 30
// options, 1 T_HYOJUN row), so 100 reports make 4,200 rows.
const int kReports = bench::pick(100, 20);

// The names must match the schema's tableName to the letter: a name that matches no table is
// passed over silently, and its table is then created in the old file.
const char* const kLaterTables[] = {"T_KAKUTI", "T_CHINTAI", "T_RYUBOKU", "T_RATE_ROW", "T_CHINRYO",
                                    "T_SHUEKIUTI", "T_SHYODAI", "T_DLIST", "T_RATE", "T_RATET",
                                    "T_JITEN", "T_SHUEKIUTINO2", "T_CHINRYONO2", "T_KYOYO", "T_SONOTA_KOJO",
                                    "T_MOKUROKU"};

// Compares the characters through QLatin1String, since == on two const char* would compare
// addresses.
bool isLater(const char* table)
{
    for (const char* t : kLaterTables) {
        if (QLatin1String(t) == QLatin1String(table))
            return true;
    }
    return false;
}

void writeOldDatabase(const QString& path)
{
    // Tables and rows go into one transaction, so the thousands of inserts are not committed one
    // by one.
    dao::Database db = dao::Database::create(path);
    dao::Transaction tx(db);
    CreateTableFromCls(db, schema::versionTable());
    // This row makes the file a 1.0.0 database; the tables themselves are created from today's
    // definitions.
    db.execute(QStringLiteral("INSERT INTO T_VERSION (F_MAJOR, F_MINOR, F_REVISION) VALUES ('1', '0', '0')"));
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
        if (!isLater(def->tableName))
            CreateTableFromCls(db, *def);
    }
    const vb::Variant durable(QStringLiteral("耐用年数"));
    // Tree codes run on through all reports, five to each: report 1 has 1 to 5, report 2 has root
    // 6, group 7 and details 8 to 10.
    int code = 1;
    for (int r = 1; r <= kReports; ++r) {
        const vb::Variant report(r);
        db.execute(QStringLiteral("INSERT INTO T_PROPATY (F_CODE, F_KEY) VALUES (?, ?)"),
                   {report, vb::Variant(QStringLiteral("評価書%1").arg(r))});
        const int root = code++;
        const int group = code++;
        // One statement inserts two nodes: the root (type 0, row 1, parent -1) and the group (type
        // 1, row 2) under it.
        db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_ROW, F_PARENT_NO) "
                                  "VALUES (?, ?, 0, 1, -1), (?, ?, 1, 2, ?)"),
                   {vb::Variant(root), report, vb::Variant(group), report, vb::Variant(root)});
        // The report number can serve as F_CODE in each table that gets a single row per report,
        // as here and in the detail tables below.
        db.execute(QStringLiteral("INSERT INTO T_HYODAI (F_CODE, F_LINK_CODE) VALUES (?, ?)"), {vb::Variant(r), report});
        db.execute(QStringLiteral("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_BUN) "
                                  "VALUES (?, ?, ?, ?)"),
                   {vb::Variant(r), report, vb::Variant(group), vb::Variant(QStringLiteral("１　事例"))});
        // Node type and detail table go together: a type 2 node has its row in T_TOTI, type 3 in
        // T_TATE, type 5 in T_MAN.
        const char* const kinds[][2] = {{"2", "T_TOTI"}, {"3", "T_TATE"}, {"5", "T_MAN"}};
        // Rows 1 and 2 belong to the root and the group, so the details take 3, 4 and 5.
        int row = 3;
        for (const auto& kind : kinds) {
            const int node = code++;
            db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_ROW, F_PARENT_NO) "
                                      "VALUES (?, ?, %1, ?, ?)")
                           .arg(QLatin1String(kind[0])),
                       {vb::Variant(node), report, vb::Variant(row++), vb::Variant(group)});
            // A table name cannot be a bound parameter, so it is put into the text; it comes from
            // the constant array above.
            db.execute(QStringLiteral("INSERT INTO %1 (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KOTEI_KAKAKU) "
                                      "VALUES (?, ?, ?, 1000)")
                           .arg(QLatin1String(kind[1])),
                       {vb::Variant(r), report, vb::Variant(node)});
        }
        // F_CODE stays unique across reports: report 2, option 5 gets (2 - 1) * 30 + 5 = 35. That
        // fifth row holds the text in durable, the others a numbered one.
        for (int i = 1; i <= 30; ++i) {
            db.execute(QStringLiteral("INSERT INTO T_OPTION (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_NAIYO) "
                                      "VALUES (?, ?, 1, ?, ?)"),
                       {vb::Variant((r - 1) * 30 + i), report, vb::Variant(i),
                        i == 5 ? durable : vb::Variant(QStringLiteral("項目%1").arg(i))});
        }
        // Hangs on the group's node, not the root's; the date is Heisei 30, January 1, which is 1
        // January 2018.
        db.execute(QStringLiteral("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JITEN_NENGO, "
                                  "F_JITEN_NEN, F_JITEN_TUKI, F_JITEN_HI) VALUES (?, ?, ?, ?, 30, 1, 1)"),
                   {vb::Variant(r), report, vb::Variant(group), vb::Variant(QStringLiteral("平成"))});
    }
    tx.commit();
}

}  // namespace

int main()
{
    // Declared before the try block, so the folder outlives every database opened in it and is
    // removed on each way out.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("report_ladder_bench: no temporary folder\n");
        return 1;
    }
    try {
        SetAppFolder(dir.path());
        WriteDefaultMstIni();
        // Must come before CreateMstDB, which is given the folder set here.
        SetMstFolder(dir.filePath(QStringLiteral("Mst")));
        if (!CreateMstDB(MstFolder())) {
            std::printf("report_ladder_bench: no master database\n");
            return 1;
        }
        // The closing slash is needed, as the file name is appended directly below.
        const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        QDir().mkpath(data);
        writeOldDatabase(data + QStringLiteral("QsHyoka.mdb"));

        // Set inside the timed lambda but read by the printing below, which marks a failed open
        // instead of ending the run.
        bool upgraded = false;
        const double upgrade = millis([&] {
            dao::Database db;
            upgraded = OpenProjectDB(db, data, QStringLiteral("H"), false);
            CloseDB(db);
        });
        bool opened = false;
        // The same call as above, and it has to stay second: it measures a current file only
        // because the first open has already upgraded it.
        const double current = millis([&] {
            dao::Database db;
            opened = OpenProjectDB(db, data, QStringLiteral("H"), false);
            CloseDB(db);
        });
        std::printf("report_ladder_bench: %d reports of version 1.0.0\n", kReports);
        std::printf("  open with upgrade      %8.1f ms%s\n", upgrade, upgraded ? "" : "  (failed)");
        std::printf("  open current database  %8.2f ms%s\n", current, opened ? "" : "  (failed)");
    } catch (const vb::VbError& e) {
        std::printf("report_ladder_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
