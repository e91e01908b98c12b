/*
 * Builds a throwaway program folder for each test, points the program's folder settings at it and
 * makes databases whose version stamp is older than the running program's. SetUp must finish
 * before a test opens a window, because the wizards take their default folders from those
 * settings; a derived SetUp therefore calls this one first. Tests prepare files with makeBehind or
 * writeFile, run a window through dispThen, and then compare stamps, bytes and the messages
 * collected in `msgs`. Folder arguments end in a slash, since file names are appended directly.
 */
#pragma once

// What the conversion and migration wizards' tests share: a program folder
// with the built master template, data folders, databases one ladder step
// behind, the modal Disp driven from inside its loop, and pictures of pages
// (written when QS_GRAB_DIR names a folder).

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/ProgramVersion.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "document/DbCreation.h"
#include "document/DbVersion.h"
#include "document/MstLadder.h"
#include "document/ReportLadder.h"
#include "document/UpgradeLadder.h"
#include "platform/dao/Database.h"
#include "platform/jet/JetFile.h"
#include "platform/jet/JetFixtures.h"
#include "platform/notice/MsgRecorder.h"
#include "support/BuiltProgramFolder.h"
#include "support/FileContents.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <functional>
#include <tuple>

class ConvertFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Stage is handed `app`, the prefix of the master folders below. The macro ends SetUp if
        // staging fails, so no setting is pointed into a half-built folder.
        ASSERT_NO_FATAL_FAILURE(program_.Stage(dir, app));
        data = dir.file("data") + QLatin1Char('/');
        QDir().mkpath(data);
        SetRootFolder(data);
        SetDatFolder(data);
        SetMstFolder(app + QStringLiteral("Mst/"));
        SetMstH01Folder(app + QStringLiteral("MstH01/"));
    }
    void TearDown() override
    {
        program_.Restore();
    }

    static std::vector<LadderStep> stepsOf(const char* letter)
    {
        const QString l = QString::fromLatin1(letter);
        // Any letter other than M and K, such as the "H" used for reports, gets the report ladder.
        return l == "M" ? MstLadderSteps() : l == "K" ? MstH01LadderSteps() : ReportLadderSteps(false);
    }

    // The stamp one version before the ladder's newest step.
    static void stampBehind(const QString& path, const char* letter)
    {
        // Tuples compare major first, then minor, then revision. Steps without statements are
        // skipped, since going back behind one of those would leave no work to do. Then the lowest
        // non-zero part is reduced: 3.2.4 gives 3.2.3, 3.2.0 gives 3.1.0 and 3.0.0 gives 2.0.0.
        std::tuple<int, int, int> last{0, 0, 0};
        for (const LadderStep& s : stepsOf(letter))
            if (!s.statements.empty())
                last = std::max(last, std::make_tuple(int(s.major), int(s.minor), int(s.revision)));
        auto [major, minor, revision] = last;
        if (revision > 0)
            --revision;
        else if (minor > 0)
            --minor;
        else
            --major;
        // Only the version row is changed; the tables stay as they were created.
        dao::Database db = dao::Database::open(path);
        db.execute(QStringLiteral("UPDATE T_VERSION SET F_MAJOR = ?, F_MINOR = ?, F_REVISION = ?"),
                   {vb::Variant(QString::number(major)), vb::Variant(QString::number(minor)),
                    vb::Variant(QString::number(revision))});
    }

    // A database of the kind in the folder, one ladder step behind.
    static void makeBehind(const QString& folder, const char* letter)
    {
        QDir().mkpath(folder);
        const QString l = QString::fromLatin1(letter);
        QString path;
        if (l == "H") {
            CreateHyokaDB(folder);
            path = folder + "QsHyoka.mdb";
        } else if (l == "K") {
            CreateMstH01DB(folder);
            path = folder + "QsMSTH01.mdb";
        } else {
            path = folder + "QsMST.mdb";
            // QFile::copy does not replace an existing file, so a master already in the folder is
            // kept and gets the stamp.
            QFile::copy(KihonFolder() + "QsMST.mdb", path);
            // The copy takes over the template's permissions, so write access is added for the
            // update that follows.
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        }
        stampBehind(path, letter);
        // Guards the tests themselves: with an equal stamp, a conversion that did nothing would
        // pass.
        ASSERT_NE(stampOf(path), currentStamp()) << path.toStdString();
    }

    static QString stampOf(const QString& path)
    {
        dao::Database db = dao::Database::open(path);
        return ReadVersionKey(db).value_or(QString());
    }

    static QString currentStamp()
    {
        const ProgramVersion v = GetProgramVersion();
        return MakeVersionKey(v.major, v.minor, v.revision);
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A fatal failure leaves only this helper, not the test that called it.
        ASSERT_TRUE(writeFileContents(path, bytes)) << path.toStdString();
    }

    // `disp`(path, kind) with `act` run inside the modal loop; the window is closed after.
    static void dispThen(QDialog& w, const std::function<void()>& act,
                         const std::function<void(const QString&, int)>& disp, const QString& path, int kind)
    {
        // A zero timer fires once an event loop runs, here the modal one inside `disp`. With `w`
        // as its context it is dropped if the window is destroyed first.
        QTimer::singleShot(0, &w, [&w, act] {
            act();
            if (w.isVisible())
                w.close();
        });
        disp(path, kind);
    }

    static void grab(QWidget& w, const char* name)
    {
        const QString folder = qEnvironmentVariable("QS_GRAB_DIR");
        if (!folder.isEmpty())
            w.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    // Declared first and so destroyed last, after the members that may still use files in it.
    TempDir dir;
    QString app;
    QString data;
    ui::MsgRecorder msgs;

private:
    BuiltProgramFolder program_;
};
