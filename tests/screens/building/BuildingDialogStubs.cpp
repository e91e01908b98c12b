#include "BuildingDialogStubs.h"

namespace building_stubs {

void Reset()
{
    LandList::seen.clear();
    LandList::result.clear();
    Siyo::result.clear();
    Siyo::seenKind = -1;
    Kobetu::kinds.clear();
    Kobetu::caseCounts.clear();
    Kobetu::answer.clear();
}

}  // namespace building_stubs
