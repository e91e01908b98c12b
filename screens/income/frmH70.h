#pragma once

#include "screens/general/ReportScreenFrame.h"
#include "screens/income/frmH70Model.h"

#include <functional>

namespace ctl {
class SSCommand;
}

// "収益（直接）": the income node's screen. One of four methods capitalises
// the net income (① to ③) or shows the DCF summary (④); the breakdown and DCF
// sub-screens are opened by name and their results taken back when they saved.
class frmH70 : public ReportScreenFrame {
    Q_OBJECT
public:
    // The yield build-up dialog: (folder, report, node, kind, the box's
    // value) → the value handed back, 0 for no change.
    using RateDialog = std::function<double(const QString&, std::int32_t, std::int32_t, std::int16_t, double)>;
    // Replaces the dialog call of every income screen; an empty one restores
    // the default, `CallRateK`.
    static void SetRateDialog(RateDialog dialog);

    explicit frmH70(QWidget* parent = nullptr);
    ~frmH70() override;

    frmH70Model& Model() { return model_; }
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::SSCommand> cmdH71{QStringLiteral("cmdH71")};
    ctl::ControlArray<ctl::SSCommand> cmdDialog2{QStringLiteral("cmdDialog2")};
    ctl::SSCommand* cmdBun() const { return cmdBun_; }
    // picShu(0) the direct panel, picShu(1) the DCF summary.
    QWidget* picShu(int index) const { return index == 0 ? direct_ : dcf_; }

    void Option1_Click(int index);
    void cmdH71_Click(int index);
    void cmdDialog2_Click(int index);
    void cmdBun_Click();
    // A breakdown's totals into the screen (after its sub-screen saved).
    Q_INVOKABLE void zpfLoadTableShuekiUti(std::int32_t code);
    Q_INVOKABLE void zpfLoadTableShuekiUti2(std::int32_t code);

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildPage();
    QWidget* buildDirectPanel();
    QWidget* buildDcfPanel();
    void readControls();
    void showModel(bool formats);
    // Runs a database step of a button; a failure shows the error box.
    void withDatabase(const std::function<void(dao::Database&)>& step);

    frmH70Model model_;
    QWidget* direct_ = nullptr;
    QWidget* dcf_ = nullptr;
    ctl::SSCommand* cmdBun_ = nullptr;
    bool showing_ = false;
};
