#pragma once

#include "transfer/frame/TransferWizardFrame.h"
#include "transfer/kouki/KoukiFile.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariantList>
#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;

// "公基インポートウィザード": lists the records of a public land-price file
// (地価公示 Kouji.TXT or 地価調査 Kijun.TXT) and writes the checked ones into
// the standard-lot master of the destination folder as standard lots. On the
// transfer frame with three pages: its last page is the frame's ready page.
// 開始 works from every page; the close box unloads the window.
//
// The file is read once, when it is listed; each row keeps its record, so
// the run writes the records listed whatever the source box says by then.
class FrmWizHikakuImport : public TransferWizardFrame {
    Q_OBJECT
public:
    explicit FrmWizHikakuImport(QWidget* parent = nullptr);

    // Opens the window modally on page 1 with the kind (1 地価公示, 2 地価調査).
    Q_INVOKABLE void Disp(const QString& szPath, int nImportMode);

    // Page n, 0 to 2.
    void ShowKoukiPage(int n);
    int KoukiPage() const;
    void SetKind(int kind);
    int ImportKind() const { return kind_; }

    // 表示開始(&G).
    void ShowKoukiList();
    void SetKoukiListColumns();
    void LoadKoukiList();
    bool CheckKoukiRunInput();
    // 開始(&G): true when a run took place.
    bool StartKouki();
    void RunKoukiImport();
    void ImportKoukiFile();
    // The file choice of the browse button.
    void ChooseFile();

    QRadioButton* KindOptionOf(int kind) const { return kindOptions_[std::size_t(kind - 1)]; }
    QLabel* FileNameLabel() const { return fileName_; }
    QPushButton* ReferButton() const { return BrowseButton(0); }
    QPushButton* SearchButton() const { return search_; }
    // The record a list row holds.
    const KoukiRecord& RecordOf(int listRow) const;

protected:
    // The frame's 開始 is not used: this wizard's runs through StartKouki.
    TransferRun::Outcome RunTransfer() override { return outcome_; }
    QString DestinationMessage() const override;
    bool SourceIsDatabaseSide() const override { return false; }
    int SourcePage() const override { return 0; }
    void GoNext() override;
    void GoBack() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void setKoukiRunning(bool on);
    // Step of the listing under its error rule; false ends the listing.
    bool listStep(const std::function<void()>& action);
    void showStatus(const QString& text, bool force);
    // The master the records' lookups read; opened by Disp, else by the run.
    void openMaster();
    // The answer of a question dialog called by name; -1 when there is none.
    int askByName(const char* className, const QVariantList& args);

    int kind_ = 1;
    // The kind the listed file's first line was checked for: its records go in as that kind.
    int listedKind_ = 1;
    bool running_ = false;
    TransferRun::Outcome outcome_ = TransferRun::Outcome::Done;
    std::vector<KoukiRecord> records_;
    std::array<QRadioButton*, 2> kindOptions_{};
    QLabel* fileName_ = nullptr;
    QPushButton* search_ = nullptr;
    QElapsedTimer sinceRepaint_;
};
