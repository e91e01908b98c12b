#pragma once

// Metafile readers of a test's own (shell scripts) and the reader's limits
// for one test, put back after it.

#include "platform/report/PictureFile.h"
#include "support/ShellScript.h"

inline QString fakePictureReader(TempDir& dir, const char* name, const QByteArray& body)
{
    return helperScript(dir, QString::fromLatin1(name), body);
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
