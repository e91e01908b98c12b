/*
 * Builds frmH25's window over frmH26Model with its own total captions.
 */
#include "screens/value/frmH26.h"
#include "platform/controls/SpreadGrid.h"

frmH26::frmH26(QWidget* parent)
    : frmH25(std::make_unique<frmH26Model>(), QStringLiteral("合　計"), QStringLiteral("円"), parent)
{
}
