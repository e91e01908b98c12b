#pragma once

#include "document/clsOption.h"
#include "screens/general/WizardFrame.h"
#include "screens/general/frmWizKobetuModel.h"

#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class WizardPickGrid;
namespace ctl {
class ImNumber;
}

// "土地格差率一括入力ウィザード": the individual factor, building-site
// reduction, market and auction-market corrections of many lands of one
// group at once, with the group's breakdowns copied to them.
class frmWizKobetu : public WizardFrame {
    Q_OBJECT
public:
    explicit frmWizKobetu(QWidget* parent = nullptr);

    // Opens modally; true when 開始 has run the action.
    Q_INVOKABLE bool Show_Form(const QString& folder, int report);
    bool Open(const QString& folder, std::int32_t report);
    bool Result() const { return result_; }

    QComboBox* GroupList() const { return group_; }
    WizardPickGrid* Lands() const { return lands_; }
    // ImNumber1(2) 個性率, (1) 建付減価, (6) 市場性修正率, (3) 競売市場性修正率.
    ctl::ImNumber* Rate(int index) const;
    QCheckBox* CopyBox() const { return copy_; }
    QPushButton* BreakdownButton(int index) const { return index == 0 ? kobetuBtn_ : sijoBtn_; }

    // Choosing a group: its options, the rate fields at 0 and its lands.
    void ChooseGroup(int listIndex);
    // cmdDlgKobetu(0) kind 0 into 個性率, cmdDlgKobetu(1) kind 3 into 市場性修正率.
    void OpenBreakdown(int index);

protected:
    std::optional<WizardRefusal> CheckInputs() override;
    bool Act() override;

private:
    frmWizKobetuModel::Rates rates() const;

    QString folder_;
    std::int32_t group_code_ = 0;
    bool result_ = false;
    clsOption option_;
    QComboBox* group_ = nullptr;
    WizardPickGrid* lands_ = nullptr;
    ctl::ImNumber* kobetu_ = nullptr;
    ctl::ImNumber* tate_ = nullptr;
    ctl::ImNumber* sijo_ = nullptr;
    ctl::ImNumber* quelbo_ = nullptr;
    QCheckBox* copy_ = nullptr;
    QPushButton* kobetuBtn_ = nullptr;
    QPushButton* sijoBtn_ = nullptr;
};
