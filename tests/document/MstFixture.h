#pragma once

#include "common/AppFolder.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/FolderFixture.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>

// A program folder with DefaultMst.ini written and a master database made as
// the build makes its template (made once, copied for every test).
class MstTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        savedApp_ = AppFolder();
        SetAppFolder(dir.path());
        // Written once per process (every write syncs the file), copied for each test.
        static QByteArray ini;
        if (ini.isEmpty()) {
            WriteDefaultMstIni();
            ini = fileContents(DefaultMstIniPath());
        } else {
            ASSERT_TRUE(writeFileContents(DefaultMstIniPath(), ini));
        }
    }
    void TearDown() override
    {
        CloseDB(db);
        SetAppFolder(savedApp_);
        FolderTest::TearDown();
    }

    // The template's bytes in KihonFolder() (made on first use in this process).
    void putTemplate()
    {
        static QByteArray bytes;
        if (bytes.isEmpty()) {
            const QString work = dir.file("made");
            ASSERT_TRUE(CreateMstDB(work));
            bytes = fileContents(work + "/QsMST.mdb");
        }
        ASSERT_TRUE(QDir().mkpath(KihonFolder()));
        ASSERT_TRUE(writeFileContents(KihonFolder() + "QsMST.mdb", bytes));
    }
    // The master database of MstFolder(), copied from the template and opened.
    void openMaster()
    {
        putTemplate();
        ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", true));
    }

    std::int32_t rows(const QString& sql)
    {
        dao::Recordset rs = db.openSnapshot(sql);
        return rs.value(0).toLong();
    }
    QStringList column(const QString& sql)
    {
        QStringList out;
        for (dao::Recordset rs = db.openSnapshot(sql); !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QString("<null>") : rs.value(0).toString());
        return out;
    }

    dao::Database db;
    QString savedApp_;
};
