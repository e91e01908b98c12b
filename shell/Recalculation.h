#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class PropertyTreeModel;
struct PropertyNode;

// What the recalculation asks of the report screens, which live above it.
class RecalcScreens {
public:
    virtual ~RecalcScreens() = default;
    // Unloads every open report screen; each saves itself as it unloads.
    // False when a save could not reach the report (the user has been told why).
    virtual bool unloadAll() = 0;
    // Creates the screen by its window name, loads the node without showing it
    // and has it rebuild its texts (`CreateBun`, whose failures are ignored).
    // A screen that is not registered is passed over. False when the screen
    // could not read the report (the user has been told why). Other failures raise.
    virtual bool recalc(const QString& screen, const QString& nodeKey, std::int32_t nodeCode) = 0;
};

// Recalculates a subtree of the property tree: every node's screen is opened
// hidden, rebuilds its texts and is closed, which saves it. Children come
// before their node, so a group's value step reads what its properties stored
// and the report node, recalculated from its report node, comes last. A
// failure of one node shows the error box and the walk goes on; a screen
// that cannot have the report stops it there, after the one box that said so.
class Recalculation {
public:
    // (nodes done, nodes in all) after each node; false stops the walk there.
    // Every node done is saved whole, so a stopped walk leaves nothing half-written.
    using Progress = std::function<bool(int done, int total)>;

    Recalculation(PropertyTreeModel& model, RecalcScreens& screens, Progress progress = {});

    // `RecalcNode`: false when the progress callback stopped it, or the report could not be had (refused()).
    bool run(PropertyNode* node);
    bool refused() const { return refused_; }

    // The subtree in the order the walk visits it, each node after its children.
    static std::vector<PropertyNode*> order(PropertyNode* node);

private:
    PropertyTreeModel& model_;
    RecalcScreens& screens_;
    Progress progress_;
    bool refused_ = false;
};
