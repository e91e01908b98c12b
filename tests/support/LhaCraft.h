#pragma once

// Crafts stored (-lh0-) LHA archives byte by byte for tests and benchmarks: members with
// level 0, 1 or 2 headers, header checksum and CRC-16 as the format wants
// them, names taken as bytes (so a test can give any name, "..", a drive or
// an absolute one).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace lha_craft {

struct Member {
    QByteArray name;       // level 0 and 1: the whole stored name ("a\\b.txt" allowed); level 2: the file name
    QByteArray data;
    int level = 0;
    QByteArray directory;  // level 1 and 2: the folder extension header, "/" between parts
    QByteArray method = "-lh0-";  // the data is stored whatever it says ("-lhd-" for a folder or link)
    unsigned unixMode = 0;        // level 2: a Unix mode extension header when not 0
};

inline std::uint16_t crc16(const QByteArray& bytes, std::uint16_t crc = 0)
{
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

inline void put16(QByteArray& out, unsigned v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
inline void put32(QByteArray& out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline void set16(QByteArray& out, int at, unsigned v)
{
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}

// 2020-04-01 12:00 as an MS-DOS time stamp (time word, then date word).
inline void putDosTime(QByteArray& out)
{
    put16(out, 12u << 11);
    put16(out, ((2020u - 1980u) << 9) | (4u << 5) | 1u);
}

// The folder extension header's bytes: parts separated by 0xFF.
inline QByteArray directoryField(QByteArray dir)
{
    if (!dir.endsWith('/'))
        dir += '/';
    dir.replace('/', '\xFF');
    return dir;
}

inline QByteArray member(const Member& m)
{
    const std::uint16_t dataCrc = crc16(m.data);
    QByteArray h;
    if (m.level == 0 || m.level == 1) {
        QByteArray ext;  // level 1: the folder header, then the end of the chain
        if (m.level == 1 && !m.directory.isEmpty()) {
            ext += '\x02';
            ext += directoryField(m.directory);
            put16(ext, 0);
        }
        h += '\0';  // header size
        h += '\0';  // checksum
        h += m.method;
        put32(h, quint32(m.data.size() + ext.size()));
        put32(h, quint32(m.data.size()));
        putDosTime(h);
        h += '\x20';  // attribute: archive
        h += char(m.level);
        h += char(m.name.size());
        h += m.name;
        put16(h, dataCrc);
        if (m.level == 1) {
            h += 'M';
            put16(h, ext.isEmpty() ? 0u : unsigned(ext.size()));
        }
        h[0] = char(h.size() - 2);
        unsigned sum = 0;
        for (int i = 2; i < h.size(); ++i)
            sum += static_cast<unsigned char>(h[i]);
        h[1] = char(sum & 0xFF);
        return h + ext + m.data;
    }
    // Level 2: the whole header's size first, extension headers for the
    // header CRC, the name and the folder.
    h += QByteArray(2, '\0');
    h += m.method;
    put32(h, quint32(m.data.size()));
    put32(h, quint32(m.data.size()));
    put32(h, 1585742400u);  // 2020-04-01 12:00 UTC
    h += '\x20';
    h += '\x02';
    put16(h, dataCrc);
    h += 'U';
    // Each extension header is preceded by its size (size field, type and body).
    std::vector<QByteArray> parts;
    parts.push_back(QByteArray(1, '\x00') + QByteArray(2, '\0'));
    parts.push_back(QByteArray(1, '\x01') + m.name);
    if (!m.directory.isEmpty())
        parts.push_back(QByteArray(1, '\x02') + directoryField(m.directory));
    if (m.unixMode != 0) {
        QByteArray mode(1, '\x50');
        put16(mode, m.unixMode);
        parts.push_back(mode);
    }
    int crcAt = -1;
    for (const QByteArray& p : parts) {
        put16(h, unsigned(p.size() + 2));
        if (p.at(0) == '\x00')
            crcAt = int(h.size()) + 1;
        h += p;
    }
    put16(h, 0);
    // A header whose size ends in a zero byte would read as the end mark.
    if ((h.size() & 0xFF) == 0)
        h += '\0';
    set16(h, 0, unsigned(h.size()));
    set16(h, crcAt, crc16(h));
    return h + m.data;
}

// Makes the level 2 header at `at` declare `length` bytes and data CRC `crc`
// (say, those of the first `length` bytes of its data, so that only a
// decoder that stops at the declared size takes the member for whole), with
// the header's own CRC made right again.
inline void declareLevelTwo(QByteArray& archive, int at, quint32 length, std::uint16_t crc)
{
    for (int i = 0; i < 4; ++i)
        archive[at + 11 + i] = char((length >> (8 * i)) & 0xFF);
    set16(archive, at + 21, crc);
    const auto word = [&archive](int i) {
        return unsigned(static_cast<unsigned char>(archive[i])) | (unsigned(static_cast<unsigned char>(archive[i + 1])) << 8);
    };
    const int size = int(word(at));
    int crcAt = -1;
    for (int pos = at + 26, next = int(word(at + 24)); next != 0 && pos + next <= at + size;) {
        if (archive[pos] == '\x00')
            crcAt = pos + 1;
        pos += next;
        next = int(word(pos - 2));
    }
    if (crcAt < 0)
        return;
    set16(archive, crcAt, 0);
    set16(archive, crcAt, crc16(archive.mid(at, size)));
}

// The archive's bytes: each member, then the end mark.
inline QByteArray storedArchive(const std::vector<Member>& members)
{
    QByteArray out;
    for (const Member& m : members)
        out += member(m);
    out += '\0';
    return out;
}

inline bool writeStoredArchive(const QString& path, const std::vector<Member>& members)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(storedArchive(members)) >= 0 && f.flush();
}

}  // namespace lha_craft
