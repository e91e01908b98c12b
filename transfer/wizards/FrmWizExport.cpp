/*
 * Lays out the export wizard's three pages from the frame's own controls plus a list button, the
 * split options and a delete option, then turns them into settings for one export run. The items
 * come from the list that Search fills, so a listing must come before the export, and the run
 * takes its source from the folder that was listed rather than from the box. RunTransfer first
 * refuses folders that the run itself would empty, and only then builds the exporter on the
 * frame's shared run object.
 */
#include "transfer/wizards/FrmWizExport.h"

#include "transfer/wizards/ItemExportRun.h"

#include "common/FileOps.h"
#include "common/widgets/FormLifetime.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListView.h"
#include "platform/notice/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A folder box with its browse button beside it, under its label.
void FrmWizExport::AddFolderRow(QVBoxLayout* page, const QString& label, QLineEdit* box, QPushButton* browse)
{
    // The label gets no parent here; adding it to a layout already installed on the page hands it
    // to the page, which then owns it.
    auto* caption = new QLabel(label);
    caption->setBuddy(box);
    page->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(browse);
    page->addLayout(row);
}

// The list button and the check buttons above the item list.
void FrmWizExport::AddListPage(QVBoxLayout* page, QPushButton* search, TransferWizardFrame& w)
{
    // The check buttons and the list belong to the frame and are only placed here, so the wizard
    // is passed in to reach them.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(search);
    buttons->addStretch(1);
    for (int i = 0; i < 3; ++i)
        buttons->addWidget(w.CheckButton(i));
    page->addLayout(buttons);
    page->addWidget(w.List(), 1);
}

QVBoxLayout* FrmWizExport::PageWithHeading(QWidget* page, const QString& heading)
{
    // Call it once for each page: Qt does not install a second layout on a widget that already has
    // one.
    auto* l = new QVBoxLayout(page);
    l->addWidget(Heading(heading, page));
    l->addSpacing(8);
    return l;
}

FrmWizExport::FrmWizExport(QWidget* parent)
    : TransferWizardFrame(QStringLiteral("FrmWizExport"), QStringLiteral("評価書／標準画地マスタをエクスポートします"),
                          QStringLiteral("エクスポートウィザード"), TransferRun::Verb::Export, parent)
{
    QVBoxLayout* p0 = PageWithHeading(Page(0), QStringLiteral("Step1:エクスポートするデータの種類と場所を指定します。"));
    p0->addWidget(KindFrame());
    p0->addSpacing(12);
    AddFolderRow(p0, QStringLiteral("評価書又は標準画地の入っているフォルダ又はドライブ："), SourceBox(), BrowseButton(0));
    p0->addStretch(1);

    QVBoxLayout* p1 = PageWithHeading(Page(1), QStringLiteral("Step2:データを選択してください。"));
    search_ = new QPushButton(QStringLiteral("全て表示(&A)"), Page(1));
    search_->setObjectName(QStringLiteral("CsCmdSearch"));
    search_->setAutoDefault(false);
    connect(search_, &QPushButton::clicked, this, &FrmWizExport::Search);
    AddListPage(p1, search_, *this);

    QVBoxLayout* p2 = PageWithHeading(Page(2), QStringLiteral("Step3:エクスポート先の場所や方法を指定します。"));
    AddFolderRow(p2, QStringLiteral("エクスポート先のフォルダ又はドライブ："), DestinationBox(), BrowseButton(1));
    p2->addSpacing(12);
    auto* frame = new QGroupBox(QStringLiteral("分割方法"), Page(2));
    auto* split = new QHBoxLayout(frame);
    split_ = new ctl::CheckBox(QStringLiteral("分割する"), frame);
    split_->setObjectName(QStringLiteral("Check1"));
    split_->setChecked(true);
    split->addWidget(split_);
    split->addSpacing(24);
    split->addWidget(new QLabel(QStringLiteral("サイズ："), frame));
    size_ = new ctl::ImText(frame);
    size_->setObjectName(QStringLiteral("Text1"));
    ctl::setArrayIndex(size_, 2);
    // The size is kept as text and handed to the export unparsed, so nothing in this window checks
    // that it is a number.
    size_->setText(QStringLiteral("1.0"));
    size_->setFixedWidth(72);
    split->addWidget(size_);
    split->addWidget(new QLabel(QStringLiteral("MB"), frame));
    split->addStretch(1);
    p2->addWidget(frame);
    clear_ = new ctl::CheckBox(QStringLiteral("エクスポートは保存先を削除してから行う。"), Page(2));
    clear_->setObjectName(QStringLiteral("ChkOpt"));
    ctl::setArrayIndex(clear_, 1);
    p2->addWidget(clear_);
    p2->addStretch(1);
}

void FrmWizExport::Search()
{
    // The box is read at the click. Kind 1 lists standard lots and every other value lists
    // reports.
    const QString folder = AddBackSlash(SourceBox()->text());
    if (Kind() == 1)
        ListStandardLots(folder);
    else
        ListReports(folder);
}

QString FrmWizExport::DestinationMessage() const
{
    return QStringLiteral("エクスポート先フォルダが指定されていないか、正しくありません。");
}

// Each refusal shows its message, puts the focus on the box at fault and returns before an
// exporter exists, so nothing has been emptied or written by then.
TransferRun::Outcome FrmWizExport::RunTransfer()
{
    // The run empties the work folder first: a source there would be gone, a
    // destination there would lose the fresh database to the delete option.
    if (ItemExportRun::InsideWorkFolder(ListedFolder())) {
        ui::msgBox(QStringLiteral("評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"),
                   ui::MsgIcon::Exclamation);
        SetFocusPair(this, SourceBox());
        return TransferRun::Outcome::Failed;
    }
    // Emptied first, the folder exported from would lose its database and
    // every report not exported with it.
    const bool exportedFrom = clear_->isChecked() && ItemExportRun::SameFolder(DestinationBox()->text(), ListedFolder());
    // The same folder at both ends is refused only with the delete option on. With D:\Dat listed
    // and D:\Dat as destination, a ticked option stops here with the extra reason; an unticked one
    // goes on, provided the folder is not inside the work folder.
    if (exportedFrom || ItemExportRun::InsideWorkFolder(DestinationBox()->text())) {
        // The folder exists: without the reason the refusal would not say what is wrong with it.
        ui::msgBox(DestinationMessage() +
                       (exportedFrom ? QStringLiteral("\r\nエクスポート元と同じフォルダのため、保存先の削除はできません")
                                     : QString()),
                   ui::MsgIcon::Exclamation);
        SetFocusPair(this, DestinationBox());
        return TransferRun::Outcome::Failed;
    }
    ExportSettings settings;
    settings.kind = Kind();
    // The checked rows are items of the folder they were listed from.
    settings.source = ListedFolder();
    settings.destination = DestinationBox()->text();
    settings.split = split_->isChecked();
    settings.splitSizeText = size_->text();
    settings.clearDestination = clear_->isChecked();
    // The exporter works on the frame's run object, so a stop asked for through the frame reaches
    // it. It lives only for this call.
    ItemExportRun exporter(Run(), settings);
    exporter.media = media;
    return exporter.RunExport(Items());
}
