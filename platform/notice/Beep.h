#pragma once

#include <functional>

namespace ui {

// The system's warning sound, also from layers without widgets. The window
// layer installs what sounds it; tests install a handler that counts.
void beep();

using BeepHandler = std::function<void()>;
// Replaces the handler; an empty one restores the installed sound. Returns the previous one.
BeepHandler setBeepHandler(BeepHandler handler);
// The sound used while no handler is installed; without one a beep is silent.
void setBeepPresenter(BeepHandler presenter);

}  // namespace ui
