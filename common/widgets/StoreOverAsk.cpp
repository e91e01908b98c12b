/*
 * Takes down the application's stacked override cursors while a box is shown, then puts back as
 * many, each as a wait cursor whatever its shape was before.
 */
#include "common/widgets/StoreOverAsk.h"

#include "common/ChangedElsewhereBox.h"

#include <QApplication>

void WithoutHourglass(const std::function<void()>& show)
{
    int hourglasses = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++hourglasses;
    }
    show();
    for (int i = 0; i < hourglasses; ++i)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool AskStoreOver(const QString& machine)
{
    bool over = false;
    WithoutHourglass([&] { over = AskStoreOverChangeElsewhere(machine); });
    return over;
}
