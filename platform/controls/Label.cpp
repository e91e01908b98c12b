/*
 * Paints a caption through QLabel while it fits its width, and otherwise draws a fitted version
 * itself; a left click released over the label is signalled. The fit is worked out anew at each
 * paint, so changes of text, font or size need no bookkeeping.
 */
#include "platform/controls/Label.h"

#include "platform/controls/CaptionFit.h"
#include "platform/controls/KeyCodes.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace ctl {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent)
{
    // The format before the text: the text is laid out once, not twice.
    setTextFormat(Qt::PlainText);
    if (!caption.isEmpty())
        setText(caption);
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (isClick(*this, *e))
        emit click();
}

void Label::paintEvent(QPaintEvent* e)
{
    const QString t = text();
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // These cases are left to QLabel unmeasured.
    bool fits = t.isEmpty() || wordWrap() || textFormat() != Qt::PlainText || !pixmap().isNull();
    if (!fits) {
        const QFontMetrics fm(font());
        int widest = 0;
        for (const QString& line : t.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        // Only a positive indent takes room: 100 pixels with an indent of 8 leave 92, while a
        // negative one, Qt's automatic setting, takes off nothing.
        fits = widest <= room.width() - indent() * (indent() > 0 ? 1 : 0);
    }
    if (fits) {
        QLabel::paintEvent(e);
        return;
    }
    // Draws the frame only; QLabel's own painting would put the unfitted caption underneath.
    QFrame::paintEvent(e);
    const CaptionFit::Caption fit = CaptionFit::Fit(font(), t, room.size());
    QPainter p(this);
    p.setFont(fit.font);
    style()->drawItemText(&p, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), fit.text, foregroundRole());
}

}  // namespace ctl
