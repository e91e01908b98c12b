#pragma once

#include <string_view>

// One row of a web CSV column set as the layout declares it; the sets are
// constant tables so they can be read and checked without a writer object.
// Texts are UTF-8 literals.
struct WebColumnDef {
    int no;                // 1..N in file order
    const char* key;       // FieldName: "seqno", "hyoka_gaku"
    const char* title;     // ColName, also the LongName
    const char* typeName;  // "String", "Long", "Integer", "Currency"
    int length;            // text limit in full-width characters; 0 for numbers
    const char* maxValue;  // declared upper bound of a number column; "" for texts
    int smallNum;          // declared decimals of a number column; 0 for texts
};

namespace webcsv {

// "String" and "Memo" make a text column; any other type a number column.
constexpr bool isTextType(std::string_view typeName)
{
    return typeName == "String" || typeName == "Memo";
}

}  // namespace webcsv
