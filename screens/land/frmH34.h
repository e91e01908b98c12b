#pragma once

#include "common/widgets/ClaSpread.h"
#include "document/clsOption.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/land/frmH34Model.h"

#include <array>

class QPushButton;
class SpreadGrid;

// The standing-trees screen (立木): four valuation sheets whose rows add up to
// the lump sum on the value page, with the explanation composed from them.
class frmH34 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH34(QWidget* parent = nullptr);
    ~frmH34() override;

    bool HasCreateBun() const override { return true; }
    // Rebuilds the explanation when the option "文章自動作成" allows it.
    Q_INVOKABLE void CreateBun() override;
    void cmdBun_Click();
    // Row buttons of sheet n (1 to 4), on the grid's active row.
    void cmdInsert_Click(int sheet);
    void cmdDelete_Click(int sheet);

    SpreadGrid* vaSpread1(int sheet) const;
    ClaSpread& Spread(int sheet);
    const frmH34Model::Sheets& Sheets() const { return sheets_; }
    const clsOption& Option() const { return option_; }

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    void FillLists() override;
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void StartGrids() override;
    void EndGrids() override;

private:
    void setupGrid(int sheet);
    void applyFormats(int sheet);
    void showSheet(int sheet);
    void showComputed(int sheet, int row);
    void showTotal();
    void cellChanged(int sheet, int col, int row);
    void skipSpacer(int sheet, int col, int row, int newCol, int newRow, bool& cancel);
    void recalcSheet(int sheet);

    std::array<SpreadGrid*, frmH34Model::kSheets> grids_{};
    std::array<ClaSpread, frmH34Model::kSheets> spreads_;
    frmH34Model::Sheets sheets_;
    clsOption option_;
    bool busy_ = false;
};
