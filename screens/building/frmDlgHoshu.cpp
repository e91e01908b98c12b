/*
 * Reuses the frmDlgHinto field and wording for the column F_HOSHU_KANRI.
 */
#include "screens/building/frmDlgHoshu.h"

frmDlgHoshu::frmDlgHoshu(QWidget* parent)
    : frmDlgHinto(QStringLiteral("frmDlgHoshu"), QStringLiteral("保守管理"), QStringLiteral("F_HOSHU_KANRI"), parent)
{
}
