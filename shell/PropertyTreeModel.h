#pragma once

#include "document/UnitMachinery.h"
#include "platform/dao/Database.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One node of the property tree as the tree window shows it. Keys: "$NAVI" for
// the navigation node, "$" + F_CODE for the report, group and property nodes
// (empty until the tree is first written back), "STEP" + n + the parent's key
// for the step nodes. The image key tells the node's kind.
struct PropertyNode {
    QString key;
    QString text;
    QString image;
    bool checked = false;
    bool bold = false;
    bool expanded = true;
    PropertyNode* parent = nullptr;
    std::vector<std::unique_ptr<PropertyNode>> children;

    int indexInParent() const;
};

// Which buttons and menu entries a selected node allows.
struct PropertyMenuState {
    bool add = false, del = false, rename = false, option = false, open = false, copy = false, paste = false,
         recalc = false, up = false, down = false;
};

// What the property dialog is asked when a node is added beneath the selected
// one, or the refusal to show instead.
struct PropertyAddPlan {
    QString refusal;          // non-empty: show it, add nothing
    bool onReport = false;    // the report node: the "編集(&E)" menu comes first
    std::int32_t dialogKind = 0;
    std::int32_t format = -1; // the group's report format; -1 on the report node
    std::int32_t landFlag = 0;
};

// What the property dialog is asked to rename a node.
struct PropertyRenamePlan {
    QString refusal;
    std::int32_t kind = 0;
    QString title;
    std::int32_t landFlag = 0;  // -1 for a member lot
};

// The property tree of one report, without widgets: loading it from T_TREE,
// writing it back, the step nodes, the screen each node opens and the rules
// for adding, renaming, moving, deleting and checking nodes. The model holds
// its own connection to the folder's report database. Database failures raise
// vb::VbError; the window shows them.
class PropertyTreeModel {
public:
    PropertyTreeModel();
    ~PropertyTreeModel();

    // Opens the folder's report database (created when missing) and takes the
    // report; false when it cannot be opened. Sets the punctuation option from
    // the report's heading.
    bool open(const QString& folder, std::int32_t report);
    void close();
    bool isOpen() const;
    // A connection lost with the report (the share went away, or another
    // machine took the report over) only repeats its failure: once this
    // process has the report again, the model opens it anew. Nothing
    // otherwise; the opener says why when it cannot.
    void reconnect();
    dao::Database& database() { return db_; }
    const QString& folder() const { return folder_; }
    std::int32_t report() const { return report_; }

    // Builds the tree from the report's T_TREE rows in F_ROW order, with the
    // navigation node and the step nodes.
    void load();
    // Where another machine changed the report since the tree was read (the
    // file's mark compared now), the tree is read again: true when what it
    // shows changed with it. A tree written back from an older read would
    // undo that change.
    bool readAgainIfChangedElsewhere();
    void clear();
    // Writes every report, group and property node back to T_TREE in one
    // transaction and stamps the report's update time; new nodes get their code
    // and key. On a failure nothing is written, new nodes keep no key, and the
    // error reaches the caller. A unit whose valued machinery changed with the
    // tree has its stored value settled in the same transaction (UnitMachinery).
    void saveTree();

    const std::vector<std::unique_ptr<PropertyNode>>& topNodes() const { return top_; }
    PropertyNode* find(const QString& key) const;
    int nodeCount() const;
    PropertyNode* reportNode() const;
    // Every node, depth first, each before its children.
    std::vector<PropertyNode*> nodesInTreeOrder() const;

    static QString imageOfKind(std::int32_t kind);
    static std::int32_t ImageToKind(const QString& image);
    static bool isStepKey(const QString& key) { return key.startsWith(QLatin1String("STEP")); }
    // The node's code: the number after the first character of its key, for a
    // step node of its parent's key; 0 without one.
    static std::int32_t GetNodeBukkenCode(const PropertyNode* node);
    // The screen the node opens; "" for none.
    QString GetNodeFormName(const PropertyNode* node);

    // The node NextStep and PrevStep select and open; nullptr for an unknown key.
    PropertyNode* nextStepNode(const QString& key) const;
    PropertyNode* prevStepNode(const QString& key) const;

    // The buttons for a node; false for an image the table does not know.
    static bool menuState(const PropertyNode* node, PropertyMenuState& state);

    PropertyAddPlan planAdd(const PropertyNode* selected);
    // Adds the node the dialog answered ("kind,name") beneath the selected one,
    // writes the tree back and gives the new node (nullptr for an empty answer).
    PropertyNode* addNode(PropertyNode* selected, const QString& answer);

    // Inserts a checked, expanded node with the image and text as child `at` of
    // the parent (-1: last) and writes the tree back, which gives it its key;
    // after a failed write the node is not kept.
    PropertyNode* insertNode(PropertyNode* parent, int at, const QString& image, const QString& text);

    // Takes a node whose write-back was undone out of the tree, unwritten.
    void dropNode(PropertyNode* node);

    PropertyRenamePlan planRename(const PropertyNode* node) const;
    // The text keeps its part up to the first "："; the tree is written back.
    void rename(PropertyNode* node, const QString& name);

    bool canMove(const PropertyNode* node, bool up) const;
    // Moves the node with its subtree before its previous (after its next)
    // sibling and writes the tree back; false when it cannot move.
    bool move(PropertyNode* node, bool up);

    // "削除できません。" for the report and navigation nodes, else "".
    static QString deleteRefusal(const PropertyNode* node);
    // Deletes the subtree children first: each node's property data, the node,
    // and a write-back of the tree after each, one transaction per node.
    void deleteSubtree(PropertyNode* node);

    // Unchecking the report node is refused (false, it stays checked).
    // Unchecking another node unchecks its descendants. The tree is written back.
    bool setChecked(PropertyNode* node, bool checked);

    // The node has adopted settings of its own: the report node always, else its
    // T_OPTION row 1 with F_SAIYO_CHK not 0.
    bool hasOwnSettings(const PropertyNode* node);

    // The node's group (the nearest group at or above it); nullptr above the groups.
    static PropertyNode* groupOf(const PropertyNode* node);

private:
    // `before`: the units as they were before the caller's own change of the
    // database; nullptr to read them from the database first.
    void saveTree(const UnitMachinery::Units* before);
    PropertyNode* addChild(PropertyNode* parent, int at, const QString& key, const QString& text,
                           const QString& image);
    void addGroupSteps(PropertyNode* group, std::int32_t format, bool head, bool tail);
    void removeNode(PropertyNode* node);
    std::vector<std::unique_ptr<PropertyNode>>& siblingsOf(const PropertyNode* node);
    const std::vector<std::unique_ptr<PropertyNode>>& siblingsOf(const PropertyNode* node) const;
    std::int32_t groupFormat(const PropertyNode* node);

    dao::Database db_;
    QString folder_;
    std::int32_t report_ = 0;
    QString reportName_;
    std::vector<std::unique_ptr<PropertyNode>> top_;
    std::uint64_t readGeneration_ = 0;
};
