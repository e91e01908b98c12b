#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The chapters whose printers are not built yet. Each is called by name where
// the run calls it and prints nothing; it names itself and its arguments in
// the run's StubLog when one is set, so the order of the calls can be checked.
// Each is replaced by its own file when its chapter is built.

// Chapter 5 of a group.
void PrintSanshutuKatei(clsPrintRpt& run, std::int32_t group);
