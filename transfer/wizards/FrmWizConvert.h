#pragma once

#include "transfer/wizards/ConvertDbFolder.h"
#include "transfer/wizards/FrmWizConvertFrame.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

// "コンバートウィザード": brings the databases of one kind in a folder, and
// optionally in every folder below it, up to the current schema. Called by
// name: Disp(folder, kind 0 reports, 1 master, 2 standard-lot master).
class FrmWizConvert : public FrmWizConvertFrame {
    Q_OBJECT
public:
    explicit FrmWizConvert(QWidget* parent = nullptr);

    Q_INVOKABLE void Disp(const QString& szPath, int nImportMode);

    int Kind() const { return kind_; }
    // The kind option: the kind's configured folder into the box.
    void SetKind(int kind);

    QRadioButton* KindOption(int i) const { return options_[std::size_t(i)]; }
    QLineEdit* FolderEdit() const { return folder_; }
    QPushButton* BrowseButton() const { return browse_; }
    QCheckBox* SubFolderCheck() const { return check1_; }
    ConvertDbFolder& Run() { return run_; }

protected:
    QLineEdit* FolderBox() const override { return folder_; }
    bool CheckInput() override;
    bool RunIt() override;
    void RequestStop() override { run_.RequestStop(); }

private:
    ConvertDbFolder run_;
    int kind_ = 0;
    std::array<QRadioButton*, 3> options_{};
    QLineEdit* folder_ = nullptr;
    QPushButton* browse_ = nullptr;
    QCheckBox* check1_ = nullptr;
};
