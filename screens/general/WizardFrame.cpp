#include "screens/general/WizardFrame.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "document/ProjectDB.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyPreview.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "screens/general/WizardItem.h"
#include "screens/general/WizardPickGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
constexpr int kWizardTwipsPerPixel = 15;
}

WizardFrame::WizardFrame(const QString& className, const QString& title, int steps, QWidget* parent)
    : QDialog(parent), title_(title)
{
    setObjectName(className);
    SetFormClassName(this, className);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    resize(9525 / kWizardTwipsPerPixel, 6645 / kWizardTwipsPerPixel);

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, Qt::white);
    band->setPalette(pal);
    band->setFrameShape(QFrame::StyledPanel);
    header_ = new QLabel(band);
    header_->setObjectName(QStringLiteral("Label1_11"));
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(12, 10, 12, 10);
    bandLayout->addWidget(header_, 1);

    // The steps share one place the size of the largest step, so that the
    // window and its buttons stay put from step to step.
    steps_ = new QStackedLayout;
    for (int i = 1; i <= steps; ++i) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("fraStep_%1").arg(i));
        steps_->addWidget(f);
        frames_.push_back(f);
    }
    // The closing step.
    {
        QWidget* last = frames_.back();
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
    }

    auto* nav = new QFrame(this);
    nav->setObjectName(QStringLiteral("picNav_4"));
    nav->setFrameShape(QFrame::HLine);
    back_ = new QPushButton(QStringLiteral("< 戻る(&B)..."), this);
    back_->setObjectName(QStringLiteral("cmdBack"));
    next_ = new QPushButton(QStringLiteral("次へ(&N) >..."), this);
    next_->setObjectName(QStringLiteral("cmdNext"));
    ok_ = new QPushButton(QStringLiteral("開始(&G)"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {back_, next_, ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
    }
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(12);
    msg_ = new QLabel(this);
    msg_->setObjectName(QStringLiteral("lblMsg"));
    connect(back_, &QPushButton::clicked, this, [this] { setUpStepNumber(step_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { setUpStepNumber(step_ + 1); });
    connect(ok_, &QPushButton::clicked, this, &WizardFrame::Start);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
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

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 8);
    top->addWidget(band);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(16, 8, 16, 0);
    middle->addLayout(steps_, 1);
    middle->addWidget(nav);
    middle->addLayout(status);
    middle->addLayout(buttons);
    top->addLayout(middle, 1);

    setUpStepNumber(1);
}

void WizardFrame::SetHeader(const QString& text)
{
    header_->setText(text);
}

void WizardFrame::EnterMovesFocus()
{
    auto* preview = new ctl::KeyPreview(this);
    connect(preview, &ctl::KeyPreview::keyPress, this, [this](QWidget* control, int& ascii) {
        if (ascii != 13 || !ctl::isFieldKind(control) || qobject_cast<QAbstractItemView*>(control))
            return;
        ascii = 0;
        focus_.NextControls(control, false);
    });
}

void WizardFrame::SetGridIme(SpreadGrid* grid, bool on)
{
    connect(grid, &SpreadGrid::gotFocus, this, [this, on] { ime_.SetIMEMode(on); });
}

void WizardFrame::setUpStepNumber(int step)
{
    if (step < 1 || step > StepCount())
        return;
    step_ = step;
    steps_->setCurrentIndex(step - 1);
    setWindowTitle(title_ + QStringLiteral("　 Step ") + QString::number(step) + QLatin1Char('/') +
                   QString::number(StepCount()));
    back_->setEnabled(step != 1);
    next_->setEnabled(step != StepCount());
    ok_->setEnabled(step == StepCount());
}

bool WizardFrame::Start()
{
    if (const auto refusal = CheckInputs()) {
        ui::msgBox(refusal->message, ui::MsgIcon::Exclamation);
        setUpStepNumber(refusal->step);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Act();
    QApplication::restoreOverrideCursor();
    if (!ok)
        return false;
    msg_->clear();
    if (SaysDone())
        ui::msgBox(QStringLiteral("完了しました。"), ui::MsgIcon::Information);
    accept();
    return true;
}

bool WizardFrame::OpenReport(const QString& folder, std::int32_t report, const std::function<void()>& fill)
{
    report_ = report;
    ime_.SetContext(this);
    focus_.SetControls(this);
    bool opened = false;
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
    exec();
    db_.close();
    ime_.ReleaseContext();
    focus_.ClearControl();
}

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
    grid.Clear();
    for (const WizardItem& i : items)
        grid.AddRow(i.node, {i.number, i.kindLabel});
}
