#pragma once

#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "platform/dao/Database.h"
#include "screens/general/WizardRefusal.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
struct WizardItem;
class WizardPickGrid;
class SpreadGrid;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// The frame every in-report wizard runs in: a header line, one frame per step
// (the last one says that everything is gathered), "< 戻る(&B)...",
// "次へ(&N) >...", "開始(&G)" and "ｷｬﾝｾﾙ". Back and Next move without any check;
// 開始 checks, sends the user to the step that needs input, and otherwise
// runs the wizard's action and closes.
class WizardFrame : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int upStepNumber READ upStepNumber WRITE setUpStepNumber)
public:
    // `title` as the caption starts; `steps` counts the closing step too.
    WizardFrame(const QString& className, const QString& title, int steps, QWidget* parent = nullptr);

    int upStepNumber() const { return step_; }
    void setUpStepNumber(int step);
    int StepCount() const { return int(frames_.size()); }

    // The body of step n (1-based); the wizard fills steps 1 to count - 1.
    QWidget* StepFrame(int step) const { return frames_[std::size_t(step - 1)]; }
    QLabel* Header() const { return header_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* StartButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* MessageLabel() const { return msg_; }
    clsFocus& Focus() { return focus_; }
    const ClsIME& Ime() const { return ime_; }

    // "開始(&G)": true when the action ran and the window closes.
    bool Start();

protected:
    // The checks before starting, in order; nothing when the inputs may be used.
    virtual std::optional<WizardRefusal> CheckInputs() = 0;
    // The action; false when it failed (the failure already shown).
    virtual bool Act() = 0;
    // Whether a successful action says "完了しました。".
    virtual bool SaysDone() const { return true; }
    void SetHeader(const QString& text);
    // Enter moves the focus along the window's Enter order; a list or a grid
    // keeps its own Enter. Only some wizards take it.
    void EnterMovesFocus();
    // The grid opens (`on`) or closes the input method when it takes the focus.
    void SetGridIme(SpreadGrid* grid, bool on);
    // Step 1 as the property wizards have it: the report's properties to
    // pick ("物件番号", "物件種類"), laid out in step 1's frame.
    WizardPickGrid* AddItemStep();
    // The pick list refilled with the items.
    static void FillItems(WizardPickGrid& grid, const std::vector<WizardItem>& items);

    // Opens the report database of the folder for `report`, lets `fill` read
    // the wizard's lists from it and shows step 1; false, the failure shown,
    // when the database does not open or reading fails.
    bool OpenReport(const QString& folder, std::int32_t report, const std::function<void()>& fill = {});
    // The modal loop; the report database is closed, the input method and the
    // Enter order given up after it.
    void RunModal();
    // Runs `work` (reads or writes of the report); false, the failure shown,
    // when it raises.
    static bool RunShowingFailure(const std::function<void()>& work);
    dao::Database& ReportDb() { return db_; }
    std::int32_t ReportNo() const { return report_; }

private:
    dao::Database db_;
    std::int32_t report_ = 0;
    QString title_;
    int step_ = 0;
    std::vector<QWidget*> frames_;
    QStackedLayout* steps_ = nullptr;
    QLabel* header_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* msg_ = nullptr;
    clsFocus focus_;
    ClsIME ime_;
};
