#pragma once

#include <QString>

// One row of a transfer wizard's item list as a run sees it.
struct TransferItem {
    QString text;  // the item's name
    QString tag;   // the item's code as text
    bool checked = false;
};
