#pragma once

#include <QByteArray>
#include <QString>

// A file read or written byte for byte whose every failure raises
// vb::VbError with the run time's number (53 not found, 61 disk full, 70
// refused, 57 device error, 71 the medium is not set or has gone), so the
// archive sets' retry box can name it and the user can change the disk.
class RawFile {
public:
    enum class Mode { Read, Write };  // Write creates or empties the file

    RawFile(const QString& path, Mode mode);
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // Up to `max` bytes; fewer only at the end of the file.
    qint64 read(char* data, qint64 max);
    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    qint64 size() const;
    // To the medium itself, so a disk taken out after the next prompt holds its file.
    void sync();
    void close();

    // Copies a file over the target (a file of that name is replaced); with
    // `sync` the copy is on the medium when this returns.
    static void copy(const QString& from, const QString& to, bool sync = false);
    // Deletes a file; a missing one is no failure.
    static void remove(const QString& path);
    // The length of an existing file.
    static qint64 lengthOf(const QString& path);
    // The run time's number for a system error on the path.
    static int errorNumber(int systemError, const QString& path);
    [[noreturn]] static void raise(int systemError, const QString& path);

private:
    QString path_;
    int fd_ = -1;
};
