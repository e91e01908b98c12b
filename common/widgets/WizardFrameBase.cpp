/*
 * Builds the whole wizard dialog in the constructor; afterwards only the current step changes. A
 * click on back_ or next_ runs the virtual GoBack or GoNext, which by default end in
 * setUpStepNumber, the one place that sets step_, the visible frame, the caption and the button
 * states together. moved then compares step_ with its value before the click and, if it changed,
 * sends the focus to the first usable field. That search walks the controls held in focus_, the
 * same object EnterMovesFocus hands to the keyboard handling. ok_ gets no click handler here.
 */
#include "common/widgets/WizardFrameBase.h"

#include "common/widgets/CancelButton.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "platform/controls/SpreadGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
constexpr int kWizardBaseTwipsPerPixel = 15;
}

WizardFrameBase::WizardFrameBase(const QString& className, const QString& title, int steps, QWidget* parent)
    : QDialog(parent), title_(title)
{
    setObjectName(className);
    SetFormClassName(this, className);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    // The size is given in twips: 9525 / 15 = 635 by 6645 / 15 = 443 pixels.
    resize(9525 / kWizardBaseTwipsPerPixel, 6645 / kWizardBaseTwipsPerPixel);

    band_ = new QFrame(this);
    band_->setObjectName(QStringLiteral("Picture1"));
    // A child widget paints its own Window colour only with auto-fill on; without it the white set
    // below would not show.
    band_->setAutoFillBackground(true);
    QPalette pal = band_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    band_->setPalette(pal);
    band_->setFrameShape(QFrame::StyledPanel);
    header_ = new QLabel(band_);
    header_->setObjectName(QStringLiteral("Label1_11"));
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    auto* bandLayout = new QHBoxLayout(band_);
    bandLayout->setContentsMargins(12, 10, 12, 10);
    bandLayout->addWidget(header_, 1);

    // The steps share one place the size of the largest step, so that the
    // window and its buttons stay put from step to step.
    steps_ = new QStackedLayout;
    // Object names count from 1, stack pages and frames_ from 0: fraStep_1 is page 0. StepFrame
    // and setUpStepNumber subtract the 1 again.
    for (int i = 1; i <= steps; ++i) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("fraStep_%1").arg(i));
        steps_->addWidget(f);
        frames_.push_back(f);
    }

    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("picBar"));
    auto* nav = new QFrame(bar_);
    nav->setObjectName(QStringLiteral("picNav_4"));
    nav->setFrameShape(QFrame::HLine);
    back_ = new QPushButton(QStringLiteral("< 戻る(&B)..."), bar_);
    back_->setObjectName(QStringLiteral("cmdBack"));
    next_ = new QPushButton(QStringLiteral("次へ(&N) >..."), bar_);
    next_->setObjectName(QStringLiteral("cmdNext"));
    ok_ = new QPushButton(QStringLiteral("開始(&G)"), bar_);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), bar_);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {back_, next_, ok_, cancel_}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // would then press one.
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
    }
    progress_ = new QProgressBar(bar_);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(12);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    msg_ = new QLabel(bar_);
    msg_->setObjectName(QStringLiteral("lblMsg"));
    connect(back_, &QPushButton::clicked, this, [this] {
        // Read before the virtual call, since an override may stay on the step or jump to another
        // one.
        const int from = step_;
        GoBack();
        moved(from);
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        const int from = step_;
        GoNext();
        moved(from);
    });
    SetCancelButton(this, cancel_);

    auto* status = new QHBoxLayout;
    status->addWidget(msg_, 1);
    status->addWidget(progress_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addSpacing(12);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* barLayout = new QVBoxLayout(bar_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(nav);
    barLayout->addLayout(status);
    barLayout->addLayout(buttons);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 8);
    top->addWidget(band_);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(16, 8, 16, 0);
    // steps_ was created without a parent; adding it here gives it to the window's layouts. Its
    // stretch takes the spare height, which keeps the button bar at the bottom.
    middle->addLayout(steps_, 1);
    middle->addWidget(bar_);
    top->addLayout(middle, 1);

    // Has to come last: it needs frames_ filled and the buttons made. With no steps it returns at
    // once and step_ stays 0.
    setUpStepNumber(1);
}

void WizardFrameBase::SetHeader(const QString& text)
{
    header_->setText(text);
}

void WizardFrameBase::EnterMovesFocus()
{
    // No button is the window's default: Enter in a box presses none.
    MakeKeyboardForm(this, &focus_);
}

void WizardFrameBase::SetGridIme(SpreadGrid* grid, bool on)
{
    // With the wizard as context the connection ends when the wizard goes, so the handler never
    // reaches a dead ime_. Each call adds a handler and replaces none.
    connect(grid, &SpreadGrid::gotFocus, this, [this, on] { ime_.SetIMEMode(on); });
}

void WizardFrameBase::moved(int from)
{
    // The button pressed keeps the focus otherwise, so typing reaches
    // nothing; a refused move leaves it where the refusal put it.
    if (step_ != from)
        FocusStep(step_);
}

QWidget* WizardFrameBase::FirstFieldOf(int step)
{
    // StepFrame indexes frames_ unchecked, so the range is tested first.
    if (step < 1 || step > StepCount())
        return nullptr;
    QWidget* frame = StepFrame(step);
    for (int i = 0; i <= focus_.UpperBound(); ++i) {
        QWidget* w = focus_.ControlAt(i);
        // isVisibleTo ignores whether the dialog itself is open yet, but the stack hides the
        // frames that are not current, so only fields of the step being shown can match.
        if (w && frame->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled())
            return w;
    }
    return nullptr;
}

void WizardFrameBase::FocusStep(int step)
{
    if (QWidget* w = FirstFieldOf(step))
        SetFocusPair(this, w);
}

void WizardFrameBase::setUpStepNumber(int step)
{
    // The default GoNext on the last step and GoBack on step 1 ask for numbers outside the range;
    // leaving step_ alone makes moved see no change.
    if (step < 1 || step > StepCount())
        return;
    step_ = step;
    steps_->setCurrentIndex(step - 1);
    setWindowTitle(title_ + QStringLiteral("　 Step ") + QString::number(step) + QLatin1Char('/') +
                   QString::number(StepCount()));
    // With 3 steps, step 1 enables only next_, step 2 back_ and next_, step 3 back_ and ok_. A
    // wizard of one step has only ok_ enabled.
    back_->setEnabled(step != 1);
    next_->setEnabled(step != StepCount());
    ok_->setEnabled(step == StepCount());
}
