#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "transfer/frame/TransferWizardFrame.h"
#include "transfer/wizards/ExportWebCsv.h"

#include <QString>

class QPushButton;

// "WebCSVエクスポートウィザード": the checked reports of a data folder as
// lines of totitate.csv and mansion.csv with the appraiser's line first,
// copied into the destination folder. The appraiser and the destination are
// kept in DefStyle.ini, read on every Disp and written when the window
// unloads (not when the close box only hides it).
class frmWizExportWeb : public TransferWizardFrame {
    Q_OBJECT
public:
    explicit frmWizExportWeb(QWidget* parent = nullptr);

    Q_INVOKABLE void Disp(const QString& szPath);

    ctl::ImNumber* CodeBox() const { return imNumber1_[6]; }
    ctl::ImText* FamilyNameBox() const { return imText1_[3]; }
    ctl::ImText* GivenNameBox() const { return imText1_[0]; }
    QPushButton* SearchButton() const { return search_; }
    WebCsvAppraiser Appraiser() const;

    static QString SettingsFile();

protected:
    TransferRun::Outcome RunTransfer() override;
    QString DestinationMessage() const override;
    bool SourceIsDatabaseSide() const override { return true; }
    int SourcePage() const override { return 0; }

    void GoNext() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void browseSource();
    void readSettings();
    void writeSettings();

    ctl::ControlArray<ctl::ImNumber> imNumber1_{QStringLiteral("ImNumber1")};
    ctl::ControlArray<ctl::ImText> imText1_{QStringLiteral("ImText1")};
    QPushButton* search_ = nullptr;
};
