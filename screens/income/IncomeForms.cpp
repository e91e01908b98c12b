#include "screens/income/IncomeForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/income/dcf/frmH74.h"
#include "screens/income/frmDlgRateK.h"
#include "screens/income/frmH70.h"

void RegisterIncomeForms()
{
    RegisterForm(QStringLiteral("frmH70"), [] { return new frmH70; });
    RegisterForm(QStringLiteral("frmDlgRateK"), [] { return new frmDlgRateK; });
    RegisterForm(QStringLiteral("frmH74"), [] { return new frmH74; });
}
