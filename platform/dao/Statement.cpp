#include "platform/dao/Statement.h"

#include "platform/dao/Connection.h"
#include "platform/dao/JetError.h"
#include "platform/dao/ValueCodec.h"
#include "platform/vb/Variant.h"

#include <sqlite3.h>

#include <algorithm>

namespace dao {

Statement::Statement(Connection& conn, sqlite3_stmt* stmt, bool* inUse, std::vector<QByteArray>* texts)
    : conn_(&conn), stmt_(stmt), inUse_(inUse), texts_(texts)
{
}

Statement::Statement(Statement&& o) noexcept : conn_(o.conn_), stmt_(o.stmt_), inUse_(o.inUse_), texts_(o.texts_)
{
    o.stmt_ = nullptr;
    o.inUse_ = nullptr;
    o.texts_ = nullptr;
}

// The buffer a text bound to the parameter is kept in until this goes (its
// bindings are cleared then); nullptr for a statement of its own.
QByteArray* Statement::textBuffer(int index1)
{
    if (!texts_ || index1 < 1)
        return nullptr;
    const auto i = static_cast<std::size_t>(index1);
    if (i > texts_->size())
        texts_->resize(std::max<std::size_t>(i, static_cast<std::size_t>(parameterCount())));
    return texts_->data() + (i - 1);
}

Statement::~Statement()
{
    if (!stmt_)
        return;
    if (!inUse_) {
        sqlite3_finalize(stmt_);
    } else {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *inUse_ = false;
    }
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

void Statement::bind(int index1, const vb::Variant& v)
{
    // An empty text is bound without a buffer.
    const bool buffered = v.type() == vb::VarType::String && !v.stringValue().isEmpty();
    ValueCodec::bind(stmt_, index1, v, buffered ? textBuffer(index1) : nullptr);
}

void Statement::bindInt(int index1, std::int64_t v)
{
    sqlite3_bind_int64(stmt_, index1, v);
}

void Statement::bindAll(const std::vector<vb::Variant>& values)
{
    const int n = parameterCount();
    if (static_cast<int>(values.size()) < n)
        raiseJet(ErrTooFewParams, QStringLiteral("%1 個必要です。").arg(n));
    if (static_cast<int>(values.size()) > n)
        raiseJet(ErrSyntax, QString::fromUtf8(sqlite3_sql(stmt_)));
    for (int i = 0; i < n; ++i)
        bind(i + 1, values[i]);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        // A write that was its own transaction is in the file now.
        if (!sqlite3_stmt_readonly(stmt_) && sqlite3_get_autocommit(sqlite3_db_handle(stmt_)))
            conn_->wroteOwn();
        return false;
    }
    // The error is read before the reset that the destructor does.
    conn_->fail(rc, QString::fromUtf8(sqlite3_sql(stmt_)));
}

void Statement::run()
{
    while (step()) {
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

std::int64_t Statement::columnInt(int col) const
{
    return sqlite3_column_int64(stmt_, col);
}

QString Statement::columnText(int col) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, col));
}

}  // namespace dao
