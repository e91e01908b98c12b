/*
 * Builds a three-page wizard on TransferWizardFrame: page 0 takes the source folder and the
 * appraiser, page 1 lists the reports to check, page 2 takes the destination. The frame supplies
 * the folder boxes, the list and the paging, while this class lays them out and overrides the
 * steps that differ. Disp loads the stored settings first, RunTransfer hands the checked rows to
 * ExportWebCsv, and leaving the window writes the settings back.
 */
#include "transfer/wizards/frmWizExportWeb.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/IniFiles.h"
#include "common/widgets/FileDialogs.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListView.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("frmWizExportWeb");

// The box takes all spare width and the button keeps its own. The layout has no parent until the
// caller adds it to a page.
QHBoxLayout* webFolderRow(QLineEdit* box, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(button);
    return row;
}

}  // namespace

frmWizExportWeb::frmWizExportWeb(QWidget* parent)
    : TransferWizardFrame(QStringLiteral("frmWizExportWeb"), QStringLiteral("評価書をWebCSV形式でエクスポートします"),
                          QStringLiteral("WebCSVエクスポートウィザード"), TransferRun::Verb::Export, parent)
{
    // Reports only: the kind option is not offered.
    KindFrame()->hide();

    QWidget* p0 = Page(0);
    auto* l0 = new QVBoxLayout(p0);
    l0->addWidget(Heading(QStringLiteral("Step1:エクスポートする評価書の場所を指定します。"), p0));
    l0->addSpacing(16);
    l0->addWidget(new QLabel(QStringLiteral("評価書入っているフォルダ又はドライブ："), p0));
    l0->addLayout(webFolderRow(SourceBox(), BrowseButton(0)));
    l0->addSpacing(16);
    auto* frame = new QGroupBox(QStringLiteral("評価員情報"), p0);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    // The indexes 6, 3 and 0 are the ones CodeBox, FamilyNameBox and GivenNameBox look up, so both
    // places must change together.
    auto* code = imNumber1_.add(6, new ctl::ImNumber(frame));
    code->setFormat(QStringLiteral("#0"));
    code->setMinMax(0, 999999999);
    code->setFixedWidth(100);
    auto* family = imText1_.add(3, new ctl::ImText(frame));
    auto* given = imText1_.add(0, new ctl::ImText(frame));
    g->addWidget(new QLabel(QStringLiteral("コード："), frame), 0, 0);
    g->addWidget(code, 0, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("（姓）"), frame), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("（名）"), frame), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("氏名："), frame), 2, 0);
    g->addWidget(family, 2, 1);
    g->addWidget(given, 2, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    l0->addWidget(frame);
    l0->addStretch(1);

    QWidget* p1 = Page(1);
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(Heading(QStringLiteral("Step2:データを選択してください。"), p1));
    search_ = new QPushButton(QStringLiteral("全て表示(&A)"), p1);
    search_->setObjectName(QStringLiteral("CsCmdSearch"));
    search_->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(search_);
    l1->addLayout(top);
    l1->addWidget(List(), 1);
    auto* checks = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        checks->addWidget(CheckButton(i));
    checks->addStretch(1);
    l1->addLayout(checks);

    QWidget* p2 = Page(2);
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(Heading(QStringLiteral("Step3:エクスポート先の場所や方法を指定します。"), p2));
    l2->addSpacing(16);
    l2->addWidget(new QLabel(QStringLiteral("エクスポート先のフォルダ又はドライブ："), p2));
    l2->addLayout(webFolderRow(DestinationBox(), BrowseButton(1)));
    l2->addStretch(1);

    connect(search_, &QPushButton::clicked, this, [this] { ListReports(SourceBox()->text()); });
    // The source's browse button also empties the list once a folder is chosen.
    disconnect(BrowseButton(0), &QPushButton::clicked, this, nullptr);
    // The disconnect above drops every clicked connection from this button to the window, so it
    // has to come before this connect, which it would otherwise remove as well.
    connect(BrowseButton(0), &QPushButton::clicked, this, [this] { browseSource(); });
}

// The file name is appended without a separator, so AppFolder() has to end with one.
QString frmWizExportWeb::SettingsFile()
{
    return AppFolder() + QStringLiteral("DefStyle.ini");
}

// The stored values are read anew on each call, so they replace edits left in a window that was
// hidden without saving.
void frmWizExportWeb::Disp(const QString& szPath)
{
    readSettings();
    TransferWizardFrame::Disp(szPath, 0);
}

WebCsvAppraiser frmWizExportWeb::Appraiser() const
{
    return {CodeBox()->value(), FamilyNameBox()->text(), GivenNameBox()->text()};
}

void frmWizExportWeb::readSettings()
{
    // A key that cannot be read leaves its control as it was.
    const QString file = SettingsFile();
    DestinationBox()->setText(ReadIni(kSection, QStringLiteral("ExportFolder"), file, DestinationBox()->text()));
    // The current value serves as the default in text form, so a missing key brings the same
    // number back through Val.
    const QString code = ReadIni(kSection, QStringLiteral("HyokainCode"), file,
                                 QString::number(CodeBox()->value(), 'f', 0));
    try {
        CodeBox()->setValue(vb::Val(code));
    } catch (const vb::VbError&) {
        // Beyond the number range: not read.
    }
    FamilyNameBox()->setText(ReadIni(kSection, QStringLiteral("HyokainName1"), file, FamilyNameBox()->text()));
    GivenNameBox()->setText(ReadIni(kSection, QStringLiteral("HyokainName2"), file, GivenNameBox()->text()));
}

// Writes the same four keys that readSettings reads; a key renamed in one place only would no
// longer be restored.
void frmWizExportWeb::writeSettings()
{
    const QString file = SettingsFile();
    WriteIni(kSection, QStringLiteral("ExportFolder"), file, DestinationBox()->text());
    // Format 'f' with no decimals keeps all digits: 123456789 is written as such, where the
    // default format would give 1.23457e+08.
    WriteIni(kSection, QStringLiteral("HyokainCode"), file, QString::number(CodeBox()->value(), 'f', 0));
    WriteIni(kSection, QStringLiteral("HyokainName1"), file, FamilyNameBox()->text());
    WriteIni(kSection, QStringLiteral("HyokainName2"), file, GivenNameBox()->text());
}

void frmWizExportWeb::browseSource()
{
    QLineEdit* box = SourceBox();
    // A path that no longer exists is not handed to the dialog; it then starts without a folder.
    const QString start = !box->text().isEmpty() && FolderExists(box->text()) ? box->text() : QString();
    QString title;
    const QString chosen = BrowseFolder(this, start, title);
    // A cancelled dialog leaves both the path and the listed rows as they were.
    if (chosen.isEmpty())
        return;
    box->setText(chosen);
    // Rows of the previous folder must not remain; the empty list also makes GoNext list the new
    // folder.
    List()->clearItems();
}

void frmWizExportWeb::GoNext()
{
    // Taken before the frame's step, which may change the page.
    const int left = CurrentPage();
    TransferWizardFrame::GoNext();
    // Lists only when the step really led from page 0 to page 1 and no rows are there, so going
    // back and forth keeps the rows and their checks.
    if (left == 0 && CurrentPage() == 1 && List()->itemCount() == 0) {
        ListReports(SourceBox()->text());
        CheckRows(0);
    }
}

TransferRun::Outcome frmWizExportWeb::RunTransfer()
{
    // Run() here is the frame's run object, which the export works through; run.Run below starts
    // the export itself.
    ExportWebCsv run(Run());
    // The checked rows are reports of the folder they were listed from.
    return run.Run(Items(), ListedFolder(), DestinationBox()->text(), Appraiser());
}

QString frmWizExportWeb::DestinationMessage() const
{
    return QStringLiteral("エクスポート先フォルダが指定されていないか、正しくありません。");
}

// Saves before the event is passed on, because the frame may then unload the window together with
// the boxes that are read here. Nothing is saved during a run.
void frmWizExportWeb::closeEvent(QCloseEvent* event)
{
    // The frame unloads a window that is no longer shown; a shown one is only hidden.
    if (!Running() && !isVisible())
        writeSettings();
    TransferWizardFrame::closeEvent(event);
}

// Unlike closeEvent, this saves while the window is still shown, and before the frame handles the
// rejection.
void frmWizExportWeb::reject()
{
    if (!Running())
        writeSettings();
    TransferWizardFrame::reject();
}
