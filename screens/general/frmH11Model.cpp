/*
 * Loads a report's properties into plain row structures, saves edited rows back, and supplies the
 * column rules a grid screen needs to show them. One walk over the report's tree fills the list,
 * the paired registered and actual rows, the notes and the machines; column tables decide which
 * record column each cell reads and writes. Saving goes the other way, from pairs through a
 * ScreenRow to the property's record. Machines and catalogue pictures have their own load and save
 * functions, and the picture functions also copy and delete files. Most loads and saves do nothing
 * for report 0.
 */
#include "screens/general/frmH11Model.h"

#include "common/FileOps.h"
#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "screens/general/ScreenRow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <unordered_map>

namespace frmH11Model {

namespace {

// These are F_BUKKEN_TYPE values. The SQL texts below repeat them as literals (4 for annexes, 12
// for sites, 2, 3, 5 and 14 in the main walk), so a change here has to be made there too.
constexpr std::int32_t kGroupKind = 1, kLandKind = 2, kBuildingKind = 3, kAnnexKind = 4, kUnitKind = 5,
                       kSiteKind = 12, kSharedKind = 14;

const char* const kFree = "　　　フリー文章　　　　（工場目録有の定型文）";

// In each of these tables an entry's position fixes its grid column: index plus 5, so 地積 at index
// 4 is column 9. Inserting or moving an entry therefore shifts the numbers held in AreaColumn,
// CalcColumn, the button functions and CellMaster. The two names are the registered and the actual
// record column; a null name means that row has no stored value in that cell.
const std::vector<Column> kLandColumns{
    {"所在", Cell::Text, "F_SHOZAI", "F_SHOZAI_GEN"},
    {"地番", Cell::Text, "F_TIBAN", "F_TIBAN_GEN"},
    {"地目", Cell::Text, "F_TIMOKU", "F_TIMOKU_GEN"},
    {"地積内訳", Cell::Button, nullptr, nullptr},
    {"地積", Cell::Text, "F_TISEKI_BUN", "F_TISEKI_GEN_BUN"},
    {"計算用地積(㎡)", Cell::Number, "F_TISEKI_CALC", nullptr},
    {".00表示", Cell::Check, "F_CHK_ZERO_CALC", nullptr},
    {"所有者", Cell::Button, nullptr, nullptr},
    {kFree, Cell::Text, "F_TOKI_FREE", "F_GEN_FREE"},
};

// Buildings and units share one list because they differ only in their first two columns.
// Everything from 種類 on sits at the same position for both, which is why the column functions
// below can answer for kBuilding and kUnit in one case.
std::vector<Column> buildingColumns(bool unit)
{
    return {
        unit ? Column{"家屋番号", Cell::Text, "F_KAOKU_NO", "F_KAOKU_NO_GEN"}
             : Column{"所在", Cell::Text, "F_SHOZAI", "F_SHOZAI_GEN"},
        unit ? Column{"建物の名称", Cell::Text, "F_TATE_NO_SEN", "F_TATE_NO_SEN_GEN"}
             : Column{"家屋番号", Cell::Text, "F_KAOKU_NO", "F_KAOKU_NO_GEN"},
        {"種類", Cell::Text, "F_SHURUI", "F_SHURUI_GEN"},
        {"構造", Cell::Text, "F_KOZO", "F_KOZO_GEN"},
        {"面積説明", Cell::Text, "F_MEN_TEXT", "F_MEN_TEXT_GEN"},
        {"約", Cell::Check, "F_YAKU_CHK", "F_YAKU_CHK_GEN"},
        {"床面積内訳", Cell::Button, nullptr, nullptr},
        {"床面積(㎡)", Cell::Number, "F_YUKA_MEN", "F_YUKA_MEN_GEN"},
        {".00表示", Cell::Check, "F_CHK_ZERO", "F_CHK_ZERO_GEN"},
        {"計算用床面積(㎡)", Cell::Number, "F_YUKA_MEN_CALC", nullptr},
        {".00表示", Cell::Check, "F_CHK_ZERO_CALC", nullptr},
        {"所有者", Cell::Button, nullptr, nullptr},
        {kFree, Cell::Text, "F_TOKI_FREE", "F_GEN_FREE"},
    };
}

const std::vector<Column> kBuildingColumns = buildingColumns(false);
const std::vector<Column> kUnitColumns = buildingColumns(true);

const std::vector<Column> kWholeColumns{
    {"所在", Cell::Text, "F_SHOZAI_IT", "F_SHOZAI_IT_GEN"},
    {"建物の名称", Cell::Text, "F_TATE_NO_IT", "F_TATE_NO_IT_GEN"},
    {"構造", Cell::Text, "F_KOZO_ITM", "F_KOZO_ITM_GEN"},
    {"面積説明", Cell::Text, "F_MEN_TEXT", "F_MEN_TEXT_GEN"},
    {"約", Cell::Check, "F_YAKU_CHK", "F_YAKU_CHK_GEN"},
    {"面積内訳", Cell::Button, nullptr, nullptr},
    {"床面積(㎡)", Cell::Number, "F_YUKA_MEN", "F_YUKA_MEN_GEN"},
    {".00表示", Cell::Check, "F_CHK_ZERO", "F_CHK_ZERO_GEN"},
    {"フリー文章", Cell::Text, nullptr, "F_GEN_FREE"},
};

const std::vector<Column> kSiteColumns{
    {"所在及び地番", Cell::Text, "F_SHOZAI", "F_SHOZAI_GEN"},
    {"地目", Cell::Text, "F_TIMOKU", "F_TIMOKU_GEN"},
    {"地積内訳", Cell::Button, nullptr, nullptr},
    {"地積", Cell::Text, "F_TISEKI_BUN", "F_TISEKI_GEN_BUN"},
    {"計算用地積(㎡)", Cell::Number, "F_TISEKI_CALC", nullptr},
    {".00表示", Cell::Check, "F_CHK_ZERO_CALC", nullptr},
    {"敷地権の種類", Cell::Text, "F_SIKITI_NAIYO", nullptr},
    {"敷地権割合(分子)", Cell::Number, "F_SIKITI_RITU", nullptr},
    {"敷地権割合(分母)", Cell::Number, "F_SIKITI_RITU2", nullptr},
    {"借地権割合", Cell::Number, "F_SHAKUTI_RITU", nullptr},
    {"所有者", Cell::Button, nullptr, nullptr},
    {"フリー文章", Cell::Text, nullptr, "F_GEN_FREE"},
};

const std::vector<Column> kAnnexColumns{
    {"種類", Cell::Text, "F_SHURUI", "F_SHURUI_GEN"},
    {"構造", Cell::Text, "F_KOZO", "F_KOZO_GEN"},
    {"面積説明", Cell::Text, "F_MEN_TEXT", "F_MEN_TEXT_GEN"},
    {"約", Cell::Check, "F_YAKU_CHK", "F_YAKU_CHK_GEN"},
    {"床面積内訳", Cell::Button, nullptr, nullptr},
    {"床面積(㎡)", Cell::Number, "F_YUKA_MEN", "F_YUKA_MEN_GEN"},
    {".00表示", Cell::Check, "F_CHK_ZERO", "F_CHK_ZERO_GEN"},
    {"計算用床面積(㎡)", Cell::Number, "F_YUKA_MEN_CALC", nullptr},
    {".00表示", Cell::Check, "F_CHK_ZERO_CALC", nullptr},
    {"所有者", Cell::HiddenButton, nullptr, nullptr},
    {kFree, Cell::Text, "F_TOKI_FREE", "F_GEN_FREE"},
};

QString latin(const char* s) { return QString::fromLatin1(s); }

// The page's stored columns, both rows.
QStringList pageColumnNames(int page)
{
    // Button columns have null names and drop out here, so a save names only columns that hold
    // data.
    QStringList out;
    for (const Column& c : PageColumns(page)) {
        if (c.reg)
            out << latin(c.reg);
        if (c.act)
            out << latin(c.act);
    }
    return out;
}

// A cell without a stored column gives empty text. A missing record gives empty text for a text
// cell and 0 for a number or check cell, so the page can still show the property.
vb::Variant cellValue(const TableRecord* rec, Cell cell, const char* column)
{
    if (!column || cell == Cell::Button || cell == Cell::HiddenButton)
        return vb::Variant(QString());
    const vb::Variant v = rec ? rec->COLDATA(latin(column)) : vb::Variant();
    if (cell == Cell::Text)
        return vb::Variant(rec ? CnvStrVal(v) : QString());
    return vb::Variant(rec ? CnvNumVal(v) : 0.0);
}

// The list's texts of a property: its first description column, both rows.
void listTexts(const TableRecord* rec, const char* reg, const char* act, ListRow& row)
{
    if (!rec)
        return;
    row.reg = CnvStrVal(rec->COLDATA(latin(reg)));
    row.act = CnvStrVal(rec->COLDATA(latin(act)));
}

// Holds the state of one walk: the output being filled and the caches that keep labels, sites and
// annexes from being read again for each property. It keeps references to the caller's database,
// output and step function, so it must not outlive the call that made it.
struct Walker {
    dao::Database& db;
    std::int32_t report;
    Walk& out;
    const std::function<void()>& step;
    QHash<std::int32_t, QString> labels;
    // The report's condominium sites, read once per walk.
    bool sitesRead = false;
    std::vector<ListRow> sites;
    // The report's annexes by parent, in tree order, read once per walk: the
    // tree has no index by parent, so a read per building would walk the
    // report's whole tree each time.
    bool annexesRead = false;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> annexesOf;

    // Called once on each visit to annexes() and condominiumSites(), whether or not they have to
    // read. An empty step function is allowed.
    void tick() const
    {
        if (step)
            step();
    }
    QString label(std::int32_t kind)
    {
        auto it = labels.find(kind);
        if (it == labels.end())
            it = labels.insert(kind, GetBukkenKindLabel(db, report, kind));
        return it.value();
    }
    ListRow listRow(std::int32_t code, std::int32_t kind)
    {
        return ListRow{code, label(kind), GetBukkenNo(db, code), kind, QString(), QString()};
    }
    // Appends the pair (from the record already read) and, for pages 2, 3 and 5, the notes row.
    void appendPair(int page, std::int32_t code, std::int32_t kind, const TableRecord* rec, const ListRow& row)
    {
        // The reg and act vectors get one entry for every page column, buttons and null names
        // included, so both keep the index of PageColumns. pairToRow relies on that alignment when
        // it saves.
        Pair p;
        p.code = code;
        p.kind = kind;
        // The list shows a group as 一棟, but its page shows the kind's own label, as MakePair does.
        p.label = page == kWhole ? label(kGroupKind) : row.label;
        p.number = row.number;
        for (const Column& c : PageColumns(page)) {
            p.reg.push_back(cellValue(rec, c.cell, c.reg));
            p.act.push_back(cellValue(rec, c.cell, c.act));
        }
        out.pages[page].push_back(std::move(p));
        if (page == kLand || page == kBuilding || page == kUnit)
            out.notes.push_back(NoteRow{code, row.label, row.number, kind,
                                        rec ? CnvStrVal(rec->COLDATA(latin("F_HYODAI_TOKKI"))) : QString()});
    }
    // A linear search is enough here, since it is asked only for the group of each unit.
    bool hasPair(int page, std::int32_t code) const
    {
        for (const Pair& p : out.pages[page])
            if (p.code == code)
                return true;
        return false;
    }

    // Lists the annexes of one building or unit directly after it and adds their pairs to the
    // annex page. The first call reads all of the report's annexes and sorts them under their
    // parents; later calls only look up. A parent without annexes adds nothing.
    void annexes(std::int32_t parent)
    {
        static constexpr RecordSql<ClsTTree> kAnnexes(
            "SELECT F_CODE, F_PARENT_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 4 "
            "AND F_MOKUTEKI_PRN <> 1 ORDER BY F_ROW");
        tick();
        if (!annexesRead) {
            dao::Recordset rs = db.openSnapshot(kAnnexes, {vb::Variant(report)});
            for (; !rs.eof(); rs.moveNext())
                annexesOf[CnvLngVal(rs.value(1))].push_back(CnvLngVal(rs.value(0)));
            annexesRead = true;
        }
        const auto found = annexesOf.find(parent);
        if (found == annexesOf.end())
            return;
        for (const std::int32_t code : found->second) {
            std::unique_ptr<TableRecord> rec;
            ReadBukkenRec(db, kAnnexKind, report, code, rec);
            ListRow row = listRow(code, kAnnexKind);
            listTexts(rec.get(), "F_SHURUI", "F_SHURUI_GEN", row);
            out.list.push_back(row);
            appendPair(kAnnex, code, kAnnexKind, rec.get(), row);
        }
    }

    // Adds the report's sites to the list after each unit, but their pairs to the site page only
    // on the first call. With two units and three sites the list gets six site rows and the page
    // three pairs, so no site can be edited in two places. A report without units never gets here
    // and has an empty site page.
    void condominiumSites()
    {
        static constexpr RecordSql<ClsTTree> kSites(
            "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 12 AND F_MOKUTEKI_PRN <> 1 "
            "ORDER BY F_SORT_NO, F_TITLE");
        tick();
        if (!sitesRead) {
            // The codes are collected first and the recordset ends with the block, before the loop
            // below reads each site's record and labels.
            std::vector<std::int32_t> codes;
            {
                dao::Recordset rs = db.openSnapshot(kSites, {vb::Variant(report)});
                for (; !rs.eof(); rs.moveNext())
                    codes.push_back(CnvLngVal(rs.value(0)));
            }
            for (const std::int32_t code : codes) {
                std::unique_ptr<TableRecord> rec;
                ReadBukkenRec(db, kSiteKind, report, code, rec);
                ListRow row = listRow(code, kSiteKind);
                listTexts(rec.get(), "F_SHOZAI", "F_SHOZAI_GEN", row);
                sites.push_back(row);
                appendPair(kSite, code, kSiteKind, rec.get(), row);
            }
            sitesRead = true;
        }
        for (const ListRow& row : sites)
            out.list.push_back(row);
    }

    // Visits lands, buildings, units and shared items in tree order. Annexes, groups and sites are
    // not selected here: they come in through the building or unit they belong to, and that gives
    // the list its order.
    void run()
    {
        // The root carries F_TOTI_TYPE 0 from its creation, so the kinds are named.
        static constexpr RecordSql<ClsTTree> kNodes(
            "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? "
            "AND ((F_TOTI_TYPE <> 2 AND F_TOTI_TYPE <> -1) OR F_BUKKEN_TYPE = 14) "
            "AND F_BUKKEN_TYPE IN (2, 3, 5, 14) AND F_MOKUTEKI_PRN <> 1 ORDER BY F_SORT_NO, F_ROW");
        // The nodes are copied out so that the recordset is closed before the loop starts its own
        // reads on the same database.
        std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
        {
            dao::Recordset rs = db.openSnapshot(kNodes, {vb::Variant(report)});
            for (; !rs.eof(); rs.moveNext())
                nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
        }
        for (const auto& [code, kind] : nodes) {
            // A property without its row shows (and saves) the record's defaults.
            std::unique_ptr<TableRecord> rec;
            ReadBukkenRec(db, kind, report, code, rec);
            const TableRecord* r = rec.get();
            ListRow row = listRow(code, kind);
            switch (kind) {
            case kLandKind:
                listTexts(r, "F_SHOZAI", "F_SHOZAI_GEN", row);
                out.list.push_back(row);
                appendPair(kLand, code, kind, r, row);
                break;
            case kBuildingKind:
                listTexts(r, "F_SHOZAI", "F_SHOZAI_GEN", row);
                out.list.push_back(row);
                appendPair(kBuilding, code, kind, r, row);
                annexes(code);
                break;
            // A unit adds its group, itself, its annexes and then the sites to the list, in that
            // order. The group is found from the unit's code and its record is read separately,
            // because the 一棟 columns are in the group's record.
            case kUnitKind: {
                listTexts(r, "F_KAOKU_NO", "F_KAOKU_NO_GEN", row);
                const std::int32_t group = GetGroupNo(db, report, code);
                std::unique_ptr<TableRecord> grec;
                ReadBukkenRec(db, kGroupKind, report, group, grec);
                const TableRecord* g = grec.get();
                ListRow whole{group, QStringLiteral("一棟"), GetBukkenNo(db, group), 1, QString(), QString()};
                listTexts(g, "F_SHOZAI_IT", "F_SHOZAI_IT_GEN", whole);
                out.list.push_back(whole);
                out.list.push_back(row);
                appendPair(kUnit, code, kind, r, row);
                // Units of one building share a group, so it is listed before each of them but
                // gets a single pair. With units 11 and 12 in group 10 the list shows group 10
                // twice and the page once; two pairs would save the same record twice, and the
                // later one would overwrite edits made in the first.
                if (!hasPair(kWhole, group))
                    appendPair(kWhole, group, kGroupKind, g, whole);
                annexes(code);
                condominiumSites();
                break;
            }
            // A shared item has no description pair: its texts stay empty in the list, and its
            // details go to the machines.
            case kSharedKind:
                out.list.push_back(row);
                out.machines.push_back(LoadKikaiKigu(db, report, code));
                break;
            default:
                break;
            }
        }
    }
};

// Sets the page's columns of a pair into the row model.
void pairToRow(int page, const Pair& p, ScreenRow& row)
{
    const std::vector<Column>& cols = PageColumns(page);
    for (size_t i = 0; i < cols.size(); ++i) {
        const Column& c = cols[i];
        // Handles the registered and the actual side alike; a null name is a cell that is not
        // stored. An index beyond the values counts as an empty value, so a short pair writes
        // blanks instead of reading out of range.
        for (const auto& [name, values] : {std::pair{c.reg, &p.reg}, std::pair{c.act, &p.act}}) {
            if (!name || c.cell == Cell::Button || c.cell == Cell::HiddenButton)
                continue;
            const vb::Variant v = i < values->size() ? (*values)[i] : vb::Variant();
            if (c.cell == Cell::Text)
                row.SetText(latin(name), CnvStrVal(v));
            else
                row.SetNumber(latin(name), v.isText() ? CellNumber(v.stringValue()) : CnvNumVal(v));
        }
    }
}

// Binds the record type to the kind, for creating a record and for setting up a new one. A
// ScreenRow made here therefore serves one kind only: SaveGrid can reuse one for a whole page,
// while SaveNotes needs a new one for each row.
ScreenRow rowOf(std::int32_t kind, const QStringList& columns)
{
    return ScreenRow([kind] { return NewBukkenRec(kind); }, columns,
                     [kind](TableRecord& rec) { StartBukkenRow(kind, rec); });
}

}  // namespace

const std::vector<Column>& PageColumns(int page)
{
    // A page without description columns gets this empty list rather than an error. SaveGrid,
    // Copies and CellMaster rely on it to pass over such pages.
    static const std::vector<Column> none;
    switch (page) {
    case kLand: return kLandColumns;
    case kBuilding: return kBuildingColumns;
    case kWhole: return kWholeColumns;
    case kUnit: return kUnitColumns;
    case kSite: return kSiteColumns;
    case kAnnex: return kAnnexColumns;
    default: return none;
    }
}

QString NumberHeader(int page)
{
    switch (page) {
    case kWhole: return QStringLiteral("グループ名");
    case kSite: return QStringLiteral("土地符号");
    case kAnnex: return QStringLiteral("符号");
    default: return QStringLiteral("物件番号");
    }
}

// The record kind behind a description page, or 0 for other pages. PageOfKind is the reverse,
// except that it also sends the shared kind to kMachines, for which this function gives 0.
std::int32_t PageKind(int page)
{
    switch (page) {
    case kLand: return kLandKind;
    case kBuilding: return kBuildingKind;
    case kWhole: return kGroupKind;
    case kUnit: return kUnitKind;
    case kSite: return kSiteKind;
    case kAnnex: return kAnnexKind;
    default: return 0;
    }
}

int PageOfKind(std::int32_t kind)
{
    switch (kind) {
    case kGroupKind: return kWhole;
    case kLandKind: return kLand;
    case kBuildingKind: return kBuilding;
    case kAnnexKind: return kAnnex;
    case kUnitKind: return kUnit;
    case kSiteKind: return kSite;
    case kSharedKind: return kMachines;
    default: return 0;
    }
}

// The column holding the area that CalcArea reads, and CalcColumn below is the one for its result.
// Both are table index plus 5: for a building 床面積 is index 7, so 12, and 計算用床面積 is index 9, so 14.
// kWhole has a floor area but no calculation column, so both give 0 for it.
int AreaColumn(int page)
{
    switch (page) {
    case kLand: return 9;
    case kSite: return 8;
    case kBuilding: case kUnit: return 12;
    case kAnnex: return 10;
    default: return 0;
    }
}

int CalcColumn(int page)
{
    switch (page) {
    case kLand: return 10;
    case kSite: return 9;
    case kBuilding: case kUnit: return 14;
    case kAnnex: return 12;
    default: return 0;
    }
}

// The button functions follow the same index plus 5 rule, and 0 means the page has no such button.
// Column 0 must therefore not be compared as if it were a button.
int LandAreaButton(int page)
{
    return page == kLand ? 8 : page == kSite ? 7 : 0;
}

int FloorAreaButton(int page)
{
    switch (page) {
    case kBuilding: case kUnit: return 11;
    case kWhole: return 10;
    case kAnnex: return 9;
    default: return 0;
    }
}

int OwnersButton(int page)
{
    // The annex page gives 0 although its table has an 所有者 entry, because that entry is a
    // HiddenButton. It still takes up column 14, which keeps the free text at 15.
    switch (page) {
    case kLand: return 12;
    case kBuilding: case kUnit: return 16;
    case kSite: return 15;
    default: return 0;
    }
}

// Builds the pair of one property from its stored record, with the same cell values and label as
// the walk. The record and the label follow the page's kind, while the kind passed in is only
// stored in the pair.
Pair MakePair(dao::Database& db, std::int32_t report, int page, std::int32_t code, std::int32_t kind)
{
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(db, PageKind(page), report, code, rec);
    Pair p;
    p.code = code;
    p.kind = kind;
    p.label = GetBukkenKindLabel(db, report, PageKind(page));
    p.number = GetBukkenNo(db, code);
    for (const Column& c : PageColumns(page)) {
        p.reg.push_back(cellValue(rec.get(), c.cell, c.reg));
        p.act.push_back(cellValue(rec.get(), c.cell, c.act));
    }
    return p;
}

// Starts from an empty Walk each time, so report 0 leaves the output cleared, not as it was before
// the call.
void LoadMokutekiBukken(dao::Database& db, std::int32_t report, Walk& out, const std::function<void()>& step)
{
    out = Walk{};
    if (report == 0)
        return;
    // The initialisers go by position and must follow the order of Walker's members, so a member
    // added there has to be added here too.
    Walker w{db, report, out, step, {}, false, {}, false, {}};
    w.run();
}

void SaveGrid(dao::Database& db, std::int32_t report, int page, const std::vector<Pair>& pairs)
{
    if (report == 0 || PageColumns(page).empty())
        return;
    ScreenRow row = rowOf(PageKind(page), pageColumnNames(page));
    for (const Pair& p : pairs) {
        // The row model is reused for the whole page, so it is cleared before each pair to keep
        // one property's values out of the next.
        row.Clear();
        pairToRow(page, p, row);
        row.Save(db, report, p.code);
    }
}

void SaveNotes(dao::Database& db, std::int32_t report, const std::vector<NoteRow>& rows)
{
    if (report == 0)
        return;
    // Only this column is named, and the description pages do not name it, so SaveGrid and
    // SaveNotes set separate columns of the same property record.
    const QStringList columns{QStringLiteral("F_HYODAI_TOKKI")};
    for (const NoteRow& n : rows) {
        // Only lands, buildings and units have notes rows; rows of another kind are skipped,
        // matching the pages for which appendPair makes them.
        if (n.kind != kLandKind && n.kind != kBuildingKind && n.kind != kUnitKind)
            continue;
        ScreenRow row = rowOf(n.kind, columns);
        row.SetText(columns[0], n.text);
        row.Save(db, report, n.code);
    }
}

double CellNumber(const QString& text)
{
    return vb::Val(text);
}

// Works out the calculation area from a pair's two areas: the actual one counts unless it is zero,
// and then the registered one is used. No value means there is nothing to calculate from, which
// the caller must tell apart from an area of 0.
std::optional<double> CalcArea(int page, const vb::Variant& regArea, const vb::Variant& actArea)
{
    auto number = [](const vb::Variant& v) { return v.isText() ? CellNumber(v.stringValue()) : CnvNumVal(v); };
    if (page == kLand || page == kSite) {
        // Land areas are text. With an empty actual area and "1,234.56㎡" registered, the result is
        // 1234.56. A registered text of "0" gives 0; only an empty text gives no value.
        const QString act = CnvStrVal(actArea);
        const QString source = CellNumber(act) != 0 ? act : CnvStrVal(regArea);
        if (source.isEmpty())
            return std::nullopt;
        // The unit and the thousands commas go before parsing, because VB's Val stops at the first
        // character it cannot read and would take "1,234.56" as 1.
        QString plain = source;
        plain.remove(QStringLiteral("㎡")).remove(QLatin1Char(','));
        return CellNumber(plain);
    }
    if (page == kBuilding || page == kUnit || page == kAnnex) {
        const double act = number(actArea);
        const double value = act != 0 ? act : number(regArea);
        // Floor areas are numbers, so a blank cannot be told from 0, and zero on both sides gives
        // no value.
        if (value == 0)
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// True for text and number columns that have an actual side; checks, buttons and columns stored
// only for the registered row are left out. On the land page column 9 is index 4, 地積, and gives
// true; column 10 is 計算用地積, which has no actual column, and gives false.
bool Copies(int page, int col)
{
    const std::vector<Column>& cols = PageColumns(page);
    const int i = col - 5;
    if (i < 0 || i >= int(cols.size()))
        return false;
    const Column& c = cols[size_t(i)];
    return c.act && (c.cell == Cell::Text || c.cell == Cell::Number);
}

// Finds the title of the master list for a cell, or empty text when it has none. On the
// description pages odd rows are registered and even rows actual, so column 7 of the building page
// gives T_BUN_TOKI_SHURUI in row 3 and T_YOTO_GEN in row 4. The entries for grid 11 use the grid
// index, not the page number.
QString CellMaster(int grid, int col, int row)
{
    struct Entry {
        int grid;
        int col;
        const char* reg;  // the registered row's master, or every row's
        const char* act;  // the actual row's when it differs
    };
    static constexpr Entry kMasters[] = {
        {kLand, 5, "T_ADDRESS", nullptr},      {kLand, 7, "T_TIMOKU", nullptr},
        {kBuilding, 5, "T_ADDRESS", nullptr},  {kBuilding, 6, "T_KAOKU_NO", nullptr},
        {kBuilding, 7, "T_BUN_TOKI_SHURUI", "T_YOTO_GEN"},  {kBuilding, 8, "T_KOZO", nullptr},
        {kWhole, 5, "T_ADDRESS", nullptr},     {kWhole, 7, "T_KOZO", nullptr},
        {kUnit, 5, "T_KAOKU_NO", nullptr},     {kUnit, 7, "T_BUN_TOKI_SHURUI", "T_YOTO_GEN"},
        {kUnit, 8, "T_KOZO", nullptr},
        {kSite, 5, "T_ADDRESS", nullptr},      {kSite, 6, "T_TIMOKU", nullptr},
        {kSite, 11, "T_SIKITI_SHURUI", nullptr},
        {kAnnex, 5, "T_BUN_TOKI_SHURUI", "T_YOTO_GEN"},     {kAnnex, 6, "T_KOZO", nullptr},
        {kNotes, 5, "目的物件特記事項文章", nullptr},
        {11, 6, "T_KYOYO_SHURUI", nullptr},    {11, 7, "T_KYOYO_KIGO", nullptr},
        {11, 8, "T_KYOYO_KASU", nullptr},      {11, 9, "T_KYOYO_SEISAKUSHA", nullptr},
        {11, 10, "T_WAREKI", nullptr},         {11, 14, "T_KYOYO_SONOTA", nullptr},
    };
    if (col < 1 || row < 1)
        return QString();
    // Grid numbers from kLand to kAnnex are taken as the two-row pages. On other grids the row's
    // parity has no meaning and the first title applies to every row.
    const bool paired = grid >= kLand && grid <= kAnnex;
    const bool registered = row % 2 == 1;
    if (paired) {
        // A fixed cell stays empty: it lists nothing.
        const std::vector<Column>& cols = PageColumns(grid);
        const int i = col - 5;
        if (i >= 0 && i < int(cols.size()) && !(registered ? cols[size_t(i)].reg : cols[size_t(i)].act))
            return QString();
    }
    for (const Entry& e : kMasters) {
        if (e.grid != grid || e.col != col)
            continue;
        const char* title = paired && !registered && e.act ? e.act : e.reg;
        // Decoded as UTF-8 and not through latin(), because the notes title is Japanese.
        return QString::fromUtf8(title);
    }
    return QString();
}

// --- machinery -------------------------------------------------------------------

std::vector<Target> MachineTargets(dao::Database& db, std::int32_t report)
{
    static constexpr RecordSql<ClsTTree> kTargets(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO > 0 "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 1 OR F_BUKKEN_TYPE = 4) "
        "ORDER BY F_SORT_NO, F_TITLE, F_TITLE_EDA, F_ROW");
    std::vector<Target> out;
    if (report == 0)
        return out;
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
    {
        dao::Recordset rs = db.openSnapshot(kTargets, {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext())
            nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    QHash<std::int32_t, QString> labels;
    for (const auto& [code, kind] : nodes) {
        if (!labels.contains(kind))
            labels.insert(kind, GetBukkenKindLabel(db, report, kind));
        out.push_back({code, QString::number(code) + QLatin1Char('-') + labels.value(kind) + QStringLiteral("：")
                                 + GetBukkenNo(db, code)});
    }
    return out;
}

// Joins a machine's two records: its own details and its date. If either row is missing, its
// fields keep the defaults of MachineRow, and dated tells whether the date row was there.
MachineRow LoadKikaiKigu(dao::Database& db, std::int32_t report, std::int32_t code)
{
    MachineRow m;
    m.code = code;
    m.label = GetBukkenKindLabel(db, report, kSharedKind);
    m.number = GetBukkenNo(db, code);
    ClsTKyoyo k;
    k.Clear();
    if (k.ReadLinkRow(db, {vb::Variant(report), vb::Variant(code)})) {
        m.target = CnvLngVal(k.COLDATA(ClsTKyoyo::col("F_MOKU_BUKKEN_CODE")));
        m.shurui = CnvStrVal(k.COLDATA(ClsTKyoyo::col("F_SHURUI")));
        m.kigo = CnvStrVal(k.COLDATA(ClsTKyoyo::col("F_KIGOBANGO")));
        m.kasuto = CnvStrVal(k.COLDATA(ClsTKyoyo::col("F_KASUTO")));
        m.seisakusha = CnvStrVal(k.COLDATA(ClsTKyoyo::col("F_SEISAKUSHA")));
        m.sonota = CnvStrVal(k.COLDATA(ClsTKyoyo::col("F_SONOTA")));
    }
    ClsTKentiku d;
    d.Clear();
    if (d.ReadLinkRow(db, {vb::Variant(report), vb::Variant(code), vb::Variant(std::int32_t{1})})) {
        m.dated = true;
        m.nengo = CnvStrVal(d.COLDATA(ClsTKentiku::col("F_KEN_NENGO")));
        m.nen = CnvNumVal(d.COLDATA(ClsTKentiku::col("F_KEN_NEN")));
        m.tuki = CnvNumVal(d.COLDATA(ClsTKentiku::col("F_KEN_TUKI")));
        m.hi = CnvNumVal(d.COLDATA(ClsTKentiku::col("F_KEN_HI")));
    }
    return m;
}

void SaveKikaiKigu(dao::Database& db, std::int32_t report, const std::vector<MachineRow>& rows)
{
    if (report == 0 || rows.empty())
        return;
    // The order of these names is the index used in own[0] to own[5] below; reordering one without
    // the other would put values in the wrong columns.
    static constexpr auto kOwn =
        ClsTKyoyo::names("F_MOKU_BUKKEN_CODE", "F_SHURUI", "F_KIGOBANGO", "F_KASUTO", "F_SEISAKUSHA", "F_SONOTA");
    QStringList own;
    for (const char* n : kOwn.names)
        own << latin(n);
    ScreenRow kyoyo([] { return std::make_unique<ClsTKyoyo>(); }, own);
    static constexpr auto kDate = ClsTKentiku::names("F_KEN_NENGO", "F_KEN_NEN", "F_KEN_TUKI", "F_KEN_HI");
    for (const MachineRow& m : rows) {
        kyoyo.Clear();
        kyoyo.SetNumber(own[0], m.target);
        kyoyo.SetText(own[1], m.shurui);
        kyoyo.SetText(own[2], m.kigo);
        kyoyo.SetText(own[3], m.kasuto);
        kyoyo.SetText(own[4], m.seisakusha);
        kyoyo.SetText(own[5], m.sonota);
        kyoyo.Save(db, report, m.code);

        // The manufacture date is the property's first construction row.
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(m.code), vb::Variant(std::int32_t{1})};
        // The stored row is read first so that its columns other than the four date parts are
        // written back unchanged. When there is none, the record is cleared and the write starts
        // from blanks.
        ClsTKentiku d;
        d.Clear();
        if (!d.ReadLinkRow(db, keys))
            d.Clear();
        d.COLDATA(latin(kDate.names[0]), vb::Variant(m.nengo));
        // The grid's numbers are doubles and the columns are 16-bit. nearbyint rounds to the
        // nearest whole number, and in the default rounding mode halves go to the even one, so 2.5
        // becomes 2.
        d.COLDATA(latin(kDate.names[1]), vb::Variant(std::int16_t(std::nearbyint(m.nen))));
        d.COLDATA(latin(kDate.names[2]), vb::Variant(std::int16_t(std::nearbyint(m.tuki))));
        d.COLDATA(latin(kDate.names[3]), vb::Variant(std::int16_t(std::nearbyint(m.hi))));
        d.WriteLinkRow(db, keys);
    }
}

// --- catalogue pictures ---------------------------------------------------------------

QStringList LoadMokuroku(dao::Database& db, std::int32_t report)
{
    QStringList names;
    if (report == 0)
        return names;
    // The pictures belong to the root property, and SaveMokuroku looks up the same root, so both
    // work on the same lines. F_ROW gives the order of the names.
    const std::int32_t root = GetGroupNo(db, report, 0);
    dao::Recordset rs = TableRecord::OpenLines(db, ClsTMokuroku::tableDef(), TableRecord::ownerKey(report, root),
                                               {QStringLiteral("F_ROW")});
    const int file = rs.fieldIndex(QStringLiteral("F_FILE_NAME"));
    for (; !rs.eof(); rs.moveNext())
        names << CnvStrVal(rs.value(file));
    return names;
}

void SaveMokuroku(dao::Database& db, std::int32_t report, const QStringList& names)
{
    if (report == 0)
        return;
    const std::int32_t root = GetGroupNo(db, report, 0);
    // Sized in full before the loop: ptrs keeps addresses into this vector, and growing it would
    // leave them dangling.
    std::vector<ClsTMokuroku> lines(size_t(names.size()));
    std::vector<const TableRecord*> ptrs;
    for (int i = 0; i < names.size(); ++i) {
        ClsTMokuroku& m = lines[size_t(i)];
        m.Clear();
        // Rows are renumbered from 1 in list order, so the position in the list is what is stored.
        m.COLDATA(ClsTMokuroku::col("F_ROW"), vb::Variant(std::int32_t(i + 1)));
        m.COLDATA(ClsTMokuroku::col("F_FILE_NAME"), vb::Variant(names[i]));
        ptrs.push_back(&m);
    }
    TableRecord::ReplaceLines(db, ClsTMokuroku::tableDef(), TableRecord::ownerKey(report, root), ptrs);
}

// An empty name passes, as a row without a picture; any other must be a bare file name. A refusal
// shows its message here, so the caller needs no message of its own.
bool AcceptPictureName(const QString& name)
{
    if (name.isEmpty() || ClsTMokuroku::IsBareFileName(name))
        return true;
    ui::msgBox(QStringLiteral("ファイル名にフォルダは指定できません。"), ui::MsgIcon::Exclamation);
    return false;
}

// Puts a chosen picture into the folder and returns its bare name, the form the catalogue stores.
// No value means that nothing was chosen, the user declined to overwrite, or the copy failed; only
// the failure shows an error.
std::optional<QString> PlacePicture(const QString& folder, const QString& chosenPath)
{
    const QString name = QFileInfo(chosenPath).fileName();
    const QString dest = QDir(folder).filePath(name);
    if (name.isEmpty())
        return std::nullopt;
    const QFileInfo chosen(chosenPath);
    const QFileInfo there(dest);
    // The same file reached by another spelling is not copied onto itself.
    if (there.exists() && chosen.canonicalFilePath() == there.canonicalFilePath())
        return name;
    if (there.exists()) {
        const QString ask = QStringLiteral("現在のフォルダに") + name + QStringLiteral(" は既に存在します。") +
                            QStringLiteral("\r\n") + QStringLiteral("上書きしてもよろしいですか？");
        if (ui::msgBox(ask, ui::MsgIcon::Question, ui::MsgButtons::OkCancel, QString(), 1) != ui::MsgResult::Ok)
            return std::nullopt;
    }
    // Copied beside the target first, so a failed copy leaves the old picture.
    const QString staged = dest + QStringLiteral(".copying");
    // QFile::copy does not overwrite, so a staged file left by an earlier run would make this copy
    // fail.
    QFile::remove(staged);
    bool ok = QFile::copy(chosenPath, staged);
    // QFile::rename does not replace an existing file either, so the old picture has to go first,
    // and only once the new one is fully staged.
    if (ok && there.exists())
        ok = QFile::remove(dest);
    if (ok)
        ok = QFile::rename(staged, dest);
    if (!ok) {
        QFile::remove(staged);
        ui::msgBox(chosenPath + QStringLiteral("が現在のフォルダへコピーできませんでした。"), ui::MsgIcon::Critical);
        return std::nullopt;
    }
    return name;
}

// Deletes the file behind one picture row, with row counted from 0, and returns true only if the
// file was removed. The list of names is not changed here.
bool RemovePicture(dao::Database& db, const QString& folder, std::int32_t report, const QStringList& names,
                   int row)
{
    if (row < 0 || row >= names.size())
        return false;
    const QString name = names[row];
    const QString path = ClsTMokuroku::PicturePath(folder, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // A picture named by another row of this report, or by another owner in the check below, is
    // kept. Both checks come before the question, so the user is asked only when deletion is
    // possible.
    for (int i = 0; i < names.size(); ++i)
        if (i != row && names[i] == name)
            return false;
    if (ClsTMokuroku::IsNamedElsewhere(db, name, report))
        return false;
    if (ui::msgBox(QStringLiteral("画像も削除してもよろしいですか？"), ui::MsgIcon::Question, ui::MsgButtons::YesNo,
                   QString(), 1) != ui::MsgResult::Yes)
        return false;
    return QFile::remove(path);
}

}  // namespace frmH11Model
