#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The land-area dialog without widgets: the area rows of a land (itself, or
// the lands under it), the calculation area, the total, the two area
// sentences and the write-back into T_TOTI.
namespace frmDlgTisekiModel {

struct Row {
    std::int32_t node = 0;  // 0: an inserted row, never saved
    QString number;         // the land's own title
    double tiseki = 0;      // registered area
    bool chkZero = false;   // registered area with two decimals
    double tisekiGen = 0;   // current area
    bool chkZeroGen = false;
    double tisekiCalc = 0;  // area used for calculation
    bool chkZeroCalc = false;
    bool HasData() const;
};

struct Table {
    bool found = false;  // the property's node exists
    double total = 0;    // the property's own F_TISEKI_CALC
    std::vector<Row> rows;
};

// Sentence kinds.
constexpr int kRegistered = 0;
constexpr int kCurrent = 1;

// The rows of the property: the node itself, or for a land carrying lands
// (F_TOTI_TYPE 1) its children; nodes without a T_TOTI row are skipped.
// Nothing for a code of 0. Failures raise.
Table Load(dao::Database& db, std::int32_t report, std::int32_t node);

// The current area when it is not 0, else the registered one.
double CalcArea(const Row& row);
// The sum of the calculation areas of the rows that hold data.
double Total(const std::vector<Row>& rows);

// One area of a sentence: "#,##0.00" with the check, "#,##0.##" without, then
// "㎡".
QString AreaText(double area, bool twoDecimals);
// The sentence of one kind over the rows up to the last that holds data: one
// line per row whose area is not 0; with more than one row holding data each
// line starts with the row's number, padded with half-width blanks to the
// widest number, and a full-width blank; the area texts are right-aligned in
// code-page-932 bytes. Through the punctuation option.
QString ComposeBun(const std::vector<Row>& rows, int kind);

// Updates the T_TOTI row of every listed land (rows without a node or without
// a T_TOTI row are skipped) with its own columns and both sentences; when a
// listed land is not the property itself, the property's own row gets the
// total as its registered, current and calculation area and both sentences.
// Stamps the report. One transaction: a failure leaves T_TOTI as it was and
// reaches the caller. Nothing when a code is 0.
void Save(dao::Database& db, std::int32_t report, std::int32_t node, const std::vector<Row>& rows, double total,
          const QString& bun, const QString& bunGen);

}  // namespace frmDlgTisekiModel
