#pragma once

namespace ctl {
class ImNumber;
}
struct TotiField;

// Puts a land number field's state into its box: with `formats` the display
// format and limits first, then the value or nothing, the formula tag and the
// enabled state. The value is only written when it differs, so that showing
// raises no change. How the box is drawn is the screen's own.
void ShowTotiValue(ctl::ImNumber& box, const TotiField& field, bool formats);
