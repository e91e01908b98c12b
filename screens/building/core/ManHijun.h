#pragma once

class BuildingFields;
class clsOption;

// The comparison price of a condominium unit into ImNumber1(32): the
// standard-floor price (15) × 専有延床面積 (29) × 個別格差 (35) × the share
// (36 / 37, when the option "共有持分割合" is 1) × 市場性修正 (34). A factor of
// 0 is left out, so a field left empty never zeroes the price; a step that
// cannot run is skipped.
void CalcManHijun(BuildingFields& fields, const clsOption& option);
