#pragma once

// Packs named contents into an archive through the program's own writer, for
// tests and benchmarks that need a good archive (crafted or unsafe headers
// come from LhaCraft.h).

#include "platform/lha/LhaWriter.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace lha_pack {

inline bool writeArchive(const QString& path, const std::vector<std::pair<QString, QByteArray>>& members)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    std::vector<lha::ArchiveFile> files;
    for (const auto& [name, bytes] : members) {
        const QString source = dir.filePath(QString::number(files.size()));
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        files.push_back({source, name});
    }
    return lha::archiveFiles(files, path).done();
}

}  // namespace lha_pack
