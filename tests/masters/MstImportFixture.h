/*
 * Sets up the folders and the open database for an import, and gives tests two lists to compare:
 * the rows a category holds afterwards and the rows the archive should have produced. Both lists
 * use the same line format, so a plain equality check covers row numbers, order and columns. SetUp
 * has to run before the database is read, and the inherited TearDown closes it.
 */
#pragma once

#include "MstProgramFolder.h"

// A program folder with a master database for the archive import tests, a
// medium folder, every box recorded and the clock fixed; the rows the
// committed compressed archive (prefecture 13) gives.

#include "common/AppFolder.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "masters/MstArchiveImport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MsgRecorder.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

class MstImportTest : public MstProgramFolder {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.isValid() && medium.isValid());
        openMaster(app.path(), app.file("Master"));
        // The program folder's master folder, as the start makes it.
        ASSERT_TRUE(QDir().mkpath(app.file("Mst")));
    }

    // The category's rows as "F_ROW|F_COL1|...|F_COL5" in F_ROW order.
    QStringList stored(const QString& table, int category)
    {
        QStringList out;
        dao::Recordset rs = db.openSnapshot(
            QString("SELECT * FROM %1 WHERE F_KBN = ? ORDER BY F_ROW").arg(table), {vb::Variant(category)});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList line{rs.value("F_ROW").toString()};
            for (int c = 1; c <= 5; ++c) {
                // A null column becomes an empty part, so a line has six parts whatever is stored
                // and the later columns never move left.
                const vb::Variant v = rs.value(QString("F_COL%1").arg(c));
                line << (v.isNull() ? QString() : v.toString());
            }
            out << line.join('|');
        }
        return out;
    }
    QString registryUpdate(int code)
    {
        dao::Recordset rs = db.openSnapshot("SELECT F_UPDATE FROM T_PROPATY WHERE F_CODE = ?", {vb::Variant(code)});
        // The end check comes first because there is no row to read a value from otherwise. An
        // unknown code and a kind without a stamp both give an empty string.
        return rs.eof() || rs.value("F_UPDATE").isNull() ? QString() : rs.value("F_UPDATE").toString();
    }

    static QString fixtureArchive()
    {
        return QString::fromUtf8(QS_TESTS_DIR "/masters/data/sikuchou13.lzh");
    }
    static QStringList fixtureStoredLines()
    {
        QStringList out;
        // F_ROW counts from 1 in list order, so the last line is "5|900|東京都||東京|東京", its empty
        // third column kept as an empty part.
        int row = 0;
        for (const MstArchiveImport::Row& r : kFixtureRows)
            out << (QStringList{QString::number(++row)} + r).join('|');
        return out;
    }

    // The order matters, as it becomes F_ROW. Being inline, the list can be defined in a header
    // that several tests include.
    inline static const std::vector<MstArchiveImport::Row> kFixtureRows = {
        {"13101", "千代田区", "千代田区", "千代田A", "千代田B"},
        {"13102", "中央区", "中央区", "中央A", "中央B"},
        {"13104", "芝", "港区芝", "港A", "港B"},
        {"13105", "新宿区", "新宿区", "新宿A", "新宿B"},
        {"900", "東京都", "", "東京", "東京"},
    };

    // Destroyed before the base's database member, which is why the database has to be closed in
    // TearDown while its folder still exists.
    TempDir app;
    TempDir medium;
    ui::MsgRecorder boxes;

private:
};
