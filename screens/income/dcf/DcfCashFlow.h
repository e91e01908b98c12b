#pragma once

class frmH74Model;

// The cash-flow page without widgets: the cash flow (sheet 17), one column
// per year gathering the income and expense sheets' totals, and the DCF
// valuation table (sheet 19) from its present values and the terminal rate.
// Under 更地 the computations leave both sheets as they are.
class DcfCashFlow {
public:
    static constexpr int kCashFlowGrid = 17;
    static constexpr int kRows = 24;
    static constexpr int kTableRows = 10;

    // Captions, year headers, kinds and looks for the present n; cells that still fit kept.
    static void Layout(frmH74Model& m);
    // Rows 1 to 10 from the income sheets.
    static void CalcIncome(frmH74Model& m);
    // Rows 11 to 20 from the expense sheets.
    static void CalcExpenses(frmH74Model& m);
    // Rows 21 to 24 and the valuation table.
    static void CalcTable(frmH74Model& m);
};
