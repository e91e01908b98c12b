/*
 * Ties the class names of the income windows to functions that create them, so that other code can
 * open a window by name without including its header.
 */
#include "screens/income/IncomeForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/income/dcf/frmDlgNen.h"
#include "screens/income/dcf/frmH74.h"
#include "screens/income/frmDlgRateK.h"
#include "screens/income/frmH70.h"
#include "screens/income/frmH75.h"
#include "screens/income/frmH76.h"

void RegisterIncomeForms()
{
    RegisterForm(QStringLiteral("frmH70"), [] { return new frmH70; });
    // CallRateK looks this dialog up by the same string, so the two spellings must agree.
    RegisterForm(QStringLiteral("frmDlgRateK"), [] { return new frmDlgRateK; });
    RegisterForm(QStringLiteral("frmH74"), [] { return new frmH74; });
    RegisterForm(QStringLiteral("frmDlgNen"), [] { return new frmDlgNen; });
    RegisterForm(QStringLiteral("frmH75"), [] { return new frmH75; });
    RegisterForm(QStringLiteral("frmH76"), [] { return new frmH76; });
}
