#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The floor-area dialog without widgets: one building's floor rows of one
// kind (F_MEN_KBN 0 registered, 1 current) in T_YUKAMEN, the total floor
// area and the floor-area sentence.
namespace frmDlgYukaMenModel {

struct Row {
    QString kind;          // floor kind as shown ("地下", "延べ", ...)
    std::int16_t sita = 0; // floor, or the lowest of a range
    std::int16_t ue = 0;   // highest floor of a range
    bool yaku = false;     // the area is approximate
    double men = 0;        // floor area
    bool HasData() const { return !kind.isEmpty() || sita != 0 || ue != 0 || yaku || men != 0; }
};

// The kinds the list offers.
QStringList FloorKinds();

// How many times a row's area counts: "一括" once, "立駐" and "駐車" not at
// all, else the number of floors of the range (once when a floor is 0).
int Multiplier(const Row& row);
// The sum of area times multiplier.
double Total(const std::vector<Row>& rows);
// The sentence over the rows up to the last that holds data, one line each
// (an empty row in between gives an empty line, empty rows before the first
// none). Through the punctuation option.
QString ComposeBun(const std::vector<Row>& rows);

// The rows by F_ROW: element r - 1 is row r, missing rows come empty. Nothing
// for a code of 0. Failures raise.
std::vector<Row> Load(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind);
// Replaces the kind's rows by rows 1 to the last that holds data and stamps
// the report, in one transaction: a failure leaves the stored rows as they
// were and reaches the caller. Nothing when a code is 0.
void Save(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
          const std::vector<Row>& rows);

}  // namespace frmDlgYukaMenModel
