#pragma once

#include <QString>
#include <QStringList>

// Fields of one line of comma-separated text. A field that holds ",", a
// double quote or a line break is written between double quotes, its quotes
// doubled; every other field is written as it is, so plain lines stay plain.
QString CsvField(const QString& text);
QString JoinCsvFields(const QStringList& fields);
// The fields of a line; false when a quoted field is not closed or a closing
// quote is followed by anything but "," or the end.
bool SplitCsvLine(const QString& line, QStringList& fields);
