#include "platform/dao/Transaction.h"

#include "platform/dao/Database.h"

namespace dao {

Transaction::Transaction(Database& db) : db_(db)
{
    db_.beginTrans();
    active_ = true;
}

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        db_.rollback();
    } catch (...) {
        // Nothing can be reported from here; the connection rolls back when it closes.
    }
}

void Transaction::commit()
{
    if (!active_)
        return;
    db_.commitTrans();
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    db_.rollback();
}

}  // namespace dao
