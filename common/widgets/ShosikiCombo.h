#pragma once

#include <cstdint>

class QComboBox;

// Empties the combo box, adds the 21 names in code order (list index = code)
// and selects the index unless it is -1; another index outside the list
// raises vb::VbError 380.
void SetShosikiCombo(QComboBox* combo, std::int32_t index);
