#pragma once

// The program, master and report folders of a screen benchmark inside a
// temporary folder, with one new report open in `db`.

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/ItemRegistry.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>

struct BenchReport {
    QString folder;  // the report folder, with its trailing "/"
    std::int32_t report = 0;
    std::int32_t root = 0;
};

// False (after a line naming the bench) when a folder or the database cannot be made.
inline bool MakeBenchReport(const QTemporaryDir& dir, const char* bench, dao::Database& db, BenchReport& out)
{
    if (!dir.isValid()) {
        std::printf("%s: no temporary folder\n", bench);
        return false;
    }
    SetAppFolder(dir.path());
    SetMstFolder(dir.filePath(QStringLiteral("Mst")));
    WriteDefaultMstIni();
    CreateMstDB(MstFolder());
    out.folder = dir.filePath(QStringLiteral("Rep")) + QLatin1Char('/');
    QDir().mkpath(out.folder);
    if (!OpenProjectDB(db, out.folder, QStringLiteral("H"), true)) {
        std::printf("%s: no report database\n", bench);
        return false;
    }
    out.report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("試験"));
    out.root = GetParentNo(db, out.report, 0);
    return true;
}
