#pragma once

#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class TableRecord;
namespace dao {
class Database;
}

// One record row of a report screen, keyed through the index "F_LINK_CODE"
// by (report, node): the whole row is read, and a save writes the screen's
// own columns only, so the columns other screens keep (Null as well as "")
// stay exactly as stored. Without widgets; failures raise.
class ScreenRow {
public:
    using RecordFactory = std::function<std::unique_ptr<TableRecord>()>;
    using FirstRow = std::function<void(TableRecord&)>;

    // `columns` are the screen's columns of the factory's record; `firstRow`
    // makes a cleared record the row a first save adds (none: the defaults).
    ScreenRow(RecordFactory factory, const QStringList& columns, FirstRow firstRow = {});
    ~ScreenRow();
    ScreenRow(ScreenRow&&) noexcept;
    ScreenRow& operator=(ScreenRow&&) noexcept;

    const QStringList& Columns() const { return columns_; }
    bool Owns(const QString& column) const { return columns_.contains(column); }

    // Every column at the record's default.
    void Clear();
    // Reads the row of (report, node); report 0 reads nothing. False, with
    // the defaults, when the row is missing.
    bool Load(dao::Database& db, std::int32_t report, std::int32_t node);
    // Writes the screen's columns into the row of (report, node): an existing
    // row is updated in those columns alone; a missing one is added as the
    // first row (the record's defaults, or what `firstRow` makes them) with
    // the next free F_CODE. The caller holds the
    // transaction. Nothing happens when report is 0 (false).
    bool Save(dao::Database& db, std::int32_t report, std::int32_t node) const;

    // A column as loaded or set (converting get: numbers as doubles, Null text "").
    vb::Variant Value(const QString& column) const;
    QString Text(const QString& column) const;
    double Number(const QString& column) const;
    // Sets one of the screen's columns (others are ignored), converted to the
    // column's type: whole-number columns take the value rounded.
    void SetText(const QString& column, const QString& text);
    void SetNumber(const QString& column, double value);

    // The column's type name ("String", "Long", ...), its text length (0 for
    // memo and numbers).
    QString ColType(const QString& column) const;
    int TextLength(const QString& column) const;
    bool IsNumberColumn(const QString& column) const;

private:
    vb::Variant typed(const QString& column, double value) const;

    RecordFactory factory_;
    FirstRow firstRow_;
    QStringList columns_;
    std::unique_ptr<TableRecord> rec_;
};
