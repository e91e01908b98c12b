#pragma once

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}
class clsOption;

// The rate and right texts of one land for the value tables and the printed
// valuation chapter, formatted by the land's option set. Each gives "" for
// report 0; a failure shows the shared error box and gives the text built so
// far.

QString MakeQuelboRituText(dao::Database& db, std::int32_t report, std::int32_t property);  // 競売市場性修正率
QString MakeSenyuRituText(dao::Database& db, std::int32_t report, std::int32_t property);   // 占有減価
QString MakeKojoRituText(dao::Database& db, std::int32_t report, std::int32_t property);    // その他の控除減価
QString MakeSenyuGakuText(dao::Database& db, std::int32_t report, std::int32_t property);   // "#,##0"
QString MakeKojoGakuText(dao::Database& db, std::int32_t report, std::int32_t property);    // "#,##0"
// The co-ownership share "1/3"; "" when numerator and denominator are equal.
QString MakeKyoyuMochibunText(dao::Database& db, std::int32_t report, std::int32_t property);
// The leasehold rate with the right's kind, 0.60(賃借権); "" for ownership or rate 0.
QString MakeSikitiNaiyoText(dao::Database& db, std::int32_t report, std::int32_t property);
// The building-fit rate, or the fixed sentence when the option asks for it;
// "" for land of type 1.
QString MakeTatetukeText(dao::Database& db, std::int32_t report, std::int32_t property);
// The site-right share, or with mode 1 and a right kind the sentence about it.
QString MakeSikitiRituText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t mode);

// 1 when the group's valued lands of the kind and lot show a building-fit
// increase (option "建付減価" Settei 1 and a rate above 1), else 0. Database
// failures reach the caller.
std::int32_t CountTatetukeZoka(dao::Database& db, const clsOption& option, std::int32_t report,
                               std::int32_t group, const QString& lotNo, std::int32_t kind);
// "建付増価" when CountTatetukeZoka gives 1, else "建付減価".
QString GetTatetukeLabel(dao::Database& db, const clsOption& option, std::int32_t report, std::int32_t group,
                         const QString& lotNo, std::int32_t kind);
// The land-type mix of the lot's valued lands: 2 mixed, 0 none of type 1, 1
// all of type 1 or no land; 0 for an unopened database.
std::int32_t GetRuikei(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo);
// "土地利用権を<kind>と判定し、その割合を<rate>％と査定した。"
QString MakeRiyokenText(const QString& rightKind, const QString& rateText);
