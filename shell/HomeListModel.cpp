/*
 * Fills the home screen's list from the registry table T_PROPATY of a folder's databases, for one
 * folder or down a folder tree. A lister opens the database through homeOpen, selects registry
 * rows and hands them to addRow, which shapes each for the current layout; listers that show more
 * fill further sub-items through the reference it returns. setLayout has to come first, because
 * layout_ decides how many sub-items a row gets. Rows pile up in rows_ from call to call, so
 * clearing is up to the caller, except in SearchMasters, which clears them itself.
 */
#include "shell/HomeListModel.h"

#include "platform/vb/VbError.h"
#include "common/EraDates.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/CaseNumberText.h"
#include "document/ItemRegistry.h"
#include "document/MstCatalogue.h"
#include "document/PointNo.h"
#include "document/ProjectDB.h"
#include "document/RecordSql.h"
#include "document/SqlName.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <QDir>

namespace {

// Column 0 is the name and column i shows sub[i - 1], so the order here must match the indexes
// that addRow and the listers write. Name, kind, place and date take the first four columns in all
// the layouts.
const std::vector<HomeColumn> kLayoutA = {
    {"ID_NAME", "名前", 2000}, {"ID_TYPE", "種類", 1500}, {"ID_FOLDER", "場所", 2000}, {"ID_DATE", "更新日時", 2000}};
// Place and date carry other titles here because addRegistryRows fills sub-items 2 and 3 of a
// trash row from F_FOLDER and F_DELETE.
const std::vector<HomeColumn> kLayoutT = {{"ID_NAME", "名前", 2000},
                                          {"ID_TYPE", "種類", 1500},
                                          {"ID_FOLDER", "元の場所", 2400},
                                          {"ID_DATE", "削除した日", 2000}};
// The keys do not tell the content: here ID_SAIBAN, ID_JIKEN and ID_HYOKA show the point number,
// F_ADDRESS and F_TIMOKU at sub[5] to sub[7], while kLayoutB uses them for court, case number and
// valuation date at sub[3] to sub[5]. Columns 2 and 3 are hidden but must stay, since HomeOps
// reads the item's folder from sub-item 2.
const std::vector<HomeColumn> kLayoutC = {
    {"ID_NAME", "名前", 2000},        {"ID_TYPE", "種類", 1500},    {"ID_FOLDER", "場所", 0},
    {"ID_DATE", "更新日時", 0},       {"ID_JIREITYPE", "事例種類", 1200}, {"ID_JITEN", "価格時点", 1800},
    {"ID_SAIBAN", "番号", 1500},      {"ID_JIKEN", "所在", 3000},   {"ID_HYOKA", "地目", 1000},
    {"ID_FOLDER2", "場所", -1},       {"ID_DATE2", "更新日時", -1}};
// Nine columns give eight sub-items: ListDataFolder fills sub[3] to sub[5] and addRow the last
// two, sub[6] and sub[7]. A column put in the middle shifts the later ones, and the lister's
// indexes have to move with it.
const std::vector<HomeColumn> kLayoutB = {
    {"ID_NAME", "名前", 2000},      {"ID_TYPE", "種類", 1500},       {"ID_FOLDER", "場所", 0},
    {"ID_DATE", "更新日時", 0},     {"ID_SAIBAN", "裁判所", 1500},   {"ID_JIKEN", "事件番号", 2400},
    {"ID_HYOKA", "評価日", 2000},   {"ID_FOLDER2", "場所", -1},      {"ID_DATE2", "更新日時", -1}};

QString homeText(const vb::Variant& v) { return CnvStrVal(v); }

// Sub-folders in the order the file system gives them.
QStringList homeSubFolders(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    // Without NoDotAndDotDot the recursive walks would enter the folder itself and its parent
    // again and again.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        out << AddBackSlash(folder) + name;
    return out;
}

// Whether the file holds the item registry every database of ours has. An
// unread schema counts as ours: the opener reads it again and tells.
bool holdsRegistry(const dao::Database& db)
{
    try {
        return db.tableExists(QStringLiteral("T_PROPATY"));
    } catch (const vb::VbError&) {
        return true;
    }
}

// Opens a database for reading; false when there is none. Another program's
// database under our file's name (a converted sample, say) is none of ours:
// passed over quietly, like a missing one, before any upgrade would fail on
// it. What fails in one of ours is told by the opener.
bool homeOpen(dao::Database& db, const QString& folder, const char* kind)
{
    // Held open, the file is shared with the open below, not read twice.
    dao::Database held;
    // Refuses only a file that could be held and lacks the registry. When holding fails, the open
    // below decides.
    if (HoldProjectDB(held, folder, QString::fromLatin1(kind)) && !holdsRegistry(held))
        return false;
    try {
        return OpenProjectDB(db, folder, QString::fromLatin1(kind), false);
    } catch (const vb::VbError&) {
        // The error ends here, so that one folder that does not open cannot break off a walk over
        // many folders.
        CloseDB(db);
        return false;
    }
}

// The values of the condition travel apart from the text: whoever runs this statement passes
// params() of the same cond with it.
QString registrySelect(const SqlCondition& cond)
{
    QString sql = QStringLiteral("SELECT * FROM T_PROPATY");
    if (!cond.isEmpty())
        sql += QStringLiteral(" WHERE ") + cond.whereText();
    return sql;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares MstKind,
// and the vector catalogue_ needs the complete type to destroy its elements.
HomeListModel::HomeListModel() = default;
HomeListModel::~HomeListModel() = default;

const std::vector<HomeColumn>& HomeListModel::Layout(HomeFolderKind kind)
{
    switch (kind) {
    case HomeFolderKind::Master:
        return kLayoutA;
    case HomeFolderKind::Trash:
        return kLayoutT;
    case HomeFolderKind::StandardLot:
        return kLayoutC;
    default:
        return kLayoutB;
    }
}

QString HomeListModel::WidthKey(HomeFolderKind kind)
{
    switch (kind) {
    case HomeFolderKind::Master:
        return QStringLiteral("lvwListColWidthMST");
    case HomeFolderKind::StandardLot:
        return QStringLiteral("lvwListColWidthMST01");
    default:
        return QStringLiteral("lvwListColWidthTrash");
    }
}

// Leads from a row back to the database kind it was listed from. The three icons masterIcon can
// give all return "M", so HomeOps can work from the row alone.
QString HomeListModel::KindOfIcon(const QString& icon)
{
    if (icon == QLatin1String("ID_HYOKA"))
        return QStringLiteral("H");
    if (icon == QLatin1String("ID_MSTH01"))
        return QStringLiteral("K");
    if (icon == QLatin1String("ID_MST") || icon == QLatin1String("ID_MST_BUN") || icon == QLatin1String("ID_FOLDER"))
        return QStringLiteral("M");
    return QString();
}

// A value of 2 falls to the last name like any unknown one. ListStandardLots uses the same number
// to choose the form of the point number, but there 3 goes with the rest.
QString HomeListModel::JireiKindName(std::int32_t kbn)
{
    switch (kbn) {
    case 0:
        return QStringLiteral("公示");
    case 1:
        return QStringLiteral("調査");
    case 3:
        return QStringLiteral("取引");
    default:
        return QStringLiteral("その他");
    }
}

// Gives the row an empty slot for each column after the name, so that listers can assign by index.
// The reference points into rows_ and holds only until the list next changes, so a row must be
// filled before the next one is added.
HomeRow& HomeListModel::addRow(const QString& icon, std::int32_t code, const QString& name, const QString& kindText,
                               const QString& folder, const QString& date)
{
    HomeRow row;
    row.icon = icon;
    row.code = code;
    row.name = name;
    const int subs = columnCount() - 1;
    for (int i = 0; i < subs; ++i)
        row.sub << QString();
    row.sub[0] = kindText;
    row.sub[1] = folder;
    row.sub[2] = date;
    // Layouts B and C show the hidden location and date again at their end.
    if (layout_ == HomeFolderKind::StandardLot || layout_ == HomeFolderKind::Data ||
        layout_ == HomeFolderKind::Root) {
        // In layout C eleven columns make subs 10, so the copies go to sub[8] and sub[9], the
        // columns ID_FOLDER2 and ID_DATE2; in layout B they go to sub[6] and sub[7].
        row.sub[subs - 2] = folder;
        row.sub[subs - 1] = date;
    }
    rows_.append(row);
    return rows_.last();
}

// Reads the catalogue on first need and keeps it. The code is used directly as the index, and
// entry 0 is not taken for a kind. The sign of KindFlag picks the icon: -1 gives ID_MST_BUN, 0
// gives ID_MST, 1 gives ID_FOLDER.
QString HomeListModel::masterIcon(std::int32_t code)
{
    if (catalogue_.empty())
        GetMstCatalogue(catalogue_);
    // A registry row of a kind the catalogue does not know is shown as a plain list.
    if (code < 1 || code >= std::int32_t(catalogue_.size()))
        return QStringLiteral("ID_MST");
    const std::int32_t flag = catalogue_[std::size_t(code)].KindFlag;
    return flag < 0 ? QStringLiteral("ID_MST_BUN") : flag == 0 ? QStringLiteral("ID_MST") : QStringLiteral("ID_FOLDER");
}

// Builds the rows of the lists that need nothing beyond the registry. With masters set, icon is
// ignored and chosen by code; with trash set, folder is ignored and each row brings its own
// F_FOLDER, with F_DELETE as its date.
void HomeListModel::addRegistryRows(dao::Database& db, const QString& sql, const dao::Params& params,
                                    const QString& icon, const QString& kindText, const QString& folder, bool masters,
                                    bool trash)
{
    dao::Recordset rs = db.openSnapshot(sql, params);
    while (!rs.eof()) {
        const std::int32_t code = CnvLngVal(rs.value(QStringLiteral("F_CODE")));
        addRow(masters ? masterIcon(code) : icon, code, homeText(rs.value(QStringLiteral("F_KEY"))), kindText,
               trash ? homeText(rs.value(QStringLiteral("F_FOLDER"))) : folder,
               homeText(rs.value(trash ? QStringLiteral("F_DELETE") : QStringLiteral("F_UPDATE"))));
        rs.moveNext();
    }
}

// Writes up to sub[5], so it needs the Data or Root layout: the master and trash layouts give a
// row only three sub-items.
void HomeListModel::ListDataFolder(const QString& folder, const SqlCondition& cond)
{
    const QString path = AddBackSlash(folder);
    dao::Database db;
    if (!homeOpen(db, path, "H"))
        return;
    dao::Recordset rs = db.openSnapshot(registrySelect(cond), cond.params());
    ClsTHyodai heading;
    while (!rs.eof()) {
        const std::int32_t code = CnvLngVal(rs.value(QStringLiteral("F_CODE")));
        // Kind, court, case number and valuation date come from the report's heading, found by the
        // registry code. One heading object serves all rows, so its values are turned into text
        // before the next read.
        ReadHyodai(db, code, heading);
        auto c = [&heading](int col) { return heading.COLDATA(col); };
        HomeRow& row = addRow(QStringLiteral("ID_HYOKA"), code, homeText(rs.value(QStringLiteral("F_KEY"))),
                              GetHyokaKindName(std::int16_t(CnvLngVal(c(ClsTHyodai::col("F_HYOKA_TYPE"))))), path,
                              homeText(rs.value(QStringLiteral("F_UPDATE"))));
        row.sub[3] = homeText(c(ClsTHyodai::col("F_SAIBAN_NAME")));
        row.sub[4] = ::CaseNumberText(homeText(c(ClsTHyodai::col("F_JIKEN_NENGO"))),
                                    CnvLngVal(c(ClsTHyodai::col("F_JIKEN_NEN"))),
                                    homeText(c(ClsTHyodai::col("F_JIKEN_KIGO"))),
                                    homeText(c(ClsTHyodai::col("F_JIKEN_NO"))));
        row.sub[5] = FormatNenGappi(homeText(c(ClsTHyodai::col("F_HYOKA_NENGO"))),
                                    std::int16_t(CnvLngVal(c(ClsTHyodai::col("F_HYOKA_NEN")))),
                                    std::int16_t(CnvLngVal(c(ClsTHyodai::col("F_HYOKA_TUKI")))),
                                    std::int16_t(CnvLngVal(c(ClsTHyodai::col("F_HYOKA_HI")))), true);
        rs.moveNext();
    }
}

void HomeListModel::ListMasterFolder(const QString& folder, const SqlCondition& cond)
{
    dao::Database db;
    if (!homeOpen(db, folder, "M"))
        return;
    addRegistryRows(db, registrySelect(cond), cond.params(), QString(), QStringLiteral("マスタ"),
                    AddBackSlash(folder), true, false);
}

// Writes up to sub[7] and relies on the StandardLot layout; in the shorter data layout that slot
// already holds the repeated date.
void HomeListModel::ListStandardLots(const QString& folder, const SqlCondition& cond)
{
    const QString path = AddBackSlash(folder);
    dao::Database db;
    if (!homeOpen(db, path, "K"))
        return;
    // The join serves the sort order and the condition; only registry columns are selected, and
    // the lot's own values are read row by row below. A LEFT JOIN keeps registry rows that have no
    // T_HYOJUN row.
    QString sql = QStringLiteral(
        "SELECT T_PROPATY.* FROM T_PROPATY LEFT JOIN T_HYOJUN ON T_PROPATY.F_CODE = T_HYOJUN.F_LINK_CODE");
    if (!cond.isEmpty())
        sql += QStringLiteral(" WHERE ") + cond.whereText();
    sql += RecordSql<ClsTHyojun, ClsTProp>(
               " ORDER BY T_HYOJUN.F_JIREI_KBN, T_HYOJUN.F_KEN_CODE, T_HYOJUN.F_SIKU_CODE, T_HYOJUN.F_JIREI_NAME1,"
               " T_HYOJUN.F_JIREI_NAME2, T_HYOJUN.F_JIREI_NAME3, T_PROPATY.F_KEY")
               .str();
    dao::Recordset rs = db.openSnapshot(sql, cond.params());
    std::unique_ptr<TableRecord> lot;
    while (!rs.eof()) {
        const std::int32_t code = CnvLngVal(rs.value(QStringLiteral("F_CODE")));
        // A lot without its own row shows an empty record's values.
        lot = NewBukkenRec(9);
        ReadBukkenRec(db, 9, code, 1, lot);
        auto c = [&lot](int col) { return lot->COLDATA(col); };
        HomeRow& row = addRow(QStringLiteral("ID_MSTH01"), code, homeText(rs.value(QStringLiteral("F_KEY"))),
                              QStringLiteral("標準画地"), path, homeText(rs.value(QStringLiteral("F_UPDATE"))));
        const std::int32_t kbn = CnvLngVal(c(ClsTHyojun::col("F_JIREI_KBN")));
        row.sub[3] = JireiKindName(kbn);
        row.sub[4] = FormatNenGappi(homeText(c(ClsTHyojun::col("F_JITEN_NENGO"))), std::int16_t(CnvLngVal(c(ClsTHyojun::col("F_JITEN_NEN")))),
                                    std::int16_t(CnvLngVal(c(ClsTHyojun::col("F_JITEN_TUKI")))),
                                    std::int16_t(CnvLngVal(c(ClsTHyojun::col("F_JITEN_HI")))), true);
        const QString place = homeText(c(ClsTHyojun::col("F_JIREI_NAME1")));
        const double use = CnvNumVal(c(ClsTHyojun::col("F_JIREI_NAME2")));
        const double serial = CnvNumVal(c(ClsTHyojun::col("F_JIREI_NAME3")));
        const double ken = CnvNumVal(c(ClsTHyojun::col("F_KEN_CODE")));
        // Kinds 0 and 1 have forms of their own that take F_KEN_CODE. The others, 3 among them,
        // share a form that takes whole numbers and no F_KEN_CODE.
        row.sub[5] = kbn == 0   ? MakeKojiPointNo(place, use, serial, ken)
                     : kbn == 1 ? MakeChosaPointNo(place, use, serial, ken)
                                : MakePointNo(place, CnvLngVal(c(ClsTHyojun::col("F_JIREI_NAME2"))), CnvLngVal(c(ClsTHyojun::col("F_JIREI_NAME3"))));
        row.sub[6] = homeText(c(ClsTHyojun::col("F_ADDRESS")));
        row.sub[7] = homeText(c(ClsTHyojun::col("F_TIMOKU")));
        rs.moveNext();
    }
}

// Reports and standard lots lie in two databases of the trash folder. They are listed one after
// the other with the same condition, and one that does not open does not keep the other from being
// listed.
void HomeListModel::ListTrash(const SqlCondition& cond)
{
    {
        dao::Database db;
        if (homeOpen(db, TrashFolder(), "H"))
            addRegistryRows(db, registrySelect(cond), cond.params(), QStringLiteral("ID_HYOKA"),
                            QStringLiteral("評価書"), QString(), false, true);
    }
    dao::Database db;
    if (homeOpen(db, TrashFolder(), "K"))
        addRegistryRows(db, registrySelect(cond), cond.params(), QStringLiteral("ID_MSTH01"),
                        QStringLiteral("標準画地"), QString(), false, true);
}

// Lists the folder's own rows first, then each sub-folder in depth. Filter 0 reads reports and
// masters, 1 only reports, 2 only masters; standard lots take no part.
void HomeListModel::ListHistory(const QString& folder, const QString& startKey, bool subFolders)
{
    if (folder.isEmpty() || !FolderExists(folder))
        return;
    const QString path = AddBackSlash(folder);
    SqlCondition cond;
    if (!startKey.isEmpty()) {
        // With a start given, rows with an empty F_UPDATE are left out and a row updated exactly
        // at startKey is included. Without one, no condition is set and the whole registry is
        // listed.
        cond.add(QStringLiteral("F_UPDATE"), QStringLiteral("<>"), QString());
        cond.add(QStringLiteral("F_UPDATE"), QStringLiteral(">="), startKey);
    }
    if (filter == 0 || filter == 1) {
        dao::Database db;
        if (homeOpen(db, path, "H"))
            addRegistryRows(db, registrySelect(cond), cond.params(), QStringLiteral("ID_HYOKA"),
                            QStringLiteral("評価書"), path, false, false);
    }
    if (filter == 0 || filter == 2) {
        dao::Database db;
        if (homeOpen(db, path, "M"))
            addRegistryRows(db, registrySelect(cond), cond.params(), QString(), QStringLiteral("マスタ"), path, true,
                            false);
    }
    if (subFolders)
        for (const QString& sub : homeSubFolders(path))
            ListHistory(sub, startKey, true);
}

// Each field counts by itself: evalYear 5 with evalMonth 0 and evalDay 0 asks for year 5 alone.
// The two places match on a part of the text, the other fields only as a whole. The table prefixes
// are needed because the join in searchIn brings in F_SHOZAI from both T_TOTI and T_TATE.
SqlCondition HomeListModel::ContentCondition(const ReportSearchFields& f)
{
    SqlCondition c;
    const QString eq = QStringLiteral("=");
    if (!f.caseEra.isEmpty())
        c.add(QStringLiteral("T_HYODAI.F_JIKEN_NENGO"), eq, f.caseEra);
    if (f.caseYear != 0)
        c.add(QStringLiteral("T_HYODAI.F_JIKEN_NEN"), eq, f.caseYear);
    if (!f.caseSymbol.isEmpty())
        c.add(QStringLiteral("T_HYODAI.F_JIKEN_KIGO"), eq, f.caseSymbol);
    if (!f.caseNo.isEmpty())
        c.add(QStringLiteral("T_HYODAI.F_JIKEN_NO"), eq, f.caseNo);
    if (!f.evalEra.isEmpty())
        c.add(QStringLiteral("T_HYODAI.F_HYOKA_NENGO"), eq, f.evalEra);
    if (f.evalYear != 0)
        c.add(QStringLiteral("T_HYODAI.F_HYOKA_NEN"), eq, f.evalYear);
    if (f.evalMonth != 0)
        c.add(QStringLiteral("T_HYODAI.F_HYOKA_TUKI"), eq, f.evalMonth);
    if (f.evalDay != 0)
        c.add(QStringLiteral("T_HYODAI.F_HYOKA_HI"), eq, f.evalDay);
    if (!f.landPlace.isEmpty())
        c.addContains(QStringLiteral("T_TOTI.F_SHOZAI"), f.landPlace);
    if (!f.siteRight.isEmpty())
        c.add(QStringLiteral("T_TOTI.F_SIKITI_NAIYO"), eq, f.siteRight);
    if (!f.landCategory.isEmpty())
        c.add(QStringLiteral("T_TOTI.F_TIMOKU"), eq, f.landCategory);
    if (!f.buildingPlace.isEmpty())
        c.addContains(QStringLiteral("T_TATE.F_SHOZAI"), f.buildingPlace);
    if (!f.use.isEmpty())
        c.add(QStringLiteral("T_TATE.F_SHURUI"), eq, f.use);
    return c;
}

// Gathers report codes from the tree in an inner query and then reads the registry rows with those
// codes, so a report with three matching nodes is listed once. With no condition set, every report
// that has a tree node comes up.
void HomeListModel::searchIn(dao::Database& db, const QString& folder, const ReportSearchFields& fields)
{
    QString inner;
    SqlCondition cond;
    if (fields.byContent) {
        cond = ContentCondition(fields);
        // Each joined row is one node with its land row, its building row and
        // its report's heading.
        inner = RecordSql<ClsTTree, ClsTToti, ClsTTate, ClsTHyodai>(
            "SELECT T_TREE.F_LINK_CODE FROM ((T_TREE LEFT JOIN T_TOTI ON T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE)"
            " LEFT JOIN T_TATE ON T_TREE.F_CODE = T_TATE.F_BUKKEN_CODE)"
            " LEFT JOIN T_HYODAI ON T_TREE.F_LINK_CODE = T_HYODAI.F_LINK_CODE");
        if (!cond.isEmpty())
            inner += QStringLiteral(" WHERE ") + cond.whereText();
    } else {
        // A node has a single F_BUKKEN_TYPE, so the kinds are joined by OR: 3 and 5 together find
        // reports with a node of either kind, where AND would find none.
        for (int kind : fields.kinds)
            cond.add(QStringLiteral("F_BUKKEN_TYPE"), QStringLiteral("="), kind);
        inner = QStringLiteral("SELECT F_LINK_CODE FROM T_TREE");
        if (!cond.isEmpty())
            inner += QStringLiteral(" WHERE ") + cond.whereText(QStringLiteral(" OR "));
    }
    inner += RecordSql<ClsTTree>(" GROUP BY T_TREE.F_LINK_CODE").str();
    const QString sql = QStringLiteral("SELECT * FROM T_PROPATY WHERE F_CODE IN (") + inner +
                        QStringLiteral(") ORDER BY F_CODE");
    // The condition stands inside the IN query, and the outer query adds no values of its own, so
    // cond.params() fits the whole statement.
    addRegistryRows(db, sql, cond.params(), QStringLiteral("ID_HYOKA"), QStringLiteral("評価書"), folder, false,
                    false);
}

void HomeListModel::SearchReports(const QString& folder, const ReportSearchFields& fields,
                                  const QString& folderFilter, bool subFolders)
{
    // The pump runs before the test of stop, so a stop set while messages are handled already ends
    // the search at this folder.
    if (pump)
        pump();
    if (stop || folder.isEmpty() || !FolderExists(folder))
        return;
    const QString path = AddBackSlash(folder);
    {
        // The block lets go of this folder's database before the walk goes deeper, so open
        // databases do not add up with the depth.
        dao::Database db;
        if (homeOpen(db, path, "H") && (filter == 0 || filter == 1))
            searchIn(db, path, fields);
    }
    if (!subFolders)
        return;
    const QString wanted = folderFilter.toUpper();
    // The filter is compared with the whole path, without regard to case, so everything below a
    // matching folder matches too. A folder that does not match is passed over with all it holds;
    // the start folder is not tested.
    for (const QString& sub : homeSubFolders(path))
        if (wanted.isEmpty() || sub.toUpper().contains(wanted))
            SearchReports(sub, fields, folderFilter, true);
}

void HomeListModel::SearchMasters(const QString& folder, const QString& title, const QString& text)
{
    if (stop)
        return;
    // The value stays after the call, and SearchReports adds no rows until filter is 0 or 1 again.
    filter = 2;
    if (folder.isEmpty() || !FolderExists(folder))
        return;
    const QString path = AddBackSlash(folder);
    catalogue_.clear();
    GetMstCatalogue(catalogue_);
    // A missing folder has returned before this and leaves the earlier rows standing; a database
    // that does not open leaves the list empty.
    rows_.clear();
    SqlCondition titleCond;
    if (!title.isEmpty())
        titleCond.addContains(QStringLiteral("F_KEY"), title);
    dao::Database db;
    if (!homeOpen(db, path, "M"))
        return;
    dao::Recordset rs = db.openSnapshot(registrySelect(titleCond), titleCond.params());
    // The same text is looked for in four columns. When it is empty the condition stays empty too,
    // and each master found by its title is kept.
    SqlCondition textCond;
    for (const char* col : {"F_COL1", "F_COL2", "F_COL3", "F_COL4"})
        if (!text.isEmpty())
            textCond.addContains(QString::fromLatin1(col), text);
    while (!rs.eof()) {
        if (pump)
            pump();
        const std::int32_t code = CnvLngVal(rs.value(QStringLiteral("F_CODE")));
        bool keep = true;
        if (!textCond.isEmpty()) {
            // Once a text is given, a master has to prove a hit: an unknown code, a kind without a
            // table name and a table this database lacks all drop the row.
            keep = false;
            if (code >= 1 && code < std::int32_t(catalogue_.size()) && !catalogue_[std::size_t(code)].Table.isEmpty()) {
                const QString table = catalogue_[std::size_t(code)].Table;
                if (db.tableExists(table)) {
                    // One hit is enough, hence LIMIT 1. A table name cannot be bound as a
                    // parameter, so it is quoted into the statement, while the searched text goes
                    // through params().
                    dao::Recordset hit = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM ") +
                                                             quotedPlainName(table) + QStringLiteral(" WHERE (") +
                                                             textCond.whereText(QStringLiteral(" OR ")) +
                                                             QStringLiteral(") LIMIT 1"),
                                                         textCond.params());
                    keep = !hit.eof();
                }
            }
        }
        if (keep)
            addRow(masterIcon(code), code, homeText(rs.value(QStringLiteral("F_KEY"))), QStringLiteral("マスタ"), path,
                   homeText(rs.value(QStringLiteral("F_UPDATE"))));
        rs.moveNext();
    }
}
