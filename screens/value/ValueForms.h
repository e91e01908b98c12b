#pragma once

// Registers the value-calculation windows by class name (the deduction
// breakdowns frmDlgTaino and frmDlgSonotaKojo, the cost-approach value screens
// frmH21, frmH295 and frmH217); main calls it once at start-up.
void RegisterValueForms();
