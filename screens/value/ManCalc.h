#pragma once

#include "screens/value/ValueGrid.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class clsOption;

// The arithmetic of the standard condominium screens and of the
// income-approach family, on tables and plain numbers only: a property's
// cost price, column totals, the occupancy deduction, the composition shares
// with the last row's adjustment, the weighted reconciliation and a
// property's chain of corrections and deductions. Each screen states its
// columns and choices as parameters; nothing here raises.
class ManCalc {
public:
    // --- a property's cost price -------------------------------------------------
    struct CostRow {
        int base = 4;       // building price
        int site = 5;       // site-right price (a blank cell counts 0)
        int kobetu = 7;     // individual factor (0: none)
        int bunsi = 8;      // share numerator and denominator (0: none)
        int bunbo = 9;
        int market = 11;    // market factor (0: none)
        int result = 12;
        const char* roundItem = "積算・敷地権付建物価格";
        bool roundForValue = false;  // Round/RoundKeta asked for the value, else for 0
        bool shareAsQuotient = false;  // the share piece written " * x", else " * n / d"
        bool shareThenQuotient = false;  // " * n / d" followed by " * x"
        bool shareWrittenAtZero = false;  // " * n / d" written also for a share of 0 (nothing multiplied)
        bool ketaForValue = false;  // with roundForValue false: RoundKeta asked for the value, Round for 0
        bool siteJoined = false;  // a negative site price written straight after the base ("300-40")
    };
    // The row's cost price into `result` with its formula; returns it.
    static double CostPrice(ValueGrid& t, int row, const clsOption& o, const CostRow& how, QString* formula);

    // --- totals ---------------------------------------------------------------------
    // The column summed over the rows `skip` leaves, with " + " and each value.
    static double Sum(const ValueGrid& t, int col, const std::function<bool(int)>& skip, QString* formula);
    // An occupancy deduction: an amount subtracted or a rate multiplied; 0 none; unrounded.
    static double Occupancy(double total, double deduction, bool amount);

    // --- composition shares -----------------------------------------------------------
    struct Shares {
        int price = 12;
        int share = 13;
        std::int32_t method = 0;
        std::int16_t position = 0;
        std::function<bool(int)> skip;   // rows that take no share
        std::function<bool(int)> typed;  // rows whose share is typed
        bool tags = false;               // a computed share keeps "c / T * 100"
        bool hundredFirst = false;       // 100 × c ÷ T, else c ÷ T × 100 (they differ at a half)
        QString tagEnd = QStringLiteral(" * 100");  // the tag's last piece, after "c / T"
    };
    // Every row's share of `base` (locked and red when computed, open when
    // typed); when their sum, at the share column's decimals, is neither 0
    // nor 100, the last row with a price takes 100 less the rows above.
    // True when the sum was adjusted (the warning shows).
    static bool CalcShares(ValueGrid& t, double base, const Shares& how, std::vector<QString>* tags = nullptr);

    // --- reconciliation -------------------------------------------------------------------
    // Σ weight / W × price in the order given, half up to the yen; 0 when W is 0.
    // productFirst: each term price × weight ÷ W instead (they differ at a half yen).
    static double Reconcile(const std::vector<std::pair<double, double>>& weightedPrices, bool productFirst = false);

    // --- a property's corrections and deductions ---------------------------------------------
    struct Step {
        enum class Op { Multiply, Subtract };
        int col = 0;
        Op op = Op::Multiply;
        bool evenHidden = false;  // applied although the column is hidden
        bool evenZero = false;    // applied although the cell is 0
        double divisor = 1;       // the cell's value divided by it first (a percentage: 100)
    };
    // The steps in order onto v; the formula gets " * " or " - " and the cell's value.
    static double ApplySteps(const ValueGrid& t, int row, double v, const std::vector<Step>& steps,
                             QString* formula);

    // A number as formulas write it.
    static QString Num(double v);
    // The appraised value by the property's own "評価額": computed from `v`
    // (locked, red, rounded by the item) when its setting is not 0, else left
    // as typed (open, black). True when computed.
    static bool Appraise(ValueGrid& t, int col, int row, const clsOption& own, double v);
    // HasuShori by an option item: method and digits asked for `forValue`.
    static double RoundBy(const clsOption& o, const char* item, double v, double methodFor, double ketaFor);

    // --- a valuation row, the group's share rule and the lump sum -------------------------
    struct ValueCols {
        int chosei = 4;  // the group's value the row starts from
        int share = 5;
        int sisan = 0;   // the trial price
        int hyoka = 0;   // the property's appraised value
    };
    // The shares of the group's "構成割合" (method and digits asked for 0), formulas kept.
    static Shares GroupShares(const clsOption& group, int price, int share);
    // The column's sum with each cell's shown text; rounded by "一括価格" unless its Settei is 1.
    static double LumpSum(const ValueGrid& t, int col, const clsOption& group, QString* tag);
};
