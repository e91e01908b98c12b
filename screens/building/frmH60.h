#pragma once

#include "screens/building/SikitiScreenFrame.h"
#include "screens/building/frmH60Model.h"

namespace ctl {
class Label;
class PictureBox;
class SSCommand;
}  // namespace ctl

// The condominium unit screen (マンション): the exclusively owned part on
// page 1, the building price from the whole building's rates with the
// annexes and the whole building's construction rows (both shown, never
// edited here) on page 2, the unit's site-use-right rows on page 3 and the
// comparison price on page 4 for the report formats that use it. The
// description and the cost-price copies of the two pages not shown are
// loaded and written back. The model holds the values; the binders show them.
class frmH60 : public SikitiScreenFrame {
    Q_OBJECT
public:
    explicit frmH60(QWidget* parent = nullptr);
    ~frmH60() override;

    frmH60Model& Model() { return model_; }
    const frmH60Model& Model() const { return model_; }

    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::Label> Label1{QStringLiteral("Label1")};
    // Page 4's content and the message that stands in for it.
    QWidget* HijunContent() const { return hijunContent_; }
    ctl::Label* lblMsg() const { return lblMsg_; }

    // Buttons.
    void cmdDialog_Click(int index);
    void cmdDlgKobetu_Click(int index);
    void cmdManBun_Click();

protected:
    void LoadRecords(dao::Database& db) override;
    bool ComputeOwn(QWidget* changed) override;
    void ShowExtras() override;
    std::int32_t landGroup(dao::Database& db) override;

private:
    void buildPage1();
    void buildPage2();
    void buildPage4();
    void buildHiddenPages();
    // Page 4 by the report format; hidden fields leave the Enter order.
    void SetHijunPage();

    frmH60Model model_;
    QWidget* hijunContent_ = nullptr;
    ctl::Label* lblMsg_ = nullptr;
};
