#pragma once

#include "common/widgets/WizardFrameBase.h"

#include <QString>
#include <functional>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// A wizard whose last page runs a job: the transfer windows' names for the
// shared controls, the progress bar, the running state in which only 中止
// works, and the unload rules. The close box hides the window and keeps its
// state; ｷｬﾝｾﾙ unloads it; a running window is never unloaded.
class RunWizardFrame : public WizardFrameBase {
    Q_OBJECT
public:
    RunWizardFrame(const QString& className, const QString& band, const QString& title, int pages,
                   QWidget* parent = nullptr);

    // Page n (0-based).
    void ShowPage(int n) { setUpStepNumber(n + 1); }
    QWidget* Page(int n) const { return StepFrame(n + 1); }
    int CurrentPage() const { return upStepNumber() - 1; }
    const QString& OpeningFolder() const { return opening_; }

    void InitProgress(int min, int max, int value);
    void StepProgress();
    bool Running() const { return running_; }
    QPushButton* BreakButton() const { return break_; }

    // A page's bold "StepN:" heading.
    static QLabel* Heading(const QString& text, QWidget* page);

protected:
    // The last page's heading "StepN:準備完了！" and its panel.
    QLabel* ReadyHeading();
    QLabel* ReadyPanel();
    // 中止 on the last page; `stop` asks the run to stop.
    QPushButton* MakeBreakButton(const std::function<void()>& stop);

    // The box 次へ refuses to leave page n with empty; null for none.
    virtual QLineEdit* RequiredBox(int page) const = 0;
    // What the window lets go of when it is unloaded.
    virtual void Unloading() {}

    void SetOpening(const QString& path);
    // From page 0 with the Enter order set, modally.
    void ShowFromStart();
    // `run` with only 中止 working and the progress bar reset around it.
    void RunLocked(const std::function<void()>& run);
    void Browse(QLineEdit* box);
    // A refused input: its message, the focus to the control; false.
    bool Refuse(const QString& text, QWidget* control);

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
    bool placed_ = false;
    QPushButton* break_ = nullptr;
};
