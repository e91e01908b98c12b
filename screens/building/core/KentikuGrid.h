#pragma once

#include "platform/vb/RowDefaults.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The construction rows of a building, annex, shared-use property or whole
// building as the grid keeps them. Columns are numbered as on the building
// screen (1 選択 .. 20 追記文章); the shared-use grid's 18 columns map onto
// them (sharedColumn). Number cells keep what the grid keeps: the number
// rounded to the column's decimals, written plainly; their shown text is the
// grid's. Sums and sentences use the shown text.
class KentikuGrid {
public:
    enum Column {
        Sentaku = 1, Fumei = 2, DateType = 3, Nengo = 4, Nen = 5, Tuki = 6, Hi = 7, KeikaYaku = 8,
        Keika = 9, HonWari = 10, SetuWari = 11, TateWari = 12, HonZen = 13, SetuZen = 14, ZanzonYaku = 15,
        HonZanzon = 16, SetuZanzon = 17, KeikaRitu = 18, Teiritu = 19, Tuiki = 20
    };
    static constexpr int kColumns = 20;

    struct ColumnFormat {
        int decimals = 2;  // number columns
        double minValue = -99999999999999.0;
        double maxValue = 99999999999999.0;
        bool locked = false;
        int foreColor = 0;
        bool separator = false;
        QStringList comboItems;  // 日付種類 and 和暦: the master's texts
    };

    // The items of the 不詳区分 column: five on the building grids, seven on
    // the shared-use grid.
    static QStringList fumeiItems(bool shared);
    // The shared-use grid's column (0 for none) of a building column, and back.
    static int sharedColumn(int buildingColumn);
    static int buildingColumn(int sharedColumn);
    static bool isNumberColumn(int column);

    explicit KentikuGrid(bool shared = false);

    bool shared() const { return shared_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // What every fresh row holds: 躯体割合 100, as the screen's reset gives it.
    const spread::RowDefaults& rowDefaults() const { return defaults_; }
    // Grows with fresh rows or drops rows from the bottom.
    void setRowCount(int n);
    // A fresh row before `before`.
    void insertRow(int before);
    // A grid left without rows gets one fresh row.
    void deleteRow(int row);
    // Every row fresh again (the screen's reset).
    void reset();

    // What the cell keeps ("" when empty). 不詳区分 keeps its item index,
    // the check columns "1" or "0".
    QString data(int column, int row) const;
    // Stores a typed or loaded input as the grid would (numbers rounded to
    // the column's decimals; an input that is no number empties the cell).
    void setData(int column, int row, const QString& input);
    // Stores a computed number; false (cell unchanged) when it is not finite.
    bool setNumber(int column, int row, double v);
    // The cell's number; false when the cell is empty or holds no number.
    bool number(int column, int row, double* v) const;
    // The number as a stored value reads (empty 0).
    double numberOrZero(int column, int row) const;
    // The text the grid shows.
    QString text(int column, int row) const;

    ColumnFormat& format(int column) { return formats_.at(static_cast<std::size_t>(column)); }
    const ColumnFormat& format(int column) const { return formats_.at(static_cast<std::size_t>(column)); }
    bool hidden(int column) const { return hidden_.at(static_cast<std::size_t>(column)); }
    void setHidden(int column, bool on) { hidden_.at(static_cast<std::size_t>(column)) = on; }

    // Rows 1 .. the last row that holds data (empty rows between included).
    // A fresh row's 躯体割合 of 100 alone is not data on the building grids;
    // the shared-use grid always has its two rows.
    int filledRows() const;
    bool rowHoldsData(int row) const;

private:
    using Row = std::array<QString, kColumns + 1>;
    Row& rowAt(int row);
    const Row& rowAt(int row) const;

    bool shared_;
    spread::RowDefaults defaults_{{HonWari, QStringLiteral("100")}};
    std::vector<Row> rows_;
    std::array<ColumnFormat, kColumns + 1> formats_{};
    std::array<bool, kColumns + 1> hidden_{};
};
