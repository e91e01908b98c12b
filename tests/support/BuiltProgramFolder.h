#pragma once

// A program folder for the tests that open the master: `dir`/prog/ with the
// built master template in Kihon/, made the program folder with the folder
// settings reset. The test's target defines QS_BUILT_APP_DIR.

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

class BuiltProgramFolder {
public:
    // Sets `app` to the staged folder (with its trailing slash).
    void Stage(const TempDir& dir, QString& app)
    {
        saved_ = AppFolder();
        app = dir.file("prog") + QLatin1Char('/');
        QDir().mkpath(app + QStringLiteral("Kihon"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QS_BUILT_APP_DIR "/Kihon/QsMST.mdb"),
                                app + QStringLiteral("Kihon/QsMST.mdb")));
        SetAppFolder(app);
        ResetFolderSettings();
    }
    // The folder settings reset and the program folder put back.
    void Restore()
    {
        ResetFolderSettings();
        SetAppFolder(saved_);
    }

private:
    QString saved_;
};
