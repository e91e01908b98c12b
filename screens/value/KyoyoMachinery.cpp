/*
 * Loads, computes, saves and words the machinery tables of a value screen, with the grids held by
 * ValueScreenModel and the differences between screens taken from KyoyoPages. SetupColumns has to
 * run before rows are loaded, because the hidden state of the columns later decides which
 * corrections apply and which occupancy column carries F_SENYU_RITU. Amounts then flow one way:
 * item records fill the breakdown rows, CalcKyoyoHyokaRow appraises each item, CalcIkkatuRows adds
 * the items to their parent property, and SumKyoyo totals the tables. After a change the steps
 * must be repeated in that order, or the lump sums show old figures.
 */
#include "screens/value/KyoyoMachinery.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/KakusaTexts.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "document/UnitMachinery.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKyoyo.h"
#include "screens/value/ValueRoutines.h"
#include "screens/value/ValueScreenModel.h"

#include <exception>
#include <utility>
#include <vector>

using namespace value;

namespace {

const QString kMachineryCrLf = QStringLiteral("\r\n");

// Digits and allowed range come from the same option item, so what a column displays and what it
// accepts stay in step.
void kyFormat(ValueGrid& t, int col, const clsOption& o, const char* item)
{
    const clsOption::Ref ref(item);
    t.setNumberFormat(col, o.Keta(ref), o.MinValue(ref), o.MaxValue(ref));
}

// A column number outside 1 to columnCount() is ignored instead of being passed to column().
void kyShow(ValueGrid& t, int col, bool shown)
{
    if (col >= 1 && col <= t.columnCount())
        t.column(col).hidden = !shown;
}

// The group's valued items in tree order.
std::vector<std::int32_t> kyoyoNodes(const ValueScreenModel& m, dao::Database& db)
{
    std::vector<std::int32_t> nodes;
    // Both item tables are filled from this one query, so they list the same items in the same
    // order. Items not marked for valuation appear in neither table nor in any sum.
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 14 "
                       "AND F_HYOKA_CHK = 1 ORDER BY F_ROW"),
        {vb::Variant(m.report), vb::Variant(m.group)});
    for (; !rs.eof(); rs.moveNext())
        nodes.push_back(rs.value(0).toLong());
    return nodes;
}

// The item's record; a missing row leaves it cleared (every value 0).
std::unique_ptr<TableRecord> kyoyoRecord(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // The return value is not used; callers test the pointer for null before they read a column.
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(db, 14, report, node, rec);
    return rec;
}

double kyNum(const TableRecord& rec, const char* column)
{
    return rec.COLDATA(column).toDouble();
}

QString kyMark(const TableRecord& rec)
{
    // Anything but 1 reads as 無, including the 0 of a cleared record. CalcIkkatuRows compares the
    // cell text with 有, so the wording must be changed in both places together.
    return kyNum(rec, "F_MOKUROKU_UMU_KBN") == 1 ? QStringLiteral("有") : QStringLiteral("無");
}

// Empties an item table; false when there is no group to fill it from.
bool startKyoyoTable(ValueGrid& t, const ValueScreenModel& m, dao::Database& db, QString& label)
{
    // Cleared before the check, so that rows of an earlier group do not stay behind when there is
    // no group.
    t.clearRows();
    if (m.report == 0 || m.group == 0)
        return false;
    label = GetBukkenKindLabel(db, m.report, 14);
    return true;
}

void kyEmpty(ValueGrid& t, int col, int row)
{
    // The number is 0 for anything that adds up the column, while the blank flag tells the cell
    // from one holding a real 0.
    ValueGrid::Cell& c = t.cell(col, row);
    c.value = 0;
    c.blank = true;
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void KyoyoMachinery::SetupColumns(ValueScreenModel& m, const KyoyoPages& p)
{
    const clsOption& o = m.option;
    // One setting places the market correction in both tables: 1 shows it in the machinery table
    // and the breakdown table, 2 in the machinery table only, 3 in the breakdown table only, and
    // any other value in neither.
    const std::int32_t sijo = o.Settei("供用市場性修正率");
    ValueGrid& ky = m.grid(p.kyoyo);
    kyShow(ky, kKySijo, sijo == 1 || sijo == 2);
    if (!p.split)
        kyShow(ky, kKyMokuroku, false);

    ValueGrid& t = m.grid(p.hyoka);
    if (!p.split)
        kyShow(t, kKhMokuroku, false);
    kyFormat(t, kKhSijo, o, "市場性修正率");
    kyShow(t, kKhButton, sijo == 1 || sijo == 3);
    kyShow(t, kKhSijo, sijo == 1 || sijo == 3);
    kyFormat(t, kKhQuelbo, o, "競売市場性修正率");

    // Occupancy as a single rate applied after the market corrections; the other two occupancy
    // columns are hidden and so drop out of the calculation.
    const auto rateAfter = [&] {
        kyShow(t, kKhSenyuBefore, false);
        kyShow(t, kKhSenyuAfter, true);
        kyShow(t, kKhSenyuGaku, false);
        t.column(kKhSenyuAfter).caption = QStringLiteral("占有減価(率)");
        kyFormat(t, kKhSenyuAfter, o, p.senyuFormat);
    };
    // Screens without this option always use the single rate after the corrections, whatever the
    // option set holds.
    if (!p.senyuOption) {
        rateAfter();
    } else {
        switch (o.Settei("供用占有減価")) {
        case 0: rateAfter(); break;
        // With all three columns hidden, CalcKyoyoHyokaRow applies no occupancy at all. The stored
        // rate is still loaded, into the hidden kKhSenyuAfter.
        case 1:
            kyShow(t, kKhSenyuBefore, false);
            kyShow(t, kKhSenyuAfter, false);
            kyShow(t, kKhSenyuGaku, false);
            break;
        default:
            kyShow(t, kKhSenyuBefore, true);
            kyShow(t, kKhSenyuAfter, true);
            kyShow(t, kKhSenyuGaku, false);
            break;
        }
    }

    // 1 shows the amount, 2 neither column, and every other value the rate. Only 0 takes the
    // rate's number format from the option.
    const std::int32_t kojo = o.Settei("供用その他の控除減価率");
    kyShow(t, kKhKojoRitu, kojo != 1 && kojo != 2);
    kyShow(t, kKhKojoGaku, kojo == 1);
    if (kojo == 0)
        kyFormat(t, kKhKojoRitu, o, "供用その他の控除減価率");
}

// --- loading ------------------------------------------------------------------------------

void KyoyoMachinery::LoadKyoyoRows(ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    ValueGrid& t = m.grid(p.kyoyo);
    QString label;
    if (!startKyoyoTable(t, m, db, label))
        return;
    for (std::int32_t node : kyoyoNodes(m, db)) {
        const std::unique_ptr<TableRecord> rec = kyoyoRecord(db, m.report, node);
        // The row is added before the record is tested, so an item without a record still appears
        // with its headings.
        const int r = t.addRow(node, 14, label, GetBukkenNo(db, node));
        if (!rec)
            continue;
        t.setText(kKyMokuroku, r, kyMark(*rec));
        t.setText(kKyKbn, r, CnvStrVal(rec->COLDATA("F_KIKAIKBN")));
        // The method picks the source of the present-value rate: 1 reads F_TEI_GENKA_RITU, 2 reads
        // F_SONOTA_GENKA_RITU, 3 has no rate, and anything else reads F_GENKA_RITU.
        const double method = kyNum(*rec, "F_SAIYO_GENKA_CHK");
        // A directly assessed item has its price alone.
        if (method == 3) {
            for (int col : {kKyShutoku, kKyGenka, kKySijo})
                kyEmpty(t, col, r);
        } else {
            t.setValue(kKyShutoku, r, kyNum(*rec, "F_SHUTOKU_KAKAKU"));
            t.setValue(kKyGenka, r,
                       kyNum(*rec, method == 1   ? "F_TEI_GENKA_RITU"
                                   : method == 2 ? "F_SONOTA_GENKA_RITU"
                                                 : "F_GENKA_RITU"));
            t.setValue(kKySijo, r, kyNum(*rec, "F_KISO_SIJO_RITU"));
        }
        // Set for every method, since this is the column SumKyoyo adds up for the machinery total.
        t.setValue(kKyKiso, r, kyNum(*rec, "F_KISO_KAKAKU"));
    }
}

void KyoyoMachinery::LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    ValueGrid& t = m.grid(p.hyoka);
    QString label;
    if (!startKyoyoTable(t, m, db, label))
        return;
    // F_SENYU_RITU is not in this list because its column depends on which occupancy columns are
    // shown; it is placed separately below.
    const std::pair<const char*, int> columns[] = {
        {"F_KISO_KAKAKU", kKhKiso},     {"F_SIJO_RITU", kKhSijo},       {"F_QUELBO_RITU", kKhQuelbo},
        {"F_SENYU_GAKU", kKhSenyuGaku}, {"F_KOJO_RITU", kKhKojoRitu},   {"F_KOJO_GAKU", kKhKojoGaku},
        {"F_SISAN_KAKAKU", kKhSisan},   {"F_HYOKAGAKU", kKhHyoka},
    };
    for (std::int32_t node : kyoyoNodes(m, db)) {
        const std::unique_ptr<TableRecord> rec = kyoyoRecord(db, m.report, node);
        const int r = t.addRow(node, 14, label, GetBukkenNo(db, node));
        // CalcIkkatuRows finds the items of a property by this node number.
        t.setValue(kKhParent, r, GetTopBukken(db, m.report, node));
        for (int col : {kKhSenyuBefore, kKhSenyuAfter, kKhSenyuGaku})
            t.cell(col, r).locked = false;
        // The appraised value follows the item's own options.
        m.PropertyOption(db, node);
        if (!rec)
            continue;
        t.setText(kKhMokuroku, r, kyMark(*rec));
        t.setText(kKhShurui, r, CnvStrVal(rec->COLDATA(p.shuruiField)));
        for (const auto& [name, col] : columns)
            t.setValue(col, r, kyNum(*rec, name));
        // One stored rate serves two columns: it goes to the "before" column when that is shown,
        // otherwise to the "after" column. SaveKyoyoData makes the same choice, and the two must
        // agree or the rate is saved from the wrong cell.
        t.setValue(t.hidden(kKhSenyuBefore) ? kKhSenyuAfter : kKhSenyuBefore, r, kyNum(*rec, "F_SENYU_RITU"));
    }
}

void KyoyoMachinery::LoadUtiwake(ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    ValueGrid& t = m.grid(kHyoka);
    for (int r = 1; r <= t.rowCount(); ++r) {
        const ValueGrid::Row& row = t.row(r);
        std::unique_ptr<TableRecord> rec;
        // A property whose record cannot be read keeps the cell as it is.
        if (!ReadBukkenRec(db, row.kind, m.report, row.node, rec) || !rec)
            continue;
        const UnitMachinery::Breakdown b = UnitMachinery::Of(db, m.report, row.node, *rec);
        // When the fallback below applies, the machinery is taken out of the stored value. With a
        // typed value of 1,000,000, listed items of 200,000 and unlisted ones of 50,000, the
        // breakdown price becomes 750,000, and CalcIkkatuRows can add the machinery again without
        // counting it twice.
        double utiwake = b.price;
        // A typed value stored before the group had machinery has no breakdown
        // price yet: shown as 0 it would be saved as the machinery alone.
        if (utiwake == 0 && rec->CheckIndex("F_UCHIWAKE_KAKAKU") && m.PropertyOption(db, row.node).Settei("評価額") == 0)
            utiwake = kyNum(*rec, "F_HYOKAGAKU") - b.listed - b.unlisted;
        t.setValue(p.utiwake, r, utiwake);
    }
}

void KyoyoMachinery::WriteBukkenMachinery(const ValueScreenModel& m, TableRecord& rec, int row, const KyoyoPages& p)
{
    const ValueGrid& t = m.grid(kHyoka);
    const ValueGrid& sums = m.grid(p.ikkatu);
    rec.COLDATA("F_UCHIWAKE_KAKAKU", vb::Variant(t.value(p.utiwake, row)));
    // The lump-sum table's row of the same property (the two are filled alike).
    if (row > sums.rowCount() || sums.row(row).node != t.row(row).node)
        return;
    // F_HYOKAGAKU receives the combined value, breakdown price plus machinery, so CalcIkkatuRows
    // must have run before the record is written.
    const std::pair<const char*, int> combined[] = {
        {"F_KIKAI_ARI", kIkAri}, {"F_KIKAI_NASHI", kIkNashi}, {"F_HYOKAGAKU", kIkHyoka}};
    for (const auto& [name, col] : combined)
        rec.COLDATA(name, vb::Variant(sums.value(col, row)));
}

void KyoyoMachinery::LoadIkkatuRows(ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    ValueGrid& t = m.grid(p.ikkatu);
    t.clearRows();
    if (m.report == 0 || m.group == 0)
        return;
    // The selection and order must stay the same as the valuation table's: CalcIkkatuRows and
    // WriteBukkenMachinery pair the two tables by row number.
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
                       "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND F_HYOKA_CHK = 1 ORDER BY F_ROW"),
        {vb::Variant(m.report), vb::Variant(m.group)});
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
    for (; !rs.eof(); rs.moveNext())
        nodes.emplace_back(rs.value(0).toLong(), rs.value(1).toLong());
    // Only the headings are set here; CalcIkkatuRows fills the amounts.
    for (const auto& [node, kind] : nodes)
        t.addRow(node, kind, GetBukkenKindLabel(db, m.report, kind), GetBukkenNo(db, node));
}

// --- computing ----------------------------------------------------------------------------

void KyoyoMachinery::CalcKyoyoHyokaRow(ValueScreenModel& m, int row, const KyoyoPages& p)
{
    ValueGrid& t = m.grid(p.hyoka);
    if (row < 1 || row > t.rowCount())
        return;
    const auto shown = [&t](int col) { return !t.hidden(col); };
    // The base price already holds any site amount and share of the item.
    double v = t.value(kKhKiso, row);
    // A rate of 0 means that none was given and leaves the price unchanged instead of wiping it
    // out. A hidden column is skipped even if it holds a rate, unless `always` is set, as it is
    // for the auction correction alone.
    const auto factor = [&](int col, bool always) {
        if ((always || shown(col)) && t.value(col, row) != 0)
            v *= t.value(col, row);
    };
    factor(kKhSenyuBefore, false);
    factor(kKhSijo, false);
    factor(kKhQuelbo, true);
    factor(kKhSenyuAfter, false);
    // The position of this deduction matters. A base of 1,000,000 at 0.9 and 0.7 gives 630,000;
    // less 30,000 that is 600,000, and a later rate of 0.5 makes it 300,000. Taking the amount off
    // last would give 285,000.
    if (shown(kKhSenyuGaku))
        v -= t.value(kKhSenyuGaku, row);
    factor(kKhKojoRitu, false);
    if (shown(kKhKojoGaku))
        v -= t.value(kKhKojoGaku, row);
    v = ValueRoutines::Rounded(v, 0, 0);
    t.setValue(kKhSisan, row, v);

    // The item's own option set goes before the screen's, so rows of one table may differ in
    // whether their value is computed or typed.
    const clsOption* own = m.KnownPropertyOption(t.row(row).node);
    const clsOption& o = own ? *own : m.option;
    const clsOption::Ref item("評価額");
    ValueGrid::Cell& appraised = t.cell(kKhHyoka, row);
    if (o.Settei(item) != 0) {
        appraised.locked = true;
        appraised.foreColor = ValueGrid::kRed;
        // Starts from the trial price, so that a rounding step that throws still leaves a usable
        // value.
        double r = v;
        try {
            r = ValueRoutines::Rounded(v, o.Round(item, v), o.RoundKeta(item, v));
        } catch (const std::exception&) {
            // a failing step is skipped
        }
        t.setValue(kKhHyoka, row, r);
    } else {
        // The value itself is not touched here: a typed or loaded appraisal survives every
        // recalculation.
        appraised.locked = false;
        appraised.foreColor = ValueGrid::kBlack;
    }
}

void KyoyoMachinery::CalcIkkatuRows(ValueScreenModel& m, const KyoyoPages& p)
{
    ValueGrid& t = m.grid(p.ikkatu);
    const ValueGrid& estate = m.grid(kHyoka);
    const ValueGrid& items = m.grid(p.hyoka);
    for (int r = 1; r <= t.rowCount(); ++r) {
        // Rows are matched by number, and a row beyond the end of the valuation table counts with
        // a breakdown price of 0.
        const double utiwake = r <= estate.rowCount() ? estate.value(p.utiwake, r) : 0;
        const double node = t.row(r).node;
        double ari = 0, nashi = 0;
        for (int i = 1; i <= items.rowCount(); ++i) {
            // An item whose parent has no row in this table enters none of its sums, though
            // SumKyoyo still counts it in the machinery lump sum.
            if (items.value(kKhParent, i) != node)
                continue;
            // The standard formats put every item among the unlisted.
            if (p.split && items.text(kKhMokuroku, i) == QStringLiteral("有"))
                ari += items.value(kKhHyoka, i);
            else
                nashi += items.value(kKhHyoka, i);
        }
        t.setValue(kIkUtiwake, r, utiwake);
        t.setValue(kIkAri, r, ari);
        t.setValue(kIkNashi, r, nashi);
        // For example, a breakdown price of 5,000,000 with 300,000 listed and 100,000 unlisted
        // gives 5,400,000.
        t.setValue(kIkHyoka, r, utiwake + ari + nashi);
    }
}

void KyoyoMachinery::PrepareSums(ValueScreenModel& m, BuildingField& kyoyoIkkatu)
{
    kyoyoIkkatu.format = QStringLiteral("#,##0");
    // Deductions are not stopped at 0 in CalcKyoyoHyokaRow, so a sum can turn negative and the
    // range has to admit it.
    kyoyoIkkatu.minValue = -ValueGrid::kPriceLimit;
    kyoyoIkkatu.maxValue = ValueGrid::kPriceLimit;
    kyoyoIkkatu.locked = true;
    m.ikkatu.locked = true;
    m.totals[kKyoyoTotal].locked = true;
}

void KyoyoMachinery::ClearSums(ValueScreenModel& m, BuildingField& kyoyoIkkatu)
{
    for (BuildingField* f : {&kyoyoIkkatu, &m.totals[kKyoyoTotal]}) {
        f->clear();
        // The tag holds the formula text of the sum and has to go together with the number it
        // explains.
        f->tag.clear();
    }
}

void KyoyoMachinery::SumKyoyo(ValueScreenModel& m, const KyoyoPages& p, BuildingField& total,
                              BuildingField& kyoyoIkkatu)
{
    // SumColumn hands the formula text back through this one variable, so each text is copied to
    // its field before the next sum is taken.
    QString tag;
    total.setValue(ValueRoutines::SumColumn(m.grid(p.kyoyo), kKyKiso, tag));
    total.tag = tag;
    const double all = ValueRoutines::SumColumn(m.grid(p.ikkatu), kIkHyoka, tag);
    // Both lump sums pass through the lump-sum rounding, whereas the machinery total above is the
    // plain column sum.
    m.ikkatu.setValue(ValueRoutines::RoundIkkatu(m, all));
    m.ikkatu.tag = tag;
    const double kyoyo = ValueRoutines::SumColumn(m.grid(p.hyoka), kKhHyoka, tag);
    kyoyoIkkatu.setValue(ValueRoutines::RoundIkkatu(m, kyoyo));
    kyoyoIkkatu.tag = tag;
}

// --- saving -------------------------------------------------------------------------------

void KyoyoMachinery::SaveKyoyoData(const ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    const ValueGrid& t = m.grid(p.hyoka);
    // Mirrors the choice made in LoadKyoyoHyokaRows, so the rate returns to F_SENYU_RITU from the
    // column it was loaded into.
    const int senyu = t.hidden(kKhSenyuBefore) ? kKhSenyuAfter : kKhSenyuBefore;
    // The base price is loaded into the table but is not in this list, so saving leaves
    // F_KISO_KAKAKU as the item's record has it.
    const std::pair<const char*, int> columns[] = {
        {"F_SIJO_RITU", kKhSijo},      {"F_QUELBO_RITU", kKhQuelbo},   {"F_SENYU_RITU", senyu},
        {"F_SENYU_GAKU", kKhSenyuGaku}, {"F_KOJO_RITU", kKhKojoRitu},   {"F_KOJO_GAKU", kKhKojoGaku},
        {"F_SISAN_KAKAKU", kKhSisan},   {"F_HYOKAGAKU", kKhHyoka},
    };
    for (int r = 1; r <= t.rowCount(); ++r) {
        const std::int32_t node = t.row(r).node;
        if (node == 0 || t.row(r).kind != 14)
            continue;
        // An item whose own screen never stored its row gets the row that
        // screen's first save adds.
        std::unique_ptr<TableRecord> k = BukkenRowToWrite(db, 14, m.report, node);
        if (!k)
            continue;
        const std::vector<vb::Variant> keys{vb::Variant(m.report), vb::Variant(node)};
        // The number already in the record is read first and passed to savedValue with the cell;
        // only then is the column overwritten.
        for (const auto& [name, col] : columns)
            k->COLDATA(name, vb::Variant(t.savedValue(col, r, CnvNumVal(k->COLDATA(name)))));
        k->WriteLinkRow(db, keys);
    }
}

// --- sentences ----------------------------------------------------------------------------

QString KyoyoMachinery::RateSentence(const ValueScreenModel& m, dao::Database& db, int grid, const RateColumns& c,
                                     const KyoyoRateLabels& l, const QString& first, bool touten)
{
    ValueRoutines::RateLines lines;
    lines.senyuBefore = c.senyuBefore;
    lines.sijo = c.sijo;
    lines.quelbo = c.quelbo;
    lines.senyuAfter = c.senyuAfter;
    lines.senyuGaku = c.senyuGaku;
    lines.kojoRitu = c.kojoRitu;
    lines.kojoGaku = c.kojoGaku;
    // Labels are matched by position, so their order must follow the fields of RateLineLabels.
    const ValueRoutines::RateLineLabels labels{"", l.senyuBefore, l.sijo, l.quelbo,
                                               l.senyuAfter, l.senyuGaku, l.kojoRitu, l.kojoGaku};
    return ValueRoutines::RateSentence(m, db, grid, lines, labels, first, touten);
}

QString KyoyoMachinery::MakeKyoyoHoseiRituBun(const ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    // Also filled by position. All members are plain int, so two swapped columns would compile and
    // merely put the wrong rates under a label.
    const RateColumns c{kKhSenyuBefore, kKhSijo,     kKhQuelbo,  kKhSenyuAfter,
                        kKhSenyuGaku,   kKhKojoRitu, kKhKojoGaku};
    return RateSentence(m, db, p.hyoka, c, p.kyoyoLabels, QStringLiteral("ア"), p.touten);
}

QString KyoyoMachinery::MakeHoseiRituBun(const ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    // The valuation table's column numbers differ between screens and are therefore taken from the
    // model, unlike the fixed ones of the breakdown table.
    const HyokaColumns& h = m.hyoka();
    const RateColumns c{h.senyuBefore, h.sijo, h.quelbo, h.senyuAfter, h.senyuGaku, h.kojoRitu, h.kojoGaku};
    return RateSentence(m, db, kHyoka, c, p.estateLabels, QStringLiteral("イ"), p.touten);
}

QString KyoyoMachinery::MakeKyoyoGenkaBun(const ValueScreenModel& m, dao::Database& db, const KyoyoPages& p)
{
    // Builds up to three lettered parts: acquisition price, present-value rate and, if shown,
    // market correction. The rate texts come from the item records and not from the grid, which is
    // why a database is needed.
    const ValueGrid& t = m.grid(p.kyoyo);
    const int rows = t.lastDataRow();
    QString sign = QStringLiteral("ア");
    QString result = sign + QString::fromUtf8(p.shutokuLabel) + m.MakeColumnBun(p.kyoyo, kKyShutoku, 1);
    sign = NextKana(sign, 1);
    result += kMachineryCrLf + sign + QStringLiteral("　現　　価　　率　　：");
    for (int r = 1; r <= rows; ++r) {
        const std::unique_ptr<TableRecord> rec = kyoyoRecord(db, m.report, t.row(r).node);
        const QString genka = rec ? CnvStrVal(rec->COLDATA("F_GENKA_BUN")) : QString();
        if (genka.isEmpty())
            continue;
        const QString number = t.text(3, r);
        // Item numbers are only needed to tell several items apart; a single item's text follows
        // the label directly. Items without a text were skipped above, number included.
        if (rows > 1 && !number.isEmpty())
            result += kMachineryCrLf + number + QLatin1Char(' ');
        result += genka + QStringLiteral("　");
    }
    // The part follows the column's visibility, so the sentence mentions a market correction only
    // when the table shows one. The letter advances inside the branch, giving ア, イ and then ウ.
    if (!t.hidden(kKySijo)) {
        sign = NextKana(sign, 1);
        result += kMachineryCrLf + sign + QString::fromUtf8(p.genkaSijoLabel) + m.MakeColumnBun(p.kyoyo, kKySijo, 0);
        for (int r = 1; r <= rows; ++r) {
            const QString kakusa = MakeKakusaText(db, m.report, t.row(r).node, 3, t.value(kKySijo, r), false, false);
            if (kakusa.isEmpty())
                continue;
            if (rows > 1)
                result += t.text(3, r) + QLatin1Char(' ');
            result += kakusa + QStringLiteral("　");
        }
    }
    // Applied once to the finished text, so labels and item texts get the same punctuation.
    return p.touten ? ConvTouten(result) : result;
}
