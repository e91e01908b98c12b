#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class ValueGrid;
namespace dao {
class Database;
}

// The breakdown of a condominium cost table's correction factors
// (補正率の内訳), as data: lettered items in order, each listing per row
// either the factor's breakdown text or the co-ownership share where it is
// not whole.
// An item stands while its column is shown; lines never leave an empty one
// between them or at the end.
class ManSekisanBun {
public:
    struct Item {
        enum class Body {
            Kakusa,  // MakeKakusaText of the row's property by `kind`
            Kyoyu,   // numerator "/" denominator of the rows where they differ
        };
        Body body = Body::Kakusa;
        QString heading;
        int column = 0;          // the column that must be shown (Kyoyu: the numerator)
        std::int16_t kind = 0;   // Kakusa: the breakdown kind
        bool rateFromColumn = false;  // Kakusa: the rate handed over is the row's `column`, else 0
        int denominator = 0;     // Kyoyu: the denominator's column
        bool fill = false;       // "必要なし" when no row adds to it
    };
    struct Style {
        QString start = QStringLiteral("イ");
        QString label = QStringLiteral("物件");
        std::vector<Item> items;
    };
    // The text over the rows up to the last holding data, through the
    // punctuation option. Database failures reach the caller.
    static QString Make(dao::Database& db, std::int32_t report, const ValueGrid& t, const Style& style);
};
