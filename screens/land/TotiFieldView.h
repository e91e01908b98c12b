#pragma once

class ReportScreenFrame;
namespace ctl {
class ImNumber;
}
struct TotiField;

// Puts a land number field's state into its box: with `formats` the display
// format and limits first, then the formula tag, the value or nothing through
// the frame (which keeps the box being typed in and refuses a value the box
// cannot hold) and the enabled state. The value is only written when it
// differs, so that showing raises no change. How the box is drawn is the
// screen's own. False when the box could not show the value: the field then
// holds what the box shows.
bool ShowTotiValue(ReportScreenFrame& frame, ctl::ImNumber& box, TotiField& field, bool formats);
