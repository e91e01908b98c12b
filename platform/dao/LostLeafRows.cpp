/*
 * Recovers rows from table leaves that no root leads to any more, by decoding the file's pages and
 * copying the rows into a temporary table. The trees are walked first, from the given roots and
 * page 1, to mark the pages reached. The other pages follow in file order: a table leaf gives its
 * cells, a cell its payload, and the payload is bound field by field to one prepared insert. A
 * damaged cell or record is passed over alone, while a failed write into the work database ends
 * the run with an error.
 */
#include "platform/dao/LostLeafRows.h"

#include "platform/dao/JetError.h"
#include "platform/dao/RowRecovery.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace dao {

namespace {

constexpr unsigned char kTableLeaf = 0x0d;
constexpr unsigned char kTableInterior = 0x05;
constexpr unsigned char kIndexLeaf = 0x0a;
constexpr unsigned char kIndexInterior = 0x02;

// The file's whole pages, read one at a time; a read that fails or comes
// short gives nothing.
class Pages {
public:
    explicit Pages(const QString& path) : file_(path) {}

    // Must succeed before a page is asked for: until then count_ is 0 and page() gives only empty
    // arrays. The page size, its usable part and the text encoding all come from the file's first
    // 100 bytes.
    bool open()
    {
        if (!file_.open(QIODevice::ReadOnly))
            return false;
        const QByteArray header = file_.read(100);
        if (header.size() != 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
            return false;
        const auto byte = [&](int at) { return static_cast<unsigned char>(header[at]); };
        // The size is a two-byte big-endian number, too small for 65536, which the format stores
        // as 1. Bytes 0x10 0x00 give 4096.
        size_ = (byte(16) << 8) | byte(17);
        if (size_ == 1)
            size_ = 65536;
        if (size_ < 512 || size_ > 65536 || (size_ & (size_ - 1)) != 0)
            return false;
        // Byte 20 counts the bytes reserved at the end of each page. Cells and overflow data stay
        // within usable_, while pages are still located by size_. The floor of 480 also keeps the
        // subtractions in payloadOf from going below zero.
        usable_ = size_ - byte(20);
        if (usable_ < 480)
            return false;
        encoding_ = (byte(56) << 24) | (byte(57) << 16) | (byte(58) << 8) | byte(59);
        count_ = file_.size() / size_;  // whole pages only
        return true;
    }

    // Page number n (from 1), whole, or empty.
    QByteArray page(qint64 n)
    {
        if (n < 1 || n > count_ || !file_.seek((n - 1) * size_))
            return {};
        QByteArray data = file_.read(size_);
        return data.size() == size_ ? data : QByteArray();
    }

    qint64 count() const { return count_; }
    int usable() const { return usable_; }
    int encoding() const { return encoding_; }

private:
    QFile file_;
    int size_ = 0;
    int usable_ = 0;
    int encoding_ = 1;
    qint64 count_ = 0;
};

// A view of bytes with every read checked against its end.
struct Bytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    bool u8(std::size_t at, unsigned& out) const
    {
        if (at >= size)
            return false;
        out = data[at];
        return true;
    }
    bool u16(std::size_t at, unsigned& out) const
    {
        // Testing at against size first keeps size - at from wrapping round, and comparing what is
        // left avoids the sum at + 2, which could overflow.
        if (at > size || size - at < 2)
            return false;
        out = (unsigned(data[at]) << 8) | data[at + 1];
        return true;
    }
    bool u32(std::size_t at, std::uint32_t& out) const
    {
        if (at > size || size - at < 4)
            return false;
        out = (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
              (std::uint32_t(data[at + 2]) << 8) | data[at + 3];
        return true;
    }
    // SQLite's variable-length integer: up to nine bytes, the ninth whole.
    bool varint(std::size_t at, std::uint64_t& out, std::size_t& length) const
    {
        out = 0;
        for (std::size_t i = 0; i < 9; ++i) {
            if (at + i >= size)
                return false;
            const unsigned char b = data[at + i];
            if (i == 8) {
                out = (out << 8) | b;
                length = 9;
                return true;
            }
            // Seven bits come from each byte, the highest first, and a set top bit says that
            // another byte follows. The bytes 0x81 0x01 give 1, then 1 * 128 + 1 = 129, with a
            // length of 2.
            out = (out << 7) | (b & 0x7f);
            if (!(b & 0x80)) {
                length = i + 1;
                return true;
            }
        }
        return false;
    }
};

Bytes bytesOf(const QByteArray& a)
{
    return {reinterpret_cast<const unsigned char*>(a.constData()), static_cast<std::size_t>(a.size())};
}

// Where a b-tree page's header begins (page 1 holds the file's header first).
std::size_t headerAt(qint64 page)
{
    return page == 1 ? 100 : 0;
}

// The cells' offsets of a page, each checked to lie within its usable part.
bool cellOffsets(const Bytes& page, std::size_t header, unsigned type, int usable, std::vector<std::size_t>& out)
{
    unsigned cells = 0;
    if (!page.u16(header + 3, cells))
        return false;
    // A leaf's header takes 8 bytes, an interior page's 12, the last four naming its rightmost
    // child. The two-byte cell pointers follow directly, so a leaf of 10 cells on page 1 has them
    // from byte 108 up to 128.
    const std::size_t pointers = header + ((type == kTableLeaf || type == kIndexLeaf) ? 8 : 12);
    if (pointers + 2 * std::size_t(cells) > std::size_t(usable))
        return false;
    out.clear();
    for (unsigned i = 0; i < cells; ++i) {
        unsigned at = 0;
        // A cell can only begin behind the pointer array, so an offset into the header or the
        // pointers shows damage. One bad offset rejects the whole page, and out then holds just a
        // part, which callers must not use.
        if (!page.u16(pointers + 2 * i, at) || at < pointers + 2 * cells || at >= unsigned(usable))
            return false;
        out.push_back(at);
    }
    return true;
}

// Every b-tree page the schema's roots still reach, through pages that read
// as interior pages; what lies under a damaged page is not reached.
std::unordered_set<qint64> reachedPages(Pages& pages, const std::vector<long long>& roots)
{
    std::unordered_set<qint64> reached;
    std::vector<qint64> todo(roots.begin(), roots.end());
    todo.push_back(1);
    std::vector<std::size_t> cells;
    while (!todo.empty()) {
        const qint64 n = todo.back();
        todo.pop_back();
        if (n < 1 || n > pages.count() || reached.count(n))
            continue;
        const QByteArray data = pages.page(n);
        const Bytes page = bytesOf(data);
        const std::size_t header = headerAt(n);
        unsigned type = 0;
        if (!page.u8(header, type) ||
            (type != kTableLeaf && type != kTableInterior && type != kIndexLeaf && type != kIndexInterior))
            continue;
        // Marked before its children are read: an interior page whose cells prove damaged still
        // counts as reached, but leads no further. The set also stops pointers that form a circle.
        reached.insert(n);
        if (type == kTableLeaf || type == kIndexLeaf)
            continue;
        std::uint32_t right = 0;
        if (!page.u32(header + 8, right) || !cellOffsets(page, header, type, pages.usable(), cells))
            continue;
        todo.push_back(right);
        for (const std::size_t at : cells) {
            std::uint32_t child = 0;
            if (page.u32(at, child))
                todo.push_back(child);
        }
    }
    return reached;
}

// The payload of a table leaf's cell, whole (over its overflow pages), or false.
bool payloadOf(Pages& pages, const Bytes& page, std::size_t at, int usable, std::uint64_t& rowid, QByteArray& out)
{
    std::uint64_t size = 0;
    std::size_t length = 0;
    const Bytes cellArea{page.data, std::size_t(usable)};
    if (!cellArea.varint(at, size, length))
        return false;
    at += length;
    if (!cellArea.varint(at, rowid, length))
        return false;
    at += length;
    // No row of a report comes near this; a larger size is damage.
    if (size > std::uint64_t(pages.count()) * std::uint64_t(usable) || size > 0x3fffffff)
        return false;
    const std::uint64_t u = std::uint64_t(usable);
    // At most this much of a payload stays in the leaf; a larger one leaves a part there and the
    // rest on overflow pages. With 4096 usable bytes, most is 4061 and least is 489.
    const std::uint64_t most = u - 35;
    std::uint64_t local = size;
    if (size > most) {
        const std::uint64_t least = ((u - 12) * 32 / 255) - 23;
        // The local part is sized to fill the last overflow page where it can. A payload of 5000
        // gives 489 + 4511 % 4092 = 908, which leaves 4092 bytes, exactly one overflow page. When
        // k is above most, only least bytes stay.
        const std::uint64_t k = least + (size - least) % (u - 4);
        local = k <= most ? k : least;
    }
    if (at > cellArea.size || cellArea.size - at < local)
        return false;
    out.clear();
    out.append(reinterpret_cast<const char*>(page.data + at), static_cast<qsizetype>(local));
    if (local == size)
        return true;
    std::uint32_t next = 0;
    if (!cellArea.u32(at + local, next))
        return false;
    std::uint64_t left = size - local;
    std::unordered_set<qint64> seen;
    while (left > 0) {
        // Page 1 holds the file's header and 0 marks the end of a chain, so either one while bytes
        // are still left means the chain is broken. So does a page the chain has already used.
        if (next < 2 || next > pages.count() || !seen.insert(next).second)
            return false;
        const QByteArray overflow = pages.page(next);
        const Bytes o{reinterpret_cast<const unsigned char*>(overflow.constData()),
                      std::min<std::size_t>(std::size_t(overflow.size()), std::size_t(usable))};
        std::uint32_t following = 0;
        if (!o.u32(0, following))
            return false;
        const std::uint64_t take = std::min<std::uint64_t>(left, u - 4);
        if (o.size < 4 + take)
            return false;
        out.append(reinterpret_cast<const char*>(o.data + 4), static_cast<qsizetype>(take));
        left -= take;
        next = following;
    }
    return true;
}

// Binds the record's fields after the first four parameters; false when the
// record does not read whole and exactly (its header and values filling the
// payload, every type one that SQLite writes).
bool bindRecord(sqlite3_stmt* insert, const QByteArray& payload, int fields, int encoding, int& count)
{
    const Bytes record = bytesOf(payload);
    std::uint64_t headerSize = 0;
    std::size_t length = 0;
    if (!record.varint(0, headerSize, length) || headerSize < length || headerSize > record.size)
        return false;
    std::vector<std::uint64_t> types;
    for (std::size_t at = length; at < headerSize;) {
        std::uint64_t type = 0;
        // The view stops at the header's end, so a type that would run on into the values fails
        // instead of being completed from them.
        const Bytes header{record.data, std::size_t(headerSize)};
        if (!header.varint(at, type, length))
            return false;
        at += length;
        if (type == 10 || type == 11 || static_cast<int>(types.size()) >= fields)
            return false;
        types.push_back(type);
    }
    std::size_t at = std::size_t(headerSize);
    int column = 4;
    for (const std::uint64_t type : types) {
        // Types 0, 8 and 9 take no bytes: they stand for null, 0 and 1 themselves. From 12 on the
        // type holds the length, so 23 is text of (23 - 12) / 2 = 5 bytes and 22 a blob of 5.
        std::uint64_t width = 0;
        if (type >= 12)
            width = (type - 12) / 2;
        else if (type >= 1 && type <= 4)
            width = type;
        else if (type == 5)
            width = 6;
        else if (type == 6 || type == 7)
            width = 8;
        if (at > record.size || record.size - at < width)
            return false;
        const unsigned char* p = record.data + at;
        if (type == 0) {
            sqlite3_bind_null(insert, column);
        } else if (type <= 6) {
            // Integers are big-endian and signed at each width, so the upper bits start as copies
            // of the sign. The single byte 0xfe becomes -2, where starting from 0 would give 254.
            std::uint64_t v = (p[0] & 0x80) ? ~std::uint64_t(0) : 0;
            for (std::uint64_t i = 0; i < width; ++i)
                v = (v << 8) | p[i];
            sqlite3_bind_int64(insert, column, static_cast<sqlite3_int64>(v));
        } else if (type == 7) {
            std::uint64_t v = 0;
            for (int i = 0; i < 8; ++i)
                v = (v << 8) | p[i];
            double d = 0;
            std::memcpy(&d, &v, sizeof d);
            sqlite3_bind_double(insert, column, d);
        } else if (type == 8 || type == 9) {
            sqlite3_bind_int(insert, column, type == 8 ? 0 : 1);
        } else if (type % 2 == 0) {
            sqlite3_bind_blob64(insert, column, p, width, SQLITE_TRANSIENT);
        } else {
            // Text lies in the file in the encoding its header names, so SQLite is told which one
            // and can convert it for work. A value other than 2 or 3 is taken as UTF-8.
            const unsigned char enc = encoding == 2 ? SQLITE_UTF16LE : encoding == 3 ? SQLITE_UTF16BE : SQLITE_UTF8;
            sqlite3_bind_text64(insert, column, reinterpret_cast<const char*>(p), width, SQLITE_TRANSIENT, enc);
        }
        at += std::size_t(width);
        ++column;
    }
    // Every byte of the payload is the record's: no more, no less.
    if (at != record.size)
        return false;
    count = static_cast<int>(types.size());
    return true;
}

void runOnWork(sqlite3* db, const QString& sql, const QString& file)
{
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raiseJet(fileFailureNumber(rc) ? fileFailureNumber(rc) : ErrDiskIo, file);
}

}  // namespace

bool LostLeafRows::read(const QString& path, const std::vector<long long>& roots, sqlite3* work, int fields,
                        const QString& file, const std::function<void(int percent)>& working)
{
    Pages pages(path);
    if (fields <= 0 || !pages.open())
        return false;
    const QString table = QLatin1String(RowRecovery::orphanTable());
    QString create = QStringLiteral("CREATE TEMP TABLE %1(rootpgno, pgno, nfield, id").arg(table);
    QStringList names{QStringLiteral("rootpgno"), QStringLiteral("pgno"), QStringLiteral("nfield"), QStringLiteral("id")};
    // rootpgno is a fixed 0, since a leaf outside the trees does not tell which root it belonged
    // to. With two fields the list reads 0,?1,?2,?3,?4,?5.
    QStringList marks{QStringLiteral("0"), QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3")};
    for (int i = 0; i < fields; ++i) {
        create += QStringLiteral(", c%1").arg(i);
        names << QStringLiteral("c%1").arg(i);
        marks << QStringLiteral("?%1").arg(i + 4);
    }
    create += QLatin1Char(')');
    runOnWork(work, QStringLiteral("DROP TABLE IF EXISTS temp.") + table, file);
    runOnWork(work, create, file);
    sqlite3_stmt* insert = nullptr;
    const QByteArray sql = QStringLiteral("INSERT INTO temp.%1(%2) VALUES (%3)")
                               .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    if (const int rc = sqlite3_prepare_v2(work, sql.constData(), -1, &insert, nullptr); rc != SQLITE_OK) {
        sqlite3_finalize(insert);
        raiseJet(fileFailureNumber(rc) ? fileFailureNumber(rc) : ErrDiskIo, file);
    }
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } finalize{insert};

    const std::unordered_set<qint64> reached = reachedPages(pages, roots);
    std::vector<std::size_t> cells;
    QByteArray payload;
    for (qint64 n = 2; n <= pages.count(); ++n) {
        if (working && n % 64 == 0)
            working(static_cast<int>(n * 100 / pages.count()));
        if (reached.count(n))
            continue;
        const QByteArray data = pages.page(n);
        const Bytes page = bytesOf(data);
        unsigned type = 0;
        // Free and overflow pages are missing from reached too, so the type byte and the cell
        // offsets decide what is taken for a leaf.
        if (!page.u8(0, type) || type != kTableLeaf || !cellOffsets(page, 0, type, pages.usable(), cells))
            continue;
        for (const std::size_t at : cells) {
            std::uint64_t rowid = 0;
            if (!payloadOf(pages, page, at, pages.usable(), rowid, payload))
                continue;
            // A failed record may have left some parameters bound, and a short one does not bind
            // them all. Clearing makes the rest null: a record of 3 fields where the table has 5
            // leaves c3 and c4 null, with nfield 3.
            sqlite3_reset(insert);
            sqlite3_clear_bindings(insert);
            int count = 0;
            if (!bindRecord(insert, payload, fields, pages.encoding(), count))
                continue;
            sqlite3_bind_int64(insert, 1, n);
            sqlite3_bind_int(insert, 2, count);
            // SQLite stores an INTEGER PRIMARY KEY as null in the record itself, so id is where
            // its value is kept.
            sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(rowid));
            const int rc = sqlite3_step(insert);
            sqlite3_reset(insert);
            if (rc != SQLITE_DONE)
                raiseJet(fileFailureNumber(rc) ? fileFailureNumber(rc) : ErrDiskIo, file);
        }
    }
    return true;
}

}  // namespace dao
