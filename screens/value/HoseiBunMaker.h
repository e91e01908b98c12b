#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class ValueScreenModel;
class ValueGrid;
class clsOption;
namespace dao {
class Database;
}

// The correction text of one lot (一体画地): the standard lot's own text, then
// lettered parts for the lot's valued lands (individual difference, area,
// building fit, co-ownership share, market correction). The screens that use
// it differ only in the data of `Style`.
class HoseiBunMaker {
public:
    // What a part lists for each land.
    enum class Item {
        Kakusa,     // the difference-rate text (個別格差)
        Chiseki,    // nothing per land: the heading carries the area sentence
        Tatetuke,   // the building-fit text; heading "建付減価" or "建付増価"
        Kyoyu,      // the co-ownership share
        Sijo,       // the market-correction breakdown
        Quelbo,     // the auction rate, or the fixed sentence once by the option
        SenyuRitu,  // the stored values of the land, formatted by its options
        SenyuGaku,
        KojoRitu,
        KojoGaku,
        SikitiNaiyo,  // the site-right content (権利割合)
        SikitiRitu,   // the site-right share in the style's mode; no label with "敷地利用権割合" Settei2 1
    };
    // One lettered part: its heading after the sign, the land-table column
    // that must be shown for it to exist (0 none), and whether it reads
    // "必要なし" when no land adds to it.
    struct Part {
        Item item;
        QString label;
        int column = 0;
        bool fill = false;
    };

    struct Style {
        QString kakusaLabel = QStringLiteral("　個別格差：");
        QString chisekiLabel = QStringLiteral("　地積：");
        QString kyoyuLabel = QStringLiteral("　共有持分割合：");
        QString sijoLabel = QStringLiteral("　市場性修正率：");
        QString landLabel = QStringLiteral("物件");   // a land of kind 2
        QString otherLabel = QStringLiteral("符号");  // other land kinds
        int tatetukeKind = 2;  // the kind whose rates above 1 make the label "建付増価"
        // Which parts are composed; the share and market parts also need
        // their land-table columns shown.
        bool kakusa = true, chiseki = true, tatetuke = true, kyoyu = true, sijo = true;
        bool touten = true;
        // The mode the site-right share is asked in: 1 words it by the right's
        // kind, 0 gives the bare share (the older condominium screens).
        std::int16_t sikitiRituMode = 1;
        // The parts in order; empty: the family's five from the fields above.
        std::vector<Part> parts;
    };

    // The text of the lot in that row of the lot-correction table; "" for a
    // row outside the table. Database failures reach the caller.
    static QString Make(const ValueScreenModel& m, dao::Database& db, int row, const Style& style);

    // What the composer reads of a screen: the lot table, the land table whose
    // shown columns decide the parts, and the auction sentence given once.
    struct Source {
        const ValueGrid& hosei;
        const ValueGrid& toti;
        std::int32_t report = 0;
        std::int32_t group = 0;
        const clsOption& option;
        std::function<QString(int column)> quelboOnce;
    };
    static QString Make(const Source& src, dao::Database& db, int row, const Style& style);
};
