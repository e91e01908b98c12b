#pragma once

#include <QString>
#include <cstdint>

class PropertyTreeModel;
class QWidget;

// Opens the node's screen on the tree's report: the node made the session's
// current one (the navigation node "$NAVI" as node 0), then the screen's
// ShowForm, shown or hidden.
void ShowNodeScreen(QWidget* screen, const PropertyTreeModel& model, const QString& nodeKey, std::int32_t nodeCode,
                    bool show);
