#include "DaoTestTables.h"

#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using dao::Database;
using dao::Recordset;
using vb::Variant;

namespace {

// A report-sized file: 3,010 rows of T_TOTI with their two indexes.
void makeReportFile(const QString& path)
{
    Database db = Database::create(path);
    db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    db.beginTrans();
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    for (int i = 1; i <= 3010; ++i) {
        rs.addNew();
        rs.setValue(0, L(i));
        rs.setValue(1, L(i % 7));
        rs.setValue(3, Variant(QStringLiteral("名前%1").arg(i)));
        rs.setValue(4, Variant(QString(120, QLatin1Char('x'))));
        rs.update();
    }
    db.commitTrans();
}

}  // namespace

// 200 random bytes written past the first page: every kind of open fails with
// 3049 and leaves the file as it was, instead of reading part of the rows.
TEST(DaoOpenChecks, ADamagedPageFailsTheOpen)
{
    TempDir tmp;
    const QString sound = tmp.file(QStringLiteral("sound.mdb"));
    makeReportFile(sound);
    const qint64 size = QFileInfo(sound).size();
    {
        QElapsedTimer timer;
        timer.start();
        Database db = Database::open(sound);
        // The whole file is read at open: report-sized files stay well under a second.
        EXPECT_LT(timer.elapsed(), 1000) << size << " bytes";
        EXPECT_EQ(db.openTable(QStringLiteral("T_TOTI")).recordCount(), 3010);
    }

    const QString damaged = tmp.file(QStringLiteral("damaged.mdb"));
    QRandomGenerator random(13);
    for (const qint64 at : {size / 5, size / 2, size * 4 / 5, size - 300}) {
        SCOPED_TRACE(at);
        QFile::remove(damaged);
        ASSERT_TRUE(QFile::copy(sound, damaged));
        {
            QFile f(damaged);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray noise(200, '\0');
            for (char& c : noise)
                c = static_cast<char>(random.bounded(256));
            f.seek(at);
            f.write(noise);
        }
        const QByteArray before = fileContents(damaged);
        EXPECT_EQ(errorOf([&] { Database::open(damaged); }), dao::ErrCorrupt);
        EXPECT_EQ(errorOf([&] { Database::open(damaged, true); }), dao::ErrCorrupt);
        EXPECT_EQ(errorOf([&] { Database::open(damaged, false, true); }), dao::ErrCorrupt);
        EXPECT_EQ(fileContents(damaged), before);
        EXPECT_FALSE(QFileInfo::exists(damaged + QStringLiteral("-journal")));
    }
}
