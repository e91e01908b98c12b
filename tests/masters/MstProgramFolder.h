/*
 * Gives each test its own copy of the master database and puts the process-wide folders and clock
 * back afterwards; a derived fixture calls openMaster from its SetUp, and TearDown does the rest.
 */
#pragma once

#include "common/AppFolder.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "support/FileContents.h"

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>

// A program folder whose master folder holds the master database as the build
// makes its template (made once per process), opened in `db`; the clock fixed.
class MstProgramFolder : public ::testing::Test {
protected:
    void openMaster(const QString& appFolder, const QString& masterFolder)
    {
        // Taken before anything is changed, so TearDown can restore it.
        savedApp_ = AppFolder();
        ResetFolderSettings();
        SetAppFolder(appFolder);
        SetMstFolder(masterFolder);
        Clock::setFixed(QDateTime(QDate(2024, 11, 6), QTime(9, 5, 7)));
        // Only the first test pays for building the template. Later ones write these bytes to a
        // fresh file, so edits never pass from one test to the next.
        static QByteArray bytes;
        if (bytes.isEmpty()) {
            WriteDefaultMstIni();
            ASSERT_TRUE(CreateMstDB(appFolder + "/made"));
            bytes = fileContents(appFolder + "/made/QsMST.mdb");
        }
        ASSERT_TRUE(QDir().mkpath(KihonFolder()));
        ASSERT_TRUE(writeFileContents(KihonFolder() + "QsMST.mdb", bytes));
        ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", true));
    }
    void TearDown() override
    {
        CloseDB(db);
        Clock::reset();
        ResetFolderSettings();
        SetAppFolder(savedApp_);
    }

    dao::Database db;

private:
    QString savedApp_;
};
