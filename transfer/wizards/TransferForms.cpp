#include "transfer/wizards/TransferForms.h"

#include "transfer/wizards/FrmBackupRestore.h"
#include "transfer/wizards/FrmWizHikakuImport.h"

#include "common/widgets/FormRegistry.h"

void RegisterTransferForms()
{
    RegisterForm(QStringLiteral("FrmBackupRestore"), [] { return new FrmBackupRestore; });
    RegisterForm(QStringLiteral("FrmWizHikakuImport"), [] { return new FrmWizHikakuImport; });
}
