/*
 * Reads a land-price file into memory as decoded lines and hands out its records by index. Reading
 * a record does not look at the header, so a caller checks the kind first. A record keeps its raw
 * line, which is split again when the row is filled, next to the few parsed values that the list
 * and the key need.
 */
#include "transfer/kouki/KoukiFile.h"

#include "transfer/kouki/KoukiKind.h"

#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

#include <cmath>

namespace {
constexpr int kKoukiHeaderLines = 2;
constexpr int kKoukiListedFields = 42;  // fields [0] to [41]
}  // namespace

QString Kouki::NumberText(double v)
{
    // Whole numbers below 15 digits read the same as CStr makes them, without
    // its general form; a point number and a key take two or three of them.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return vb::CStr(v);
}

QString Kouki::PointNo(const QString& part1, double part2, double part3)
{
    return part1 % QLatin1Char('-') % NumberText(part2) % QLatin1Char('-') % NumberText(part3);
}

QString Kouki::NormalDate(const QString& text)
{
    const QStringList p = text.split(QLatin1Char('/'));
    // The year needs exactly four characters, while month and day may be shorter: "2020/1/5"
    // becomes "2020/01/05", and "2021/2/29" fails the calendar check below.
    if (p.size() != 3 || p[0].size() != 4)
        return {};
    int v[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The length limit keeps each number at 9999 or less, so the sum cannot overflow.
        if (p[i].isEmpty() || p[i].size() > 4)
            return {};
        for (QChar c : p[i]) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
            v[i] = v[i] * 10 + (c.unicode() - '0');
        }
    }
    if (!QDate(v[0], v[1], v[2]).isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(v[0], 4, 10, QLatin1Char('0')).arg(v[1], 2, 10, QLatin1Char('0')).arg(v[2], 2, 10, QLatin1Char('0'));
}

QString KoukiRecord::pointNo() const
{
    return Kouki::PointNo(part1, part2, part3);
}

KoukiFile KoukiFile::Read(const QString& path)
{
    QFile f(path);
    // A folder of that name also raises 53.
    if (!QFileInfo(path).isFile())
        vb::raise(53);
    if (!f.open(QIODevice::ReadOnly))
        vb::raise(57);
    const QByteArray bytes = f.readAll();
    // readAll reports no failure by itself and may return part of the file, so the error state is
    // asked.
    if (f.error() != QFileDevice::NoError)
        vb::raise(57);
    return FromBytes(bytes);
}

KoukiFile KoukiFile::FromBytes(const QByteArray& bytes)
{
    KoukiFile file;
    file.lines_ = cp932::decode(bytes).split(QLatin1Char('\n'));
    // The line end of the last line opens no further line.
    if (!file.lines_.isEmpty() && file.lines_.last().isEmpty())
        file.lines_.removeLast();
    // Lines ending in CR LF and in LF alone both come out without their line end.
    for (QString& l : file.lines_)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return file;
}

KoukiFile::Header KoukiFile::CheckHeader(int kind) const
{
    if (lines_.isEmpty() || lines_.first().isEmpty())
        return Header::Empty;
    const QStringList f = lines_.first().split(QLatin1Char(','));
    if (f.size() < 4 || f[3] != QString::fromUtf8(KoukiKindOf(kind).word))
        return Header::OtherKind;
    return Header::Ok;
}

int KoukiFile::RecordCount() const
{
    // A blank line among the records still counts; Record raises for it.
    return lines_.size() > kKoukiHeaderLines ? int(lines_.size()) - kKoukiHeaderLines : 0;
}

KoukiRecord KoukiFile::Record(int i) const
{
    KoukiRecord r;
    r.lineNo = i + kKoukiHeaderLines + 1;
    r.line = lines_.at(i + kKoukiHeaderLines);
    const QStringList f = r.fields();
    if (f.size() < kKoukiListedFields)
        vb::raise(vb::ErrSubscript);
    r.part1 = f[4];
    r.part2 = vb::Val(f[5]);
    r.part3 = vb::Val(f[6]);
    r.location = f[7];
    r.priceDate = f[41];
    // A bad date does not fail here: the date stays empty, the list can show the text as given,
    // and the import raises 13.
    r.date = Kouki::NormalDate(r.priceDate);
    return r;
}
