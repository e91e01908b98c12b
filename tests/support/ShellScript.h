#pragma once

// A shell script of a test's own, written executable into its temporary
// folder (over one of the same name): a stand-in for a helper program.

#include "support/TempDir.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline QString shellScript(const TempDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.file(name);
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
