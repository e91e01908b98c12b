#pragma once

#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
}

// The answers of one quick-input dialog in the property's T_KANI row: the
// dialog's own columns only, so that the dialogs sharing the row keep each
// other's answers. Without widgets; failures raise to the window, which shows
// them once.
class QuickInputKani {
public:
    // The dialog's columns as ClsTKani lists them for the window name; a name
    // the record does not know gives no columns.
    explicit QuickInputKani(const QString& formName);
    // An explicit column list (names of ClsTKani columns).
    explicit QuickInputKani(const QStringList& columns);

    const QStringList& Columns() const { return columns_; }

    // Empties every answer: texts "", numbers 0.
    void Clear();
    // Reads the row of (report, node); report 0 reads nothing. A missing row
    // leaves every answer empty (false). A failing read raises.
    bool Load(dao::Database& db, std::int32_t report, std::int32_t node);
    // Writes the answers into the row of (report, node) and stamps the report's
    // update time, in one transaction: an existing row is read whole first and
    // only the dialog's columns change; a missing row is added under the next
    // free F_CODE. Nothing happens when either code is 0 (false).
    bool Save(dao::Database& db, std::int32_t report, std::int32_t node) const;

    // A text column's answer ("" when unset).
    QString Text(const QString& column) const;
    // A numeric column's answer (0 when unset).
    double Number(const QString& column) const;
    void SetText(const QString& column, const QString& text);
    void SetNumber(const QString& column, double value);
    // True for a numeric column of the record.
    static bool IsNumberColumn(const QString& column);

private:
    QStringList columns_;
    QHash<QString, vb::Variant> values_;
};
