#pragma once

// The catalogue's entries as stored in the program (UTF-8 literals); positions
// 1 to kMstKindCount are the rows in order. GetMstCatalogue builds MstKind from them.
struct MstKindRow {
    const char* title;
    const char* table;
    int kindFlag;
    int colCount;
    const char* colTitles;
    const char* colWidths;
};

inline constexpr int kMstKindCount = 190;
extern const MstKindRow kMstKindRows[kMstKindCount];
