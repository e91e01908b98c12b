#pragma once

#include <QString>
#include <cstdint>

// The two kinds of public land-price file and what tells them apart.
struct KoukiKind {
    int kind;                  // 1 地価公示, 2 地価調査
    const char* option;        // the kind option's text
    const char* fileName;      // the usual file name, as the label shows it
    const char* word;          // field [3] of the file's first line
    std::int16_t jireiKbn;     // F_JIREI_KBN of the standard lots written
    const char* pointTitle;    // the list's title of the point number
    const char* otherMessage;  // a first line of the other kind
    int lastField;             // the highest field a record must reach
};

// Kind 1 or 2; any other kind is taken as 2.
const KoukiKind& KoukiKindOf(int kind);
