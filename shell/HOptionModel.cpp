/*
 * Moves the option dialog's values between memory, a report's database and the per-format defaults
 * databases. The kind given to Open fixes the level, and the level decides which records loadFrom
 * fills and storeTo writes; both serve the report and the defaults alike, differing only in the
 * database and keys passed. Open has to come before Load_Data and Save_Data, since they work on
 * the database and node it sets. Load_Data takes the read mark that Save_Data later stores
 * against. The adopted flag travels with the option rows and decides whether SaveDefault writes
 * them.
 */
#include "shell/HOptionModel.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/Rounding.h"
#include "common/ShosikiNames.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

namespace {

using Hyodai = ClsTHyodai;

// These lists limit what a save may touch: copyColumns and writeTreeRow go through them alone, so
// a setting missing here is shown and edited but not stored.
constexpr int kHeadingCols[] = {
    Hyodai::col("F_TOTAL_HYO_CHK"),       Hyodai::col("F_SLASH_FLG"),
    Hyodai::col("F_TATEGAIKYO_PRN_FLG"),  Hyodai::col("F_ROUND_CHK"),
    Hyodai::col("F_ROUND_KBN"),           Hyodai::col("F_ROUND1"),
    Hyodai::col("F_ROUND2"),              Hyodai::col("F_ROUND3"),
    Hyodai::col("F_ROUND4"),              Hyodai::col("F_ROUND5"),
    Hyodai::col("F_ROUND6"),              Hyodai::col("F_ROUND7"),
    Hyodai::col("F_GAIYO_BKNNO_CHK"),     Hyodai::col("F_KISO_BKNNO_CHK"),
    Hyodai::col("F_BKNNO_BANGO_CHK"),     Hyodai::col("F_KAKAKU_JITEN_KBN"),
    Hyodai::col("F_SHUTARU_TATE_CHK"),    Hyodai::col("F_KENGAI_CHK"),
    Hyodai::col("F_GAIKYO_WAKU"),         Hyodai::col("F_FUZOKU_KIGO_CHK"),
    Hyodai::col("F_KURAN_CHK"),           Hyodai::col("F_SIKICHIKEN_CHK"),
    Hyodai::col("F_FUZOKU_GENKYO_CHK"),   Hyodai::col("F_TOTIFIGO_PRN_CHK"),
    Hyodai::col("F_RYUBOKU_UTIWAKE_PRN_CHK"), Hyodai::col("F_KYOYO_NEWPAGE_CHK"),
    Hyodai::col("F_TOGO_CHK"),            Hyodai::col("F_BUKKEN_TYPE_CHK"),
    Hyodai::col("F_TANTO_FONT_NAME"),     Hyodai::col("F_TANTO_FONT_SIZE"),
    Hyodai::col("F_TANTO_FONT_BOLD"),     Hyodai::col("F_KISO_BKN_TITLE"),
    Hyodai::col("F_HOSEI_BUN_FONT_SIZE"), Hyodai::col("F_TOTEN_CHK"),
};
constexpr int kGroupTreeCols[] = {
    ClsTTree::col("F_SHOSIKI_TYPE"), ClsTTree::col("F_MOKUTEKI_PRN"), ClsTTree::col("F_GAIKYO_PRN"),
};
constexpr int kGroupCols[] = {
    ClsTGroup::col("F_IKKATU_CHK"), ClsTGroup::col("F_KISO_TITLE_CHK"), ClsTGroup::col("F_SEKISEN_TITLE_CHK"),
    ClsTGroup::col("F_KYOYO_UTI_GOKEI_CHK"),
};
constexpr int kPropertyTreeCols[] = {
    ClsTTree::col("F_MOKUTEKI_PRN"), ClsTTree::col("F_GAIKYO_PRN"), ClsTTree::col("F_SHOYUSHA_PRN_CHK"),
    ClsTTree::col("F_SHOYUSHA_LABEL"),
};

// Fallback for a heading without a font name; the letters are full-width and belong to the name.
const QString kMinchoFont = QStringLiteral("ＭＳ 明朝");

void copyColumns(TableRecord& to, const TableRecord& from, std::span<const int> columns)
{
    for (int c : columns)
        to.COLDATA(c, from.COLDATA(c));
}

// Narrows to 16 bits, so it suits the small codes and flags used here but not node or report
// codes, which are stored as 32-bit values.
vb::Variant small(int value)
{
    return vb::Variant(static_cast<std::int16_t>(value));
}

std::int32_t intOf(const TableRecord& rec, int col)
{
    return CnvLngVal(rec.COLDATA(col));
}

constexpr RecordSql<ClsTTree> kTreeRowSql("SELECT * FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ?");

// The node's tree row into `row` (cleared first); false when there is none.
bool readTreeRow(dao::Database& db, std::int32_t report, std::int32_t node, ClsTTree& row)
{
    // Cleared before the query, so a missing node leaves an empty row and not the values of the
    // node read before.
    row.Clear();
    dao::Recordset rs = db.openSnapshot(kTreeRowSql, {vb::Variant(report), vb::Variant(node)});
    if (rs.eof())
        return false;
    row.RsToObj(rs);
    return true;
}

// Writes the columns of `values` into the node's tree row; a missing row is
// added under the next free code (with `kind` as F_BUKKEN_TYPE when not -1).
// The code of the row written.
std::int32_t writeTreeRow(dao::Database& db, std::int32_t report, std::int32_t node, const ClsTTree& values,
                          std::span<const int> columns, std::int32_t kind)
{
    {
        // The inner block ends this recordset before the table is opened again below for adding.
        dao::Recordset rs = db.openDynaset(kTreeRowSql, {vb::Variant(report), vb::Variant(node)});
        if (!rs.eof()) {
            rs.edit();
            // Column numbers start at 1 while kColumns starts at 0, hence c - 1. Columns not
            // listed keep their stored values.
            for (int c : columns)
                rs.setValue(QString::fromLatin1(ClsTTree::kColumns[c - 1].name), values.COLDATA(c));
            rs.update();
            return node;
        }
    }
    // A new row carries only the listed columns, its two keys and perhaps the kind; the rest stay
    // as Clear leaves them.
    ClsTTree row;
    row.Clear();
    copyColumns(row, values, columns);
    dao::Recordset table = db.openTable(QString::fromLatin1(ClsTTree::tableDef().tableName));
    // The new code can differ from the node asked for, so callers have to go on with the returned
    // one.
    const std::int32_t code = GetNextCode(table);
    row.COLDATA(ClsTTree::col("F_CODE"), vb::Variant(code));
    row.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(report));
    if (kind != -1)
        row.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), small(kind));
    table.addNew();
    row.ObjToRs(table);
    table.update();
    return code;
}

// The group row's and the heading's print columns over the stored row of the
// node (a missing row is added).
template <class Record>
void writeLinkColumns(dao::Database& db, std::int32_t report, std::int32_t node, const Record& values,
                      std::span<const int> columns)
{
    // Reads the whole row first and lays the listed columns over it, because WriteLinkRow is given
    // the full record; without the read, the other columns would be written back cleared.
    Record rec;
    rec.Clear();
    const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(node)};
    rec.ReadLinkRow(db, keys);
    copyColumns(rec, values, columns);
    rec.WriteLinkRow(db, keys);
}

}  // namespace

HOptionModel::Level HOptionModel::LevelOf(std::int32_t kind)
{
    return kind == 0 ? Level::Report : kind == 1 ? Level::Group : Level::Property;
}

std::span<const int> HOptionModel::HeadingColumns() { return kHeadingCols; }
std::span<const int> HOptionModel::GroupTreeColumns() { return kGroupTreeCols; }
std::span<const int> HOptionModel::GroupColumns() { return kGroupCols; }
std::span<const int> HOptionModel::PropertyTreeColumns() { return kPropertyTreeCols; }

QString HOptionModel::DefaultsFolder(bool system, std::int32_t format)
{
    // Padded to two digits: format 1 gives "01", format 12 gives "12".
    const QString nn = QStringLiteral("%1").arg(format, 2, 10, QLatin1Char('0'));
    return system ? KihonFolder() + QStringLiteral("Option/") + nn + QLatin1Char('/')
                  : OptionFolder() + nn + QLatin1Char('/');
}

HOptionModel::HOptionModel()
{
    LoadBuiltInDefaults();
}

bool HOptionModel::Open(const QString& folder, std::int32_t report, std::int32_t node, std::int32_t kind)
{
    // Closes the database of an earlier Open first. The node's identity is set before opening, so
    // it is already the new one even when false is returned.
    Close();
    folder_ = folder;
    report_ = report;
    node_ = node;
    kind_ = kind;
    try {
        return OpenProjectDB(db_, folder, QStringLiteral("H"), false);
    } catch (const vb::VbError& e) {
        failed(e);
        return false;
    }
}

void HOptionModel::Close()
{
    db_.close();
}

std::int32_t HOptionModel::shosiki() const
{
    return intOf(groupTree, ClsTTree::col("F_SHOSIKI_TYPE"));
}

void HOptionModel::setShosiki(std::int32_t format)
{
    groupTree.COLDATA(ClsTTree::col("F_SHOSIKI_TYPE"), small(format));
}

void HOptionModel::status(const QString& text)
{
    if (putStatus)
        putStatus(text);
}

// Common end of the catch blocks: the box comes first, then the status text and progress left by
// the interrupted step are cleared.
void HOptionModel::failed(const std::exception& error)
{
    ShowErrMsg(error);
    status(QString());
    if (resetProgress)
        resetProgress();
}

// Resets the records of all three levels, not just the dialog's own, so nothing of an earlier node
// or format remains. This also clears the group's format, which LoadDefault therefore saves
// beforehand.
void HOptionModel::LoadBuiltInDefaults()
{
    heading.Clear();
    heading.COLDATA(Hyodai::col("F_SHUTARU_TATE_CHK"), small(0));  // 主たる建物
    heading.COLDATA(Hyodai::col("F_KENGAI_CHK"), small(0));        // 件外敷地
    heading.COLDATA(Hyodai::col("F_TANTO_FONT_NAME"), vb::Variant(kMinchoFont));
    heading.COLDATA(Hyodai::col("F_TANTO_FONT_SIZE"), small(12));
    heading.COLDATA(Hyodai::col("F_TANTO_FONT_BOLD"), small(0));
    heading.COLDATA(Hyodai::col("F_TOGO_CHK"), small(0));
    heading.COLDATA(Hyodai::col("F_KISO_BKN_TITLE"), small(0));
    heading.COLDATA(Hyodai::col("F_HOSEI_BUN_FONT_SIZE"), small(0));
    heading.COLDATA(Hyodai::col("F_TOTEN_CHK"), small(1));
    groupTree.Clear();
    group.Clear();
    propertyTree.Clear();
    option.SetDefault();
    // The report level starts out adopted; a group or property starts without it until its own
    // rows say otherwise.
    adopted = level() == Level::Report;
}

void HOptionModel::loadFrom(dao::Database& db, std::int32_t report, std::int32_t node, Level lv, bool withRows)
{
    switch (lv) {
    case Level::Report: {
        // Clear drops the built-in values set earlier, so an empty font name and a size of 0 are
        // filled in here. The size becomes 16, whereas LoadBuiltInDefaults alone gives 12.
        heading.Clear();
        heading.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
        if (heading.COLDATA(Hyodai::col("F_TANTO_FONT_NAME")).toString().isEmpty())
            heading.COLDATA(Hyodai::col("F_TANTO_FONT_NAME"), vb::Variant(kMinchoFont));
        if (intOf(heading, Hyodai::col("F_TANTO_FONT_SIZE")) == 0)
            heading.COLDATA(Hyodai::col("F_TANTO_FONT_SIZE"), small(16));
        break;
    }
    case Level::Group:
        readTreeRow(db, report, node, groupTree);
        group.Clear();
        group.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
        break;
    case Level::Property:
        readTreeRow(db, report, node, propertyTree);
        break;
    }
    if (withRows) {
        // Read into a copy, so the flag changes only when rows were found and the dialog is not at
        // report level; a report stays adopted whatever its rows hold.
        bool rowsAdopted = adopted;
        if (ReadNodeOptionRows(option, db, report, node, rowsAdopted) && level() != Level::Report)
            adopted = rowsAdopted;
    }
}

void HOptionModel::applyIkkatuRule()
{
    // Format 11 does not offer choice 1, so a stored 1 becomes 2. The test needs the group's final
    // format, so this has to run after the group is loaded and setShosiki is done.
    constexpr int ikkatu = ClsTGroup::col("F_IKKATU_CHK");
    if (level() == Level::Group && !ikkatuEstimateOffered() && intOf(group, ikkatu) == 1)
        group.COLDATA(ikkatu, small(2));
}

bool HOptionModel::Load_Data(std::int32_t report)
{
    try {
        status(QStringLiteral("読み込んでいます..."));
        LoadBuiltInDefaults();
        // Report 0 has nothing stored: the dialog then shows the built-in defaults alone, and
        // report_ keeps its value.
        if (report != 0) {
            report_ = report;
            // Taken before the values are read, so that a change arriving during the read counts
            // as newer than the mark.
            mark_.take(db_);
            loadFrom(db_, report, node_, level(), true);
            applyIkkatuRule();
        }
        status(QString());
        return true;
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}

// Only the format is put back, in the dialog's values too; the other edits of the group are still
// saved. Nothing happens when the group has no row yet, its format is unchanged or it holds no
// item of kind 14.
void HOptionModel::keepFormatOfSharedUse(dao::Database& db, std::int32_t report, std::int32_t node)
{
    ClsTTree stored;
    if (!readTreeRow(db, report, node, stored))
        return;
    const std::int32_t old = intOf(stored, ClsTTree::col("F_SHOSIKI_TYPE"));
    if (old == shosiki() || CountBukken(db, node, 14, QString(), report) == 0)
        return;
    ui::msgBox(QStringLiteral("供用物件が含まれている場合は書式は変更できません。"), ui::MsgIcon::Exclamation);
    setShosiki(old);
}

void HOptionModel::storeTo(dao::Database& db, std::int32_t report, std::int32_t& node, bool withRows)
{
    const Level lv = level();
    // Done before the transaction starts, so the warning box does not hold it open while waiting
    // for the user.
    if (lv == Level::Group)
        keepFormatOfSharedUse(db, report, node);
    std::int32_t written = node;
    dao::Transaction tx(db);
    switch (lv) {
    case Level::Report:
        writeLinkColumns(db, report, node, heading, kHeadingCols);
        break;
    case Level::Group:
        // The tree row goes first because it may be added under a new code; the group row and the
        // option rows must then hang on that code, not on the node passed in.
        written = writeTreeRow(db, report, node, groupTree, kGroupTreeCols, -1);
        writeLinkColumns(db, report, written, group, kGroupCols);
        break;
    case Level::Property:
        written = writeTreeRow(db, report, node, propertyTree, kPropertyTreeCols, kind_);
        break;
    }
    if (withRows)
        WriteOptionList(option, db, report, written, adopted);
    // Stamped inside the transaction, so the settings and the report's update mark are committed
    // together.
    TouchPropUpdate(db, report);
    tx.commit();
    // Handed back only after the commit: if a step throws, the caller still has its old code.
    node = written;
}

bool HOptionModel::Save_Data()
{
    // Without a report or node there is nothing to store to, and this counts as success.
    if (report_ == 0 || node_ == 0)
        return true;
    try {
        status(QStringLiteral("保存しています..."));
        readAgain = false;
        // The mark decides whether storeTo runs at all. node_ is passed by reference, so a row
        // added by this save is updated, not added again, by the next one.
        const auto outcome =
            mark_.store(db_, [this] { storeTo(db_, report_, node_, true); }, askStoreOver, untouched, layTypedOver);
        status(QString());
        // Untouched, the other machine's change stays and the dialog closes
        // on what it read: nothing of it is handed on.
        readAgain = outcome == dao::ReadMark::Outcome::NotStored;
        if (readAgain)
            Load_Data(report_);  // the other machine's change kept: shown as the file holds it
        return !readAgain;
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}

std::int32_t HOptionModel::ProposedFormat()
{
    switch (level()) {
    case Level::Group:
        return shosiki();
    case Level::Report:
        // Only a single group gives a clear answer; with none or several, -1 proposes nothing.
        if (CountBukken(db_, 0, 1, QString(), report_) == 1)
            return GetShosikiType(db_, GetFirstBukkenCode(db_, report_));
        return -1;
    case Level::Property:
        break;
    }
    return -1;
}

// A given format passes straight through. For -1 the window is asked, and a missing askFormat acts
// like a cancelled choice.
std::int32_t HOptionModel::chooseFormat(std::int32_t format)
{
    if (format != -1)
        return format;
    if (!askFormat)
        return -1;
    return askFormat(ProposedFormat());
}

// The format given, or chosen by the user for -1, and its defaults database;
// false when the choice was cancelled or the database does not open.
bool HOptionModel::openDefaults(bool system, std::int32_t& format, dao::Database& defaults)
{
    // The choice is written back through the reference, so the callers' messages name the chosen
    // format. A negative one stops before any database is opened.
    format = chooseFormat(format);
    return format >= 0 && OpenProjectDB(defaults, DefaultsFolder(system, format), QStringLiteral("H"), true, true);
}

bool HOptionModel::LoadDefault(bool system, std::int32_t format, bool shown)
{
    // Kept because the group tree is cleared and reloaded below. Defaults of another format must
    // not change the group's own format, so it is put back on success and on failure alike.
    const std::int32_t ownFormat = shosiki();
    try {
        dao::Database defaults;
        if (!openDefaults(system, format, defaults))
            return false;
        status(QStringLiteral("規定値を読み込んでいます..."));
        LoadBuiltInDefaults();
        // A defaults database keeps its settings under report 1 and node 1, the same keys
        // SaveDefault writes.
        loadFrom(defaults, 1, 1, level(), true);
        setShosiki(ownFormat);
        // Judged by the group's own format: a group of format 11 loading another format's defaults
        // with choice 1 ends up with 2.
        applyIkkatuRule();
        if (shown)
            ui::msgBox(QStringLiteral("[") + GetShosikiName(format) + QStringLiteral("]の規定値を読込しました。"),
                       ui::MsgIcon::Information);
        status(QString());
        return true;
    } catch (const std::exception& e) {
        setShosiki(ownFormat);
        failed(e);
        return false;
    }
}

bool HOptionModel::SaveDefault(bool system, std::int32_t format, bool shown)
{
    try {
        // Asked before the format is chosen, so declining leaves everything untouched. After OK
        // the print settings are stored, but the option rows are skipped because adopted is passed
        // as withRows.
        if (!adopted &&
            ui::msgBox(QStringLiteral("端数処理設定は採用されていませんので保存されません。\r\nよろしいですか？"),
                       ui::MsgIcon::Question, ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
            return false;
        dao::Database defaults;
        if (!openDefaults(system, format, defaults))
            return false;
        status(QStringLiteral("規定保存しています..."));
        // A local copy, since storeTo may replace it with the code of an added row; the dialog's
        // own node_ must not change.
        std::int32_t node = 1;
        storeTo(defaults, 1, node, adopted);
        if (shown)
            ui::msgBox(QStringLiteral("[") + GetShosikiName(format) + QStringLiteral("]の規定値として保存しました。"),
                       ui::MsgIcon::Information);
        status(QString());
        return true;
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}

bool HOptionModel::AdoptParent()
{
    try {
        // Node 0 makes a group start from the report, while a property starts from the group it
        // belongs to.
        const std::int32_t from = level() == Level::Group ? GetGroupNo(db_, report_, 0)
                                                          : GetGroupNo(db_, report_, node_);
        // The node found may lie higher than the one asked for: a property whose group has not
        // adopted its own settings can end at the report.
        const std::int32_t effective = GetEffectiveOptionNode(db_, report_, from);
        const Level effectiveLevel = LevelOf(GetBukkenType(db_, report_, effective));
        // Another level's print settings: the dialog's own level stays as edited.
        if (effectiveLevel != level())
            loadFrom(db_, report_, effective, effectiveLevel, false);
        // What governed the node so far, also where the named node's own rows
        // are not adopted themselves.
        ReadOptionList(option, db_, report_, effective);
        // Set in memory only; the node's own rows are written by the next Save_Data.
        adopted = true;
        return true;
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}
