/*
 * Fills a list view's picture table with standard icons, each under the text key that rows and the
 * sort header use to name it.
 */
#include "common/widgets/ItemListImages.h"

#include "platform/controls/ListView.h"

#include <QStyle>

void SetItemListImages(ctl::ListView& list)
{
    // The icons come from the list's own style, so they match the look that control has when this
    // runs.
    const QStyle* st = list.style();
    list.setImage(QStringLiteral("ID_HYOKA"), st->standardIcon(QStyle::SP_FileIcon));
    list.setImage(QStringLiteral("ID_MSTH01"), st->standardIcon(QStyle::SP_FileDialogListView));
    list.setImage(QStringLiteral("ID_MST"), st->standardIcon(QStyle::SP_FileDialogDetailedView));
    list.setImage(QStringLiteral("ID_MST_BUN"), st->standardIcon(QStyle::SP_FileDialogInfoView));
    list.setImage(QStringLiteral("ID_FOLDER"), st->standardIcon(QStyle::SP_DirIcon));
    // The sort column's header: ascending, descending.
    list.setImage(QStringLiteral("ID_ACE"), st->standardIcon(QStyle::SP_ArrowUp));
    list.setImage(QStringLiteral("ID_DEC"), st->standardIcon(QStyle::SP_ArrowDown));
}
