#pragma once

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/text/Cp932.h"
#include "support/BuiltProgramFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <map>

// A program folder with the built master, a standard-lot master folder and a
// trash, and land-price files written in code page 932.
class KoukiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(program_.Stage(dir, app));
        SetMstFolder(app + QStringLiteral("Mst"));
        SetMstH01Folder(app + QStringLiteral("MstH01"));
        QDir().mkpath(MstH01Folder());
        QDir().mkpath(TrashFolder());
        ASSERT_TRUE(OpenProjectDB(master, MstFolder(), QStringLiteral("M"), true));
        // A city with a print text, one whose print text is empty, and code rows.
        master.execute(QStringLiteral("INSERT INTO T_SHIKU (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2, F_COL3) "
                                      "VALUES (1, 13, 1, '101', '千代田区', '東京都千代田区'), "
                                      "(2, 13, 2, '102', '中央区', '')"));
        master.execute(QStringLiteral("INSERT INTO T_KAN_YOTO_TIIKI (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2, F_COL4) "
                                      "VALUES (100, 0, 100, '5', '  商業地域  ', '5')"));
        master.execute(QStringLiteral("INSERT INTO T_KAN_KUIKI_KBN (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2, F_COL4) "
                                      "VALUES (100, 0, 100, '1', '市街化区域', '1')"));
    }
    void TearDown() override
    {
        CloseDB(master);
        program_.Restore();
    }

    // Fields [0] to [last] of a record: a plain 地価公示 record in 千代田区
    // unless the map says otherwise.
    static QString line(const std::map<int, QString>& set, int last = 48)
    {
        QStringList f;
        for (int i = 0; i <= last; ++i)
            f << QString();
        f[0] = QStringLiteral("13");
        f[1] = QStringLiteral("東京都");
        f[2] = QStringLiteral("101");
        f[3] = QStringLiteral("千代田区");
        f[4] = QStringLiteral("千代田");
        f[5] = QStringLiteral("5");
        f[6] = QStringLiteral("12");
        f[7] = QStringLiteral("丸の内");
        f[8] = QStringLiteral("1-1");
        for (int i = 41; i <= 42 && i <= last; ++i)
            f[i] = i == 41 ? QStringLiteral("2023/01/01") : QStringLiteral("980");
        for (const auto& [i, v] : set)
            if (i <= last)
                f[i] = v;
        return f.join(QLatin1Char(','));
    }
    // The two header lines of the kind, then the records, CR LF after each.
    static QByteArray fileBytes(int kind, const QStringList& records)
    {
        QString text = QStringLiteral("H,見出し,x,") + (kind == 1 ? QStringLiteral("公示") : QStringLiteral("基準")) +
                       QStringLiteral(",y\r\n項目,項目2\r\n");
        for (const QString& r : records)
            text += r + QStringLiteral("\r\n");
        return cp932::encode(text);
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The column of every T_HYOJUN row in stored order, as text.
    static QStringList column(dao::Database& db, const char* name)
    {
        QStringList out;
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM T_HYOJUN").arg(QLatin1String(name)));
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    static QStringList itemNames(dao::Database& db)
    {
        QStringList out;
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_KEY FROM T_PROPATY ORDER BY F_CODE"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }

    TempDir dir;
    QString app;
    dao::Database master;

private:
    BuiltProgramFolder program_;
};
