/*
 * Describes and serves the block in which the cost price total and the comparison price total are
 * weighted into one adjusted price. Fields defines the number boxes, Items places them with their
 * captions in one of two layouts, and Steps says which recalculation an edit starts. Reconcile
 * computes box 32 from the totals and weights, and AlignCaptions evens out the widths once the
 * widgets exist. The caption texts link Items to AlignCaptions, which finds the block's labels by
 * them.
 */
#include "screens/value/ManChoseiBlock.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "screens/value/ManCalc.h"
#include "screens/value/ManValueModel.h"

#include <QWidget>

#include <algorithm>
#include <iterator>

using D = ManScreenDesc;

namespace {

// Given both to the row captions and to the empty caption in the heads' line, so that the heads
// begin where the boxes do.
constexpr int kChoseiCaptionWidth = 190;
constexpr int kChoseiHeadWidth = 186;
// The third head stands over (32) and (33) when they close the two rows.
const QString kChoseiHeads[] = {QStringLiteral("価格合計"), QStringLiteral("重視比率"), QStringLiteral("調整後合計価格")};
const QString kChoseiRows[] = {QStringLiteral("積算価格"), QStringLiteral("比準価格"),
                               QStringLiteral("調整後合計価格"), QStringLiteral("評価額")};

}  // namespace

std::vector<D::Field> ManChoseiBlock::Fields(const Style& style)
{
    const char* kWeight = "【重視比率】　数値を入力　積算：比準で２：１等のウエイトを入力";
    std::vector<D::Field> fields{
        D::Field::Number(17, QStringLiteral("F_SEKISAN_TOTAL"), "【積算価格合計】　上表の積算価格合計", true,
                     style.priceFormat),
        D::Field::Number(18, QStringLiteral("F_HIJUN_TOTAL"), "【比準価格合計】　比準価格の表の比準価格合計", true,
                     style.priceFormat),
        D::Field::Number(28, QStringLiteral("F_SEKISAN_KAJU"), kWeight, false, style.weightFormat),
        D::Field::Number(31, style.hijunWeightColumn, kWeight, false, style.weightFormat),
        D::Field::Number(32, QStringLiteral("F_CHOSEI_SISAN_KAKAKU"),
                     "【調整後合計価格】　（積算価格×積算比率／比率合計）＋（比準価格×比準比率／比率合計）", true,
                     style.priceFormat),
        D::Field::Number(33, QStringLiteral("F_CHOSEI_KAKAKU"), "【評価額】　評価額を手入力", false, style.priceFormat),
    };
    // The limit applies to the two weight boxes only; the price boxes keep the field's default.
    for (D::Field& f : fields)
        if (f.index == 28 || f.index == 31)
            f.limit = style.weightLimit;
    return fields;
}

std::vector<D::Item> ManChoseiBlock::Items(const Style& style)
{
    using I = D::Item;
    const std::vector<D::Field> fields = Fields(style);
    const auto caption = [](const QString& text, bool sameLine) { return I{I::Kind::Caption, 0, text, 0, sameLine}; };
    // Takes the column name from Fields, so a style's own name for the comparison weight reaches
    // the layout as well. An index that Fields lacks would give a default item.
    const auto number = [&](int index) {
        for (const D::Field& f : fields)
            if (f.index == index)
                return I{I::Kind::Field, index, f.column, 0, true};
        return I{};
    };
    // The empty caption fills the corner above the row captions. AlignCaptions counts on it to
    // recognize this line, so the two have to change together.
    std::vector<I> items{caption(QString(), false), caption(kChoseiHeads[0], true), caption(kChoseiHeads[1], true)};
    if (style.layout == Layout::InRows)
        items.push_back(caption(kChoseiHeads[2], true));
    // Each caption passed with false opens a new line, and the boxes after it join that line.
    // InRows closes the first line with 32 and the second with 33.
    items.insert(items.end(), {caption(kChoseiRows[0], false), number(17), number(28)});
    if (style.layout == Layout::InRows)
        items.push_back(number(32));
    items.insert(items.end(), {caption(kChoseiRows[1], false), number(18), number(31)});
    if (style.layout == Layout::InRows) {
        items.push_back(number(33));
        return items;
    }
    // In the other layout the adjusted price and the appraised value have no head above them, so
    // each gets a line and a caption of its own.
    items.insert(items.end(), {caption(kChoseiRows[2], false), number(32), caption(kChoseiRows[3], false), number(33)});
    return items;
}

std::map<int, D::Step> ManChoseiBlock::Steps()
{
    // A changed weight redoes the reconciliation step, whereas a typed 33 goes straight to the
    // rows, so the reconciliation does not run over it.
    return {{28, D::Step::Chosei}, {31, D::Step::Chosei}, {33, D::Step::Rows}};
}

double ManChoseiBlock::Reconcile(ManValueModel& m)
{
    // Each pair is weight first, then price; swapped, it would still compile. Totals of 9000 and
    // 6000 at weights 2 and 1 give 8000. With both weights 0 the result is 0, and box 32 is set to
    // that.
    const double v = ManCalc::Reconcile({{m.Number(28), m.Number(17)}, {m.Number(31), m.Number(18)}});
    m.SetNumber(32, v);
    return v;
}

void ManChoseiBlock::AlignCaptions(QWidget* canvas)
{
    if (!canvas)
        return;
    const auto isHead = [](const QString& caption) {
        return std::find(std::begin(kChoseiHeads), std::end(kChoseiHeads), caption) != std::end(kChoseiHeads);
    };
    for (auto* l : canvas->findChildren<ctl::Label*>()) {
        QWidget* line = l->parentWidget();
        if (!line)
            continue;
        // Only the block's rows hold number boxes beside their captions; its
        // heads' line holds none: an empty caption, then the heads.
        if (line->findChild<ctl::ImNumber*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Matched by exact text, so other captions on lines with number boxes keep their
            // width.
            for (const QString& row : kChoseiRows)
                if (l->caption() == row)
                    l->setFixedWidth(kChoseiCaptionWidth);
            continue;
        }
        const QList<ctl::Label*> labels = line->findChildren<ctl::Label*>();
        int heads = 0;
        for (const ctl::Label* other : labels)
            heads += isHead(other->caption()) ? 1 : 0;
        // The heads' line holds two or three heads and one more label, the empty caption.
        // Requiring the exact count leaves alone a line elsewhere that merely uses one of the same
        // words.
        if (heads < 2 || heads + 1 != labels.size())
            continue;
        if (isHead(l->caption())) {
            l->setFixedWidth(kChoseiHeadWidth);
            l->setAlignment(Qt::AlignCenter);
        } else if (l->caption().isEmpty()) {
            l->setFixedWidth(kChoseiCaptionWidth);
        }
    }
}
