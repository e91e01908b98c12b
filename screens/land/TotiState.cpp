/*
 * Gives each land-price number field its starting format and look, so that the calculator and the
 * screens work from one table. The constructor applies the formats in groups by control index, and
 * Text() reads the sparse text map.
 */
#include "screens/land/TotiState.h"

namespace {

const QString kTotiPrice = QStringLiteral("#,##0");
const QString kTotiArea = QStringLiteral("#,##0.00");
const QString kTotiRate = QStringLiteral("0.00");
const QString kTotiWhole = QStringLiteral("########0");

}  // namespace

TotiState::TotiState(TotiVariant v)
    : variant(v), label21(QStringLiteral("建付減価")), label53(QStringLiteral("敷地利用権割合")),
      label56(QStringLiteral("敷地利用権価格")), label13(QStringLiteral("（敷地利用権の及ぶ範囲の建付地価格）"))
{
    using Look = TotiField::Look;
    // A later call overwrites an earlier one for the same index.
    auto set = [this](std::initializer_list<int> indexes, const QString& format, Look look = Look::Typed) {
        for (int i : indexes) {
            (*this)[i].format = format;
            (*this)[i].look = look;
        }
    };
    set({2, 5, 6, 17, 22, 23, 26, 28}, kTotiRate);
    set({0, 1, 4, 20}, kTotiArea);
    set({9, 13, 14, 15}, kTotiWhole);
    set({18, 24, 27}, kTotiPrice);
    set({19}, QStringLiteral("0"));
    set({3}, kTotiPrice, Look::Standard);
    set({7, 10, 16}, kTotiPrice, Look::Computed);
    set({8, 11, 12, 21}, kTotiPrice, Look::Copy);
    // Must follow the rate group, which gives field 6 "0.00".
    if (v == TotiVariant::ManSikiti)
        set({6}, kTotiWhole);  // the site-right share's denominator
}

// An index without an entry reads as an empty string, and none is added.
QString TotiState::Text(int index) const
{
    const auto it = text.find(index);
    return it == text.end() ? QString() : it->second;
}
