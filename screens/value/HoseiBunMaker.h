#pragma once

#include <QString>

class ValueScreenModel;
namespace dao {
class Database;
}

// The correction text of one lot (一体画地): the standard lot's own text, then
// lettered parts for the lot's valued lands (individual difference, area,
// building fit, co-ownership share, market correction). The screens that use
// it differ only in the data of `Style`.
class HoseiBunMaker {
public:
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
        // A line break before the first part even without a standard-lot text.
        bool leadingBreak = false;
        bool touten = true;
    };

    // The text of the lot in that row of the lot-correction table; "" for a
    // row outside the table. Database failures reach the caller.
    static QString Make(const ValueScreenModel& m, dao::Database& db, int row, const Style& style);
};
