#pragma once

// Registers the transfer windows (backup and restore) by their class names.
void RegisterTransferForms();
