#pragma once

namespace ui {

// Installs Qt's own Japanese texts (file dialogs, standard buttons, context
// menus) from Qt's translations folder, whatever the machine's locale: the
// program speaks Japanese throughout. False when none could be loaded; Qt
// then keeps its English texts.
bool installQtTranslations();

}  // namespace ui
