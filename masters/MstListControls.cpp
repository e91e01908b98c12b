/*
 * Fills master and fixed-choice lists, with one template behind both SetMstCombo overloads so that
 * combo and list box go through the same steps.
 */
#include "masters/MstListControls.h"

#include "document/MstLookup.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ListBox.h"

namespace {

template <class Control>
void mstListFill(dao::Database& db, Control& list, const QString& table, std::int32_t category,
                 std::int32_t column)
{
    list.setVisible(false);
    // Leaving before the clear keeps the old tag along with the old items.
    if (table.isEmpty())
        return;
    list.clear();
    // Blanked before the read, so that if MstComboItems raises, the emptied control does not still
    // carry the previous table's name.
    ctl::setTag(&list, QString());
    const QStringList items = MstComboItems(db, table, category, column);
    list.addItems(items);
    list.setVisible(true);
    ctl::setTag(&list, table);
    list.raise();
}

}  // namespace

void SetMstCombo(dao::Database& db, ctl::ComboBox& list, QWidget* /*input*/, const QString& table,
                 std::int32_t category, std::int32_t column)
{
    mstListFill(db, list, table, category, column);
}

void SetMstCombo(dao::Database& db, ctl::ListBox& list, QWidget* /*input*/, const QString& table,
                 std::int32_t category, std::int32_t column)
{
    mstListFill(db, list, table, category, column);
}

void SetKetaList(ctl::ComboBox& combo)
{
    // Without this a second call would append the same choices again.
    combo.clear();
    combo.addItems(KetaListItems());
}

void SetRoundList(ctl::ComboBox& combo)
{
    combo.clear();
    combo.addItems(RoundListItems());
}
