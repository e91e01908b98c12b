#pragma once

#include "screens/value/HoseiBunMaker.h"

#include <QString>
#include <vector>

class ManValueModel;
namespace dao {
class Database;
}

// The composed texts of the condominium value screens as data: the
// correction-rate breakdown as a list of sections of the valuation grid, the
// lot text as a list of items (through HoseiBunMaker) and the reconciliation
// and occupancy sentence. A screen describes its own lists; the composers
// read only the model.
class ManBunMaker {
public:
    // --- the correction-rate breakdown (ImText1 (20)) ----------------------------------
    struct Section {
        enum class Body {
            Rates,     // the column's rows by rates
            Amounts,   // the column's rows by amounts
            Sentence,  // the sentence when a row applies the column, else the alternative or "必要なし"
            Quelbo,    // the auction-market rule of "競売市場性修正率"
        };
        int column = 0;
        QString heading;
        Body body = Body::Rates;
        QString sentence;
        QString alternative;
        bool amount = false;  // Sentence: a row counts when its amount is not 0
    };
    struct RituStyle {
        QString start = QStringLiteral("ア");
        // One more sign when the grid holds more than one row.
        bool moreRowsSign = true;
        // Each section's body through the punctuation option, and the whole text at the end.
        bool toutenEach = true;
        bool toutenEnd = true;
        std::vector<Section> sections;
    };
    static QString MakeHoseiRituBun(const ManValueModel& m, const RituStyle& style);

    // --- the lot text (grid 7 column 6) --------------------------------------------------
    static QString MakeHoseiBun(const ManValueModel& m, dao::Database& db, int row,
                                const HoseiBunMaker::Style& style);

    // --- the reconciliation and occupancy sentence (ImText1 (4)) -----------------------
    struct Approach {
        int price = 0;   // the number box whose value makes the approach present
        int weight = 0;  // the number box of its weight
        QString phrase;
    };
    struct ChoseiStyle {
        std::vector<Approach> approaches;
        // The occupancy boxes of the cost and comparison prices (0: no occupancy part).
        int senyuSeki = 0;
        int senyuHijun = 0;
        bool touten = true;
        // Not empty: the short form, which says nothing of a deduction and
        // adds this line only when both deductions are 0.
        QString noneOnly;
    };
    static QString MakeChoseiBun(const ManValueModel& m, const ChoseiStyle& style, bool senyuAmount);

    // The text a number box shows: its description's format, or `format` when given.
    static QString DisplayText(const ManValueModel& m, int index, const QString& format = QString());
};
