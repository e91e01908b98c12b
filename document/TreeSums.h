#pragma once

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// Totals over the property tree and the values pushed back into it. The sums
// read evaluated nodes (F_HYOKA_CHK 1) that carry a value of their own, so a
// unified lot and its member lots are never counted together; an empty
// selection gives 0. Column names chosen by the caller must be plain names
// (error 5 otherwise); an empty one gives 0. Database errors reach the caller,
// except in SumChildHyokagaku, which shows the shared error box and gives the
// sum so far.

// The column of T_GROUP summed over every group of the report.
double SumGroupField(dao::Database& db, std::int32_t report, const QString& column);
// The column of T_RYUBOKU summed over the main rows (F_ROW 0) of the lot's standing trees.
double SumRyubokuField(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo,
                       const QString& column);
// F_TISEKI_CALC of the group's land-like nodes, of one lot when a lot number is given.
double SumTisekiCalc(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo);
// F_HYOKAGAKU of the evaluated shared-use items under the node (through lands
// and annexes) whose F_MOKUROKU_UMU_KBN equals the catalogue flag.
double SumChildHyokagaku(dao::Database& db, std::int32_t report, std::int32_t node, std::int32_t catalogueFlag);
// Stores on every evaluated unified lot directly under the node the sum of its
// evaluated members' F_HYOKAGAKU (a lot without a T_TOTI row gets one). One
// transaction.
void SumParentHyokagaku(dao::Database& db, std::int32_t report, std::int32_t node);
// The lot's total of a value column: a forest group (format 11) without the
// properties flag gives the lot's F_IKKATU_KAKAKU from T_KAKUTI; otherwise the
// column over its lands, buildings and units plus F_HYOKAGAKU of standing-tree rows.
double SumGroupHyokagaku(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo,
                         const QString& column, bool properties);
// Gives every site-use-right row that refers to the land its new site value,
// then re-sums F_SIKITI_KAKAKU of every evaluated building and unit of the
// report into its T_TATE or T_MAN row, except in groups of the split
// comparison format (7), whose value step stores those prices itself. One
// transaction.
void SetSikitiKakaku(dao::Database& db, std::int32_t report, std::int32_t land, double siteValue);
// Whether the node is a valued property of a group of the split comparison
// format (7), whose value step stores the node's site-right price (and a
// land's building-fit and site-range prices) from its own split of the lump
// sum: the property's own screen leaves those stored columns alone.
bool SplitValueStepPrices(dao::Database& db, std::int32_t report, std::int32_t node);
