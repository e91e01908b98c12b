#pragma once

#include <initializer_list>

// One section of DefaultMst.ini: a master table and its factory rows as the
// file's lines (UTF-8 literals).
struct DefaultMstSectionRows {
    const char* table;
    std::initializer_list<const char*> lines;
};

inline constexpr int kDefaultMstSectionCount = 93;
extern const DefaultMstSectionRows kDefaultMstSections[kDefaultMstSectionCount];
