#pragma once

#include <QString>
#include <cstdint>

// The calling side of the yield build-up ("簡易入力" of a yield), the same for
// every screen that offers it beside a yield box.

// Opens "frmDlgRateK" by name for (report, node, kind) with the box's value; returns the value the dialog handed
// back (0 when nothing changes or the dialog is not registered).
double CallRateK(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t kind, double value);
