#include "platform/lha/LhaHeader.h"

#include "platform/lha/Crc16.h"
#include "platform/text/Cp932.h"

#include <QDate>
#include <QTime>

namespace lha {

namespace {

unsigned headerWord(const unsigned char* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

quint32 headerLong(const unsigned char* p)
{
    return quint32(headerWord(p)) | (quint32(headerWord(p + 2)) << 16);
}

QDateTime dosTime(quint32 stamp)
{
    const unsigned time = stamp & 0xFFFF;
    const unsigned date = stamp >> 16;
    const QDate d(1980 + int(date >> 9), int((date >> 5) & 0x0F), int(date & 0x1F));
    const QTime t(int(time >> 11), int((time >> 5) & 0x3F), int(time & 0x1F) * 2);
    return QDateTime(d, t.isValid() ? t : QTime(0, 0));
}

bool knownMethod(const QByteArray& m)
{
    return m == "-lh0-" || m == "-lh5-" || m == "-lh6-" || m == "-lh7-" || m == "-lhd-";
}

// Walks the extension headers at ext[0..size), the first of `first` bytes.
// Each is type, body, then the size of the next; a size of 0 ends the chain.
bool walkExtensions(const unsigned char* ext, qint64 size, unsigned first, LhaHeader& h, QByteArray& name,
                    QByteArray& dir, int& mode, qint64* used, QString* reason)
{
    qint64 pos = 0;
    unsigned next = first;
    while (next != 0) {
        if (next < 3 || pos + next > size) {
            *reason = QStringLiteral("途中で切れた拡張ヘッダー");
            return false;
        }
        const unsigned char* e = ext + pos;
        const QByteArray body(reinterpret_cast<const char*>(e) + 1, int(next - 3));
        switch (e[0]) {
        case 0x01: name = body; break;
        case 0x02: dir = body; break;
        case 0x50:
            if (body.size() >= 2)
                mode = int(headerWord(reinterpret_cast<const unsigned char*>(body.constData())));
            break;
        case 0x54:
            if (body.size() >= 4)
                h.entry.time = QDateTime::fromSecsSinceEpoch(
                    headerLong(reinterpret_cast<const unsigned char*>(body.constData())), Qt::UTC);
            break;
        default: break;
        }
        pos += next;
        next = headerWord(e + next - 2);
    }
    *used = pos;
    return true;
}

}  // namespace

LhaHeader::Parse LhaHeader::parse(const char* data, qint64 size, LhaHeader& out, QString* reason)
{
    out = LhaHeader();
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    if (size <= 0 || p[0] == 0)
        return Parse::End;
    if (size < 22) {
        *reason = QStringLiteral("途中で切れたヘッダー");
        return Parse::Bad;
    }
    const int level = p[20];
    const QByteArray method(data + 2, 5);
    if (method.size() != 5 || method[0] != '-' || method[4] != '-') {
        *reason = QStringLiteral("LHA 形式でないヘッダー");
        return Parse::Bad;
    }
    out.entry.method = QString::fromLatin1(method);
    out.entry.level = level;
    const qint64 packed = headerLong(p + 7);
    out.entry.length = headerLong(p + 11);
    QByteArray name;
    QByteArray dir;
    int mode = -1;
    qint64 headerEnd = 0;
    qint64 extUsed = 0;

    if (level == 0 || level == 1) {
        headerEnd = qint64(p[0]) + 2;
        if (headerEnd > size || 24 + qint64(p[21]) > headerEnd) {
            *reason = QStringLiteral("途中で切れたヘッダー");
            return Parse::Bad;
        }
        unsigned sum = 0;
        for (qint64 i = 2; i < headerEnd; ++i)
            sum += p[i];
        if ((sum & 0xFF) != p[1]) {
            *reason = QStringLiteral("ヘッダーのチェックサムの誤り");
            return Parse::Bad;
        }
        out.entry.time = dosTime(headerLong(p + 15));
        name = QByteArray(data + 22, p[21]);
        out.entry.crc = static_cast<std::uint16_t>(headerWord(p + 22 + p[21]));
        if (level == 1) {
            // The extension headers follow the base header and count as packed data.
            if (headerEnd < 27 + qint64(p[21])) {
                *reason = QStringLiteral("途中で切れたヘッダー");
                return Parse::Bad;
            }
            if (!walkExtensions(p + headerEnd, size - headerEnd, headerWord(p + headerEnd - 2), out, name, dir, mode,
                                &extUsed, reason))
                return Parse::Bad;
            if (extUsed > packed) {
                *reason = QStringLiteral("格納ファイルより大きい拡張ヘッダー");
                return Parse::Bad;
            }
        }
        out.dataOffset = headerEnd + extUsed;
        out.dataSize = packed - extUsed;
    } else if (level == 2) {
        headerEnd = headerWord(p);
        if (headerEnd > size || headerEnd < 26) {
            *reason = QStringLiteral("途中で切れたヘッダー");
            return Parse::Bad;
        }
        out.entry.time = QDateTime::fromSecsSinceEpoch(headerLong(p + 15), Qt::UTC);
        out.entry.crc = static_cast<std::uint16_t>(headerWord(p + 21));
        if (!walkExtensions(p + 26, headerEnd - 26, headerWord(p + 24), out, name, dir, mode, &extUsed, reason))
            return Parse::Bad;
        // The header's own CRC, when it carries one, over the header with that field zeroed.
        qint64 pos = 26;
        unsigned next = headerWord(p + 24);
        while (next != 0 && pos + next <= headerEnd) {
            if (p[pos] == 0x00 && next >= 5) {
                QByteArray copy(data, int(headerEnd));
                copy[int(pos + 1)] = 0;
                copy[int(pos + 2)] = 0;
                if (crc16(copy.constData(), copy.size()) != headerWord(p + pos + 1)) {
                    *reason = QStringLiteral("ヘッダーの CRC の誤り");
                    return Parse::Bad;
                }
            }
            const unsigned following = headerWord(p + pos + next - 2);
            pos += next;
            next = following;
        }
        out.dataOffset = headerEnd;
        out.dataSize = packed;
    } else {
        *reason = QStringLiteral("対応していないヘッダーレベル %1").arg(level);
        return Parse::Bad;
    }

    if (!dir.isEmpty() && !dir.endsWith('\xFF') && !dir.endsWith('/'))
        dir += '\xFF';
    out.rawName = dir + name;
    out.rawName.replace('\xFF', '/');
    out.entry.name = cp932::decode(out.rawName);
    out.entry.packed = out.dataSize;

    // A Unix mode says what the member is; without one the method does.
    const int type = mode >= 0 ? (mode & 0xF000) : -1;
    if (type == 0xA000 || (method == "-lhd-" && name.contains('|')))
        out.entry.kind = ArchiveEntry::Kind::Symlink;
    else if (type == 0x4000 || (type == -1 && method == "-lhd-"))
        out.entry.kind = ArchiveEntry::Kind::Directory;
    else if (type != -1 && type != 0x8000)
        out.entry.kind = ArchiveEntry::Kind::Device;
    else if (method == "-lhd-")
        out.entry.kind = ArchiveEntry::Kind::Directory;
    if (out.entry.isFile() && !knownMethod(method)) {
        *reason = QStringLiteral("対応していない圧縮方式 %1").arg(out.entry.method);
        return Parse::Bad;
    }
    return Parse::Member;
}

bool LhaHeader::scan(const char* data, qint64 size, std::vector<LhaHeader>& out, QString* entry, QString* reason)
{
    out.clear();
    qint64 pos = 0;
    for (;;) {
        LhaHeader h;
        switch (parse(data + pos, size - pos, h, reason)) {
        case Parse::End: return true;
        case Parse::Bad:
            *entry = h.entry.name;
            if (out.empty() && pos == 0)
                *reason = QStringLiteral("LHA 書庫でないファイル：") + *reason;
            return false;
        case Parse::Member: break;
        }
        if (h.dataSize > size - pos - h.dataOffset) {
            *entry = h.entry.name;
            *reason = QStringLiteral("途中で切れた格納ファイルのデータ");
            return false;
        }
        h.dataOffset += pos;
        pos = h.dataOffset + h.dataSize;
        out.push_back(std::move(h));
    }
}

}  // namespace lha
