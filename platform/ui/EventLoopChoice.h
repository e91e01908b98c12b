#pragma once

namespace ui {

// Called before the application object is made: the program runs on Qt's own
// event loop rather than GLib's. GLib's wakes its loop with a write to a file
// for every event posted, and every widget made posts one: a screen of a few
// hundred boxes paid as many system calls, which made up about half of the
// full recalculation's time. Dialogs are Qt's own (their Japanese texts are
// installed), since a desktop's native ones may need GLib's loop. A user's
// QT_NO_GLIB setting is left as it is, and the programs this one starts do
// not inherit the choice.
void useQtEventLoop();

}  // namespace ui
