#pragma once

#include "screens/building/HijunState.h"

#include <QString>

class clsOption;

// The comparison-price screen's calculations and text, without widgets. None
// of them fails: a step that cannot run is skipped. `force` is true for every
// edit and false while loading, so a stored or typed 比準価格 survives opening.

// The row made fresh (HijunRowDefaults).
void ClearHijunRow(HijunRow& row);

// The case's date and the price date, "" when either is incomplete.
QString HijunCaseDate(const HijunState& s, int row);
QString HijunPriceDate(const HijunState& s);

// Months (column 14) and time-point rate (18) of a row from its date and
// change rate, then its trial price. A row without both dates keeps its
// values; while loading, or with the month mode 2 (手入力), column 18 keeps
// the stored or typed rate.
void CalcJitenRitu(HijunState& s, const clsOption& option, int row, bool force, bool loading);

// The trial price (column 22) of a row: the case price corrected by each
// non-zero factor, rounded as "比準価格"; then the 中庸値 and 比準価格.
void CalcHijunKakaku(HijunState& s, const clsOption& option, int row, bool force);

// 中庸値: the half-up mean at units of the non-zero trial prices (0 when none).
// 比準価格: the 中庸値 rounded as "比準価格", when forced or while it is 0.
void AdoptHijunKakaku(HijunState& s, const clsOption& option, bool force);

// "比準価格査定理由" from the 標準／基準 choice and the floor as shown.
QString MakeHijunBun(const HijunState& s, const QString& kaisuText);
