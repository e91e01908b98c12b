/*
 * Gives the conversion wizards their last page, with log and stop button, and the fixed sequence
 * behind 開始. Start asks the derived wizard's CheckInput, then calls its RunIt with the window
 * locked, and reports the end from RunIt's result.
 */
#include "transfer/wizards/FrmWizConvertFrame.h"

#include "platform/notice/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmWizConvertFrame::FrmWizConvertFrame(const QString& className, const QString& band, const QString& title,
                                       int pages, QWidget* parent)
    : RunWizardFrame(className, band, title, pages, parent)
{
    QWidget* last = Page(pages - 1);
    QLabel* heading = ReadyHeading();
    QLabel* panel = ReadyPanel();
    log_ = new QPlainTextEdit(last);
    log_->setObjectName(QStringLiteral("Text1"));
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The lambda defers the virtual call to the click, when the derived wizard is fully built.
    QPushButton* stop = MakeBreakButton([this] { RequestStop(); });
    auto* l = new QVBoxLayout(last);
    l->addWidget(heading);
    l->addWidget(panel);
    l->addWidget(new QLabel(QStringLiteral("レポート："), last));
    l->addWidget(log_, 1);
    l->addWidget(stop, 0, Qt::AlignRight);

    connect(StartButton(), &QPushButton::clicked, this, &FrmWizConvertFrame::Start);
    EnterMovesFocus();
}

void FrmWizConvertFrame::Open(const QString& path)
{
    SetOpening(path);
    ShowFromStart();
}

bool FrmWizConvertFrame::RefuseFolder(const QString& text)
{
    return Refuse(text, FolderBox());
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
    // setText only schedules a paint, which would wait while a run holds the thread; repaint draws
    // at once.
    MessageLabel()->repaint();
}

bool FrmWizConvertFrame::Start()
{
    // A run may process events, so a second start can arrive during the first.
    if (Running())
        return false;
    if (!CheckInput())
        return false;
    // Stays false unless RunIt returns true, and decides the closing message. A refused input
    // returns earlier and leaves the old log in place.
    bool finished = false;
    RunLocked([this, &finished] {
        log_->clear();
        finished = RunIt();
        ShowStatus(QString());
        InitProgress(0, 0, 0);
    });
    ui::msgBox(finished ? QStringLiteral("完了しました。") : QStringLiteral("処理を中止しました。"),
               ui::MsgIcon::Information);
    return true;
}
