#pragma once

// Metafile readers of a test's own (shell scripts) and the reader's limits
// for one test, put back after it.

#include "platform/report/PictureFile.h"
#include "support/TempDir.h"

#include <QFile>

inline QString fakePictureReader(TempDir& dir, const char* name, const QByteArray& body)
{
    const QString path = dir.file(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

class PictureReaderScope {
public:
    explicit PictureReaderScope(const report::PictureReaderLimits& limits) : saved_(report::PictureReaderLimitsNow())
    {
        report::SetPictureReaderLimits(limits);
    }
    ~PictureReaderScope() { report::SetPictureReaderLimits(saved_); }
    PictureReaderScope(const PictureReaderScope&) = delete;
    PictureReaderScope& operator=(const PictureReaderScope&) = delete;

private:
    report::PictureReaderLimits saved_;
};
