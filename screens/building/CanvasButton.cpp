/*
 * Builds one button as a child of the canvas, enters it in the caller's control array under the
 * given index and hands it back.
 */
#include "screens/building/CanvasButton.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/SSCommand.h"

ctl::SSCommand* CanvasButton(QWidget* canvas, ctl::ControlArray<ctl::SSCommand>& array, int index,
                             const QString& caption, const QString& tip)
{
    auto* b = array.add(index, new ctl::SSCommand(caption, canvas));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(b, false);
    return b;
}
