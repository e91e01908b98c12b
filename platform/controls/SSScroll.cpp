#include "platform/controls/SSScroll.h"

#include <QScrollBar>

namespace ctl {

SSScroll::SSScroll(QWidget* parent) : QScrollArea(parent), canvas_(new QWidget)
{
    setWidgetResizable(false);
    // A container takes no focus of its own: a click on its page or on a
    // button that takes none leaves the focus in the field that had it.
    setFocusPolicy(Qt::NoFocus);
    canvas_->setAutoFillBackground(true);
    canvas_->resize(0, 0);
    setWidget(canvas_);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { emit scrolled(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { emit scrolled(); });
    // A bar raises actions only for the user's input (the wheel reaches it
    // as one too), never for setValue.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { emit userScrolled(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { emit userScrolled(); });
}

SSScroll* SSScroll::ofCanvas(const QWidget* w)
{
    if (!w || !w->parentWidget())
        return nullptr;
    auto* s = qobject_cast<SSScroll*>(w->parentWidget()->parentWidget());
    return (s && s->canvas_ == w) ? s : nullptr;
}

int SSScroll::hPosition() const { return horizontalScrollBar()->value(); }
void SSScroll::setHPosition(int x) { horizontalScrollBar()->setValue(x); }
int SSScroll::vPosition() const { return verticalScrollBar()->value(); }
void SSScroll::setVPosition(int y) { verticalScrollBar()->setValue(y); }

int SSScroll::scrollWidth() const { return canvas_->width(); }
int SSScroll::scrollHeight() const { return canvas_->height(); }

void SSScroll::setScrollSize(int width, int height)
{
    canvas_->resize(width, height);
}

int SSScroll::visibleWidth() const { return viewport()->width(); }
int SSScroll::visibleHeight() const { return viewport()->height(); }

void SSScroll::setBorder(bool on)
{
    setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

QColor SSScroll::backColor() const
{
    return canvas_->palette().color(QPalette::Window);
}

void SSScroll::setBackColor(const QColor& color)
{
    for (QWidget* w : {static_cast<QWidget*>(canvas_), viewport()}) {
        // A palette change goes to every control on the canvas: none when the colour is there.
        if (w->autoFillBackground() && w->palette().isBrushSet(QPalette::Active, QPalette::Window)
            && w->palette().color(QPalette::Active, QPalette::Window) == color
            && w->palette().color(QPalette::Inactive, QPalette::Window) == color)
            continue;
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

}  // namespace ctl
