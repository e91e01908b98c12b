#pragma once

#include <QColor>

namespace spread {

// The QColor of a screen colour number: 0x00BBGGRR, or 0x800000nn for the
// system colour nn (window, window text, button face, grey text and the rest),
// taken from the application palette.
QColor spreadColor(int colorNumber);

}  // namespace spread
