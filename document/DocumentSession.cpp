/*
 * Keeps the state of the open document in one shared object and announces changes by signals. The
 * folder and the item code are stored in common/Folders; the node, the unsaved flag, the property
 * texts and the report database are members. Opening or closing an item first closes the database
 * and then resets the rest, and reportDatabase opens it again on demand for the folder then
 * current.
 */
#include "document/DocumentSession.h"

#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"

DocumentSession& DocumentSession::instance()
{
    static DocumentSession session;
    return session;
}

DocumentSession::DocumentSession() = default;
// Defined here, where dao::Database is a complete type, because the unique_ptr member has to
// delete it.
DocumentSession::~DocumentSession() = default;

QString DocumentSession::dataFolder() const
{
    return DatFolder();
}

void DocumentSession::setDataFolder(const QString& folder)
{
    const QString before = DatFolder();
    SetDatFolder(folder);
    // Compares the stored setting before and after, not the argument, so a folder that is stored
    // unchanged closes nothing.
    if (DatFolder() != before) {
        closeDatabases();
        dao::Connection::letGoOfTakenOver();
        emit dataFolderChanged(DatFolder());
    }
}

std::int32_t DocumentSession::currentItemCode() const
{
    return CurrentItemCode();
}

void DocumentSession::openItem(const QString& folder, std::int32_t itemCode)
{
    // Needed although setDataFolder closes too: that one does so only when the folder changes.
    closeDatabases();
    // The user opens it: a "No" to taking it over from another machine is asked again.
    dao::DbLockFile::askAgain();
    setDataFolder(folder);
    SetCurrentItemCode(itemCode);
    setCurrentNode(0, QString());
    setModified(false);
    // Comes last and also when the same item is opened again, so listeners find the node and the
    // unsaved flag already reset.
    emit itemChanged(itemCode);
}

void DocumentSession::closeItem()
{
    closeDatabases();
    dao::Connection::letGoOfTakenOver();
    setCurrentNode(0, QString());
    setModified(false);
    if (CurrentItemCode() != 0) {
        SetCurrentItemCode(0);
        emit itemChanged(0);
    }
}

dao::Database* DocumentSession::reportDatabase()
{
    if (reportDb_ && reportDb_->isOpen() && !reportDb_->isLost())
        return reportDb_.get();
    // A file that failed under its connection (the share went away) is opened again, never used through it.
    closeDatabases();
    if (DatFolder().isEmpty())
        return nullptr;
    auto db = std::make_unique<dao::Database>();
    if (!OpenProjectDB(*db, DatFolder(), QStringLiteral("H"), false))
        return nullptr;
    // Kept only after a successful open; after a failure the next call tries again.
    reportDb_ = std::move(db);
    return reportDb_.get();
}

void DocumentSession::setCurrentNode(std::int32_t nodeCode, const QString& nodeKey)
{
    if (nodeCode == nodeCode_ && nodeKey == nodeKey_)
        return;
    nodeCode_ = nodeCode;
    nodeKey_ = nodeKey;
    emit nodeChanged(nodeCode, nodeKey);
}

void DocumentSession::setModified(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void DocumentSession::closeDatabases()
{
    if (reportDb_)
        CloseDB(*reportDb_);
    // Pointers that reportDatabase has handed out end here, so callers should ask again and not
    // store them.
    reportDb_.reset();
}

void DocumentSession::showFieldProperty(const QString& comment, const QString& formula, const QString& value)
{
    propertyComment_ = comment;
    propertyFormula_ = formula;
    propertyValue_ = value;
    emit fieldPropertyChanged(comment, formula, value);
}
