#include "transfer/wizards/TransferForms.h"

#include "transfer/wizards/FrmBackupRestore.h"
#include "transfer/wizards/FrmWizCnvQuelbo.h"
#include "transfer/wizards/FrmWizConvert.h"

#include "common/widgets/FormRegistry.h"

void RegisterTransferForms()
{
    RegisterForm(QStringLiteral("FrmBackupRestore"), [] { return new FrmBackupRestore; });
    RegisterForm(QStringLiteral("FrmWizConvert"), [] { return new FrmWizConvert; });
    RegisterForm(QStringLiteral("FrmWizCnvQuelbo"), [] { return new FrmWizCnvQuelbo; });
}
