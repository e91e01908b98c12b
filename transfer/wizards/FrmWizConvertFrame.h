#pragma once

#include "common/widgets/WizardFrameBase.h"

#include <QString>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The frame of the conversion and migration wizards: the transfer wizards'
// pages and buttons with a log on the last page. The first page's 次へ refuses
// an empty folder box; 開始 checks the input, empties the log, runs and closes
// with "完了しました。" or "処理を中止しました。". The close box hides the window
// and keeps its state; ｷｬﾝｾﾙ unloads it; while a run lasts only 中止 works.
class FrmWizConvertFrame : public WizardFrameBase {
    Q_OBJECT
public:
    FrmWizConvertFrame(const QString& className, const QString& band, const QString& title, int pages,
                       QWidget* parent = nullptr);

    // Page n (0-based).
    void ShowPage(int n) { setUpStepNumber(n + 1); }
    QWidget* Page(int n) const { return StepFrame(n + 1); }
    int CurrentPage() const { return upStepNumber() - 1; }
    const QString& OpeningFolder() const { return opening_; }

    void InitProgress(int min, int max, int value);
    void StepProgress();
    // 開始: true when a run took place.
    bool Start();
    bool Running() const { return running_; }

    QPlainTextEdit* Log() const { return log_; }
    QString LogText() const;
    QPushButton* BreakButton() const { return break_; }

    // A page's bold "StepN:" heading.
    static QLabel* Heading(const QString& text, QWidget* page);

protected:
    // The folder box 次へ and the input check look at.
    virtual QLineEdit* FolderBox() const = 0;
    // The check before a run (its message shown); false refuses the run.
    virtual bool CheckInput() = 0;
    // The run; false when a stop was confirmed.
    virtual bool RunIt() = 0;
    virtual void RequestStop() = 0;

    // Opening: the folder kept, the page, the Enter order, shown modally.
    void Open(const QString& path);
    void SetOpening(const QString& path);
    void AppendLog(const QString& folder, const QString& outcome);
    void ShowStatus(const QString& text);
    void Browse(QLineEdit* box);
    // The folder box refused at 開始: its message, the focus to the box.
    bool RefuseFolder(const QString& text);

    void GoNext() override;
    void GoBack() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void setRunning(bool on);
    void unload();

    QString opening_;
    bool running_ = false;
    bool unloaded_ = false;
    QPlainTextEdit* log_ = nullptr;
    QPushButton* break_ = nullptr;
};
