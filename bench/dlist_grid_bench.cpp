// Times the DCF sheet's grid save and load through T_DLIST: 20 grids of 100
// rows by 20 columns (40,000 cells) written into a real database file in one
// transaction and read back into laid-out grids. Prints the figures; asserts
// nothing.
#include "BenchTiming.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/GridCells.h"
#include "db/TableSchema.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "records/ClsTDList.h"
#include "records/SchemaRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Two sets of grids are laid out alike: one is filled, the other receives what was stored. cellsOf
// flattens the first into a list of cells, SaveCells writes it, LoadCells reads it back and
// putCells hands the cells to the second set by grid number. At the end the number cells of the
// second set are checked against the formula that filled the first.
constexpr int kGrids = 20;
constexpr int kRows = 100;
constexpr int kCols = 20;

// The wrapper works on the spread beside it; being declared second, it is destroyed first, while
// the spread still exists.
struct Grid {
    SpreadGrid spd;
    ClaSpread wrap;
};

using Grids = std::map<int, ClaSpread*>;

// Grids 2 to 21: column 1 an edit cell with the row's label, the rest number cells.
std::vector<std::unique_ptr<Grid>> layOut(Grids& grids)
{
    std::vector<std::unique_ptr<Grid>> out;
    for (int g = 0; g < kGrids; ++g) {
        auto grid = std::make_unique<Grid>();
        grid->spd.setMaxRows(kRows);
        grid->spd.setMaxCols(kCols);
        grid->wrap.StartObject(&grid->spd);
        for (int r = 1; r <= kRows; ++r) {
            grid->wrap.SetupCellTypeEdit(1, r, 0, 60, spread::CharSetAscii, spread::CaseDefault);
            for (int c = 2; c <= kCols; ++c)
                grid->wrap.SetupCellTypeFloat(c, r, 2, QStringLiteral("99999999999"),
                                              QStringLiteral("-99999999999"), 2, false, true);
        }
        // The map holds a plain pointer into the Grid, and moving the unique_ptr next leaves that
        // object where it is. The pointers hold good while the caller keeps the returned vector.
        // Keys start at kFirstGrid, so g = 0 is grid 2.
        grids[ClsTDList::kFirstGrid + g] = &grid->wrap;
        out.push_back(std::move(grid));
    }
    return out;
}

ClsTDList::Cells cellsOf(const Grids& grids)
{
    ClsTDList::Cells cells;
    // The map is walked in ascending key order, so the cells come out grouped by grid, lowest
    // number first.
    for (const auto& [index, grid] : grids) {
        const int gridNo = index;  // clang 14 cannot capture a structured binding
        ReadGridCells(*grid, ClsTDList::NumberText,
                      [&](int col, int row, const QString& data) { cells.push_back({gridNo, col, row, data}); });
    }
    return cells;
}

int putCells(const Grids& grids, const ClsTDList::Cells& cells)
{
    int put = 0;
    for (const ClsTDList::Cell& cell : cells) {
        const auto it = grids.find(cell.grid);
        // Cells of a grid not in the map, and screen labels, are passed over uncounted, so the
        // result can be below cells.size().
        if (it == grids.end() || ClsTDList::IsScreenLabel(cell))
            continue;
        if (PutGridCell(*it->second, cell.col, cell.row, cell.data))
            ++put;
    }
    return put;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication is made, which picks its platform plugin then; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        QTemporaryDir dir;
        dao::Database db = dao::Database::create(dir.filePath(QStringLiteral("QsHyoka.mdb")));
        db.createTable(schema::toDaoTableDef(ClsTDList::tableDef()));

        Grids grids;
        auto sheet = layOut(grids);
        for (int g = 0; g < kGrids; ++g) {
            // g counts from 0 here, while the map key is g + kFirstGrid. The numbers carry their
            // place: g = 1, row 2, column 3 gives 1002003.25.
            ClaSpread& w = sheet[static_cast<std::size_t>(g)]->wrap;
            for (int r = 1; r <= kRows; ++r) {
                w.setCellText(1, r, vb::Variant(QStringLiteral("項目%1").arg(r)));
                for (int c = 2; c <= kCols; ++c)
                    w.setCellValue(c, r, vb::Variant(g * 1000000.0 + r * 1000.0 + c + 0.25));
            }
        }

        auto start = std::chrono::steady_clock::now();
        const ClsTDList::Cells cells = cellsOf(grids);
        const double collect = msSince(start);
        start = std::chrono::steady_clock::now();
        int written = ClsTDList::SaveCells(db, 1, 1, cells);
        const double firstSave = msSince(start);
        start = std::chrono::steady_clock::now();
        // The grids are read again inside the timed span, so this figure compares with collect
        // plus firstSave, not with firstSave alone.
        written = ClsTDList::SaveCells(db, 1, 1, cellsOf(grids));  // replaces the cells just written
        const double secondSave = msSince(start);

        Grids target;
        auto empty = layOut(target);
        start = std::chrono::steady_clock::now();
        const ClsTDList::Cells stored = ClsTDList::LoadCells(db, 1, 1);
        const double loadCells = msSince(start);
        start = std::chrono::steady_clock::now();
        const int read = putCells(target, stored);
        // Adds the fetch to the placing: 30 ms and 20 ms would print as 50 ms.
        const double load = loadCells + msSince(start);

        int mismatches = 0;
        for (int g = 0; g < kGrids; ++g) {
            const ClaSpread& w = empty[static_cast<std::size_t>(g)]->wrap;
            for (int r = 1; r <= kRows; ++r) {
                for (int c = 2; c <= kCols; ++c) {
                    // Exact comparison works because these values, whole numbers plus a quarter,
                    // have an exact binary form. The labels in column 1 are not compared.
                    if (w.CellValue(c, r) != g * 1000000.0 + r * 1000.0 + c + 0.25)
                        ++mismatches;
                }
            }
        }
        std::printf("dlist_grid_bench: %d grids of %d rows x %d columns\n", kGrids, kRows, kCols);
        std::printf("  read the grids:        %8.1f ms for %d cells\n", collect, static_cast<int>(cells.size()));
        std::printf("  save (empty table):    %8.1f ms for %d cells\n", firstSave, written);
        std::printf("  read and save (again): %8.1f ms\n", secondSave);
        std::printf("  load the cells:        %8.1f ms\n", loadCells);
        std::printf("  load into the grids:   %8.1f ms for %d cells, %d values differ\n", load, read, mismatches);
    } catch (const vb::VbError& e) {
        std::printf("dlist_grid_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
