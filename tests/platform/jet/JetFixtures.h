#pragma once

// The public Jet samples and mdb-export's reading of them, shared by the
// reader's and the conversion's tests.

#include "platform/vb/Variant.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

namespace jet_fixtures {

// A sample's path, or empty when it is absent (the test then skips). The
// folder is ../shared/fixtures/jet from the project's root, or $QS_JET_FIXTURES.
inline QString samplePath(const QString& name)
{
    QString folder = qEnvironmentVariable("QS_JET_FIXTURES");
    if (folder.isEmpty())
        folder = QStringLiteral(QS_JET_FIXTURES);
    const QString path = folder + QLatin1Char('/') + name;
    return QFileInfo::exists(path) ? path : QString();
}

#define SKIP_WITHOUT_SAMPLE(path, name)                                                                   \
    const QString path = jet_fixtures::samplePath(QStringLiteral(name));                                  \
    if (path.isEmpty())                                                                                   \
    GTEST_SKIP() << "the public Jet sample " name " is absent (../shared/fixtures/jet or $QS_JET_FIXTURES)"

// The first `bytes` of a sample written to `to` (a damaged copy); false when
// either file cannot be used.
inline bool truncatedCopy(const QString& sample, qint64 bytes, const QString& to)
{
    QFile in(sample);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    return out.write(in.read(bytes)) == bytes;
}

// A file's contents as a digest, to show it unchanged; empty when unreadable.
inline QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

constexpr char kNull = '\x1d';

// mdb-export's rows of a table: fields split, Null as kNull alone, dates as
// "yyyy-MM-dd hh:mm:ss", binary values left out.
inline std::vector<QStringList> exportRows(const QString& path, const QString& table, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("mdb-export"),
            {QStringLiteral("-H"), QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\x1f"),
             QStringLiteral("-R"), QStringLiteral("\x1e"), QStringLiteral("-0"), QString(QLatin1Char(kNull)),
             QStringLiteral("-b"), QStringLiteral("strip"), QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
             path, table});
    std::vector<QStringList> rows;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QStringLiteral("mdb-export failed: ") + QString::fromUtf8(p.readAllStandardError());
        return rows;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split(QLatin1Char('\x1e'), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char('\x1f')));
    return rows;
}

// A date serial as strftime's "%Y-%m-%d %H:%M:%S" of mdb-export.
inline QString dateText(double serial)
{
    const double days = std::trunc(serial);
    const long long secs = std::llround(std::fabs(serial - days) * 86400.0);
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    return d.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" %1:%2:%3")
               .arg(secs / 3600, 2, 10, QLatin1Char('0'))
               .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

// Empty when the value reads as mdb-export printed it; otherwise what differs.
// mdb-export cannot print dates before 1900 or after 9999 ("1900-01-00"):
// those are passed over here and checked by the tests themselves.
inline QString differs(const vb::Variant& v, const QString& exported)
{
    const bool exportedNull = exported == QString(QLatin1Char(kNull));
    if (v.isNull())
        return exportedNull ? QString() : QStringLiteral("Null, mdb-export '%1'").arg(exported);
    if (v.isText() && v.stringValue().isEmpty() && exportedNull)
        return QString();  // mdb-export prints an empty text as Null
    if (exportedNull)
        return QStringLiteral("'%1', mdb-export Null").arg(v.toString());
    switch (v.type()) {
    case vb::VarType::Boolean:
        return exported == (v.boolValue() ? QStringLiteral("1") : QStringLiteral("0"))
                   ? QString()
                   : QStringLiteral("boolean %1, mdb-export %2").arg(v.boolValue()).arg(exported);
    case vb::VarType::Currency: {
        const qint64 s = v.currencyValue().scaled;
        const QString text = QStringLiteral("%1%2.%3")
                                 .arg(s < 0 ? QStringLiteral("-") : QString())
                                 .arg(std::llabs(s) / 10000)
                                 .arg(std::llabs(s) % 10000, 4, 10, QLatin1Char('0'));
        return text == exported ? QString() : QStringLiteral("currency %1, mdb-export %2").arg(text, exported);
    }
    case vb::VarType::Date: {
        if (exported.startsWith(QStringLiteral("1900-01-00")))
            return QString();
        const QString text = dateText(v.doubleValue());
        return text == exported ? QString() : QStringLiteral("date %1, mdb-export %2").arg(text, exported);
    }
    case vb::VarType::String:
        return v.stringValue() == exported ? QString()
                                           : QStringLiteral("text '%1', mdb-export '%2'").arg(v.stringValue(), exported);
    default: {
        bool ok = false;
        const double e = exported.toDouble(&ok);
        const double d = v.toDouble();
        const double tolerance = v.type() == vb::VarType::Single ? 1e-6 * std::max(1.0, std::fabs(e)) : 1e-9;
        return ok && std::fabs(e - d) <= tolerance ? QString()
                                                   : QStringLiteral("number %1, mdb-export %2").arg(d).arg(exported);
    }
    }
}

}  // namespace jet_fixtures
