/*
 * Gives RegisterForm a window name and a lambda that makes the window with new, for the value
 * screens and their two deduction dialogs. A class that serves several windows is registered in a
 * loop over its kinds, or once for each argument, and the lambda carries what tells the windows
 * apart. Names come from value::formName or from a literal; no window is constructed here.
 */
#include "screens/value/ValueForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/value/CostValueScreen.h"
#include "screens/value/H216ValueScreen.h"
#include "screens/value/IncomeValueScreen.h"
#include "screens/value/KojoDialogKind.h"
#include "screens/value/LandValueScreen.h"
#include "screens/value/NewFormatValueScreen.h"
#include "screens/value/KyoyoValueScreen.h"
#include "screens/value/KyoyoIncomeScreen.h"
#include "screens/value/frmDlgKojo.h"
#include "screens/value/frmH218.h"
#include "screens/value/frmH23.h"
#include "screens/value/frmH24.h"
#include "screens/value/frmH291.h"
#include "screens/value/frmH25.h"
#include "screens/value/frmH26.h"
#include "screens/value/frmH27.h"
#include "screens/value/frmH28.h"
#include "screens/value/frmH296.h"
#include "screens/value/frmH299.h"

void RegisterValueForms()
{
    // TainoKind() is called inside the lambda, so the dialog gets its kind when it is made and not
    // at registration.
    RegisterForm(QStringLiteral("frmDlgTaino"), [] { return new frmDlgKojo(TainoKind()); });
    RegisterForm(QStringLiteral("frmDlgSonotaKojo"), [] { return new frmDlgKojo(SonotaKojoKind()); });
    // The lambda copies kind, because the loop variable is gone by the time a stored factory runs
    // and a reference would dangle. formName answers frmH21 for a kind it has no case for, so a
    // kind added to these loops needs its own case there.
    for (ValueScreenKind kind : {ValueScreenKind::H21, ValueScreenKind::H295, ValueScreenKind::H217})
        RegisterForm(value::formName(kind), [kind] { return new CostValueScreen(kind); });
    for (ValueScreenKind kind : {ValueScreenKind::H293, ValueScreenKind::H294})
        RegisterForm(value::formName(kind), [kind] { return new LandValueScreen(kind); });
    for (ValueScreenKind kind : {ValueScreenKind::H211, ValueScreenKind::H298})
        RegisterForm(value::formName(kind), [kind] { return new KyoyoValueScreen(kind); });
    RegisterForm(value::formName(ValueScreenKind::H22), [] { return new IncomeValueScreen(ValueScreenKind::H22); });
    for (ValueScreenKind kind : {ValueScreenKind::H292, ValueScreenKind::H297})
        RegisterForm(value::formName(kind), [kind] { return new NewFormatValueScreen(kind); });
    RegisterForm(value::formName(ValueScreenKind::H216), [] { return new H216ValueScreen; });
    RegisterForm(value::formName(ValueScreenKind::H221), [] { return new KyoyoIncomeScreen(); });
    RegisterForm(QStringLiteral("frmH296"), [] { return new frmH296; });
    RegisterForm(QStringLiteral("frmH218"), [] { return new frmH218; });
    RegisterForm(QStringLiteral("frmH23"), [] { return new frmH23; });
    RegisterForm(QStringLiteral("frmH24"), [] { return new frmH24; });
    RegisterForm(QStringLiteral("frmH299"), [] { return new frmH299; });
    RegisterForm(QStringLiteral("frmH291"), [] { return new frmH291; });
    RegisterForm(QStringLiteral("frmH25"), [] { return new frmH25; });
    RegisterForm(QStringLiteral("frmH26"), [] { return new frmH26; });
    RegisterForm(QStringLiteral("frmH27"), [] { return new frmH27; });
    RegisterForm(QStringLiteral("frmH28"), [] { return new frmH28; });
}
