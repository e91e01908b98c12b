#include "platform/controls/LabelEdit.h"

#include <QApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace ctl {

void finishLabelEdit(QTreeWidget& view, QTreeWidgetItem* item, const QString& oldText,
                     const std::function<void(QString& text, bool& cancel)>& decide)
{
    // A click elsewhere ends the edit with the focus already there; Enter
    // ends it with the focus still in the edit's box.
    QWidget* focus = QApplication::focusWidget();
    const bool fromBox = focus && view.isAncestorOf(focus);
    const QPointer<QTreeWidget> alive = &view;
    QString text = item->text(0);
    bool cancel = false;
    decide(text, cancel);
    if (!alive)
        return;
    {
        const QSignalBlocker block(&view);
        item->setText(0, cancel ? oldText : text);
    }
    if (fromBox && view.isVisible() && view.isEnabled())
        view.setFocus(Qt::OtherFocusReason);
}

}  // namespace ctl
