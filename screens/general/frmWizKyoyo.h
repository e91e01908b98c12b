#pragma once

#include "screens/general/WizardFrame.h"

#include <QString>
#include <cstdint>

class QPushButton;
class WizardPickGrid;
namespace ctl {
class ImNumber;
class ImText;
}

// "供用物件一括査定ウィザード": one directly appraised price and one text
// for many shared-use properties of the report. The last price and text are
// remembered in DefStyle.ini whenever the window closes.
class frmWizKyoyo : public WizardFrame {
    Q_OBJECT
public:
    explicit frmWizKyoyo(QWidget* parent = nullptr);

    // Opens modally; true when 開始 has run the action.
    Q_INVOKABLE bool Show_Form(const QString& folder, int report);
    bool Open(const QString& folder, std::int32_t report);
    bool Result() const { return result_; }

    WizardPickGrid* Items() const { return items_; }
    ctl::ImNumber* Price() const { return price_; }
    ctl::ImText* Text() const { return text_; }
    // "マスタ表示": a line of the master "供用現価率文章" replaces the selection.
    void PickMaster();

protected:
    std::optional<WizardRefusal> CheckInputs() override;
    bool Act() override;
    void done(int r) override;

private:
    bool result_ = false;
    bool remembered_ = false;
    WizardPickGrid* items_ = nullptr;
    ctl::ImNumber* price_ = nullptr;
    ctl::ImText* text_ = nullptr;
};
