/*
 * Holds the tables, options and group row of a condominium value screen and moves them to and from
 * the database as the description directs. ReadOptions has to come first, since it sets the report
 * and group codes without which Load and Save do nothing. Load fills the group row and the tables,
 * and LoadComputations then works out the figures. Raw values read by loadRows are kept beside the
 * tables, so that hidden and pass-through columns can be saved as they were read. Later changes of
 * a box or cell start the computation that belongs to it.
 */
#include "screens/value/ManValueModel.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTMan.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/KakutiRows.h"
#include "screens/value/ManCalc.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/ValueRoutines.h"

#include <utility>

using Desc = ManScreenDesc;

namespace {

// These table numbers are fixed for the loaders and computations below, so a description has to
// use them in the same sense. hasGrid covers screens that lack one of the tables.
constexpr int kUnitGrid = 1;
constexpr int kValuationGrid = 2;
constexpr int kSiteGrid = 3;

ValueGrid tableOf(const Desc::Grid& g)
{
    ValueGrid t(int(g.columns.size()));
    for (int i = 1; i <= t.columnCount(); ++i) {
        const Desc::Column& d = g.columns[std::size_t(i - 1)];
        ValueGrid::Column& c = t.column(i);
        c.caption = d.caption;
        c.kind = d.kind;
        c.hidden = d.hidden;
        c.decimals = d.decimals;
        // Columns with decimals start without digit grouping; a screen that wants it there sets it
        // on the table afterwards.
        c.separator = d.decimals == 0;
        c.width = d.width;
        c.typed = d.typed;
        c.multiLine = d.kind == ValueGrid::CellKind::Text && d.typed;
        c.buttonText = d.buttonText;
    }
    return t;
}

// The record column of a table column for the property kind ("" none).
QString sourceOf(const Desc::Column& c, std::int32_t kind)
{
    // An entry for the exact kind wins over the general entry of kind 0, wherever that stands.
    // With 0 giving A and 5 giving B, kind 5 finds B and kind 2 finds A; without the general entry
    // kind 2 finds nothing, and the column is neither loaded nor saved.
    const char* any = nullptr;
    for (const auto& [k, name] : c.sources) {
        if (k == kind)
            return QString::fromLatin1(name);
        if (k == 0)
            any = name;
    }
    return any ? QString::fromLatin1(any) : QString();
}

// Each statement takes the report and the group as its two parameters and returns code and kind in
// that order, which loadRows depends on. All of them require F_HYOKA_CHK = 1. ChildUnits compares
// the second parameter with F_PARENT_NO and so finds only units directly below the group, while
// the others compare F_GROUP_NO.
QString rowsSql(Desc::Rows rows)
{
    static constexpr RecordSql<ClsTTree> units(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE = 5 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    // Sorted by F_KAKUTI_NO first, so rows that share it stand together.
    static constexpr RecordSql<ClsTTree> lands(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15) AND F_TOTI_TYPE <> 1 "
        "AND F_HYOKA_CHK = 1 ORDER BY F_KAKUTI_NO, F_ROW");
    static constexpr RecordSql<ClsTTree> sites(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE = 12 AND F_HYOKA_CHK = 1 ORDER BY F_KAKUTI_NO, F_ROW");
    // No condition on the kind: the rows can mix units, lands and buildings, which is why sourceOf
    // looks up columns by kind.
    static constexpr RecordSql<ClsTTree> valued(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    static constexpr RecordSql<ClsTTree> landsAndSites(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 12) "
        "AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_KAKUTI_NO, F_ROW");
    static constexpr RecordSql<ClsTTree> childUnits(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
        "AND F_BUKKEN_TYPE = 5 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    static constexpr RecordSql<ClsTTree> lotLands(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE = 2 AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    // A land without its T_TOTI row is not known to be vacant.
    static constexpr RecordSql<ClsTTree, ClsTToti> siteLands(
        "SELECT T_TREE.F_CODE, T_TREE.F_BUKKEN_TYPE FROM T_TREE LEFT JOIN T_TOTI "
        "ON T_TOTI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? "
        "AND T_TREE.F_BUKKEN_TYPE IN (2, 10, 12, 15) AND T_TREE.F_TOTI_TYPE <> 1 AND T_TREE.F_HYOKA_CHK = 1 "
        "AND (T_TOTI.F_RUIKEI IS NULL OR T_TOTI.F_RUIKEI <> 1) ORDER BY T_TREE.F_ROW");
    switch (rows) {
    case Desc::Rows::Units: return units;
    case Desc::Rows::Lands: return lands;
    case Desc::Rows::Sites: return sites;
    case Desc::Rows::Valued: return valued;
    case Desc::Rows::ChildUnits: return childUnits;
    case Desc::Rows::LandsAndSites: return landsAndSites;
    case Desc::Rows::LotLands: return lotLands;
    case Desc::Rows::SiteLands: return siteLands;
    }
    // A value that no case names falls back to the units.
    return units;
}

}  // namespace

ManValueModel::ManValueModel(ManScreenDesc desc) : desc_(std::move(desc))
{
    // Built from desc_, because the parameter has already been moved from.
    for (const Desc::Grid& g : desc_.grids)
        grids_[g.index] = tableOf(g);
    // The model starts on a row of its own and so works without a window; the frame replaces it
    // through UseGroupRow.
    ownGroup_ = NewGroupRow();
    group_ = ownGroup_.get();
}

ManValueModel::~ManValueModel() = default;

ValueGrid& ManValueModel::grid(int index)
{
    // An index without a table throws std::out_of_range, so code that may run on a screen lacking
    // the table asks hasGrid first.
    return grids_.at(index);
}

const ValueGrid& ManValueModel::grid(int index) const
{
    return grids_.at(index);
}

void ManValueModel::UseGroupRow(ScreenRow* row)
{
    // Null brings back the model's own row, so group_ is not left empty. Nothing is copied from
    // one row to the other, and the caller keeps the ownership of its row.
    group_ = row ? row : ownGroup_.get();
}

std::unique_ptr<ScreenRow> ManValueModel::NewGroupRow() const
{
    // Each column is listed once, even if two fields name it; they then share one value.
    // groupColumns adds the columns that are needed without a box.
    QStringList columns;
    for (const Desc::Field& f : desc_.fields)
        if (!f.column.isEmpty() && !columns.contains(f.column))
            columns << f.column;
    for (const QString& c : desc_.groupColumns)
        if (!columns.contains(c))
            columns << c;
    return std::make_unique<ScreenRow>([] { return std::make_unique<ClsTGroup>(); }, columns);
}

// --- loading ------------------------------------------------------------------------

void ManValueModel::ReadOptions(dao::Database& db, std::int32_t reportCode, std::int32_t group)
{
    report = reportCode;
    groupCode = group;
    // Starting from an empty set keeps options of the group shown before from staying in force.
    option = clsOption();
    ReadOptionList(option, db, report, groupCode);
    SetupSpreadCols();
}

void ManValueModel::SetupSpreadCols()
{
    for (const Desc::Grid& g : desc_.grids) {
        ValueGrid& t = grid(g.index);
        for (std::size_t i = 0; i < g.columns.size(); ++i) {
            const Desc::Column& c = g.columns[i];
            // A column without an option item keeps the format tableOf gave it.
            if (c.optionItem.isEmpty())
                continue;
            const clsOption::Ref item(c.optionItem);
            t.setNumberFormat(int(i) + 1, option.Keta(item), option.MinValue(item), option.MaxValue(item));
        }
    }
}

void ManValueModel::Clear()
{
    for (auto& [index, t] : grids_)
        t.clearRows();
    // The kept values are found by row number, so they have to go together with the rows; left
    // behind, they could be saved into the record of a different property.
    loaded_.clear();
    formulas_.clear();
}

void ManValueModel::Load(dao::Database& db, const Progress& progress)
{
    Clear();
    group_->Clear();
    if (report == 0 || groupCode == 0)
        return;
    // A group without a stored row stays cleared unless the description asks for defaults, which
    // set each column to 0 or to an empty text by its type.
    if (!group_->Load(db, report, groupCode) && desc_.emptyGroupDefaults) {
        for (const QString& c : group_->Columns()) {
            if (group_->IsNumberColumn(c))
                group_->SetNumber(c, 0);
            else
                group_->SetText(c, QString());
        }
    }
    // The steps run in the order of the description, so a later one can build on tables filled
    // before it.
    for (const Desc::Load& step : desc_.loaders) {
        if (progress)
            progress();
        switch (step.what) {
        case Desc::Loader::Kakuti: LoadKakutiRows(db); break;
        case Desc::Loader::Sikiti: LoadSikitiList(db); break;
        case Desc::Loader::Table: LoadTable(db, step.grid); break;
        }
    }
    AfterLoaders(db);
}

void ManValueModel::LoadComputations()
{
    // The order runs from the rows to the lump sum to the shares, so each step can use the figures
    // of the one before.
    if (hasGrid(kValuationGrid))
        for (int r = 1; r <= grid(kValuationGrid).rowCount(); ++r)
            CalcHyokaRow(r, 0);
    CalcIkkatuKakaku();
    if (desc_.sharesAfterLoad)
        CalcShares();
}

bool ManValueModel::CellLoaded(int gridIndex, int col, int row) const
{
    const auto it = loaded_.find(gridIndex);
    if (it == loaded_.end() || row < 1 || row > int(it->second.size()))
        return false;
    // True if the cell's record had its source column, whatever the value was. Table rows count
    // from 1 and the kept rows from 0.
    return it->second[std::size_t(row - 1)].count(col) != 0;
}

void ManValueModel::keepLoaded(int gridIndex, int row, int col, const vb::Variant& v)
{
    auto& rows = loaded_[gridIndex];
    // Rows that had nothing to keep get empty entries. If row 3 is the first with a value, the
    // list grows to three, and row - 1 still finds the right entry.
    if (int(rows.size()) < row)
        rows.resize(std::size_t(row));
    rows[std::size_t(row - 1)][col] = v;
}

void ManValueModel::LoadTable(dao::Database& db, int gridIndex)
{
    loadRows(db, gridIndex, {});
}

// Fills one table with the properties its description selects. TakesRow can refuse a property
// before a row is added, `more` runs only for a record that was read, and RowLoaded also sees the
// new record made for a property without one.
void ManValueModel::loadRows(dao::Database& db, int gridIndex,
                             const std::function<void(int, const TableRecord&)>& more)
{
    const Desc::Grid* g = desc_.grid(gridIndex);
    if (!g)
        return;
    ValueGrid& t = grid(gridIndex);
    t.clearRows();
    loaded_.erase(gridIndex);
    if (report == 0 || groupCode == 0)
        return;
    // The codes are gathered first, and the recordset is gone before the queries for the single
    // rows begin.
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
    {
        dao::Recordset rs = db.openSnapshot(rowsSql(g->rows), {vb::Variant(report), vb::Variant(groupCode)});
        for (; !rs.eof(); rs.moveNext())
            nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    std::map<std::int32_t, QString> labels;
    for (const auto& [code, kind] : nodes) {
        std::unique_ptr<TableRecord> rec;
        const bool read = ReadBukkenRec(db, kind, report, code, rec) && rec;
        // A refused property takes up no row number. TakesRow gets null when no record could be
        // read and has to allow for that.
        if (!TakesRow(gridIndex, kind, read ? rec.get() : nullptr))
            continue;
        // The label is looked up once for each kind: five units in a table need a single lookup.
        auto label = labels.find(kind);
        if (label == labels.end())
            label = labels.emplace(kind, GetBukkenKindLabel(db, report, kind)).first;
        const int r = t.addRow(code, kind, label->second, GetBukkenNo(db, code));
        // Colours are set ahead of the record test below, so a row that ends up without values has
        // them too.
        for (int col = 1; col <= t.columnCount(); ++col)
            t.cell(col, r).foreColor = g->columns[std::size_t(col - 1)].foreColor;
        // A property whose own screen never stored its row shows the row
        // that screen's first save adds, the one a save here adds too.
        if (!read) {
            rec = NewBukkenRow(kind);
            // If no new record can be made for the kind, the row stays in the table with just its
            // label and number.
            if (!rec)
                continue;
        }
        for (int col = 1; col <= t.columnCount(); ++col) {
            const QString source = sourceOf(g->columns[std::size_t(col - 1)], kind);
            // A cell without a source in this record stays empty and does not count as loaded.
            if (source.isEmpty() || !rec->CheckIndex(source))
                continue;
            const vb::Variant v = rec->COLDATA(source);
            // Kept before the conversion, so that SavedValue can return exactly what was read, a
            // null included.
            keepLoaded(gridIndex, r, col, v);
            if (t.column(col).kind == ValueGrid::CellKind::Number)
                t.setValue(col, r, CnvNumVal(v));
            else
                t.setText(col, r, CnvStrVal(v));
            // While this column is hidden and its alternate shown, the figure appears and is
            // edited in the alternate, and SavedValue takes it back from there.
            if (const int alt = alternateOf(gridIndex, col); alt != 0)
                t.setValue(alt, r, CnvNumVal(v));
        }
        if (read && more)
            more(r, *rec);
        RowLoaded(gridIndex, r, *rec);
    }
}

void ManValueModel::LoadKakutiRows(dao::Database& db)
{
    // The two lot tables are loaded as a pair. With one of them missing neither is read, and
    // SaveKakutiData writes neither.
    if (!hasGrid(value::kHosei) || !hasGrid(value::kKakutiBun))
        return;
    KakutiRows::Load(db, report, groupCode, grid(value::kHosei), grid(value::kKakutiBun));
    // The lot rows draw in their columns' colours, as the property rows do.
    for (int index : {value::kHosei, value::kKakutiBun}) {
        const Desc::Grid* g = desc_.grid(index);
        ValueGrid& t = grid(index);
        if (!g)
            continue;
        for (int r = 1; r <= t.rowCount(); ++r)
            for (int col = 1; col <= t.columnCount() && col <= int(g->columns.size()); ++col)
                t.cell(col, r).foreColor = g->columns[std::size_t(col - 1)].foreColor;
    }
}

void ManValueModel::LoadSikitiList(dao::Database& db)
{
    if (!hasGrid(kSiteGrid))
        return;
    ValueGrid& t = grid(kSiteGrid);
    const QString format = option.FormatString(clsOption::Ref(QStringLiteral("敷地利用権割合")));
    // Column 12 joins two record columns into one text, so 1 and 3 in a whole-number format read
    // 1/3. A property without a stored record gets no such text, since loadRows does not call this
    // for it.
    loadRows(db, kSiteGrid, [&](int r, const TableRecord& rec) {
        if (t.columnCount() >= 12)
            t.setText(12, r, vb::Format(CnvNumVal(rec.COLDATA(QStringLiteral("F_SIKITI_RITU"))), format) +
                                 QLatin1Char('/') +
                                 vb::Format(CnvNumVal(rec.COLDATA(QStringLiteral("F_SIKITI_RITU2"))), format));
    });
    if (t.columnCount() < 11)
        return;
    // Column 11 is shown as soon as one row has something other than 所有権 in column 10. Three rows
    // of 所有権 hide it, while a single different or empty text among them shows it.
    int others = 0;
    for (int r = 1; r <= t.lastDataRow(); ++r)
        if (t.text(10, r) != QStringLiteral("所有権"))
            ++others;
    t.column(11).hidden = others == 0;
}

// --- saving -------------------------------------------------------------------------------

void ManValueModel::Save(dao::Database& db, const Progress& progress)
{
    if (report == 0 || groupCode == 0)
        return;
    // The order matters where two steps write the same record column: the later value remains.
    for (const Desc::Save& step : desc_.savers) {
        if (progress)
            progress();
        switch (step.what) {
        case Desc::Saver::Group: group_->Save(db, report, groupCode); break;
        case Desc::Saver::Table: SaveTable(db, step.grid); break;
        case Desc::Saver::ManRates: SaveManRates(db); break;
        case Desc::Saver::Kakuti: SaveKakutiData(db); break;
        }
    }
    AfterSavers(db);
    // Summed after all the savers, so the parents are worked out from rows that are already
    // stored.
    if (desc_.sumParents)
        SumParentHyokagaku(db, report, groupCode);
}

// Decides what a cell writes to its record. A shown alternate comes first, then the value as
// loaded for a hidden or pass-through column, and last what the table itself holds.
vb::Variant ManValueModel::SavedValue(int gridIndex, int col, int row) const
{
    const ValueGrid& t = grid(gridIndex);
    const Desc::Grid* g = desc_.grid(gridIndex);
    if (const int alt = alternateOf(gridIndex, col); alt != 0)
        return vb::Variant(t.value(alt, row));
    // The table holds converted figures, so writing them for a column the user cannot see would
    // alter the record. A null read into a hidden number column goes back as a null.
    const bool asLoaded = t.hidden(col) || (g && col <= int(g->columns.size()) &&
                                            g->columns[std::size_t(col - 1)].passThrough);
    if (asLoaded) {
        const auto rows = loaded_.find(gridIndex);
        if (rows != loaded_.end() && row <= int(rows->second.size())) {
            const auto& cells = rows->second[std::size_t(row - 1)];
            const auto v = cells.find(col);
            if (v != cells.end())
                return v->second;
        }
    }
    // Reached by shown cells, and by hidden ones for which nothing was loaded.
    if (t.column(col).kind == ValueGrid::CellKind::Number)
        return vb::Variant(t.value(col, row));
    return vb::Variant(t.text(col, row));
}

int ManValueModel::alternateOf(int gridIndex, int col) const
{
    const Desc::Grid* g = desc_.grid(gridIndex);
    if (!g || col < 1 || col > int(g->columns.size()))
        return 0;
    const int alt = g->columns[std::size_t(col - 1)].alternate;
    const ValueGrid& t = grid(gridIndex);
    // The alternate counts only while it is shown and the column itself is hidden; otherwise the
    // column stands for itself. For such a pair the visibility has to be settled before loadRows,
    // which is when the figure is copied across.
    return alt >= 1 && alt <= t.columnCount() && t.hidden(col) && !t.hidden(alt) ? alt : 0;
}

void ManValueModel::SaveTable(dao::Database& db, int gridIndex) const
{
    const Desc::Grid* g = desc_.grid(gridIndex);
    if (!g)
        return;
    const ValueGrid& t = grid(gridIndex);
    for (int r = 1; r <= t.rowCount(); ++r) {
        const ValueGrid::Row& row = t.row(r);
        // A row without a node belongs to no property, so there is no record to write.
        if (row.node == 0)
            continue;
        // A property whose own screen never stored its row gets the row
        // that screen's first save adds, so what was typed here is kept.
        std::unique_ptr<TableRecord> rec = BukkenRowToWrite(db, row.kind, report, row.node);
        if (!rec)
            continue;
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(row.node)};
        for (int col = 1; col <= t.columnCount(); ++col) {
            const Desc::Column& c = g->columns[std::size_t(col - 1)];
            // The column is written only if it is marked as saved, is not hidden where
            // savedWhenShown asks for that, and exists in the record for this kind. A column that
            // fails one of these tests is not touched in the record.
            const QString source = sourceOf(c, row.kind);
            if (c.saved && (!c.savedWhenShown || !t.hidden(col)) && !source.isEmpty() && rec->CheckIndex(source))
                rec->COLDATA(source, SavedValue(gridIndex, col, r));
        }
        // Called after the columns are filled and before the write, so what it sets takes
        // precedence over the table.
        WriteRow(gridIndex, r, *rec);
        rec->WriteLinkRow(db, keys);
    }
}

void ManValueModel::SaveKakutiData(dao::Database& db) const
{
    if (hasGrid(value::kHosei) && hasGrid(value::kKakutiBun))
        KakutiRows::Save(db, report, groupCode, grid(value::kHosei), grid(value::kKakutiBun));
}

void ManValueModel::SaveManRates(dao::Database& db) const
{
    if (!hasGrid(kUnitGrid))
        return;
    const ValueGrid& t = grid(kUnitGrid);
    // Column 12 is the highest one read below, so a narrower table cannot supply these rates.
    if (t.columnCount() < 12)
        return;
    // Pairs a record column with a fixed column number of the unit table, so a change to that
    // table's layout has to be followed here. The fourth record column is named by the
    // description.
    const std::pair<const char*, int> kRates[] = {{"F_KOBETU_RITU", 7},    {"F_KYOYU_BUNSI", 8},
                                                  {"F_KYOYU_BUNBO", 9},    {desc_.manRatesSijo, 11},
                                                  {"F_SEKI_KAKAKU", 12}};
    for (int r = 1; r <= t.rowCount(); ++r) {
        const std::int32_t unit = t.row(r).node;
        // Land and building rows keep their rates in their own records.
        if (unit == 0 || t.row(r).kind != 5)
            continue;
        std::unique_ptr<TableRecord> m = BukkenRowToWrite(db, 5, report, unit);
        if (!m)
            continue;
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(unit)};
        // Through SavedValue a hidden rate that was loaded goes back as it was read.
        for (const auto& [column, col] : kRates)
            m->COLDATA(column, SavedValue(kUnitGrid, col, r));
        m->WriteLinkRow(db, keys);
    }
}

void ManValueModel::LoadGenkaRitu(dao::Database& db, int gridIndex, int col)
{
    if (!hasGrid(gridIndex))
        return;
    ValueGrid& t = grid(gridIndex);
    for (int r = 1; r <= t.rowCount(); ++r) {
        ClsTMan man;
        man.Clear();
        // A row without a unit record keeps what its cell already shows.
        if (!man.ReadLinkRow(db, {vb::Variant(report), vb::Variant(t.row(r).node)}))
            continue;
        // The stored choice picks one of three rates: 1 takes F_TEI_GENKA_RITU, 2 takes
        // F_SONOTA_GENKA_RITU, and any other value, 0 included, takes F_GENKA_RITU. The rate is
        // set in the table but not kept as a loaded value.
        const std::int32_t chk = CnvLngVal(man.COLDATA(QStringLiteral("F_SAIYO_GENKA_CHK")));
        const char* source = chk == 1 ? "F_TEI_GENKA_RITU" : chk == 2 ? "F_SONOTA_GENKA_RITU" : "F_GENKA_RITU";
        t.setValue(col, r, CnvNumVal(man.COLDATA(QString::fromLatin1(source))));
    }
}

// --- texts ---------------------------------------------------------------------------------

QString ManValueModel::finish(const QString& text, const BunSwitches& sw) const
{
    return sw.touten ? ConvTouten(text) : text;
}

QString ManValueModel::MakeColumnBun(int col, bool amount) const
{
    return MakeColumnBun(col, amount, BunSwitches{});
}

QString ManValueModel::MakeColumnBun(int col, bool amount, const BunSwitches& sw) const
{
    if (!hasGrid(kValuationGrid))
        return finish(QString(), sw);
    const ValueGrid& t = grid(kValuationGrid);
    // A hidden column gives an empty text, whereas a shown column with nothing to report gives
    // sw.none.
    if (col < 1 || col > t.columnCount() || t.hidden(col))
        return finish(QString(), sw);
    QString result;
    const int rows = t.rowCount();
    for (int r = 1; r <= rows; ++r) {
        // Amounts leave out 0, and rates leave out both 0 and 1. Of two rows showing 0.90 for
        // property 1 and 1.00 for property 2, the text is "物件1 0.90 "; a single row showing 0.90
        // gives "0.90 " without a label.
        const QString label = rows == 1 ? QString() : QStringLiteral("物件") + t.text(3, r) + QLatin1Char(' ');
        const double v = t.value(col, r);
        if (amount && v != 0)
            result += label + t.text(col, r) + QStringLiteral("円 ");
        else if (!amount && v != 0 && v != 1)
            result += label + t.text(col, r) + QLatin1Char(' ');
    }
    return finish(result.isEmpty() ? sw.none : result, sw);
}

QString ManValueModel::MakeColumnKoteiBun(int gridIndex, int col, const QString& sentence, bool amount) const
{
    return MakeColumnKoteiBun(gridIndex, col, sentence, amount, BunSwitches{});
}

QString ManValueModel::MakeColumnKoteiBun(int gridIndex, int col, const QString& sentence, bool amount,
                                          const BunSwitches& sw) const
{
    if (!hasGrid(gridIndex))
        return finish(QString(), sw);
    const ValueGrid& t = grid(gridIndex);
    if (col < 1 || col > t.columnCount() || t.hidden(col))
        return finish(QString(), sw);
    // Uses the same test of a figure as MakeColumnBun, but the first row that passes settles it,
    // so the sentence comes once however many rows would qualify.
    for (int r = 1; r <= t.rowCount(); ++r) {
        const double v = t.value(col, r);
        if (amount ? v != 0 : (v != 0 && v != 1))
            return finish(sentence, sw);
    }
    return finish(sw.none, sw);
}

QString ManValueModel::TextMaster(int index) const
{
    const Desc::Field* f = desc_.field(Desc::Field::Kind::Text, index);
    return f ? f->master : QString();
}

QString ManValueModel::CellMaster(int gridIndex, int col) const
{
    const Desc::Grid* g = desc_.grid(gridIndex);
    if (!g || col < 1 || col > int(g->columns.size()))
        return QString();
    return g->columns[std::size_t(col - 1)].master;
}

QString ManValueModel::columnOf(Desc::Field::Kind kind, int index) const
{
    // An index without a field of this kind gives an empty name. The readers then return an empty
    // text or 0 and the setters do nothing, so callers need no test of their own.
    const Desc::Field* f = desc_.field(kind, index);
    return f ? f->column : QString();
}

QString ManValueModel::Text(int index) const
{
    const QString c = columnOf(Desc::Field::Kind::Text, index);
    return c.isEmpty() ? QString() : group_->Text(c);
}

void ManValueModel::SetText(int index, const QString& text)
{
    const QString c = columnOf(Desc::Field::Kind::Text, index);
    if (!c.isEmpty())
        group_->SetText(c, text);
}

double ManValueModel::Number(int index) const
{
    const QString c = columnOf(Desc::Field::Kind::Number, index);
    return c.isEmpty() ? 0.0 : group_->Number(c);
}

void ManValueModel::SetNumber(int index, double value)
{
    const QString c = columnOf(Desc::Field::Kind::Number, index);
    if (!c.isEmpty())
        group_->SetNumber(c, value);
}

QString ManValueModel::Formula(int index) const
{
    const auto it = formulas_.find(index);
    return it == formulas_.end() ? QString() : it->second;
}

void ManValueModel::SetFormula(int index, const QString& formula)
{
    formulas_[index] = formula;
}

QString ManValueModel::FormulaNumber(double value)
{
    return vb::CStr(value);
}

double ManValueModel::SetLumpSum(int gridIndex, int col)
{
    QString tag;
    const double total = ManCalc::LumpSum(grid(gridIndex), col, option, &tag);
    SetNumber(value::kIkkatuBox, total);
    SetFormula(value::kIkkatuBox, tag);
    // The box's column comes from its field, and this one is set by name with the same total, so
    // the two have to be changed together.
    group_->SetNumber(QStringLiteral("F_UTIWAKE_TOTAL"), total);
    return total;
}

// --- changes --------------------------------------------------------------------------------

ManScreenDesc::Step ManValueModel::NumberChanged(int index)
{
    const auto it = desc_.numberSteps.find(index);
    // A box without a step of its own takes the general step of the description.
    const Desc::Step step = it == desc_.numberSteps.end() ? desc_.otherNumbers : it->second;
    switch (step) {
    case Desc::Step::Rows:
        if (hasGrid(kValuationGrid))
            for (int r = 1; r <= grid(kValuationGrid).rowCount(); ++r)
                CalcHyokaRow(r, -1);
        break;
    case Desc::Step::Ikkatu: CalcIkkatuKakaku(); break;
    case Desc::Step::Chosei: CalcChosei(); break;
    case Desc::Step::Shares: CalcShares(); break;
    case Desc::Step::None: break;
    }
    return step;
}

// Returns whether the row's height has to be fitted again. A cell of the valuation table
// recomputes its own row and needs no fitting; elsewhere only the two long text columns ask for
// it.
bool ManValueModel::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == kValuationGrid && row >= 1 && row <= grid(kValuationGrid).rowCount()) {
        CalcHyokaRow(row, -1);
        return false;
    }
    return (gridIndex == value::kHosei && col == value::kHoseiBun) ||
           (gridIndex == value::kKakutiBun && col == value::kLotBun);
}

void ManValueModel::TakeAnswer(int gridIndex, int col, int row, double value)
{
    if (!hasGrid(gridIndex) || row < 1 || row > grid(gridIndex).rowCount())
        return;
    grid(gridIndex).setValue(col, row, value);
    // The answer starts the same computation as a typed figure. The result is dropped, as it only
    // concerns the row height.
    CellChanged(gridIndex, col, row);
}

bool ManValueModel::AutoText() const
{
    return option.Settei("文章自動作成") != 0;
}

// Makes the texts in the order of the description, so one can draw on those made before it. False
// means that automatic texts are off and nothing was changed.
bool ManValueModel::CreateBun(dao::Database& db)
{
    if (!AutoText())
        return false;
    for (Desc::Bun step : desc_.createBun) {
        switch (step) {
        case Desc::Bun::LotHosei:
            if (hasGrid(value::kHosei))
                for (int r = 1; r <= grid(value::kHosei).lastDataRow(); ++r)
                    // An empty lot text leaves the cell as it was, as the row's button does.
                    if (const auto text = MakeHoseiBun(db, r); text && !text->isEmpty())
                        grid(value::kHosei).setText(value::kHoseiBun, r, *text);
            break;
        case Desc::Bun::Bun2:
            // No result keeps the present text, but an empty result replaces it, unlike in the lot
            // rows above.
            if (const auto text = MakeBun2(db))
                SetText(desc_.bun2Text, *text);
            break;
        case Desc::Bun::Bun:
            // Text 20 is the box that the frame's button 0 fills as well.
            if (const auto text = MakeBun(db))
                SetText(20, *text);
            break;
        }
    }
    return true;
}

std::optional<QString> ManValueModel::MakeHoseiBun(dao::Database& db, int row)
{
    (void)db;
    (void)row;
    // This version has no lot text to offer, and the callers then keep what the cell holds.
    return std::nullopt;
}

std::optional<QString> ManValueModel::MakeBun(dao::Database& db)
{
    (void)db;
    // No main text is made here, so text 20 stays as it is.
    return std::nullopt;
}

std::optional<QString> ManValueModel::MakeBun2(dao::Database& db)
{
    (void)db;
    // Likewise the box named by bun2Text keeps its content.
    return std::nullopt;
}
