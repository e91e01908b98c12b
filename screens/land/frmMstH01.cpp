/*
 * Opens one master standard lot through HyojunScreen, passing property 1 whatever the caller
 * gives.
 */
#include "screens/land/frmMstH01.h"
#include "platform/controls/SpreadGrid.h"

#include <algorithm>

frmMstH01::frmMstH01(QWidget* parent)
    : HyojunScreen(true, QStringLiteral("frmMstH01"), QStringLiteral("標準画地ﾏｽﾀ"),
                   QStringLiteral("ホーム > 標準画地マスタ"), parent)
{
}

void frmMstH01::ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t /*lngBknCode*/,
                         int intStartPage)
{
    HyojunScreen::ShowForm(strFolder, lngCode, 1, true);
    // Pages count from 1, jump buttons from 0: page 3 gives 2, pages 0 and -4 give 0.
    sspJump_Click(std::max(intStartPage, 1) - 1);
}

void frmMstH01::ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t lngBknCode, bool /*blnShow*/)
{
    ShowForm(strFolder, lngCode, lngBknCode, 1);
}
