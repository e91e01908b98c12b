#pragma once

class clsPrintRpt;

// The box and column lines of one row of the machinery breakdown table at the
// current height, by the group's options: the market column under
// "供用市場性修正率" 1 or 3, the occupancy and other-deduction columns unless
// "供用占有減価" is 1 and "供用その他の控除減価率" 2; the price column framed bold.
void DrawKyoyoUtiwakeRule(clsPrintRpt& run, double height, bool lines);
