#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The 21 report formats of a valuation group (F_SHOSIKI_TYPE 0 to 20).

// The names in code order; the number at the start of a name is part of the
// name and differs from the code.
const QStringList& ShosikiNames();
// The name of the code; "" for any other code.
QString GetShosikiName(std::int32_t code);
// The formats without a separate co-ownership share: 1, 2, 4, 6, 8, 13, 16, 20.
bool IsShosikiTypeA(std::int32_t code);
