/*
 * Enters a factory for each master window under its class name in the window registry; a factory
 * makes a new window at every call, so nothing is built at registration.
 */
#include "masters/MasterForms.h"

#include "common/widgets/FormRegistry.h"
#include "masters/frmBunEdit.h"
#include "masters/frmDlgRepText.h"
#include "masters/frmListBox.h"
#include "masters/frmMst00.h"
#include "masters/frmMst.h"

void RegisterMasterForms()
{
    RegisterForm(QStringLiteral("frmMst00"), [] { return new frmMst00; });
    RegisterForm(QStringLiteral("frmMst"), [] { return new frmMst; });
    RegisterForm(QStringLiteral("frmListBox"), [] { return new frmListBox; });
    RegisterForm(QStringLiteral("frmBunEdit"), [] { return new frmBunEdit; });
    RegisterForm(QStringLiteral("frmDlgRepText"), [] { return new frmDlgRepText; });
}
