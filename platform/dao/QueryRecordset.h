#pragma once

#include "platform/dao/RecordsetImpl.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Statement.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace dao {

struct TableInfo;

// A dynaset or snapshot over a SELECT. Rows are read as the set moves; the
// open statement keeps the read consistent, and before the connection writes
// or ends a transaction the rest is copied, so the set never sees a later
// change and the caller may write while iterating. A read-only set that has
// only moved forward lets go of the rows behind it (a move back reads them
// again, still inside the same read). A dynaset that reads one table together
// with its key field writes through to that table (AddNew rows join the end).
class QueryRecordset : public RecordsetImpl, private Connection::OpenReader {
public:
    QueryRecordset(std::shared_ptr<Connection> conn, const QString& sql, const Params& params,
                   RecordsetType type, bool readOnly);
    ~QueryRecordset() override;

    RecordsetType type() const override { return type_; }
    bool isUpdatable() const override { return table_ != nullptr; }
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    int recordCount() override;

protected:
    bool hasCurrent() const override;
    const std::vector<vb::Variant>& currentValues() const override;
    const vb::Variant& currentValue(int ordinal) const override;
    bool readDirect(const std::vector<int>& ordinals, vb::Variant* into) const override;
    void newRowValues(std::vector<vb::Variant>& into) const override;
    void refreshForEdit() override;
    void insertRow(const std::vector<vb::Variant>& values) override;
    void updateRow(std::vector<vb::Variant>& values, const std::vector<bool>& dirty) override;
    void deleteRow() override;

private:
    struct Row {
        std::int64_t rowid = 0;
        std::vector<vb::Variant> values;
        bool deleted = false;
        // Not read yet: the statement still sits on the row (only the last row
        // fetched, while the statement is open).
        bool pending = false;
    };
    bool reread(Row& row);  // the written columns of the row from the table
    int nextLive(int from, int step);
    Row& at(int i) { return rows_[static_cast<std::size_t>(i - dropped_)]; }
    const Row& at(int i) const { return rows_[static_cast<std::size_t>(i - dropped_)]; }
    int end() const { return dropped_ + static_cast<int>(rows_.size()); }
    bool fetch();          // one more row from the statement; false at the end
    void readPending();    // the values of the last row fetched, from the statement
    bool reach(int i);     // fetches up to row i; false when there is none
    void fetchAll();
    void readFromStart();  // the rows let go of, again
    void dropBefore(int i);
    void finishReading() override;

    RecordsetType type_;
    std::shared_ptr<const TableInfo> table_;  // set when the set is updatable
    int keyColumn_ = -1;                      // the column holding the table's rowid key
    QString sql_;
    Params params_;
    std::optional<Statement> stmt_;  // while rows are still to be read
    std::vector<FieldType> types_;
    std::deque<Row> rows_;
    std::vector<vb::Variant> spare_;  // the values of the last row let go of
    // Of the pending row: the fields already read from the statement into its
    // values. Each is read once, whether asked for alone or with the row.
    mutable std::vector<char> decoded_;
    int dropped_ = 0;         // rows let go of before rows_[0]
    bool forwardOnly_ = true;  // moved only forward so far
    int cur_ = -1;
};

}  // namespace dao
