#pragma once

#include <QString>
#include <QStringList>

// One record line of a public land-price file, as listed: the line itself
// and what the list shows of it. The line is split again when it is written.
struct KoukiRecord {
    QString line;       // the data line, without its line end
    int lineNo = 0;     // 1-based line of the file
    QString part1;      // field [4]
    double part2 = 0;   // field [5] as a number
    double part3 = 0;   // field [6] as a number
    QString location;   // field [7]
    QString priceDate;  // field [41] as given
    QString date;       // field [41] as "yyyy/mm/dd"; "" when it is no such date

    QStringList fields() const { return line.split(QLatin1Char(',')); }
    QString pointNo() const;
    // Field [41] as "yyyy/mm/dd"; the text as given when it is no such date.
    QString priceDateText() const { return date.isEmpty() ? priceDate : date; }
};

namespace Kouki {
// A number in its shortest decimal text: 12 for 12.0, 1.2 for 1.2.
QString NumberText(double v);
// part 1, "-", part 2, "-", part 3.
QString PointNo(const QString& part1, double part2, double part3);
// A four-digit year, a month and a day separated by "/", as the zero-padded
// "yyyy/mm/dd"; "" for any other text or an impossible date.
QString NormalDate(const QString& text);
}  // namespace Kouki

// A public land-price file (Kouji.TXT, Kijun.TXT), read whole in code page
// 932: line 1 names the kind in its field [3], line 2 is passed over, every
// further line is a record whose fields are separated by "," without quoting.
class KoukiFile {
public:
    enum class Header { Ok, Empty, OtherKind };

    // Raises vb::VbError 53 when the file is missing, 57 when it cannot be read.
    static KoukiFile Read(const QString& path);
    static KoukiFile FromBytes(const QByteArray& bytes);

    Header CheckHeader(int kind) const;
    int RecordCount() const;
    // Record i (0-based). A line too short for the list's fields (up to
    // [41]) raises vb::VbError 9, as reading a missing field does.
    KoukiRecord Record(int i) const;

private:
    QStringList lines_;
};
