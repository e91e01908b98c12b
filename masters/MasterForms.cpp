#include "masters/MasterForms.h"

#include "common/widgets/FormRegistry.h"
#include "masters/frmMst00.h"
#include "masters/frmMst.h"

void RegisterMasterForms()
{
    RegisterForm(QStringLiteral("frmMst00"), [] { return new frmMst00; });
    RegisterForm(QStringLiteral("frmMst"), [] { return new frmMst; });
}
