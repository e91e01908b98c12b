/*
 * Holds the state of one value screen (tables, group texts, totals and lump sum) and carries it
 * between the database and the user's edits. Computing and wording are left to the routine set
 * chosen in the constructor, which works on this model's grids and options. ReadOptions has to
 * come first: it sets the report and group codes that serve as keys and fixes which columns are
 * visible. LoadRecords then fills the tables and LoadComputations derives the figures. Edits
 * arrive through CellChanged and the Take methods, which pass valuation changes on for
 * recomputing, and Save writes everything back.
 */
#include "screens/value/ValueScreenModel.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/TotiTexts.h"
#include "document/Touten.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "screens/value/KakutiRows.h"

#include <utility>

using namespace value;

namespace {

// Kinds whose record holds the valuation columns: the group, lands (sites
// outside the case or the petition and a unit's site kept as lands),
// buildings, annexes and units.
bool hasValueRecord(std::int32_t kind)
{
    switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 10: case 12: case 15: return true;
    // WriteRows passes over a row of any other kind, so nothing typed in such a row is stored.
    default: return false;
    }
}

}  // namespace

ValueScreenModel::ValueScreenModel(ValueScreenKind kind)
    : kind_(kind), cols_(hyokaColumns(kind)), routines_(ValueRoutines::Create(kind))
{
    // Each table gets its columns once, here. Clear later removes rows only, so the layout is not
    // built again for another load.
    for (int g : kGrids)
        setupGrid(kind_, g, grids_[g]);
    ikkatu.format = QStringLiteral("#,##0");
    ikkatu.minValue = -ValueGrid::kPriceLimit;
    ikkatu.maxValue = ValueGrid::kPriceLimit;
    // Clear reaches totals 1, 3 and 4 by index, which adds any that are not there yet, so it has
    // to run before the loop that locks them.
    Clear();
    // The tables' totals are sums only; their boxes take the lock when shown.
    for (auto& [index, total] : totals)
        total.locked = true;
}

ValueScreenModel::~ValueScreenModel() = default;

ValueGrid& ValueScreenModel::grid(int index)
{
    // at() raises for a table that was never set up, where the [] operator would quietly add an
    // empty one. A screen with further tables calls addGrid for them first.
    return grids_.at(index);
}

const ValueGrid& ValueScreenModel::grid(int index) const
{
    return grids_.at(index);
}

void ValueScreenModel::addGrid(int index)
{
    setupGrid(kind_, index, grids_[index]);
}

void ValueScreenModel::ReadOptions(dao::Database& db, std::int32_t reportCode, std::int32_t groupCode)
{
    report = reportCode;
    group = groupCode;
    // Starting from an empty set keeps settings of a group read earlier from showing through where
    // the new one has none.
    option = clsOption();
    ReadOptionList(option, db, report, group);
    // Column visibility follows from the options just read, and both the computations and the
    // sentences depend on it, so this cannot move ahead of the reading.
    routines_->SetupSpreadCols(*this);
}

// Empties the contents but keeps report, group and option, so the same group can be loaded again
// without another ReadOptions.
void ValueScreenModel::Clear()
{
    for (const GroupText& t : GroupTexts())
        texts[t.index].clear();
    ikkatu.clear();
    ikkatu.tag.clear();
    for (int i : {1, 3, 4}) {
        totals[i].clear();
        totals[i].tag.clear();
    }
    for (auto& [index, table] : grids_)
        table.clearRows();
    // Each load reads the properties' option sets afresh.
    propertyOptions_.clear();
}

void ValueScreenModel::LoadRecords(dao::Database& db)
{
    // step() is called ahead of each stage, five times in all, or four when report or group is 0.
    // Code that relies on the number of calls has to follow a change here.
    step();
    LoadGroupData(db);
    step();
    routines_->LoadTotiRows(*this, db);
    step();
    routines_->LoadTateRows(*this, db);
    if (report != 0 && group != 0)
        step();
    routines_->LoadHyokaRows(*this, db);
    step();
    routines_->LoadKakutiRows(*this, db);
}

void ValueScreenModel::LoadComputations()
{
    // Runs only after all tables are loaded. The closing call is needed although CalcHyokaRow may
    // refresh the lump sum too: it does so only for computed appraised values, not for typed ones,
    // and not at all for an empty table. The base routines thereby replace the stored lump sum
    // that LoadGroupData put in the box.
    for (int r = 1; r <= grid(kHyoka).rowCount(); ++r)
        routines_->CalcHyokaRow(*this, r, 0);
    routines_->CalcIkkatuKakaku(*this);
}

void ValueScreenModel::LoadGroupData(dao::Database& db)
{
    if (report == 0 || group == 0)
        return;
    ClsTGroup g;
    g.Clear();
    // A group without a record leaves the boxes as they were, which after Clear means empty.
    if (!g.ReadLinkRow(db, {vb::Variant(report), vb::Variant(group)}))
        return;
    for (const GroupText& t : GroupTexts())
        texts[t.index] = CnvStrVal(g.COLDATA(t.column));
    ikkatu.setValue(g.COLDATA("F_IKKATU_KAKAKU").toDouble());
    ReadGroupExtras(g);
}

// --- saving -----------------------------------------------------------------------

void ValueScreenModel::Save(dao::Database& db)
{
    if (report == 0 || group == 0)
        return;
    step();
    SaveGroupData(db);
    step();
    SaveBukkenData(db);
    SaveMoreRecords(db);
    step();
    SaveKakutiData(db);
    // Runs last because the properties' new appraised values have to be stored before their
    // parents are summed from the database.
    SumParentHyokagaku(db, report, group);
}

void ValueScreenModel::SaveGroupData(dao::Database& db) const
{
    ClsTGroup g;
    g.Clear();
    const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(group)};
    // The stored row is read first so that columns not set below keep their values. The result is
    // not tested: without a row, the cleared record is filled in and written.
    g.ReadLinkRow(db, keys);
    for (const GroupText& t : GroupTexts()) {
        // A box that has no entry in texts is stored as an empty string and does not keep the old
        // text.
        const auto it = texts.find(t.index);
        g.COLDATA(t.column, vb::Variant(it == texts.end() ? QString() : it->second));
    }
    const double lump = ikkatu.number();
    // The same lump sum goes into two columns, which therefore agree after every save from here.
    g.COLDATA("F_IKKATU_KAKAKU", vb::Variant(lump));
    g.COLDATA("F_UTIWAKE_TOTAL", vb::Variant(lump));
    WriteGroupExtras(g);
    g.WriteLinkRow(db, keys);
}

void ValueScreenModel::SaveBukkenData(dao::Database& db) const
{
    const ValueGrid& t = grid(kHyoka);
    const HyokaColumns& c = cols_;
    // Hidden columns write back what they were loaded with.
    const int senyu = t.hidden(c.senyuBefore) ? c.senyuAfter : c.senyuBefore;
    // The occupancy rate is a single field shown in one of two columns. senyu is the one before
    // the market corrections while that is visible, otherwise the one after them, also when both
    // are hidden. With the default layout that is column 8 or column 12.
    std::vector<std::pair<const char*, int>> columns{
        {"F_SIJO_RITU", c.sijo},
        {"F_QUELBO_RITU", c.quelbo},  {"F_SENYU_RITU", senyu},        {"F_SENYU_GAKU", c.senyuGaku},
        {"F_KOJO_RITU", c.kojoRitu},  {"F_KOJO_GAKU", c.kojoGaku},    {"F_SISAN_KAKAKU", c.sisan},
        {"F_HYOKAGAKU", c.hyoka},
    };
    if (c.haigu)
        columns.push_back({"F_HAIGU_RITU", c.haigu});
    // A table without share columns leaves the stored shares.
    if (c.bunsi)
        columns.insert(columns.begin(), {{"F_KYOYU_BUNSI", c.bunsi}, {"F_KYOYU_BUNBO", c.bunbo}});
    WriteRows(db, t, columns);
}

void ValueScreenModel::WriteRows(dao::Database& db, const ValueGrid& t,
                                 const std::vector<std::pair<const char*, int>>& columns) const
{
    for (int r = 1; r <= t.rowCount(); ++r) {
        const ValueGrid::Row& row = t.row(r);
        // Node 0 marks a row that belongs to no property, so there is no key to write it under.
        if (row.node == 0 || !hasValueRecord(row.kind))
            continue;
        // A property whose own screen never stored its row gets the row that
        // screen's first save adds, so what was typed here is kept.
        std::unique_ptr<TableRecord> rec = BukkenRowToWrite(db, row.kind, report, row.node);
        if (!rec)
            continue;
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(row.node)};
        // A column the record lacks (the group's) is not set; a hidden one
        // keeps what the row holds.
        for (const auto& [name, col] : columns)
            rec->COLDATA(name, vb::Variant(t.savedValue(col, r, CnvNumVal(rec->COLDATA(name)))));
        // The extras are set on the same record before it is written, so they are stored together
        // with the columns above.
        WriteBukkenExtras(*rec, r);
        rec->WriteLinkRow(db, keys);
    }
}

void ValueScreenModel::SaveKakutiData(dao::Database& db) const
{
    KakutiRows::Save(db, report, group, grid(kHosei), grid(kKakutiBun));
}

// --- changes --------------------------------------------------------------------------

bool ValueScreenModel::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == kHyoka) {
        if (row < 1 || row > grid(kHyoka).rowCount())
            return false;
        // A change of the appraised value itself affects only the sums. Sending it through
        // CalcHyokaRow would not do, since that leaves the lump sum alone when the value is typed
        // by hand.
        if (col == cols_.hyoka)
            routines_->CalcIkkatuKakaku(*this);
        else
            routines_->CalcHyokaRow(*this, row, -1);
        return false;
    }
    // True only for the text columns of the two lot tables: column 6 of grid 7 and column 5 of
    // grid 8. Changes in the valuation table are dealt with above and give false.
    return (gridIndex == kHosei && col == kHoseiBun) || (gridIndex == kKakutiBun && col == kLotBun);
}

bool ValueScreenModel::TakeSijoUtiwake(int row, const QString& answer)
{
    ValueGrid& t = grid(kHyoka);
    if (answer.isEmpty() || row < 1 || row > t.rowCount())
        return false;
    // Only the part before the first comma is the rate: an answer of "0.85,3,1" stores 0.85. The
    // row is recomputed at once so that its estimate matches the new rate.
    t.setValue(cols_.sijo, row, vb::Val(answer.section(QLatin1Char(','), 0, 0)));
    routines_->CalcHyokaRow(*this, row, -1);
    return true;
}

bool ValueScreenModel::TakeHoseiBun(int row, const QString& text)
{
    ValueGrid& t = grid(kHosei);
    // An empty text is refused, so an existing breakdown is not wiped by an answer without
    // content.
    if (text.isEmpty() || row < 1 || row > t.rowCount())
        return false;
    t.setText(kHoseiBun, row, text);
    return true;
}

void ValueScreenModel::cmdBun(dao::Database& db, int index)
{
    // The made sentence replaces whatever the box held. On H21 index 1 does nothing, and no other
    // index has an effect on any screen.
    if (index == 0)
        texts[20] = routines_->MakeHoseiRituBun(*this, db);
    else if (index == 1 && kind_ != ValueScreenKind::H21)
        texts[25] = MakeRiyokenRituBun();
}

bool ValueScreenModel::AutoText() const
{
    return option.Settei("文章自動作成") != 0;
}

// --- column texts ------------------------------------------------------------------------

QString ValueScreenModel::touten(const QString& text) const
{
    // The spouse's screen converts the whole sentence afterwards.
    return kind_ == ValueScreenKind::H217 ? text : ConvTouten(text);
}

// Lists the cells of one column that call for a mention: mode 0 rates, mode 1 yen amounts, mode 2
// fractions. A hidden or absent column gives an empty string, while a visible one with nothing to
// mention gives 必要なし, so callers can tell the two apart.
QString ValueScreenModel::MakeColumnBun(int gridIndex, int col, int mode, int labelCol) const
{
    const ValueGrid& t = grid(gridIndex);
    if (col < 1 || col > t.columnCount() || t.hidden(col))
        return QString();
    QString result;
    const int rows = t.rowCount();
    for (int r = 1; r <= rows; ++r) {
        const QString prefix = rows == 1 ? QString() : RowPrefix(gridIndex, r);
        const double v = t.value(col, r);
        switch (mode) {
        case 0: {
            // Both 0 (no rate given) and 1 leave the price unchanged. Of the rates 1, 0.9 and 0 in
            // three rows, only the second is listed, led by its property number.
            if (v == 0 || v == 1)
                break;
            if (labelCol < 1) {
                result += prefix + t.text(col, r) + QLatin1Char(' ');
                break;
            }
            result += prefix;
            const QString label = t.text(labelCol, r);
            if (label.isEmpty()) {
                // Without its content the rate stands alone.
                result += t.text(col, r) + QLatin1Char(' ');
            } else if (option.Settei2("敷地利用権割合") == 1) {
                // The rate is handed over as a percentage: 0.5 goes in as "50".
                result += MakeRiyokenText(label, vb::CStr(v * 100));
            } else {
                result += label + QLatin1Char(' ') + t.text(col, r) + QLatin1Char(' ');
            }
            break;
        }
        case 1:
            if (v != 0)
                result += prefix + t.text(col, r) + QStringLiteral("円 ");
            break;
        case 2:
            // The denominator must stand in the column right after the numerator. Equal parts such
            // as 1/1 are a whole share and are not mentioned.
            if (t.value(col + 1, r) != v)
                result += prefix + t.text(col, r) + QLatin1Char('/') + t.text(col + 1, r) + QLatin1Char(' ');
            break;
        default: break;
        }
    }
    if (result.isEmpty())
        result = QStringLiteral("必要なし");
    return touten(result);
}

QString ValueScreenModel::RowPrefix(int gridIndex, int row) const
{
    // Relies on column 3 holding the property number in every table that is passed in.
    return QStringLiteral("物件") + grid(gridIndex).text(3, row) + QLatin1Char(' ');
}

QString ValueScreenModel::MakeColumnKoteiBun(int gridIndex, int col, const QString& sentence, bool amount) const
{
    const ValueGrid& t = grid(gridIndex);
    if (col < 1 || col > t.columnCount() || t.hidden(col))
        return QString();
    QString result;
    for (int r = 1; r <= t.rowCount(); ++r) {
        const double v = t.value(col, r);
        // Uses the same test as MakeColumnBun, but one qualifying row is enough and the sentence
        // appears once without property numbers: rates 1, 1 and 0.7 give the sentence, 1 and 0
        // give 必要なし.
        if (amount ? v != 0 : (v != 0 && v != 1)) {
            result = sentence;
            break;
        }
    }
    if (result.isEmpty())
        result = QStringLiteral("必要なし");
    return touten(result);
}

QString ValueScreenModel::MakeQuelboKoteiBun(int gridIndex, int col) const
{
    switch (option.Settei("競売市場性修正率")) {
    case 1:
        return MakeColumnKoteiBun(gridIndex, col, QStringLiteral("評価の条件欄記載の不動産競売市場の特殊性等を考慮した。"), false);
    case 2:
        return MakeColumnKoteiBun(gridIndex, col, QStringLiteral("「第２　評価の条件」欄記載の競売市場の特殊性による修正率"),
                                  false);
    // The empty string tells RateSentence to list the individual rates instead.
    default: return QString();
    }
}

QString ValueScreenModel::MakeRiyokenRituBun() const
{
    QString sign = QStringLiteral("ア");
    QString result;
    // Column 5 holds the rate and column 6 its wording. The kana moves on from ア before use, so
    // the line is lettered イ; with the column hidden no line is made.
    if (!grid(kSikiti).hidden(5)) {
        const QString list = MakeColumnBun(kSikiti, 5, 0, 6);
        sign = NextKana(sign, 1);
        result = sign + QStringLiteral("　土地利用権等割合：") + list;
    }
    return ConvTouten(result);
}

const clsOption& ValueScreenModel::PropertyOption(dao::Database& db, std::int32_t node)
{
    auto it = propertyOptions_.find(node);
    // Options are read once per property and then served from the cache until Clear empties it, so
    // the returned reference must not be kept beyond that. The entry is added only after the
    // reading succeeds, so a database error leaves no half-filled set behind.
    if (it == propertyOptions_.end()) {
        clsOption o;
        ReadOptionList(o, db, report, node);
        it = propertyOptions_.emplace(node, std::move(o)).first;
    }
    return it->second;
}

// Looks in the cache only and never reads the database, which lets CalcHyokaRow use it. Null means
// PropertyOption has not been called for this node since the last Clear.
const clsOption* ValueScreenModel::KnownPropertyOption(std::int32_t node) const
{
    const auto it = propertyOptions_.find(node);
    return it == propertyOptions_.end() ? nullptr : &it->second;
}
