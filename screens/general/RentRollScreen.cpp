/*
 * Attaches the spread wrapper to the grid, then starts the roll on it, and releases the wrapper
 * when the grids end or the screen is destroyed.
 */
#include "screens/general/RentRollScreen.h"

#include "platform/controls/SSPanel.h"

#include <QEvent>
#include <QFont>

#include "platform/controls/SpreadGrid.h"
#include "screens/general/RentRollGrid.h"

#include <QPushButton>

RentRollScreen::~RentRollScreen()
{
    // Released while the child widgets still exist: ~QWidget deletes them only after this body has
    // run.
    spread_.EndObject();
}

QPushButton* RentRollScreen::CSCmdBtn2(int index) const
{
    switch (index) {
    case 1:
        return insert_;
    case 2:
        return copy_;
    case 7:
        return delete_;
    default:
        return nullptr;
    }
}

void RentRollScreen::StartGrids()
{
    spread_.StartObject(grid_);
    roll_->Start();
    // Qt keeps one entry per filter object, so starting the grids again does not double the
    // handling.
    for (ctl::SSPanel* jump : findChildren<ctl::SSPanel*>(QStringLiteral("sspJump")))
        jump->installEventFilter(this);
}

bool RentRollScreen::eventFilter(QObject* watched, QEvent* e)
{
    if ((e->type() == QEvent::Enter || e->type() == QEvent::Leave) && watched->objectName() == QLatin1String("sspJump")) {
        if (auto* jump = qobject_cast<ctl::SSPanel*>(watched)) {
            QFont f = jump->font();
            f.setBold(e->type() == QEvent::Enter);
            jump->setFont(f);
        }
    }
    return ModalReportScreen::eventFilter(watched, e);
}

void RentRollScreen::EndGrids()
{
    spread_.EndObject();
}
