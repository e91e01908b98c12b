/*
 * Runs the rate dialog through the form registry and returns its number, or 0 when the class is
 * not registered or no dialog is made.
 */
#include "screens/income/RateKCall.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"

#include <QVariant>
#include <QWidget>

double CallRateK(const QString& folder, std::int32_t report, std::int32_t node, std::int16_t kind, double value)
{
    const QString className = QStringLiteral("frmDlgRateK");
    if (!IsFormClassRegistered(className))
        return 0;
    QWidget* dialog = NewFormByName(className);
    if (!dialog)
        return 0;
    QVariant result;
    CallFormMethod(dialog, "ShowForm", {folder, int(report), int(node), int(kind), value}, &result);
    ReleaseForm(dialog);
    return result.toDouble();
}
