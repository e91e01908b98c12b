/*
 * Holds one process-wide program folder, passed through AddBackSlash when stored; while it is
 * empty, reading falls back to the executable's directory.
 */
#include "common/AppFolder.h"

#include "common/FileOps.h"

#include <QCoreApplication>

namespace {

QString& store()
{
    static QString folder;
    return folder;
}

}  // namespace

QString AppFolder()
{
    if (store().isEmpty() && QCoreApplication::instance())
        store() = AddBackSlash(QCoreApplication::applicationDirPath());
    return store();
}

void SetAppFolder(const QString& folder) { store() = AddBackSlash(folder); }
