#pragma once

#include "screens/building/core/BuildingEngine.h"

#include <QStringList>

class ClaSpread;
class KentikuGrid;

// The construction grid on a screen: the engine's grid model shown in a
// spreadsheet grid (headings, combo lists of 日付種類 and 和暦, number formats,
// locked and coloured columns, row titles, the two layouts) and a cell the
// user changed read back into the model. The building, annex, shared-use,
// whole-building and unit screens share it.
class KentikuGridBinder {
public:
    explicit KentikuGridBinder(ClaSpread& spread) : spread_(spread) {}

    // Headings and cell types; the combo lists come from the model's formats.
    void Setup(const KentikuGrid& model);
    // Every cell, the row titles, the column formats, the hidden columns and
    // the layout's row height and 追記文章 width.
    void Show(const KentikuGrid& model, const BuildingEngine::Layout& layout, const QStringList& titles);
    // The cell (model column, row) as the grid holds it into the model.
    void Read(KentikuGrid& model, int col, int row) const;
    // The model column of a grid column: the same on the building grids; the
    // shared-use grid has no 約 columns and numbers its 18 columns on.
    static int ModelColumn(const KentikuGrid& model, int gridCol);
    // The note every screen shows by its construction grid: a table of
    // 4-追記文章のみ rows alone leaves only その他 as the method.
    static QString TextOnlyNote();

private:
    ClaSpread& spread_;
};
