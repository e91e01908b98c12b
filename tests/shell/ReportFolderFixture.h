#pragma once

#include "ProgramFolderFixture.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"

#include <cstdint>

// A staged program folder with a data folder that holds one new report.
class ReportFolderTest : public ProgramFolderTest {
protected:
    // The report titled `title` created in the data folder, its database
    // closed again.
    void makeReport(const QString& title)
    {
        folder = dir.file("data") + QLatin1Char('/');
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        report = CreateNewHyoka(db, QStringLiteral("H"), title);
        ASSERT_NE(report, 0);
        CloseDB(db);
    }
    // The report's print scale written straight into its heading.
    void setPrintScale(double scale)
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
        db.execute(QStringLiteral("UPDATE T_HYODAI SET F_PRINT_SCALE = ? WHERE F_LINK_CODE = ?"),
                   {vb::Variant(scale), vb::Variant(report)});
        CloseDB(db);
    }

    QString folder;
    std::int32_t report = 0;
};
