#include "common/widgets/StoreOverAsk.h"

#include "common/ChangedElsewhereBox.h"

#include <QApplication>

bool AskStoreOver(const QString& machine)
{
    int hourglasses = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++hourglasses;
    }
    const bool over = AskStoreOverChangeElsewhere(machine);
    for (int i = 0; i < hourglasses; ++i)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    return over;
}
