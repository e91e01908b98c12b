#pragma once

// Registers the value-calculation windows by class name (the deduction
// breakdowns frmDlgTaino and frmDlgSonotaKojo); main calls it once at start-up.
void RegisterValueForms();
