#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The DCF screen's eight pages: page button, menu sentence, sections (with
// their headings and grids), jump captions and the base section each jump
// counts from, the sections and grids a resize widens. Without widgets.
struct DcfSection {
    int number = 0;
    QString heading;
    int grid = 0;  // 0 none
};

struct DcfPage {
    QString button;
    QString sentence;
    std::vector<DcfSection> sections;
    QStringList jumps;  // by panel index; "" for a panel the page does not show
    int base = 0;
    bool widened = true;  // sections and grids follow the container's width
};

class DcfPages {
public:
    static constexpr int kPageCount = 8;
    static constexpr int kSectionCount = 29;
    static constexpr int kGridCount = 22;  // grid 0 lies in the menu pane
    static constexpr int kJumpCount = 8;

    // Page k from 1.
    static const DcfPage& Page(int k);
    // The page that holds a section (0 none).
    static int PageOfSection(int section);
    // The section that holds a grid (0 none).
    static int SectionOfGrid(int grid);
    // The jump panel of a section on its page (section - base), -1 for none.
    static int JumpOfSection(int section);
    // Panels 0 .. highest with a caption, each at the right edge of the one
    // shown before it: the left of each panel given its width, -1 for hidden.
    static std::vector<int> JumpLefts(int k, int panelWidth);
};
