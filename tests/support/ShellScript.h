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

// A stand-in for one of our helper programs (HelperProcess): what the script
// writes on its standard output is its answer, on the channel the helper is
// handed; fd 9 is the standard output the real helper's libraries print on.
inline QString helperScript(const TempDir& dir, const QString& name, const QByteArray& body)
{
    return shellScript(dir, name, "exec 9>&1 >\"/dev/fd/$QS_HELPER_ANSWER_FD\"\n" + body);
}
