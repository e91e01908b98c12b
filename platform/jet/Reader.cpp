/*
 * Wraps the mdbtools C library so that a Jet file is read row by row, with damage reported as
 * ReadError instead of passing for missing data. The constructor checks the header, sets the text
 * conversion and proves the catalogue complete. openTable() then sizes the per-column state that
 * next() refills for each row. Scalars and texts end up in row(), while Binary and OLE contents
 * are fetched through bytes(). All of this shares one library handle and its page buffer, so
 * bytes() answers for the latest row only, and opening another table discards the previous one.
 */
#include "platform/jet/Reader.h"

#include "platform/jet/JetFile.h"

#include <QFile>
#include <QtEndian>

#include <mdbtools.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace jet {

namespace {

// Row offsets on a data page carry two flag bits above the offset.
constexpr int kRowOffsetMask = 0x1fff;
// Memo values are converted into a buffer of the handle's bind size.
constexpr size_t kDefaultBindSize = MDB_BIND_SIZE;
// A longer memo is taken for a damaged one rather than allocated.
constexpr quint32 kMaxMemoBytes = 256u * 1024u * 1024u;

// A null pointer becomes an empty string, so callers can pass optional library strings unchecked.
QString fromLib(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

// A string the library allocated, freed with it.
struct LibText {
    // Each instance is the sole owner of its pointer: a copy would free the same text twice. Null
    // is fine for g_free.
    char* text = nullptr;
    ~LibText() { g_free(text); }
    QString str() const { return fromLib(text); }
};

// The library reads a catalogue whose pages are missing (a truncated file) as
// one that lists nothing: its rows are counted here against its own stated
// count, as a table's are.
bool wholeCatalogue(MdbHandle* mdb)
{
    // An entry filled in by hand is enough for mdb_read_table, so this check does not depend on
    // the catalogue list it is meant to verify.
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = 2;  // where every Jet file keeps it
    std::snprintf(entry.object_name, sizeof entry.object_name, "%s", "MSysObjects");
    MdbTableDef* table = mdb_read_table(&entry);
    if (!table)
        return false;
    long long rows = 0;
    if (mdb_read_columns(table)) {
        mdb_rewind_table(table);
        while (mdb_fetch_row(table))
            ++rows;
    }
    // If the columns could not be read, rows is still 0 and the result is false. A stated count of
    // 0 is refused too, though the two counts would agree.
    const bool whole = rows > 0 && rows == static_cast<long long>(table->num_rows);
    mdb_free_tabledef(table);
    return whole;
}

}  // namespace

// Holds the library handle, the open table and the state of the current row. The per-column
// vectors share one index, the zero-based column number, and have an element for each column once
// openTable() has succeeded.
struct Reader::Impl {
    QString path;
    MdbHandle* mdb = nullptr;
    MdbTableDef* table = nullptr;
    QString tableName;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    std::vector<vb::Variant> row;
    std::vector<QByteArray> binary;          // Binary values of the current row
    std::vector<bool> nullInRow;
    std::vector<std::vector<char>> oleBind;  // the library copies an OLE value's header here
    std::vector<int> oleLength;
    long long rowsRead = 0;
    std::string textBuffer;

    ~Impl()
    {
        // The table goes before the handle it was read through.
        closeTable();
        if (mdb)
            mdb_close(mdb);
    }

    void closeTable()
    {
        // Freed before the OLE buffers below are cleared, because the table's column bindings
        // point into them.
        if (table)
            mdb_free_tabledef(table);
        // Reset so that a second call, from openTable() or the destructor, does not free the table
        // again.
        table = nullptr;
        columns.clear();
        indexes.clear();
        row.clear();
        binary.clear();
        nullInRow.clear();
        oleBind.clear();
        oleLength.clear();
        rowsRead = 0;
    }

    [[noreturn]] void fail(const QString& what) const
    {
        throw ReadError(tableName.isEmpty() ? what : QStringLiteral("%1: %2").arg(tableName, what));
    }

    // g_ptr_array_index checks no bounds: i must lie between 0 and num_cols - 1.
    MdbColumn* column(int i) const { return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i)); }

    QString text(const unsigned char* p, int len)
    {
        if (len <= 0)
            return QString();
        // Jet 4's compressed text widens each byte to at most three UTF-8 bytes; Jet 3's code page too.
        textBuffer.resize(static_cast<size_t>(len) * 3 + 16);
        // The result is used as a byte count; the clamp below turns a negative one into an empty
        // text and keeps a large one inside the buffer. For len 10 the buffer has 46 bytes.
        const int n = mdb_unicode2ascii(mdb, reinterpret_cast<const char*>(p), static_cast<size_t>(len),
                                        textBuffer.data(), textBuffer.size());
        return QString::fromUtf8(textBuffer.data(), std::clamp(n, 0, static_cast<int>(textBuffer.size())));
    }

    QString memo(int start, int len)
    {
        // The length field is read from the value's header, so a value shorter than the header is
        // refused first.
        if (len < MDB_MEMO_OVERHEAD)
            fail(QStringLiteral("%1 行目のメモの値が壊れています").arg(rowsRead));
        // The low 30 bits are the length and the top two are masked off: 0x80000005 means 5 bytes.
        const quint32 bytes = qFromLittleEndian<quint32>(mdb->pg_buf + start) & 0x3fffffffu;
        if (bytes == 0)
            return QString();
        if (bytes > kMaxMemoBytes)
            fail(QStringLiteral("%1 行目のメモの値が壊れています").arg(rowsRead));
        // The bind size must be raised before the conversion, or a long memo would not fit:
        // 100,000 bytes ask for 300,064. It is put back afterwards so that later conversions do
        // not use a buffer of that size.
        mdb_set_bind_size(mdb, std::max<size_t>(kDefaultBindSize, static_cast<size_t>(bytes) * 3 + 64));
        LibText s{mdb_col_to_string(mdb, mdb->pg_buf, start, MDB_MEMO, len)};
        mdb_set_bind_size(mdb, kDefaultBindSize);
        return s.str();
    }

    // Converts one field of the row in the handle's page buffer; f.start is an offset into that
    // page. Binary and OLE fields come back as Null, and bytes() delivers their contents.
    vb::Variant value(int i, const MdbField& f)
    {
        const Column& c = columns[static_cast<size_t>(i)];
        // Tested before the general null case, otherwise every False would come out as Null.
        if (c.type == ColumnType::Boolean)
            return vb::Variant(!f.is_null);  // a yes/no value is its bit in the null mask
        if (f.is_null)
            return vb::Variant::null();
        const int pageSize = static_cast<int>(mdb->fmt->pg_size);
        // Checked before any pointer is formed: on a 4096-byte page, start 4090 with size 8 ends
        // at 4098 and is refused.
        if (f.start < 0 || f.siz < 0 || f.start + f.siz > pageSize)
            fail(QStringLiteral("%1 行目の %2 の値がページの外にあります").arg(rowsRead).arg(c.name));
        const unsigned char* p = mdb->pg_buf + f.start;
        // The page check covers only the f.siz bytes the field claims, so each fixed-width read
        // must first make sure the field is that wide.
        auto need = [&](int n) {
            if (f.siz < n)
                fail(QStringLiteral("%1 行目の %2 の値が途中で切れています").arg(rowsRead).arg(c.name));
        };
        switch (c.type) {
        case ColumnType::Byte: need(1); return vb::Variant(static_cast<std::uint8_t>(p[0]));
        case ColumnType::Integer: need(2); return vb::Variant(qFromLittleEndian<qint16>(p));
        case ColumnType::Long: need(4); return vb::Variant(qFromLittleEndian<qint32>(p));
        // The stored integer is passed on unscaled, which keeps it exact: 12345 stands for 1.2345.
        case ColumnType::Currency: need(8); return vb::Variant(vb::Currency{qFromLittleEndian<qint64>(p)});
        case ColumnType::Single: need(4); return vb::Variant(qFromLittleEndian<float>(p));
        case ColumnType::Double: need(8); return vb::Variant(qFromLittleEndian<double>(p));
        case ColumnType::Date: need(8); return vb::Variant(vb::DateValue{qFromLittleEndian<double>(p)});
        case ColumnType::Text: return vb::Variant(text(p, f.siz));
        case ColumnType::Memo: return vb::Variant(memo(f.start, f.siz));
        case ColumnType::Guid: {
            need(16);
            LibText s{mdb_uuid_to_string(mdb->pg_buf, f.start)};
            return vb::Variant(s.str());
        }
        case ColumnType::Decimal: {
            need(17);
            MdbColumn* col = column(i);
            // Scale and precision come from the column definition. The value goes through its
            // decimal text, so digits beyond the precision of a double are rounded.
            LibText s{mdb_numeric_to_string(mdb, f.start, col->col_scale, col->col_prec)};
            bool ok = false;
            const double d = s.str().toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("%1 行目の %2 の数値が壊れています").arg(rowsRead).arg(c.name));
            return vb::Variant(d);
        }
        case ColumnType::Binary:
            // Kept aside for bytes(), which consults nullInRow to tell a real null from the Null
            // returned here.
            binary[static_cast<size_t>(i)] = QByteArray(reinterpret_cast<const char*>(p), f.siz);
            return vb::Variant::null();
        default:
            // OLE, Complex and type numbers without an enumerator end here.
            return vb::Variant::null();
        }
    }
};

// When a check below throws, the destructor of Reader does not run, but d_ is already built, so
// Impl still closes the handle.
Reader::Reader(const QString& path, const QByteArray& jet3CodePage) : d_(std::make_unique<Impl>())
{
    d_->path = path;
    if (!QFile::exists(path))
        throw ReadError(QStringLiteral("%1 がありません").arg(path));
    // isJetFile() is also false for a file it cannot open, so a missing file is reported
    // separately above.
    if (!isJetFile(path))
        throw ReadError(QStringLiteral("%1 は Jet 3、Jet 4 のデータベースではありません").arg(path));
    d_->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!d_->mdb)
        throw ReadError(QStringLiteral("%1 を Jet のデータベースとして開けません").arg(path));
    if (IS_JET3(d_->mdb)) {
        // Jet 3 keeps no code page we can trust for the program's files: the caller names it.
        mdb_iconv_close(d_->mdb);
        // Both converters are replaced before the catalogue is read, since table names are texts
        // in the same code page. iconv_open reports an unknown name as (iconv_t)-1.
        d_->mdb->iconv_in = iconv_open("UTF-8", jet3CodePage.constData());
        d_->mdb->iconv_out = iconv_open(jet3CodePage.constData(), "UTF-8");
        if (d_->mdb->iconv_in == (iconv_t)-1 || d_->mdb->iconv_out == (iconv_t)-1)
            throw ReadError(QStringLiteral("文字コード %1 には対応していません").arg(QString::fromLatin1(jet3CodePage)));
    }
    if (!mdb_read_catalog(d_->mdb, MDB_TABLE) || !wholeCatalogue(d_->mdb))
        throw ReadError(QStringLiteral("%1 のテーブル一覧が読めません").arg(path));
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Reader::~Reader() = default;

int Reader::jetVersion() const
{
    return IS_JET3(d_->mdb) ? 3 : 4;
}

QStringList Reader::tableNames() const
{
    QStringList names;
    for (unsigned i = 0; i < d_->mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d_->mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << fromLib(entry->object_name);
    }
    return names;
}

void Reader::openTable(const QString& name)
{
    Impl& d = *d_;
    // Closing first means that an unknown name leaves no table open, and next() then raises.
    d.closeTable();
    d.tableName = name;
    MdbCatalogEntry* found = nullptr;
    for (unsigned i = 0; i < d.mdb->num_catalog && !found; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d.mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry) && fromLib(entry->object_name) == name)
            found = entry;
    }
    if (!found)
        d.fail(QStringLiteral("テーブルがありません"));
    d.table = mdb_read_table(found);
    if (!d.table)
        d.fail(QStringLiteral("テーブルの定義が読めません"));
    // The column limit matters later: next() takes rows apart into an array of MDB_MAX_COLS
    // fields.
    if (!mdb_read_columns(d.table) || d.table->num_cols > MDB_MAX_COLS)
        d.fail(QStringLiteral("テーブルの列が読めません"));
    mdb_read_indices(d.table);
    // A table without indexes passes; a stated count with no list means the read failed.
    if (d.table->num_idxs > 0 && !d.table->indices)
        d.fail(QStringLiteral("テーブルのインデックスが読めません"));
    mdb_rewind_table(d.table);

    const bool jet3 = IS_JET3(d.mdb);
    const int count = static_cast<int>(d.table->num_cols);
    // Sized once, before binding: the library keeps pointers into these buffers and lengths, so
    // they must not be reallocated while the table is open.
    d.oleBind.resize(static_cast<size_t>(count));
    d.oleLength.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        MdbColumn* col = d.column(i);
        Column c;
        c.name = fromLib(col->name);
        c.type = static_cast<ColumnType>(col->col_type);
        c.size = col->col_size;
        // A stated size of 100 bytes becomes 50 characters.
        if (c.type == ColumnType::Text && !jet3)
            c.size /= 2;  // Jet 4 sizes its texts in bytes of UCS-2
        // A column without this property yields null and counts as nullable.
        const char* required = mdb_col_get_prop(col, "Required");
        c.nullable = !(required && std::strcmp(required, "yes") == 0);
        c.autoIncrement = col->is_long_auto != 0;
        if (c.type == ColumnType::Ole) {
            // Long binary values are read through the header the library copies into a bound buffer.
            d.oleBind[static_cast<size_t>(i)].assign(kDefaultBindSize, '\0');
            // The library numbers bound columns from 1, hence i + 1.
            mdb_bind_column(d.table, i + 1, d.oleBind[static_cast<size_t>(i)].data(),
                            &d.oleLength[static_cast<size_t>(i)]);
        }
        d.columns.push_back(c);
    }
    for (unsigned i = 0; i < d.table->num_idxs; ++i) {
        auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(d.table->indices, i));
        if (idx->index_type == 2)
            continue;  // the far side of a relationship, not an index of this table
        Index x;
        x.name = fromLib(idx->name);
        x.primary = idx->index_type == 1;
        x.unique = x.primary || (idx->flags & MDB_IDX_UNIQUE);
        for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            // Key columns are numbered from 1 as well: 1 means columns[0]. A number outside the
            // table raises instead of indexing past the vector.
            const int colNo = idx->key_col_num[k] - 1;
            if (colNo < 0 || colNo >= count)
                d.fail(QStringLiteral("インデックス %1 の列がありません").arg(x.name));
            x.fields << d.columns[static_cast<size_t>(colNo)].name;
        }
        d.indexes.push_back(x);
    }
    // Until the first next(), every column counts as null, so bytes() returns an empty array.
    d.row.assign(static_cast<size_t>(count), vb::Variant::null());
    d.binary.assign(static_cast<size_t>(count), QByteArray());
    d.nullInRow.assign(static_cast<size_t>(count), true);
}

const std::vector<Column>& Reader::columns() const
{
    return d_->columns;
}

const std::vector<Index>& Reader::indexes() const
{
    return d_->indexes;
}

long long Reader::declaredRowCount() const
{
    return d_->table ? d_->table->num_rows : 0;
}

// Lets the library advance, then locates the same row again and decodes its fields into row,
// binary and nullInRow.
bool Reader::next()
{
    Impl& d = *d_;
    if (!d.table)
        throw ReadError(QStringLiteral("no table is open"));
    if (!mdb_fetch_row(d.table)) {
        // The end of the rows is accepted only when the counts agree: 118 rows read of 120 stated
        // raises, and so would 121.
        if (d.rowsRead != d.table->num_rows)
            d.fail(QStringLiteral("%2 行のうち %1 行しか読めません").arg(d.rowsRead).arg(d.table->num_rows));
        return false;
    }
    ++d.rowsRead;
    // The row just read is the one before the cursor; its fields are taken apart
    // again for their null bits, which the library's own binding does not keep.
    int start = 0;
    size_t size = 0;
    // With cur_row at 5 the row just read is number 4 on the page; at 0 there is no row before the
    // cursor.
    if (d.table->cur_row == 0 || mdb_find_row(d.mdb, static_cast<int>(d.table->cur_row) - 1, &start, &size) != 0)
        d.fail(QStringLiteral("%1 行目がページに見つかりません").arg(d.rowsRead));
    MdbField fields[MDB_MAX_COLS];
    // The offset loses its flag bits here: 0x4123 becomes 0x0123.
    const int n = mdb_crack_row(d.table, start & kRowOffsetMask, size, fields);
    if (n < static_cast<int>(d.table->num_cols))
        d.fail(QStringLiteral("%1 行目が壊れています").arg(d.rowsRead));
    for (int i = 0; i < static_cast<int>(d.table->num_cols); ++i) {
        // Results are stored by the field's own column number, not by its position in the array.
        const int colNo = fields[i].colnum;
        if (colNo < 0 || colNo >= static_cast<int>(d.columns.size()))
            d.fail(QStringLiteral("%1 行目が壊れています").arg(d.rowsRead));
        // Otherwise the bytes of the previous row would survive when this one is null.
        d.binary[static_cast<size_t>(colNo)].clear();
        d.nullInRow[static_cast<size_t>(colNo)] = fields[i].is_null;
        d.row[static_cast<size_t>(colNo)] = d.value(colNo, fields[i]);
    }
    return true;
}

const std::vector<vb::Variant>& Reader::row() const
{
    return d_->row;
}

QByteArray Reader::bytes(int column) const
{
    Impl& d = *d_;
    if (!d.table || column < 0 || column >= static_cast<int>(d.columns.size()) || d.nullInRow[static_cast<size_t>(column)])
        return QByteArray();
    if (d.columns[static_cast<size_t>(column)].type == ColumnType::Binary)
        return d.binary[static_cast<size_t>(column)];
    if (d.columns[static_cast<size_t>(column)].type != ColumnType::Ole)
        return QByteArray();
    size_t size = 0;
    // The read starts from the header bound for the current row, so it has to happen before next()
    // moves on.
    void* data = mdb_ole_read_full(d.mdb, d.column(column), &size);
    // The bytes are copied before the library's block is freed; a null result gives an empty
    // array.
    QByteArray out(static_cast<const char*>(data), data ? static_cast<qsizetype>(size) : 0);
    g_free(data);
    return out;
}

}  // namespace jet
