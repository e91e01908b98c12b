#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The main window's tools: every tool once, with its caption and kind, and the
// bars and menus that show them. The window builds one action per tool from
// these tables, so a tool hidden or checked is so on every bar and menu.

enum class ToolKind {
    Button,  // a command
    State,   // a command with a checked state
    Menu,    // holds further tools; clicking it sends no command
    Label,   // text on a bar, sends no command
    Edit,    // the address box, sends no command
};

struct ToolDef {
    const char* id;
    const char* caption;
    ToolKind kind;
};

// A bar or menu and its tools in display order; "|" separates groups.
struct ToolLayout {
    const char* container;  // a toolbar caption or a menu tool's identifier
    bool toolbar;
    const char* tools;      // identifiers separated by ","
};

const std::vector<ToolDef>& MainToolTable();
const std::vector<ToolLayout>& MainToolLayouts();
