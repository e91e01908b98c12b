#pragma once

// The row buttons' refusals and question every rent roll shares, without
// widgets, so a screen whose rows live in its model asks the same.
namespace rentroll {

// "行削除" on `row` of a roll whose totals row is `totalsRow`: "計" is refused,
// any other unit row asked about; true only when the user agreed.
bool MayDeleteRow(int row, int totalsRow);
// "同上" on `row`: the first unit row and "計" are refused (with the message).
bool MayCopyAbove(int row, int totalsRow);

}  // namespace rentroll
