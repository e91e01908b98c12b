#pragma once

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// The item registry T_PROPATY of every database: one row per report ("H"), per
// standard lot ("K") or, in the master database, per master kind. The row's
// F_CODE is the item's code, F_LINK_CODE of all its rows.

// The registry's time text of now, "yyyy/mm/dd hh:nn:ss" (24-hour clock).
QString registryTimeText();

// A new item named `name`: its registry row and, for a report ("H"), the root
// node "評価書" of its tree and its report heading, written as one unit. The
// item's code; 0 when the name is empty, the database unset, or a failure
// (shown in the shared error box) undid everything.
std::int32_t CreateNewHyoka(dao::Database& db, const QString& kind, const QString& name);

// A name no registry row carries: the wish, else "新しい評価書" ("H") or
// "新しい標準画地" ("K"), or the first of it followed by 1, 2, 3, ... that is free.
QString MakeNewPropName(dao::Database& db, const QString& kind, const QString& wish);

// True when the name may name an item or a property; otherwise a warning box
// says why (empty, a half-width "," or "$") and the result is false.
bool CheckItemName(const QString& name);
// The most characters a name box takes: the length of the registry's name column.
int ItemNameMaxLength();

// Stamps the item's F_UPDATE with now; a code without a row changes nothing.
void TouchPropUpdate(dao::Database& db, std::int32_t code);

// The item's name; "" for an unset database or a code without a row.
QString GetPropKey(dao::Database& db, std::int32_t code);
// The code of the first row of that name in the name index; 0 for an unset
// database or a name no row carries.
std::int32_t GetPropCode(dao::Database& db, const QString& name);

// The name of a report kind (F_HYOKA_TYPE of the heading); "通常評価" for any
// code outside 0 to 8.
QString GetHyokaKindName(std::int16_t kind);
