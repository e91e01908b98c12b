/*
 * Paints a panel in layers: the bevel, then the picture, then the caption, which CaptionFit fits
 * to the room inside the frame. Setting the caption, picture or alignment stores the value and
 * asks for a repaint. The bevel becomes a frame style, which also changes contentsRect and so
 * where picture and caption lie. A press is signalled before the base class handles it, a click
 * after the release if isClick agrees.
 */
#include "platform/controls/SSPanel.h"

#include "platform/controls/CaptionFit.h"

#include "platform/controls/KeyCodes.h"

#include <QMouseEvent>
#include <QPainter>

namespace ctl {

SSPanel::SSPanel(QWidget* parent) : SSPanel(QString(), parent) {}

SSPanel::SSPanel(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption)
{
    setAutoFillBackground(true);
    setBevelOuter(BevelRaised);
}

void SSPanel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void SSPanel::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void SSPanel::setAlignment(Qt::Alignment a)
{
    alignment_ = a;
    update();
}

void SSPanel::setBevelOuter(int bevel)
{
    bevel_ = bevel;
    switch (bevel) {
    case BevelInset:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case BevelRaised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    // Other values are kept in bevel_ as given but draw no frame.
    default:
        setFrameStyle(QFrame::NoFrame);
        break;
    }
}

void SSPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect r = contentsRect();
    if (!picture_.isNull()) {
        // In an area 100 wide starting at 1, a picture 40 wide goes to 1 + 30 = 31. One 140 wide
        // goes to -19 and loses the same amount on both sides.
        const QPoint at(r.x() + (r.width() - picture_.width()) / 2,
                        r.y() + (r.height() - picture_.height()) / 2);
        p.drawPixmap(at, picture_);
    }
    if (!caption_.isEmpty()) {
        // A caption longer than the panel wraps, then shrinks: it is never cut.
        const QRect room = r.adjusted(2, 0, -2, 0);
        const CaptionFit::Caption fit = CaptionFit::Fit(font(), caption_, room.size());
        p.setFont(fit.font);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(room, static_cast<int>(alignment_), fit.text);
    }
}

void SSPanel::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit mouseDown(vbButton(*e), vbShift(*e), p.x(), p.y());
    QFrame::mousePressEvent(e);
}

void SSPanel::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    if (isClick(*this, *e))
        emit click();
}

}  // namespace ctl
