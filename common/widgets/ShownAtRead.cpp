#include "common/widgets/ShownAtRead.h"

void ShownAtRead::Take()
{
    shown_ = ListShownValues(window_);
}

bool ShownAtRead::Untouched() const
{
    return SameShownValues(ListShownValues(window_), shown_);
}
