/*
 * Tells a Windows metafile by its first bytes and walks its records for a reason to refuse it,
 * working on the bytes in memory. refusal picks the EMF or WMF walk through kindOf, whose minimum
 * lengths cover the fixed header fields both walks read first. The EMF walk steps by byte sizes,
 * the WMF walk by counts of 16-bit words, and both stop at the first end record. An empty string
 * means no reason was found; otherwise the text names the part that failed, with records numbered
 * from 0. Offsets and sizes are held in 64 bits, so adding two 32-bit file values cannot wrap.
 */
#include "platform/report/MetafileCheck.h"

#include <QtEndian>

namespace report {

namespace {

constexpr quint32 kEmfSignature = 0x464D4520u;  // " EMF"
constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmrExtTextOutA = 83;
constexpr quint32 kEmrExtTextOutW = 84;

// Makes no bounds test: the caller must already know that at + 4 lies within the data. The address
// needs no alignment.
quint32 mcU32(const QByteArray& d, qint64 at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(d.constData()) + at);
}

qint32 mcI32(const QByteArray& d, qint64 at)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(d.constData()) + at);
}

quint16 mcU16(const QByteArray& d, qint64 at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(d.constData()) + at);
}

// A text record's string and spacing within the record (offsets are from its start).
bool emfTextInside(const QByteArray& d, qint64 record, qint64 size, bool wide)
{
    constexpr qint64 kEmrText = 36;  // type, size, bounds, graphics mode, scales
    // The last field read below, the spacing offset, sits at 36 + 36 and takes four bytes, so a
    // record under 76 bytes cannot hold it.
    if (size < kEmrText + 40)
        return false;
    const qint64 chars = mcU32(d, record + kEmrText + 8);
    const qint64 offString = mcU32(d, record + kEmrText + 12);
    const qint64 offDx = mcU32(d, record + kEmrText + 36);
    if (chars == 0)
        return true;
    // Ten wide characters at offset 76 end at 96, so the record must be at least 96 bytes long;
    // with one-byte characters 86 are enough.
    if (offString + chars * (wide ? 2 : 1) > size)
        return false;
    // Spacing takes one 32-bit value per character; an offset of 0 is accepted as a record without
    // spacing.
    return offDx == 0 || offDx + chars * 4 <= size;
}

}  // namespace

MetafileCheck::Kind MetafileCheck::kindOf(const QByteArray& data)
{
    // The 88 bytes cover the fixed fields that emfFrameTwips and emfRefusal read without testing
    // the length again.
    if (data.size() >= 88 && mcU32(data, 0) == kEmrHeader && mcU32(data, 40) == kEmfSignature)
        return Kind::Emf;
    // A placeable header of 22 bytes, followed by the 18 bytes of the ordinary one.
    if (data.size() >= 22 + 18 && mcU32(data, 0) == kPlaceableKey)
        return Kind::Wmf;
    // A metafile without the placeable header: memory or disk type, 9-word header.
    if (data.size() >= 18 && (mcU16(data, 0) == 1 || mcU16(data, 0) == 2) && mcU16(data, 2) == 9)
        return Kind::Wmf;
    return Kind::None;
}

QString MetafileCheck::refusal(const QByteArray& data)
{
    switch (kindOf(data)) {
    case Kind::Emf: return emfRefusal(data);
    case Kind::Wmf: return wmfRefusal(data);
    case Kind::None: break;
    }
    return QStringLiteral("no metafile");
}

bool MetafileCheck::emfFrameTwips(const QByteArray& data, double* widthTwips, double* heightTwips)
{
    if (kindOf(data) != Kind::Emf)
        return false;
    // The edges are any 32-bit values: their difference needs 64 bits.
    const qint64 w = qint64(mcI32(data, 32)) - qint64(mcI32(data, 24));
    const qint64 h = qint64(mcI32(data, 36)) - qint64(mcI32(data, 28));
    // A width of 21000 (210 mm) passes and becomes 21000 / 2540 * 1440, about 11906 twips. On
    // false both outputs keep their old values.
    if (w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide)
        return false;
    *widthTwips = double(w) / 2540.0 * 1440.0;
    *heightTwips = double(h) / 2540.0 * 1440.0;
    return true;
}

QString MetafileCheck::emfRefusal(const QByteArray& d)
{
    const qint64 fileSize = d.size();
    const qint64 headerSize = mcU32(d, 4);
    const qint64 bytes = mcU32(d, 48);
    const qint64 records = mcU32(d, 52);
    if (headerSize < 88 || headerSize % 4 != 0 || headerSize > fileSize)
        return QStringLiteral("header size");
    if (bytes < headerSize || bytes > fileSize)
        return QStringLiteral("file size in the header");
    // The header and the end record make at least two. A record takes 8 bytes or more, so a file
    // of 800 bytes can hold no more than 100.
    if (records < 2 || records > bytes / 8)
        return QStringLiteral("record count");
    const qint64 descriptionChars = mcU32(d, 64);
    const qint64 descriptionAt = mcU32(d, 68);
    // The description is counted in two-byte characters and must lie between the fixed 88 bytes
    // and the header's end.
    if (descriptionChars > 0 && (descriptionAt < 88 || descriptionAt + descriptionChars * 2 > headerSize))
        return QStringLiteral("description");
    // The pixel format fields exist in headers of 100 bytes or more; in a shorter one these
    // offsets belong to other data.
    if (headerSize >= 100) {
        const qint64 pixelFormatSize = mcU32(d, 88);
        const qint64 pixelFormatAt = mcU32(d, 92);
        if (pixelFormatSize > 0 && (pixelFormatAt < 88 || pixelFormatAt + pixelFormatSize > headerSize))
            return QStringLiteral("pixel format");
    }
    double w = 0;
    double h = 0;
    if (!emfFrameTwips(d, &w, &h))
        return QStringLiteral("frame");
    // The chain: each record inside the file, of whole words, up to the end record.
    qint64 at = 0;
    // The walk starts at offset 0, so record 0 is the header itself and passes the same tests.
    qint64 count = 0;
    while (at + 8 <= bytes) {
        const quint32 type = mcU32(d, at);
        const qint64 size = mcU32(d, at + 4);
        // The lower bound also keeps the walk moving: a size of 0 would read the same record
        // forever.
        if (size < 8 || size % 4 != 0 || at + size > bytes)
            return QStringLiteral("record %1 size").arg(count);
        if (++count > records)
            return QStringLiteral("more records than the header counts");
        // count has already moved past this record, hence the count - 1 in the message.
        if ((type == kEmrExtTextOutW || type == kEmrExtTextOutA) &&
            !emfTextInside(d, at, size, type == kEmrExtTextOutW))
            return QStringLiteral("record %1 text").arg(count - 1);
        if (type == kEmrEof)
            return size >= 20 ? QString() : QStringLiteral("end record size");
        at += size;
    }
    return QStringLiteral("no end record");
}

QString MetafileCheck::wmfRefusal(const QByteArray& d)
{
    qint64 start = 0;
    if (mcU32(d, 0) == kPlaceableKey)
        start = 22;
    const qint64 available = d.size() - start;
    // For a placeable file kindOf looked at the key alone, so the 9-word header behind it is
    // tested here.
    if (available < 18 || mcU16(d, start + 2) != 9)
        return QStringLiteral("header");
    const qint64 sizeWords = mcU32(d, start + 6);
    const qint64 maxRecordWords = mcU32(d, start + 12);
    // The least is 18 header bytes and a 6-byte end record, which is 12 words.
    if (sizeWords * 2 < 18 + 6 || sizeWords * 2 > available)
        return QStringLiteral("file size in the header");
    if (maxRecordWords < 3 || maxRecordWords > sizeWords)
        return QStringLiteral("largest record");
    const qint64 end = start + sizeWords * 2;
    qint64 at = start + 18;
    int count = 0;
    while (at + 6 <= end) {
        const qint64 words = mcU32(d, at);
        const quint16 function = mcU16(d, at + 4);
        // Three words are a record's own head, a 32-bit size and a 16-bit function number.
        if (words < 3 || words > maxRecordWords || at + words * 2 > end)
            return QStringLiteral("record %1 size").arg(count);
        ++count;
        if (function == 0)
            return QString();
        at += words * 2;
    }
    return QStringLiteral("no end record");
}

}  // namespace report
