#include "screens/land/HyojunState.h"

HyojunState::HyojunState(bool isMaster) : master(isMaster)
{
    for (int i : {1, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 29, 30})
        num[static_cast<std::size_t>(i)].format = QStringLiteral("0");
    for (int i : {0, 2, 4, 5, 6, 9, 11})
        num[static_cast<std::size_t>(i)].format = QStringLiteral("#,##0.###");
    // The point number's use code and serial are whole 32-bit numbers where
    // the point-number text is made of them; the case date's era code and
    // year are stored as 32-bit numbers, its month and day as 16-bit ones, so
    // the boxes take no more than the row keeps.
    for (int i : {22, 23}) {
        num[static_cast<std::size_t>(i)].minValue = -2147483647.0;
        num[static_cast<std::size_t>(i)].maxValue = 2147483647.0;
    }
    for (int i : {21, 1}) {
        num[static_cast<std::size_t>(i)].minValue = -2147483648.0;
        num[static_cast<std::size_t>(i)].maxValue = 2147483647.0;
    }
    for (int i : {19, 20}) {
        num[static_cast<std::size_t>(i)].minValue = -32768.0;
        num[static_cast<std::size_t>(i)].maxValue = 32767.0;
    }
    num[13].format = QStringLiteral("0");
    num[13].look = TotiField::Look::Computed;
    num[12].look = TotiField::Look::Computed;
    num[7].look = TotiField::Look::Copy;
    num[27].look = TotiField::Look::Computed;
}

QString HyojunState::Text(int index) const
{
    const auto it = text.find(index);
    return it == text.end() ? QString() : it->second;
}
