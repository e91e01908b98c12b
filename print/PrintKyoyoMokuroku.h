#pragma once

class clsPrintRpt;

// The machinery catalogue at the end of chapter 3: for each property that
// shared-use items (kind 14) name as their target, in tree order, pages of at
// most 12 items under the catalogue's head, numbered with the report.
void PrintKyoyoMokuroku(clsPrintRpt& run);
