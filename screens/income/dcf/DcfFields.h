#pragma once

#include <vector>

// The fields of the DCF screen's sections in Enter order, each with the
// caption before it, its hint (the box's tool tip) and the text after it;
// rows that build a sentence ("駐車場：" … "台×" …) share one line.
// The window lays its sections out from this table.
class DcfFields {
public:
    enum class Kind { Number, Text, Check, Combo, Options, Note };
    // A row on its own line pair (Grid), the first of a sentence (Starts) or a row that continues it (Joins).
    enum Line { Grid, Starts, Joins };

    struct Row {
        int section;
        Kind kind;
        int index;  // the first button for Options
        const char* caption;
        const char* tip;
        int second = -1;   // Options: the second button
        int nameBox = -1;  // a code box's name box (ImText1)
        const char* after = "";
        Line line = Grid;
    };

    static const std::vector<Row>& Rows();
    // The row of a number box in a section, nullptr for none.
    static const Row* NumberRow(int section, int index);
};
