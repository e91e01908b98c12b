#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "common/widgets/ClsIME.h"
#include "screens/building/frmDlgChintaiModel.h"
#include "screens/general/QuickInputDialog.h"

class QPushButton;

// "賃貸借状況" (詳細入力): the lease and its subleases of a property, one grid
// row each, kept as the property's T_CHINTAI rows; the sentence is composed
// from the rows on every change. No pick list and no edit menu: the grid's
// combo cells carry the lists.
class frmDlgChintai : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgChintai(QWidget* parent = nullptr);
    ~frmDlgChintai() override;

    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }
    QPushButton* InsertButton() const { return insert_; }
    QPushButton* DeleteButton() const { return remove_; }

    // The grid rows 1 to the last holding data.
    std::vector<frmDlgChintaiModel::Line> Rows() const;
    // "行挿入": an empty row before the active row unless it is the last.
    void cmdRow_Insert();
    // "行削除": the active row goes; a grid left without rows gets one.
    void cmdRow_Delete();
    // The grid's change handling for a cell (also its combo choice).
    void GridChanged(int col, int row);

protected:
    QString ComposeBun() override;
    void BeforeLoad() override;
    void AfterReset() override;
    void LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;
    void SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;
    void done(int r) override;

private:
    void setupGrid();
    void setRowHeads();
    void putLine(int row, const frmDlgChintaiModel::Line& line);

    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    ClsIME ime_;
    QPushButton* insert_ = nullptr;
    QPushButton* remove_ = nullptr;
    bool loaded_ = true;
};
