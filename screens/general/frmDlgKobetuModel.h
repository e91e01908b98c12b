#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The difference-rate breakdown ("格差率算出") without widgets: the table of
// 12 factor rows and the total row, per case column a content and a
// difference, the condition groups that combine the rows, the totals, the
// sentence and the stored rows of T_KOBETU.
//
// Kinds 0 個別格差, 3 and 5 市場性修正 give a ratio (1.00 no difference),
// kinds 1 地域格差, 2 標準化補正 and 4 建物品等 a 100-based index. Kinds 3 to
// 5 have no conditions: all their rows are one group.
class frmDlgKobetuModel {
public:
    static constexpr int kFactorRows = 12;
    static constexpr int kTotalRow = 13;
    static constexpr int kWa = 0;   // 和
    static constexpr int kSeki = 1; // 積
    static constexpr int kNoWaseki = -1;  // a row without its own 和積 choice

    // `keta`: decimals of the total; `round`: HasuShori's method; `waseki`:
    // the combination of the groups (和 or 積).
    frmDlgKobetuModel(int kind, int keta, int round, int waseki, int jireiCount);

    int Kind() const { return kind_; }
    int Keta() const { return keta_; }
    int JireiCount() const { return jireiCount_; }

    // What the kind decides.
    static QString Caption(int kind);
    static bool HasConditions(int kind) { return kind >= 0 && kind <= 2; }
    static bool IsIndex(int kind) { return kind == 1 || kind == 2 || kind == 4; }
    // The master whose texts the content cells list: "T_YOIN_KOMOKU" (by the
    // row's condition), "T_SIJO_KOMOKU" or "T_TATE_KOMOKU".
    static QString ContentTable(int kind);
    int FactorDecimals() const;
    int TotalDecimals() const { return keta_; }
    // The digit position the totals are rounded at (HasuShori's convention).
    int RoundPosition() const;

    // The setting of the option item "個別格差": 1 leaves the group totals of
    // kind 0 unrounded.
    void SetKobetuSettei(int settei) { settei_ = settei; }

    // Cells; rows 1 to 13, cases 1 to JireiCount().
    QString Joken(int row) const;          // the condition's list item, "" none
    void SetJoken(int row, const QString& item);
    std::int32_t JokenCode(int row) const;  // 0 without a condition
    int Waseki(int row) const;             // kWa, kSeki or kNoWaseki
    void SetWaseki(int row, int waseki);
    QString Jirei(int jirei, int row) const;
    void SetJirei(int jirei, int row, const QString& text);
    QString Kakusa(int jirei, int row) const;
    void SetKakusa(int jirei, int row, const QString& text);
    // The total as its cell shows it.
    QString Total(int jirei) const { return Kakusa(jirei, kTotalRow); }
    int OverallWaseki() const { return Waseki(kTotalRow); }
    void SetOverallWaseki(int waseki) { SetWaseki(kTotalRow, waseki); }

    // A row's 和積 choice afresh: "和" on a row with a condition and on the
    // total row, none on any other.
    void SetupWasekiCell(int row);
    // The condition code of the row's group: the nearest row at or above it
    // with a condition; 0 for the leading group.
    std::int32_t GroupCode(int row) const;

    // Computes the total of one case column into its total cell and gives it.
    QString CalcKakusaTotal(int jirei);
    void CalcAllTotals();
    // The sentence of the first case column: per filled content, the content,
    // " ", the difference as a whole number and "　".
    QString MakeKobetuBun() const;

    // Row r (1 to 12) made empty with the rows below moved down (row 12's
    // content dropped), or removed with the rows below moved up. False for any
    // other row.
    bool InsertRow(int row);
    bool DeleteRow(int row);

    // Every row empty, the totals 100 (shown as the total cell shows it).
    void Clear();
    // Reads the stored rows of (report, node, kind); `jokenItems` are the
    // condition list's items ("1-街路条件"). A stored total stays as stored
    // until computed. Rows read before a failure stay; the failure raises.
    void LoadKobetuRows(dao::Database& db, std::int32_t report, std::int32_t node, const QStringList& jokenItems);
    // Replaces the stored rows of (report, node, kind) in one transaction: 13
    // per case column, F_COL 2k+1. A failure keeps the old rows and raises.
    void SaveKobetuRows(dao::Database& db, std::int32_t report, std::int32_t node) const;

    // What OK hands back: the totals joined by ",", then "," and the sentence
    // when there is one, through the punctuation option; "" without a case.
    QString ResultText(const QString& bun) const;

    // Text of a number as the total cell shows it (TotalDecimals()).
    QString ShownTotal(double value) const;

private:
    struct Row {
        QString joken;
        int waseki = kNoWaseki;
        std::vector<QString> jirei;
        std::vector<QString> kakusa;
    };
    Row& row(int r);
    const Row& row(int r) const;
    double rd(double value) const;
    void clearRow(Row& r) const;

    int kind_ = 0;
    int keta_ = 0;
    int round_ = 0;
    int jireiCount_ = 0;
    int settei_ = 0;
    std::array<Row, kTotalRow> rows_;
};
