#include "platform/controls/Label.h"

#include "platform/controls/KeyCodes.h"

#include <QMouseEvent>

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

}  // namespace ctl
