#include "masters/PickListModel.h"

#include "document/MstCatalogue.h"
#include "document/MstLookup.h"
#include "document/SqlName.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

QString pickListText(const vb::Variant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

void PickListModel::LoadList(dao::Database* db, const QString& table, std::int32_t category, const QString& text,
                             std::int32_t column)
{
    if (table.isEmpty())
        return;
    table_ = table;
    category_ = category;
    std::vector<MstKind> catalogue;
    const std::int32_t count = GetMstCatalogue(catalogue);
    kindIndex_ = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        if (catalogue[static_cast<size_t>(i)].Table == table) {
            kindIndex_ = i;
            break;
        }
    }
    title_ = catalogue[static_cast<size_t>(kindIndex_)].Title;
    items_.clear();
    selected_ = -1;
    if (!db || !db->isOpen())
        return;

    dao::Recordset rs = db->openSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE F_KBN = ? ORDER BY F_ROW, F_CODE").arg(quotedPlainName(table)),
        {vb::Variant(category)});
    const bool era = table == QStringLiteral("T_WAREKI");
    const QString own = QStringLiteral("F_COL") + QString::number(column);
    for (; !rs.eof(); rs.moveNext()) {
        const QString col1 = pickListText(rs.value(QStringLiteral("F_COL1")));
        if (column > 0)
            items_ << pickListText(rs.value(own));
        else if (era)
            items_ << col1;
        else
            items_ << MstItemText(col1, pickListText(rs.value(QStringLiteral("F_COL2"))));
        // A list of one column puts that column into the field, so the field
        // holds what the row shows rather than its first column.
        if (!text.isEmpty() && (col1 == text || (column > 0 && items_.back() == text)))
            selected_ = static_cast<int>(items_.size()) - 1;
    }
}

void PickListModel::AddItem(dao::Database* db, const QString& word)
{
    if (db && db->isOpen() && !table_.isEmpty())
        AddMstItem(*db, table_, category_, word);
    LoadList(db, table_, category_, word, 0);
}

int PickListModel::ChosenIndex(int selected, int count)
{
    if (count <= 0)
        return -1;
    return selected >= 0 && selected < count ? selected : 0;
}

PickListRect PickListModel::Place(const PickListAnchor& a)
{
    std::int32_t x = a.x;
    std::int32_t y = a.y;
    PickListRect r;
    if (a.grid) {
        x += a.cellX;
        y += a.cellY;
        if (a.right)
            x += a.cellWidth;
        else
            y += a.cellHeight;
        r.width = a.cellWidth;
    } else {
        if (a.right)
            x += a.width;
        else
            y += a.height;
        r.width = a.width > kMinWidth ? a.width : kMinWidth;
    }
    r.height = kHeight;
    if (r.width < kMinWidth)
        r.width = kMinWidth;
    // A row cut at the edge cannot be told from its neighbours ("2-非線引都市計画区域").
    r.width = std::max(r.width, std::min(a.contentWidth, a.screenWidth));
    if (r.height < kMinHeight)
        r.height = kMinHeight;

    if (a.grid) {
        if (y + r.height > a.screenHeight)
            y = y - r.height - a.cellHeight;
    } else if (y + a.height > a.screenHeight - kBottomMargin) {
        y = y - r.height - a.height;
    }
    if (x + r.width > a.screenWidth)
        x = a.screenWidth - r.width;
    r.left = x;
    r.top = y;
    return r;
}

PickListRect PickListModel::KeepClear(const PickListRect& placed, std::int32_t fieldTop, const PickListClear& clear,
                                      std::int32_t screenWidth, std::int32_t screenHeight)
{
    const auto coversInput = [&clear](const PickListRect& r, bool besidesGrid) {
        for (const PickListRect& input : clear.inputs) {
            const bool ownGrid = besidesGrid && clear.hasGrid && input.left == clear.grid.left
                && input.top == clear.grid.top && input.width == clear.grid.width && input.height == clear.grid.height;
            if (!ownGrid && r.overlaps(input))
                return true;
        }
        return false;
    };
    if (clear.inputs.empty() || !coversInput(placed, false))
        return placed;
    PickListRect r;
    r.height = placed.height;
    r.top = std::max<std::int32_t>(0, std::min(fieldTop, screenHeight - r.height));
    // The inputs on the rows the list spans: beside them it covers none, and
    // stands nearer its field than beside every input of a tall window would.
    const PickListRect band{0, r.top, screenWidth, r.height};
    PickListRect inputs;
    bool any = false;
    for (const PickListRect& in : clear.inputs) {
        if (!in.overlaps(band))
            continue;
        if (!any) {
            inputs = in;
            any = true;
            continue;
        }
        const std::int32_t right = std::max(inputs.right(), in.right());
        const std::int32_t bottom = std::max(inputs.bottom(), in.bottom());
        inputs.left = std::min(inputs.left, in.left);
        inputs.top = std::min(inputs.top, in.top);
        inputs.width = right - inputs.left;
        inputs.height = bottom - inputs.top;
    }
    if (!any)
        inputs = PickListRect{placed.left, r.top, 0, 0};
    // A hair of room, so that rounding to pixels never lays the list on an edge.
    constexpr std::int32_t gap = 60;
    struct Side {
        std::int32_t edge;
        bool right;
    };
    std::vector<Side> sides;
    if (clear.ownWindow) {
        sides.push_back({clear.frame.right() + gap, true});
        sides.push_back({clear.frame.left - gap, false});
    }
    sides.push_back({inputs.right() + gap, true});
    sides.push_back({inputs.left - gap, false});
    // The first side with the room between the bounds that covers no input.
    const auto beside = [&](std::int32_t leftBound, std::int32_t rightBound, PickListRect& out) {
        for (const Side& side : sides) {
            const std::int32_t room = side.right ? rightBound - side.edge : side.edge - leftBound;
            r.width = std::min(placed.width, room);
            if (r.width < kMinWidth)
                continue;
            r.left = side.right ? side.edge : side.edge - r.width;
            if (!coversInput(r, false)) {
                out = r;
                return true;
            }
        }
        return false;
    };
    // A screen shares its window with other panes (the tree beside it): the
    // list stays over the screen while it has the room there.
    const std::int32_t leftBound = clear.ownWindow ? 0 : std::max<std::int32_t>(0, clear.frame.left);
    const std::int32_t rightBound = clear.ownWindow ? screenWidth : std::min(screenWidth, clear.frame.right());
    PickListRect out;
    if (beside(leftBound, rightBound, out))
        return out;
    // A grid's list below (or above) its cell, or at its side, over the
    // grid's other cells only, is beside the cell; past the screen it would
    // stand far from it.
    if (clear.hasGrid) {
        const auto fits = [&](const PickListRect& at) {
            return at.left >= leftBound && at.right() <= rightBound && !coversInput(at, true);
        };
        if (fits(placed))
            return placed;
        r.width = placed.width;
        for (const std::int32_t left : {clear.cell.right(), clear.cell.left - r.width}) {
            r.left = left;
            if (fits(r))
                return r;
        }
        // Whatever it covers, it stays by its cell.
        return placed;
    }
    if (clear.ownWindow || !beside(0, screenWidth, out))
        return placed;
    // Beside the inputs it would stand past the screen, over the panes beside
    // it, whose controls are another window's: it stays within the screen,
    // in the place nearest its field that covers none of the screen's inputs,
    // or else below its field.
    const PickListRect& field = clear.cell;
    const std::int32_t topBound = std::max<std::int32_t>(0, clear.frame.top);
    const std::int32_t bottomBound = std::min(screenHeight, clear.frame.bottom());
    constexpr std::int32_t step = 150;
    bool found = false;
    std::int64_t nearest = 0;
    PickListRect c{0, 0, placed.width, placed.height};
    // On steps from where it was placed, so that place itself is among them,
    // the first at or past the bound (placed above its field, it may have
    // started past the screen's top).
    const auto from = [](std::int32_t at, std::int32_t bound) {
        return at >= bound ? at - (at - bound) / step * step : at + (bound - at + step - 1) / step * step;
    };
    for (c.top = from(placed.top, topBound); c.bottom() <= bottomBound; c.top += step) {
        for (c.left = from(placed.left, leftBound); c.right() <= rightBound; c.left += step) {
            if (c.overlaps(field) || coversInput(c, false))
                continue;
            // Nearest the field first, then nearest where it was placed.
            const std::int64_t dx = std::max({0, c.left - field.right(), field.left - c.right()});
            const std::int64_t dy = std::max({0, c.top - field.bottom(), field.top - c.bottom()});
            const std::int64_t away = (dx + dy) * 100000 + std::abs(c.left - placed.left) + std::abs(c.top - placed.top);
            if (!found || away < nearest) {
                found = true;
                nearest = away;
                out = c;
            }
        }
    }
    if (found)
        return out;
    PickListRect within = placed;
    within.left = std::max(leftBound, std::min(placed.left, rightBound - placed.width));
    return within;
}
