#pragma once

namespace ui {

// From now on Alt and a letter is a command key in every window, never a
// character typed into the field that has the focus (a text or number box,
// a grid cell being edited):
// - a window's own caption with that key (a button, a menu title) takes it
//   first, through Qt's shortcuts, as ever;
// - else the buttons standing on the window's tool bars answer: a tool
//   button shows its caption without the "&" and takes no key of its own.
//   The one shown, enabled button with that letter is pressed (one the bar
//   pushed into its overflow runs its command); where several share the
//   letter (降順(&D) and 行削除(&D)), the key moves the focus from one to
//   the next and presses none, as Qt does for two buttons;
// - else the key does nothing.
// Called by the program and the widget test main; calling it again changes
// nothing.
void installAccessKeys();

}  // namespace ui
