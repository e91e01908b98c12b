#pragma once

#include "platform/jet/JetSchema.h"
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace jet {

// A file that cannot be read as a Jet database, or a table or row in it that
// cannot be read (a damaged page, a value past its page).
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Reads the user tables of a Jet 3 or Jet 4 file, one table at a time and one
// row at a time: a table is never held whole. The file is opened read-only
// and never written. Failures raise ReadError.
//
// Values: Boolean, Byte, Integer, Long, Currency (exact), Single, Double and
// Date as the run time's types; Text and Memo as texts (Jet 4 stores Unicode,
// compressed or not; Jet 3 stores bytes in a code page, which the caller
// names); Replication IDs as their "{...}" text; Decimal as Double. Binary and
// OLE values are Null in the row and read through bytes().
class Reader {
public:
    // jet3CodePage: an iconv name ("CP932" for the program's own files).
    explicit Reader(const QString& path, const QByteArray& jet3CodePage = QByteArrayLiteral("CP932"));
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    int jetVersion() const;             // 3 or 4
    QStringList tableNames() const;     // user tables in catalogue order; system tables are skipped

    // Starts reading a table; its columns and indexes are then known.
    void openTable(const QString& name);
    const std::vector<Column>& columns() const;
    const std::vector<Index>& indexes() const;
    long long declaredRowCount() const;  // as the table's definition states it

    // The next row into row(); false at the end. A table whose rows run out
    // before its stated count raises (a damaged page).
    bool next();
    const std::vector<vb::Variant>& row() const;
    // A Binary or OLE value of the current row; empty for Null.
    QByteArray bytes(int column) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace jet
