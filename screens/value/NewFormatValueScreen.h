#pragma once

#include "screens/value/IncomeValueScreen.h"

class NewFormatValueModel;

// STEP6 "評価額算出" of the new-format cost and income screens: frmH292
// (format 9) and frmH297 (the provisional H26 standard format 15), one
// window whose differences are data (NewFormatLayout). Pages 1 and 2 are
// frmH22's; page 3 reconciles the cost total after the group's occupancy
// depreciation with the income total, corrects the reconciled value once
// for the group into the lump sum and breaks it down by the shares.
class NewFormatValueScreen : public IncomeValueScreen {
    Q_OBJECT
public:
    explicit NewFormatValueScreen(ValueScreenKind kind, QWidget* parent = nullptr);

    NewFormatValueModel& NewFormat();
    ctl::Label* BreakdownWarning() const { return utiwake_; }  // sspMsg2
    ctl::Label* SenyuLabel() const { return senyu_; }          // Label1(44)
    ctl::SSCommand* BunButton2() const { return bun2_; }       // cmdBun2
    ctl::ControlArray<ctl::SSCommand> cmdDlgKobetu{QStringLiteral("cmdDlgKobetu")};

    // The lot texts, then the reconciliation sentence, then the correction-rate text.
    Q_INVOKABLE void CreateBun() override;
    // The group's market breakdown (kind 5 under the group's node) into ImNumber1(26).
    void cmdDlgKobetu_Click(int index);
    // The reconciliation sentence into ImText1(4), after saving.
    void cmdBun2_Click();
    void vaSpread1_Change(int index, int col, int row) override;
    void ShowModel() override;

protected:
    void Compute(QWidget* changed) override;
    void showNumbers() override;
    // Every text of these screens reads the stored rows.
    bool StoresBeforeText(int) const override { return true; }

private:
    void buildJudgePage(const value::IncomeTexts& it);
    void showComputed();

    ctl::Label* utiwake_ = nullptr;
    ctl::Label* senyu_ = nullptr;
    ctl::SSCommand* bun2_ = nullptr;
};
