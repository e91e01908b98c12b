#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/frmH50Model.h"
#include "screens/general/ReportScreenFrame.h"

namespace ctl {
class Label;
class SSCommand;
}  // namespace ctl

// The annex screen (附属建物): the description with its construction rows on
// page 1 and the price by the present-value engine on page 2. The registered
// particulars entered elsewhere sit on a page that is never shown; they are
// loaded and written back with the row. The model holds the values.
class frmH50 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH50(QWidget* parent = nullptr);
    ~frmH50() override;

    frmH50Model& Model() { return model_; }
    const frmH50Model& Model() const { return model_; }

    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::SSCommand> cmdBun1{QStringLiteral("cmdBun1")};
    ctl::ControlArray<ctl::SSCommand> cmdDialog{QStringLiteral("cmdDialog")};
    ctl::ControlArray<ctl::SSCommand> cmdDlgKobetu{QStringLiteral("cmdDlgKobetu")};
    ctl::ControlArray<ctl::SSCommand> cmdRow{QStringLiteral("cmdRow")};
    ctl::SSCommand* cmdBun() const { return cmdBun_; }
    ctl::Label* lblKakakuKbn() const { return lblKakakuKbn_; }
    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }

    void cmdBun1_Click(int index);
    void cmdBun_Click();
    void cmdDialog_Click(int index);
    void cmdDlgKobetu_Click(int index);
    void cmdRow_Click(int index);
    void Option1_Click(int index);
    void KentikuCellChanged(int col, int row);
    void KentikuComboPicked(int col, int row);

protected:
    QString StepKey() override;
    void StartGrids() override;
    void EndGrids() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;

private:
    void buildPage1();
    void buildPage2();
    void buildHiddenPage();
    ctl::SSCommand* button(ctl::ControlArray<ctl::SSCommand>& array, int index, const QString& caption,
                           const QString& tip);
    void readControls();
    void showModel(bool formats);
    bool busy() const { return !Loaded() || showing_; }

    frmH50Model model_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    KentikuGridBinder kentiku_{spread_};
    ctl::SSCommand* cmdBun_ = nullptr;
    ctl::Label* lblKakakuKbn_ = nullptr;
    bool showing_ = false;
};
