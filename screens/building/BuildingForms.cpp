/*
 * Fills the window registry with one factory per building window, keyed by class name. Nothing is
 * built here: each lambda creates its window only when the registry calls it, and a fresh one on
 * every call. The call has to come before the first opening by name.
 */
#include "screens/building/BuildingForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/building/frmDlgChintai.h"
#include "screens/building/frmDlgGenYoto.h"
#include "screens/building/frmDlgHinto.h"
#include "screens/building/frmDlgHoshu.h"
#include "screens/building/frmDlgKanri.h"
#include "screens/building/frmDlgKanrihi.h"
#include "screens/building/frmDlgSetubi.h"
#include "screens/building/frmDlgSiyo.h"
#include "screens/building/frmDlgTateHinto.h"
#include "screens/building/frmH201.h"
#include "screens/building/frmH40.h"
#include "screens/building/frmH41.h"
#include "screens/building/frmH42.h"
#include "screens/building/frmH50.h"
#include "screens/building/frmH60.h"
#include "screens/building/frmH90.h"

void RegisterBuildingForms()
{
    // The string is the lookup key and has to match the name the callers open, letter for letter;
    // the compiler cannot check it against the class beside it. The factories pass no parent and
    // return a bare pointer, so whoever receives the window has to see to its lifetime.
    RegisterForm(QStringLiteral("frmDlgGenYoto"), [] { return new frmDlgGenYoto; });
    RegisterForm(QStringLiteral("frmDlgSiyo"), [] { return new frmDlgSiyo; });
    RegisterForm(QStringLiteral("frmDlgHinto"), [] { return new frmDlgHinto; });
    RegisterForm(QStringLiteral("frmDlgHoshu"), [] { return new frmDlgHoshu; });
    RegisterForm(QStringLiteral("frmDlgTateHinto"), [] { return new frmDlgTateHinto; });
    RegisterForm(QStringLiteral("frmDlgSetubi"), [] { return new frmDlgSetubi; });
    RegisterForm(QStringLiteral("frmDlgKanri"), [] { return new frmDlgKanri; });
    RegisterForm(QStringLiteral("frmDlgKanrihi"), [] { return new frmDlgKanrihi; });
    RegisterForm(QStringLiteral("frmDlgChintai"), [] { return new frmDlgChintai; });
    RegisterForm(QStringLiteral("frmH40"), [] { return new frmH40; });
    RegisterForm(QStringLiteral("frmH201"), [] { return new frmH201; });
    RegisterForm(QStringLiteral("frmH41"), [] { return new frmH41; });
    RegisterForm(QStringLiteral("frmH42"), [] { return new frmH42; });
    RegisterForm(QStringLiteral("frmH50"), [] { return new frmH50; });
    RegisterForm(QStringLiteral("frmH60"), [] { return new frmH60; });
    RegisterForm(QStringLiteral("frmH90"), [] { return new frmH90; });
}
