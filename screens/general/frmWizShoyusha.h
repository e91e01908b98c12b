#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/WizardFrame.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QPushButton;
class SpreadGrid;
class WizardPickGrid;

// "所有者入力ウィザード": one list of owner names written to many properties
// as their registered owners.
class frmWizShoyusha : public WizardFrame {
    Q_OBJECT
public:
    explicit frmWizShoyusha(QWidget* parent = nullptr);

    // Opens modally; true when 開始 has run the action.
    Q_INVOKABLE bool Show_Form(const QString& folder, int report);
    bool Open(const QString& folder, std::int32_t report);
    bool Result() const { return result_; }

    WizardPickGrid* Items() const { return items_; }
    SpreadGrid* Owners() const { return owners_; }
    QStringList OwnerNames() const;
    void SetOwnerName(int row, const QString& name);
    // "行挿入" above the active row (not on the last row), "行削除" of it.
    void InsertOwnerRow();
    void DeleteOwnerRow();

protected:
    std::optional<WizardRefusal> CheckInputs() override;
    bool Act() override;

private:
    void ownerEdited(int row);

    bool result_ = false;
    WizardPickGrid* items_ = nullptr;
    SpreadGrid* owners_ = nullptr;
    ClaSpread ownerSpread_;
};
