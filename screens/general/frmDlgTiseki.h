#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsIME.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/general/frmDlgTisekiModel.h"

#include <vector>

class QPushButton;
class SpreadGrid;

// "地積": the area table of a land, or of the lands under it, with the
// calculation area, its total and the registered and current area sentences,
// written straight into the lands' T_TOTI rows when the window closes (not
// on Cancel). Sits on the quick-input frame without pick list and edit menu;
// the data work lives in frmDlgTisekiModel.
class frmDlgTiseki : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgTiseki(QWidget* parent = nullptr);

    // Opens modally with the caller's registered and current sentences; the
    // current-area sentence on OK, "" on Cancel or the close box.
    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int node, const QString& bun,
                                 const QString& bunGen);
    // ShowForm's steps before the modal loop.
    void OpenTiseki(const QString& folder, std::int32_t report, std::int32_t node, const QString& bun,
                    const QString& bunGen);

    // The table's reactions: an area or a calculation area typed, a check box
    // clicked.
    void CellChanged(int col, int row);
    void CheckClicked(int col, int row);
    // "行挿入" at the active row (above the last), "行削除" of it.
    void InsertRow();
    void DeleteRow();

    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }
    ctl::ImText* RegisteredBox() const { return bunReg_; }
    ctl::ImNumber* TotalField() const { return total_; }
    std::vector<frmDlgTisekiModel::Row> Rows() const;

protected:
    QString ComposeBun() override;
    void AfterReset() override;
    void LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;
    void SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;

private:
    void setHeadings();
    void putRow(int r, const frmDlgTisekiModel::Row& row);
    // The calculation area of row r (none for 0), then the total.
    void calcArea(int r);
    void composeRegistered();

    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    ClsIME gridIme_;  // the grid's switching of the input method
    ctl::ImNumber* total_ = nullptr;
    ctl::ImText* bunReg_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    bool loaded_ = false;
};
