/*
 * Reads and edits INI files by loading the whole file on each call, with nothing kept between
 * calls. load splits the bytes into lines and classify parses each one, so a raw list and a parsed
 * list run side by side: searches use the parsed list, saving uses the raw one. Readers find a
 * section header and scan to the next header; those given a buffer size cut the result to it.
 * Writers change both lists and pass them to save, which leaves an identical file alone and
 * otherwise lets replaceFile swap in a finished temporary.
 */
#include "platform/profile/PrivateProfile.h"

#include "platform/text/Cp932.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace profile {

namespace {

// Only space and tab count as blanks; other white space stays part of a name or value.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    // For an all-blank text the first loop has already moved b to the end, so this one stops at
    // once and the result is empty.
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value ends at its first line break (or NUL): the rest would become lines of its own.
QString oneLine(const QString& s)
{
    // "a\r\nb" gives "a"; a text that starts with a line break gives an empty one.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return s.left(i);
    }
    return s;
}

enum class Kind { Blank, Comment, Section, Entry };

struct LineInfo {
    Kind kind = Kind::Blank;
    QString name;  // section name, or key
    QString value;
    // Tells "key" from "key=", which both have an empty value but are given back differently by
    // section reads.
    bool hasEquals = false;
};

// Parses one line without its line end. Blanks around the whole line are dropped first, so an
// indented ";" or "[" still marks a comment or a header.
LineInfo classify(const QByteArray& raw)
{
    LineInfo info;
    const QString t = trimBlanks(cp932::decode(raw));
    if (t.isEmpty())
        return info;
    if (t.startsWith(QLatin1Char(';'))) {
        info.kind = Kind::Comment;
        return info;
    }
    if (t.startsWith(QLatin1Char('['))) {
        info.kind = Kind::Section;
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        // "[ab]" has its bracket at 3, so two characters are taken from 1. Without a closing
        // bracket the rest of the line is the name; text after the bracket is ignored, and blanks
        // inside the brackets belong to the name.
        info.name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
        return info;
    }
    info.kind = Kind::Entry;
    // The first "=" splits the line, so "a = b = c" has the key "a" and the value "b = c".
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) {
        info.name = t;
    } else {
        info.hasEquals = true;
        info.name = trimBlanks(t.left(eq));
        info.value = trimBlanks(t.mid(eq + 1));
    }
    return info;
}

QString unquote(const QString& v)
{
    // The length test keeps a lone quote from counting as both ends of a pair. Both ends must be
    // the same quote, and only one pair goes: ""x"" becomes "x" with its inner quotes kept.
    if (v.size() >= 2) {
        const QChar f = v.front();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

// The file's lines without their ends. False when the file exists but cannot
// be read; a missing file gives no lines.
struct Lines {
    // raw and info always have the same length, and index i in both is the same line. Whatever
    // inserts or removes in one must do so in the other, or searches would point at the wrong
    // bytes.
    QList<QByteArray> raw;
    QList<LineInfo> info;
    bool existed = false;
};

bool load(const QString& file, Lines& out)
{
    QFile f(file);
    if (!f.exists())
        return true;
    // Kept apart from a missing file: a writer that took an unreadable file for an empty one would
    // replace its contents.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out.existed = true;
    const QByteArray all = f.readAll();
    qsizetype start = 0;
    while (start < all.size()) {
        // A last line without a line feed runs to the end of the data, while a final line feed
        // adds no empty line: "a\nb" and "a\nb\n" both give two lines.
        qsizetype nl = all.indexOf('\n', start);
        const qsizetype end = nl < 0 ? all.size() : nl;
        QByteArray line = all.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        out.raw.append(line);
        out.info.append(classify(line));
        start = end + 1;
    }
    return true;
}

QByteArray compose(const Lines& lines)
{
    // Every line gets CR LF, the last one too, so saving a file that had bare LF ends converts all
    // of them.
    QByteArray out;
    for (const QByteArray& l : lines.raw) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// A write goes through a temporary "<name>~XXXXXX.tmp" beside the file, locked
// (flock) while it is written and renamed over the file when whole. A
// temporary that nobody holds was left by a write that never ended.
const char kTempSuffix[] = ".tmp";

// Anchored to the whole name ("$" would also match before a final line feed).
QString tempPattern(const QString& fileName)
{
    // For "app.ini" this matches "app.ini~aB3xY9.tmp". The name is escaped so that its dot matches
    // only a dot and other files are not taken for temporaries.
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(fileName) +
                                               QStringLiteral("~[A-Za-z0-9]{6}") +
                                               QRegularExpression::escape(QLatin1String(kTempSuffix)));
}

// True when path still names the file open as fd (a remover may have been quicker).
bool namesOpenFile(const QByteArray& path, int fd)
{
    // Device and inode together identify a file. lstat looks at the name itself, so a link put in
    // its place does not count as the open file.
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

void removeLeftTemporaries(const QString& dir, const QString& fileName)
{
    const QRegularExpression pattern(tempPattern(fileName));
    // Hidden files are listed because the temporary of a file whose name starts with a dot is
    // hidden as well.
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat st {};
        // The order matters: a live writer holds the lock, so the non-blocking attempt fails and
        // its temporary stays. The name is compared after locking, because by then it may belong
        // to a different file.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            namesOpenFile(path, fd))
            ::unlink(path.constData());
        ::close(fd);
    }
}

// A new temporary beside the file, locked; -1 when none can be made.
int makeTemporary(const QString& dir, const QString& fileName, QByteArray& path)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Only a name already taken or a temporary lost before it was locked leads to another try; any
    // other error, such as a missing folder, gives up at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tag;
        for (int i = 0; i < 6; ++i)
            tag += QLatin1Char(digits[QRandomGenerator::global()->bounded(62)]);
        path = QFile::encodeName(dir + QLatin1Char('/') + fileName + QLatin1Char('~') + tag +
                                 QLatin1String(kTempSuffix));
        // O_EXCL makes sure the file is a new one, so nothing existing is ever written into.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Another write's clean-up may take it between the open and the lock: then try another name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesOpenFile(path, fd))
            return fd;
        ::close(fd);
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    // write may take only part of the bytes, so the loop goes on from what is done. An interrupted
    // call is repeated; a result of 0 counts as failure, which avoids an endless loop.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Replaces the file by the bytes in one step; the old file stays whole on any failure.
bool replaceFile(const QString& file, const QByteArray& bytes)
{
    // A link is followed: the file it names is the one rewritten.
    QFileInfo target(file);
    // The limit of 32 steps ends the loop when links form a ring.
    for (int depth = 0; depth < 32 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    // A rename needs write permission on the folder only, so without this test a read-only file
    // would be replaced.
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        return false;  // a read-only file stays read-only
    const QString dir = target.absolutePath();
    const QString fileName = target.fileName();
    removeLeftTemporaries(dir, fileName);

    QByteArray temp;
    const int fd = makeTemporary(dir, fileName, temp);
    if (fd < 0)
        return false;
    // The file keeps its permissions (as far as this user may set them).
    struct stat old {};
    const QByteArray finalPath = QFile::encodeName(target.absoluteFilePath());
    // When the file does not exist yet, the temporary keeps the mode it was created with.
    if (::stat(finalPath.constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    // The bytes are flushed to disk before the rename, so the final name never points at contents
    // still waiting to be written. Each step runs only when the one before it succeeded.
    const bool ok =
        writeAll(fd, bytes) && ::fsync(fd) == 0 && std::rename(temp.constData(), finalPath.constData()) == 0;
    // The temporary is removed while its lock is still held, before the descriptor is closed.
    if (!ok)
        ::unlink(temp.constData());
    ::close(fd);
    if (ok) {
        // Flushing the folder makes the rename itself last through a power loss. A failure here
        // does not change the result, since the new file is already in place.
        const int dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return ok;
}

bool save(const QString& file, const Lines& lines)
{
    const QByteArray bytes = compose(lines);
    // The comparison uses the composed bytes, so a file with the same lines but bare LF ends is
    // still rewritten.
    if (lines.existed) {
        QFile old(file);
        if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
            return true;  // nothing changes
    }
    return replaceFile(file, bytes);
}

// Index of the section's header, or -1.
qsizetype findSection(const Lines& lines, const QString& section)
{
    // The first match wins: a later section of the same name is not searched, even when the key is
    // missing from the first.
    for (qsizetype i = 0; i < lines.info.size(); ++i)
        if (lines.info[i].kind == Kind::Section && sameName(lines.info[i].name, section))
            return i;
    return -1;
}

// One past the section's last line: the next header or the end.
qsizetype sectionEnd(const Lines& lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.info.size() && lines.info[i].kind != Kind::Section)
        ++i;
    return i;
}

qsizetype findKey(const Lines& lines, qsizetype header, const QString& key)
{
    // The scan starts below the header and stops at the next one, so lines above the first header
    // are never found as keys.
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines.info[i].kind == Kind::Entry && sameName(lines.info[i].name, key))
            return i;
    return -1;
}

// One past the section's last non-blank line.
qsizetype lastContent(const Lines& lines, qsizetype header)
{
    // With a header at 0, a key at 1 and blank lines at 2 and 3, this gives 2, so a new key goes
    // above the blank lines. A section without content gives header + 1.
    qsizetype end = sectionEnd(lines, header);
    while (end > header + 1 && lines.info[end - 1].kind == Kind::Blank)
        --end;
    return end;
}

void insertLine(Lines& lines, qsizetype at, const QByteArray& raw)
{
    lines.raw.insert(at, raw);
    lines.info.insert(at, classify(raw));
}

void appendLine(Lines& lines, const QByteArray& raw) { insertLine(lines, lines.raw.size(), raw); }

// Removes from the file the lines [first, end) that range(lines, header) gives
// for the section; true without a change when the section is missing or
// first is -1.
template <class Range>
bool removeInSection(const QString& file, const QString& section, Range range)
{
    Lines lines;
    if (!load(file, lines))
        return false;
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return true;
    // The range is half-open, and its positions are valid only for the lists as just loaded.
    const auto [first, end] = range(lines, header);
    if (first < 0)
        return true;
    lines.raw.remove(first, end - first);
    lines.info.remove(first, end - first);
    return save(file, lines);
}

QByteArray headerLine(const QString& section)
{
    return cp932::encode(QLatin1Char('[') + oneLine(section) + QLatin1Char(']'));
}

// Cuts a list of texts to a buffer that holds each one followed by NUL, and one
// more NUL at the end.
QStringList fitToBuffer(const QStringList& items, int bufferBytes)
{
    QStringList out;
    // Two bytes are set aside for the NUL after the last item and the closing one. With 10 bytes
    // the limit is 8: "a=1" uses 3, and "bb=22" would need 1 + 5 more, so it is cut to the 4 bytes
    // left, "bb=2".
    const int limit = bufferBytes - 2;
    int used = 0;
    for (const QString& item : items) {
        const int sep = out.isEmpty() ? 0 : 1;
        const int width = cp932::encode(item).size();
        if (used + sep + width <= limit) {
            out.append(item);
            used += sep + width;
            continue;
        }
        const int room = limit - used - sep;
        if (room > 0) {
            const QString cut = cp932::leftBytes(item, room);
            if (!cut.isEmpty())
                out.append(cut);
        }
        // Nothing after the first item that does not fit is tried, even if a shorter one would.
        break;
    }
    return out;
}

}  // namespace

bool findValue(const QString& file, const QString& section, const QString& key, QString* value)
{
    Lines lines;
    if (key.isEmpty() || !load(file, lines))
        return false;
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return false;
    const qsizetype at = findKey(lines, header, key);
    if (at < 0)
        return false;
    // value may be null to ask only whether the key exists; it is left alone when the result is
    // false.
    if (value)
        *value = unquote(lines.info[at].value);
    return true;
}

QString readString(const QString& file, const QString& section, const QString& key, const QString& def,
                   int bufferBytes)
{
    QString result;
    if (!findValue(file, section, key, &result)) {
        // The default loses its trailing blanks, as the system's reader treats it.
        result = def;
        // Only spaces are cut here, not tabs, and quotes in the default stay, unlike those of a
        // stored value.
        while (result.endsWith(QLatin1Char(' ')))
            result.chop(1);
    }
    return cp932::leftBytes(result, bufferBytes - 1);
}

bool writeString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (key.isEmpty())
        return false;
    Lines lines;
    if (!load(file, lines))
        return false;
    const QByteArray valueBytes = cp932::encode(oneLine(value));
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        appendLine(lines, headerLine(section));
        appendLine(lines, cp932::encode(oneLine(key) + QLatin1Char('=')) + valueBytes);
        return save(file, lines);
    }
    const qsizetype at = findKey(lines, header, key);
    if (at >= 0) {
        // The line keeps everything up to its "=" (the key as the file spells it).
        const QByteArray& raw = lines.raw[at];
        // The search in raw bytes is sound because the second byte of a code page 932 character is
        // 0x40 or higher and cannot be "=". Writing 20 over "  Width = 10" gives "  Width =20"; a
        // line with only the key gains its "=".
        const qsizetype eq = raw.indexOf('=');
        QByteArray replaced = eq >= 0 ? raw.left(eq + 1) : raw.trimmed() + '=';
        replaced += valueBytes;
        lines.raw[at] = replaced;
        lines.info[at] = classify(replaced);
    } else {
        insertLine(lines, lastContent(lines, header), cp932::encode(oneLine(key) + QLatin1Char('=')) + valueBytes);
    }
    return save(file, lines);
}

bool deleteKey(const QString& file, const QString& section, const QString& key)
{
    return removeInSection(file, section, [&key](const Lines& lines, qsizetype header) {
        // A missing key gives the pair -1 and 0, which removeInSection takes as nothing to do.
        const qsizetype at = findKey(lines, header, key);
        return std::pair{at, at + 1};
    });
}

bool deleteSection(const QString& file, const QString& section)
{
    return removeInSection(file, section, [](const Lines& lines, qsizetype header) {
        // Everything up to the next header goes, including comments and the blank lines that
        // separated the two.
        return std::pair{header, sectionEnd(lines, header)};
    });
}

QStringList readSection(const QString& file, const QString& section, int bufferBytes, bool* found)
{
    if (found)
        *found = false;
    Lines lines;
    if (!load(file, lines))
        return {};
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return {};
    // Set before any line is read, so an empty section can be told from a missing one.
    if (found)
        *found = true;
    QStringList out;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const LineInfo& info = lines.info[i];
        if (info.kind != Kind::Entry)
            continue;
        // Built from the parsed parts: "Width = 10" comes back as "Width=10", and quotes around a
        // value stay.
        out.append(info.hasEquals ? info.name + QLatin1Char('=') + info.value : info.name);
    }
    return fitToBuffer(out, bufferBytes);
}

QHash<QString, QStringList> readAllSections(const QString& file, int bufferBytes)
{
    QHash<QString, QStringList> out;
    Lines lines;
    if (!load(file, lines))
        return out;
    for (qsizetype header = 0; header < lines.info.size(); ++header) {
        if (lines.info[header].kind != Kind::Section)
            continue;
        const QString name = lines.info[header].name.toLower();
        // Skipping a repeated header also skips its lines, because the outer loop acts on headers
        // only.
        if (out.contains(name))
            continue;
        QStringList section;
        const qsizetype end = sectionEnd(lines, header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const LineInfo& info = lines.info[i];
            if (info.kind == Kind::Entry)
                section.append(info.hasEquals ? info.name + QLatin1Char('=') + info.value : info.name);
        }
        out.insert(name, fitToBuffer(section, bufferBytes));
    }
    return out;
}

bool writeSection(const QString& file, const QString& section, const QStringList& newLines)
{
    Lines lines;
    if (!load(file, lines))
        return false;
    qsizetype header = findSection(lines, section);
    if (header < 0) {
        appendLine(lines, headerLine(section));
        header = lines.raw.size() - 1;
    }
    // Old comments are replaced along with the entries; only the blank lines at the section's end
    // remain.
    const qsizetype end = lastContent(lines, header);
    lines.raw.remove(header + 1, end - header - 1);
    lines.info.remove(header + 1, end - header - 1);
    qsizetype at = header + 1;
    for (const QString& l : newLines) {
        const QString text = oneLine(l);
        // An empty text is skipped, so at moves on only for lines really inserted and the order of
        // the list is kept.
        if (text.isEmpty())
            continue;
        insertLine(lines, at++, cp932::encode(text));
    }
    return save(file, lines);
}

QStringList sectionNames(const QString& file, int bufferBytes)
{
    Lines lines;
    if (!load(file, lines))
        return {};
    QStringList names;
    for (const LineInfo& info : lines.info) {
        if (info.kind != Kind::Section)
            continue;
        if (!names.contains(info.name, Qt::CaseInsensitive))
            names.append(info.name);
    }
    return fitToBuffer(names, bufferBytes);
}

}  // namespace profile
