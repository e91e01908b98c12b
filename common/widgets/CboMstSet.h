#pragma once

namespace ctl {
class ComboBox;
}

// Appends every era name, oldest first, to the combo box's list.
void Cbo_Mst_Set(ctl::ComboBox& combo);
