#include "platform/ui/FocusShown.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>


namespace ui {
namespace {

// The style tells a focus given by the keyboard from any other and draws
// only the former; for choices the two are one.
class FocusShownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ComboBox && option && (option->state & State_HasFocus)) {
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                QStyleOptionComboBox shown(*combo);
                shown.state |= State_KeyboardFocusChange;
                QProxyStyle::drawComplexControl(control, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if ((element == CE_CheckBox || element == CE_RadioButton || element == CE_ComboBoxLabel) && option
            && (option->state & State_HasFocus)) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton shown(*button);
                shown.state |= State_KeyboardFocusChange;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                QStyleOptionComboBox shown(*combo);
                shown.state |= State_KeyboardFocusChange;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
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
