/*
 * Lets the user pick a text from a master table and puts it, or its code, into a field; it also
 * adds a field's word to a master. ShowAndPut gets the text from PickText, which runs the "frmMst"
 * editor, and its result tells the caller whether a code, a text or nothing was put.
 */
#include "screens/general/MasterPick.h"

#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "document/MstLookup.h"
#include "masters/PickListOwner.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"

#include <QPointer>
#include <QVariant>

namespace masterpick {

QString PickText(const std::vector<MstKind>& catalogue, std::int32_t count, std::int32_t kind,
                 std::int32_t category)
{
    // Kinds count from 1 and index the catalogue directly, so entry 0 is never picked; the kind
    // must lie within both `count` and the catalogue's size.
    if (kind <= 0 || kind > count || size_t(kind) >= catalogue.size()
        || !IsFormClassRegistered(QStringLiteral("frmMst")))
        return QString();
    QWidget* editor = NewFormByName(QStringLiteral("frmMst"));
    QVariant result;
    if (editor)
        CallFormMethod(editor, "ShowForm", {MstFolder(), catalogue[size_t(kind)].Title, true, int(category)}, &result);
    ReleaseForm(editor);
    return result.toString();
}

Put ShowAndPut(const std::vector<MstKind>& catalogue, std::int32_t count, std::int32_t kind, QWidget* field,
               bool number, clsFocus& focus, dao::Database* mdb)
{
    if (kind <= 0 || !field)
        return Put::Nothing;
    // The field can be destroyed while the editor is open; the guard then turns null, and it is
    // checked before the field is touched again.
    QPointer<QWidget> guard = field;
    const QString chosen = PickText(catalogue, count, kind);
    if (!guard)
        return Put::Nothing;
    // Nothing was picked, so the user returns to the field with its text unchanged.
    if (chosen.isEmpty()) {
        SafeSetFocus(field);
        return Put::Nothing;
    }
    auto* e = qobject_cast<ctl::ImEdit*>(field);
    if (!e)
        return Put::Nothing;
    // A text that is not empty means PickText accepted the kind, so indexing the catalogue with it
    // below is within range.
    if (number) {
        // An era is picked by its name: its code is its place among the eras.
        const QString& table = catalogue[size_t(kind)].Table;
        // Without an open master the place cannot be looked up, and the code is taken from the
        // chosen text as for other tables.
        const std::int32_t code = mdb && mdb->isOpen() && MstCodeIsPlace(table) ? GetMstCodeOf(*mdb, table, chosen, 0)
                                                                                : GetCodeFromText(chosen);
        e->setText(QString::number(code));
        // The focus stays where it is after a code; only a text moves it on.
        return Put::Code;
    }
    // Kinds flagged -1 put the text in at the cursor or over the selection and keep the rest; the
    // others replace the whole field.
    if (catalogue[size_t(kind)].KindFlag == -1)
        e->setSelText(chosen);
    else
        e->setText(chosen);
    focus.NextControls(e, false);
    return Put::Text;
}

void AddText(dao::Database* mdb, const QString& table, QWidget* field, PickListOwner& pick,
             const std::function<void(const std::exception&)>& failed)
{
    QString word;
    if (auto* e = qobject_cast<ctl::ImEdit*>(field))
        word = e->text();
    else if (auto* grid = qobject_cast<SpreadGrid*>(field); grid && grid->activeCol() > 0 && grid->activeRow() > 0)
        word = grid->getTextAt(grid->activeCol(), grid->activeRow());
    else
        return;
    try {
        if (mdb && mdb->isOpen())
            AddMstItem(*mdb, table, 0, word);
    } catch (const std::exception& ex) {
        failed(ex);
    }
    // Reached after a failed add or without a master too: the list is closed first, then told of
    // the field again.
    pick.Close();
    pick.FieldFocused(field);
}

} // namespace masterpick
