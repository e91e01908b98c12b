#pragma once

#include "platform/controls/TreeViewControl.h"

#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QTreeWidget>

namespace ctl {

// A tree of nodes addressed by key: text, image key, check box, bold and
// expanded state, label editing that the owner may cancel, full paths and
// navigation. Keys are unique; adding a taken key raises 35602.
class TreeView : public QTreeWidget, public TreeViewControl {
    Q_OBJECT
public:
    using Node = QTreeWidgetItem;
    enum class Relation { Last, First, Next, Previous, Child };

    explicit TreeView(QWidget* parent = nullptr);

    // The image list: image keys to pictures.
    void setImage(const QString& imageKey, const QIcon& icon) { images_.insert(imageKey, icon); }

    // Adds a node; without a relative it goes last at the top level. Raises 35601
    // for an unknown relative and 35602 for a key already in use.
    Node* addNode(const QString& relativeKey, Relation relation, const QString& key, const QString& text,
                  const QString& imageKey = QString());
    void removeNode(const QString& key);  // with its descendants
    void clearNodes();
    Node* node(const QString& key) const { return byKey_.value(key); }
    int nodeCount() const { return int(byKey_.size()); }

    static QString key(const Node* n);
    static QString imageKey(const Node* n);
    void setImageKey(Node* n, const QString& imageKey);
    static bool isBold(const Node* n);
    static void setBold(Node* n, bool bold);
    static bool isChecked(const Node* n);
    static void setChecked(Node* n, bool checked);

    void setCheckBoxes(bool on);
    bool checkBoxes() const { return checkBoxes_; }
    // Where the node's check box is drawn, in viewport coordinates; empty without one.
    QRect checkBoxRect(const Node* n) const;
    void setPathSeparator(const QString& separator) { separator_ = separator; }
    // The texts from the top node down to this one, joined by the separator ("\").
    QString fullPath(const Node* n) const;

    Node* selectedNode() const { return currentItem(); }
    // While nodeClick is raised for a node the keys moved to.
    bool choosingByKeys() const { return byKeys_; }
    void selectNode(Node* n);
    QString selectedNodeKey() const override;

    // Navigation: nullptr past the ends.
    static Node* parentNode(const Node* n) { return n ? n->parent() : nullptr; }
    static Node* firstChild(const Node* n) { return n && n->childCount() ? n->child(0) : nullptr; }
    static Node* lastChild(const Node* n) { return n && n->childCount() ? n->child(n->childCount() - 1) : nullptr; }
    Node* nextSibling(const Node* n) const;
    Node* previousSibling(const Node* n) const;
    Node* rootOf(const Node* n) const;

    // Label editing: on by default; the owner may cancel in the signals.
    void setLabelEdit(bool on) { labelEdit_ = on; }
    void startLabelEdit(Node* n = nullptr);

signals:
    // A node chosen by the user, by a click or by the keys.
    void nodeClick(QTreeWidgetItem* node);
    void nodeCheck(QTreeWidgetItem* node);
    // Before editing starts; setting cancel keeps the label unedited.
    void beforeLabelEdit(QTreeWidgetItem* node, bool& cancel);
    // After editing; setting cancel puts the old text back.
    void afterLabelEdit(QTreeWidgetItem* node, QString& newText, bool& cancel);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A click on a check box changes the check only: the selection stays and
    // no node is chosen.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void forget(Node* n);
    QHash<QString, Node*> byKey_;
    QHash<QString, QIcon> images_;
    QString separator_ = QStringLiteral("\\");
    bool checkBoxes_ = false;
    bool labelEdit_ = true;
    bool inEdit_ = false;
    bool byKeys_ = false;
    QString editOld_;
    QPersistentModelIndex checkPressed_;  // the check box the left button went down on
    bool eatRelease_ = false;             // the release of a double click's second press on a box
};

}  // namespace ctl
