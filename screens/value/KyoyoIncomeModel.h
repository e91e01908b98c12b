#pragma once

#include "screens/value/IncomeValueModel.h"

class KyoyoIncomeRoutines;

// What frmH221 shows and stores beyond frmH22's model: the machinery table
// (grid 0), the machinery breakdown table (grid 6) and the lump-sum table
// (grid 9), the machinery total ImNTotal(0), the machinery lump sum
// ImNumber1(1) and five more group texts. The valuation table's column 18
// is each property's breakdown price; its appraised value is its lump-sum
// row. Saving writes the group, the properties, the items into T_KYOYO and
// the lots; the caller holds the transaction.
class KyoyoIncomeModel : public IncomeValueModel {
public:
    KyoyoIncomeModel();

    void Clear() override;
    // frmH22's loaders with the machinery tables and the lump-sum rows.
    void LoadRecords(dao::Database& db) override;
    const std::vector<value::GroupText>& GroupTexts() const override;

    // A typed machinery cell recomputes its row; a typed appraised value or
    // breakdown price, the lump-sum table and the sums.
    bool CellChanged(int gridIndex, int col, int row) override;
    // The market breakdown's answer for a machinery row ("" changes nothing).
    bool TakeKyoyoSijoUtiwake(int row, const QString& answer);
    // cmdBun(0) ImText1(20), (1) ImText1(6), (2) ImText1(10).
    void cmdBun(dao::Database& db, int index) override;

    BuildingField kyoyoIkkatu;  // ImNumber1(1)

protected:
    void ReadGroupExtras(const ClsTGroup& g) override;
    void WriteGroupExtras(ClsTGroup& g) const override;
    void WriteBukkenExtras(TableRecord& rec, int row) const override;
    void SaveMoreRecords(dao::Database& db) const override;
    QString RowPrefix(int gridIndex, int row) const override;

private:
    KyoyoIncomeRoutines* kyoyoRoutines();
};
