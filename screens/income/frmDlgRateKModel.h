#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace dao {
class Database;
}

// The yield build-up without widgets: the nine component rows of one kind of
// yield of a node (F_KBN 0 還元利回り, 1 粗利回り, 2 最終利回り), kept in
// T_RATE_ROW and shared by every screen that asks for that kind of yield,
// and their total.
class frmDlgRateKModel {
public:
    static constexpr int kRows = 9;
    // Rows of kind 0 whose component is named.
    static constexpr int kCaptionRows = 6;
    // Characters of a component's text (the column's length).
    static const int kDataChars;

    struct Row {
        QString data;                // what the component is
        std::optional<double> rate;  // percent; none for an empty cell
    };

    explicit frmDlgRateKModel(std::int16_t kind = 0) : kind_(kind) {}

    std::int16_t Kind() const { return kind_; }
    void SetKind(std::int16_t kind) { kind_ = kind; }

    // The kind's title; any kind but 1 and 2 is titled as kind 0.
    static QString Title(std::int16_t kind);
    // The fixed caption of row 1..kRows: rows 1 to 6 of kind 0 only, else "".
    static QString Caption(std::int16_t kind, int row);

    // Row 1..kRows.
    const Row& At(int row) const;
    void SetData(int row, const QString& data);
    void SetRate(int row, std::optional<double> rate);
    void Clear();

    // The rates added up, empty cells as 0, unrounded.
    double Total() const;

    // The stored rows of (report, node, kind) by F_ROW; rows beyond the nine
    // and F_ROW 0 are left out. Nothing read for a code of 0. Failures raise
    // (the rows are then as far as they were read).
    void Load(dao::Database& db, std::int32_t report, std::int32_t node);
    // Replaces the kind's rows by all nine, empty or not, and stamps the
    // report, in one transaction: a failure leaves the stored rows as they
    // were and raises. Nothing written for a code of 0.
    void Save(dao::Database& db, std::int32_t report, std::int32_t node) const;

private:
    std::int16_t kind_ = 0;
    std::array<Row, kRows> rows_;
};
