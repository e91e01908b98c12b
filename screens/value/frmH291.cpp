#include "screens/value/frmH291.h"
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "screens/value/frmH291Model.h"

frmH291::frmH291(QWidget* parent) : frmH296(std::make_unique<frmH291Model>(), false, parent)
{
    // The reconciliation block's own row caption, as wide as the others.
    for (auto* l : Container()->canvas()->findChildren<ctl::Label*>())
        if (l->caption() == QStringLiteral("占有減価額(円)"))
            l->setFixedWidth(190);
}

frmH291Model& frmH291::H291()
{
    return static_cast<frmH291Model&>(Model());
}
