#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// Where the pick list goes, all in twips: the field's client area on the
// screen, for a grid the cell inside it, and the usable screen.
struct PickListAnchor {
    std::int32_t x = 0;  // field's top-left on the screen
    std::int32_t y = 0;
    std::int32_t width = 0;  // field's size
    std::int32_t height = 0;
    bool grid = false;
    std::int32_t cellX = 0;  // cell inside the grid
    std::int32_t cellY = 0;
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
    bool right = false;  // beside the field instead of below it
    std::int32_t contentWidth = 0;  // the window's width that shows its longest row whole
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
};

struct PickListRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    std::int32_t right() const { return left + width; }
    std::int32_t bottom() const { return top + height; }
    bool overlaps(const PickListRect& o) const
    {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
};

// What the list must leave clickable, in twips on the screen: the owner's
// inputs, and the owner's frame (a window of its own, or the part of a window
// a screen fills beside other panes). The list of a grid's cell may be laid
// over that grid's own cells (`grid`, one of the inputs) beside the cell
// rather than leave the owner's part.
struct PickListClear {
    bool ownWindow = false;
    PickListRect frame;
    std::vector<PickListRect> inputs;
    bool hasGrid = false;
    PickListRect grid;
    PickListRect cell;
};

// The pick list without its window: the rows of one category of one master
// kind, the selection the field's text gives, adding a typed word, and where
// the window goes beside the field.
class PickListModel {
public:
    static constexpr std::int32_t kHeight = 3240;
    static constexpr std::int32_t kMinWidth = 1900;
    static constexpr std::int32_t kMinHeight = 2500;
    // Room kept below a field before the list goes above it instead.
    static constexpr std::int32_t kBottomMargin = 3000;

    // Refills the items: every row of the category in F_ROW order; the last
    // row whose F_COL1 (with a column n > 0 also: whose F_COLn) equals the
    // text exactly is selected. Column 0 shows
    // F_COL1 and "-" F_COL2 (F_COL1 alone for an empty F_COL2 and for
    // T_WAREKI); column n > 0 shows F_COLn alone. An empty table name changes
    // nothing; without a database the list stays empty. The table, kind and
    // title are taken before the rows are read, so a failing read (a table the
    // database lacks) raises with them set and the items empty.
    void LoadList(dao::Database* db, const QString& table, std::int32_t category, const QString& text,
                  std::int32_t column);
    // Appends the word as the category's last row (unless empty or already
    // there) and reloads with the word selected. Raises as LoadList.
    void AddItem(dao::Database* db, const QString& word);

    const QString& Table() const { return table_; }
    std::int32_t Category() const { return category_; }
    // The kind's position in the master catalogue; 0 for a table outside it.
    std::int32_t KindIndex() const { return kindIndex_; }
    // The kind's title; "" outside the catalogue.
    const QString& Title() const { return title_; }
    const QStringList& Items() const { return items_; }
    // -1 when no row matched.
    int Selected() const { return selected_; }

    // The item OK and Enter choose: the selected one, else the first; -1
    // for an empty list.
    static int ChosenIndex(int selected, int count);
    // The window's place and size beside the field: the field's (the cell's)
    // width, at least the least width, widened to show its longest row
    // within the screen.
    static PickListRect Place(const PickListAnchor& a);
    // The place moved where it covers none of the owner's inputs: as placed
    // when it covers none; else at the field's height beside the owner's
    // frame (right, then left) when the owner is a window of its own, else
    // beside its inputs on the rows it spans (right, then left) within the
    // owner's part of the window, narrowed to the room there but never below
    // the least width; else, for a grid's cell, right or left of the cell at
    // its height where it covers nothing but that grid within the owner's
    // part, or else as placed (by its cell, whatever it covers); for any
    // other field beside the inputs past the owner's part; as placed when no
    // side has the room.
    static PickListRect KeepClear(const PickListRect& placed, std::int32_t fieldTop, const PickListClear& clear,
                                  std::int32_t screenWidth, std::int32_t screenHeight);

private:
    QString table_;
    std::int32_t category_ = 0;
    std::int32_t kindIndex_ = 0;
    QString title_;
    QStringList items_;
    int selected_ = -1;
};
