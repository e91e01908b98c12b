// Times the DCF sheet's grid store on its model: a holding period of 99
// years, 20 rent-roll rows and every cell of sheets 2 to 21 filled, saved
// (SaveDList, in the screen's one transaction) and loaded back (LoadDList),
// beside one prepared sqlite3 insert loop of the same cells in one
// transaction. Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "records/ClsTDList.h"
#include "records/SchemaRegistry.h"
#include "screens/income/dcf/frmH74Model.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Builds one model with fill, saves it in two rounds and reports the time of the second, which
// replaces the rows of the first. The stored rows are read back as a plain list for rawInserts,
// and through LoadDList into a second model that is compared with the first cell by cell. The raw
// loop comes last because it opens the same database file on its own connection.
constexpr int kYears = 99;
constexpr int kRentRows = 20;

void fill(frmH74Model& m)
{
    m.SetNum(frmH74Model::kTenbai, kYears);
    // RentRowEdited on the row before the last makes the sheet grow; the loop stops at 21 rows,
    // the 20 rent rows and one row after them.
    while (m.sheets[frmH74Model::kRentGrid].Rows() < kRentRows + 1)
        m.RentRowEdited(m.sheets[frmH74Model::kRentGrid].Rows() - 1);
    m.LayOut();
    for (int g = ClsTDList::kFirstGrid; g <= ClsTDList::kLastGrid; ++g) {
        DcfSheet& s = m.sheets[static_cast<std::size_t>(g)];
        for (int r = 1; r <= s.Rows(); ++r) {
            for (int c = 1; c <= s.Cols(); ++c) {
                // Edit cells take a text, the rest a number built from their place: sheet 2, row
                // 3, column 4 gives 2003004.25, so a number loaded into the wrong cell shows as a
                // difference.
                if (s.At(c, r).kind == DcfSheet::Kind::Edit)
                    s.SetText(c, r, QStringLiteral("項目%1").arg(r));
                else
                    s.SetNumber(c, r, g * 1000000.0 + r * 1000.0 + c + 0.25);
            }
        }
    }
}

// The same rows through one prepared statement in one transaction.
double rawInserts(const QString& path, const ClsTDList::Cells& cells)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // Clears the key pair the inserts below write, link code 2 and bukken code 1; main saves its
    // model as report 1, node 1.
    sqlite3_exec(db, "DELETE FROM T_DLIST WHERE F_LINK_CODE = 2 AND F_BUKKEN_CODE = 1", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // F_CODE is looked up per insert: the subquery sees the rows this transaction has already
    // added, so after 500 comes 501, and an empty table starts at 1.
    sqlite3_prepare_v2(db,
                       "INSERT INTO T_DLIST (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SS_INDEX, F_ROW, F_COL, F_DATA) "
                       "VALUES ((SELECT IFNULL(MAX(F_CODE), 0) + 1 FROM T_DLIST), 2, 1, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (const ClsTDList::Cell& c : cells) {
        sqlite3_bind_int(st, 1, c.grid);
        sqlite3_bind_int(st, 2, c.row);
        sqlite3_bind_int(st, 3, c.col);
        const QByteArray data = c.data.toUtf8();
        // The length is in UTF-8 bytes, not characters. SQLITE_TRANSIENT makes SQLite take its own
        // copy, since data is destroyed at the end of the pass while the binding stays.
        sqlite3_bind_text(st, 4, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = msSince(start);
    sqlite3_close(db);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("QsHyoka.mdb"));
        dao::Database db = dao::Database::create(path);
        db.createTable(schema::toDaoTableDef(ClsTDList::tableDef()));

        frmH74Model m;
        m.report = 1;
        m.node = 1;
        fill(m);
        double save = 0;
        for (int round = 0; round < 2; ++round) {
            save = millis([&] {
                // The transaction's start and commit are inside the timed part, as BEGIN and
                // COMMIT are in rawInserts.
                dao::Transaction tx(db);
                m.SaveDList(db);
                tx.commit();
            });
        }
        const ClsTDList::Cells cells = ClsTDList::LoadCells(db, 1, 1);

        frmH74Model back;
        back.report = 1;
        back.node = 1;
        // Filled to get the same sheet sizes, then emptied, so a cell that LoadDList leaves out
        // counts as a difference instead of matching by this fill.
        fill(back);
        for (DcfSheet& s : back.sheets)
            s.ClearCells();
        const double load = millis([&] { back.LoadDList(db); });
        int differ = 0;
        for (int g = ClsTDList::kFirstGrid; g <= ClsTDList::kLastGrid; ++g) {
            const DcfSheet& a = m.sheets[static_cast<std::size_t>(g)];
            const DcfSheet& b = back.sheets[static_cast<std::size_t>(g)];
            for (int r = 1; r <= a.Rows(); ++r)
                for (int c = 1; c <= a.Cols(); ++c)
                    // The cash flow's captions are the layout's, never loaded.
                    if (!ClsTDList::IsScreenLabel({g, c, r, QString()})
                        && (a.Number(c, r) != b.Number(c, r) || a.Text(c, r) != b.Text(c, r)))
                        ++differ;
        }
        db.close();
        const double raw = rawInserts(path, cells);
        std::printf("dcf_store_bench: n = %d, %d rent rows, %d cells\n", kYears, kRentRows, int(cells.size()));
        std::printf("  SaveDList (replacing):      %8.1f ms\n", save);
        std::printf("  LoadDList:                  %8.1f ms, %d cells differ\n", load, differ);
        std::printf("  prepared sqlite3 inserts:   %8.1f ms\n", raw);
    } catch (const vb::VbError& e) {
        std::printf("dcf_store_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
