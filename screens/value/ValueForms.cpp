#include "screens/value/ValueForms.h"

#include "common/widgets/FormRegistry.h"
#include "screens/value/KojoDialogSpec.h"
#include "screens/value/frmDlgKojo.h"

void RegisterValueForms()
{
    RegisterForm(QStringLiteral("frmDlgTaino"), [] { return new frmDlgKojo(TainoSpec()); });
    RegisterForm(QStringLiteral("frmDlgSonotaKojo"), [] { return new frmDlgKojo(SonotaKojoSpec()); });
}
