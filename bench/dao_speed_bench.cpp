// Times the record layer against SQLite's C API doing the same work on the
// same table (T_JIREI, made by the same CREATE statements): insert, read all
// (and read all taking each row's key through value() after RsToObj), seek by
// key, the keyed reader, update of every row, each row saved by its key from
// a record that holds it (in random order) and a delete-and-re-add save of
// 200 lines. The two sides alternate in one process; the thread's CPU time is
// measured, and the median is printed with the ratio bare / ours beside its
// goal, at 10,000 rows and at 4x and 16x (10,000 only under CI).
#include "BenchTiming.h"

#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "records/ClsTJirei.h"
#include "records/SchemaRegistry.h"

#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

// The INSERT texts below have their 25 placeholders written out, and valueOf tells columns apart
// by position. A change to the table's columns has to be made in all of these places.
constexpr int kCols = 25;
constexpr int kLines = 200;

// The rows' codes in one shuffled order, the same for both sides.
std::vector<int> shuffledCodes(int n)
{
    std::vector<int> codes(static_cast<std::size_t>(n));
    std::iota(codes.begin(), codes.end(), 1);
    // The fixed seed makes each call with the same n return the same order, so a round can be
    // compared with the next as well as one side with the other.
    std::shuffle(codes.begin(), codes.end(), std::mt19937(56));
    return codes;
}

// A record saved through its primary key, as the one-row tables' records are.
class KeyedJirei : public ClsTJirei {
public:
    // Makes the record class's updatePrimarySeek callable from the benchmark under a short name.
    bool save(dao::Database& db) { return updatePrimarySeek(db); }
};

// Bytes handed out by malloc in the whole process. A single reading says little, so the callers
// subtract one taken before the read from one taken while the rows are still held.
std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The values of row i, the same for both sides.
vb::Variant valueOf(int col, int i)
{
    // Columns count from 0. For i = 14, columns 14, 15 and 17 get 2 (14 % 12), columns 10, 16 and
    // 19 to 24 get 21.0, and the columns without a case get 14. The integer widths differ on
    // purpose of the column: Integer for the % 12 group, Long for the rest.
    switch (col) {
    case 0: return vb::Variant(std::int32_t(i));                 // F_CODE
    case 1: return vb::Variant(std::int32_t(1));                 // F_LINK_CODE
    case 2: return vb::Variant(std::int32_t(i));                 // F_BUKKEN_CODE
    case 3: return vb::Variant(std::int32_t(1));                 // F_ROW
    case 4: case 6: return vb::Variant(QStringLiteral("管理%1").arg(i));
    case 9: return vb::Variant(QStringLiteral("A"));
    case 12: return vb::Variant(QStringLiteral("令和"));
    case 14: case 15: case 17: return vb::Variant(std::int16_t(i % 12));
    case 10: case 16: case 19: case 20: case 21: case 22: case 23: case 24:
        return vb::Variant(i * 1.5);
    default: return vb::Variant(std::int32_t(i % 1000));
    }
}

// Turns a column into the same Variant type our layer works with, so that the bare side also pays
// for building values and not only for stepping. NULL and blobs both come out as a null Variant.
vb::Variant bareRead(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER: return vb::Variant(static_cast<std::int32_t>(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT: return vb::Variant(sqlite3_column_double(s, c));
    // SQLite keeps the text only until the statement is stepped or reset, so it is copied into a
    // QString here.
    case SQLITE_TEXT:
        return vb::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                             sqlite3_column_bytes(s, c)));
    default: return vb::Variant::null();
    }
}

// The index is SQLite's and counts from 1, so callers pass the column plus one. A type without a
// case of its own is bound as NULL.
void bareBind(sqlite3_stmt* s, int index1, const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Integer:
    case vb::VarType::Long: sqlite3_bind_int64(s, index1, v.intValue()); break;
    case vb::VarType::Double: sqlite3_bind_double(s, index1, v.doubleValue()); break;
    case vb::VarType::String: {
        const QByteArray u = v.stringValue().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy. That is needed because the byte array
        // is gone at the end of this case, before the statement is stepped.
        sqlite3_bind_text(s, index1, u.constData(), u.size(), SQLITE_TRANSIENT);
        break;
    }
    default: sqlite3_bind_null(s, index1); break;
    }
}

// The comparison side: each method does the same work as the method of the same name in Ours, with
// prepared statements on its own database file. A change to the work on one side must be made on
// the other, or the ratio loses its meaning.
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& path, const QStringList& creates)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        // The text columns are declared with the layer's collation: the same CREATE needs it.
        dao::SqlFunctions::registerOn(db);
        // With this mode the rollback journal is deleted at each commit, and that cost is part of
        // the timed writes.
        exec("PRAGMA journal_mode = DELETE");
        for (const QString& sql : creates)
            exec(sql.toUtf8().constData());
    }
    // sqlite3_close refuses to close a connection that still has statements, so each method
    // finalizes what it prepared.
    ~Bare() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        // The length -1 lets SQLite read up to the terminating zero. The caller owns the statement
        // and must finalize it.
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
    // Fills a row the caller owns. The seeks pass the same vector each time and so allocate it
    // once, while the full reads pass a new one for each row.
    void readRow(sqlite3_stmt* s, std::vector<vb::Variant>& row)
    {
        row.resize(kCols);
        for (int c = 0; c < kCols; ++c)
            row[c] = bareRead(s, c);
    }

    void insert(int n)
    {
        // Without an explicit transaction each INSERT would commit by itself, and the figure would
        // show journal work instead of inserting. Ours::insert is wrapped in the same way.
        exec("BEGIN");
        sqlite3_stmt* s = prepare("INSERT INTO T_JIREI VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,"
                                  "?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25)");
        for (int i = 1; i <= n; ++i) {
            for (int c = 0; c < kCols; ++c)
                bareBind(s, c + 1, valueOf(c, i));
            sqlite3_step(s);
            // A stepped statement must be reset before it can be bound again. All 25 parameters
            // are bound anew for each row, so nothing carries over from the last one.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec("COMMIT");
    }
    std::size_t readAll()
    {
        // Taken before the statement is prepared and the first row stored, so the difference
        // covers both.
        const std::size_t before = heapInUse();
        std::vector<std::vector<vb::Variant>> rows;
        sqlite3_stmt* s = prepare("SELECT * FROM T_JIREI");
        while (sqlite3_step(s) == SQLITE_ROW) {
            rows.emplace_back();
            readRow(s, rows.back());
        }
        // Read while the rows and the statement are still alive. After the finalize or the end of
        // the method there would be less, or nothing, left to measure.
        const std::size_t used = heapInUse() - before;
        sqlite3_finalize(s);
        return used;
    }
    // The key comes from the row just read, as a caller of the C API takes it.
    void readAllKeys(std::vector<int>& keys)
    {
        std::vector<std::vector<vb::Variant>> rows;
        // The caller passes the same vector in each round, so without the clear the keys of
        // earlier rounds would pile up.
        keys.clear();
        sqlite3_stmt* s = prepare("SELECT * FROM T_JIREI");
        while (sqlite3_step(s) == SQLITE_ROW) {
            rows.emplace_back();
            readRow(s, rows.back());
            keys.push_back(rows.back()[0].intValue());
        }
        sqlite3_finalize(s);
    }
    void seek(int n)
    {
        // One transaction around the lookups keeps the read lock from the first to the last, so
        // locking is not paid for at each key. Ours::seek does the same.
        exec("BEGIN");
        sqlite3_stmt* s = prepare("SELECT * FROM T_JIREI WHERE F_CODE = ?1");
        std::vector<vb::Variant> row;
        for (int i = 1; i <= n; ++i) {
            sqlite3_bind_int(s, 1, i);
            if (sqlite3_step(s) == SQLITE_ROW)
                readRow(s, row);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec("COMMIT");
    }
    // Reads the first row, by F_ROW, of each owner under link code 1. There is no surrounding
    // transaction on either side, so each lookup here begins and ends its own read.
    void linkRow(int n)
    {
        sqlite3_stmt* s = prepare("SELECT * FROM T_JIREI WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2 "
                                  "ORDER BY F_LINK_CODE, F_BUKKEN_CODE, F_ROW LIMIT 1");
        std::vector<vb::Variant> row;
        for (int i = 1; i <= n; ++i) {
            sqlite3_bind_int(s, 1, 1);
            sqlite3_bind_int(s, 2, i);
            if (sqlite3_step(s) == SQLITE_ROW)
                readRow(s, row);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    void update(int n)
    {
        exec("BEGIN");
        sqlite3_stmt* s = prepare("UPDATE T_JIREI SET F_JIREI_KAKAKU = ?1 WHERE F_CODE = ?2");
        // Row 10 gets 20.0 in place of the amount the insert gave it. Only this column is written.
        for (int i = 1; i <= n; ++i) {
            sqlite3_bind_double(s, 1, i * 2.0);
            sqlite3_bind_int(s, 2, i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec("COMMIT");
    }
    void saveByKey(int n)
    {
        // An empty record, used for nothing but its column names, which ColName counts from 1.
        ClsTJirei names;
        QStringList sets;
        for (int c = 0; c < kCols; ++c)
            sets << names.ColName(c + 1) + QStringLiteral(" = ?%1").arg(c + 1);
        // The finished text sets parameters 1 to 25 and looks the row up by parameter 26, so the
        // key has a place of its own after the values.
        const QByteArray sql = QStringLiteral("UPDATE T_JIREI SET %1 WHERE F_CODE = ?%2")
                                   .arg(sets.join(QStringLiteral(", ")))
                                   .arg(kCols + 1)
                                   .toUtf8();
        exec("BEGIN");
        sqlite3_stmt* s = prepare(sql.constData());
        for (const int i : shuffledCodes(n)) {
            // Column 10 gets a new amount: row 7 was inserted with 10.5 there and now gets 21.0.
            // The other columns are bound with their inserted values, and F_CODE is set to the
            // code it already has.
            for (int c = 0; c < kCols; ++c)
                bareBind(s, c + 1, c == 10 ? vb::Variant(i * 3.0) : valueOf(c, i));
            sqlite3_bind_int(s, kCols + 1, i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec("COMMIT");
    }
    // Works under link code 2, while insert() used 1, so these lines never mix with the rows the
    // other works read. With n = 10,000 there are 50 owners of 200 lines, each saved in its own
    // transaction.
    void lines(int n)
    {
        sqlite3_stmt* del = prepare("DELETE FROM T_JIREI WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2");
        sqlite3_stmt* max = prepare("SELECT max(F_CODE) FROM T_JIREI");
        sqlite3_stmt* ins = prepare("INSERT INTO T_JIREI VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,"
                                    "?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25)");
        for (int owner = 1; owner <= n / kLines; ++owner) {
            exec("BEGIN");
            sqlite3_bind_int(del, 1, 2);
            sqlite3_bind_int(del, 2, owner);
            sqlite3_step(del);
            sqlite3_reset(del);
            for (int line = 1; line <= kLines; ++line) {
                // Asked again for every line: the connection sees its own uncommitted inserts, so
                // the codes rise by one. After an insert of 10,000 rows the first line gets
                // 10,001.
                sqlite3_step(max);
                const int code = sqlite3_column_int(max, 0) + 1;
                // The code has been copied out by now, so the statement can be reset before the
                // table is written to.
                sqlite3_reset(max);
                for (int c = 0; c < kCols; ++c)
                    bareBind(ins, c + 1, valueOf(c, line));
                // These four replace what the loop above bound for the same columns, so they have
                // to come after it. The code, link code, owner and line number must be the real
                // ones here.
                sqlite3_bind_int(ins, 1, code);
                sqlite3_bind_int(ins, 2, 2);
                sqlite3_bind_int(ins, 3, owner);
                sqlite3_bind_int(ins, 4, line);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
            exec("COMMIT");
        }
        sqlite3_finalize(del);
        sqlite3_finalize(max);
        sqlite3_finalize(ins);
    }
};

// The measured side: the same works done through the record layer. runSize puts an open database
// into db before any method runs.
struct Ours {
    dao::Database db;

    void insert(int n)
    {
        dao::Transaction tx(db);
        dao::Recordset rs = db.openTable(QStringLiteral("T_JIREI"));
        for (int i = 1; i <= n; ++i) {
            rs.addNew();
            // Positions count from 0 here, as in valueOf, whereas COLDATA further down counts from
            // 1.
            for (int c = 0; c < kCols; ++c)
                rs.setValue(c, valueOf(c, i));
            rs.update();
        }
        rs.close();
        tx.commit();
    }
    std::size_t readAll()
    {
        // Read before the record set opens, so what the set itself holds is counted, just as the
        // statement is on the bare side.
        const std::size_t before = heapInUse();
        std::vector<ClsTJirei> rows;
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM T_JIREI"));
        while (!rs.eof()) {
            rows.emplace_back();
            rows.back().RsToObj(rs);
            rs.moveNext();
        }
        // Both the rows and the record set are still alive at this point, as in Bare::readAll.
        return heapInUse() - before;
    }
    void readAllKeys(std::vector<int>& keys)
    {
        std::vector<ClsTJirei> rows;
        keys.clear();
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM T_JIREI"));
        while (!rs.eof()) {
            rows.emplace_back();
            rows.back().RsToObj(rs);
            // The key is asked of the record set after RsToObj has taken the row, and that order
            // is what this work is there to time. runSize compares the keys with those of the bare
            // side.
            keys.push_back(rs.value(0).intValue());
            rs.moveNext();
        }
    }
    void seek(int n)
    {
        dao::Transaction tx(db);
        dao::Recordset rs = db.openTable(QStringLiteral("T_JIREI"), true);
        // Seek looks in the current index, so the index has to be chosen before the first one.
        rs.setIndex(QStringLiteral("PrimaryKey"));
        ClsTJirei row;
        for (int i = 1; i <= n; ++i) {
            rs.seek(QStringLiteral("="), {vb::Variant(std::int32_t(i))});
            if (!rs.noMatch())
                row.RsToObj(rs);
        }
        rs.close();
        tx.commit();
    }
    void linkRow(int n)
    {
        // One object takes each row in turn, so the lookups do not include building a record every
        // time.
        ClsTJirei row;
        for (int i = 1; i <= n; ++i)
            row.ReadLinkRow(db, {vb::Variant(std::int32_t(1)), vb::Variant(std::int32_t(i))});
    }
    void update(int n)
    {
        dao::Transaction tx(db);
        dao::Recordset rs = db.openTable(QStringLiteral("T_JIREI"));
        // The loop never looks at the key. It counts on the walk following F_CODE and on the codes
        // being 1 to n without gaps, so that the i-th record is row i and gets the same i * 2.0 as
        // on the bare side.
        rs.setIndex(QStringLiteral("PrimaryKey"));
        // The column is found by name once and then addressed by position for all rows.
        const int price = rs.fieldIndex(QStringLiteral("F_JIREI_KAKAKU"));
        for (int i = 1; i <= n && !rs.eof(); ++i) {
            rs.edit();
            rs.setValue(price, vb::Variant(i * 2.0));
            rs.update();
            rs.moveNext();
        }
        rs.close();
        tx.commit();
    }
    // The records hold their rows before the clock starts.
    std::vector<KeyedJirei> held;
    void hold(int n)
    {
        held.resize(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) {
            // COLDATA counts columns from 1, so column c of valueOf goes to c + 1. Row i is kept
            // at place i - 1, where saveByKey looks for it.
            for (int c = 0; c < kCols; ++c)
                held[static_cast<std::size_t>(i - 1)].COLDATA(c + 1, valueOf(c, i));
        }
    }
    void saveByKey(int n)
    {
        dao::Transaction tx(db);
        for (const int i : shuffledCodes(n)) {
            KeyedJirei& row = held[static_cast<std::size_t>(i - 1)];
            // Column 11 counted from 1 is column 10 of valueOf, the one Bare::saveByKey changes.
            // Changing it first means that the record saved differs from the stored row.
            row.COLDATA(11, vb::Variant(i * 3.0));
            row.save(db);
        }
        tx.commit();
    }
    void lines(int n)
    {
        for (int owner = 1; owner <= n / kLines; ++owner) {
            // Built anew for each owner, since the vector is moved into SaveLines below. Filling
            // it is part of the timed work.
            std::vector<ClsTJirei> lines(kLines);
            for (int line = 0; line < kLines; ++line) {
                // Starts at the fifth column. The code, link code, owner and row number are not
                // filled in here; the link code 2 and the owner are passed to SaveLines as
                // arguments.
                for (int c = 4; c < kCols; ++c)
                    lines[line].COLDATA(c + 1, valueOf(c, line + 1));
            }
            ClsTJirei::SaveLines(db, 2, owner, std::move(lines));
        }
    }
};

// Takes a copy, so sorting leaves the caller's rounds in order. The list must not be empty. For 5
// rounds it returns the third smallest time and for 3 the second; an even count would give the
// upper of the two middle ones.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Work {
    const char* name;
    double goal;  // the least ratio bare / ours asked for; 0: none
};

// The reads must keep within 0.7 of the bare library; the writes have no goal here.
constexpr double kReadGoal = 0.7;
// The position of an entry ties it to the functions at the same position in oursWork and bareWork.
// A work added, removed or moved here must be changed in both of those arrays too, or times are
// printed under the wrong name.
constexpr std::array<Work, 8> kWorks = {{{"insert in one transaction", 0},
                                         {"read all rows (RsToObj)", kReadGoal},
                                         {"read all, key by value() after", kReadGoal},
                                         {"Seek by key in a transaction", kReadGoal},
                                         {"ReadLinkRow", kReadGoal},
                                         {"update every row", 0},
                                         {"save each row by key", 0},
                                         {"delete-and-re-add 200 lines", 0}}};

// Each round starts with two new databases, runs all works on both and keeps the times. The table
// is printed when the last round is done.
void runSize(const QTemporaryDir& dir, int n, int reps)
{
    constexpr std::size_t kCount = kWorks.size();
    std::array<std::vector<double>, kCount> ours;
    std::array<std::vector<double>, kCount> bare;
    std::size_t oursMem = 0;
    std::size_t bareMem = 0;
    std::vector<int> oursKeys;
    std::vector<int> bareKeys;
    for (int rep = 0; rep < reps; ++rep) {
        // Size and round together name the files, as in 10000_0, so no round meets rows left by
        // another.
        const QString tag = QStringLiteral("%1_%2").arg(n).arg(rep);
        Ours o;
        o.db = dao::Database::create(dir.filePath(QStringLiteral("ours_%1.mdb").arg(tag)));
        o.db.createTable(schema::toDaoTableDef(ClsTJirei::tableDef()));
        QStringList creates;
        {
            // The statements are read back from the database our layer has just made, so both
            // sides get the same table and indexes. Rowid order puts a table before its indexes.
            // SQLite's automatic indexes have no SQL text, hence the NOT NULL condition.
            dao::Recordset rs = o.db.openSnapshot(
                QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
            for (; !rs.eof(); rs.moveNext())
                creates << rs.value(0).stringValue();
        }
        Bare b(dir.filePath(QStringLiteral("bare_%1.db").arg(tag)), creates);
        o.hold(n);
        // The works build on each other, so their order counts: insert fills the table for all
        // that follow, and update, which walks the first n records, runs before lines adds more.
        // The functions hold references to this round's o and b and must not outlive it.
        const std::array<std::function<void()>, kCount> oursWork = {
            [&] { o.insert(n); },  [&] { oursMem = o.readAll(); }, [&] { o.readAllKeys(oursKeys); },
            [&] { o.seek(n); },    [&] { o.linkRow(n); },          [&] { o.update(n); },
            [&] { o.saveByKey(n); }, [&] { o.lines(n); }};
        const std::array<std::function<void()>, kCount> bareWork = {
            [&] { b.insert(n); },  [&] { bareMem = b.readAll(); }, [&] { b.readAllKeys(bareKeys); },
            [&] { b.seek(n); },    [&] { b.linkRow(n); },          [&] { b.update(n); },
            [&] { b.saveByKey(n); }, [&] { b.lines(n); }};
        for (std::size_t w = 0; w < kCount; ++w) {
            // Alternate which side goes first, so neither always finds the caches warm.
            for (int side = 0; side < 2; ++side) {
                // In round 0 side 0 is ours. In round 1 side 0 gives true == false, so the bare
                // side goes first.
                const bool oursNow = (side == 0) == (rep % 2 == 0);
                (oursNow ? ours : bare)[w].push_back(bench::cpuMillis((oursNow ? oursWork : bareWork)[w]));
            }
        }
    }
    // The comparison includes the order of the keys and covers the last round, since each round
    // overwrites the lists. A difference is reported, but the figures are still printed.
    if (oursKeys != bareKeys)
        std::printf("  (the two sides read different keys)\n");
    // The ratio of the medians is the figure; the ratio of each side's fastest
    // round beside it is steadier on a busy machine, whose load only adds time.
    std::printf("%d rows of T_JIREI (25 columns), CPU time, median of %d\n", n, reps);
    std::printf("  %-32s %10s %10s %7s %7s %6s\n", "work", "ours ms", "bare ms", "ratio", "fastest", "goal");
    for (std::size_t w = 0; w < kCount; ++w) {
        const double mo = median(ours[w]);
        const double mb = median(bare[w]);
        // Bare time over ours, so a larger number is better for us: 70 ms against 100 ms gives
        // 0.70, which just meets the read goal, and above 1 our side is the faster.
        const double ratio = mb / mo;
        const double fastest = *std::min_element(bare[w].begin(), bare[w].end()) /
                               *std::min_element(ours[w].begin(), ours[w].end());
        // Works without a goal show a dash and are never marked as below. A missed goal is only
        // marked in the output and does not change the exit code.
        if (kWorks[w].goal > 0) {
            std::printf("  %-32s %10.1f %10.1f %7.2f %7.2f %6.2f%s\n", kWorks[w].name, mo, mb, ratio, fastest,
                        kWorks[w].goal, ratio >= kWorks[w].goal ? "" : "  below");
        } else {
            std::printf("  %-32s %10.1f %10.1f %7.2f %7.2f %6s\n", kWorks[w].name, mo, mb, ratio, fastest, "-");
        }
    }
    // The byte counts are those of the last round, spread over the n rows.
    std::printf("  memory of the read: ours %.0f B/row, bare %.0f B/row\n", double(oursMem) / n,
                double(bareMem) / n);
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("dao_speed_bench: no temporary folder\n");
        return 1;
    }
    // The first argument replaces the base size, and the two larger sizes are multiples of it:
    // 10,000 leads to 40,000 and 160,000.
    const int base = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::printf("dao_speed_bench%s\n", bench::modeNote());
    try {
        runSize(dir, base, 5);
        if (!bench::isShort()) {
            runSize(dir, base * 4, 3);
            runSize(dir, base * 16, 3);  // one run at this size varied by a tenth
        }
    } catch (const vb::VbError& e) {
        std::printf("dao_speed_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
