#include "masters/PickListModel.h"

#include "document/MstCatalogue.h"
#include "document/MstLookup.h"
#include "document/SqlName.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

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
