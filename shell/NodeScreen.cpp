/*
 * Makes a node the session's current one, then opens its screen: by a direct call for a
 * ReportScreen, by method name for other widgets.
 */
#include "shell/NodeScreen.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/ReportScreen.h"
#include "document/DocumentSession.h"
#include "shell/PropertyTreeModel.h"

#include <QVariantList>

void ShowNodeScreen(QWidget* screen, const PropertyTreeModel& model, const QString& nodeKey, std::int32_t nodeCode,
                    bool show)
{
    const bool navigation = nodeKey == QLatin1String("$NAVI");
    DocumentSession::instance().setCurrentNode(navigation ? 0 : nodeCode, nodeKey);
    if (ReportScreen* s = AsReportScreen(screen)) {
        if (!show)
            s->WillStayHidden();
        s->ShowForm(model.folder(), model.report(), navigation ? 0 : nodeCode, show);
        return;
    }
    QVariantList args{model.folder(), model.report()};
    // Arguments go by position: a hidden node 12 gets folder, report, 12, false, and a hidden
    // navigation screen gets folder, report, false.
    if (!navigation)
        args << nodeCode;
    if (!show)
        args << false;
    CallFormMethod(screen, "ShowForm", args);
}
