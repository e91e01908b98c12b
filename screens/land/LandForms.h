#pragma once

// Registers the land quick-input dialogs, and the condominium individual-factor
// dialog, by their class names.
void RegisterLandForms();
