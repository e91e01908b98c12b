#include "platform/dao/ReadTransaction.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"

namespace dao {

class ReadTransaction::Hold {
public:
    explicit Hold(Connection& conn) : scope(conn) {}
    Connection::ReadScope scope;
};

ReadTransaction::ReadTransaction(Database& db)
{
    if (!db.isOpen() || db.isLost())
        return;
    conn_ = db.connection();
    try {
        hold_ = std::make_unique<Hold>(*conn_);
    } catch (const vb::VbError&) {
        hold_.reset();  // each read that follows takes its own lock, and reports what stops it
    }
}

ReadTransaction::~ReadTransaction() = default;

bool ReadTransaction::isHolding() const
{
    return hold_ && hold_->scope.isHolding();
}

}  // namespace dao
