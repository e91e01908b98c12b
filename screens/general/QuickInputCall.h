#pragma once

#include "screens/general/QuickInputPut.h"

#include <QString>
#include <QVariantList>
#include <cstdint>

namespace ctl {
class ImEdit;
}

// The calling side of the quick-input dialogs, the same for every screen
// button: the dialog is made by its class name, asked with ShowForm (folder,
// report, node, the field's current text, then the dialog's own arguments),
// released at once, and its sentence put into the field. A dialog whose class
// is not registered gives "" and changes nothing.

// The dialog's sentence; "" when cancelled, closed, failed or not registered.
QString OpenQuickInput(const QString& className, const QString& folder, std::int32_t report, std::int32_t node,
                       const QString& bun, const QVariantList& extra = {});

// The whole button: the field's text to the dialog, the result into the field
// (PutQuickInputResult). True when the field changed.
bool CallQuickInput(ctl::ImEdit* field, const QString& className, const QString& folder, std::int32_t report,
                    std::int32_t node, QuickInputMode mode, const QVariantList& extra = {});
