#pragma once

// Registers the building quick-input dialogs with the window registry, so the
// building screens open them by name.
void RegisterBuildingForms();
