#pragma once

#include "transfer/frame/TransferWizardFrame.h"
#include "transfer/wizards/OverwriteAnswers.h"

class ArchiveMedia;

// "インポートウィザード": unpacks an archive set written by the export wizard
// into the work folder, lists its reports or standard lots and copies the
// checked ones into a data folder or the standard-lot master, asking about
// names the destination already holds (frmMsgUpdate, frmMsgTrash by name).
// Opened by name with Disp(data folder, kind).
class FrmWizImport : public TransferWizardFrame {
    Q_OBJECT
public:
    explicit FrmWizImport(QWidget* parent = nullptr);

    // "表示開始(&G)": unpacks the set again and lists the work folder.
    void Search();

    QPushButton* SearchButton() const { return search_; }
    // The disks of the set (tests); the program's own when null.
    ArchiveMedia* media = nullptr;

protected:
    TransferRun::Outcome RunTransfer() override;
    QString DestinationMessage() const override;
    bool SourceIsDatabaseSide() const override { return false; }
    int SourcePage() const override { return 1; }

private:
    QPushButton* search_ = nullptr;
    OverwriteAnswers answers_;
};
