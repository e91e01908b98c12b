#pragma once

#include "document/clsOption.h"
#include "screens/income/BreakdownCalc.h"

#include <QStringList>
#include <map>
#include <vector>

// What both income breakdown models hold: the number boxes ImNumber1(n) by
// index, the rent roll's unit rows and its "計" row, and the report's options.
class BreakdownModel {
public:
    double N(int index) const { return BreakdownNumber(num, index); }
    void Set(int index, double value) { num[index] = value; }

    std::map<int, double> num;
    std::vector<QStringList> rows;  // unit rows
    QStringList totals;             // "計"
    clsOption option;
};
