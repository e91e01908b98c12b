#include "transfer/kouki/KoukiFile.h"

#include "transfer/kouki/KoukiKind.h"

#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kKoukiHeaderLines = 2;
constexpr int kKoukiListedFields = 42;  // fields [0] to [41]
}  // namespace

QString Kouki::NumberText(double v)
{
    return vb::CStr(v);
}

QString Kouki::PointNo(const QString& part1, double part2, double part3)
{
    return part1 + QLatin1Char('-') + NumberText(part2) + QLatin1Char('-') + NumberText(part3);
}

QString Kouki::NormalDate(const QString& text)
{
    const QStringList p = text.split(QLatin1Char('/'));
    if (p.size() != 3 || p[0].size() != 4)
        return {};
    bool ok[3] = {};
    const int y = p[0].toInt(&ok[0]);
    const int m = p[1].toInt(&ok[1]);
    const int d = p[2].toInt(&ok[2]);
    // toInt takes a sign and blanks; the date's parts are plain digits.
    for (const QString& s : p)
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
    if (!ok[0] || !ok[1] || !ok[2] || p[1].isEmpty() || p[2].isEmpty() || !QDate(y, m, d).isValid())
        return {};
    return QDate(y, m, d).toString(QStringLiteral("yyyy/MM/dd"));
}

QString KoukiRecord::pointNo() const
{
    return Kouki::PointNo(part1, part2, part3);
}

QString KoukiRecord::priceDateText() const
{
    const QString d = Kouki::NormalDate(priceDate);
    return d.isEmpty() ? priceDate : d;
}

KoukiFile KoukiFile::Read(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile())
        vb::raise(53);
    if (!f.open(QIODevice::ReadOnly))
        vb::raise(57);
    const QByteArray bytes = f.readAll();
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
    return r;
}
