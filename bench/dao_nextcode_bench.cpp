// Times a line-table save: the owner's rows deleted, then 10,000 rows of seven
// columns added in one transaction, each with its code drawn by GetNextCode on
// the open table-type record set. Prints the figures; asserts nothing.
#include "BenchTiming.h"

#include "db/MduDBCom.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

const int kRows = bench::pick(10000, 2000);

// Seven columns in the order save() fills them. Numeric columns get a default of 0, while Text and
// Memo columns are left without one.
dao::TableDef benchTable()
{
    dao::TableDef def;
    def.name = QStringLiteral("T_BENCH");
    auto add = [&](const char* name, dao::FieldType type, int size = 0) {
        dao::FieldDef f(QString::fromLatin1(name), type, size);
        if (type != dao::FieldType::Text && type != dao::FieldType::Memo)
            f.defaultValue = vb::Variant(std::int32_t(0));
        def.fields.push_back(f);
    };
    add("F_CODE", dao::FieldType::Long);
    add("F_LINK_CODE", dao::FieldType::Long);
    add("F_BUKKEN_CODE", dao::FieldType::Long);
    add("F_ROW", dao::FieldType::Long);
    add("F_NAME", dao::FieldType::Text, 100);
    add("F_VALUE", dao::FieldType::Double);
    add("F_MEMO", dao::FieldType::Memo);
    def.indexes.emplace_back(QStringLiteral("PrimaryKey"), QStringList{QStringLiteral("F_CODE")}, true);
    // The index begins with the two columns that the delete in save() filters on, followed by the
    // row number.
    def.indexes.emplace_back(QStringLiteral("F_LINK_CODE"),
                             QStringList{QStringLiteral("F_LINK_CODE"), QStringLiteral("F_BUKKEN_CODE"),
                                         QStringLiteral("F_ROW")});
    return def;
}

// One save as a line-table writer does it; returns the milliseconds taken.
double save(dao::Database& db, int owner)
{
    // The clock starts before the transaction opens and is read after the commit, so the delete,
    // the inserts and the cost of committing are all in the figure.
    const auto start = std::chrono::steady_clock::now();
    dao::Transaction tx(db);
    // DELETE * is the Access form of the statement. For an owner without rows, as in the first
    // save and in the save for owner 2, it removes nothing.
    db.execute(QStringLiteral("DELETE * FROM T_BENCH WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(std::int32_t(1)), vb::Variant(std::int32_t(owner))});
    dao::Recordset rs = db.openTable(QStringLiteral("T_BENCH"));
    // The set stands on the owner-and-row index, not on PrimaryKey, while GetNextCode is asked for
    // codes.
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    // The column positions are looked up once, before the loop, so that the figure holds no name
    // lookup for each value. Their order here is the order the setValue calls below rely on.
    const int ordinals[7] = {rs.fieldIndex(QStringLiteral("F_CODE")),   rs.fieldIndex(QStringLiteral("F_LINK_CODE")),
                             rs.fieldIndex(QStringLiteral("F_BUKKEN_CODE")), rs.fieldIndex(QStringLiteral("F_ROW")),
                             rs.fieldIndex(QStringLiteral("F_NAME")),   rs.fieldIndex(QStringLiteral("F_VALUE")),
                             rs.fieldIndex(QStringLiteral("F_MEMO"))};
    for (int row = 1; row <= kRows; ++row) {
        // Drawn anew for each row, before addNew. The code has to take account of the rows already
        // added in this uncommitted transaction, since F_CODE is the table's key and a repeated
        // code would clash.
        const std::int32_t code = GetNextCode(rs);
        rs.addNew();
        rs.setValue(ordinals[0], vb::Variant(code));
        rs.setValue(ordinals[1], vb::Variant(std::int32_t(1)));
        rs.setValue(ordinals[2], vb::Variant(std::int32_t(owner)));
        rs.setValue(ordinals[3], vb::Variant(std::int32_t(row)));
        rs.setValue(ordinals[4], vb::Variant(QStringLiteral("行%1").arg(row)));
        rs.setValue(ordinals[5], vb::Variant(row * 1.25));
        rs.setValue(ordinals[6], vb::Variant(QStringLiteral("説明文")));
        rs.update();
    }
    // The record set is closed while the transaction is still open, and the commit comes last.
    rs.close();
    tx.commit();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("dao_nextcode_bench: no temporary folder\n");
        return 1;
    }
    try {
        dao::Database db = dao::Database::create(dir.filePath(QStringLiteral("bench.mdb")));
        db.createTable(benchTable());
        // The three saves measure different states, so their order matters: an empty table, then
        // the same owner's rows deleted and written again, then a second owner's rows added to a
        // table that already holds the first's.
        const double first = save(db, 1);
        const double again = save(db, 1);  // replaces the rows just written
        const double other = save(db, 2);  // beside them
        std::printf("dao_nextcode_bench: %d rows x 7 columns, code by GetNextCode, one transaction\n", kRows);
        // Milliseconds times 1000 over the row count: 500 ms for 10,000 rows prints as 50 us/row.
        std::printf("  first save      %8.1f ms  (%.2f us/row)\n", first, first * 1000.0 / kRows);
        std::printf("  save again      %8.1f ms  (%.2f us/row)\n", again, again * 1000.0 / kRows);
        std::printf("  another owner   %8.1f ms  (%.2f us/row)\n", other, other * 1000.0 / kRows);
        // The second save replaced the first, so the count to expect is two owners' rows, 20,000
        // when kRows is 10,000. A larger number would mean that the delete left rows behind.
        std::printf("  rows in table   %d, largest code %d\n", db.openTable(QStringLiteral("T_BENCH")).recordCount(),
                    GetMaxCode(db, QStringLiteral("T_BENCH")));
    } catch (const vb::VbError& e) {
        std::printf("dao_nextcode_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
