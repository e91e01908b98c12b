#include "platform/ui/FocusShown.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace ui {
namespace {

// Draws with the option marked as focused by the keyboard, when the option
// is of that kind; false otherwise.
template <class Option, class Draw>
bool drawnFocused(const QStyleOption* option, Draw draw)
{
    const auto* typed = qstyleoption_cast<const Option*>(option);
    if (!typed)
        return false;
    Option shown(*typed);
    shown.state |= QStyle::State_KeyboardFocusChange;
    draw(&shown);
    return true;
}

// The style tells a focus given by the keyboard from any other and draws
// only the former; for choices the two are one.
class FocusShownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto draw = [&](const QStyleOptionComplex* o) {
            QProxyStyle::drawComplexControl(control, o, painter, widget);
        };
        if (control == CC_ComboBox && option && (option->state & State_HasFocus)
            && drawnFocused<QStyleOptionComboBox>(option, draw))
            return;
        draw(option);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto draw = [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); };
        if ((element == CE_CheckBox || element == CE_RadioButton || element == CE_ComboBoxLabel) && option
            && (option->state & State_HasFocus)
            && (drawnFocused<QStyleOptionButton>(option, draw) || drawnFocused<QStyleOptionComboBox>(option, draw)))
            return;
        draw(option);
    }
};

}  // namespace

void installFocusShown()
{
    if (dynamic_cast<FocusShownStyle*>(QApplication::style()))
        return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new FocusShownStyle(base));
}

}  // namespace ui
