/*
 * Creates a dialog's two closing buttons and the row that holds them; the buttons belong to the
 * dialog, the row to whichever layout takes it.
 */
#include "screens/general/DialogButtons.h"

#include "common/widgets/CancelButton.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogButtons NewDialogButtons(QWidget* dialog, const QString& okText, int minWidth)
{
    DialogButtons out;
    out.ok = new QPushButton(okText, dialog);
    out.ok->setObjectName(QStringLiteral("cmdOK"));
    out.cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog);
    out.cancel->setObjectName(QStringLiteral("cmdCancel"));
    out.row = new QHBoxLayout;
    out.row->addStretch(1);
    for (QPushButton* b : {out.ok, out.cancel}) {
        // Buttons inside a QDialog are auto-default from the start and would answer Enter.
        b->setAutoDefault(false);
        b->setMinimumWidth(minWidth);
        out.row->addWidget(b);
    }
    SetCancelButton(dialog, out.cancel);
    return out;
}
