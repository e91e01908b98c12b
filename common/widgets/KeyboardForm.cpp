#include "common/widgets/KeyboardForm.h"

#include "common/widgets/ClsFocus.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyPreview.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QPushButton>

#include <memory>

void MakeKeyboardForm(QWidget* window, clsFocus* focus)
{
    ctl::KeyPreview* preview = ctl::KeyPreview::of(window);
    if (!preview || preview->window() != window)
        preview = new ctl::KeyPreview(window);
    // A window without an order of its own: its fields are read at each Enter,
    // so fields shown, hidden or made later count as they stand.
    std::shared_ptr<clsFocus> own;
    if (!focus)
        own = std::make_shared<clsFocus>();
    QObject::connect(preview, &ctl::KeyPreview::keyPress, window,
                     [window = QPointer<QWidget>(window), focus, own](QWidget* control, int& ascii) {
                         if (ascii != 13 || !window)
                             return;
                         if (auto* button = qobject_cast<QPushButton*>(control)) {
                             ascii = 0;
                             if (button->isEnabled())
                                 button->click();
                             return;
                         }
                         if (!ctl::isFieldKind(control) || qobject_cast<QAbstractItemView*>(control))
                             return;
                         ascii = 0;
                         clsFocus* order = focus;
                         if (!order) {
                             own->SetControls(window);
                             order = own.get();
                         }
                         order->NextControls(control, false);
                     });
}
