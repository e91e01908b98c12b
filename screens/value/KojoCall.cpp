/*
 * Opens a deduction dialog by its class name and brings back its rate and total. Both public calls
 * go through callKojoDialog and differ just in the class name they pass. The dialog's methods are
 * called by name, so this code does not depend on the dialog classes themselves.
 */
#include "screens/value/KojoCall.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"

#include <QWidget>

namespace {

KojoResult callKojoDialog(const QString& className, const QString& folder, std::int32_t report, std::int32_t node,
                          double price)
{
    KojoResult out;
    // An unregistered class gives the default result, with ok false and both numbers 0, the same
    // as a cancelled dialog.
    if (!IsFormClassRegistered(className))
        return out;
    QWidget* dialog = NewFormByName(className);
    if (!dialog)
        return out;
    // If the call leaves this unset, toInt gives 0, which is not the -1 that stands for OK, so the
    // result stays not ok.
    QVariant answer;
    CallFormMethod(dialog, "ShowForm", {folder, int(report), int(node), price}, &answer);
    // The dialog is hidden, not gone, after OK: its rate and total are read before it is released.
    if (answer.toInt() == -1) {
        QVariant ritu, gokei;
        CallFormMethod(dialog, "SonotaRitu", {}, &ritu);
        CallFormMethod(dialog, "SonotaGokei", {}, &gokei);
        out = KojoResult{true, ritu.toDouble(), gokei.toDouble()};
    }
    // The release is reached after OK and after a cancel alike; the numbers have been copied into
    // out by then.
    ReleaseForm(dialog);
    return out;
}

}  // namespace

KojoResult CallTaino(const QString& folder, std::int32_t report, std::int32_t node, double price)
{
    return callKojoDialog(QStringLiteral("frmDlgTaino"), folder, report, node, price);
}

KojoResult CallSonotaKojo(const QString& folder, std::int32_t report, std::int32_t node, double price)
{
    return callKojoDialog(QStringLiteral("frmDlgSonotaKojo"), folder, report, node, price);
}
