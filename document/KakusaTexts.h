#pragma once

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// The difference-rate texts of a property, composed from its breakdown rows
// in T_KOBETU. Kinds: 0 個別格差, 1 地域格差, 2 標準化補正, 3 and 5 市場性修正率,
// 4 建物品等, 6 個別格差 of a condominium unit (from its quick-input values).
// `master` marks a standard lot of the standard-lot master database: its
// record is read as a standard lot and the option defaults decide the form.
// When `rate` is 0 the rate field of the property's record stands in; when a
// form gives no text, the rate itself is written. The last row in case-column
// and row order (the total of the last case column) is never used. Database
// failures reach the caller; missing rows only lead to the rate.

// The text the kind's option item chooses (Settei2): condition totals,
// breakdown with formula (個別格差), the quick-input differentials (kind 6) or
// the listing of factors.
QString MakeKakusaText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                       double rate, bool master, bool withFormula);
// The condition totals: 街路条件＋2 環境条件▲3.
QString MakeKakusaJokenText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                            double rate, bool master, bool withFormula);
// The listing followed by its calculation: ... (1＋(0.02-0.01))×(1＋0.03)＝1.0403.
QString MakeKakusaUtiwakeSikiText(dao::Database& db, std::int32_t report, std::int32_t property,
                                  std::int16_t kind, double rate, bool master, bool withFormula);
// The calculation alone: (1+0.05-0.02)×((1+0.03)×(1-0.01))≒1.06 (rate / 100).
QString MakeKakusaSikiText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                           double rate, bool master);
// The regional factor line of condition codes 1, 2, 3, 5 and 6, each factor
// right-aligned in 8 characters and followed by "　", then ＝, the rate / 100
// and " (100/" rate ")".
QString MakeTiikiKakusaText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                            double rate, bool master);
// The signed form of a number text: ＋2, ▲1.5, ±0; "" stays "".
QString MakeFugoText(const QString& number);
// The option item of a kind; "" for other kinds.
QString GetKakusaItemName(std::int16_t kind);
