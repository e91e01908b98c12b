#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ShownAtRead.h"
#include "platform/dao/ReadMark.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;
class SpreadGrid;
namespace ctl {
class ComboBox;
class ImText;
}  // namespace ctl
namespace dao {
class Database;
}

// "詳細入力" of the owners of one property, registered (kind 0) or as found
// (kind 1), with their shares, and how owners and shares are printed. The
// rows are kept per kind in T_SHOYUSHA, the print choice and the owner label
// on the property's node for both kinds; saved when the window closes unless
// cancelled. The data work lives in frmDlgShoyushaModel.
class frmDlgShoyusha : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgShoyusha(QWidget* parent = nullptr);
    ~frmDlgShoyusha() override;

    // Opens modally for the property's owners of the kind; returns once closed.
    Q_INVOKABLE void ShowForm(const QString& folder, int report, int node, int kind);
    // ShowForm's steps before the modal loop.
    void Open(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t kind);
    void Load_Data(std::int32_t report);
    // False when another machine changed the report since the read and the
    // user kept that change: nothing stored, the owners read again.
    bool Save_Data();

    // A cell's change: one in the last row adds a row below it.
    void CellChanged(int col, int row);
    // "行挿入" above the active row (not on the last row), "行削除" of it.
    void InsertRow();
    void DeleteRow();
    // "所有者一括入力...": the owner wizard; after it wrote, the names again.
    void cmdWizerd_Click();

    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }
    ctl::ImText* LabelField() const { return label_; }
    ctl::ComboBox* PrintChoice() const { return combo_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void done(int r) override;

private:
    void setRows(int rows);
    void labelChanged();
    void closeDatabases();

    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    ctl::ImText* label_ = nullptr;
    ctl::ComboBox* combo_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* wizard_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    clsFocus focus_;
    ClsIME ime_;
    std::unique_ptr<dao::Database> hdb_;
    std::unique_ptr<dao::Database> mdb_;
    QString folder_;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    std::int16_t kind_ = 0;
    bool cancelled_ = false;
    bool loaded_ = false;
    bool readFailed_ = false;
    dao::ReadMark mark_;  // the report as the owners were read
    ShownAtRead shownAtRead_{this};  // what it showed right after the read: nothing typed while it shows that
    bool closed_ = false;
};
