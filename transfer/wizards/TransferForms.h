#pragma once

// Registers the transfer windows by their class names.
void RegisterTransferForms();
