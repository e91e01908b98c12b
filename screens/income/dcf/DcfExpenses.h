#pragma once

class frmH74Model;

// The expense page's year grids without widgets: 管理費 (sheet 9), the
// typed-only 共益費 (10), 修繕費等 (11), 公租公課 (12) with the tax fields,
// 損害保険料 (13), the typed-only 賃貸人募集経費 (14), その他 (15) and
// 資本的支出 (16); their layout for the holding period and the yearly
// computation from the income sheets, the cash flow's gross income and the
// tax fields.
class DcfExpenses {
public:
    // Sheets 9 to 16 for the present n; cells that still fit are kept, and
    // sheet 16 keeps the entries of the rows and years that remain.
    static void Layout(frmH74Model& m);
    // Sheets 9, 11, 12, 13 and 16's totals and the tax fields; a step that
    // fails is skipped.
    static void Calc(frmH74Model& m);
};
