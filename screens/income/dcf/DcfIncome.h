#pragma once

class frmH74Model;

// The income page's year grids without widgets: 可能総収入 (sheet 2),
// 空室損失 (3), 共益費 (4), 貸倒損失 (5), the typed-only 権利・更新 (6) and
// 保証金運用益 (7), and 駐車・他 (8); their layout for the holding period
// and the rent roll's rows, and the yearly computation from the rent roll.
class DcfIncome {
public:
    // Sizes, headers, kinds, looks and hidden rows of sheets 2 to 8 for the
    // present n and rent roll, cells that still fit kept; rows follow the
    // rent roll above each totals row.
    static void Layout(frmH74Model& m);
    // The looks of one sheet for its present size (after a row step).
    static void Style(frmH74Model& m, int grid);
    // Sheets 2, 3, 4, 5 and 8 and the yearly parking and other-income
    // fields; a step that fails is skipped.
    static void Calc(frmH74Model& m);
};
