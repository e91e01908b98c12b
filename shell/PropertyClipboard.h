#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class PropertyTreeModel;
struct PropertyNode;

// Copy and paste of groups and properties through the clipboard, between the
// same or other reports and data folders. The text: a header
// "QUELBO_BKN,<folder>,<report code>" whose folder is always quoted (a folder
// may hold ","), then one line "key,text,image,parent key" per node, the
// copied node first, depth first; lines end in CR LF, the last one without.
class PropertyClipboard {
public:
    static QString copyText(const QString& folder, std::int32_t report, const PropertyNode* node);

    // Whether a line of this image may be pasted on the selected node.
    static bool fits(const QString& image, const PropertyNode* selected);

    // Pastes the text under the selected node of the model: each line a new
    // node (before STEP6 on a group, else the last child of the selected node),
    // the tree written back, then the property's stored data copied from the
    // source report. Lines with fewer than three fields are ignored. Refusals
    // go through the message service and end the paste; what was pasted
    // before stays, written back. Gives the key of the last node pasted once
    // every line was handled, else "". Database failures raise, with the nodes
    // pasted before written back. `beforeChange` runs once, just before the
    // first line changes the tree or the data; when it gives false the paste
    // ends there, nothing changed (it has said why).
    static QString paste(PropertyTreeModel& model, PropertyNode* selected, const QString& text,
                         const std::function<bool()>& beforeChange = {});
};
