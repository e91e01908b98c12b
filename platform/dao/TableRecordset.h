#pragma once

#include "platform/dao/Connection.h"
#include "platform/dao/RecordsetImpl.h"
#include "platform/dao/TableInfo.h"

#include "platform/dao/Statement.h"

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace dao {

class Statement;

// A table-type record set: a live, ordered view of one table. The position is
// the key of the current row in the current index (plus the rowid), so every
// move and seek is one indexed query that steps and resets before it returns.
class TableRecordset : public RecordsetImpl, private Connection::OpenReader {
public:
    // atFirst: on the first row, as a set opened by the caller starts; a set
    // that seeks next starts on no row.
    TableRecordset(std::shared_ptr<Connection> conn, std::shared_ptr<const TableInfo> info, bool readOnly,
                   bool atFirst = true);
    ~TableRecordset() override;

    RecordsetType type() const override;
    bool isUpdatable() const override { return true; }
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    int recordCount() override;

    QString index() const override;
    void setIndex(const QString& indexName) override;
    void seek(const QString& op, const std::vector<vb::Variant>& keys) override;
    vb::Variant maxBelow(const QString& fieldName, const vb::Variant& limit) override;

    // A bound value as SQLite holds it, so a key read back compares exactly.
    struct Raw {
        int kind = 0;  // 0 null, 1 integer, 2 real, 3 text
        std::int64_t i = 0;
        double d = 0.0;
        QByteArray text;
    };

protected:
    bool hasCurrent() const override { return state_ == State::OnRow; }
    const std::vector<vb::Variant>& currentValues() const override;
    const vb::Variant& currentValue(int ordinal) const override;
    bool sparseEdit() const override { return true; }
    bool readDirect(const std::vector<int>& ordinals, vb::Variant* into) const override;
    void newRowValues(std::vector<vb::Variant>& into) const override;
    void refreshForEdit() override;
    void insertRow(const std::vector<vb::Variant>& values) override;
    void updateRow(std::vector<vb::Variant>& values, const std::vector<bool>& dirty) override;
    void deleteRow() override;
    void beginKeyEdit(const std::vector<vb::Variant>& keys) override;
    bool updateKeyRow(const std::vector<vb::Variant>& values, const std::vector<bool>& dirty) override;

private:
    enum class State { None, OnRow, Between };

    void setKeyParts();
    // Seek's keys on the current index, coerced to their fields' types; 3019
    // without an index, 3001 for none or more than the index has.
    std::vector<Raw> seekKey(const std::vector<vb::Variant>& keys) const;
    const std::vector<int>& parts() const { return order_->parts; }
    const QString& partExpr(int part) const { return order_->exprs[part]; }
    // The query of the first (ascending) or last (descending) row matching the
    // condition, kept in slot once made.
    template <class Where>
    const QString& cachedQuery(QString& slot, Where&& where, bool descending, bool keysOnly = false) const;
    // keysOnly: the query selects the rowid and the key parts only (keySelect).
    // count: the leading binds to bind (all when negative).
    bool fetchSql(const QString& sql, const std::vector<Raw>& binds, bool keysOnly = false, int count = -1);
    bool fetchByRowid(std::int64_t rowid);
    bool findEqual(const std::vector<Raw>& key, bool descending);
    bool findAfter(const std::vector<Raw>& key, bool inclusive, bool keysOnly = false);
    bool findBefore(const std::vector<Raw>& key, bool inclusive, bool keysOnly = false);
    void load(Statement& s);
    void loadKeys(Statement& s);
    // A move whose row's values the caller may not need: true when the last
    // row's values went unread and the file cannot change under us before they
    // are read (a transaction of ours, the values read before any write).
    bool moveKeysOnly() const;
    void loadValues();  // the current row's values, after a keys-only move or from the held statement
    void finishReading() override;
    void setPending(bool pending);
    void clearPosition(bool bof, bool eof);

    std::shared_ptr<const TableInfo> info_;
    const TableInfo::Index* index_ = nullptr;
    // The row order of an index (or of none), spelled out once per index:
    // every move and seek queries in it, and GetNextCode switches indexes per row.
    struct KeyOrder {
        std::vector<int> parts;  // field ordinals, -1 for the rowid; empty: not built yet
        QStringList exprs;       // quoted column names, "rowid" for -1
        QStringList equal;       // [k]: "part IS ?n" for the first k parts, joined by AND
        QString asc;             // " ORDER BY ... LIMIT 1"
        QString desc;            // the same, descending
        QStringList eqSql[2];    // [descending][k]: the whole query of equal[k], made once
        // [level]: the queries of findAfter and findBefore, made when first used.
        QStringList after, afterNull, before, beforeNull;
        // The same for keys-only moves: "SELECT rowid, <key parts> FROM <table>".
        QString keySelect;
        QStringList afterKeys, afterNullKeys, beforeKeys, beforeNullKeys;
    };
    // What every set of one table shares, made once per table definition: the
    // keyed readers open a set per call.
    struct Plan {
        std::shared_ptr<const std::vector<Field>> fields;
        QHash<QString, int> ordinals;
        std::vector<KeyOrder> orders;  // by the index's position + 1; 0 for no index
        QString table;                 // quoted
        QString select;                // "SELECT rowid, <every field> FROM <table>", quoted
        QString insertSql;
        QString byRowidSql;
        QStringList maxSql;
        // The UPDATEs of editKey, one per set of edited fields, index and
        // number of keys: kept here, as a save by key opens a set per row.
        struct KeyUpdate {
            std::vector<bool> dirty;
            const KeyOrder* order = nullptr;
            int keys = 0;
            bool single = false;  // by the key alone: it names one row at most
            std::vector<int> cols;
            QString sql;
        };
        std::vector<KeyUpdate> keyUpdates;
        std::vector<vb::Variant> newRow;  // the declared defaults, Null elsewhere  // by field: "SELECT max(field) ... WHERE field < ?1", made when first used
    };
    static std::shared_ptr<Plan> planFor(const std::shared_ptr<const TableInfo>& info);
    std::shared_ptr<Plan> plan_;
    KeyOrder* order_ = nullptr;
    const QString& table_;
    const QString& select_;
    const QString& insertSql_;
    Connection::StmtRef insertStmt_;  // an insert loop looks its statement up once
    const QString& byRowidSql_;
    // An UPDATE per set of edited fields, kept with where its statement sits:
    // a loop that edits the same fields of every row builds and looks up nothing.
    struct Update {
        std::vector<bool> dirty;
        std::vector<int> cols;
        QString sql;
        Connection::StmtRef stmt;
    };
    std::vector<Update> updates_;
    std::size_t lastUpdate_ = 0;
    std::vector<Raw> editKey_;  // the keys of editKey, coerced as a seek coerces them

    State state_ = State::None;
    std::int64_t rowid_ = 0;
    std::vector<vb::Variant> row_;  // stale while pending_
    // A keys-only move left row_ unread: read on first use, or before this
    // connection writes or ends the transaction (registered as its reader).
    bool pending_ = false;
    // The statement of the last move or seek, still on the current row whose
    // values are not read yet (pending_ is set too): a reader takes them
    // straight into its own storage, and a row only sought and written is
    // never read.
    std::optional<Statement> held_;
    // While held_: the fields already read from it into row_, each read once.
    mutable std::vector<char> decoded_;
    mutable bool used_ = true;  // the current row's values were asked for
    std::vector<Raw> key_;  // the current row's values of parts_
    Connection::WriteStamp stamp_;  // when row_ was read or written
};

}  // namespace dao
