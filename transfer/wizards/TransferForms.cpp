/*
 * Ties each transfer window's class name to a function that creates it, so that code holding only
 * the name can open the window without including its header.
 */
#include "transfer/wizards/TransferForms.h"

#include "transfer/wizards/FrmBackupRestore.h"
#include "transfer/wizards/frmWizExportWeb.h"
#include "transfer/wizards/FrmWizExport.h"
#include "transfer/wizards/FrmWizImport.h"
#include "transfer/wizards/FrmWizHikakuImport.h"
#include "transfer/wizards/FrmWizCnvQuelbo.h"
#include "transfer/wizards/FrmWizConvert.h"

#include "common/widgets/FormRegistry.h"

void RegisterTransferForms()
{
    // The names are plain strings: a spelling that differs from the caller's, even the small f
    // here, is not caught when compiling.
    RegisterForm(QStringLiteral("FrmBackupRestore"), [] { return new FrmBackupRestore; });
    RegisterForm(QStringLiteral("frmWizExportWeb"), [] { return new frmWizExportWeb; });
    RegisterForm(QStringLiteral("FrmWizExport"), [] { return new FrmWizExport; });
    RegisterForm(QStringLiteral("FrmWizImport"), [] { return new FrmWizImport; });
    RegisterForm(QStringLiteral("FrmWizHikakuImport"), [] { return new FrmWizHikakuImport; });
    RegisterForm(QStringLiteral("FrmWizConvert"), [] { return new FrmWizConvert; });
    RegisterForm(QStringLiteral("FrmWizCnvQuelbo"), [] { return new FrmWizCnvQuelbo; });
}
