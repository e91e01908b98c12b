/*
 * Runs a modal wizard that is either idle and paged through, running its job, or unloaded.
 * ShowFromStart opens it at page 0 and waits in exec(), GoNext and GoBack move between pages, and
 * RunLocked wraps the job. While running_ is set, paging, closing and cancelling do nothing;
 * unloaded_ decides whether a close only hides the window. MakeBreakButton must be called before
 * RunLocked, because setRunning switches that button.
 */
#include "common/widgets/RunWizardFrame.h"

#include "common/FileOps.h"
#include "common/widgets/FileDialogs.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/WindowPos.h"
#include "platform/notice/MessageBox.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

RunWizardFrame::RunWizardFrame(const QString& className, const QString& band, const QString& title, int pages,
                               QWidget* parent)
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
    connect(CancelButton(), &QPushButton::clicked, this, &RunWizardFrame::reject);
}

QLabel* RunWizardFrame::Heading(const QString& text, QWidget* page)
{
    auto* heading = new QLabel(text, page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

QLabel* RunWizardFrame::ReadyHeading()
{
    // The step in the text counts from 1 and the page from 0: with four steps, Step4 sits on
    // Page(3).
    return Heading(QStringLiteral("Step%1:準備完了！").arg(StepCount()), Page(StepCount() - 1));
}

QLabel* RunWizardFrame::ReadyPanel()
{
    auto* panel = new QLabel(QStringLiteral("情報の収集が完了しました。『開始』ﾎﾞﾀﾝを押すと処理を開始します。"),
                             Page(StepCount() - 1));
    panel->setObjectName(QStringLiteral("lblReady"));
    panel->setWordWrap(true);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

QPushButton* RunWizardFrame::MakeBreakButton(const std::function<void()>& stop)
{
    break_ = new QPushButton(QStringLiteral("中止(&X)"), Page(StepCount() - 1));
    break_->setObjectName(QStringLiteral("cmdBreak"));
    // An auto-default button could be pressed by Enter in the dialog.
    break_->setAutoDefault(false);
    break_->setEnabled(false);
    // The function is copied into the connection, so what it refers to must live as long as the
    // button. RunLocked calls the job directly, so a click arrives only when the job lets events
    // through.
    connect(break_, &QPushButton::clicked, this, [stop] { stop(); });
    return break_;
}

void RunWizardFrame::SetOpening(const QString& path)
{
    opening_ = AddBackSlash(path);
}

void RunWizardFrame::ShowFromStart()
{
    ShowPage(0);
    Focus().SetControls(this);
    // Cleared before exec(), or the close box would unload the window instead of hiding it.
    unloaded_ = false;
    // Opened anew, it comes back where the user left it when it was last
    // unloaded; one its close box only hid is still where it was.
    if (!placed_) {
        placed_ = true;
        // With nothing saved, LoadWindowPos would centre the window, so it is not called and the
        // default place stands.
        if (HasSavedWindowPos(this))
            LoadWindowPos(this, false);
    }
    KeepFormHidden(this, false);
    exec();
}

void RunWizardFrame::GoNext()
{
    if (running_)
        return;
    const int n = CurrentPage();
    if (QLineEdit* box = RequiredBox(n); box && box->text().isEmpty()) {
        ui::msgBox(QStringLiteral("取込元を選択してください。"), ui::MsgIcon::Exclamation);
        SetFocusPair(this, box);
        return;
    }
    MessageLabel()->clear();
    ShowPage(n + 1);
}

void RunWizardFrame::GoBack()
{
    if (running_)
        return;
    ShowPage(CurrentPage() - 1);
}

void RunWizardFrame::Browse(QLineEdit* box)
{
    // A typed folder that does not exist is not used as the starting point. An empty choice leaves
    // the box as it was.
    const QString start = !box->text().isEmpty() && FolderExists(box->text()) ? box->text() : QString();
    QString title;
    const QString chosen = BrowseFolder(this, start, title);
    if (!chosen.isEmpty())
        box->setText(chosen);
}

// The result is always false, so a check can show its message and fail in one return statement.
bool RunWizardFrame::Refuse(const QString& text, QWidget* control)
{
    ui::msgBox(text, ui::MsgIcon::Exclamation);
    SetFocusPair(this, control);
    return false;
}

// Forces a range of at least one step from 0 or above: (-5, 0, 0) becomes 0 to 1. The old value is
// read before setRange, which can reset it. If it lay outside the new range, as the -1 of a fresh
// QProgressBar does, the bar starts at the minimum and the passed value is not used.
void RunWizardFrame::InitProgress(int min, int max, int value)
{
    QProgressBar* bar = ProgressBar();
    const int lo = min < 0 ? 0 : min;
    const int hi = max > lo ? max : lo + 1;
    const int old = bar->value();
    bar->setRange(lo, hi);
    bar->setValue(old >= lo && old <= hi ? value : lo);
}

void RunWizardFrame::StepProgress()
{
    QProgressBar* bar = ProgressBar();
    // Steps past the end change nothing: at 99 of 100 the bar goes to 100, at 100 the test fails.
    if (bar->value() >= bar->minimum() && bar->value() <= bar->maximum() - 1)
        bar->setValue(bar->value() + 1);
}

void RunWizardFrame::setRunning(bool on)
{
    running_ = on;
    for (QWidget* w : {static_cast<QWidget*>(BackButton()), static_cast<QWidget*>(NextButton()),
                       static_cast<QWidget*>(CancelButton())})
        w->setEnabled(!on);
    // Comes after the loop, so that whatever the base class sets on the buttons for this page is
    // not overwritten.
    if (!on)
        ShowPage(CurrentPage());
    StartButton()->setEnabled(!on && CurrentPage() == StepCount() - 1);
    break_->setEnabled(on);
    // Painted at once, because RunLocked calls the job right after this and queued paint events
    // would have to wait for it.
    StartButton()->repaint();
    break_->repaint();
}

void RunWizardFrame::RunLocked(const std::function<void()>& run)
{
    InitProgress(0, 100, 0);
    setRunning(true);
    run();
    setRunning(false);
    InitProgress(0, 100, 0);
}

void RunWizardFrame::unload()
{
    // A second call in the same showing does nothing, so Unloading() runs once and the place is
    // saved once.
    if (unloaded_)
        return;
    unloaded_ = true;
    KeepFormHidden(this, false);
    Unloading();
    Focus().ClearControl();
    SaveWindowPos(this, false);
}

void RunWizardFrame::closeEvent(QCloseEvent* event)
{
    // A run is never unloaded under itself; the close box waits for its end.
    if (running_) {
        event->ignore();
        return;
    }
    // A window already hidden or unloaded passes on to unload() and closes. Hiding also ends
    // exec(), so ShowFromStart returns.
    if (isVisible() && !unloaded_) {
        // The close box hides the window and keeps its state for the next Disp.
        event->ignore();
        KeepFormHidden(this, true);
        hide();
        return;
    }
    unload();
    QDialog::closeEvent(event);
}

void RunWizardFrame::reject()
{
    // Esc arrives here as well, as in any QDialog, so it cannot dismiss the window during a run.
    if (running_)
        return;
    unload();
    QDialog::reject();
}
