/*
 * Gives each test a temporary program folder and a temporary settings folder, and puts the
 * process-wide state back afterwards. SetUp saves the application folder and XDG_CONFIG_HOME
 * before it redirects them. TearDown closes the main window first and restores both after that, so
 * the window still closes against the temporary folders. The templates are copied only when a test
 * calls stageKihon.
 */
#pragma once

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/widgets/FormRegistry.h"
#include "platform/notice/MsgRecorder.h"
#include "shell/frmMain.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

// A staged program folder: the built program's Kihon templates copied into a
// temporary folder, per-user settings kept there too, every box recorded.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedApp_ = AppFolder();
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
        // Ends in a slash because the paths below are made by appending names straight to it.
        app = dir.file("prog") + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(app));
        SetAppFolder(app);
        ResetFolderSettings();
        ui::setProgramTitle(QStringLiteral("クエルボ"));
    }
    void TearDown() override
    {
        closeMain();
        ResetFolderSettings();
        SetAppFolder(savedApp_);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
    }

    void stageKihon()
    {
        const QString from = QStringLiteral(QS_BUILT_APP_DIR "/Kihon");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            const QString rel = QDir(from).relativeFilePath(src);
            const QString dst = app + QStringLiteral("Kihon/") + rel;
            // QFile::copy creates no folders, so the target's folder has to exist before the copy.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(dst).path()));
            ASSERT_TRUE(QFile::copy(src, dst)) << dst.toStdString();
        }
    }
    QString defStyle() const { return app + QStringLiteral("DefStyle.ini"); }
    QString iniValue(const QString& section, const QString& key) const
    {
        return ReadIni(section, key, defStyle(), QStringLiteral("<none>"));
    }

    // Quits the main window without its question.
    void closeMain()
    {
        if (frmMain* w = frmMain::instance()) {
            w->confirmClose = false;
            w->close();
            delete w;
        }
        // Runs what closing has posted while the temporary folders are still in force.
        QApplication::processEvents();
    }

    TempDir dir;
    QString app;
    ui::MsgRecorder boxes;

private:
    QString savedApp_;
    QByteArray savedConfig_;
};
