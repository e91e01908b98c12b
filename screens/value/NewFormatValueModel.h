#pragma once

#include "screens/value/IncomeValueModel.h"
#include "screens/value/NewFormatLayout.h"

#include <QString>

class NewFormatRoutines;

// What the new-format cost and income screens (frmH292, frmH297) show and
// store beyond frmH22's model: the occupancy depreciation of the cost total,
// the group corrections from the reconciled value to the lump sum, the
// breakdown total and its warning, the occupancy box's caption by option and
// the added texts. Saving writes the group's further columns and, per
// property, the start value, the cost price and the share beside the stored
// factors (no market rate, no assumed debt).
class NewFormatValueModel : public IncomeValueModel {
public:
    explicit NewFormatValueModel(ValueScreenKind kind);

    void Clear() override;
    const std::vector<value::GroupText>& GroupTexts() const override { return value::newFormatGroupTexts(kind()); }

    // A cell of the cost-price table recomputes everything; the breakdown
    // price the totals; any other breakdown cell its row.
    bool CellChanged(int gridIndex, int col, int row) override;
    // The occupancy box recomputes everything; the start value, the weights
    // and the appraised value the reconciliation; any other box the totals.
    void NumberChanged(int index) override;
    // The group's market breakdown: "" (cancelled) changes nothing; else the
    // first total becomes the group's rate and the totals follow.
    bool TakeGroupSijo(const QString& answer);
    // 0 the correction-rate text into ImText1(20), 2 the reconciliation
    // sentence into ImText1(4).
    void cmdBun(dao::Database& db, int index) override;
    void SaveBukkenData(dao::Database& db) const override;

    QString senyuLabel;           // Label1(44)
    bool utiwakeWarning = false;  // sspMsg2

protected:
    void ReadGroupExtras(const ClsTGroup& g) override;
    void WriteGroupExtras(ClsTGroup& g) const override;
    void WriteBukkenExtras(TableRecord& rec, int row) const override;

private:
    NewFormatRoutines* newFormatRoutines();
};
