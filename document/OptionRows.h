#pragma once

#include <cstdint>

namespace dao {
class Database;
}
class clsOption;

// The option rows of T_OPTION: one row per item for a report root, a group or
// a property. A node without rows of its own, or whose item-1 row is not
// adopted (F_SAIYO_CHK 0), takes its parent's settings, up to the report
// root; the report heading's price-band rounding is copied in last. Database
// failures reach the caller.

// Fills `option` for the node (0: the report root). A node the tree does not
// hold reads the root's settings.
void ReadOptionList(clsOption& option, dao::Database& db, std::int32_t report, std::int32_t node);
// The node whose stored rows govern the node, looking one step only: the node
// itself when it has adopted rows, else its group (whatever that group holds).
std::int32_t GetEffectiveOptionNode(dao::Database& db, std::int32_t report, std::int32_t node);
// Copies the heading's F_ROUND_CHK, F_ROUND_KBN and F_ROUND1..7 into the set
// (a missing heading reads as zeros).
void ReadKakakuRound(clsOption& option, dao::Database& db, std::int32_t report);
// Copies the node's own rows, as stored, into the items of their F_ROW (no
// inheritance; other items keep what the set holds; rows outside 1 to 57 are
// skipped). False when the node has no rows; `adopted` receives F_SAIYO_CHK
// of the item-1 row when there is one, else it is left alone.
bool ReadNodeOptionRows(clsOption& option, dao::Database& db, std::int32_t report, std::int32_t node,
                        bool& adopted);
// Replaces the node's rows by the 57 items of `option`, each with the adopt
// flag, in one transaction.
void WriteOptionList(const clsOption& option, dao::Database& db, std::int32_t report, std::int32_t node,
                     bool adopted);
