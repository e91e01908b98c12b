#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// The declarative column list of one table record, which is also the table's
// schema. Records keep these as static tables; texts are UTF-8 literals.
namespace schema {

enum class DefaultKind {
    None,        // no default: Clear gives the zero value of the type
    Integer,     // a 16-bit integer default
    Text,        // a fixed text
    TodayGengo,  // the era name of today, taken when the record object is created
};

struct ColumnDef {
    int no;                 // 1..N in schema order
    const char* name;       // "F_CODE"
    const char* title;      // "内部ｺｰﾄﾞ", printed and shown: character for character
    const char* typeName;   // "Byte", "Boolean", "Integer", "Long", "Single", "Double",
                            // "Currency", "Date", "String", "Memo"
    int length;             // text length (0 for numbers)
    int dbSize;             // database size of a text column (0 for numbers)
    DefaultKind defaultKind = DefaultKind::None;
    int defaultInt = 0;
    const char* defaultText = nullptr;
    bool autoIncrement = false;  // a counter column (the version table's F_ID)
};

struct IndexDef {
    const char* name;                      // "PrimaryKey", "F_LINK_CODE", ...
    std::vector<const char*> fields;       // in key order
    bool primary = false;
    bool unique = false;
};

// The database a table lives in; one table name may exist in several kinds
// with different schemas (T_SONOTA_KOJO in the report and the master database).
enum class DbKind { Report, StandardLot, Master };

struct TableDef {
    const char* tableName;
    const ColumnDef* columns;
    int columnCount;
    std::vector<IndexDef> indexes;
    bool hasDefaults = true;   // false for the records without a default field
};

// The usual table of a record: keyed by F_CODE (the unique index "PrimaryKey"),
// then the further indexes in the order given.
template <std::size_t N>
TableDef makeTable(const char* tableName, const ColumnDef (&columns)[N], std::vector<IndexDef> indexes,
                   bool hasDefaults = true)
{
    indexes.insert(indexes.begin(), IndexDef{"PrimaryKey", {"F_CODE"}, true, true});
    return {tableName, columns, static_cast<int>(N), std::move(indexes), hasDefaults};
}

}  // namespace schema
