/*
 * Draws a frame and a picture at the top left of the area inside it, and signals presses and
 * clicks. The picture is either set outright or left to a maker, which picture() runs at the first
 * paint or request. maker_ and picture_ are mutable because that happens in a const getter.
 */
#include "platform/controls/PictureBox.h"

#include "platform/controls/KeyCodes.h"

#include <QMouseEvent>
#include <QPainter>

namespace ctl {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setBorderStyle(1);
}

QPixmap PictureBox::picture() const
{
    if (maker_) {
        // The maker is dropped after its run, even if it gave a null pixmap, so later paints use
        // the stored result.
        picture_ = maker_();
        maker_ = nullptr;
    }
    return picture_;
}

void PictureBox::setPicture(const QPixmap& picture)
{
    // A maker still waiting would replace this picture at the next paint.
    maker_ = nullptr;
    picture_ = picture;
    update();
}

void PictureBox::setPictureMaker(std::function<QPixmap()> maker)
{
    maker_ = std::move(maker);
    picture_ = QPixmap();
    update();
}

void PictureBox::setBorderStyle(int style)
{
    if (style == 0) {
        setFrameShape(QFrame::NoFrame);
    } else {
        setFrameShape(QFrame::Box);
        setFrameShadow(QFrame::Plain);
        setLineWidth(1);
    }
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    const QPixmap pm = picture();
    if (!pm.isNull()) {
        QPainter p(this);
        p.drawPixmap(contentsRect().topLeft(), pm);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit mouseDown(vbButton(*e), vbShift(*e), p.x(), p.y());
    QFrame::mousePressEvent(e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    if (isClick(*this, *e))
        emit click();
}

}  // namespace ctl
