#pragma once

#include <cstdint>

class clsPrintRpt;

// The site-use-right section of a group: the site-use-right table (with the
// covered-range column when some land's covered-range price differs from its
// base price), the group's site text, then the tables of the sites outside
// the case (件外敷地) and outside the petition (申立外土地), lot by lot.
void PrintSikitiRiyokenSection(clsPrintRpt& run, std::int32_t group);

// The group's evaluated lands other than 更地, one 9 mm row each; y moves
// 6 mm down even when no row prints.
void PrintSikitiRiyokenTable(clsPrintRpt& run, std::int32_t group);
void PrintSikitiRiyokenHaniTable(clsPrintRpt& run, std::int32_t group);
// The 20 mm caption rows and the row rules of the two tables. Each drawing,
// after a page break too, adds the result sign to the site-right list.
void PrintSikitiRiyokenHead(clsPrintRpt& run, bool rightRatio);
void DrawSikitiRiyokenRow(clsPrintRpt& run, double height, bool rightRatio);
void PrintSikitiRiyokenHaniHead(clsPrintRpt& run, bool rightRatio);
void DrawSikitiRiyokenHaniRow(clsPrintRpt& run, double height, bool rightRatio);
