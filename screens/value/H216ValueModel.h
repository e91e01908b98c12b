#pragma once

#include "screens/value/H216Layout.h"
#include "screens/value/IncomeValueModel.h"

#include <functional>

// What the H27 standard land-and-building screen frmH216 shows and stores
// beyond the income-approach family: the cost-price table with its occupancy
// rate and price shares, the site-use right table in grid 9, its own number
// boxes (the income total and weight in ImNumber1(0) and (1)), eleven group
// texts and the area basis. Saving writes the group, the lots, the
// cost-price table's values and then the valuation table's into each
// property's record; the caller holds the transaction.
class H216ValueModel : public IncomeValueModel {
public:
    H216ValueModel();

    void Clear() override;
    void SetDefaultRates();
    void LoadRecords(dao::Database& db) override;
    // The group row, or without one the cleared record's values.
    void LoadGroupData(dao::Database& db) override;
    const std::vector<value::GroupText>& GroupTexts() const override { return value::h216GroupTexts(); }

    // Any cell of the cost-price table recomputes everything.
    bool CellChanged(int gridIndex, int col, int row) override;
    void NumberChanged(int index) override;
    // cmdBun(0) the applied rates, (2) the reconciliation's reason, (4) the cost-price note.
    void cmdBun(dao::Database& db, int index) override;
    // The other-deduction breakdown's answer for a valuation row: the rate and
    // the total into their columns while shown, then the row.
    void TakeSonotaKojo(int row, double ritu, double gokei);

    void Save(dao::Database& db) override;
    void SaveBukkenData(dao::Database& db) const override;
    void SaveSekisanData(dao::Database& db) const;

    // F_MEN_KBN: the position of the area basis; a stored value the list
    // cannot show is kept until the user picks one, and saved as -1 unless it
    // is an area kind the printout names (ManScreenDesc::MenKbnKept).
    std::int32_t menKbn = -1;

protected:
    void ReadGroupExtras(const ClsTGroup& g) override;
    void WriteGroupExtras(ClsTGroup& g) const override;

private:
    // Each row of `t` whose property's row exists: the record read, `set` on it, written back.
    void writeEach(dao::Database& db, const ValueGrid& t, const std::function<void(TableRecord&, int)>& set) const;
};
