/*
 * Maps the archive into memory, scans its headers, then decodes each file member from the mapped
 * bytes and checks it against its declared size and CRC. extractAll and verify share scanArchive
 * and decodeMember and differ in the sink they pass: one writes a staged file, the other drops the
 * bytes. Extraction checks names and declared sizes, then free space, then decodes into staging,
 * and only then moves files, so a failure before the moves leaves the target's files as they were.
 * Header offsets point into the mapping, which must outlive the decoding.
 */
#include "platform/lha/LhaReader.h"

#include "platform/lha/Crc16.h"
#include "platform/lha/EntryName.h"
#include "platform/lha/LhaHeader.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <lha_decoder.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace lha {

namespace {

// The archive's bytes, mapped while it is read.
class MappedArchive {
public:
    explicit MappedArchive(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            return;
        open_ = true;
        size_ = file_.size();
        // QFile cannot map zero bytes, so an empty file keeps a null data_ and still counts as
        // open; a file with bytes whose mapping failed does not. The mapping lasts only as long as
        // file_ does.
        if (size_ > 0)
            data_ = reinterpret_cast<const char*>(file_.map(0, size_));
    }
    bool isOpen() const { return open_ && (size_ == 0 || data_); }
    const char* data() const { return data_; }
    qint64 size() const { return size_; }

private:
    QFile file_;
    bool open_ = false;
    const char* data_ = nullptr;
    qint64 size_ = 0;
};

struct PackedInput {
    const char* data;
    qint64 left;
};

// The decoder's input callback. Clamping to what is left keeps it from running on into the next
// member, and 0 tells it that the input has ended: with 10 bytes left and requests of 4 it gives
// 4, 4, 2 and then 0.
size_t readPacked(void* buf, size_t len, void* user)
{
    auto* in = static_cast<PackedInput*>(user);
    const size_t n = size_t(std::min<qint64>(qint64(len), in->left));
    std::memcpy(buf, in->data, n);
    in->data += n;
    in->left -= qint64(n);
    return n;
}

// A size as the user reads it, with thousands separators.
QString readerBytes(qint64 n)
{
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(n);
}

Status readerFailure(StatusCode code, const QString& entry, const QString& reason)
{
    return Status{code, entry, reason};
}

// Every member's header, or why the archive cannot be read.
Status scanArchive(const MappedArchive& a, const QString& path, std::vector<LhaHeader>& headers)
{
    if (!a.isOpen())
        return readerFailure(StatusCode::Damaged, QString(), QStringLiteral("開けない書庫 ") + path);
    QString entry;
    QString reason;
    if (!LhaHeader::scan(a.data(), a.size(), headers, &entry, &reason))
        return readerFailure(StatusCode::Damaged, entry, reason);
    return {};
}

// Where a member goes below the target, or why it may not.
QString placeOf(const ArchiveEntry& e, PathRule rule, QString* why)
{
    *why = EntryName::refusal(e.name);
    // On refusal the returned place is empty and only *why tells the reason, so the caller must
    // look at it before using the place.
    if (!why->isEmpty())
        return {};
    return rule == PathRule::BareNames ? EntryName::bareName(e.name) : EntryName::relativePath(e.name);
}

// Why a member whose data goes on past the size its header declares is damaged.
QString pastDeclaredSize(const LhaHeader& h)
{
    return QStringLiteral("ヘッダーにある大きさ %1 バイトを超える展開データ").arg(readerBytes(h.entry.length));
}

// Decodes one member, handing its bytes to `sink` (which may refuse them),
// and checks them against the header's size and CRC. A member whose data goes
// on past its declared size is damaged; the decoder runs at most one byte past it.
Status decodeMember(const char* archive, const LhaHeader& h, const std::function<bool(const char*, qint64)>& sink,
                    const std::function<bool(qint64)>& step)
{
    // One 64 KiB buffer per thread, kept off the stack. The next read overwrites it, so a sink has
    // to use the bytes before it returns.
    static thread_local std::array<uint8_t, 64 * 1024> buffer{};
    std::uint16_t crc = 0;
    qint64 length = 0;
    if (h.entry.method == QLatin1String("-lh0-")) {
        // Stored: the bytes straight from the archive, as many as declared.
        if (h.dataSize > h.entry.length)
            return readerFailure(StatusCode::Damaged, h.entry.name, pastDeclaredSize(h));
        // Stored data shorter than declared still goes to the sink; the length comparison at the
        // end then reports it as damaged.
        length = h.dataSize;
        crc = crc16(archive + h.dataOffset, length);
        if (!sink(archive + h.dataOffset, length))
            return readerFailure(StatusCode::WriteFailed, h.entry.name, QString());
    } else {
        QByteArray method = h.entry.method.toLatin1();
        LHADecoderType* type = lha_decoder_for_name(method.data());
        PackedInput in{archive + h.dataOffset, h.dataSize};
        // The decoder stops at the length it is given and reports the end of
        // the stream no differently: given the declared size, it would cut a
        // member that goes on. One byte more shows such a member.
        LHADecoder* decoder =
            type ? lha_decoder_new(type, readPacked, &in, size_t(h.entry.length) + 1) : nullptr;
        if (!decoder)
            return readerFailure(StatusCode::Damaged, h.entry.name, QStringLiteral("展開できない圧縮方式 ") + h.entry.method);
        StatusCode stopped = StatusCode::Done;
        // The loop is left by break alone, so every way out reaches the lines that fetch the CRC
        // and then free the decoder holding it.
        for (;;) {
            const size_t n = lha_decoder_read(decoder, buffer.data(), buffer.size());
            if (n == 0)
                break;
            // Checked before the sink sees the chunk, so none of it is passed on. With 100 bytes
            // declared the decoder may yield 101; a single read of 101 makes 0 + 101 > 100 and the
            // member is damaged.
            if (length + qint64(n) > h.entry.length) {
                stopped = StatusCode::Damaged;
                break;
            }
            length += qint64(n);
            if (!sink(reinterpret_cast<const char*>(buffer.data()), qint64(n))) {
                stopped = StatusCode::WriteFailed;
                break;
            }
            if (step && !step(length)) {
                stopped = StatusCode::Cancelled;
                break;
            }
        }
        crc = lha_decoder_get_crc(decoder);
        lha_decoder_free(decoder);
        if (stopped == StatusCode::Damaged)
            return readerFailure(StatusCode::Damaged, h.entry.name, pastDeclaredSize(h));
        if (stopped != StatusCode::Done)
            return readerFailure(stopped, h.entry.name, QString());
    }
    // Both branches arrive here. This catches data that ends early, since data that goes on too
    // long has already returned.
    if (length != h.entry.length)
        return readerFailure(StatusCode::Damaged, h.entry.name,
                             QStringLiteral("展開した大きさ %1 バイト、ヘッダーでは %2 バイト")
                                 .arg(readerBytes(length))
                                 .arg(readerBytes(h.entry.length)));
    if (crc != h.entry.crc)
        return readerFailure(StatusCode::Damaged, h.entry.name,
                             QStringLiteral("展開したデータの CRC %1、ヘッダーでは %2")
                                 .arg(crc, 4, 16, QLatin1Char('0'))
                                 .arg(h.entry.crc, 4, 16, QLatin1Char('0')));
    return {};
}

}  // namespace

qint64 LhaReader::freeSpaceMargin(qint64 volumeBytes)
{
    // An unknown volume size (QStorageInfo gives -1 when it has no valid volume) gets the full
    // margin.
    if (volumeBytes <= 0)
        return kMostMargin;
    // Dividing before multiplying avoids overflow, and the second term puts back the remainder's
    // share. A 10 GiB volume gives 536870910 + 2 = 536870912 bytes (512 MiB); from 20 GiB on the
    // result is kMostMargin.
    return std::min(kMostMargin, volumeBytes / 100 * kMarginPercent + volumeBytes % 100 * kMarginPercent / 100);
}

LhaReader::LhaReader(const QString& path) : path_(path) {}

std::vector<ArchiveEntry> LhaReader::entries() const
{
    MappedArchive a(path_);
    if (!a.isOpen())
        throw vb::VbError(53, vb::errorDescription(53) + QStringLiteral(" ") + path_);
    std::vector<LhaHeader> headers;
    QString entry;
    QString reason;
    // The result is not looked at: a bad header only ends the list, and the members found before
    // it are still returned.
    LhaHeader::scan(a.data(), a.size(), headers, &entry, &reason);
    std::vector<ArchiveEntry> out;
    out.reserve(headers.size());
    for (const LhaHeader& h : headers)
        out.push_back(h.entry);
    return out;
}

Status LhaReader::extractAll(const QString& folder, PathRule rule, QStringList* written, const Options& options) const
{
    // Emptied before the first check, so a call that fails early does not leave names from a
    // previous one.
    if (written)
        written->clear();
    MappedArchive a(path_);
    std::vector<LhaHeader> headers;
    if (const Status s = scanArchive(a, path_, headers); !s.done())
        return s;

    // Every name is checked before anything is written.
    std::vector<QString> places(headers.size());
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    qint64 total = 0;
    for (size_t i = 0; i < headers.size(); ++i) {
        const ArchiveEntry& e = headers[i].entry;
        if (e.kind == ArchiveEntry::Kind::Symlink || e.kind == ArchiveEntry::Kind::Device)
            return readerFailure(StatusCode::Refused, e.name, QStringLiteral("リンクまたはデバイスの格納ファイル"));
        // Folders get no place and are not created for their own sake; mkpath makes the parents
        // that file members need.
        if (e.kind == ArchiveEntry::Kind::Directory)
            continue;
        QString why;
        places[i] = placeOf(e, rule, &why);
        if (!why.isEmpty())
            return readerFailure(StatusCode::Refused, e.name, why);
        // A second check besides EntryName's, on the cleaned final path. The slash after root
        // matters: for root /a/out, the path /a/outside/x would pass a plain prefix test.
        const QString landed = QDir::cleanPath(root + QLatin1Char('/') + places[i]);
        if (!landed.startsWith(root + QLatin1Char('/')))
            return readerFailure(StatusCode::Refused, e.name, QStringLiteral("展開先の外を指すパス"));
        // Written as a subtraction because total + e.length could overflow. total never passes
        // kMostDeclared, so the right side stays at zero or above.
        if (e.length < 0 || e.length > kMostDeclared - total)
            return readerFailure(StatusCode::Refused, e.name, QStringLiteral("ありえない大きさ"));
        total += e.length;
        if (options.maxTotal > 0 && total > options.maxTotal)
            return readerFailure(StatusCode::Refused, e.name,
                                 QStringLiteral("格納ファイルの合計 %1 バイト、この種類の書庫の上限は %2 バイト")
                                     .arg(readerBytes(total))
                                     .arg(readerBytes(options.maxTotal)));
    }
    if (!QFileInfo(folder).isDir())
        return readerFailure(StatusCode::WriteFailed, QString(), QStringLiteral("存在しないフォルダ ") + folder);
    // What the headers declare is all that may be written (a member stops
    // past its size), so the declared total is held to the free space.
    const QStorageInfo volume(root);
    const qint64 freeBytes = options.freeBytes >= 0 ? options.freeBytes : volume.bytesAvailable();
    const qint64 margin = freeSpaceMargin(options.volumeBytes >= 0 ? options.volumeBytes : volume.bytesTotal());
    // Skipped when the free space is unknown. With 3 GiB free and a margin of 1 GiB, up to 2 GiB
    // may be declared; with less free than the margin even a total of 0 fails.
    if (freeBytes >= 0 && total > freeBytes - margin)
        return readerFailure(StatusCode::WriteFailed, QString(),
                             QStringLiteral("空き容量の不足：格納ファイルの合計 %1 バイト、空き %2 バイト、残しておく空き %3 バイト")
                                 .arg(readerBytes(total))
                                 .arg(readerBytes(freeBytes))
                                 .arg(readerBytes(margin)));

    // Staged beside the target, so the moves into it are renames on one disk.
    const QFileInfo targetInfo(root);
    // QTemporaryDir deletes the folder and what is left in it when it goes out of scope, so the
    // returns below need no clean-up of their own.
    QTemporaryDir staging(targetInfo.dir().filePath(QStringLiteral(".") + targetInfo.fileName() +
                                                    QStringLiteral("-lha-XXXXXX")));
    if (!staging.isValid())
        return readerFailure(StatusCode::WriteFailed, QString(), staging.errorString());

    qint64 done = 0;
    if (options.progress)
        options.progress(0, total);
    std::vector<QString> order;  // places in the order first seen; a later member replaces the file
    std::map<QString, bool> seen;
    for (size_t i = 0; i < headers.size(); ++i) {
        const LhaHeader& h = headers[i];
        if (!h.entry.isFile())
            continue;
        if (options.cancelled())
            return readerFailure(StatusCode::Cancelled, h.entry.name, QString());
        const QString staged = staging.filePath(places[i]);
        if (!QDir().mkpath(QFileInfo(staged).path()))
            return readerFailure(StatusCode::WriteFailed, h.entry.name, QStringLiteral("作成できないフォルダ"));
        QFile out(staged);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return readerFailure(StatusCode::WriteFailed, h.entry.name, out.errorString());

        const Status decoded = decodeMember(
            a.data(), h, [&](const char* bytes, qint64 n) { return out.write(bytes, n) == n; },
            [&](qint64 length) {
                if (options.progress)
                    options.progress(done + length, total);
                return true;
            });
        // decodeMember knows only that the sink refused, so the file's own error text is filled in
        // here.
        if (decoded.code == StatusCode::WriteFailed)
            return readerFailure(StatusCode::WriteFailed, h.entry.name, out.errorString());
        if (!decoded.done())
            return decoded;
        // QFile buffers writes, so a full disk may show only now; the member must not count as
        // whole before this succeeds.
        if (!out.flush())
            return readerFailure(StatusCode::WriteFailed, h.entry.name, out.errorString());
        out.close();
        done += h.entry.length;
        // Stored members are told here only.
        if (options.progress)
            options.progress(done, total);
        // Members can share a place, as x/a.txt and y/a.txt do under BareNames. The later one has
        // just truncated and rewritten the staged file, so the place is listed, and moved, once.
        if (!seen[places[i]]) {
            seen[places[i]] = true;
            order.push_back(places[i]);
        }
    }
    // The last look at the cancel flag: from here on the moves run to their end or to an error.
    if (options.cancelled())
        return readerFailure(StatusCode::Cancelled, QString(), QString());

    // Every member is whole: move them in.
    for (const QString& place : order) {
        // A full pass over the places before the first rename, so that a folder standing in the
        // way is found while the target is still untouched.
        const QString to = QDir(root).filePath(place);
        if (QFileInfo(to).isDir())
            return readerFailure(StatusCode::WriteFailed, place, QStringLiteral("同じ名前のフォルダがあるため"));
    }
    for (const QString& place : order) {
        const QString to = QDir(root).filePath(place);
        if (!QDir().mkpath(QFileInfo(to).path()))
            return readerFailure(StatusCode::WriteFailed, place, QStringLiteral("作成できないフォルダ"));
        std::error_code ec;
        // This rename replaces an existing file, which QFile::rename refuses to do; the error_code
        // form reports a failure without throwing.
        std::filesystem::rename(QFile::encodeName(staging.filePath(place)).toStdString(),
                                QFile::encodeName(to).toStdString(), ec);
        if (ec)
            return readerFailure(StatusCode::WriteFailed, place, QString::fromStdString(ec.message()));
        if (written)
            written->push_back(place);
    }
    return {};
}

Status LhaReader::verify(const Options& options) const
{
    MappedArchive a(path_);
    std::vector<LhaHeader> headers;
    if (const Status s = scanArchive(a, path_, headers); !s.done())
        return s;
    qint64 total = 0;
    for (const LhaHeader& h : headers)
        if (h.entry.isFile())
            total += std::max<qint64>(0, h.entry.length);
    qint64 done = 0;
    for (const LhaHeader& h : headers) {
        if (!h.entry.isFile())
            continue;
        if (options.cancelled())
            return readerFailure(StatusCode::Cancelled, h.entry.name, QString());
        // The sink accepts and drops the bytes, so the member is checked without a copy being
        // made.
        const Status s = decodeMember(
            a.data(), h, [](const char*, qint64) { return true; },
            [&](qint64 length) {
                if (options.progress)
                    options.progress(done + length, total);
                return !options.cancelled();
            });
        if (!s.done())
            return s;
        done += h.entry.length;
    }
    return {};
}

Status extractAll(const QString& archivePath, const QString& target, PathRule rule, const Options& options)
{
    return LhaReader(archivePath).extractAll(target, rule, nullptr, options);
}

}  // namespace lha
