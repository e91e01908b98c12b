#pragma once

#include "document/MstCatalogue.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

class QWidget;
class clsFocus;
class PickListOwner;
namespace dao {
class Database;
}

// The edit menu's master commands ("マスタ表示", "マスタへ逆登録"), shared by the report screens and the
// quick-input dialogs; each caller says which field and master are current and what follows a picked code.
namespace masterpick {

// The line chosen in the master editor, opened by name on master `kind` of the catalogue at `category`;
// empty when nothing was chosen, the kind is out of range or no editor is registered.
QString PickText(const std::vector<MstKind>& catalogue, std::int32_t count, std::int32_t kind,
                 std::int32_t category = 0);

enum class Put { Nothing, Code, Text };

// Opens the editor on `kind` and puts the choice into `field`. A number field takes only the code (the
// caller then runs its code-entered step: Put::Code); an era, picked by its name, gives its place in the
// era list of `mdb`. A phrase master inserts at the caret, any other replaces the text, and the focus moves
// on. Nothing chosen returns the focus to the field. The field may
// close while the editor is open: then nothing is written.
Put ShowAndPut(const std::vector<MstKind>& catalogue, std::int32_t count, std::int32_t kind, QWidget* field,
               bool number, clsFocus& focus, dao::Database* mdb = nullptr);

// Adds the field's text (a grid's: its active cell's) to master `table` (a known word adds no row), then
// reopens the pick list on the field so the new word shows. A failure goes to `failed`; the list is reopened
// either way.
void AddText(dao::Database* mdb, const QString& table, QWidget* field, PickListOwner& pick,
             const std::function<void(const std::exception&)>& failed);

} // namespace masterpick
