#pragma once

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <utility>

// Marks a folder tree read-only (no write permission for anyone, which the
// program respects also as root) for the object's lifetime, then writable
// again so that the temporary folder can be removed.
class ReadOnlyTree {
public:
    explicit ReadOnlyTree(QString root) : root_(std::move(root)) { mark(false); }
    ~ReadOnlyTree() { mark(true); }
    ReadOnlyTree(const ReadOnlyTree&) = delete;
    ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;

    // Every entry under the tree with its size, modification time and
    // permissions: an unchanged snapshot means nothing was written there.
    static QStringList snapshot(const QString& root)
    {
        QStringList out;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo& f = it.fileInfo();
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(f.filePath())
                       .arg(f.size())
                       .arg(f.lastModified().toMSecsSinceEpoch())
                       .arg(int(f.permissions()), 0, 16);
        }
        out.sort();
        return out;
    }

private:
    void mark(bool writable)
    {
        const auto read = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto exec = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        const auto write = writable ? QFileDevice::WriteOwner | QFileDevice::WriteUser : QFileDevice::Permissions();
        // Folders first when opening up, last when closing, so the walk can always enter them.
        QStringList folders{root_};
        QDirIterator it(root_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        if (writable)
            QFile::setPermissions(root_, read | exec | write);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo& f = it.fileInfo();
            if (f.isDir())
                folders << path;
            else
                QFile::setPermissions(path, read | write | (f.isExecutable() ? exec : QFileDevice::Permissions()));
            if (writable && f.isDir())
                QFile::setPermissions(path, read | exec | write);
        }
        if (!writable) {
            for (auto i = folders.size(); i-- > 0;)
                QFile::setPermissions(folders[i], read | exec);
        }
    }

    QString root_;
};
