#pragma once

#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"

#include <QDialog>
#include <QString>
#include <vector>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class SpreadGrid;

// What every wizard window shares: a white header band, one frame per step
// stacked in one place (the window keeps its size from step to step),
// "< 戻る(&B)...", "次へ(&N) >...", "開始(&G)" and "ｷｬﾝｾﾙ" (also pressed by Esc),
// a message label with a progress bar, the caption "<title>　 Step n/count"
// and the Enter order. The wizard decides what 開始 and ｷｬﾝｾﾙ do.
class WizardFrameBase : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int upStepNumber READ upStepNumber WRITE setUpStepNumber)
public:
    // `title` as the caption starts; `steps` counts the closing step too.
    WizardFrameBase(const QString& className, const QString& title, int steps, QWidget* parent = nullptr);

    int upStepNumber() const { return step_; }
    // Shows step n (1-based): caption, 戻る off on step 1, 次へ off and 開始 on
    // on the last step. Out of range does nothing.
    void setUpStepNumber(int step);
    int StepCount() const { return int(frames_.size()); }

    // The body of step n (1-based).
    QWidget* StepFrame(int step) const { return frames_[std::size_t(step - 1)]; }
    QFrame* HeaderBand() const { return band_; }
    QLabel* Header() const { return header_; }
    QWidget* ButtonBar() const { return bar_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* StartButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* MessageLabel() const { return msg_; }
    QProgressBar* ProgressBar() const { return progress_; }
    clsFocus& Focus() { return focus_; }
    const ClsIME& Ime() const { return ime_; }

protected:
    void SetHeader(const QString& text);
    // Enter moves the focus along the window's Enter order and presses a
    // button that has the focus; a list or a grid keeps its own Enter. Only
    // some wizards take it.
    void EnterMovesFocus();
    // The grid opens (`on`) or closes the input method when it takes the focus.
    void SetGridIme(SpreadGrid* grid, bool on);
    // 次へ and 戻る; a wizard may refuse the move. A step they show takes the
    // focus into its first field.
    virtual void GoNext() { setUpStepNumber(step_ + 1); }
    virtual void GoBack() { setUpStepNumber(step_ - 1); }
    // The first visible, enabled control of step n in the Enter order; null for none.
    QWidget* FirstFieldOf(int step);
    // The focus into step n's first field, where it has one.
    void FocusStep(int step);
    ClsIME& ImeContext() { return ime_; }

private:
    void moved(int from);

    QString title_;
    int step_ = 0;
    std::vector<QWidget*> frames_;
    QStackedLayout* steps_ = nullptr;
    QFrame* band_ = nullptr;
    QLabel* header_ = nullptr;
    QWidget* bar_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* msg_ = nullptr;
    clsFocus focus_;
    ClsIME ime_;
};
