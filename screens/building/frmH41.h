#pragma once

#include "platform/controls/SpreadGrid.h"
#include "screens/building/frmH41Model.h"
#include "screens/general/RentRollGrid.h"
#include "screens/general/RentRollScreen.h"

class QPushButton;

// "賃貸借内訳": the modal window of a node's lease rows, closed by the totals
// row "計" (locked, red, stored as F_ROW 0). OK and the close box save, ｷｬﾝｾﾙ
// discards everything, an import from an income node included.
class frmH41 : public RentRollScreen {
    Q_OBJECT
public:
    explicit frmH41(QWidget* parent = nullptr);

    QPushButton* ImportButton() const { return import_; }

    // The data rows (every row above the totals row) as the cells hold them.
    std::vector<frmH41Model::Line> DataLines() const;
    // Recomputes deposits and the totals row.
    void CalcChinryoTotals();
    // The change handling of one cell.
    void CellChanged(int col, int row);
    // The Delete key on the selected block: cleared, each cell's change handled.
    void DeleteBlock();

    void InsertRow_Click();
    void DeleteRow_Click();
    void CopyAbove_Click();
    void cmdImportH75_Click();

protected:
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void AfterOpen() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Two rows: one empty data row and the totals row.
    void InitChinryoGrid();
    // The grid becomes the data rows and the totals row.
    void putLines(const std::vector<frmH41Model::Line>& lines);
    // The page, and with it the grid, takes the scroller's visible width.
    void fitPage();
    int totalsRow() const;

    QPushButton* import_ = nullptr;
};
