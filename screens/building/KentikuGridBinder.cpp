#include "screens/building/KentikuGridBinder.h"

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbRuntime.h"
#include "screens/building/core/KentikuGrid.h"

namespace {

using G = KentikuGrid;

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
bool isCheck(int c)
{
    return c == G::KeikaYaku || c == G::ZanzonYaku;
}

}  // namespace

void KentikuGridBinder::Setup(const KentikuGrid& model)
{
    SpreadGrid* g = spread_.grid();
    spread_.setMaxCols(G::kColumns);
    for (int c = 1; c <= G::kColumns; ++c) {
        spread_.setCellText(c, 0, vb::Variant(QString::fromUtf8(kKentikuHeads[c - 1])));
        spread_.setColWidth(c, kKentikuWidths[c - 1]);
    }
    spread_.setColWidth(0, 600);
    spread_.setRowHeight(0, 600);
    auto combo = [&](int c, const QStringList& items) {
        g->setCol(c);
        g->setRow(spread::All);
        g->setCellType(spread::TypeComboBox);
        g->setTypeComboBoxList(items.join(QLatin1Char('\t')));
    };
    combo(G::Sentaku, {QStringLiteral("有"), QStringLiteral("無")});
    combo(G::Fumei, G::fumeiItems(model.shared()));
    combo(G::DateType, model.format(G::DateType).comboItems);
    combo(G::Nengo, model.format(G::Nengo).comboItems);
    for (int c : {int(G::KeikaYaku), int(G::ZanzonYaku)})
        spread_.SetupCellTypeCheck(c, -1, true);
    spread_.SetupCellTypeEdit(G::Tuiki, -1, 0, 0, 0, 1);
}

void KentikuGridBinder::Show(const KentikuGrid& model, const BuildingEngine::Layout& layout,
                             const QStringList& titles)
{
    SpreadGrid* g = spread_.grid();
    spread_.setMaxRows(model.rowCount());
    for (int c = 1; c <= G::kColumns; ++c) {
        if (G::isNumberColumn(c)) {
            const G::ColumnFormat& f = model.format(c);
            spread_.SetupCellTypeFloat(c, -1, 1, vb::CStr(f.maxValue), vb::CStr(f.minValue),
                                       static_cast<std::int16_t>(f.decimals), false, f.separator);
            spread_.setCellLock(c, -1, f.locked);
            spread_.setCellForeColor(c, -1, f.foreColor);
        }
        g->setColHidden(c, model.hidden(c));
    }
    for (int r = 1; r <= model.rowCount(); ++r) {
        spread_.setCellText(0, r, vb::Variant(r <= titles.size() ? titles[r - 1] : QString()));
        for (int c = 1; c <= G::kColumns; ++c) {
            const QString data = model.data(c, r);
            if (c == G::Fumei) {
                spread_.setCellCboSelIndex(c, r, static_cast<std::int16_t>(data.isEmpty() ? -1 : data.toInt()));
            } else if (isCheck(c)) {
                spread_.setCellValue(c, r, vb::Variant(data == QLatin1String("1") ? 1 : 0));
            } else {
                spread_.setCellText(c, r, vb::Variant(data));
            }
        }
        spread_.setRowHeight(r, static_cast<std::int32_t>(layout.rowHeight * kKentikuRowUnit));
    }
    spread_.setColWidth(G::Tuiki, static_cast<std::int32_t>(layout.tuikiWidth * kKentikuColUnit));
}

void KentikuGridBinder::Read(KentikuGrid& model, int col, int row) const
{
    if (col < 1 || col > G::kColumns || row < 1 || row > model.rowCount())
        return;
    if (col == G::Fumei) {
        const int i = spread_.CellCboSelIndex(col, row);
        model.setData(col, row, i < 0 ? QString() : QString::number(i));
    } else if (isCheck(col)) {
        model.setData(col, row, spread_.CellValue(col, row) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (isCombo(col) || col == G::Tuiki) {
        model.setData(col, row, spread_.CellText(col, row));
    } else {
        // Numbers as the grid keeps them, without the thousands separator.
        model.setData(col, row, spread_.CellText(col, row).remove(QLatin1Char(',')));
    }
}
