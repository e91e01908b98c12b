#pragma once

#include <cstdint>

namespace dao {
class Database;
}

// The current standard price of a standard lot of the report (F_HYOJUN_KAKAKU
// of its T_HYOJUN row): 0 for report 0, lot 0 or a lot without a row.
// Database failures reach the caller.
double GetHyojunKakaku(dao::Database& db, std::int32_t report, std::int32_t lot);
