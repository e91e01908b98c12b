#pragma once

class QString;

namespace ctl {

// A tree view as the copy command sees it: the key of its selected node.
class TreeViewControl {
public:
    virtual ~TreeViewControl() = default;
    // "" when no node is selected.
    virtual QString selectedNodeKey() const = 0;
};

}  // namespace ctl
