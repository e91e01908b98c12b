#include "transfer/wizards/TransferForms.h"

#include "transfer/wizards/FrmBackupRestore.h"
#include "transfer/wizards/frmWizExportWeb.h"

#include "common/widgets/FormRegistry.h"

void RegisterTransferForms()
{
    RegisterForm(QStringLiteral("FrmBackupRestore"), [] { return new FrmBackupRestore; });
    RegisterForm(QStringLiteral("frmWizExportWeb"), [] { return new frmWizExportWeb; });
}
