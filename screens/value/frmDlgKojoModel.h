#pragma once

#include "screens/value/KojoDialogKind.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The deduction breakdown without widgets: per grid ten data rows of a
// description and an amount (in the arrears dialog also the months row and
// the total row), the grids' totals, the deduction total and its rate, the
// row moves and the stored rows of T_SONOTA_KOJO.
class frmDlgKojoModel {
public:
    static constexpr int kDataRows = 10;
    static constexpr int kMonthsRow = 11;
    static constexpr int kTotalRow = 12;
    // Characters of a description (F_DATA).
    static constexpr int kNaiyoChars = 100;
    // The rate of a deduction that takes the whole price.
    static constexpr double kFloorRitu = 0.01;
    static const QString& MonthsLabel();  // "月数（ヶ月）"
    static const QString& TotalLabel();   // "合計"

    explicit frmDlgKojoModel(const KojoDialogKind& kind);

    int GridCount() const { return static_cast<int>(grids_.size()); }
    std::int16_t Kbn(int grid) const;
    bool HasMonths() const { return months_; }
    // 12 with the months and total rows, else 10.
    int RowCount() const { return months_ ? kTotalRow : kDataRows; }
    static bool IsDataRow(int row) { return row >= 1 && row <= kDataRows; }

    // Cells; grids from 1, rows from 1. The labels of rows 11 and 12 cannot
    // be changed, nor can the total.
    QString Naiyo(int grid, int row) const;
    void SetNaiyo(int grid, int row, const QString& text);
    std::optional<double> Kin(int grid, int row) const;
    void SetKin(int grid, int row, std::optional<double> kin);

    double Price() const { return price_; }
    void SetPrice(double price) { price_ = price; }
    // Decimals of the rate.
    int Keta() const { return keta_; }
    void SetKeta(int keta) { keta_ = keta; }

    // Every grid's total (the data sum, times the months where there are
    // months; unrounded) into its total row, their sum and the rate.
    void Calc();
    double GridTotal(int grid) const;
    double Gokei() const { return gokei_; }
    double Ritu() const { return ritu_; }

    // The rate of a deduction `total` on `price` with `keta` decimals: 0.01
    // when the total takes the whole price (also when the rounded-up share
    // reaches 1), 1 on a price of 0, else 1 less the share rounded up.
    static double KojoRitu(double total, double price, int keta);

    // Data row r emptied with the rows below moved down (row 10's content
    // dropped), or emptied with the rows below moved up (row 10 emptied).
    // False, and nothing moved, for any other row.
    bool InsertRow(int grid, int row);
    bool DeleteRow(int grid, int row);

    // Every input cell empty; the labels stay.
    void Clear();
    // Reads the stored rows of (report, node) of every kind of the dialog: a
    // row's F_ROW places it, an amount of 0 stays empty. Nothing for a code of
    // 0. A failure raises; the rows read before it stay.
    void LoadKojoRows(dao::Database& db, std::int32_t report, std::int32_t node);
    // Replaces the stored rows of every kind by all rows of its grid (labels
    // included) and stamps the report, in one transaction: a failure keeps
    // the old rows and raises. Nothing for a code of 0.
    void SaveKojoRows(dao::Database& db, std::int32_t report, std::int32_t node) const;

private:
    struct Line {
        QString naiyo;
        std::optional<double> kin;
    };
    struct Grid {
        std::int16_t kbn = 0;
        std::vector<Line> lines;  // RowCount() lines, row r at r - 1
    };
    Line* line(int grid, int row);
    const Line* line(int grid, int row) const;
    void setLabels(Grid& g) const;

    std::vector<Grid> grids_;
    bool months_ = false;
    int keta_ = 2;
    double price_ = 0;
    double gokei_ = 0;
    double ritu_ = 0;
};
