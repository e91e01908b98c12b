/*
 * Shows a laid-out document one page at a time. The buttons and keys change the page, the fit mode
 * or the percentage, and each change ends in render, which draws the current page anew into a
 * pixmap. The fit modes also render when the window is resized or first shown, because their scale
 * comes from the viewport. The document is held by reference and must outlive the window.
 */
#include "shell/PagePreviewWindow.h"

#include "common/widgets/WindowPos.h"
#include "platform/report/PageDocument.h"

#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// 100 % is the page at the screen's nominal 96 dots per inch.
constexpr double kDpi = 96.0;
// Must stay in ascending order: the zoom methods search it by bisection, and its ends are the
// limits of setPercent.
constexpr std::array<int, 10> kSteps{25, 50, 75, 100, 125, 150, 200, 300, 400, 500};

}  // namespace

PagePreviewWindow::PagePreviewWindow(PageDocument& document, QWidget* parent) : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    // The page follows the window's size.
    setSizeGripEnabled(true);
    auto* bar = new QHBoxLayout;
    auto addButton = [&](const QString& text, auto slot) {
        auto* b = new QPushButton(text);
        // Push buttons in a dialog are auto-default, so without this Enter could press one of
        // them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    prev_ = addButton(QStringLiteral("前ページ"), [this] { showPage(page_ - 1); });
    pageLabel_ = new QLabel;
    pageLabel_->setMinimumWidth(70);
    pageLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(pageLabel_);
    next_ = addButton(QStringLiteral("次ページ"), [this] { showPage(page_ + 1); });
    bar->addSpacing(16);
    addButton(QStringLiteral("ページ全体"), [this] { setFit(Fit::WholePage); });
    addButton(QStringLiteral("ページ幅"), [this] { setFit(Fit::PageWidth); });
    addButton(QStringLiteral("100%"), [this] { setPercent(100); });
    addButton(QStringLiteral("拡大"), [this] { zoomIn(); });
    addButton(QStringLiteral("縮小"), [this] { zoomOut(); });
    bar->addStretch();
    addButton(QStringLiteral("閉じる"), [this] { accept(); });

    image_ = new QLabel;
    image_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea;
    scroll_->setWidget(image_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);
    resize(900, 960);
    // Back where the user left it, at the size left (the window is sizable).
    LoadWindowPos(this, false);
    // The layout has to run before the first render, which asks for the page count and page size.
    document_.run();
    render();
}

QString PagePreviewWindow::pageText() const
{
    return QStringLiteral("%1 / %2").arg(document_.pageCount() == 0 ? 0 : page_ + 1).arg(document_.pageCount());
}

QSize PagePreviewWindow::pageImageSize() const
{
    return image_->pixmap().size();
}

void PagePreviewWindow::showPage(int page)
{
    // The inner max keeps the upper bound at 0 for an empty document; a bound of -1 below the
    // lower one would make std::clamp undefined.
    page_ = std::clamp(page, 0, std::max(document_.pageCount() - 1, 0));
    render();
    scroll_->verticalScrollBar()->setValue(0);
}

void PagePreviewWindow::setFit(Fit fit)
{
    fit_ = fit;
    render();
}

void PagePreviewWindow::setPercent(int percent)
{
    fit_ = Fit::Percent;
    percent_ = std::clamp(percent, kSteps.front(), kSteps.back());
    render();
}

void PagePreviewWindow::zoomIn()
{
    // The first step above the current value: 100 and 110 both go to 125, and 500 stays at 500.
    const auto it = std::upper_bound(kSteps.begin(), kSteps.end(), percent_);
    setPercent(it == kSteps.end() ? kSteps.back() : *it);
}

void PagePreviewWindow::zoomOut()
{
    // The last step below the current value: 110 finds 125 and takes 100 before it, while 100
    // itself goes to 75.
    const auto it = std::lower_bound(kSteps.begin(), kSteps.end(), percent_);
    setPercent(it == kSteps.begin() ? kSteps.front() : *(it - 1));
}

void PagePreviewWindow::done(int result)
{
    SaveWindowPos(this, false);
    QDialog::done(result);
}

void PagePreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At a fixed percentage the image doesn't depend on the window size, so only the fit modes
    // draw again.
    if (fit_ != Fit::Percent)
        render();
}

void PagePreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The fit needs the laid-out viewport, which exists once the window shows.
    QTimer::singleShot(0, this, [this] {
        if (fit_ != Fit::Percent)
            render();
    });
}

void PagePreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown)
        showPage(page_ + 1);
    else if (event->key() == Qt::Key_PageUp)
        showPage(page_ - 1);
    else
        QDialog::keyPressEvent(event);
}

void PagePreviewWindow::render()
{
    const int count = document_.pageCount();
    pageLabel_->setText(pageText());
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    // Without pages there is no size to ask for, so the image is emptied before pageSize is
    // reached.
    if (count == 0) {
        image_->setPixmap(QPixmap());
        image_->adjustSize();
        return;
    }
    const QSizeF twips = document_.pageSize(page_);
    // Twips to pixels: a page 11906 twips wide is about 794 pixels at 100 %.
    const QSizeF natural = twips * (kDpi / 1440.0);
    // The 16 pixels kept free leave a fitted page smaller than the viewport, so fitting the whole
    // page brings up no scroll bars.
    const QSize room = scroll_->viewport()->size() - QSize(16, 16);
    double scale = percent_ / 100.0;
    // The smaller ratio wins, so that both sides fit.
    if (fit_ == Fit::WholePage)
        scale = std::min(room.width() / natural.width(), room.height() / natural.height());
    else if (fit_ == Fit::PageWidth)
        scale = room.width() / natural.width();
    // The fitted scale becomes the percentage, so zooming goes on from what is seen: a fit of 0.63
    // gives 63, from which zooming in goes to 75 and out to 50.
    if (fit_ != Fit::Percent)
        percent_ = std::max(1, qRound(scale * 100));
    // The floor of 0.05 keeps the image size positive when the viewport is smaller than the margin
    // and the scale comes out at 0 or below.
    const QSize size = (natural * std::max(scale, 0.05)).toSize();
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    document_.renderPage(page_, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter has to let go of the image before it is converted.
    painter.end();
    image_->setPixmap(QPixmap::fromImage(page));
    // The scroll area doesn't resize its widget by default, so the label must take the pixmap's
    // size itself.
    image_->adjustSize();
}
