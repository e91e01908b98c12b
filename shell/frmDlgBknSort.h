#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ShownAtRead.h"
#include "platform/dao/Database.h"
#include "platform/dao/ReadMark.h"

#include <QDialog>
#include <cstdint>

class QPushButton;
class SpreadGrid;

// "物件並び替え": the report's properties in the order the report lists them;
// the user sorts them by number or moves rows, and OK stores the order as
// F_SORT_NO. Grid columns: 2 code, 3 kind, 4 number, 5 the number's value.
class frmDlgBknSort : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgBknSort(QWidget* parent = nullptr);
    ~frmDlgBknSort() override;

    // Opens the report of the folder, shows the dialog modally and tells
    // whether OK stored the order.
    Q_INVOKABLE bool ShowForm(const QString& folder, int reportCode);

    // The steps of ShowForm before the modal loop: the report's database and
    // rows. False when the database does not open.
    bool OpenReport(const QString& folder, std::int32_t reportCode);
    void Load_Data(std::int32_t reportCode);
    // Stores the grid's order; failures are shown and leave the stored order.
    bool Save_Data();

    void SortByNumber();
    // Moves the active row one place up (down); nothing at the edge or without one.
    void MoveRow(bool up);
    void pressOK();
    void pressCancel();

    SpreadGrid* grid() const { return grid_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }

protected:
    void done(int result) override;

private:
    void updateMoveButtons(int row);

    SpreadGrid* grid_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    ClaSpread spread_;
    dao::Database db_;
    std::int32_t report_ = 0;
    bool loaded_ = false;
    bool ok_ = false;
    bool saved_ = false;
    dao::ReadMark mark_;      // the report as the order was read
    ShownAtRead shownAtRead_{this};  // the order right after the read: nothing moved while it shows that
    bool readAgain_ = false;  // the last save kept another machine's change: read again, stays open
};
