#pragma once

// Registers the report-level screens (frmH10 cover, frmH12 appraised values,
// frmH13 print style) by class name; main calls it once at start-up.
void RegisterGeneralForms();
