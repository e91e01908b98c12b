#pragma once

#include "platform/controls/ControlArray.h"

#include <QString>

class QWidget;
namespace ctl {
class SSCommand;
}

// A button of a page canvas as the building screens place them beside
// their fields: outside the Enter order and never taking the focus, so a
// click leaves the caret in the field being typed.
ctl::SSCommand* CanvasButton(QWidget* canvas, ctl::ControlArray<ctl::SSCommand>& array, int index,
                             const QString& caption, const QString& tip);
