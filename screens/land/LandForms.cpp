/*
 * Makes the land screens available by name through the form registry. Each name is paired with a
 * small factory that creates a new form when called, so code that opens a screen needs its name
 * and not its header. The registration has to run before a screen is looked up by name.
 */
#include "screens/land/LandForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/land/frmDlgDoro.h"
#include "screens/land/frmDlgIchi.h"
#include "screens/land/frmDlgJiten.h"
#include "screens/land/frmDlgKakuti.h"
#include "screens/land/frmDlgKoho.h"
#include "screens/land/frmDlgKoho2.h"
#include "screens/land/frmDlgKoho3.h"
#include "screens/land/frmDlgKyokyu.h"
#include "screens/land/frmDlgRyuboku.h"
#include "screens/land/frmDlgSetumen.h"
#include "screens/land/frmDlgSizen.h"
#include "screens/land/frmDlgSizen2.h"
#include "screens/land/frmH34.h"
#include "screens/land/frmH20.h"
#include "screens/land/frmH30.h"
#include "screens/land/frmH32.h"
#include "screens/land/frmH33.h"
#include "screens/land/frmH80.h"
#include "screens/land/frmMstH01.h"

// A new screen needs its include above and a line here. The compiler does not compare the string
// with the class, so a misspelt name still builds and shows up only when the lookup fails. The
// factories pass no parent, and whoever calls one receives a plain pointer to the new form.
void RegisterLandForms()
{
    RegisterForm(QStringLiteral("frmDlgKyokyu"), [] { return new frmDlgKyokyu; });
    RegisterForm(QStringLiteral("frmDlgKakuti"), [] { return new frmDlgKakuti; });
    RegisterForm(QStringLiteral("frmDlgKoho"), [] { return new frmDlgKoho; });
    RegisterForm(QStringLiteral("frmDlgKoho2"), [] { return new frmDlgKoho2; });
    RegisterForm(QStringLiteral("frmDlgKoho3"), [] { return new frmDlgKoho3; });
    RegisterForm(QStringLiteral("frmDlgSetumen"), [] { return new frmDlgSetumen; });
    RegisterForm(QStringLiteral("frmDlgDoro"), [] { return new frmDlgDoro; });
    RegisterForm(QStringLiteral("frmDlgIchi"), [] { return new frmDlgIchi; });
    RegisterForm(QStringLiteral("frmDlgSizen"), [] { return new frmDlgSizen; });
    RegisterForm(QStringLiteral("frmDlgSizen2"), [] { return new frmDlgSizen2; });
    RegisterForm(QStringLiteral("frmDlgRyuboku"), [] { return new frmDlgRyuboku; });
    RegisterForm(QStringLiteral("frmH34"), [] { return new frmH34; });
    RegisterForm(QStringLiteral("frmDlgJiten"), [] { return new frmDlgJiten; });
    RegisterForm(QStringLiteral("frmH20"), [] { return new frmH20; });
    RegisterForm(QStringLiteral("frmH30"), [] { return new frmH30; });
    RegisterForm(QStringLiteral("frmH32"), [] { return new frmH32; });
    RegisterForm(QStringLiteral("frmH33"), [] { return new frmH33; });
    RegisterForm(QStringLiteral("frmH80"), [] { return new frmH80; });
    RegisterForm(QStringLiteral("frmMstH01"), [] { return new frmMstH01; });
}
