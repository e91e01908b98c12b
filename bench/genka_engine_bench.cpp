// Times the building present-value engine: 1,000 buildings of 20 construction
// rows each in one report database; per building the rows are loaded, every
// row and the page recomputed, the sentence composed and the rows saved.
// Prints the time per building; asserts nothing.
#include "BenchTiming.h"

#include "document/Touten.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "records/ClsTKentiku.h"
#include "records/SchemaRegistry.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/GenkaBun.h"
#include "screens/building/core/KentikuGrid.h"
#include "screens/building/core/KentikuRows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// The count in use is also the divisor of the printed average, so a run with 100 buildings still
// gives a figure per building.
const int kBuildings = bench::pick(1000, 100);
constexpr int kRows = 20;

// Stands in for the era calendar: the era name is ignored and 2000 is added to the year, so year
// 5, month 4, day 10 gives 2005/04/10 whatever the era. Month and day are padded to two digits.
QString benchDate(const QString&, std::int32_t y, std::int32_t m, std::int32_t d)
{
    return QStringLiteral("%1/%2/%3").arg(2000 + y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir dir;
        // Declared after the folder, so the database object is destroyed first and the folder's
        // files are removed last.
        dao::Database db = dao::Database::create(dir.filePath(QStringLiteral("QsHyoka.mdb")));
        db.createTable(schema::toDaoTableDef(ClsTKentiku::tableDef()));
        SetTotenConvOn(true);
        clsOption option;
        KentikuGrid seed;
        // Rows are filled from 1, and row 0 stays unfilled, so 20 rows need a count of 21.
        seed.setRowCount(kRows + 1);
        for (int r = 1; r <= kRows; ++r) {
            seed.setData(KentikuGrid::Fumei, r, QStringLiteral("0"));
            seed.setData(KentikuGrid::Nengo, r, QStringLiteral("平成"));
            // The row number serves as the year, which gives each row of a building a different
            // date.
            seed.setData(KentikuGrid::Nen, r, QString::number(r));
            seed.setData(KentikuGrid::Tuki, r, QStringLiteral("4"));
            seed.setData(KentikuGrid::Hi, r, QStringLiteral("10"));
            seed.setData(KentikuGrid::HonWari, r, QStringLiteral("80"));
            seed.setData(KentikuGrid::HonZen, r, QStringLiteral("50"));
            seed.setData(KentikuGrid::SetuZen, r, QStringLiteral("15"));
            seed.setData(KentikuGrid::TateWari, r, QStringLiteral("5"));
        }
        // Each building gets the same rows under its own number, before the clock starts; the
        // timed loop loads them by that number.
        for (int b = 1; b <= kBuildings; ++b)
            SaveKentikuRows(db, 1, b, seed);

        const auto start = std::chrono::steady_clock::now();
        std::size_t chars = 0;
        for (int b = 1; b <= kBuildings; ++b) {
            // A fresh engine per building carries nothing over from the one before, and its
            // construction is part of the time.
            BuildingEngine engine(BuildingEngine::Kind::Building, option);
            engine.warekiToDate = benchDate;
            engine.valuationEra = QStringLiteral("令和");
            engine.SetOptionFormats();
            engine.fields()[2].setValue(25);
            engine.fields()[3].setValue(4);
            engine.fields()[17].setValue(1);
            engine.fields()[20].setValue(10);
            engine.fields()[28].setValue(150000);
            engine.fields()[4].setValue(500);
            // The stored rows must be in the engine's grid before they are recomputed, and the
            // sentence is composed only after that.
            LoadKentikuRows(db, 1, b, engine.grid());
            engine.SetKentikuSpreadLayout();
            engine.recalcAllRows();
            MakeGenkaBun(engine);
            // The lengths are summed so that the printed total shows whether sentences were really
            // composed.
            chars += static_cast<std::size_t>(engine.genkaBun.size());
            // Saved under the key the rows were loaded from, so the time covers a database read
            // and a write for each building.
            SaveKentikuRows(db, 1, b, engine.grid());
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("genka engine: %d buildings of %d rows, %.3f ms per building (%.0f ms total, %zu sentence chars)\n",
                    kBuildings, kRows, ms / kBuildings, ms, chars);
    } catch (const vb::VbError& e) {
        std::printf("failed: %d %s\n", e.number(), e.what());
        return 1;
    }
    return 0;
}
