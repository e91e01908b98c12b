/*
 * Lays out the three pages of the import wizard and links them to the two operations behind them.
 * Search unpacks the set named in the source box into the work folder and fills the list from
 * there. RunTransfer then gives the checked items to an ItemImportRun, which reads that same work
 * folder, so the listing has to come before the run.
 */
#include "transfer/wizards/FrmWizImport.h"

#include "transfer/wizards/FrmWizExport.h"
#include "transfer/wizards/ItemExportRun.h"
#include "transfer/wizards/ItemImportRun.h"
#include "transfer/wizards/NamedOverwriteDialogs.h"

#include "common/Folders.h"
#include "common/widgets/FormLifetime.h"
#include "platform/notice/MessageBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmWizImport::FrmWizImport(QWidget* parent)
    : TransferWizardFrame(QStringLiteral("FrmWizImport"), QStringLiteral("評価書／標準画地マスタをインポートします"),
                          QStringLiteral("インポートウィザード"), TransferRun::Verb::Import, parent)
{
    QVBoxLayout* p0 = FrmWizExport::PageWithHeading(Page(0), QStringLiteral("Step1:インポートするデータの種類を指定します。"));
    p0->addWidget(KindFrame());
    p0->addStretch(1);

    QVBoxLayout* p1 = FrmWizExport::PageWithHeading(Page(1), QStringLiteral("Step2:インポート元／先の場所を指定します。"));
    FrmWizExport::AddFolderRow(p1, QStringLiteral("インポート元のフォルダ又はドライブ："), SourceBox(), BrowseButton(0));
    p1->addSpacing(12);
    FrmWizExport::AddFolderRow(p1, QStringLiteral("インポート先フォルダ又はドライブ："), DestinationBox(), BrowseButton(1));
    p1->addStretch(1);

    QVBoxLayout* p2 = FrmWizExport::PageWithHeading(Page(2), QStringLiteral("Step3:データを選択してください。"));
    search_ = new QPushButton(QStringLiteral("表示開始(&G)"), Page(2));
    search_->setObjectName(QStringLiteral("CsCmdSearch"));
    search_->setAutoDefault(false);
    connect(search_, &QPushButton::clicked, this, &FrmWizImport::Search);
    FrmWizExport::AddListPage(p2, search_, *this);

    UseNamedOverwriteDialogs(answers_, this);
}

void FrmWizImport::Search()
{
    // The listing empties the work folder first: a set lying there would go with it.
    if (ItemExportRun::InsideWorkFolder(SourceBox()->text())) {
        ui::msgBox(QStringLiteral("評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"),
                   ui::MsgIcon::Exclamation);
        SetFocusPair(this, SourceBox());
        return;
    }
    // The listing follows whatever this returns: it shows what the work folder holds after the
    // attempt.
    ItemImportRun::RestoreImportArchive(Kind(), SourceBox()->text(), media);
    if (Kind() == 1)
        ListStandardLots(WorkFolder());
    else
        ListReports(WorkFolder());
}

QString FrmWizImport::DestinationMessage() const
{
    return QStringLiteral("インポート先フォルダが指定されていないか、正しくありません。");
}

// Only reports have their destination checked, because the run for kind 1 writes to MstH01Folder()
// and does not read the destination box.
TransferRun::Outcome FrmWizImport::RunTransfer()
{
    // The next listing or export empties the work folder: nothing is imported into it.
    if (Kind() == 0 && ItemExportRun::InsideWorkFolder(DestinationBox()->text())) {
        ui::msgBox(DestinationMessage(), ui::MsgIcon::Exclamation);
        SetFocusPair(this, DestinationBox());
        return TransferRun::Outcome::Failed;
    }
    // The run borrows answers_ by reference, the same object the constructor tied to the dialogs,
    // so its questions come up over this window.
    ItemImportRun importer(Run(), Kind(), DestinationBox()->text(), answers_);
    return importer.RunImport(Items());
}
