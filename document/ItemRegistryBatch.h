#pragma once

#include "db/ClsTProp.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace dao {
class Database;
class Recordset;
}  // namespace dao

// Registry rows of new items without a tree (standard lots, master kinds),
// many in a run: the row, code and stamps CreateNewHyoka writes for each,
// with the registry table kept open and the next code drawn once and then
// counted on. Counting holds while every write to the registry in between is
// the batch's own: after a rollback of a row it added, or a registry write of
// anyone else, call Forget().
class ItemRegistryBatch {
public:
    explicit ItemRegistryBatch(dao::Database& db);
    ~ItemRegistryBatch();
    ItemRegistryBatch(const ItemRegistryBatch&) = delete;
    ItemRegistryBatch& operator=(const ItemRegistryBatch&) = delete;

    // The new item's registry row; its code. A failure raises with nothing
    // of the row written.
    std::int32_t Add(const QString& name);
    // As CreateNewHyoka(db, kind, name) for a kind without a tree: 0 when the
    // name is empty, the database unset, or a failure (shown in the shared
    // error box) wrote nothing. Runs in the caller's transaction.
    std::int32_t Create(const QString& name);
    // The next code is drawn again.
    void Forget() { next_ = 0; }

private:
    dao::Database& db_;
    std::unique_ptr<dao::Recordset> table_;
    ClsTProp prop_;
    std::int32_t next_ = 0;  // 0: to be drawn
};
