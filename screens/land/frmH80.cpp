/*
 * Gives HyojunScreen the standard-lot screen's names and address; all behaviour is inherited.
 */
#include "screens/land/frmH80.h"
#include "platform/controls/SpreadGrid.h"

frmH80::frmH80(QWidget* parent)
    : HyojunScreen(false, QStringLiteral("frmH80"), QStringLiteral("標準画地"),
                   QStringLiteral("ホーム > 評価書 > 標準画地"), parent)
{
}
