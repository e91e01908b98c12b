#include "platform/controls/CheckBox.h"

#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"
#include "platform/vb/VbError.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <climits>

namespace ctl {

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    KeyPreview::routesOwnKeys(this);
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit changed(); });
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int v)
{
    switch (v) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: vb::raise(vb::ErrInvalidProperty);
    }
}

void CheckBox::nextCheckState()
{
    // The user toggles between off and on; grey is the program's.
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

void CheckBox::setWordWrap(bool on)
{
    if (wordWrap_ == on)
        return;
    wordWrap_ = on;
    // Narrower than its caption on one line, it takes more lines, and the
    // height they need.
    QSizePolicy p = sizePolicy();
    if (on) {
        p.setHorizontalPolicy(QSizePolicy::Preferred);
        p.setVerticalPolicy(QSizePolicy::Minimum);
    } else {
        p.setVerticalPolicy(QSizePolicy::Fixed);
    }
    p.setHeightForWidth(on);
    setSizePolicy(p);
    updateGeometry();
    update();
}

int CheckBox::captionIndent() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this)
           + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
}

QRect CheckBox::captionRect(int textWidth) const
{
    return fontMetrics().boundingRect(QRect(0, 0, std::max(textWidth, 1), INT_MAX / 2), kTextFlags, text());
}

QSize CheckBox::sizeHint() const
{
    // On one line where there is room: the caption wraps only when the
    // layout gives the control less than this.
    return QCheckBox::sizeHint();
}

QSize CheckBox::minimumSizeHint() const
{
    if (!wordWrap_)
        return QCheckBox::minimumSizeHint();
    // As narrow as the caption's widest unbreakable piece, as high as one
    // line: the layout asks the height at the width it gives.
    const QSize one = QCheckBox::minimumSizeHint();
    const int width = std::min(one.width(), captionIndent() + captionRect(1).width() + 2);
    return QSize(width, one.height());
}

bool CheckBox::hasHeightForWidth() const { return wordWrap_; }

int CheckBox::heightForWidth(int width) const
{
    const QSize one = QCheckBox::sizeHint();
    if (!wordWrap_)
        return one.height();
    // The control's own margins around the caption, as the style gives them
    // on one line.
    const int oneLine = fontMetrics().boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), kTextFlags, text()).height();
    const int lines = captionRect(width - captionIndent()).height();
    return std::max(one.height(), one.height() - oneLine + lines);
}

void CheckBox::paintEvent(QPaintEvent* e)
{
    if (!wordWrap_) {
        QCheckBox::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The indicator at the first line, as the style draws it; the caption in
    // the rest of the width, broken into lines.
    QStyleOptionButton box = opt;
    box.text.clear();
    const QRect ind = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
    const int lineHeight = fontMetrics().height();
    QRect firstLine(0, 0, width(), std::min(height(), std::max(ind.height(), lineHeight) + 2));
    box.rect = QRect(ind.x(), (firstLine.height() - ind.height()) / 2, ind.width(), ind.height());
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    const int left = captionIndent();
    const QRect textArea(left, 0, std::max(width() - left, 1), height());
    const QRect lines = captionRect(textArea.width());
    const QRect drawn(textArea.left(), std::max(0, (firstLine.height() - lineHeight) / 2), textArea.width(),
                      lines.height());
    style()->drawItemText(&p, drawn, kTextFlags | Qt::AlignLeft | Qt::AlignTop, opt.palette, isEnabled(), text(),
                          QPalette::WindowText);
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = QRect(drawn.left() - 1, drawn.top() - 1, std::min(lines.width(), drawn.width()) + 2,
                           lines.height() + 2);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void CheckBox::keyPressEvent(QKeyEvent* e)
{
    if (!KeyPreview::routeKey(this, *e, nullptr, [this](int& ascii) { emit keyPress(ascii); }).swallowed)
        QCheckBox::keyPressEvent(e);
}

void CheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    if (isControlFocusChange(*e))
        emit gotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (isControlFocusChange(*e))
        emit lostFocus();
}

}  // namespace ctl
