#include "screens/general/RentRollScreen.h"

#include "platform/controls/SpreadGrid.h"
#include "screens/general/RentRollGrid.h"

#include <QPushButton>

RentRollScreen::~RentRollScreen()
{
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
}

void RentRollScreen::EndGrids()
{
    spread_.EndObject();
}
