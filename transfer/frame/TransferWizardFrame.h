#pragma once

#include "common/widgets/RunWizardFrame.h"
#include "platform/dao/Database.h"
#include "transfer/frame/TransferItem.h"
#include "transfer/frame/TransferList.h"
#include "transfer/frame/TransferRun.h"

#include <QString>
#include <array>
#include <vector>

class QGroupBox;
class QLineEdit;
class QRadioButton;
namespace ctl {
class ListView;
}

// The frame of the export and import wizards: four pages, the kind option,
// the source and destination boxes with their browse buttons, the item list
// with its check buttons, the last page with 中止, and the run around the
// wizard's own transfer. The wizard places the shared controls on its pages
// and supplies the run. The close box hides the window and keeps its state;
// ｷｬﾝｾﾙ unloads it. While a run lasts only 中止 works.
class TransferWizardFrame : public RunWizardFrame {
    Q_OBJECT
public:
    TransferWizardFrame(const QString& className, const QString& band, const QString& title,
                        TransferRun::Verb verb, QWidget* parent = nullptr);
    ~TransferWizardFrame() override;

    // Opens the window modally on page 0 from the folder `path`; `importMode`
    // 1 selects standard lots, 0 reports. Returns when the window is closed
    // or hidden.
    Q_INVOKABLE void Disp(const QString& path, int importMode);

    int Kind() const { return kind_; }
    // The database-side box of the kind; rows listed for the other kind go.
    void SetKindControls(int kind);

    void SetListColumns(bool standardLots);
    void ListReports(const QString& folder);
    void ListStandardLots(const QString& folder);
    // The folder the rows were listed from, with its "/": the rows' codes are
    // its items, whatever the source box says by now.
    const QString& ListedFolder() const { return listedFolder_; }
    int CountChecked() const;
    // Check buttons: 0 all, 1 invert, 2 none.
    void CheckRows(int how);
    // The rows as a run sees them.
    std::vector<TransferItem> Items() const;

    bool CheckRunInput();
    // 開始: true when a run took place.
    bool Start();
    TransferRun& Run() { return run_; }

    QGroupBox* KindFrame() const { return kindFrame_; }
    QRadioButton* KindOption(int i) const { return options_[std::size_t(i)]; }
    QLineEdit* SourceBox() const { return source_; }
    QLineEdit* DestinationBox() const { return destination_; }
    QPushButton* BrowseButton(int i) const { return browse_[std::size_t(i)]; }
    ctl::ListView* List() const { return list_; }
    QPushButton* CheckButton(int i) const { return checks_[std::size_t(i)]; }
    dao::Database& MasterDb() { return master_; }

protected:
    // The wizard's transfer over Items(), on Run().
    virtual TransferRun::Outcome RunTransfer() = 0;
    // The destination box's refusal at 開始.
    virtual QString DestinationMessage() const = 0;
    // Whether the database-side box of the kind option is the source box
    // (export) or the destination box (import).
    virtual bool SourceIsDatabaseSide() const = 0;
    // The page that holds the source box.
    virtual int SourcePage() const = 0;
    // The folder box `Disp` fills with the opening folder.
    QLineEdit* OpeningBox() const { return SourceIsDatabaseSide() ? source_ : destination_; }

    QLineEdit* RequiredBox(int page) const override { return page == SourcePage() ? source_ : nullptr; }
    void Unloading() override;

private:
    void fill(const std::vector<TransferListRow>& rows, bool standardLots);

    TransferRun run_;
    dao::Database master_;
    int kind_ = 0;
    int listedKind_ = 0;  // the kind the list's rows are items of
    QString listedFolder_;
    QGroupBox* kindFrame_ = nullptr;
    std::array<QRadioButton*, 2> options_{};
    QLineEdit* source_ = nullptr;
    QLineEdit* destination_ = nullptr;
    std::array<QPushButton*, 2> browse_{};
    ctl::ListView* list_ = nullptr;
    std::array<QPushButton*, 3> checks_{};
};
