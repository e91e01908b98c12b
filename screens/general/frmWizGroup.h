#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/WizardFrame.h"
#include "screens/general/frmWizGroupModel.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>

class QComboBox;
class QPushButton;
class SpreadGrid;
namespace ctl {
class ImNumber;
}

// Stores a format's default options on a node (folder, report, node, kind,
// format); the program installs the option dialog's routine at start-up.
using GroupOptionDefaultsHook =
    std::function<bool(const QString&, std::int32_t, std::int32_t, std::int32_t, std::int32_t)>;
void SetGroupOptionDefaults(GroupOptionDefaultsHook hook);

// "グループ作成ウィザード": a group name, a report format, the number of
// properties of each kind and the list they make; 開始 adds the group with
// its property nodes to the report's tree.
class frmWizGroup : public WizardFrame {
    Q_OBJECT
public:
    explicit frmWizGroup(QWidget* parent = nullptr);

    // Opens modally over the report of the folder; the new group's code, 0
    // when cancelled or closed.
    Q_INVOKABLE int Show_Form(const QString& folder, int report);
    // Show_Form's steps before the modal loop; false when the report does not open.
    bool Open(const QString& folder, std::int32_t report);
    std::int32_t Result() const { return result_; }

    QComboBox* GroupName() const { return name_; }
    QComboBox* Format() const { return format_; }
    ctl::ImNumber* Count(int field) const { return counts_.at(field); }
    SpreadGrid* Grid() const { return grid_; }
    QPushButton* Button(const QString& objectName) const;

    // The list as the grid holds it, and back.
    std::vector<frmWizGroupModel::ListRow> List() const;
    void ShowList(const std::vector<frmWizGroupModel::ListRow>& rows, int activeRow = 1);

    // "物件再設定" and the rebuilds after a count or format change.
    void Rebuild();
    void SortList();
    void MoveRow(int delta);
    void InsertRow();
    void DeleteRow();

protected:
    std::optional<WizardRefusal> CheckInputs() override;
    bool Act() override;
    bool SaysDone() const override { return false; }
    // Reaching the list: the standard lots follow the group name as typed.
    void GoNext() override;

private:
    void buildStep1();
    void buildStep2();
    void buildStep3();
    void formatChosen();
    void rowEntered(int row);
    QString kindLabel(std::int16_t kind);

    QString folder_;
    std::int32_t result_ = 0;
    bool filling_ = false;
    QString builtName_;  // the group name the list was last built with
    QComboBox* name_ = nullptr;
    QComboBox* format_ = nullptr;
    std::map<int, ctl::ImNumber*> counts_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
};
