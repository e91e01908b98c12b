#include "screens/income/IncomeForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/income/frmDlgRateK.h"

void RegisterIncomeForms()
{
    RegisterForm(QStringLiteral("frmDlgRateK"), [] { return new frmDlgRateK; });
}
