/*
 * Plans the whole archive before opening it, then writes the members in one pass. Planning checks
 * names, encodes them, fixes sizes and times and merges duplicates, so refusals come before any
 * output. Each non-empty member is tried as -lh5- behind a provisional header; success rewrites
 * that header in place, otherwise the file is cut back and the member stored as -lh0-. QSaveFile
 * holds the output apart until commit, so an early return leaves the destination as it was.
 */
#include "platform/lha/LhaWriter.h"

#include "platform/lha/Crc16.h"
#include "platform/lha/EntryName.h"
#include "platform/lha/Lh5Encoder.h"
#include "platform/text/Cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <map>

namespace lha {

namespace {

// One member as fixed during planning. Mapping, CRC and header all use this size, not a newly read
// one.
struct PlannedMember {
    QString source;
    QString name;  // "/" between folders
    QByteArray file;
    QByteArray folder;  // parts separated by 0xFF, ending in 0xFF; empty at the top
    qint64 size = 0;
    qint64 time = 0;
};

// Low byte first: 0x1234 is written as 34 12. writerPut32 builds on this order, low half first.
void writerPut16(QByteArray& out, unsigned v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void writerPut32(QByteArray& out, quint32 v)
{
    writerPut16(out, v & 0xFFFF);
    writerPut16(out, v >> 16);
}

// A level 2 header: the fixed part, then the header CRC, name and folder
// extension headers, each after the size of the one it introduces.
QByteArray levelTwoHeader(const PlannedMember& m, const char* method, qint64 packed, std::uint16_t crc)
{
    QByteArray h;
    writerPut16(h, 0);
    h += QByteArray(method, 5);
    writerPut32(h, quint32(packed));
    writerPut32(h, quint32(m.size));
    writerPut32(h, quint32(m.time));
    h += '\x20';
    h += '\x02';
    writerPut16(h, crc);
    h += 'M';
    // The size covers the body, the type byte and the two-byte size of the next extension, hence +
    // 3: an 8-byte name gives 11.
    const auto extension = [&h](char type, const QByteArray& body) {
        writerPut16(h, unsigned(body.size() + 3));
        h += type;
        h += body;
    };
    // Skips the extension's two size bytes and its type byte. The fixed part is 24 bytes, so the
    // CRC goes at offset 27.
    const int crcAt = int(h.size()) + 3;
    extension('\x00', QByteArray(2, '\0'));
    extension('\x01', m.file);
    if (!m.folder.isEmpty())
        extension('\x02', m.folder);
    // A size of 0 closes the chain. Without a folder the header is now 34 bytes plus the name, so
    // a 222-byte name makes 256 and is padded to 257.
    writerPut16(h, 0);
    // A size whose low byte is 0 would read as the end mark.
    if ((h.size() & 0xFF) == 0)
        h += '\0';
    h[0] = char(h.size() & 0xFF);
    h[1] = char((h.size() >> 8) & 0xFF);
    // Taken over the finished header, size and padding included, while the CRC's own two bytes are
    // still zero; nothing else may change afterwards.
    const std::uint16_t headerCrc = crc16(h.constData(), h.size());
    h[crcAt] = char(headerCrc & 0xFF);
    h[crcAt + 1] = char(headerCrc >> 8);
    return h;
}

Status writerFailure(StatusCode code, const QString& entry, const QString& reason)
{
    return Status{code, entry, reason};
}

}  // namespace

LhaWriter::LhaWriter(Options options) : options_(std::move(options)) {}

Status LhaWriter::write(const std::vector<ArchiveFile>& files, const QString& archivePath) const
{
    // Names first: a refused name writes nothing. A later file of the same name wins.
    std::vector<PlannedMember> plan;
    std::map<QString, size_t> byName;
    qint64 total = 0;
    for (const ArchiveFile& f : files) {
        const QString why = EntryName::refusal(f.name);
        if (!why.isEmpty())
            return writerFailure(StatusCode::Refused, f.name, why);
        const QString name = EntryName::relativePath(f.name);
        PlannedMember m;
        m.source = f.source;
        m.name = name;
        const QString bare = EntryName::bareName(name);
        m.file = cp932::encode(bare);
        const QString folder = name.left(name.size() - bare.size());
        // A character that code page 932 lacks does not survive the round trip, so comparing finds
        // it.
        if (cp932::decode(m.file) != bare ||
            (!folder.isEmpty() && cp932::decode(cp932::encode(folder)) != folder))
            return writerFailure(StatusCode::Refused, f.name, QStringLiteral("シフト JIS で表せない名前"));
        if (!folder.isEmpty()) {
            m.folder = cp932::encode(folder);
            // Replacing bytes after encoding cannot split a character, because 0x2F is never the
            // second byte of a two-byte one.
            m.folder.replace('/', '\xFF');
        }
        // The header's sizes are 16-bit fields; at 60000 the whole header is still only about
        // 60040 bytes.
        if (m.file.size() + m.folder.size() > 60000)
            return writerFailure(StatusCode::Refused, f.name, QStringLiteral("長すぎる名前"));
        const QFileInfo info(f.source);
        if (!info.isFile())
            return writerFailure(StatusCode::ReadFailed, f.name, QStringLiteral("存在しないファイル ") + f.source);
        m.size = info.size();
        if (m.size > qint64(std::numeric_limits<quint32>::max()))
            return writerFailure(StatusCode::ReadFailed, f.name, QStringLiteral("4 GB 以上のファイル"));
        m.time = info.lastModified().toSecsSinceEpoch();
        const auto seen = byName.find(name);
        if (seen != byName.end()) {
            // The later file takes over the earlier one's position. Its old size leaves the total
            // first: 100 bytes replaced by 30 goes 100, 0, 30.
            total -= plan[seen->second].size;
            plan[seen->second] = m;
        } else {
            byName[name] = plan.size();
            plan.push_back(m);
        }
        total += m.size;
    }

    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly))
        return writerFailure(StatusCode::WriteFailed, QString(), out.errorString());
    const auto fail = [&out](StatusCode code, const QString& entry, const QString& reason) {
        out.cancelWriting();
        return writerFailure(code, entry, reason);
    };
    const auto report = [this, total](qint64 done) {
        if (options_.progress)
            options_.progress(done, total);
    };

    qint64 done = 0;
    report(0);
    for (const PlannedMember& m : plan) {
        if (options_.cancelled())
            return fail(StatusCode::Cancelled, m.name, QString());
        QFile source(m.source);
        if (!source.open(QIODevice::ReadOnly))
            return fail(StatusCode::ReadFailed, m.name, source.errorString());
        const uchar* bytes = nullptr;
        if (m.size > 0) {
            bytes = source.map(0, m.size);
            if (!bytes)
                return fail(StatusCode::ReadFailed, m.name, source.errorString());
        }
        const std::uint16_t crc = crc16(bytes, m.size);
        const qint64 headerAt = out.pos();

        // Packed first; a member that does not shrink is written again stored.
        bool packedOk = false;
        qint64 packed = 0;
        if (m.size > 0) {
            // The packed size is not known yet, so 0 holds its place. That field has a fixed
            // width, so the final header has the same length and can overwrite this one exactly.
            const QByteArray header = levelTwoHeader(m, "-lh5-", 0, crc);
            if (out.write(header) != header.size())
                return fail(StatusCode::WriteFailed, m.name, out.errorString());
            // The callbacks note why they stopped the encoder, so that a cancel or a write error
            // is not taken for a member that failed to shrink.
            bool writeFailed = false;
            bool cancelled = false;
            const Lh5Encoder::Result r = Lh5Encoder::encode(
                bytes, m.size, m.size,
                [&](const char* p, qint64 n) {
                    writeFailed = out.write(p, n) != n;
                    return !writeFailed;
                },
                [&](qint64 inMember) {
                    report(done + inMember);
                    cancelled = options_.cancelled();
                    return !cancelled;
                },
                &packed);
            if (cancelled)
                return fail(StatusCode::Cancelled, m.name, QString());
            if (writeFailed)
                return fail(StatusCode::WriteFailed, m.name, out.errorString());
            packedOk = r == Lh5Encoder::Result::Done;
            if (packedOk) {
                // Remembered so that writing goes on after the packed data once the header has
                // been rewritten.
                const qint64 end = out.pos();
                const QByteArray final = levelTwoHeader(m, "-lh5-", packed, crc);
                if (!out.seek(headerAt) || out.write(final) != final.size() || !out.seek(end))
                    return fail(StatusCode::WriteFailed, m.name, out.errorString());
            } else if (!out.seek(headerAt) || !out.resize(headerAt)) {
                return fail(StatusCode::WriteFailed, m.name, out.errorString());
            }
        }
        if (!packedOk) {
            const QByteArray header = levelTwoHeader(m, "-lh0-", m.size, crc);
            if (out.write(header) != header.size() ||
                (m.size > 0 && out.write(reinterpret_cast<const char*>(bytes), m.size) != m.size))
                return fail(StatusCode::WriteFailed, m.name, out.errorString());
        }
        done += m.size;
        report(done);
    }
    if (options_.cancelled())
        return fail(StatusCode::Cancelled, QString(), QString());
    // The end mark is a single zero byte, so an empty file list gives a one-byte archive. Only
    // commit puts the file in its place.
    if (!out.putChar('\0') || !out.commit())
        return writerFailure(StatusCode::WriteFailed, QString(), out.errorString());
    return {};
}

Status archiveFiles(const std::vector<ArchiveFile>& files, const QString& archivePath, const Options& options)
{
    return LhaWriter(options).write(files, archivePath);
}

}  // namespace lha
