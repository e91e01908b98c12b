#pragma once

#include "transfer/frame/TransferWizardFrame.h"

class ArchiveMedia;
class QLabel;
class QLineEdit;
class QVBoxLayout;
namespace ctl {
class CheckBox;
class ImText;
}  // namespace ctl

// "エクスポートウィザード": copies the checked reports of a data folder, or
// standard lots of the standard-lot master, into a fresh database in the
// work folder and writes it as an archive set into the destination. Opened by
// name with Disp(data folder, kind).
class FrmWizExport : public TransferWizardFrame {
    Q_OBJECT
public:
    explicit FrmWizExport(QWidget* parent = nullptr);

    // "全て表示(&A)": lists the source box's folder.
    void Search();

    QPushButton* SearchButton() const { return search_; }
    ctl::CheckBox* SplitCheck() const { return split_; }
    ctl::ImText* SplitSizeBox() const { return size_; }
    ctl::CheckBox* ClearOption() const { return clear_; }
    // The disks of the set (tests); the program's own when null.
    ArchiveMedia* media = nullptr;

    // A page's layout with its bold heading on top; shared by the transfer wizards' pages.
    static QVBoxLayout* PageWithHeading(QWidget* page, const QString& heading);
    static void AddFolderRow(QVBoxLayout* page, const QString& label, QLineEdit* box, QPushButton* browse);
    static void AddListPage(QVBoxLayout* page, QPushButton* search, TransferWizardFrame& w);

protected:
    TransferRun::Outcome RunTransfer() override;
    QString DestinationMessage() const override;
    bool SourceIsDatabaseSide() const override { return true; }
    int SourcePage() const override { return 0; }

private:
    QPushButton* search_ = nullptr;
    ctl::CheckBox* split_ = nullptr;
    ctl::ImText* size_ = nullptr;
    ctl::CheckBox* clear_ = nullptr;
};
