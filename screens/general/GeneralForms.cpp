/*
 * Enters the report-level screens, dialogs and wizards in the form registry, each as a class name
 * with a function that creates it. Code elsewhere can then open one by its name alone, without
 * including its header, as the rate breakdown calls do with "frmDlgKobetu" and "frmDlgKobetu2".
 * Those calls give an empty answer, not an error, for a name that is not registered.
 */
#include "screens/general/GeneralForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/general/frmDlgKobetu.h"
#include "screens/general/frmDlgKobetu2.h"
#include "screens/general/frmDlgShoyusha.h"
#include "screens/general/frmDlgTiseki.h"
#include "screens/general/frmDlgYukaMen.h"
#include "screens/general/frmH01.h"
#include "screens/general/frmH10.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH12.h"
#include "screens/general/frmH13.h"
#include "screens/general/frmH15.h"
#include "screens/general/frmH14.h"
#include "screens/general/frmWizGroup.h"
#include "screens/general/frmWizKobetu.h"
#include "screens/general/frmWizKyoyo.h"
#include "screens/general/frmWizShoyusha.h"

void RegisterGeneralForms()
{
    // The lambda creates the form only when it is called, so registering builds no window; each
    // call gives a new object for the caller to release.
    RegisterForm(QStringLiteral("frmH01"), [] { return new frmH01; });
    RegisterForm(QStringLiteral("frmH10"), [] { return new frmH10; });
    RegisterForm(QStringLiteral("frmH11"), [] { return new frmH11; });
    RegisterForm(QStringLiteral("frmH12"), [] { return new frmH12; });
    RegisterForm(QStringLiteral("frmH13"), [] { return new frmH13; });
    RegisterForm(QStringLiteral("frmH15"), [] { return new frmH15; });
    RegisterForm(QStringLiteral("frmH14"), [] { return new frmH14; });
    // The string is the key callers look up, so renaming it here without changing them makes their
    // dialog silently stop opening.
    RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new frmDlgKobetu; });
    RegisterForm(QStringLiteral("frmDlgKobetu2"), [] { return new frmDlgKobetu2; });
    RegisterForm(QStringLiteral("frmDlgShoyusha"), [] { return new frmDlgShoyusha; });
    RegisterForm(QStringLiteral("frmDlgTiseki"), [] { return new frmDlgTiseki; });
    RegisterForm(QStringLiteral("frmDlgYukaMen"), [] { return new frmDlgYukaMen; });
    RegisterForm(QStringLiteral("frmWizGroup"), [] { return new frmWizGroup; });
    RegisterForm(QStringLiteral("frmWizKobetu"), [] { return new frmWizKobetu; });
    RegisterForm(QStringLiteral("frmWizKyoyo"), [] { return new frmWizKyoyo; });
    RegisterForm(QStringLiteral("frmWizShoyusha"), [] { return new frmWizShoyusha; });
}
