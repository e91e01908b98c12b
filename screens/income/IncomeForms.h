#pragma once

// Registers the income-approach windows by class name; main calls it once at
// start-up.
void RegisterIncomeForms();
