#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/land/frmH20Model.h"

#include <QString>
#include <vector>

class SpreadGrid;
namespace ctl {
class Label;
}

// The land overview of a valuation group (土地の概況, the group's fourth step):
// the land kind and print switch and the land sentences of the group's
// T_GROUP row on pages 1 and 3, with phrase and quick-input buttons, and on
// page 2 the unified-lot number of each property, written back into the tree
// and the group's T_KAKUTI rows. The node code is the group's.
class frmH20 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH20(QWidget* parent = nullptr);

    // The sentence fields, the print switch and the phrase buttons are the
    // frame's arrays under the names this screen gives them.
    ctl::ControlArray<ctl::ImText>& ImText2 = ImText1;
    ctl::ControlArray<ctl::CheckBox>& Check2 = Check1;
    ctl::ControlArray<ctl::SSCommand>& cmdDrop2 = cmdDrop;
    ctl::ControlArray<ctl::SSCommand> cmdDialog2{QStringLiteral("cmdDialog2")};

    SpreadGrid* vaSpread1() const { return grid_; }
    ClaSpread& Spread() { return spread_; }
    ctl::Label* lblChiseki() const { return lblChiseki_; }

    // The overview is saved whenever it can be; the lot numbers only when every
    // row has one (else the warning, once).
    Q_INVOKABLE void Save_Data() override;

    void Combo1_Click(int index);
    void ShowTotiKbnFields(int totiKbn);
    void cmdDrop2_Click(int index) { cmdDrop_Click(index); }
    void cmdDialog2_Click(int index);

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void AfterLoad() override;
    void StartGrids() override;
    void EndGrids() override;

private:
    void LoadKakutiGrid(dao::Database& db);
    std::vector<frmH20Model::KakutiRow> GridRows() const;
    int TotiKbn() const;

    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    ctl::Label* lblChiseki_ = nullptr;
    bool saveLots_ = false;
    int lotErrorNo_ = 0;  // a failed lot write-back, shown after the save
    QString lotError_;
};
