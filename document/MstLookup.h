#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
}

// Reading and extending the master tables on a connection the caller opened
// (kind "M") and owns. Table and column names must be plain names (error 5);
// typed words are always bound as parameters, so a "'" is stored and found
// like any other character. A failing read raises to the caller.

// The item text of a master row: F_COL1, then "-" and F_COL2 when F_COL2 is
// not empty; with column >= 1 that column alone.
QString MstItemText(const QString& col1, const QString& col2);

// The items SetMstCombo lists: the category's rows in F_ROW order, each as its
// item text, except that T_WAREKI shows the era name alone; with column >= 1
// that column alone. Empty for an unopened database.
QStringList MstComboItems(dao::Database& db, const QString& table, std::int32_t category, std::int32_t column);

// The item list of a grid's combo cells: the category's rows in the database's
// own order, tab-joined; F_COL1 alone unless withName, with column >= 1 that
// column. "" for an unopened database or no rows.
QString GetMstList(dao::Database& db, const QString& table, std::int32_t category, bool withName,
                   std::int32_t column);

// The named column (F_COL2 when empty) of the first row of the category whose
// F_COL1 is the code written as a decimal number; "" when there is none.
QString GetMstName(dao::Database& db, const QString& table, std::int32_t code, std::int32_t category,
                   const QString& columnName);

// The era table's rows hold the era name and its start date, no code: an era
// code names the era at that place in the master's order (1 the first
// listed), and a pick from its list gives that place.
bool MstCodeIsPlace(const QString& table);

// The name a code field shows beside its code: GetMstName's F_COL2 of the row
// whose F_COL1 is the code; for the era table the era name at the code's
// place. "" when no row answers.
QString GetMstCodeName(dao::Database& db, const QString& table, std::int32_t code, std::int32_t category);

// The code a number field takes for a row chosen by its text (the master
// editor's pick): the code before "-"; for the era table the place of the
// era named, 0 when no era has that name.
std::int32_t GetMstCodeOf(dao::Database& db, const QString& table, const QString& chosen, std::int32_t category);

// Whether Enter in the code field leaves the name beside it as it is: an era
// code of 0 is no code given, and the era typed or picked by its name stays.
bool MstCodeLeavesName(const QString& table, std::int32_t code);

// Adds a row (F_COL1 to F_COL4 the texts) as the category's last (F_ROW = last
// + 1, 1 in an empty category) unless an identical row exists; nothing when
// all four texts are empty.
void AddMstItem(dao::Database& db, const QString& table, std::int32_t category, const QString& text1,
                const QString& text2 = QString(), const QString& text3 = QString(),
                const QString& text4 = QString());

// The fixed choices of the digit and rounding combos, in order.
QStringList KetaListItems();   // "0-整数", "1-小数点1桁", "2-小数点2桁"
QStringList RoundListItems();  // the six rounding methods 0 to 5
