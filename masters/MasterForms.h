#pragma once

// Registers the master windows (pick list, master editor, phrase pickers,
// master import) with the window registry, so other windows create them by name.
void RegisterMasterForms();
