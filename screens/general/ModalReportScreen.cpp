/*
 * Runs a report screen as a blocking dialog: the int ShowForm opens it, spins a local event loop
 * and returns result_ once closeEvent stops that loop. result_ carries the whole decision. It
 * starts at 1, ｷｬﾝｾﾙ or a failed load turns it to 0, and Save_Data passes on to the frame only
 * while it is 1. The buttons therefore set it before they call close.
 */
#include "screens/general/ModalReportScreen.h"

#include "common/widgets/CancelButton.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "platform/controls/PictureBox.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int kModalStripHeight = 40;  // pixels under the pages: the window's buttons

}  // namespace

ModalReportScreen::ModalReportScreen(const QString& formName, const QString& menuCaption, const QString& address,
                                     QWidget* parent)
    : ReportScreenFrame(formName, menuCaption, address, 1, parent)
{
    switches().propertyWindow = false;
    // Steps are not a sub-screen's business.
    if (auto* steps = findChild<ctl::PictureBox*>(QStringLiteral("picNavi"))) {
        steps->setFixedHeight(0);
        steps->hide();
    }
}

void ModalReportScreen::AddButtonStrip(std::initializer_list<QPushButton*> left)
{
    bottom_ = new QWidget(this);
    bottom_->setObjectName(QStringLiteral("picBottom"));
    auto* strip = new QHBoxLayout(bottom_);
    strip->setContentsMargins(8, 4, 24, 4);
    auto add = [strip](QPushButton* b) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        strip->addWidget(b);
    };
    // addWidget moves each button into the strip, so a button the screen made under another parent
    // belongs to bottom_ from here on.
    for (QPushButton* b : left)
        add(b);
    strip->addStretch(1);
    ok_ = new QPushButton(QStringLiteral("OK"), bottom_);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), bottom_);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    add(ok_);
    add(cancel_);
    connect(ok_, &QPushButton::clicked, this, &ModalReportScreen::cmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &ModalReportScreen::cmdCancel_Click);
    SetCancelButton(this, cancel_);
}

void ModalReportScreen::resizeEvent(QResizeEvent* e)
{
    ReportScreenFrame::resizeEvent(e);
    // A resize can arrive before the strip is built, or on a screen without one. In a window 600
    // pixels high the strip starts at y = 560, and raise keeps the pages from covering it.
    if (bottom_) {
        bottom_->setGeometry(0, height() - kModalStripHeight, width(), kModalStripHeight);
        bottom_->raise();
    }
}

bool ModalReportScreen::Open(const QString& folder, std::int32_t report, std::int32_t node)
{
    // A window opened again after ｷｬﾝｾﾙ would still hold 0 and save nothing.
    result_ = 1;
    // Must name the base class: the four-argument override below calls Open when not shown, so an
    // unqualified call would recurse without end.
    ReportScreenFrame::ShowForm(folder, report, node, false);
    AfterOpen();
    if (QWidget* property = FindLoadedForm(QStringLiteral("frmProperty")))
        CallFormMethod(property, "SetBarPicture", {QStringLiteral("BMP_GRABAR")});
    // Saving after a failed opening would write the empty controls over good rows.
    if (LoadFailed())
        result_ = 0;
    return result_ == 1;
}

int ModalReportScreen::ShowForm(const QString& folder, int report, int node)
{
    if (!Open(folder, report, node)) {
        close();
        return 0;
    }
    setWindowModality(Qt::ApplicationModal);
    // The window opens on its first field, not on a button of its strip.
    Focus().FirstControls();
    show();
    // If the window was closed while being shown, its closeEvent has already passed and nothing
    // would end the loop. loop_ is a QPointer and turns null when the local loop goes.
    if (isVisible()) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
    }
    return result_;
}

void ModalReportScreen::ShowForm(const QString& folder, std::int32_t report, std::int32_t node, bool show)
{
    if (show)
        ShowForm(folder, int(report), int(node));
    else
        Open(folder, report, node);
}

void ModalReportScreen::Save_Data()
{
    if (result_ != 1)
        return;
    ReportScreenFrame::Save_Data();
}

void ModalReportScreen::cmdOK_Click()
{
    result_ = 1;
    close();
}

void ModalReportScreen::cmdCancel_Click()
{
    result_ = 0;
    close();
}

void ModalReportScreen::closeEvent(QCloseEvent* e)
{
    // The frame finishes its own closing work before the loop is told to end, so ShowForm returns
    // after it.
    ReportScreenFrame::closeEvent(e);
    if (loop_)
        loop_->quit();
}

bool ModalReportScreen::event(QEvent* e)
{
    // Unless the screen names itself there, the main window's address and
    // tools stay those of the screen below.
    if (e->type() == QEvent::WindowActivate && !activationSetsAddress_)
        return QWidget::event(e);
    return ReportScreenFrame::event(e);
}
