#pragma once

#include "screens/land/TotiScreen.h"

class QWidget;
namespace ctl {
class Label;
}

// The land screen (土地): the building-site price on page 1, the
// site-use-right price on page 2, the description and cost-price fields
// carried out of sight, and the layout by the land's sub-type (a parent land
// shows notices only, a child land types its area).
class frmH30 : public TotiScreen {
    Q_OBJECT
public:
    explicit frmH30(QWidget* parent = nullptr);

    ctl::ControlArray<ctl::Label> lblTate{QStringLiteral("lblTate")};
    QWidget* Panel(int page) const { return page == 1 ? panel1_ : panel2_; }
    ctl::Label* Notice(int page) const { return page == 1 ? notice1_ : notice2_; }
    int TotiType() const { return totiType_; }

protected:
    void AfterStates() override;
    void RuikeiLayout(bool chosen) override;
    bool CheckRecomputes() const override { return true; }

private:
    QWidget* panel1_ = nullptr;
    QWidget* panel2_ = nullptr;
    ctl::Label* notice1_ = nullptr;
    ctl::Label* notice2_ = nullptr;
    int totiType_ = 0;
};
