/*
 * Composes the text that explains the correction rates applied to one lot. It starts with the text
 * stored for the standard lot and adds one line for each part, with a kana sign, a heading and the
 * wording of each valued land. The parts come from the style's own list or, if that is empty, from
 * its switches. All wording is read from the database and the settings, and nothing is stored
 * here.
 */
#include "screens/value/HoseiBunMaker.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/KakusaTexts.h"
#include "document/RecordSql.h"
#include "document/TotiTexts.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"
#include "screens/value/ValueScreenModel.h"

#include <array>
#include <utility>
#include <vector>

using namespace value;

namespace {

// Also the mark of an unfilled part: a heading that still ends in it after all lands are read has
// received no wording. A label without it at the end would escape both checks at the end of Make.
const QString kColon = QStringLiteral("：");
const QString kCrLf = QStringLiteral("\r\n");

// The lot's valued lands in tree order (a lot stored without a number is the empty one).
std::vector<std::pair<std::int32_t, std::int32_t>> hoseiLands(dao::Database& db, std::int32_t report,
                                                              std::int32_t group, const QString& lotNo)
{
    // COALESCE lets an empty lot number match rows where it is NULL. A NULL in F_TOTI_TYPE drops
    // the row, since NULL <> 1 is not true in SQL. F_ROW sets the order in which the lands appear
    // within each part.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND COALESCE(F_KAKUTI_NO, '') = ? COLLATE JETTEXT "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 12) "
        "AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<std::pair<std::int32_t, std::int32_t>> lands;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
    for (; !rs.eof(); rs.moveNext())
        lands.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    return lands;
}

// The family's five parts, from the style's switches and labels.
std::vector<HoseiBunMaker::Part> familyParts(const HoseiBunMaker::Style& style)
{
    using Item = HoseiBunMaker::Item;
    // The order of these blocks is the order of the lines and of their signs. The number is the
    // land table column the part depends on, 0 for none; the last value says whether an empty part
    // reads "必要なし" or is dropped.
    std::vector<HoseiBunMaker::Part> parts;
    if (style.kakusa)
        parts.push_back({Item::Kakusa, style.kakusaLabel, 0, true});
    if (style.chiseki)
        parts.push_back({Item::Chiseki, style.chisekiLabel, 0, false});
    if (style.tatetuke)
        parts.push_back({Item::Tatetuke, QString(), 0, true});
    if (style.kyoyu)
        parts.push_back({Item::Kyoyu, style.kyoyuLabel, 8, false});
    if (style.sijo)
        parts.push_back({Item::Sijo, style.sijoLabel, 10, true});
    return parts;
}

}  // namespace

QString HoseiBunMaker::Make(const ValueScreenModel& m, dao::Database& db, int row, const Style& style)
{
    // The source's function refers to the model by reference, which holds because it is used only
    // during the call below.
    const Source src{m.grid(kHosei), m.grid(kToti), m.report, m.group, m.option,
                     [&m](int column) { return m.MakeQuelboKoteiBun(kToti, column); }};
    return Make(src, db, row, style);
}

QString HoseiBunMaker::Make(const Source& m, dao::Database& db, int row, const Style& style)
{
    const ValueGrid& h = m.hosei;
    if (row < 1 || row > h.rowCount())
        return QString();
    // A standard lot of 0 means there is none, and the text then begins with the parts. A record
    // that cannot be read gives the same result.
    const auto standard = std::int32_t(h.value(kHoseiHyojun, row));
    const QString lotNo = h.text(kLotNo, row);
    const std::int32_t ruikei = GetRuikei(db, m.report, m.group, lotNo);
    const clsOption& o = m.option;

    QString text;
    if (standard != 0) {
        std::unique_ptr<TableRecord> rec;
        if (ReadBukkenRec(db, 9, m.report, standard, rec) && rec)
            text = CnvStrVal(rec->COLDATA(QStringLiteral("F_HOSEI_BUN")));
    }

    // A filled parts list replaces the switches completely; the two are never mixed.
    const std::vector<Part> spec = style.parts.empty() ? familyParts(style) : style.parts;
    const ValueGrid& toti = m.toti;
    // A part exists when its column is shown; the building fit only for a lot with built-on land.
    std::vector<const Part*> used;
    for (const Part& p : spec) {
        if (p.column >= 1 && (p.column > toti.columnCount() || toti.hidden(p.column)))
            continue;
        if (p.item == Item::Tatetuke && ruikei == 1)
            continue;
        used.push_back(&p);
    }
    // parts[i] is the text of *used[i], so the two must keep the same length and order. The
    // pointers lead into spec, which has to outlive them.
    std::vector<QString> parts(used.size());
    // The sign moves on before each use, so the first part gets "イ" and no part made here gets
    // "ア".
    QString sign = QStringLiteral("ア");
    const bool firstFitOnly = o.Settei2("建付減価") == 1;
    const bool noShareLabel = o.Settei2("敷地利用権割合") == 1;
    // Both flags are declared outside the loop over the lands because they limit a wording to once
    // for the whole lot.
    bool fitTaken = false;
    bool quelboTaken = false;

    const auto lands = hoseiLands(db, m.report, m.group, lotNo);
    // Without a valued land no heading is ever made, so only the standard lot's text comes back.
    for (const auto& [code, kind] : lands) {
        // A single land needs no name. With several, each wording is led by the label for its kind
        // and the property's number.
        const QString label =
            lands.size() == 1 ? QString() : (kind == 2 ? style.landLabel : style.otherLabel) + GetBukkenNo(db, code) + QLatin1Char(' ');
        // An empty wording adds nothing, not even the label, so the heading stays bare and can be
        // recognised later.
        const auto add = [&label](QString& part, const QString& item) {
            if (!item.isEmpty())
                part += label + item + QStringLiteral("　");
        };
        for (std::size_t i = 0; i < used.size(); ++i) {
            const Part& p = *used[i];
            QString& part = parts[i];
            if (part.isEmpty()) {
                // Headings are made while the first land is handled, for all parts in turn, so the
                // signs follow the order of the parts and later lands only append.
                sign = NextKana(sign, 1);
                switch (p.item) {
                case Item::Chiseki: part = sign + p.label + o.KoteiBun_CHISEKI(); break;
                case Item::Tatetuke:
                    part = sign + QStringLiteral("　") +
                           GetTatetukeLabel(db, o, m.report, m.group, lotNo, style.tatetukeKind) + kColon;
                    break;
                default: part = sign + p.label; break;
                }
            }
            switch (p.item) {
            case Item::Kakusa: add(part, MakeKakusaText(db, m.report, code, 0, 0, false, false)); break;
            // Its fixed sentence came with the heading and holds for the whole lot, so single
            // lands add nothing.
            case Item::Chiseki: break;
            case Item::Tatetuke: {
                const QString fit = MakeTatetukeText(db, m.report, code);
                // Under this setting only the first land with a wording counts, and it appears
                // without a label: if the first land has none and the next two have one each, only
                // the second land's is used.
                if (!firstFitOnly) {
                    add(part, fit);
                } else if (!fitTaken && !fit.isEmpty()) {
                    part += fit;
                    fitTaken = true;
                }
                break;
            }
            case Item::Kyoyu: add(part, MakeKyoyuMochibunText(db, m.report, code)); break;
            case Item::Sijo: add(part, MakeKakusaText(db, m.report, code, 3, 0, false, false)); break;
            case Item::Quelbo:
                if (quelboTaken)
                    break;
                // A sentence that covers the whole column is written once without a label, and the
                // remaining lands are skipped. If there is none, each land adds its own wording.
                if (const QString once = m.quelboOnce ? m.quelboOnce(p.column) : QString(); !once.isEmpty()) {
                    part += once + QStringLiteral("　");
                    quelboTaken = true;
                } else {
                    add(part, MakeQuelboRituText(db, m.report, code));
                }
                break;
            case Item::SenyuRitu: add(part, MakeSenyuRituText(db, m.report, code)); break;
            case Item::SenyuGaku: add(part, MakeSenyuGakuText(db, m.report, code)); break;
            case Item::KojoRitu: add(part, MakeKojoRituText(db, m.report, code)); break;
            case Item::KojoGaku: add(part, MakeKojoGakuText(db, m.report, code)); break;
            case Item::SikitiNaiyo: add(part, MakeSikitiNaiyoText(db, m.report, code)); break;
            case Item::SikitiRitu: {
                const QString share = MakeSikitiRituText(db, m.report, code, style.sikitiRituMode);
                if (!share.isEmpty())
                    part += (noShareLabel ? QString() : label) + share + QStringLiteral("　");
                break;
            }
            }
        }
    }
    // This can be decided only after all lands are read, and it must come before the loop below,
    // which drops what still ends in the colon.
    for (std::size_t i = 0; i < used.size(); ++i)
        if (used[i]->fill && parts[i].endsWith(kColon))
            parts[i] += QStringLiteral("必要なし");
    // A part left with its bare heading (a share part without shares) is
    // dropped; its sign stays used.
    for (const QString& part : parts) {
        // If the second of three parts is dropped, the lines shown carry "イ" and "エ".
        if (part.isEmpty() || part.endsWith(kColon))
            continue;
        // Every part begins a line, the first too when no standard-lot text stands before it.
        if (!text.endsWith(kCrLf))
            text += kCrLf;
        // No line break follows the part here; the next part adds its own, so the text ends
        // without one.
        text += part;
    }
    // The conversion covers the whole text, including the wording stored for the standard lot.
    return style.touten ? ConvTouten(text) : text;
}
