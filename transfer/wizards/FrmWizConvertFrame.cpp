#include "transfer/wizards/FrmWizConvertFrame.h"

#include "common/FileOps.h"
#include "common/widgets/FileDialogs.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/WindowPos.h"
#include "platform/notice/MessageBox.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FrmWizConvertFrame::FrmWizConvertFrame(const QString& className, const QString& band, const QString& title,
                                       int pages, QWidget* parent)
    : WizardFrameBase(className, title, pages, parent)
{
    HeaderBand()->setObjectName(QStringLiteral("picTitle"));
    SetHeader(band);
    for (int n = 0; n < pages; ++n)
        Page(n)->setObjectName(QStringLiteral("PanWiz_%1").arg(n));
    ButtonBar()->setObjectName(QStringLiteral("PanCtl"));
    BackButton()->setObjectName(QStringLiteral("CmdBack"));
    NextButton()->setObjectName(QStringLiteral("CmdNext"));
    CancelButton()->setObjectName(QStringLiteral("CmdCancel"));
    ProgressBar()->setObjectName(QStringLiteral("PBar"));
    MessageLabel()->setObjectName(QStringLiteral("sspMsg"));

    QWidget* last = Page(pages - 1);
    QLabel* heading = Heading(QStringLiteral("Step%1:準備完了！").arg(pages), last);
    auto* panel = new QLabel(QStringLiteral("情報の収集が完了しました。『開始』ﾎﾞﾀﾝを押すと処理を開始します。"), last);
    panel->setObjectName(QStringLiteral("lblReady"));
    panel->setWordWrap(true);
    panel->setFrameShape(QFrame::StyledPanel);
    log_ = new QPlainTextEdit(last);
    log_->setObjectName(QStringLiteral("Text1"));
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    break_ = new QPushButton(QStringLiteral("中止(&X)"), last);
    break_->setObjectName(QStringLiteral("cmdBreak"));
    break_->setAutoDefault(false);
    break_->setEnabled(false);
    connect(break_, &QPushButton::clicked, this, [this] { RequestStop(); });
    auto* l = new QVBoxLayout(last);
    l->addWidget(heading);
    l->addWidget(panel);
    l->addWidget(new QLabel(QStringLiteral("レポート："), last));
    l->addWidget(log_, 1);
    l->addWidget(break_, 0, Qt::AlignRight);

    connect(StartButton(), &QPushButton::clicked, this, &FrmWizConvertFrame::Start);
    connect(CancelButton(), &QPushButton::clicked, this, &FrmWizConvertFrame::reject);
    EnterMovesFocus();
}

QLabel* FrmWizConvertFrame::Heading(const QString& text, QWidget* page)
{
    auto* heading = new QLabel(text, page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

void FrmWizConvertFrame::SetOpening(const QString& path)
{
    opening_ = AddBackSlash(path);
}

void FrmWizConvertFrame::Open(const QString& path)
{
    SetOpening(path);
    ShowPage(0);
    Focus().SetControls(this);
    unloaded_ = false;
    exec();
}

void FrmWizConvertFrame::GoNext()
{
    if (running_)
        return;
    const int n = CurrentPage();
    if (n == 0 && FolderBox()->text().isEmpty()) {
        ui::msgBox(QStringLiteral("取込元を選択してください。"), ui::MsgIcon::Exclamation);
        return;
    }
    MessageLabel()->clear();
    ShowPage(n + 1);
}

void FrmWizConvertFrame::GoBack()
{
    if (running_)
        return;
    ShowPage(CurrentPage() - 1);
}

void FrmWizConvertFrame::Browse(QLineEdit* box)
{
    const QString start = !box->text().isEmpty() && FolderExists(box->text()) ? box->text() : QString();
    QString title;
    const QString chosen = BrowseFolder(this, start, title);
    if (!chosen.isEmpty())
        box->setText(chosen);
}

bool FrmWizConvertFrame::RefuseFolder(const QString& text)
{
    ui::msgBox(text, ui::MsgIcon::Exclamation);
    SetFocusPair(this, FolderBox());
    return false;
}

void FrmWizConvertFrame::InitProgress(int min, int max, int value)
{
    QProgressBar* bar = ProgressBar();
    const int lo = min < 0 ? 0 : min;
    const int hi = max > lo ? max : lo + 1;
    const int old = bar->value();
    bar->setRange(lo, hi);
    bar->setValue(old >= lo && old <= hi ? value : lo);
}

void FrmWizConvertFrame::StepProgress()
{
    QProgressBar* bar = ProgressBar();
    if (bar->value() >= bar->minimum() && bar->value() <= bar->maximum() - 1)
        bar->setValue(bar->value() + 1);
}

void FrmWizConvertFrame::AppendLog(const QString& folder, const QString& outcome)
{
    log_->appendPlainText(folder);
    log_->appendPlainText(outcome);
}

QString FrmWizConvertFrame::LogText() const
{
    return log_->toPlainText();
}

void FrmWizConvertFrame::ShowStatus(const QString& text)
{
    MessageLabel()->setText(text);
    MessageLabel()->repaint();
}

void FrmWizConvertFrame::setRunning(bool on)
{
    running_ = on;
    for (QWidget* w : {static_cast<QWidget*>(BackButton()), static_cast<QWidget*>(NextButton()),
                       static_cast<QWidget*>(CancelButton())})
        w->setEnabled(!on);
    if (!on)
        ShowPage(CurrentPage());
    StartButton()->setEnabled(!on && CurrentPage() == StepCount() - 1);
    break_->setEnabled(on);
    StartButton()->repaint();
    break_->repaint();
}

bool FrmWizConvertFrame::Start()
{
    if (running_)
        return false;
    if (!CheckInput())
        return false;
    InitProgress(0, 100, 0);
    setRunning(true);
    log_->clear();
    const bool finished = RunIt();
    ShowStatus(QString());
    InitProgress(0, 0, 0);
    setRunning(false);
    InitProgress(0, 100, 0);
    ui::msgBox(finished ? QStringLiteral("完了しました。") : QStringLiteral("処理を中止しました。"),
               ui::MsgIcon::Information);
    return true;
}

void FrmWizConvertFrame::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    Focus().ClearControl();
    SaveWindowPos(this, false);
}

void FrmWizConvertFrame::closeEvent(QCloseEvent* event)
{
    // A run is never unloaded under itself; the close box waits for its end.
    if (running_) {
        event->ignore();
        return;
    }
    if (isVisible() && !unloaded_) {
        // The close box hides the window and keeps its state for the next Disp.
        event->ignore();
        hide();
        return;
    }
    unload();
    QDialog::closeEvent(event);
}

void FrmWizConvertFrame::reject()
{
    if (running_)
        return;
    unload();
    QDialog::reject();
}
