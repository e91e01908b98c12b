/*
 * Writes and reads the line protocol between the conversion helper and the program that started
 * it. The helper sends head() first, a step() line before each step and result() at the end;
 * parse() turns the collected bytes back into the last step and a result. It stops at the first
 * line it cannot read but keeps what came before, so where() can place a failure even in a broken
 * answer.
 */
#include "transfer/legacy/JetConverterAnswer.h"

#include <QList>

namespace {

// Blanks, newlines and percent signs become codes, so a name cannot break the splitting into lines
// and fields: "T A" travels as "T%20A".
QByteArray encoded(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

QString decoded(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// Used for writing and for reading, so the two sides cannot come to differ in a word.
const char* stepWord(JetStep step)
{
    switch (step) {
    case JetStep::Catalogue: return "catalogue";
    case JetStep::Definition: return "definition";
    case JetStep::Rows: return "rows";
    }
    return "catalogue";
}

// One line into `read`; false when it is none.
bool readLine(const QList<QByteArray>& f, JetConverterAnswer::Read& read)
{
    if (f.size() == 2 && f[0] == "log") {
        read.result.log << decoded(f[1]);
        return true;
    }
    if (f[0] == "step") {
        for (JetStep s : {JetStep::Catalogue, JetStep::Definition, JetStep::Rows}) {
            // The field count belongs to the step: "step catalogue" has two fields, "step rows
            // T_A" has three. A known word with the wrong count ends as an unreadable line.
            if (f.value(1) != stepWord(s) || f.size() != (s == JetStep::Catalogue ? 2 : 3))
                continue;
            read.stepped = true;
            read.step = s;
            read.table = s == JetStep::Catalogue ? QString() : decoded(f[2]);
            return true;
        }
        return false;
    }
    bool ok = false;
    // value(1) gives an empty array when the field is missing, which fails as a number and not as
    // an index out of range.
    const long long rows = f.value(1).toLongLong(&ok);
    if (f.size() != 3 || !ok || rows < 0)
        return false;
    if (f[0] == "table")
        read.result.catalogue.push_back({decoded(f[2]), rows});
    else if (f[0] == "count")
        read.result.counts.push_back({decoded(f[2]), rows});
    else
        return false;
    return true;
}

}  // namespace

QByteArray JetConverterAnswer::head()
{
    return QByteArrayLiteral("QSJET 1\n");
}

QByteArray JetConverterAnswer::step(JetStep step, const QString& table)
{
    QByteArray line = QByteArrayLiteral("step ") + stepWord(step);
    if (step != JetStep::Catalogue)
        line += ' ' + encoded(table);
    return line + '\n';
}

QByteArray JetConverterAnswer::result(const LegacyConvertResult& result)
{
    QByteArray out;
    for (const LegacyConvertResult::TableCount& t : result.catalogue)
        out += "table " + QByteArray::number(t.rows) + ' ' + encoded(t.table) + '\n';
    for (const LegacyConvertResult::TableCount& t : result.counts)
        out += "count " + QByteArray::number(t.rows) + ' ' + encoded(t.table) + '\n';
    for (const QString& line : result.log)
        out += "log " + encoded(line) + '\n';
    return out;
}

JetConverterAnswer::Read JetConverterAnswer::parse(const QByteArray& answer)
{
    Read read;
    // An answer ending in a newline yields one empty piece more: "QSJET 1\nlog a\n" splits into
    // three.
    const QList<QByteArray> lines = answer.split('\n');
    if (lines.first() != "QSJET 1") {
        read.badLine = 1;
        return read;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The line after the last newline: empty for an answer that ended whole.
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        if (!readLine(lines[i].split(' '), read)) {
            read.badLine = int(i + 1);
            return read;
        }
    }
    read.whole = true;
    return read;
}

QString JetConverterAnswer::where(const Read& read)
{
    if (!read.stepped)
        return QStringLiteral("変換を始める前に");
    switch (read.step) {
    case JetStep::Catalogue: return QStringLiteral("テーブル一覧を読む途中で");
    case JetStep::Definition: return QStringLiteral("テーブル %1 の定義を読む途中で").arg(read.table);
    case JetStep::Rows: return QStringLiteral("テーブル %1 の行を移す途中で").arg(read.table);
    }
    return {};
}
