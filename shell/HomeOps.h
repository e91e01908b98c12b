#pragma once

#include "shell/HomeListModel.h"

#include <QList>
#include <QString>
#include <cstdint>

// The item operations of the home screen without widgets: trash, restore,
// delete, rename in the item's own database, paste of copied rows. Each step
// is one operation of the report core, which writes a whole item or nothing.
class HomeOps {
public:
    // Whether the item has a registry row in the folder's database of its kind
    // ("H" or "K"); false when that database does not open.
    static bool ItemExists(const QString& folder, const QString& kind, std::int32_t code);

    // Moves the row's item into the trash; true when it left its folder.
    static bool MoveToTrash(const HomeRow& row);
    // Restores a trash row into the folder it came from, re-creating that
    // folder (one level) when missing; true when it left the trash. A folder
    // that cannot be made raises 76 (path not found).
    static bool Restore(const HomeRow& row, bool* folderMade = nullptr);
    // Deletes a trash row's item for good; true when it is gone.
    static bool DeleteForGood(const HomeRow& row);

    enum class RenameResult { Renamed, NoDatabase, NotFound };
    // Sets F_KEY of the item in the database of the folder that holds it.
    static RenameResult RenameItem(const QString& folder, const QString& kind, std::int32_t code,
                                   const QString& name);

    // Pastes copied rows (one per line, icon, code, name, sub-items, quoted
    // where needed) into the folder: reports only into a data folder, standard
    // lots only into the standard-lot folder; lines that do not parse, master
    // kinds and lines of the wrong kind for the folder are passed over. The new
    // rows, shaped for the folder's layout.
    static QList<HomeRow> PasteRows(const QString& clipboardText, const QString& folder);
};
