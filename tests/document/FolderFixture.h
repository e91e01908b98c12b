#pragma once

#include "common/Clock.h"
#include "common/Folders.h"
#include "platform/notice/MsgRecorder.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <gtest/gtest.h>

// A temporary program layout: Kihon, Mst, Option and Trash under one folder,
// every message box recorded, the clock fixed.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ResetFolderSettings();
        SetKihonFolder(dir.file("Kihon"));
        SetMstFolder(dir.file("Mst"));
        SetOptionFolder(dir.file("Option"));
        SetTrashFolder(dir.file("Trash"));
        Clock::setFixed(QDateTime(QDate(2024, 11, 6), QTime(9, 5, 7)));
    }
    void TearDown() override
    {
        Clock::reset();
        ResetFolderSettings();
    }

    // A folder under the temporary one, with "/".
    QString folder(const QString& name) const { return dir.file(name) + QLatin1Char('/'); }

    TempDir dir;
    ui::MsgRecorder boxes;
};
