#pragma once

#include <QString>

// A wizard's failed check before starting: the warning and the step that
// needs the input.
struct WizardRefusal {
    QString message;
    int step = 1;
};
