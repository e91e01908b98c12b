/*
 * Sees Enter for a whole dialog through a KeyPreview made for the window, and either clicks the
 * focused button or hands the move to the clsFocus order.
 */
#include "common/widgets/DialogEnterKeys.h"

#include "common/widgets/ClsFocus.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyPreview.h"

#include <QAbstractItemView>
#include <QPushButton>

void SetDialogEnterKeys(QWidget* window, clsFocus* order)
{
    auto* preview = new ctl::KeyPreview(window);
    // The lambda keeps the bare order pointer, so a clsFocus passed here must outlive the window's
    // key handling.
    QObject::connect(preview, &ctl::KeyPreview::keyPress, window, [order](QWidget* control, int& ascii) {
        if (ascii != 13)
            return;
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            ascii = 0;
            if (button->isEnabled())
                button->click();
            return;
        }
        if (!order || !ctl::isFieldKind(control) || qobject_cast<QAbstractItemView*>(control))
            return;
        ascii = 0;
        order->NextControls(control, false);
    });
}
