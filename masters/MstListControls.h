#pragma once

#include <QString>
#include <cstdint>

class QWidget;
namespace ctl {
class ComboBox;
class ListBox;
}  // namespace ctl
namespace dao {
class Database;
}

// Fills a list or combo control with the rows of one master category (the
// items of MstComboItems). The control is hidden first; with an empty table
// name it stays hidden with its old items. Otherwise it is emptied, filled
// when the database is open, shown, raised and tagged with the table name.
// `input` is the field the list serves; the filling does not depend on it.
// A failing read raises to the caller, leaving the control hidden.
void SetMstCombo(dao::Database& db, ctl::ComboBox& list, QWidget* input, const QString& table,
                 std::int32_t category, std::int32_t column);
void SetMstCombo(dao::Database& db, ctl::ListBox& list, QWidget* input, const QString& table,
                 std::int32_t category, std::int32_t column);

// Empty the combo and add the fixed digit or rounding choices; the caller
// then selects the first.
void SetKetaList(ctl::ComboBox& combo);
void SetRoundList(ctl::ComboBox& combo);
