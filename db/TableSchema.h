#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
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

// The names that code working on any table relies on: every record's code
// column, the report and node columns of the rows that belong to a node, and
// the two indexes that keyed reads seek on. A record's own columns are named
// through its column table instead (columnNo, columnNames).
inline constexpr const char* kCodeColumn = "F_CODE";
inline constexpr const char* kLinkColumn = "F_LINK_CODE";
inline constexpr const char* kNodeColumn = "F_BUKKEN_CODE";
inline constexpr const char* kPrimaryIndex = "PrimaryKey";
inline constexpr const char* kLinkIndex = "F_LINK_CODE";

// The column number (1..N) of a name in a column table, found while compiling.
// A name the table lacks stops the build: the throw is not a constant expression.
template <std::size_t N>
consteval int columnNo(const ColumnDef (&columns)[N], std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == columns[i].name)
            return static_cast<int>(i) + 1;
    }
    throw "the column table has no column of this name";
}

// Column names checked against a column table (index keys, lists of columns);
// the texts are the table's own.
template <std::size_t K>
struct ColumnNames {
    std::array<const char*, K> names;
    operator std::vector<const char*>() const { return {names.begin(), names.end()}; }
};

template <std::size_t N, class... Names>
consteval ColumnNames<sizeof...(Names)> columnNames(const ColumnDef (&columns)[N], Names... names)
{
    return {{columns[columnNo(columns, names) - 1].name...}};
}

// A column name given as a template argument (the key columns of a line table);
// checked against the record's column table where it is used.
template <std::size_t N>
struct ColumnName {
    char text[N];
    consteval ColumnName(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// Every column's number is its place in the table, as the records count them.
template <std::size_t N>
constexpr bool numberedInOrder(const ColumnDef (&columns)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (columns[i].no != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}

// The usual table of a record: keyed by F_CODE (the unique index "PrimaryKey"),
// then the further indexes in the order given.
template <std::size_t N>
TableDef makeTable(const char* tableName, const ColumnDef (&columns)[N], std::vector<IndexDef> indexes,
                   bool hasDefaults = true)
{
    indexes.insert(indexes.begin(), IndexDef{kPrimaryIndex, {kCodeColumn}, true, true});
    return {tableName, columns, static_cast<int>(N), std::move(indexes), hasDefaults};
}

}  // namespace schema
