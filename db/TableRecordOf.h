#pragma once

#include "db/TableRecord.h"
#include "db/TableSchema.h"

#include <iterator>
#include <string_view>
#include <utility>

// The base of a table record `Self` whose column table is `Self::kColumns`, a
// static constexpr array in its header. Code naming one of the record's columns
// goes through col / name / names, which look the name up while compiling: a
// misspelt or removed column stops the build instead of reading as "absent".
// The name-taking members of TableRecord stay for data-driven code.
template <class Self>
class TableRecordOf : public TableRecord {
public:
    // Column number (1..N) of a column of this record.
    static consteval int col(std::string_view column) { return schema::columnNo(Self::kColumns, column); }
    // The column's name as the column table spells it.
    static consteval const char* name(std::string_view column)
    {
        return Self::kColumns[schema::columnNo(Self::kColumns, column) - 1].name;
    }
    // Several column names (an index key, a list of columns), each checked.
    template <class... Names>
    static consteval schema::ColumnNames<sizeof...(Names)> names(Names... columns)
    {
        return schema::columnNames(Self::kColumns, columns...);
    }

    // Let of a column given by col: the number is checked while compiling,
    // so the value goes in without a look-up (for rows written by the thousand).
    template <int No>
    void setColumn(vb::Variant value)
    {
        static_assert(No >= 1 && No <= static_cast<int>(std::size(Self::kColumns)), "no such column");
        setRawValue(No, std::move(value));
    }

protected:
    TableRecordOf(const schema::TableDef& def, GetKind kind) : TableRecord(def, kind)
    {
        static_assert(schema::numberedInOrder(Self::kColumns), "column numbers must follow the table's order");
    }
};
