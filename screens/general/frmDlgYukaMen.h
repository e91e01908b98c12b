#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsIME.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/general/frmDlgYukaMenModel.h"

#include <vector>

class QPushButton;
class SpreadGrid;

// "床面積": the floor table of one building and kind (0 registered, 1
// current) with an empty row always last, the total floor area and the
// floor-area sentence. Kept in T_YUKAMEN, saved when the window closes (not
// on Cancel). Sits on the quick-input frame without pick list and edit menu;
// the data work lives in frmDlgYukaMenModel.
class frmDlgYukaMen : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgYukaMen(QWidget* parent = nullptr);

    // Opens modally with the caller's sentence and present floor area; the
    // total on OK, 0 on Cancel or the close box. The sentence handed back
    // (HandedBun) is the box's text on OK, "" otherwise.
    Q_INVOKABLE double ShowForm(const QString& folder, int report, int node, int menKbn, const QString& bun,
                                double men);
    // What the caller's by-reference sentence receives.
    Q_INVOKABLE QString HandedBun() const { return handed_; }
    // ShowForm's steps before the modal loop.
    void OpenYukaMen(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t menKbn,
                     const QString& bun, double men);

    // Any change of a cell: a row added after the last, the total and the
    // sentence again.
    void CellChanged(int col, int row);
    // "行挿入" at the active row (above the last), "行削除" of it.
    void InsertRow();
    void DeleteRow();

    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }
    ctl::ImNumber* TotalField() const { return total_; }
    // The table's rows but the empty last one.
    std::vector<frmDlgYukaMenModel::Row> Rows() const;

protected:
    QString ComposeBun() override;
    QString TakenBun(const QString& bun) override;
    void AfterReset() override;
    void LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;
    void SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;

private:
    void setHeadings();
    void calcTotal();
    void react();

    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    ClsIME gridIme_;
    ctl::ImNumber* total_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    std::int16_t kind_ = 0;
    double okTotal_ = 0;
    QString okBun_;
    QString handed_;
    bool loaded_ = false;
};
