#pragma once

#include "transfer/wizards/FrmWizConvertFrame.h"
#include "transfer/wizards/MigrateOldFolder.h"

class QCheckBox;

// "旧システム移行ツール": copies one kind of the older system's data (0 report
// folders, 1 master, 2 standard-lot master, 3 report settings) into the
// current system's folder under the current file names. Called by name:
// Disp(opening folder, kind 0 to 3).
class FrmWizCnvQuelbo : public FrmWizConvertFrame {
    Q_OBJECT
public:
    explicit FrmWizCnvQuelbo(QWidget* parent = nullptr);

    Q_INVOKABLE void Disp(const QString& szPath, int nImportMode);

    int Kind() const { return kind_; }
    // Where 開始 copies to, as the label shows it.
    QString Destination() const;

    QLineEdit* SourceEdit() const { return source_; }
    QPushButton* BrowseButton() const { return browse_; }
    QLabel* HintLabel() const { return hint_; }
    QLabel* DestinationLabel() const { return destination_; }
    QCheckBox* SubFolderCheck() const { return check1_; }
    QCheckBox* MakeFolderCheck() const { return check2_; }
    MigrateOldFolder& Run() { return run_; }

protected:
    QLineEdit* FolderBox() const override { return source_; }
    bool CheckInput() override;
    bool RunIt() override;
    void RequestStop() override { run_.RequestStop(); }

private:
    void layoutKind();
    void refreshDestination();

    MigrateOldFolder run_;
    int kind_ = 0;
    QLineEdit* source_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* destination_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
};
