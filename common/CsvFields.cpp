/*
 * Turns fields into one line of comma-separated text and such a line back into fields, undoing the
 * quoting that CsvField adds.
 */
#include "common/CsvFields.h"

QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString JoinCsvFields(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << CsvField(f);
    return out.join(QLatin1Char(','));
}

bool SplitCsvLine(const QString& line, QStringList& fields)
{
    fields.clear();
    QString field;
    int i = 0;
    const int n = int(line.size());
    for (;;) {
        field.clear();
        // A quote opens a quoted field only as its first character; further on in a plain field it
        // is ordinary text.
        if (i < n && line.at(i) == u'"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return false;
                if (line.at(i) == u'"') {
                    // Two quotes in a row stand for one quote in the value; a single one closes
                    // the field.
                    if (i + 1 < n && line.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line.at(i++);
            }
            if (i < n && line.at(i) != u',')
                return false;
        } else {
            while (i < n && line.at(i) != u',')
                field += line.at(i++);
        }
        fields << field;
        // A comma at the end leads to one more pass with nothing left, so "a," gives "a" and "",
        // and an empty line gives one empty field.
        if (i >= n)
            return true;
        ++i;  // the comma
    }
}
