#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The steps of the valuation chapter whose printers are not built yet. Each
// is called by name where its sequence calls it and prints nothing; each
// names itself and its arguments in the run's StubLog when one is set, so the
// order of the calls can be checked. Each is replaced by its own file when it
// is built.
