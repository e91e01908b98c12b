#pragma once

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// The building texts of the report: construction dates with the economic
// life years, the same for shared-use machinery (manufacture and installation
// dates), the floor areas floor by floor with their total, and the report's
// word for the main building. Columns are laid out in characters for the
// printer's fixed font: labels padded with "　" and cut to 17 characters (16
// for a date label without its source), year cells right-aligned in 6, "満了"
// in 5; lines end with CR LF.

// The construction blocks ("新築", "増築1", ...) with their life lines, through
// ConvTouten; `machinery` gives MakeKyoyoDateText. Any failure gives the text
// built so far (then without the punctuation pass).
QString MakeKenchikuDateText(dao::Database& db, std::int32_t report, std::int32_t property, bool machinery);
// The manufacture and installation dates, then the life lines of the row that
// F_SAIYO_DATE_CHK chooses; no punctuation pass. Failures as above.
QString MakeKyoyoDateText(dao::Database& db, std::int32_t report, std::int32_t property);
// The floor lines and the total of the area kind (0 registered, 1 current;
// current areas that give nothing fall back to the registered ones), through
// ConvTouten. "" without database, report or property. Database failures
// reach the caller.
QString MakeYukaMenText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t areaKind);
// "主たる" or, with the heading's F_SHUTARU_TATE_CHK 1, "主である", followed by
// "建物" unless `bare`.
QString GetShutaruTateWord(dao::Database& db, std::int32_t report, bool bare);
