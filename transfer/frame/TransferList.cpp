/*
 * Turns the item registry of a project folder into plain rows for a wizard's list, and holds the
 * column sets those rows are shown under. Both listings go through listRegistry, which opens the
 * database, walks T_PROPATY and sets the shared cells, then calls back for the cells that need the
 * item's own record. Cells and columns are tied by position alone: column 0 is the row's text and
 * column n shows sub[n - 1], so a change to the column order must be matched in the row code.
 */
#include "transfer/frame/TransferList.h"

#include "common/EraDates.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "document/BukkenRecord.h"
#include "document/CaseNumberText.h"
#include "document/ItemRegistry.h"
#include "document/PointNo.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTHyojun.h"

#include <functional>
#include <memory>

namespace {

// Opens the folder's database for reading; false, nothing shown by us, when it cannot be.
bool openListed(dao::Database& db, const QString& folder, const QString& kind)
{
    // An empty folder is turned away before any database call is made.
    if (folder.isEmpty())
        return false;
    try {
        return OpenProjectDB(db, folder, kind, false);
    } catch (const vb::VbError&) {
        // The failed open may have got part of the way, so the database is closed before reporting
        // false. Only errors from opening are turned into false here; those raised later, while
        // rows are read, go on to the caller.
        CloseDB(db);
        return false;
    }
}

// Every item of the folder's registry, with the columns the two kinds share;
// `fill` sets the rest from the item's own row.
std::vector<TransferListRow> listRegistry(const QString& given, const QString& kind, const QString& icon,
                                          const std::function<void(dao::Database&, std::int32_t, TransferListRow&)>& fill)
{
    std::vector<TransferListRow> rows;
    // The folder is brought to one form first, because it is compared with TrashFolder() as text
    // and is also shown in the rows.
    const QString folder = AddBackSlash(given);
    dao::Database db;
    if (!openListed(db, folder, kind))
        return rows;
    // The trash keeps where an item came from and when it was deleted.
    const bool trash = folder == TrashFolder();
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM T_PROPATY"));
    ClsTProp prop;
    while (!rs.eof()) {
        // One record object serves all rows, so it is emptied before each row is loaded.
        prop.Clear();
        prop.RsToObj(rs);
        TransferListRow row;
        row.text = CnvStrVal(prop.COLDATA("F_KEY"));
        row.icon = icon;
        const std::int32_t code = CnvLngVal(prop.COLDATA("F_CODE"));
        // The code travels as text in the tag; TransferRun::Run turns it back into a number with
        // toInt for the step.
        row.tag = QString::number(code);
        // Eight empty cells are made up front so that the code below and `fill` can assign by
        // index; a cell nobody sets stays an empty string.
        for (int i = 0; i < 8; ++i)
            row.sub << QString();
        // Outside the trash the place is the listed folder itself, the same for each row; in the
        // trash it is the row's own F_FOLDER.
        row.sub[1] = trash ? CnvStrVal(prop.COLDATA("F_FOLDER")) : folder;
        row.sub[2] = CnvStrVal(prop.COLDATA(trash ? "F_DELETE" : "F_UPDATE"));
        // `fill` gets the open database because the item's record lies in the same one. It sets
        // cells 0, 3, 4 and 5 and leaves the others alone.
        fill(db, code, row);
        // Place and date are repeated in the last two cells. The columns over cells 1 and 2 have
        // width 0 and are hidden by the window, so these copies are the ones the user sees.
        row.sub[6] = row.sub[1];
        row.sub[7] = row.sub[2];
        rows.push_back(std::move(row));
        rs.moveNext();
    }
    CloseRs(rs);
    CloseDB(db);
    return rows;
}

}  // namespace

const std::vector<TransferColumn>& TransferList::Columns(bool standardLots)
{
    // Both sets are built once and handed out by reference, so callers may keep the reference. The
    // keys are the same in both; only titles and widths differ, as with ID_JIKEN, which is 事件番号
    // for reports and 所在 for lots.
    static const std::vector<TransferColumn> reports = {
        {"ID_NAME", "名前", 2000},      {"ID_TYPE", "種類", 1500},    {"ID_FOLDER", "場所", 0},
        {"ID_DATE", "更新日時", 0},     {"ID_SAIBAN", "裁判所", 1500}, {"ID_JIKEN", "事件番号", 2400},
        {"ID_HYOKA", "評価日", 2000},   {"ID_FOLDER2", "場所", -1},   {"ID_DATE2", "更新日時", -1}};
    static const std::vector<TransferColumn> lots = {
        {"ID_NAME", "名前", 2000},   {"ID_TYPE", "種類", 1500},   {"ID_FOLDER", "場所", 0},
        {"ID_DATE", "更新日時", 0},  {"ID_SAIBAN", "番号", 1500}, {"ID_JIKEN", "所在", 3000},
        {"ID_HYOKA", "地目", 1000},  {"ID_FOLDER2", "場所", -1},  {"ID_DATE2", "更新日時", -1}};
    return standardLots ? lots : reports;
}

const std::vector<TransferColumn>& TransferList::FirstColumns()
{
    // The same first four keys as in Columns, but with each width left to the list, so place and
    // date show here.
    static const std::vector<TransferColumn> first = {
        {"ID_NAME", "名前", -1}, {"ID_TYPE", "種類", -1}, {"ID_FOLDER", "場所", -1}, {"ID_DATE", "更新日時", -1}};
    return first;
}

std::vector<TransferListRow> TransferList::ListReports(const QString& folder)
{
    // Each row costs one more read, of the report's ClsTHyodai record by its code, from which the
    // kind, the court, the case number and the valuation date are formatted.
    return listRegistry(folder, QStringLiteral("H"), QStringLiteral("ID_HYOKA"),
                        [](dao::Database& db, std::int32_t code, TransferListRow& row) {
                            ClsTHyodai h;
                            ReadHyodai(db, code, h);
                            row.sub[0] = GetHyokaKindName(std::int16_t(CnvLngVal(h.COLDATA("F_HYOKA_TYPE"))));
                            row.sub[3] = CnvStrVal(h.COLDATA("F_SAIBAN_NAME"));
                            row.sub[4] = CaseNumberText(CnvStrVal(h.COLDATA("F_JIKEN_NENGO")),
                                                        CnvLngVal(h.COLDATA("F_JIKEN_NEN")),
                                                        CnvStrVal(h.COLDATA("F_JIKEN_KIGO")),
                                                        CnvStrVal(h.COLDATA("F_JIKEN_NO")));
                            row.sub[5] = FormatNenGappi(CnvStrVal(h.COLDATA("F_HYOKA_NENGO")),
                                                        std::int16_t(CnvLngVal(h.COLDATA("F_HYOKA_NEN"))),
                                                        std::int16_t(CnvLngVal(h.COLDATA("F_HYOKA_TUKI"))),
                                                        std::int16_t(CnvLngVal(h.COLDATA("F_HYOKA_HI"))), true);
                        });
}

std::vector<TransferListRow> TransferList::ListStandardLots(const QString& folder)
{
    return listRegistry(folder, QStringLiteral("K"), QStringLiteral("ID_MSTH01"),
                        [](dao::Database& db, std::int32_t code, TransferListRow& row) {
                            std::unique_ptr<TableRecord> lot = NewBukkenRec(9);
                            // The record is read before the accessor `c` below is used; `c` looks
                            // through `lot` at each call, so `lot` must stay filled until the last
                            // cell is set.
                            ReadBukkenRec(db, 9, code, 1, lot);
                            auto c = [&lot](const char* name) { return lot->COLDATA(name); };
                            row.sub[0] = QStringLiteral("標準画地");
                            const std::int32_t kbn = CnvLngVal(c("F_JIREI_KBN"));
                            const QString place = CnvStrVal(c("F_JIREI_NAME1"));
                            const double use = CnvNumVal(c("F_JIREI_NAME2"));
                            const double serial = CnvNumVal(c("F_JIREI_NAME3"));
                            const double ken = CnvNumVal(c("F_KEN_CODE"));
                            row.sub[3] = kbn == 0   ? MakeKojiPointNo(place, use, serial, ken)
                                         : kbn == 1 ? MakeChosaPointNo(place, use, serial, ken)
                                                    : MakePointNo(place, CnvLngVal(c("F_JIREI_NAME2")),
                                                                  CnvLngVal(c("F_JIREI_NAME3")));
                            row.sub[4] = CnvStrVal(c("F_ADDRESS"));
                            row.sub[5] = CnvStrVal(c("F_TIMOKU"));
                        });
}
