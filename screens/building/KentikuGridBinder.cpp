/*
 * Moves the construction-date table between KentikuGrid and the spread control. The model keeps
 * one column numbering for both building kinds; gridColumn and ModelColumn translate it to and
 * from the shared-use grid, which lacks some columns. Setup has to run first, with a model of the
 * same kind as later calls, since it fixes columns, heads, cell types and row defaults. Show then
 * writes formats and all cells, and Read takes a single edited cell back into the model.
 */
#include "screens/building/KentikuGridBinder.h"

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadRowDefaults.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"
#include "screens/building/core/KentikuGrid.h"

namespace {

using G = KentikuGrid;

// The layout gives sizes in units: a row height of 15 becomes 15 * 20 = 300 twips.
constexpr double kKentikuRowUnit = 20.0;   // twips per unit of row height
constexpr double kKentikuColUnit = 120.0;  // twips per unit of column width

const char* const kKentikuHeads[] = {
    "選択", "不詳区分", "日付種類", "和暦", "年", "月", "日", "約", "経過\n年数", "躯体割合\n(％)", "設備割合\n(％)",
    "増築構成\n割合(％)", "全耐用\n年数", "設備全\n耐用年数", "約", "経済的残存\n耐用年数", "設備経済的\n残存耐用年数",
    "経年減価\n(定額法)", "定率\n現価率", "追記文章"};
constexpr int kKentikuWidths[] = {500, 1300, 1200, 700, 550, 450, 450, 380, 700, 900, 900,
                                  900, 800, 900, 380, 1100, 1300, 1000, 900, 960};


bool isCombo(int c)
{
    return c == G::Sentaku || c == G::Fumei || c == G::DateType || c == G::Nengo;
}
// Both columns are missing from the shared-use grid, so callers reach this test only after a grid
// column of 0 has been ruled out.
bool isCheck(int c)
{
    return c == G::KeikaYaku || c == G::ZanzonYaku;
}

// The grid column of a model column: the shared-use grid has no 約 columns
// (0 there) and numbers the others on.
int gridColumn(const KentikuGrid& model, int c)
{
    return model.shared() ? G::sharedColumn(c) : c;
}

// Takes the model column, not the grid column. Two heads differ in the shared-use grid; the others
// come from the common table.
QString kentikuHead(const KentikuGrid& model, int c)
{
    if (model.shared() && c == G::Sentaku)
        return QStringLiteral("現価率\n計算");
    if (model.shared() && c == G::DateType)
        return QStringLiteral("(日付種類)");
    return QString::fromUtf8(kKentikuHeads[c - 1]);
}

}  // namespace

void KentikuGridBinder::Setup(const KentikuGrid& model)
{
    SpreadGrid* g = spread_.grid();
    // The last model column also ends the shared-use grid, so its number there is the column
    // count.
    spread_.setMaxCols(model.shared() ? G::sharedColumn(G::kColumns) : G::kColumns);
    for (int c = 1; c <= G::kColumns; ++c) {
        const int gc = gridColumn(model, c);
        // Column 0 is the row heading, so writing on without this check would overwrite it with a
        // missing column's head.
        if (gc == 0)
            continue;
        spread_.setCellText(gc, 0, vb::Variant(kentikuHead(model, c)));
        spread_.setColWidth(gc, model.shared() && c == G::Sentaku ? 800 : kKentikuWidths[c - 1]);
    }
    spread_.setColWidth(0, 600);
    spread_.setRowHeight(0, 600);
    // Sets a list on a whole column. The control takes the entries as one tab-separated string, so
    // no entry may contain a tab.
    auto combo = [&](int c, const QStringList& items) {
        g->setCol(gridColumn(model, c));
        g->setRow(spread::All);
        g->setCellType(spread::TypeComboBox);
        g->setTypeComboBoxList(items.join(QLatin1Char('\t')));
    };
    combo(G::Sentaku, {QStringLiteral("有"), QStringLiteral("無")});
    combo(G::Fumei, G::fumeiItems(model.shared()));
    combo(G::DateType, model.format(G::DateType).comboItems);
    combo(G::Nengo, model.format(G::Nengo).comboItems);
    if (!model.shared()) {
        for (int c : {int(G::KeikaYaku), int(G::ZanzonYaku)})
            spread_.SetupCellTypeCheck(c, -1, true);
    }
    spread_.SetupCellTypeEdit(gridColumn(model, G::Tuiki), -1, 0, 0, spread::CharSetAscii, spread::CaseDefault);
    // The defaults are kept by model column and have to be renumbered for the grid; those of
    // columns missing there are dropped.
    spread::RowDefaults shown;
    for (const auto& [c, data] : model.rowDefaults().cells())
        if (const int gc = gridColumn(model, c); gc > 0)
            shown.set(gc, data);
    spread::setRowDefaults(g, shown);
}

void KentikuGridBinder::Show(const KentikuGrid& model, const BuildingEngine::Layout& layout,
                             const QStringList& titles)
{
    SpreadGrid* g = spread_.grid();
    // The rows have to exist before the cells are written, and rows beyond the model's count
    // disappear.
    spread_.setMaxRows(model.rowCount());
    for (int c = 1; c <= G::kColumns; ++c) {
        const int gc = gridColumn(model, c);
        if (gc == 0)
            continue;
        // Formats, locks and colours are applied on every call because the model can change them
        // between calls.
        if (G::isNumberColumn(c)) {
            const G::ColumnFormat& f = model.format(c);
            spread_.SetupCellTypeFloat(gc, -1, 1, vb::CStr(f.maxValue), vb::CStr(f.minValue),
                                       static_cast<std::int16_t>(f.decimals), false, f.separator);
            spread_.setCellLock(gc, -1, f.locked);
            spread_.setCellForeColor(gc, -1, f.foreColor);
        }
        g->setColHidden(gc, model.hidden(c));
    }
    for (int r = 1; r <= model.rowCount(); ++r) {
        // Rows without a title get an empty heading, which clears one left from an earlier call.
        spread_.setCellText(0, r, vb::Variant(r <= titles.size() ? titles[r - 1] : QString()));
        for (int c = 1; c <= G::kColumns; ++c) {
            const int gc = gridColumn(model, c);
            if (gc == 0)
                continue;
            const QString data = model.data(c, r);
            // The model holds the list index as text, not the wording: "2" selects the third
            // entry, an empty text selects none.
            if (c == G::Fumei) {
                spread_.setCellCboSelIndex(gc, r, static_cast<std::int16_t>(data.isEmpty() ? -1 : data.toInt()));
            } else if (isCheck(c)) {
                spread_.setCellValue(gc, r, vb::Variant(data == QLatin1String("1") ? 1 : 0));
            } else {
                spread_.setCellText(gc, r, vb::Variant(data));
            }
        }
        spread_.setRowHeight(r, static_cast<std::int32_t>(layout.rowHeight * kKentikuRowUnit));
    }
    // Set here and not in Setup because the width comes from the layout of the current call.
    spread_.setColWidth(gridColumn(model, G::Tuiki), static_cast<std::int32_t>(layout.tuikiWidth * kKentikuColUnit));
}

int KentikuGridBinder::ModelColumn(const KentikuGrid& model, int gridCol)
{
    // Headings and other positions below 1 are no model columns and pass through unchanged.
    if (gridCol < 1)
        return gridCol;
    return model.shared() ? G::buildingColumn(gridCol) : gridCol;
}

// Takes a model column, so a grid position has to go through ModelColumn first. Positions outside
// the model, and columns the grid lacks, leave the model untouched.
void KentikuGridBinder::Read(KentikuGrid& model, int col, int row) const
{
    if (col < 1 || col > G::kColumns || row < 1 || row > model.rowCount())
        return;
    const int gc = gridColumn(model, col);
    if (gc == 0)
        return;
    // Mirrors the three cases of Show: an index as text or empty, "1" or "0" for a check box,
    // otherwise the text. A number shown as "1,200" is stored as "1200".
    if (col == G::Fumei) {
        const int i = spread_.CellCboSelIndex(gc, row);
        model.setData(col, row, i < 0 ? QString() : QString::number(i));
    } else if (isCheck(col)) {
        model.setData(col, row, spread_.CellValue(gc, row) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (isCombo(col) || col == G::Tuiki) {
        model.setData(col, row, spread_.CellText(gc, row));
    } else {
        // Numbers as the grid keeps them, without the thousands separator.
        model.setData(col, row, spread_.CellText(gc, row).remove(QLatin1Char(',')));
    }
}

QString KentikuGridBinder::TextOnlyNote()
{
    return QStringLiteral("すべて「4-追記文章のみ」の場合、現価率は「その他」のみ採用可");
}
