/*
 * Finds the loaded report screens by class name and closes them, either all regardless of result
 * or one by one until one refuses. The leaving flag is set only on the second path.
 */
#include "common/widgets/ReportScreens.h"

#include "common/ScopedFlag.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"

#include <QString>
#include <QWidget>

// "frmH291" passes because "2" sorts before "9"; "frmHome" fails because "o" sorts after it, and
// so does "frmH991", being longer than the upper bound.
bool IsReportScreenName(const QString& name)
{
    // Character codes, not letter case or locale.
    return QString::compare(name, QLatin1String("frmH00"), Qt::CaseSensitive) >= 0
           && QString::compare(name, QLatin1String("frmH99"), Qt::CaseSensitive) <= 0;
}

namespace {

bool leaving = false;

}  // namespace

void UnloadReportScreens(QWidget* kept)
{
    for (QWidget* w : LoadedForms()) {
        if (!IsReportScreenName(FormClassName(w)))
            continue;
        if (w == kept)
            UnloadFormKept(w);
        else
            UnloadForm(w);
    }
}

bool LeaveReportScreens()
{
    // Screens closed before the refusing one stay closed.
    for (QWidget* w : LoadedForms())
        if (IsReportScreenName(FormClassName(w)) && !LeaveReportScreen(w))
            return false;
    return true;
}

bool LeaveReportScreen(QWidget* screen)
{
    const ScopedFlag now(leaving);
    return UnloadForm(screen);
}

bool LeavingReportScreens()
{
    return leaving;
}
