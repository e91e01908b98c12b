#pragma once

namespace ui {

// From now on a choice control (a combo box, a check box, an option button)
// with the focus shows it however the focus came: opening the window, Enter's
// move, a click or the program, not only Tab, so that a key that changes its
// choice (Down, the wheel) never acts unseen, and Enter's move shows where it
// landed as Tab's does. Called by the program and the widget test main;
// calling it again changes nothing.
void installFocusShown();

}  // namespace ui
