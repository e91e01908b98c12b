#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/ModalReportScreen.h"

class QPushButton;
class RentRollGrid;
class SpreadGrid;

// A modal report screen around one rent roll grid (the lease rows, the income
// breakdowns): the grid, its row buttons CSCmdBtn2(1) 行挿入, (2) 同上 and
// (7) 行削除, and the grid's start and end with the screen. The screen makes
// the grid, the roll and the buttons itself, in its own order.
class RentRollScreen : public ModalReportScreen {
    Q_OBJECT
public:
    ~RentRollScreen() override;

    // Every input is accepted.
    bool zpfInputCheck() { return true; }

    SpreadGrid* vaSpread1() const { return grid_; }
    ClaSpread& Spread() { return spread_; }
    RentRollGrid& Roll() { return *roll_; }
    QPushButton* CSCmdBtn2(int index) const;

protected:
    using ModalReportScreen::ModalReportScreen;

    void StartGrids() override;
    void EndGrids() override;
    // A jump panel's caption goes bold while the mouse is over it.
    bool eventFilter(QObject* watched, QEvent* e) override;

    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    RentRollGrid* roll_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* copy_ = nullptr;
};
