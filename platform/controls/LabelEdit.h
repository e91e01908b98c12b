#pragma once

#include <functional>

class QString;
class QTreeWidget;
class QTreeWidgetItem;

namespace ctl {

// Ends the label edit of a tree or list view's item once its text is in:
// `decide` may change the text or cancel it (the old text comes back). An
// edit ended from its own box (Enter) leaves the focus on the view, also when
// the decision showed a box, which gives the focus back to the edit's box
// that is closing: the next command or name then reaches the row.
void finishLabelEdit(QTreeWidget& view, QTreeWidgetItem* item, const QString& oldText,
                     const std::function<void(QString& text, bool& cancel)>& decide);

}  // namespace ctl
