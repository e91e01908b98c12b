#pragma once

#include "platform/dao/RecordsetImpl.h"

#include <cstdint>

namespace dao {

struct TableInfo;

// A dynaset or snapshot over a SELECT: the rows are read at open, so no
// statement stays open and the caller may write through the same connection
// while iterating. A dynaset that reads one table together with its key
// field writes through to that table (AddNew rows join the end of the set).
class QueryRecordset : public RecordsetImpl {
public:
    QueryRecordset(std::shared_ptr<Connection> conn, const QString& sql, const Params& params,
                   RecordsetType type, bool readOnly);

    RecordsetType type() const override { return type_; }
    bool isUpdatable() const override { return table_ != nullptr; }
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    int recordCount() override;

protected:
    bool hasCurrent() const override;
    const std::vector<vb::Variant>& currentValues() const override { return rows_[cur_].values; }
    std::vector<vb::Variant> newRowValues() const override;
    void refreshForEdit() override;
    void insertRow(const std::vector<vb::Variant>& values) override;
    void updateRow(const std::vector<vb::Variant>& values, const std::vector<bool>& dirty) override;
    void deleteRow() override;

private:
    struct Row {
        std::int64_t rowid = 0;
        std::vector<vb::Variant> values;
        bool deleted = false;
    };
    bool reread(Row& row);  // the written columns of the row from the table
    int nextLive(int from, int step) const;

    RecordsetType type_;
    std::shared_ptr<const TableInfo> table_;  // set when the set is updatable
    int keyColumn_ = -1;                      // the column holding the table's rowid key
    std::vector<Row> rows_;
    int cur_ = -1;
};

}  // namespace dao
