/*
 * Opens a window through its registered class name, so no header of it is needed here; when the
 * name is not registered, a status bar message takes its place.
 */
#include "screens/building/LeaseCall.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"

#include <QWidget>

void OpenLeaseRows(const QString& folder, std::int32_t report, std::int32_t node)
{
    const QString name = QStringLiteral("frmH41");
    if (!IsFormClassRegistered(name)) {
        PutStatusBar(QStringLiteral("賃貸借の内訳画面は使用できません。"));
        return;
    }
    QWidget* lease = NewFormByName(name);
    CallFormMethod(lease, "ShowForm", {folder, int(report), int(node)});
    ReleaseForm(lease);
}
