#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The target-properties screen without widgets: the property walk that fills
// every grid, the registered and actual description pages with their column
// tables, the calculation area, the special notes, the machinery rows and the
// catalogue pictures, each loaded and saved here. Failures raise; rows built
// or saved before a failure stay.
namespace frmH11Model {

// The description pages 2 to 7 and the grids holding the rest.
enum Page : int { kList = 1, kLand = 2, kBuilding = 3, kWhole = 4, kUnit = 5, kSite = 6, kAnnex = 7,
                  kNotes = 8, kPictures = 9, kMachines = 10 };

enum class Cell { Text, Number, Check, Button, HiddenButton };

// One column of a description page from column 5 on. A null column name
// makes that row's cell fixed (grey, empty, never saved); buttons store nothing.
struct Column {
    const char* header;
    Cell cell;
    const char* reg;
    const char* act;
};

// The page's table: columns 5, 6, ... in order.
const std::vector<Column>& PageColumns(int page);
// Header of column 3 on the page ("物件番号", "グループ名", "土地符号", "符号").
QString NumberHeader(int page);
// The kind of property a page lists (page 4: 1, the group).
std::int32_t PageKind(int page);
// The page of the list's kind code (1 whole building 4, 2 land 2, 3 building 3,
// 4 annex 7, 5 unit 5, 12 site 6, 14 machinery 10); 0 for any other.
int PageOfKind(std::int32_t kind);
// Area column and calculation column of a page (0 when the page has none).
int AreaColumn(int page);
int CalcColumn(int page);
// The page's button columns of the three dialogs (0 none).
int LandAreaButton(int page);
int FloorAreaButton(int page);
int OwnersButton(int page);

// A property's pair of rows: column 5 on in `reg` and `act` (index 0 is column
// 5); texts as texts, numbers and check boxes as doubles, buttons and fixed
// cells empty.
struct Pair {
    std::int32_t code = 0;
    std::int32_t kind = 0;
    QString label;
    QString number;
    std::vector<vb::Variant> reg;
    std::vector<vb::Variant> act;
};

struct ListRow {
    std::int32_t code = 0;
    QString label;
    QString number;
    std::int32_t kind = 0;
    QString reg;
    QString act;
};

struct NoteRow {
    std::int32_t code = 0;
    QString label;
    QString number;
    std::int32_t kind = 0;
    QString text;
};

struct MachineRow {
    std::int32_t code = 0;
    QString label;
    QString number;
    std::int32_t kind = 14;
    std::int32_t target = 0;  // F_MOKU_BUKKEN_CODE; 0 none
    QString shurui, kigo, kasuto, seisakusha, sonota;
    QString nengo;            // the manufacture date's era name
    double nen = 0, tuki = 0, hi = 0;
    bool dated = false;       // the date's row is stored: its figures show, 0 as well
};

// Everything the walk builds; `pages` indexed by page (2 to 7 used).
struct Walk {
    std::vector<ListRow> list;
    std::vector<Pair> pages[8];
    std::vector<NoteRow> notes;
    std::vector<MachineRow> machines;
};

// The pair of a property from its detail record (null: empty cells).
Pair MakePair(dao::Database& db, std::int32_t report, int page, std::int32_t code, std::int32_t kind);

// The property walk: the report's listed properties by print order with
// their annexes, the whole building above each unit and the report's
// condominium sites after it. `step` is called for each load step the
// progress bar counts. What was appended before a failure stays in `out`.
void LoadMokutekiBukken(dao::Database& db, std::int32_t report, Walk& out,
                        const std::function<void()>& step = {});

// Writes a page's pairs into their table: registered columns from `reg`,
// actual ones from `act`; a missing detail row is added. Rows written before a
// failure stay written.
void SaveGrid(dao::Database& db, std::int32_t report, int page, const std::vector<Pair>& pairs);
// F_HYODAI_TOKKI of every listed land, building and unit.
void SaveNotes(dao::Database& db, std::int32_t report, const std::vector<NoteRow>& rows);

// Numeric value of a cell's text: its leading number, 0 when none.
double CellNumber(const QString& text);
// The calculation area of a pair after an edit; nothing when it stays.
// Pages 2 and 6 read the area texts, 3, 5 and 7 the floor-area values.
std::optional<double> CalcArea(int page, const vb::Variant& regArea, const vb::Variant& actArea);
// Whether the copy button copies the column (texts and numbers, not check boxes).
bool Copies(int page, int col);

// The master a grid cell's pick list shows, by grid (vaSpread1 index, the
// machinery grid 11), column and row (on the description pages odd rows are
// registered, even rows actual); "" for none, also for a fixed cell.
QString CellMaster(int grid, int col, int row);

// --- machinery ---------------------------------------------------------------
struct Target {
    std::int32_t code = 0;
    QString text;  // "12-土地：1"
};
// Lands not under other land, buildings, units and annexes of the report, by print order.
std::vector<Target> MachineTargets(dao::Database& db, std::int32_t report);
MachineRow LoadKikaiKigu(dao::Database& db, std::int32_t report, std::int32_t code);
// A target that names no item is stored as 0.
void SaveKikaiKigu(dao::Database& db, std::int32_t report, const std::vector<MachineRow>& rows);

// --- catalogue pictures --------------------------------------------------------
QStringList LoadMokuroku(dao::Database& db, std::int32_t report);
// Replaces the report's picture rows by the names (F_ROW 1 to n) in one transaction.
void SaveMokuroku(dao::Database& db, std::int32_t report, const QStringList& names);

// Brings the chosen picture into the data folder. The bare name to store, or
// nothing when the user cancelled the overwrite or the copy failed (told).
std::optional<QString> PlacePicture(const QString& folder, const QString& chosenPath);
// A typed picture name that is not a bare file name is refused with a message.
bool AcceptPictureName(const QString& name);
// Row `row` (0-based) leaves the grid: its picture is offered for deletion
// when it exists in the folder and neither another row of `names` nor a row
// of another report in the database names it. True when the file was deleted.
bool RemovePicture(dao::Database& db, const QString& folder, std::int32_t report, const QStringList& names,
                   int row);

}  // namespace frmH11Model
