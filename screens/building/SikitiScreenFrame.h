#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/FuzokuGridBinder.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/SikitiGridBinder.h"
#include "screens/building/TateScreenFrame.h"

#include <array>
#include <cstdint>

class SikitiScreenModel;
namespace ctl {
class Label;
class SSCommand;
}  // namespace ctl

// What the building and condominium unit windows share over the building
// frame: the annex (1), site-use-right (2) and construction (3) grids with
// their binders, the site-use-right page and its events. The row layout
// sets the differences: a unit's row takes one land picked with nothing
// preselected, its 手入力 types the price without refreshing the land, and a
// change in its last row adds an empty row below.
class SikitiScreenFrame : public TateScreenFrame {
    Q_OBJECT
public:
    ctl::SSCommand* cmdToti() const { return cmdToti_; }
    ctl::Label* lblSikiti() const { return lblSikiti_; }
    SpreadGrid* Grid(int index) const { return grids_.at(static_cast<std::size_t>(index)); }
    ClaSpread& Spread(int index) { return spreads_.at(static_cast<std::size_t>(index)); }

    void cmdToti_Click();
    // 2 inserts and 3 removes a site-use-right row.
    virtual void cmdRow_Click(int index);
    // Grid events of the site-use-right grid, as it raises them.
    void SikitiCellChanged(int col, int row);
    void SikitiButtonClicked(int col, int row);

protected:
    // The texts of the site-use-right page that differ between the windows.
    struct SikitiPage {
        QString caption;
        QString jumpCaption;
        QString note;
        QString totiCaption;
        int totalWidth = 0;
        QString totalUnit;  // after the total; "" for none
    };

    SikitiScreenFrame(const QString& formName, const QString& menuCaption, const QString& address, int step,
                      SikitiRows::Layout layout, QWidget* parent = nullptr);
    // The window's model; it outlives every call.
    void SetSikiti(SikitiScreenModel& model);

    // A grid of the page canvas under vaSpread1(index).
    SpreadGrid* newGrid(int index, int minWidth, int minHeight);
    void buildSikitiPage(const SikitiPage& page);

    void StartGrids() override;
    void EndGrids() override;
    // The annexes, the site-use-right rows and their label.
    void ShowExtras() override;
    // The land group the land picker lists.
    virtual std::int32_t landGroup(dao::Database& db);

    std::array<SpreadGrid*, 4> grids_{};
    std::array<ClaSpread, 4> spreads_;
    KentikuGridBinder kentiku_{spreads_[3]};
    FuzokuGridBinder fuzoku_{spreads_[1]};
    SikitiGridBinder sikiti_;

private:
    // The land picker by name: several lands with the current ones checked,
    // or one land with nothing checked. "" when missing or cancelled.
    QString pickLands(bool multiple);

    SikitiScreenModel* model_ = nullptr;
    ctl::SSCommand* cmdToti_ = nullptr;
    ctl::Label* lblSikiti_ = nullptr;
};
