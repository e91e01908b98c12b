#pragma once

class ClaSpread;
class ClsIME;
class QWidget;
class SpreadGrid;

// A dialog's table: its cell tips, and the input method off when the table
// takes the focus and set per cell as the current cell moves. The caller sets
// the input method's context.
void ConnectDialogGrid(QWidget* owner, SpreadGrid* grid, ClaSpread& spread, ClsIME& ime);
