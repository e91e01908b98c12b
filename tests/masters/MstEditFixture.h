/*
 * Gives tests of master editing a fresh program folder with an opened master database, and short
 * helpers to fill and read its tables. A test usually puts rows into one category, runs the code
 * under test, then compares the rows, codes or update stamp as plain text or numbers. The helpers
 * share the database connection opened in SetUp, so none of them works before it has run.
 */
#pragma once

#include "MstProgramFolder.h"

#include "common/AppFolder.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MsgRecorder.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

// A program folder with the master database as the build makes its template
// (made once per process), opened; the clock fixed, every box recorded.
class MstEditTest : public MstProgramFolder {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        openMaster(dir.path(), dir.file("Mst"));
    }

    // Rows of the category as "F_ROW:F_COL1" in F_ROW order.
    QStringList stored(const QString& table, int category, int columns = 1)
    {
        QStringList out;
        dao::Recordset rs = db.openSnapshot(
            QString("SELECT * FROM %1 WHERE F_KBN = ? ORDER BY F_ROW").arg(table), {vb::Variant(category)});
        for (; !rs.eof(); rs.moveNext()) {
            QString line = CnvStrVal(rs.value("F_ROW"));
            // With two columns a row reads as "1:a:b"; the row number always comes first.
            for (int c = 1; c <= columns; ++c)
                line += ":" + CnvStrVal(rs.value(QString("F_COL%1").arg(c)));
            out << line;
        }
        return out;
    }
    QList<int> codes(const QString& table, int category)
    {
        QList<int> out;
        // Uses the same order as stored(), so the entries of both lists match by position.
        dao::Recordset rs = db.openSnapshot(
            QString("SELECT F_CODE FROM %1 WHERE F_KBN = ? ORDER BY F_ROW").arg(table), {vb::Variant(category)});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toLong();
        return out;
    }
    // Replaces the category's rows by the texts (F_COL1, F_COL2 from "a|b"), F_ROW 1, 2, ...
    void put(const QString& table, int category, const QStringList& rows, int firstCode)
    {
        // Only this category is emptied; codes then count up from firstCode, so "a|b" and "c" with
        // 500 become 500 in row 1 and 501 in row 2. A text without a bar gets an empty F_COL2.
        db.execute(QString("DELETE FROM %1 WHERE F_KBN = ?").arg(table), {vb::Variant(category)});
        int row = 1;
        for (const QString& r : rows) {
            const QStringList parts = r.split('|');
            db.execute(QString("INSERT INTO %1 (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (?, ?, ?, ?, ?)").arg(table),
                       {vb::Variant(firstCode++), vb::Variant(category), vb::Variant(row++), vb::Variant(parts[0]),
                        vb::Variant(parts.value(1))});
        }
    }
    QString updated(int kind)
    {
        dao::Recordset rs = db.openSnapshot("SELECT F_UPDATE FROM T_PROPATY WHERE F_CODE = ?", {vb::Variant(kind)});
        // A kind without a row gives a marker that cannot be mistaken for a stored time.
        return rs.eof() ? QString("<none>") : CnvStrVal(rs.value(0));
    }

    TempDir dir;
    ui::MsgRecorder boxes;
};
