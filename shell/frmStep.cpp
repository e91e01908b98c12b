#include "shell/frmStep.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct StepWindowDef {
    const char* title;
    std::vector<const char*> items;
};

const std::vector<StepWindowDef>& stepWindowDefs()
{
    static const std::vector<StepWindowDef> defs = {
        {"Step1", {"総括"}},
        {"Step2", {"目的物件"}},
        {"Step3", {"土地概況", "一棟建物概況"}},
        {"Step4", {"標準画地", "比準", "収益"}},
        {"Step5", {"土地", "件外敷地", "ﾏﾝｼｮﾝ 敷地"}},
        {"Step6", {"建物", "附属建物", "ﾏﾝｼｮﾝ"}},
        {"Step7", {"評価額算出"}},
        {"Step8", {"附属資料"}},
    };
    return defs;
}

const QColor kStepUnmarked(226, 232, 240);

}  // namespace

// A tool window: it floats over the screens it helps, at the size it opens at.
frmStep::frmStep(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    SetFormClassName(this, QStringLiteral("frmStep"));
    setWindowTitle(QStringLiteral("ステップ確認"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const auto& defs = stepWindowDefs();
    for (int i = 0; i < int(defs.size()); ++i) {
        auto* pic = new ctl::PictureBox(this);
        pic->setObjectName(QStringLiteral("picStep%1").arg(i + 1));
        pic->setBorderStyle(0);
        ctl::setBackColor(pic, kStepUnmarked);
        pic->setMinimumSize(150, 120);
        auto* v = new QVBoxLayout(pic);
        auto* title = new ctl::Label(QString::fromUtf8(defs[i].title), pic);
        QFont f = title->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        title->setFont(f);
        v->addWidget(title);
        for (const char* item : defs[i].items) {
            auto* box = new ctl::Label(QString::fromUtf8(item), pic);
            box->setAlignment(Qt::AlignCenter);
            box->setFrameShape(QFrame::Box);
            ctl::setBackColor(box, QColor(255, 255, 255));
            v->addWidget(box);
        }
        v->addStretch();
        grid->addWidget(pic, i / 4, i % 4);
        steps_.push_back(pic);
    }
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new ctl::SSCommand(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(close);
    outer->addLayout(buttons);
    // Closed is unloaded: a hidden step window left loaded would keep the back
    // command from returning to the home screen.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(close, &QPushButton::clicked, this, [this] { UnloadForm(this); });
}

void frmStep::closeEvent(QCloseEvent* event)
{
    MarkFormUnloaded(this);
    event->accept();
}

void frmStep::placeOverOwner()
{
    // Centred over the window it belongs to, never in the corner over the
    // main window's toolbar.
    adjustSize();
    QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    if (owner == this)
        owner = nullptr;
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        if (!area.isValid() || area.isEmpty())
            area = avail;
        QPoint topLeft = area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2);
        topLeft.setX(std::clamp(topLeft.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
        topLeft.setY(std::clamp(topLeft.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
        move(topLeft);
    } else if (area.isValid()) {
        move(area.center() - rect().center());
    }
    placed_ = true;
}

ctl::PictureBox* frmStep::stepPicture(int step) const
{
    return step >= 1 && step <= int(steps_.size()) ? steps_[step - 1] : nullptr;
}

void frmStep::ShowForm(int intStep)
{
    marked_ = stepPicture(intStep) ? intStep : 0;
    for (int i = 0; i < int(steps_.size()); ++i) {
        const bool on = i + 1 == marked_;
        steps_[i]->setBorderStyle(on ? 1 : 0);
        ctl::setBackColor(steps_[i], on ? QColor(255, 255, 255) : kStepUnmarked);
    }
    // Loaded by name it has no owner yet: the window it is opened from owns
    // it, so it stays above that window when a click goes there.
    if (!parentWidget()) {
        QWidget* owner = QApplication::activeWindow();
        if (owner && owner != this)
            setParent(owner, windowFlags());
    }
    if (!placed_)
        placeOverOwner();
    show();
    raise();
    // A window manager gives a new tool window no focus of its own accord.
    activateWindow();
}
