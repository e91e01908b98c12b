/*
 * Drives a step-by-step dialog on a report's database, from opening to closing. OpenReport must
 * succeed first: it registers the window for focus and input-method handling, opens the database
 * and shows step 1. RunModal then runs the dialog and undoes all of that once it closes. In
 * between, Start checks the inputs, does the work through Act and accepts the dialog.
 */
#include "screens/general/WizardFrame.h"

#include "platform/controls/SpreadGrid.h"
#include "common/ErrorBoxes.h"
#include "common/widgets/FormLifetime.h"
#include "document/ProjectDB.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "screens/general/WizardItem.h"
#include "screens/general/WizardPickGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WizardFrame::WizardFrame(const QString& className, const QString& title, int steps, QWidget* parent)
    : WizardFrameBase(className, title, steps, parent)
{
    // The last step is filled here with the closing message, so the step count passed in must
    // include this page.
    QWidget* last = StepFrame(StepCount());
    auto* done = new QLabel(QStringLiteral("情報収集を完了しました！"), last);
    QFont big = done->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    done->setFont(big);
    auto* hint = new QLabel(QStringLiteral("［開始］をクリックすると処理が開始されます。"), last);
    auto* l = new QVBoxLayout(last);
    l->addSpacing(40);
    l->addWidget(done, 0, Qt::AlignHCenter);
    l->addSpacing(16);
    l->addWidget(hint, 0, Qt::AlignHCenter);
    l->addStretch(1);
    connect(StartButton(), &QPushButton::clicked, this, &WizardFrame::Start);
    connect(CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

bool WizardFrame::Start()
{
    if (const auto refusal = CheckInputs()) {
        ui::msgBox(refusal->message, ui::MsgIcon::Exclamation);
        setUpStepNumber(refusal->step);
        // The 開始 that had the focus is off on any other step: the next key
        // goes to the field the message named, the step's first in the Enter order.
        FocusStep(refusal->step);
        return false;
    }
    // The hourglass covers only Act and is gone before the completion message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Act();
    QApplication::restoreOverrideCursor();
    // The dialog stays open after a failed run, and nothing is reported from here.
    if (!ok)
        return false;
    MessageLabel()->clear();
    if (SaysDone())
        ui::msgBox(QStringLiteral("完了しました。"), ui::MsgIcon::Information);
    accept();
    return true;
}

bool WizardFrame::OpenReport(const QString& folder, std::int32_t report, const std::function<void()>& fill)
{
    report_ = report;
    ImeContext().SetContext(this);
    Focus().SetControls(this);
    bool opened = false;
    // There are two ways to fail: a VbError, which has been shown by then, or OpenProjectDB
    // returning false. fill runs inside the same guard, so its errors are shown as well, and step
    // 1 is set up only after it.
    const bool ok = RunShowingFailure([&] {
        opened = OpenProjectDB(db_, folder, QStringLiteral("H"), false);
        if (opened && fill)
            fill();
    });
    if (!ok || !opened)
        return false;
    setUpStepNumber(1);
    return true;
}

void WizardFrame::RunModal()
{
    // The bar's buttons are made before the steps, so the window would give
    // its first focus to 次へ, where typing reaches nothing.
    if (QWidget* w = FirstFieldOf(1))
        w->setFocus(Qt::TabFocusReason);
    // Returns after accept and reject alike, so the clean-up below runs for both.
    exec();
    db_.close();
    ImeContext().ReleaseContext();
    Focus().ClearControl();
}

// Only VbError is caught and shown; other exceptions pass on to the caller.
bool WizardFrame::RunShowingFailure(const std::function<void()>& work)
{
    try {
        work();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
    return true;
}

// The returned grid is a child of the step 1 page, which deletes it; callers must not.
WizardPickGrid* WizardFrame::AddItemStep()
{
    QWidget* f1 = StepFrame(1);
    auto* items = new WizardPickGrid({QStringLiteral("物件番号"), QStringLiteral("物件種類")}, {2500, 1500}, f1);
    auto* l1 = new QVBoxLayout(f1);
    l1->addWidget(new QLabel(QStringLiteral("入力する物件を選択してください。"), f1));
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("物件選択："), f1), 0, Qt::AlignTop);
    row1->addWidget(items, 1);
    l1->addLayout(row1, 1);
    SetGridIme(items->Grid(), false);
    return items;
}

void WizardFrame::FillItems(WizardPickGrid& grid, const std::vector<WizardItem>& items)
{
    // Emptied first, so a second call replaces the rows. The node identifies the row, and the two
    // texts follow the column order set in AddItemStep.
    grid.Clear();
    for (const WizardItem& i : items)
        grid.AddRow(i.node, {i.number, i.kindLabel});
}
