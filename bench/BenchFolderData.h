#pragma once

// A generated data folder for the archive benchmarks: a mix of report
// databases, code page 932 texts and incompressible picture-like files.

#include "platform/text/Cp932.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace bench_folder {

// Database-like pages: fixed-width records of codes, amounts and names, zero-filled slack.
inline QByteArray databaseBytes(qint64 size, QRandomGenerator& rng)
{
    static const QByteArray names[] = {cp932::encode(QStringLiteral("東京都千代田区")),
                                       cp932::encode(QStringLiteral("宅地")), cp932::encode(QStringLiteral("木造")),
                                       cp932::encode(QStringLiteral("居宅")), QByteArray("F_KAKAKU")};
    QByteArray b;
    b.reserve(size);
    while (b.size() < size) {
        QByteArray page;
        while (page.size() < 3000) {
            page += QByteArray::number(rng.bounded(100000));
            page += '\0';
            page += names[rng.bounded(5)];
            page += QByteArray::number(rng.bounded(2000), 'f', 0).rightJustified(8, ' ');
            page += QByteArray(int(rng.bounded(12)), '\0');
        }
        page += QByteArray(4096 - page.size(), '\0');
        b += page;
    }
    b.truncate(size);
    return b;
}

inline QByteArray textBytes(qint64 size, QRandomGenerator& rng)
{
    static const QString words[] = {QStringLiteral("本件土地は、"), QStringLiteral("最有効使用"),
                                    QStringLiteral("標準画地"), QStringLiteral("比準価格"), QStringLiteral("１㎡当たり"),
                                    QStringLiteral("円"), QStringLiteral("である。\r\n"), QStringLiteral("、")};
    QString t;
    while (t.size() * 2 < size) {
        t += words[rng.bounded(8)];
        if (rng.bounded(4) == 0)
            t += QString::number(rng.bounded(1000000));
    }
    QByteArray b = cp932::encode(t);
    b.truncate(size);
    return b;
}

inline QByteArray pictureBytes(qint64 size, QRandomGenerator& rng)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i + 4 <= size; i += 4) {
        const quint32 v = rng.generate();
        std::memcpy(b.data() + i, &v, 4);
    }
    return b;
}

// The folder's size in MB: the first argument, else the environment
// variable, else the fallback.
inline qint64 megabytesWanted(int argc, char** argv, const char* variable, qint64 fallback)
{
    qint64 mb = qEnvironmentVariableIntValue(variable);
    if (argc > 1)
        mb = QByteArray(argv[1]).toLongLong();
    return mb > 0 ? mb : fallback;
}

// Fills the folder ("/" not at its end) with about `total` bytes: 45%
// databases, 25% texts, 30% pictures, in files of 64 KB to 4 MB. Gives the
// names written, or an empty list when a file cannot be written.
inline QStringList makeFolder(const QString& folder, qint64 total, qint64* made)
{
    QRandomGenerator rng(2024);
    QStringList names;
    *made = 0;
    for (int i = 0; *made < total; ++i) {
        const qint64 size = std::min<qint64>(total - *made, 64 * 1024 + qint64(rng.bounded(4 * 1024 * 1024)));
        const int kind = int(rng.bounded(100));
        QString name;
        QByteArray bytes;
        if (kind < 45) {
            name = QStringLiteral("QsHyoka%1.mdb").arg(i);
            bytes = databaseBytes(size, rng);
        } else if (kind < 70) {
            name = QStringLiteral("文書%1.txt").arg(i);
            bytes = textBytes(size, rng);
        } else {
            name = QStringLiteral("PIC%1.jpg").arg(i);
            bytes = pictureBytes(size, rng);
        }
        QFile f(folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        *made += bytes.size();
        names << name;
    }
    return names;
}

}  // namespace bench_folder
