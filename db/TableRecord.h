#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace dao {
class Database;
class Recordset;
}  // namespace dao
namespace schema {
struct TableDef;
}

// A column argument: a column number (1..N), a column name, or a variant that is
// taken as a number when it reads as one and as a name otherwise.
class ColRef {
public:
    ColRef(int no) : kind_(Kind::Number), no_(no) {}
    ColRef(const char* name) : ColRef(QString::fromUtf8(name)) {}
    ColRef(const QString& name);  // a text that reads as a number ("3") is a column number
    ColRef(const vb::Variant& v);

    bool isNumber() const { return kind_ == Kind::Number; }
    bool isValid() const { return kind_ != Kind::Invalid; }
    int number() const { return no_; }
    const QString& name() const { return name_; }

private:
    enum class Kind { Number, Name, Invalid };
    Kind kind_;
    int no_ = 0;
    QString name_;
};

// One row of one table: a fixed, ordered list of typed columns whose list is
// also the table's schema. Every table record derives from this class and hands
// its static column table to the constructor.
//
// Column numbers are 1..N. Failures follow the run time's rules: reading an
// unknown column raises vb::VbError 9; setting one is ignored.
class TableRecord {
public:
    // How COLDATA get hands values back.
    enum class GetKind {
        Converting,  // numbers as doubles (Null, unset, "" -> 0; "1,234" -> 1234), Null text -> ""
        Raw,         // exactly as stored
    };

    virtual ~TableRecord();
    TableRecord(const TableRecord& other);
    TableRecord& operator=(const TableRecord& other);
    // Moves keep a vector of records from copying every row when it grows.
    TableRecord(TableRecord&& other) noexcept;
    TableRecord& operator=(TableRecord&& other) noexcept;

    // --- column values -------------------------------------------------------
    // Get: converting or raw by the class; an unknown column raises error 9.
    vb::Variant COLDATA(const ColRef& col) const;
    // Let: stores the value unconverted; an unknown column is ignored.
    void COLDATA(const ColRef& col, const vb::Variant& value);

    // Every column gets its default, else 0, False or the empty text. Records
    // with fixed values after the defaults override it.
    virtual void Clear();

    // Copies every column from the record set's current row, by name: Null
    // becomes "" in text columns and 0 (as does "") in the others. A field the
    // record set lacks, or a record set without a current row, leaves the
    // column as it was. Always true.
    bool RsToObj(dao::Recordset& rs);
    // Copies every column into the current row (the caller has called AddNew or
    // Edit and calls Update afterwards). Only a column that the record set lacks
    // (an older file) is skipped; a value the field cannot take raises the
    // layer's error to the caller. True.
    bool ObjToRs(dao::Recordset& rs);

    // --- schema ---------------------------------------------------------------
    virtual QString TableName() const;
    int ItemCount() const;
    QString ColName(int no) const;              // "" outside 1..N
    int ColIndex(const QString& name) const;    // exact, case-sensitive; N + 1 when absent
    QString ColType(const ColRef& col) const;   // "" when the column does not resolve
    std::int16_t ColTypeDB(const ColRef& col) const;  // database type code; 0 when unresolved
    QString ColTitle(const ColRef& col) const;  // "" when the column does not resolve
    int FieldLength(const ColRef& col) const;   // text length; error 9 when unresolved
    int FieldDBLength(const ColRef& col) const; // database size; error 9 when unresolved
    bool CheckIndex(const ColRef& col) const;   // resolves to 1..N

    // The value Clear gives a column (converted as the converting get does).
    // Records without defaults raise error 438. Let ignores an unknown column.
    vb::Variant DefaultValue(const ColRef& col) const;
    void DefaultValue(const ColRef& col, const vb::Variant& value);

    // Database type code of a type name: Boolean 1, Byte 2, Integer 3, Long 4,
    // Currency 5, Single 6, Double 7, Date 8, String 10, Memo 12, others 0.
    static std::int16_t typeCodeOf(const QString& typeName);
    static bool isNumericType(const QString& typeName);  // Byte, Integer, Long, Single, Double, Currency
    // A table or column name that may go into a statement as text: a letter or
    // "_", then letters, digits and "_".
    static bool isPlainName(const QString& name);

    const schema::TableDef& tableDef() const { return *def_; }
    GetKind getKind() const { return kind_; }

    // --- rows keyed through the index "F_LINK_CODE" ----------------------------
    // Seeks "=" on the table's index "F_LINK_CODE" with the leading keys (report,
    // node, and further keys where the index has them) and loads the first row
    // found. False, with the columns unchanged, when there is none; database
    // errors reach the caller.
    bool ReadLinkRow(dao::Database& db, const std::vector<vb::Variant>& keys);
    // Writes the record as the row of those keys: the row found is edited, else a
    // row is added with F_CODE drawn by GetNextCode and the key columns set (in
    // the index's column order). The record's F_CODE and key columns take the
    // values written. Errors reach the caller.
    void WriteLinkRow(dao::Database& db, const std::vector<vb::Variant>& keys);

    // --- line tables -----------------------------------------------------------
    // Column name and value pairs that pick an owner's rows, e.g.
    // {{"F_LINK_CODE", report}, {"F_BUKKEN_CODE", node}, {"F_MEN_KBN", 1}}.
    using OwnerKey = std::vector<std::pair<QString, vb::Variant>>;
    // The rows of a node: F_LINK_CODE = report, F_BUKKEN_CODE = node.
    static OwnerKey ownerKey(std::int32_t report, std::int32_t node);
    // The rows of one kind of a node's lines: also kindColumn (e.g. "F_KBN") = kind.
    static OwnerKey ownerKey(std::int32_t report, std::int32_t node, const char* kindColumn,
                             std::int16_t kind);
    // Replaces the owner's rows by `lines` in one transaction: deletes every row
    // of the owner, then adds each line with the next free F_CODE (GetNextCode)
    // and the owner columns set (the lines carry their own F_ROW / F_COL). Gives
    // the codes written, in line order. On any failure the transaction is rolled
    // back, the old rows stay and the error reaches the caller. All lines must be
    // records of this table.
    static std::vector<std::int32_t> ReplaceLines(dao::Database& db, const QString& table,
                                                  const OwnerKey& owner,
                                                  const std::vector<const TableRecord*>& lines);
    // Deletes every row of the owner (one statement, values bound); an empty
    // owner key is refused (error 5) rather than emptying the table.
    static void DeleteRows(dao::Database& db, const QString& table, const OwnerKey& owner);
    // A snapshot of the owner's rows ordered by the given columns (e.g. {"F_ROW"}).
    static dao::Recordset OpenLines(dao::Database& db, const QString& table, const OwnerKey& owner,
                                    const QStringList& orderBy);
    // ReplaceLines and OpenLines on the table of a column list.
    static std::vector<std::int32_t> ReplaceLines(dao::Database& db, const schema::TableDef& table,
                                                  const OwnerKey& owner,
                                                  const std::vector<const TableRecord*>& lines);
    static dao::Recordset OpenLines(dao::Database& db, const schema::TableDef& table, const OwnerKey& owner,
                                    const QStringList& orderBy);

protected:
    TableRecord(const schema::TableDef& def, GetKind kind);

    // Bodies of the extra members that some records publish. Each closes what it
    // opens. The reads give false, with the columns unchanged, only when no row
    // matches or the record lacks a key column (or has no plain table name); a
    // failure of the database (locked 3260, damaged 3049 / 3343, a missing table
    // 3078, a read error) raises vb::VbError, so it is never taken for "no row".
    // The row whose F_CODE is the record's (SELECT * ... WHERE F_CODE = ?);
    // records publish it with `using TableRecord::ReadPrimary;`.
    bool ReadPrimary(dao::Database& db);
    // The first row whose listed columns (names separated by ",") equal the
    // record's own values (bound as parameters). An empty list, a leading empty
    // entry, or a name that is not a column gives false. Records publish it with
    // `using TableRecord::ReadOtherKey;`.
    bool ReadOtherKey(dao::Database& db, const QString& columnList);
    bool readPrimarySeek(dao::Database& db);       // table-type set, index "PrimaryKey"
    bool readSecondSeek(dao::Database& db);        // index "F_LINK_CODE", (F_LINK_CODE, F_BUKKEN_CODE)
    // Edits the row of F_CODE or adds it under GetNewCode. False only when the
    // record has no F_CODE; any failure raises, with nothing written.
    bool updatePrimarySeek(dao::Database& db);

    // Sets `column` of the lines to first, first + 1, ... in their order and
    // gives them as the lines of a ReplaceLines call.
    template <class Line>
    static std::vector<const TableRecord*> numberLines(std::vector<Line>& lines, const char* column,
                                                       std::int32_t first = 1)
    {
        std::vector<const TableRecord*> rows;
        rows.reserve(lines.size());
        for (Line& line : lines) {
            line.COLDATA(column, vb::Variant(first++));
            rows.push_back(&line);
        }
        return rows;
    }
    // Replaces the owner's rows by this record alone (ReplaceLines); then the
    // record holds the owner's columns and the F_CODE it was written with.
    void replaceOwnerRow(dao::Database& db, const OwnerKey& owner);
    // Adds the record to an open table-type set as a new row under the next free
    // F_CODE (GetNextCode), which the record takes. A failed write is cancelled
    // and reaches the caller.
    void addWithNextCode(dao::Recordset& rs);

    // Raw stored value of column no (1..N); no check.
    const vb::Variant& rawValue(int no) const { return values_[static_cast<std::size_t>(no - 1)]; }
    void setRawValue(int no, const vb::Variant& v) { values_[static_cast<std::size_t>(no - 1)] = v; }
    void setRawValue(int no, vb::Variant&& v) { values_[static_cast<std::size_t>(no - 1)] = std::move(v); }

private:
    int resolve(const ColRef& col) const;  // 1..N, or any other number when unresolved
    int requireColumn(const ColRef& col) const;  // 1..N; error 9 when unresolved
    bool isNumericColumn(int no) const;          // column no (1..N) is of a numeric type
    bool inRange(int no) const { return no >= 1 && no <= count_; }
    void clearColumns();
    // Field ordinal of every column in the record set (-1 where it has none),
    // looked up once per field list and shared by the records of the table.
    const std::vector<int>& ordinalsFor(dao::Recordset& rs);
    vb::Variant keyValue(int no) const;  // a column's value as a lookup key
    // Writes the record into the set as a new row (add) or over the current
    // row; a failed write is cancelled and reaches the caller.
    void writeRow(dao::Recordset& rs, bool add);

    struct Shared;
    struct Ordinals;

    const schema::TableDef* def_;
    GetKind kind_;
    int count_;
    std::vector<vb::Variant> values_;
    // What every record of the table has alike: the defaults, the cleared
    // values, the column classes. Made once per table.
    std::shared_ptr<const Shared> shared_;
    // The table's defaults until DefaultValue sets one; then a copy of this record's own.
    // Null for records without defaults.
    std::shared_ptr<const std::vector<vb::Variant>> defaults_;
    std::shared_ptr<const Ordinals> ordinals_;  // of the last record set read or written
};
