#pragma once

#include "screens/value/IncomeLayout.h"

#include <QString>
#include <vector>

class ValueGrid;

// What the new-format cost and income screens (frmH292 of format 9, frmH297
// of the provisional H26 standard format 15) have beyond frmH22, as data:
// the cost-price table with its hidden market columns, the breakdown table
// without the assumed debt, the group's correction boxes, the added texts
// and the wording of each screen.
namespace value {

bool isNewFormat(ValueScreenKind kind);

// Columns of the cost-price table and of the breakdown table.
enum NewFormatCostColumn { kNfCoKiso = 4, kNfCoSikiti = 5, kNfCoSeki = 8, kNfCoShare = 9 };
enum NewFormatHyokaColumn { kNfChosei = 4, kNfShare = 5, kNfSisan = 16, kNfUtiwake = 17 };

// The group's boxes of page 3 beyond the reconciliation's.
enum NewFormatBox {
    kStartBox = 1,       // 調整後の価格, the start of the group corrections
    kSenyuBox = 2,       // F_SENYU_GAKU_SEKI: amount or rate
    kQuelboBox = 3,      // F_QUELBO_RITU
    kSekisanMaeBox = 4,  // F_SEKISAN_TOTAL_MAE
    kKojoGakuBox = 5,    // F_KOJO_GAKU
    kUtiwakeBox = 6,     // F_UTIWAKE_TOTAL
    kKojoRituBox = 7,    // F_KOJO_RITU
    kSijoBox = 26,       // F_SIJO_RITU
};
const std::vector<IncomeNumber>& newFormatNumbers();

const std::vector<GroupText>& newFormatGroupTexts(ValueScreenKind kind);
HyokaColumns newFormatHyokaColumns();
// The screen's tables where they differ from frmH22's; false for the others.
bool setupNewFormatGrid(ValueScreenKind kind, int grid, ValueGrid& table);
IncomeTexts newFormatTexts(ValueScreenKind kind);

// Captions of page 3 that differ between the two screens.
struct NewFormatCaptions {
    QString sijo;         // Label1(77)
    QString quelbo[2];    // Label1(53), Label1(52)
    QString kojo[2];      // Label1(54), Label1(1) ("" none)
    bool sisanText = false;  // ImText1(6) and its buttons
    bool touten = false;     // both composed texts through the punctuation option
    bool quelboOne = false;  // an auction rate of exactly 1 needs no sentence
};
NewFormatCaptions newFormatCaptions(ValueScreenKind kind);

}  // namespace value
