#pragma once

class ClaSpread;
class ClsIME;
class QWidget;
class SpreadGrid;

// A dialog's table: its cell tips, and the input method off when the table
// takes the focus and set per cell as the current cell moves. The caller sets
// the input method's context.
void ConnectDialogGrid(QWidget* owner, SpreadGrid* grid, ClaSpread& spread, ClsIME& ime);

// The table fixed at the size of its cells, without scroll bars, for a
// dialog whose rows are all shown at once.
void FitDialogGrid(SpreadGrid* grid, const ClaSpread& spread);

// "行挿入" / "行削除" of a dialog's table: asks, with the question icon and
// OK and Cancel, whether to insert a row at, or delete, the grid's row `row`,
// which stays selected across the grid while the box shows; the selection goes
// after the answer. True on OK.
bool AskRowMove(SpreadGrid* grid, int row, bool insert);
