/*
 * Keeps the screen's figures between the database and the widgets. Loading sets the rates to 1
 * first and then reads the stored records over them. An edit is passed to the routine that
 * recomputes what depends on it, and saving writes the group, the lots and then each property's
 * record. Both property tables write to the same records, so the order of the save steps decides
 * which figure stays. A report or group number of 0 makes the group load and the save do nothing.
 */
#include "screens/value/H216ValueModel.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/TreeSums.h"
#include "records/ClsTGroup.h"
#include "screens/value/H216Layout.h"
#include "screens/value/H216Routines.h"
#include "screens/value/ManScreenDesc.h"

using namespace value;

H216ValueModel::H216ValueModel() : IncomeValueModel(ValueScreenKind::H216)
{
    // The grid has to exist before Clear() runs below, because Clear() empties it by its index.
    addGrid(kH216Sikiti);
    SetupNumbers(h216Numbers(), {kH216SekisanKajuBox, kH216ShuekiKajuBox}, kH216ChoseiBox,
                 {kH216SekisanBox, kH216ShuekiBox});
    // Called here because a virtual call made while a base constructor runs does not reach this
    // class's override.
    Clear();
}

void H216ValueModel::Clear()
{
    IncomeValueModel::Clear();
    grid(kH216Sikiti).clearRows();
    menKbn = -1;
}

void H216ValueModel::SetDefaultRates()
{
    // Only rows already in the grids get the 1, so the rows have to be loaded before this runs; an
    // empty grid stays empty.
    const std::pair<int, std::initializer_list<int>> columns[] = {
        {kCost, {kScSijo, kScSenyu}},
        {kHyoka, {kHvSenyuBefore, kHvSijo, kHvQuelbo, kHvSenyuAfter, kHvKojoRitu}},
        {kToti, {5, 7, 8, 9}},
        {kTate, {6, 7}},
        {kH216Sikiti, {5}},
    };
    for (const auto& [index, cols] : columns) {
        ValueGrid& t = grid(index);
        for (int r = 1; r <= t.rowCount(); ++r)
            for (int c : cols)
                t.setValue(c, r, 1);
    }
}

void H216ValueModel::LoadRecords(dao::Database& db)
{
    // The defaults go first so that the rates read next replace them. In the reverse order every
    // loaded rate in these columns would become 1.
    SetDefaultRates();
    ValueScreenModel::LoadRecords(db);
}

void H216ValueModel::LoadGroupData(dao::Database& db)
{
    if (report == 0 || group == 0)
        return;
    ClsTGroup g;
    g.Clear();
    // Without a row the boxes show the cleared record's values.
    g.ReadLinkRow(db, {vb::Variant(report), vb::Variant(group)});
    for (const GroupText& t : GroupTexts())
        texts[t.index] = CnvStrVal(g.COLDATA(t.column));
    ikkatu.setValue(CnvNumVal(g.COLDATA("F_IKKATU_KAKAKU")));
    ReadGroupExtras(g);
}

void H216ValueModel::ReadGroupExtras(const ClsTGroup& g)
{
    // Reading and writing walk the same table, so a box added to h216Numbers() is both loaded and
    // saved without more code here.
    for (const IncomeNumber& n : h216Numbers())
        numbers[n.index].setValue(CnvNumVal(g.COLDATA(QString::fromLatin1(n.column))));
    menKbn = CnvLngVal(g.COLDATA("F_MEN_KBN"));
}

void H216ValueModel::WriteGroupExtras(ClsTGroup& g) const
{
    for (const IncomeNumber& n : h216Numbers())
        g.COLDATA(QString::fromLatin1(n.column), vb::Variant(number(n.index).number()));
    // Only the record receives the -1; the member keeps its code, so a save does not change what
    // the screen holds.
    g.COLDATA("F_MEN_KBN", vb::Variant(std::int16_t(ManScreenDesc::MenKbnKept(menKbn) ? menKbn : -1)));
}

bool H216ValueModel::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == kCost) {
        // Column 0, row 0 and rows past the end recompute nothing.
        if (col >= 1 && row >= 1 && row <= grid(kCost).rowCount())
            LoadComputations();
        return false;
    }
    return ValueScreenModel::CellChanged(gridIndex, col, row);
}

void H216ValueModel::NumberChanged(int index)
{
    auto* r = dynamic_cast<H216Routines*>(&routines());
    if (!r)
        return;
    // Each box starts the chain at its own step. A weight changes the reconciled price and all
    // that follows from it. A typed group value starts at the rows, since starting earlier would
    // overwrite what the user typed. The remaining boxes touch only the lump sum.
    if (index == kH216SekisanKajuBox || index == kH216ShuekiKajuBox)
        r->CalcChoseiKakaku(*this);
    else if (index == kH216HyokaBox)
        r->CalcRows(*this);
    else
        r->CalcIkkatuKakaku(*this);
}

void H216ValueModel::cmdBun(dao::Database& db, int index)
{
    // The button number is not the text number: button 0 replaces text 20, button 2 text 4 and
    // button 4 text 9.
    switch (index) {
    case 0: texts[20] = routines().MakeHoseiRituBun(*this, db); break;
    case 2: texts[4] = H216Routines::MakeChoseiRiyuBun(*this); break;
    case 4: texts[9] = H216Routines::MakeSekisanTuikiBun(*this); break;
    default: break;
    }
}

void H216ValueModel::TakeSonotaKojo(int row, double ritu, double gokei)
{
    ValueGrid& t = grid(kHyoka);
    if (row < 1 || row > t.rowCount())
        return;
    if (!t.hidden(kHvKojoRitu))
        t.setValue(kHvKojoRitu, row, ritu);
    if (!t.hidden(kHvKojoGaku))
        t.setValue(kHvKojoGaku, row, gokei);
    // The row is recomputed even when both columns are hidden and nothing was taken over.
    routines().CalcHyokaRow(*this, row, -1);
}

void H216ValueModel::Save(dao::Database& db)
{
    if (report == 0 || group == 0)
        return;
    step();
    SaveGroupData(db);
    step();
    SaveKakutiData(db);
    step();
    // This has to come before SaveBukkenData, since both write F_KOSEIHI. For a property in both
    // tables the valuation table's share replaces the cost table's, while a hidden share column
    // gives back the figure stored here.
    SaveSekisanData(db);
    step();
    SaveBukkenData(db);
    // It gets only the keys and so sees only what is already stored; it must follow the row saves.
    SumParentHyokagaku(db, report, group);
}

void H216ValueModel::writeEach(dao::Database& db, const ValueGrid& t,
                               const std::function<void(TableRecord&, int)>& set) const
{
    for (int r = 1; r <= t.rowCount(); ++r) {
        const ValueGrid::Row& row = t.row(r);
        // A property whose own screen never stored its row gets the row
        // that screen's first save adds.
        std::unique_ptr<TableRecord> rec = row.node != 0 ? BukkenRowToWrite(db, row.kind, report, row.node) : nullptr;
        // A row without a node, or whose record cannot be had, is passed over without an error.
        if (!rec)
            continue;
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(row.node)};
        set(*rec, r);
        rec->WriteLinkRow(db, keys);
    }
}

namespace {

// A cell's figure into the record; a hidden column gives back the stored
// figure it carries (ValueGrid::savedValue).
void putCell(TableRecord& rec, const ValueGrid& t, const char* name, int col, int row)
{
    const QString column = QString::fromLatin1(name);
    rec.COLDATA(column, vb::Variant(t.savedValue(col, row, CnvNumVal(rec.COLDATA(column)))));
}

// The carried columns of a cost-price row into its property's record.
void putCarried(TableRecord& rec, const ValueGrid& cost, int row)
{
    // Row i of both tables is the same property, so the valuation save can use its own row number
    // here. A valuation row beyond the cost table leaves these columns as stored.
    if (row > cost.rowCount())
        return;
    putCell(rec, cost, "F_KOBETU_RITU2", kScKobetu, row);
    putCell(rec, cost, "F_KYOYU_BUNSI", kScBunsi, row);
    putCell(rec, cost, "F_KYOYU_BUNBO", kScBunbo, row);
    // Only kind 2 uses F_TOTI_SIJO_RITU; a row of kind 10, for example, goes to F_TATE_SIJO_RITU.
    putCell(rec, cost, cost.row(row).kind == 2 ? "F_TOTI_SIJO_RITU" : "F_TATE_SIJO_RITU", kScSijo, row);
}

}  // namespace

void H216ValueModel::SaveSekisanData(dao::Database& db) const
{
    const ValueGrid& cost = grid(kCost);
    writeEach(db, cost, [&cost](TableRecord& rec, int r) {
        putCarried(rec, cost, r);
        rec.COLDATA(QStringLiteral("F_SEKI_KAKAKU"), vb::Variant(cost.value(kScSeki, r)));
        rec.COLDATA(QStringLiteral("F_KOSEIHI"), vb::Variant(cost.value(kScShare, r)));
    });
}

void H216ValueModel::SaveBukkenData(dao::Database& db) const
{
    const ValueGrid& cost = grid(kCost);
    // This pass runs before the valuation pass, so a rate shown in the valuation table replaces
    // the one written here. If that table shows both of its rate columns, the later one,
    // kHvSenyuAfter, is the one kept.
    if (!cost.hidden(kScSenyu))
        writeEach(db, cost, [&cost](TableRecord& rec, int r) {
            rec.COLDATA(QStringLiteral("F_SENYU_RITU"), vb::Variant(cost.value(kScSenyu, r)));
        });
    const ValueGrid& t = grid(kHyoka);
    writeEach(db, t, [&t, &cost](TableRecord& rec, int r) {
        putCarried(rec, cost, r);
        const std::pair<const char*, int> columns[] = {
            {"F_CHOSEI_KAKAKU", kHvChosei}, {"F_KOSEIHI", kHvShare},       {"F_SIJO_RITU", kHvSijo},
            {"F_QUELBO_RITU", kHvQuelbo},   {"F_SENYU_GAKU", kHvSenyuGaku}, {"F_TAINOKANRIHI_RITU", kHvTaino},
            {"F_KOJO_RITU", kHvKojoRitu},   {"F_KOJO_GAKU", kHvKojoGaku},   {"F_HIKIUKESAIMU", kHvHikiuke},
            {"F_SISAN_KAKAKU", kHvSisan},   {"F_HYOKAGAKU", kHvHyoka},
        };
        for (const auto& [name, col] : columns)
            putCell(rec, t, name, col, r);
        // The shown occupancy rate; with neither shown the stored one stays.
        for (int c : {kHvSenyuBefore, kHvSenyuAfter})
            if (!t.hidden(c))
                rec.COLDATA(QStringLiteral("F_SENYU_RITU"), vb::Variant(t.value(c, r)));
    });
}
