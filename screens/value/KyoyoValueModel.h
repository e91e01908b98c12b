#pragma once

#include "screens/value/ValueScreenModel.h"

class KyoyoRoutines;

// What a value screen of a group holding shared-use machinery (frmH211,
// frmH298) shows and stores beyond the family's model: the machinery table,
// the machinery valuation table, the combined table of each property's
// breakdown price and its machinery (listed in the article-3 catalogue or
// not; frmH298 does not tell them apart), the machinery total ImNTotal(0),
// the machinery lump sum ImNumber1(0) and five more group texts. The group's
// lump sum ImNumber1(11) is the combined table's sum. Saving writes the group
// (17 columns), each property's breakdown price, machinery sums and combined
// value, each item's valuation into its T_KYOYO row and the lots; the caller
// holds the transaction.
class KyoyoValueModel : public ValueScreenModel {
public:
    explicit KyoyoValueModel(ValueScreenKind kind);

    void Clear() override;
    // LoadGroupData, the land and building tables, the machinery table, the
    // valuation table, the machinery valuation table, the combined rows, the lots.
    void LoadRecords(dao::Database& db) override;
    // Every valuation row, every machinery row (flag 0), the combined table, the totals.
    void LoadComputations() override;
    const std::vector<value::GroupText>& GroupTexts() const override;

    // Each machinery valuation row into its item's T_KYOYO row (existing rows only).
    void SaveKyoyoData(dao::Database& db) const;

    // The combined table's rows: the valuation table's selection (properties
    // of land type 0 or 2, valued), in tree order.
    void LoadIkkatuRows(dao::Database& db);
    // Columns 4 to 7 of the combined table from the valuation table's
    // breakdown prices and the machinery rows' appraised values by parent.
    void CalcIkkatuRows();

    // A typed cell of the valuation or machinery valuation table: its row
    // recomputed (not for a typed breakdown price or appraised value), then
    // the combined table, then the totals.
    bool CellChanged(int gridIndex, int col, int row) override;
    bool TakeSijoUtiwake(int row, const QString& answer) override;
    // The market breakdown's answer for a machinery row ("" changes nothing).
    bool TakeKyoyoSijoUtiwake(int row, const QString& answer);
    // cmdBun(0) ImText1(20), (1) ImText1(1), (2) ImText1(4); frmH298's (3) ImText1(25).
    void cmdBun(dao::Database& db, int index) override;

    // A column's list text (mode 0 rates, 1 amounts); on the machinery tables
    // the items go by their number and " " (none with one row).
    QString MakeColumnBun(int gridIndex, int col, int mode) const
    {
        return ValueScreenModel::MakeColumnBun(gridIndex, col, mode);
    }
    // The present-value text of the machinery for ImText1(1).
    QString MakeKyoyoGenkaBun(dao::Database& db) const;

    BuildingField kyoyoIkkatu;  // ImNumber1(0)

protected:
    // The machinery totals and lump sum of the group record.
    void ReadGroupExtras(const ClsTGroup& g) override;
    void WriteGroupExtras(ClsTGroup& g) const override;
    // The breakdown price replaces the appraised value, which is the combined
    // table's, with the machinery sums beside it.
    void WriteBukkenExtras(TableRecord& rec, int row) const override;
    // SaveKyoyoData.
    void SaveMoreRecords(dao::Database& db) const override { SaveKyoyoData(db); }
    // The machinery tables name their items by number alone.
    QString RowPrefix(int gridIndex, int row) const override;

private:
    KyoyoRoutines* kyoyoRoutines();
    void afterRowChange();
};
