/*
 * Keeps the rows of one master kind, and of one category where the kind has them, while they are
 * edited. load fills rows_ with the shown columns and stored_ with all of them; the row operations
 * change rows_ alone until save replaces the stored lines and ties the rows to their new codes.
 * kind_ and category_ decide what is read and written, and showsRows guards both load and save.
 * The catalogue gives each kind's table, columns and parent, addressed by position from 1.
 */
#include "masters/MstEditModel.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/ClsTMst.h"
#include "db/TableRecord.h"
#include "document/ItemRegistry.h"
#include "document/Touten.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMstEditStoredColumns = 10;  // F_COL1..F_COL10 of every master table
// Column i is reached as this index plus i, so F_COL1 to F_COL10 must stay consecutive in the
// record.
constexpr int kMstEditFirstText = ClsTMst::col("F_COL1");

bool mstEditRowHasText(const MstEditRow& row)
{
    return std::any_of(row.texts.cbegin(), row.texts.cend(), [](const QString& t) { return !t.isEmpty(); });
}

}  // namespace

MstEditModel::MstEditModel()
{
    count_ = GetMstCatalogue(catalogue_);
}

// Positions index the catalogue directly from 1. Anything outside falls back to entry 0, so
// callers that need a real kind must check the range themselves.
const MstKind& MstEditModel::kind(std::int32_t position) const
{
    if (position < 1 || position > count_)
        return catalogue_.front();
    return catalogue_[static_cast<std::size_t>(position)];
}

std::int32_t MstEditModel::resolveKind(const QString& argument) const
{
    if (vb::IsNumeric(argument)) {
        const double n = vb::CDbl(argument);
        // Position 0 passes; "-1", "2.5" and numbers above the count raise the subscript error.
        // Text that is no number is looked up by FindMstIndex instead.
        if (n < 0 || n > count_ || n != std::floor(n))
            vb::raise(vb::ErrSubscript);
        return static_cast<std::int32_t>(n);
    }
    return FindMstIndex(catalogue_, count_, argument);
}

QString MstEditModel::kindImage(const MstKind& kind)
{
    if (kind.KindFlag == -1)
        return QStringLiteral("ID_MST_BUN");
    return kind.KindFlag > 0 ? QStringLiteral("ID_FOLDER") : QStringLiteral("ID_MST");
}

QString MstEditModel::placeholder()
{
    return QStringLiteral("区分を選択してください。");
}

QStringList MstEditModel::categoryItems(dao::Database& db, std::int32_t position) const
{
    QStringList items{placeholder()};
    const std::int32_t parent = kind(position).KindFlag;
    // A KindFlag from 1 up is the position of the parent kind whose rows are the categories;
    // without a parent the list holds the placeholder alone.
    if (parent < 1 || parent > count_)
        return items;
    const QString table = kind(parent).Table;
    // The table name becomes part of the SQL text, so it must be a plain name.
    if (!TableRecord::isPlainName(table))
        vb::raise(vb::ErrInvalidCall);
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_COL1, F_COL2 FROM %1 ORDER BY F_ROW").arg(dao::SchemaSql::quote(table)));
    // Items read like "13-東京都"; categoryOfItem gets the code back from this text, so the two must
    // change together.
    for (; !rs.eof(); rs.moveNext())
        items << CnvStrVal(rs.value(0)) + QLatin1Char('-') + CnvStrVal(rs.value(1));
    return items;
}

std::int32_t MstEditModel::categoryOfItem(const QString& item)
{
    // The placeholder holds no "-" and reads as -1: it stands for no category,
    // so that nothing is ever shown or stored under -1.
    const std::int32_t code = GetCodeFromText(item);
    return code < 0 ? 0 : code;
}

std::vector<MstEditColumn> MstEditModel::columns(std::int32_t position) const
{
    const MstKind& k = kind(position);
    const QStringList titles = k.ColTitles.split(QLatin1Char(','));
    const QStringList widths = k.ColWidths.split(QLatin1Char(','));
    std::vector<MstEditColumn> out(static_cast<std::size_t>(std::max(k.ColCount, 0)));
    for (int i = 0; i < int(out.size()); ++i) {
        MstEditColumn& c = out[static_cast<std::size_t>(i)];
        if (i < titles.size())
            c.title = titles[i];
        // A missing or non-numeric width counts as 0 and leaves the column's defaults. A width of
        // 10 gives a maximum length of 10 and round(7.6) = 8 characters of display width.
        const int w = i < widths.size() ? widths[i].trimmed().toInt() : 0;
        if (w != 0) {
            c.maxLength = w;
            c.widthChars = std::round(w * 0.76);
        }
    }
    if (out.empty())
        return out;
    // These limits replace the length taken from the catalogue, but the display width stays. The
    // early return above matters because front() and back() need at least one column.
    if (k.KindFlag == -1) {
        out.front().maxLength = 1024;
        out.front().multiLine = true;
    } else {
        out.back().maxLength = 60;
    }
    return out;
}

bool MstEditModel::showsRows() const
{
    if (kind_ < 1 || kind_ > count_)
        return false;
    // A categorised kind needs a category chosen, and 0 means none. Other kinds show their rows
    // whatever the category is.
    return !isCategorised(kind_) || category_ != 0;
}

void MstEditModel::clear()
{
    kind_ = 0;
    category_ = 0;
    rows_.clear();
    stored_.clear();
}

void MstEditModel::load(dao::Database& db, std::int32_t position, std::int32_t category)
{
    clear();
    kind_ = (position >= 1 && position <= count_) ? position : 0;
    category_ = category;
    if (!showsRows())
        return;
    const MstKind& k = kind(kind_);
    ClsTMst row;
    row.TableName(k.Table);
    std::vector<MstEditRow> loaded;
    std::map<std::int32_t, QStringList> stored;
    // Rows are gathered in local containers and taken over after the loop, so a read that fails
    // partway leaves no half-filled list.
    dao::Recordset rs = TableRecord::OpenLines(db, k.Table, {{QStringLiteral("F_KBN"), vb::Variant(category_)}},
                                               {QStringLiteral("F_ROW"), QStringLiteral("F_COL1")});
    for (; !rs.eof(); rs.moveNext()) {
        row.Clear();
        row.RsToObj(rs);
        QStringList all;
        for (int i = 0; i < kMstEditStoredColumns; ++i)
            all << CnvStrVal(row.COLDATA(kMstEditFirstText + i));
        MstEditRow r;
        r.origin = row.COLDATA(ClsTMst::col("F_CODE")).toLong();
        r.texts = all.mid(0, k.ColCount);
        // All ten columns are kept under the row's code, though only the first ColCount are shown;
        // save needs the rest to write them back.
        stored[r.origin] = all;
        loaded.push_back(std::move(r));
    }
    rows_ = std::move(loaded);
    stored_ = std::move(stored);
    ensureTrailingEmptyRow();
}

// The result counts from 1, with 0 for no text at all. Empty rows above the last filled one count
// as data and are saved; those below it are not.
int MstEditModel::lastDataRow() const
{
    for (int r = int(rows_.size()); r >= 1; --r)
        if (mstEditRowHasText(rows_[static_cast<std::size_t>(r - 1)]))
            return r;
    return 0;
}

void MstEditModel::ensureTrailingEmptyRow()
{
    if (rows_.empty() || mstEditRowHasText(rows_.back()))
        rows_.push_back(MstEditRow{false, QStringList(), 0});
}

void MstEditModel::insertRows(int before, int count)
{
    if (count <= 0)
        return;
    // The position counts from 1 and is clamped: with 5 rows, 3 inserts at index 2 and 9 appends
    // at the end.
    const int at = std::clamp(before - 1, 0, int(rows_.size()));
    rows_.insert(rows_.begin() + at, static_cast<std::size_t>(count), MstEditRow{});
}

void MstEditModel::deleteMarked()
{
    std::erase_if(rows_, [](const MstEditRow& r) { return r.marked; });
    ensureTrailingEmptyRow();
}

void MstEditModel::markAll(bool marked)
{
    for (MstEditRow& r : rows_)
        r.marked = marked;
}

// Rewrites the whole category from the rows up to the last filled one, numbering F_ROW from 1 in
// their present order. The model's codes change only after the commit, so a failed write leaves
// rows_ and stored_ matching each other.
void MstEditModel::save(dao::Database& db)
{
    if (!showsRows())
        return;
    const MstKind& k = kind(kind_);
    const int last = lastDataRow();
    // Given its full size at once, because pointers refers to these elements until ReplaceLines
    // has run.
    std::vector<ClsTMst> lines(static_cast<std::size_t>(last));
    std::vector<const TableRecord*> pointers;
    std::vector<QStringList> written;
    for (int r = 0; r < last; ++r) {
        const MstEditRow& src = rows_[static_cast<std::size_t>(r)];
        // Columns the kind does not show (factory rows may carry more) stay as stored.
        QStringList all = stored_.count(src.origin) ? stored_.at(src.origin) : QStringList();
        while (all.size() < kMstEditStoredColumns)
            all << QString();
        for (int i = 0; i < k.ColCount && i < kMstEditStoredColumns; ++i)
            all[i] = i < src.texts.size() ? src.texts[i] : QString();
        ClsTMst& line = lines[static_cast<std::size_t>(r)];
        line.TableName(k.Table);
        line.Clear();
        line.COLDATA(ClsTMst::col("F_ROW"), vb::Variant(static_cast<std::int32_t>(r + 1)));
        for (int i = 0; i < kMstEditStoredColumns; ++i)
            line.COLDATA(kMstEditFirstText + i, vb::Variant(all[i]));
        pointers.push_back(&line);
        written.push_back(all);
    }
    std::vector<std::int32_t> codes;
    {
        dao::Transaction tx(db);
        codes = TableRecord::ReplaceLines(db, k.Table, {{QStringLiteral("F_KBN"), vb::Variant(category_)}},
                                          pointers);
        TouchPropUpdate(db, kind_);
        tx.commit();
    }
    // The rows now stand for the rows just written.
    stored_.clear();
    for (int r = 0; r < last; ++r) {
        // Relies on ReplaceLines returning one code per line in the order passed.
        rows_[static_cast<std::size_t>(r)].origin = codes[static_cast<std::size_t>(r)];
        stored_[codes[static_cast<std::size_t>(r)]] = written[static_cast<std::size_t>(r)];
    }
    // The empty rows at the end were not written. An old code left in them could match a new one
    // and lend a later entry another row's hidden columns.
    for (std::size_t r = static_cast<std::size_t>(last); r < rows_.size(); ++r)
        rows_[r].origin = 0;
}

// Marked rows win over the active one and are joined in list order, one per line; a marked empty
// row adds an empty line. Without marks the active row, counted from 1, is taken, and no value
// comes back when it is out of range.
std::optional<QString> MstEditModel::pickText(int activeRow) const
{
    auto textOf = [](const MstEditRow& r) { return r.texts.isEmpty() ? QString() : r.texts.front(); };
    QStringList picked;
    bool any = false;
    for (const MstEditRow& r : rows_) {
        if (r.marked) {
            picked << textOf(r);
            any = true;
        }
    }
    if (!any) {
        if (activeRow < 1 || activeRow > int(rows_.size()))
            return std::nullopt;
        picked << textOf(rows_[static_cast<std::size_t>(activeRow - 1)]);
    }
    return ConvTouten(picked.join(QStringLiteral("\r\n")));
}

// The kind is recognised by its exact title, so renaming it in the catalogue would switch its
// import off. The numbers are those MstArchiveImport accepts.
int MstEditModel::importNumber() const
{
    const QString title = kind(kind_).Title;
    if (title == QStringLiteral("市区町村ｺｰﾄﾞ"))
        return 3;
    if (title == QStringLiteral("標準地番号"))
        return 6;
    if (title == QStringLiteral("基準地番号"))
        return 7;
    return 0;
}

bool MstEditModel::importShown() const
{
    return importNumber() != 0 && category_ > 0;
}

// An empty text means the import may go ahead. The kind is checked before the category, so a
// master without an import does not ask for a category.
QString MstEditModel::importRefusal(bool categoryComboShown) const
{
    if (importNumber() == 0 || !categoryComboShown)
        return QStringLiteral("このマスタでは操作できません。");
    if (category_ <= 0)
        return QStringLiteral("区分が選択されていません。");
    return QString();
}
