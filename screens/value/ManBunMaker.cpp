/*
 * Composes the report sentences of the condominium value screens from a ManValueModel and a style
 * that lists what to say. The correction-rate breakdown walks the style's sections over the
 * valuation grid, the lot text is handed to HoseiBunMaker, and the reconciliation sentence names
 * the approaches that have a price and then states the occupancy deduction. Nothing is kept
 * between calls, and the model is only read, so the texts reflect the numbers it holds at the time
 * of the call.
 */
#include "screens/value/ManBunMaker.h"

#include "common/TextHelpers.h"
#include "document/Touten.h"
#include "platform/vb/VbRuntime.h"
#include "screens/value/ManValueModel.h"
#include "screens/value/ValueLayout.h"

namespace {

constexpr int kBunValuationGrid = 2;
constexpr int kBunSitesGrid = 3;
const QString kBunCrLf = QStringLiteral("\r\n");

}  // namespace

QString ManBunMaker::MakeHoseiRituBun(const ManValueModel& m, const RituStyle& style)
{
    QString text;
    QString sign = style.start;
    // The sign is stepped again before each section is written, so the start sign itself never
    // appears: from "ア" the first section is marked "イ", or "ウ" when the grid has more than one
    // data row.
    if (style.moreRowsSign && m.hasGrid(kBunValuationGrid) && m.grid(kBunValuationGrid).lastDataRow() > 1)
        sign = NextKana(sign, 1);
    ManValueModel::BunSwitches sw;
    sw.touten = style.toutenEach;
    const ValueGrid* t = m.hasGrid(kBunValuationGrid) ? &m.grid(kBunValuationGrid) : nullptr;
    for (const Section& s : style.sections) {
        // Skipped before the sign is stepped, so the marks stay consecutive when a column is
        // hidden or absent from the grid.
        if (!t || s.column < 1 || s.column > t->columnCount() || t->hidden(s.column))
            continue;
        QString body;
        // A copy for this section, so that its alternative does not carry over to the sections
        // after it. Only the Sentence body uses it; the others take the shared switches.
        ManValueModel::BunSwitches own = sw;
        if (!s.alternative.isEmpty())
            own.none = s.alternative;
        switch (s.body) {
        case Section::Body::Rates: body = m.MakeColumnBun(s.column, false, sw); break;
        case Section::Body::Amounts: body = m.MakeColumnBun(s.column, true, sw); break;
        case Section::Body::Sentence:
            body = m.MakeColumnKoteiBun(kBunValuationGrid, s.column, s.sentence, s.amount, own);
            break;
        case Section::Body::Quelbo:
            // Settings 1 and 2 replace the rates by a fixed sentence; with any other setting the
            // column is written out like a Rates section.
            switch (m.option.Settei("競売市場性修正率")) {
            case 1:
                body = m.MakeColumnKoteiBun(kBunValuationGrid, s.column,
                                            QStringLiteral("評価の条件欄記載の不動産競売市場の特殊性等を考慮した。"),
                                            false, sw);
                break;
            case 2:
                body = m.MakeColumnKoteiBun(kBunValuationGrid, s.column,
                                            QStringLiteral("「第２　評価の条件」欄記載の競売市場の特殊性による修正率"),
                                            false, sw);
                break;
            default: body = m.MakeColumnBun(s.column, false, sw); break;
            }
            break;
        }
        if (!text.isEmpty())
            text += kBunCrLf;
        sign = NextKana(sign, 1);
        text += sign + s.heading + body;
    }
    // Works on the joined text, so the signs and headings go through the punctuation option too,
    // not only the bodies.
    return style.toutenEnd ? ConvTouten(text) : text;
}

QString ManBunMaker::MakeHoseiBun(const ManValueModel& m, dao::Database& db, int row,
                                  const HoseiBunMaker::Style& style)
{
    // A screen without the correction table or the lot table gets an empty text rather than a
    // lookup of a missing grid.
    if (!m.hasGrid(value::kHosei) || !m.hasGrid(kBunSitesGrid))
        return QString();
    const HoseiBunMaker::Source src{m.grid(value::kHosei), m.grid(kBunSitesGrid), m.report, m.groupCode, m.option,
                                    {}};
    return HoseiBunMaker::Make(src, db, row, style);
}

QString ManBunMaker::DisplayText(const ManValueModel& m, int index, const QString& format)
{
    QString picture = format;
    if (picture.isEmpty()) {
        const ManScreenDesc::Field* f = m.desc().field(ManScreenDesc::Field::Kind::Number, index);
        // The last resort, when neither the caller nor the screen's field description supplies a
        // format.
        picture = f ? f->format : QStringLiteral("#,##0");
    }
    return vb::Format(m.Number(index), picture);
}

QString ManBunMaker::MakeChoseiBun(const ManValueModel& m, const ChoseiStyle& style, bool senyuAmount)
{
    // An approach counts by its price, not its weight: one with a price and a weight of 0 is still
    // named, and its 0 appears in the ratio.
    std::vector<const Approach*> present;
    for (const Approach& a : style.approaches)
        if (m.Number(a.price) != 0)
            present.push_back(&a);
    QString t;
    QString w;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (!t.isEmpty())
            t += QStringLiteral("と");
        // Numbered by position among the approaches present, so if the first of three has no
        // price, the second becomes ①. The weights follow the same order: 2 and 1 in the default
        // format read "2：1".
        t += present[i]->phrase + GetCircledNo(std::int32_t(i + 1)).trimmed();
        if (!w.isEmpty())
            w += QStringLiteral("：");
        w += DisplayText(m, present[i]->weight);
    }
    t = QStringLiteral("※") + t + QStringLiteral("を") + w + QStringLiteral("で加重平均後、調整した。");
    // A box index of 0 means the screen has no such deduction; it then reads as 0 and is left out
    // below.
    const double seki = style.senyuSeki ? m.Number(style.senyuSeki) : 0;
    const double hijun = style.senyuHijun ? m.Number(style.senyuHijun) : 0;
    // The short form returns here, so none of the occupancy paragraph below can follow it.
    if (!style.noneOnly.isEmpty()) {
        if (seki == 0 && hijun == 0)
            t += kBunCrLf + style.noneOnly;
        return style.touten ? ConvTouten(t) : t;
    }
    t += kBunCrLf + QStringLiteral("イ　占有減価修正：");
    if (seki == 0 && hijun == 0) {
        t += kBunCrLf + QStringLiteral("必要なし");
    } else {
        t += QStringLiteral("目的物件には、最先順位の抵当権に優先する賃借権が付着するため、当該権利に基づく占有減価修正を");
        // The price name is written as the report has always printed it.
        const auto part = [&](int index, double v, const QString& name) {
            // A deduction of 0 is not mentioned, so the sentence names just the prices that have
            // one.
            if (v == 0)
                return;
            // The flag decides how the same box is read: an amount is printed in yen, a rate as a
            // percentage, so 0.8 becomes "80％".
            if (senyuAmount)
                t += name + DisplayText(m, index, QStringLiteral("###,###,##0")) + QStringLiteral("円");
            else
                t += name + vb::CStr(100 * v) + QStringLiteral("％");
        };
        if (senyuAmount)
            t += QStringLiteral("概ね");
        part(style.senyuSeki, seki, QStringLiteral("積算価格"));
        part(style.senyuHijun, hijun, QStringLiteral("比準価格価格"));
        t += QStringLiteral("と判定した。");
    }
    return style.touten ? ConvTouten(t) : t;
}
