#include "screens/value/ValueForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/value/KojoDialogKind.h"
#include "screens/value/frmDlgKojo.h"

void RegisterValueForms()
{
    RegisterForm(QStringLiteral("frmDlgTaino"), [] { return new frmDlgKojo(TainoKind()); });
    RegisterForm(QStringLiteral("frmDlgSonotaKojo"), [] { return new frmDlgKojo(SonotaKojoKind()); });
}
