#pragma once

#include <QListWidget>

namespace ctl {

// A list box of code texts. Lists are not part of the Enter order, and Enter
// in a list does not move the focus.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void addItemText(const QString& text) { addItem(text); }
    // -1 when nothing is selected; setting it outside -1..count-1 raises 380.
    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    int listCount() const { return count(); }
    QString list(int i) const;
    // The selected item's text; "" when none.
    QString text() const;
    int listItemData(int i) const;
    void setListItemData(int i, int data);

signals:
    // The selected item changed, by the user or by the program.
    void click();
    void dblClick();
    void gotFocus();
    void lostFocus();
    void keyPress(int& keyAscii);

protected:
    // The row that shows as current is the selected one.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace ctl
