#pragma once

#include "platform/controls/ListViewControl.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

namespace ctl {

// A list view in report mode: items with key, text, tag, icon and sub-items;
// columns with key, title, width in twips and a header icon; sorting by a
// column; check boxes; multi-select; ghosted items; label editing of the
// first column that the owner may cancel. Item indexes are 1-based.
class ListView : public QTreeWidget, public ListViewControl {
    Q_OBJECT
public:
    using Item = QTreeWidgetItem;

    explicit ListView(QWidget* parent = nullptr);

    void setImage(const QString& iconKey, const QIcon& icon) { images_.insert(iconKey, icon); }
    QIcon image(const QString& iconKey) const { return images_.value(iconKey); }

    // Columns.
    void addColumn(const QString& key, const QString& title, double widthTwips, const QString& iconKey = QString());
    void clearColumns();
    int columnIndex(const QString& key) const;  // 0-based; -1 when unknown
    // The column's own width: the last column, stretched to the list's edge,
    // gives the width it was set to.
    double columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, double twips);
    void setHideColumnHeaders(bool hide) { setHeaderHidden(hide); }

    // Items; a key already in use raises 35602.
    Item* addItem(const QString& key, const QString& text, const QString& iconKey = QString());
    void removeItem(const QString& key);
    void clearItems();
    Item* item(const QString& key) const { return byKey_.value(key); }
    Item* itemAt(int index) const { return topLevelItem(index - 1); }  // 1-based
    int itemCount() const { return topLevelItemCount(); }

    static QString key(const Item* i);
    static QString tag(const Item* i);
    static void setTag(Item* i, const QString& tag);
    static QString iconKey(const Item* i);
    void setIconKey(Item* i, const QString& iconKey);
    // Sub-item n (1 = second column).
    static QString subItem(const Item* i, int n) { return i->text(n); }
    static void setSubItem(Item* i, int n, const QString& text) { i->setText(n, text); }
    static bool isGhosted(const Item* i);
    void setGhosted(Item* i, bool ghosted);
    static bool isChecked(const Item* i);
    static void setChecked(Item* i, bool checked);

    void setCheckBoxes(bool on);
    void setMultiSelect(bool on);
    // Sorting by a 0-based column; off keeps the order of adding.
    void setSorted(bool on, int column = 0, Qt::SortOrder order = Qt::AscendingOrder);

    void setLabelEdit(bool on) { labelEdit_ = on; }
    void startLabelEdit(Item* i = nullptr);
    // The most characters the label editor takes; 0 for no limit.
    void setLabelMaxLength(int length) { labelMaxLength_ = length; }

    // ListViewControl.
    bool hasColumnHeaders() const override { return !isHeaderHidden(); }
    int columnCount() const override { return QTreeWidget::columnCount(); }
    QList<ListViewControl::Item> selectedItems() const override;

signals:
    void columnClick(int column);
    void itemCheck(QTreeWidgetItem* item);
    void beforeLabelEdit(QTreeWidgetItem* item, bool& cancel);
    void afterLabelEdit(QTreeWidgetItem* item, QString& newText, bool& cancel);

protected:
    // With one row at a time, the row that shows as current is the selected one.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    bool isStretchedColumn(int column) const;

    QHash<QString, Item*> byKey_;
    QHash<QString, QIcon> images_;
    QStringList columnKeys_;
    QList<double> ownTwips_;  // each column's width as last set, stretch aside
    bool checkBoxes_ = false;
    bool labelEdit_ = true;
    int labelMaxLength_ = 0;
    bool inEdit_ = false;
    QString editOld_;
};

}  // namespace ctl
