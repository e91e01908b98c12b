#include "platform/controls/Label.h"

#include "platform/controls/KeyCodes.h"

#include <QMouseEvent>

namespace ctl {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (isClick(*this, *e))
        emit click();
}

}  // namespace ctl
