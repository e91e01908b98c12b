/*
 * Flattens a subtree into a children-first list, then takes each node through one cycle: close the
 * open screens, recalculate its own, close again so that it saves. A vb::VbError costs only its
 * own node, while a screen call giving false ends the walk.
 */
#include "shell/Recalculation.h"

#include "common/ErrorBoxes.h"
#include "platform/vb/VbError.h"
#include "shell/PropertyTreeModel.h"

namespace {

void appendChildrenFirst(PropertyNode* node, std::vector<PropertyNode*>& out)
{
    for (const auto& c : node->children)
        appendChildrenFirst(c.get(), out);
    // A group with properties A and B yields A, B, group.
    out.push_back(node);
}

}  // namespace

Recalculation::Recalculation(PropertyTreeModel& model, RecalcScreens& screens, Progress progress)
    : model_(model), screens_(screens), progress_(std::move(progress))
{
}

std::vector<PropertyNode*> Recalculation::order(PropertyNode* node)
{
    std::vector<PropertyNode*> out;
    if (node)
        appendChildrenFirst(node, out);
    return out;
}

bool Recalculation::run(PropertyNode* node)
{
    refused_ = false;
    // These are raw pointers into the tree, so no node may be deleted until the walk ends.
    const std::vector<PropertyNode*> nodes = order(node);
    const int total = int(nodes.size());
    for (int i = 0; i < total; ++i) {
        PropertyNode* n = nodes[std::size_t(i)];
        try {
            const QString screen = model_.GetNodeFormName(n);
            bool had = true;
            if (!screen.isEmpty())
                had = screens_.unloadAll() && screens_.recalc(screen, n->key, PropertyTreeModel::GetNodeBukkenCode(n));
            // Also for a node without a screen: nothing stays open between nodes.
            had = screens_.unloadAll() && had;
            if (!had) {
                refused_ = true;
                return false;
            }
        } catch (const vb::VbError& e) {
            ShowErrMsg(e);
        }
        // A failed node counts as done too; with 5 nodes the last call is (5, 5).
        if (progress_ && !progress_(i + 1, total))
            return false;
    }
    return true;
}
