#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ShownAtRead.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/ReadMark.h"
#include "screens/value/KojoDialogKind.h"
#include "screens/value/frmDlgKojoModel.h"

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
namespace ctl {
class ImNumber;
}
namespace dao {
class Database;
}

// The deduction breakdowns of a valuation row: "滞納管理費等減価率の内訳"
// (frmDlgTaino) and "その他の控除減価の内訳" (frmDlgSonotaKojo), one class
// whose differences are its KojoDialogKind. The user lists amounts; the
// dialog turns their total into the rate the caller multiplies into the row.
// The rows are kept in T_SONOTA_KOJO per property and kind, written only by
// OK, so the rate handed back always matches the stored rows. The arithmetic
// lives in frmDlgKojoModel; callers go through KojoCall.h.
class frmDlgKojo : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgKojo(const KojoDialogKind& kind, QWidget* parent = nullptr);
    ~frmDlgKojo() override;

    // Opens modally for the property with the price the rate applies to. -1
    // after OK (the rows stored), else 0. The dialog is then hidden, not
    // released: the caller reads SonotaRitu and SonotaGokei and releases it.
    Q_INVOKABLE int ShowForm(const QString& folder, int report, int node, double price);
    Q_INVOKABLE double SonotaRitu() const { return model_.Ritu(); }
    Q_INVOKABLE double SonotaGokei() const { return model_.Gokei(); }

    // ShowForm's steps before the modal loop; false after a failure (shown).
    bool Open(const QString& folder, std::int32_t report, std::int32_t node, double price);
    // Reads the rows into the grids (without codes, nothing) and their totals.
    void Load_Data(std::int32_t report);
    // Stores the rows; false after a failure (shown once, nothing changed).
    bool Save_Data();

    // A cell's change, as the grid reports it: an amount recomputes.
    void CellChanged(int grid, int col, int row);
    // "行挿入" / "行削除" of a grid at its active row, after asking.
    void InsertKojoRow(int grid);
    void DeleteKojoRow(int grid);

    const KojoDialogKind& Kind() const { return kind_; }
    const frmDlgKojoModel& Model() const { return model_; }
    int GridCount() const { return static_cast<int>(grids_.size()); }
    SpreadGrid* Grid(int grid) const { return grids_.at(static_cast<std::size_t>(grid - 1)); }
    QLabel* GridCaption(int grid) const { return captions_.at(static_cast<std::size_t>(grid - 1)); }
    QPushButton* InsertButton(int grid) const { return inserts_.at(static_cast<std::size_t>(grid - 1)); }
    QPushButton* DeleteButton(int grid) const { return deletes_.at(static_cast<std::size_t>(grid - 1)); }
    ctl::ImNumber* PriceBox() const { return price_; }
    ctl::ImNumber* TotalBox() const { return total_; }
    ctl::ImNumber* RateBox() const { return rate_; }
    QLabel* Note() const { return note_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Grid columns.
    static constexpr int kNaiyoCol = 1;
    static constexpr int kKinCol = 2;

protected:
    void done(int r) override;

private:
    void SetupGrid(int grid);
    void SetupRateBox();
    void SetupPickLists();
    void ReadGrids();
    void ShowGrids();
    void ShowBoxes();
    void Recompute();
    void MoveKojoRow(int grid, bool insert);
    void RowEntered(int row);
    bool OpenDatabases(const QString& folder);
    void pressOk();

    const KojoDialogKind& kind_;
    frmDlgKojoModel model_;
    std::vector<SpreadGrid*> grids_;
    std::vector<std::unique_ptr<ClaSpread>> spreads_;
    std::vector<QLabel*> captions_;
    std::vector<QPushButton*> inserts_;
    std::vector<QPushButton*> deletes_;
    ctl::ImNumber* price_ = nullptr;
    ctl::ImNumber* total_ = nullptr;
    ctl::ImNumber* rate_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    clsFocus focus_;
    ClsIME ime_;
    std::unique_ptr<dao::Database> hdb_;
    std::unique_ptr<dao::Database> mdb_;
    QString folder_;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    bool result_ = false;
    bool busy_ = false;
    bool closed_ = false;
    dao::ReadMark mark_;  // the report as the rows were read
    ShownAtRead shownAtRead_{this};  // what it showed right after the read: nothing typed while it shows that
    bool unshown_ = false;
};
