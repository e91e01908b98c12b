#include "platform/lha/LhaArchive.h"

#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <lhasa.h>

#include <array>
#include <memory>

namespace lha {

namespace {

// liblhasa's stream and reader of one pass over the archive.
class LhaReaderHandle {
public:
    explicit LhaReaderHandle(const QString& path)
    {
        QByteArray name = QFile::encodeName(path);
        stream_ = lha_input_stream_from(name.data());
        if (!stream_)
            throw vb::VbError(53, vb::errorDescription(53) + QStringLiteral(" ") + path);
        reader_ = lha_reader_new(stream_);
        if (!reader_) {
            lha_input_stream_free(stream_);
            vb::raise(vb::ErrOutOfMemory);
        }
        // Folders are never created here, so their time stamps need no second visit.
        lha_reader_set_dir_policy(reader_, LHA_READER_DIR_PLAIN);
    }
    ~LhaReaderHandle()
    {
        lha_reader_free(reader_);
        lha_input_stream_free(stream_);
    }
    LhaReaderHandle(const LhaReaderHandle&) = delete;
    LhaReaderHandle& operator=(const LhaReaderHandle&) = delete;

    LHAReader* reader() const { return reader_; }

private:
    LHAInputStream* stream_ = nullptr;
    LHAReader* reader_ = nullptr;
};

unsigned rawWord(const uint8_t* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

// The member's name as its header stores it. liblhasa hands out a cleaned
// name (".." parts dropped, capitals of MS-DOS names lowered), which would
// hide a name that must be refused, so the name is read from the raw header:
// the name field of levels 0 and 1, then the name (0x01) and folder (0x02)
// extension headers of levels 1 and 2. Other levels keep liblhasa's name.
QByteArray rawNameOf(const LHAFileHeader& h)
{
    const uint8_t* raw = h.raw_data;
    const size_t len = h.raw_data_len;
    QByteArray name;
    QByteArray dir;
    size_t pos = 0;
    size_t size = 0;
    if ((h.header_level == 0 || h.header_level == 1) && raw && len >= 24 && 22u + raw[21] <= len) {
        name = QByteArray(reinterpret_cast<const char*>(raw) + 22, raw[21]);
        pos = size_t(raw[0]) + 2;
        size = (h.header_level == 1 && pos <= len) ? rawWord(raw + pos - 2) : 0;
    } else if (h.header_level == 2 && raw && len >= 26) {
        pos = 26;
        size = rawWord(raw + 24);
    } else {
        QByteArray out;
        if (h.path)
            out += h.path;
        if (h.filename)
            out += h.filename;
        return out;
    }
    while (size >= 3 && pos + size <= len) {
        const QByteArray body(reinterpret_cast<const char*>(raw) + pos + 1, int(size - 3));
        if (raw[pos] == 0x01)
            name = body;
        else if (raw[pos] == 0x02)
            dir = body;
        const size_t next = rawWord(raw + pos + size - 2);
        pos += size;
        size = next;
    }
    if (!dir.isEmpty() && !dir.endsWith('\xFF') && !dir.endsWith('/'))
        dir += '\xFF';
    QByteArray out = dir + name;
    out.replace('\xFF', '/');
    return out;
}

ArchiveEntry entryOf(const LHAFileHeader& h)
{
    ArchiveEntry e;
    e.name = cp932::decode(rawNameOf(h));
    e.method = QString::fromLatin1(h.compress_method, int(qstrnlen(h.compress_method, 5)));
    e.length = static_cast<qint64>(h.length);
    return e;
}

// A file that holds bytes but not one member header is no archive; an empty
// file (or one ending at once with the end mark) is an empty archive.
bool looksEmpty(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    char first = 0;
    return f.read(&first, 1) < 1 || first == 0;
}

}  // namespace

LhaArchive::LhaArchive(const QString& path) : path_(path) {}

std::vector<ArchiveEntry> LhaArchive::entries() const
{
    LhaReaderHandle r(path_);
    std::vector<ArchiveEntry> out;
    while (LHAFileHeader* h = lha_reader_next_file(r.reader()))
        out.push_back(entryOf(*h));
    return out;
}

ExtractStatus LhaArchive::extractAll(const QString& folder, QStringList* written) const
{
    if (written)
        written->clear();
    std::vector<ArchiveEntry> list;
    try {
        list = entries();
    } catch (const vb::VbError&) {
        return ExtractStatus::Damaged;
    }
    if (list.empty() && !looksEmpty(path_))
        return ExtractStatus::Damaged;
    for (const ArchiveEntry& e : list) {
        if (!isSafeName(e.name) || (e.isFile() && bareName(e.name).isEmpty()))
            return ExtractStatus::Refused;
    }
    if (!QDir(folder).exists())
        return ExtractStatus::WriteFailed;

    LhaReaderHandle r(path_);
    std::array<char, 64 * 1024> buffer{};
    while (LHAFileHeader* h = lha_reader_next_file(r.reader())) {
        const ArchiveEntry e = entryOf(*h);
        if (!e.isFile())
            continue;
        const QString bare = bareName(e.name);
        QSaveFile out(QDir(folder).filePath(bare));
        if (!out.open(QIODevice::WriteOnly))
            return ExtractStatus::WriteFailed;
        std::uint16_t crc = 0;
        qint64 total = 0;
        for (;;) {
            const size_t n = lha_reader_read(r.reader(), buffer.data(), buffer.size());
            if (n == 0)
                break;
            crc = crc16(buffer.data(), static_cast<qint64>(n), crc);
            total += static_cast<qint64>(n);
            if (out.write(buffer.data(), static_cast<qint64>(n)) != static_cast<qint64>(n)) {
                out.cancelWriting();
                return ExtractStatus::WriteFailed;
            }
        }
        if (total != e.length || crc != h->crc) {
            out.cancelWriting();
            return ExtractStatus::Damaged;
        }
        if (!out.commit())
            return ExtractStatus::WriteFailed;
        if (written)
            written->push_back(bare);
    }
    return ExtractStatus::Ok;
}

bool LhaArchive::isSafeName(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return false;
    QString parts = name;
    parts.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : parts.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString LhaArchive::bareName(const QString& name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

std::uint16_t LhaArchive::crc16(const char* data, qint64 size, std::uint16_t crc)
{
    static const auto table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
            t[i] = static_cast<std::uint16_t>(c);
        }
        return t;
    }();
    for (qint64 i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFFu]);
    return crc;
}

}  // namespace lha
