#pragma once

#include <QString>
#include <cstdint>

// One property the owner and shared-use wizards offer for choosing.
struct WizardItem {
    std::int32_t node = 0;
    QString number;     // "物件番号"
    QString kindLabel;  // "物件種類"
};
