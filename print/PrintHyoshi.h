#pragma once

class clsPrintRpt;

// The title page, drawn from the report heading on a new page; afterwards the
// font is ＭＳ 明朝 12 pt and the current height 226 mm.
void PrintHyoshi(clsPrintRpt& run);
