#pragma once

#include "screens/value/IncomeLayout.h"
#include "screens/value/ValueScreenModel.h"

#include <initializer_list>
#include <map>
#include <vector>

class IncomeRoutines;

// What an income-approach value screen (frmH22) shows and stores beyond the
// family's model: the cost-price table and the site-use right table in grids
// 1 and 5, the reconciliation's number boxes (the cost and income totals,
// the two weights, the reconciled price and the group's appraised value),
// the share warning and the cost-price table's operation mode, and nine
// group texts. Saving writes the group with its totals, weights and prices,
// each property's start value, share and assumed debt beside the family's
// columns, and the lots; the caller holds the transaction.
class IncomeValueModel : public ValueScreenModel {
public:
    explicit IncomeValueModel(ValueScreenKind kind);

    void Clear() override;
    // 1 in the rate and share columns of the rows the tables hold (the rows a
    // loader adds take their record's values).
    void SetDefaultRates();
    // The rates' defaults, then the family's loaders in its order.
    void LoadRecords(dao::Database& db) override;
    // RecalcAll.
    void LoadComputations() override;
    const std::vector<value::GroupText>& GroupTexts() const override { return value::incomeGroupTexts(); }

    // A typed cell: a share recomputes everything; the valuation table as the family's.
    bool CellChanged(int gridIndex, int col, int row) override;
    // A typed number box: a weight reconciles again, the appraised value
    // recomputes every row, any other box the totals.
    virtual void NumberChanged(int index);

    BuildingField& number(int index) { return numbers[index]; }
    const BuildingField& number(int index) const { return numbers.at(index); }

    std::map<int, BuildingField> numbers;  // ImNumber1 index, the lump sum apart
    bool shareWarning = false;              // sspMsg1
    int costOperationMode = 0;              // the cost-price table's: 0 normal, 2 row mode

protected:
    // The number boxes afresh: prices, the weights as plain numbers, the
    // computed reconciled price and the summed totals.
    void SetupNumbers(const std::vector<value::IncomeNumber>& boxes, std::initializer_list<int> weights, int computed,
                      std::initializer_list<int> summed);
    void ReadGroupExtras(const ClsTGroup& g) override;
    void WriteGroupExtras(ClsTGroup& g) const override;
    void WriteBukkenExtras(TableRecord& rec, int row) const override;

private:
    IncomeRoutines* incomeRoutines();
};
