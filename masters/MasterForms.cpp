#include "masters/MasterForms.h"

#include "common/widgets/FormRegistry.h"
#include "masters/frmMst.h"

void RegisterMasterForms()
{
    RegisterForm(QStringLiteral("frmMst"), [] { return new frmMst; });
}
