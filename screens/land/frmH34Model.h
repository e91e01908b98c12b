#pragma once

#include "screens/land/RyubokuSheet.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class clsOption;
namespace dao {
class Database;
}

// The standing-trees screen without widgets: the four valuation sheets (1
// growth, 2 standing volume, 3 number of trees, 4 single trees), their row
// computations and lump sum, the explanation composed from them, and the
// node's T_RYUBOKU rows.
namespace frmH34Model {

inline constexpr int kSheets = 4;

// Sheet n is sheets[n - 1].
using Sheets = std::array<RyubokuSheet, kSheets>;

// The value page: the two lump-sum fields and the explanation.
struct Summary {
    double sisan = 0;   // F_IKKATU_SISAN_KAKAKU
    double ikkatu = 0;  // F_IKKATU_KAKAKU
    QString bun;        // F_RYUBOKU_BUN
};

// A grid column of a sheet: its heading, its T_RYUBOKU column ("" none) and
// its cell format.
struct ColumnDef {
    int col;
    const char* heading;
    const char* field;
    RyubokuSheet::Column format;
};

// The sheet's columns 1 .. last, column 1 and the headingless ones unused.
const std::vector<ColumnDef>& Columns(int sheet);
// The grid's caption ("1 成長性による評価") and page jump ("1 成長性").
QString SheetCaption(int sheet);
QString SheetJump(int sheet);
int PriceCol(int sheet);    // 価格
int MarketCol(int sheet);   // 市場性修正率
int AuctionCol(int sheet);  // 競売市場性修正率
// The text columns: 名称 and, on sheets 1 and 2, 平均年生.
bool IsTextCol(int sheet, int col);

// Four sheets of their columns, each reset to one row whose factor cells hold 1.
Sheets NewSheets();
void ResetSheets(Sheets& sheets);
// Decimals, minimum and maximum of the two market columns from their option
// items; the 市場性修正率 column shown only for the settings 1 and 2.
void SetRyubokuRateCols(Sheets& sheets, const clsOption& option);

// One row of a sheet, its computed columns written; the value rounded by the
// option item "立木価格". A step that fails leaves its cell as it was.
void CalcRyubokuRow(Sheets& sheets, int sheet, int row, const clsOption& option);
// Every row up to the last row that holds data.
void CalcRyubokuSheet(Sheets& sheets, int sheet, const clsOption& option);
// The 価格 cells of every row up to the last data row of all four sheets.
double CalcRyubokuTotal(const Sheets& sheets);

// The explanation pieces; "" for a sheet without data.
QString MakeSeichoBun(const RyubokuSheet& sheet);
QString MakeZaisekiBun(const RyubokuSheet& sheet);
QString MakeHonsuBun(const RyubokuSheet& sheet);
QString MakeTanbokuBun(const RyubokuSheet& sheet);
// The summary table over all data rows, "" unless there are two or more;
// `totalText` is the lump sum as the value page shows it.
QString MakeRyubokuTotalBun(const Sheets& sheets, const QString& totalText);
// The pieces joined by CR LF where present, through the punctuation option.
QString MakeRyubokuBun(const Sheets& sheets, const QString& totalText);

// The node's rows into the sheets (each grown to one row below its highest
// stored row) and the value page. Nothing when a code is 0; a failing read
// raises.
void LoadRyubokuRows(dao::Database& db, std::int32_t report, std::int32_t node, Sheets& sheets, Summary& summary);
// Replaces the node's rows in one transaction: the summary row (F_INDEX 0)
// and per sheet rows 1 .. the last row holding data. On failure the old rows
// stay and the error reaches the caller. Nothing when a code is 0.
void SaveRyubokuRows(dao::Database& db, std::int32_t report, std::int32_t node, const Sheets& sheets,
                     const Summary& summary);

}  // namespace frmH34Model
