/*
 * Adds registry rows for many new items and draws the next code from the table just once. Add
 * opens the table on its first use, then keeps it and counts on in next_. Create checks its
 * arguments and turns a database error into a box and 0, while Add lets the error through to its
 * caller.
 */
#include "document/ItemRegistryBatch.h"

#include "document/ItemRegistry.h"

#include "common/ErrorBoxes.h"
#include "db/MduDBCom.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"

#include <limits>

namespace {
QString batchRegistryTable()
{
    return QString::fromLatin1(ClsTProp::tableDef().tableName);
}
}  // namespace

ItemRegistryBatch::ItemRegistryBatch(dao::Database& db) : db_(db) {}

// Defined here because the unique_ptr needs the full Recordset type to destroy it, and the header
// has just a declaration.
ItemRegistryBatch::~ItemRegistryBatch() = default;

std::int32_t ItemRegistryBatch::Add(const QString& name)
{
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    if (!table_)
        table_ = std::make_unique<dao::Recordset>(db_.openTable(batchRegistryTable()));
    std::int32_t code = next_;
    bool highest = code != 0;
    if (code == 0) {
        // Below the top code GetNewCode gives the largest code + 1 as well;
        // at the top it looks for a free one from 1, every time.
        const std::int32_t max = GetMaxCode(db_, batchRegistryTable());
        highest = max < top;
        code = highest ? max + 1 : GetNewCode(db_, batchRegistryTable());
    }
    // Set again only after the row is stored, so a failed write makes the next call draw its code
    // from the table.
    next_ = 0;
    prop_.COLDATA(ClsTProp::col("F_CODE"), vb::Variant(code));
    prop_.COLDATA(ClsTProp::col("F_KEY"), vb::Variant(name));
    prop_.COLDATA(ClsTProp::col("F_CREATE"), vb::Variant(registryTimeText()));
    prop_.COLDATA(ClsTProp::col("F_UPDATE"), vb::Variant(registryTimeText()));
    table_->addNew();
    try {
        prop_.ObjToRs(*table_);
        table_->update();
    } catch (...) {
        // The set stays open for later calls and must not be left with a half-made row.
        table_->cancelUpdate();
        throw;
    }
    // Counting on from the top code would overflow, and a free code found in a gap says nothing
    // about the code after it.
    if (highest && code < top)
        next_ = code + 1;
    return code;
}

std::int32_t ItemRegistryBatch::Create(const QString& name)
{
    if (name.isEmpty() || !db_.isOpen())
        return 0;
    try {
        return Add(name);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return 0;
    }
}
