#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class clsPrintRpt;

// Section ２ of the land-and-building income format: the site-use-right
// tables, then the cost price of every evaluated property with its
// site-use-right price deducted from land and added to buildings, and the
// group's total.
void PrintSekisanSateiShueki(clsPrintRpt& run, std::int32_t group);
// The 20 mm caption row of the cost-price table; rewrites the base-price and
// site-right lists as their bracketed notes.
void PrintSekisanHead(clsPrintRpt& run);
void DrawSekisanRow(clsPrintRpt& run, double height, bool inner);
// Closes the result column at the foot of the page and carries the caption over.
void BreakSekisanSatei(clsPrintRpt& run);

// What both cost-price sections print before their table: the bold section
// title, the group's text (an empty line after it with `blankLine`), the
// site-use-right item and its tables, and the cost-price item; the heading
// counter starts at 1.
void PrintSekisanOpening(clsPrintRpt& run, std::int32_t group, bool blankLine,
                         const QString& title = QStringLiteral("２　積算価格の査定"),
                         const QString& item = QStringLiteral("積算価格"));
// The cells of a property's 9 mm row of the cost-price table (its rules
// drawn); the share in the format of "構成割合" followed by `shareSuffix`.
// Gives the property's base price.
double PrintSekisanSateiCells(clsPrintRpt& run, std::int32_t node, std::int32_t kind, const QString& shareSuffix);
// The group's evaluated properties of the table (code, kind) in tree order.
std::vector<std::pair<std::int32_t, std::int32_t>> ListSekisanNodes(clsPrintRpt& run, std::int32_t group);
