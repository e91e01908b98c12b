#include "platform/dao/Transaction.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

namespace dao {

Transaction::Transaction(Database& db)
{
    db.beginTrans();
    conn_ = db.connection();
    active_ = true;
}

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        conn_->rollback();
    } catch (...) {
        // Nothing can be reported from here; the connection rolls back when it closes.
    }
}

void Transaction::commit()
{
    if (!active_)
        return;
    conn_->commit();
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    conn_->rollback();
}

}  // namespace dao
