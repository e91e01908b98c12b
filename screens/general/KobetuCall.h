#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class clsOption;

// The calling side of the difference-rate breakdown ("格差率算出"), the same
// for every screen and wizard that offers it beside a rate.

// What the dialog handed back: one total per case column, as its total cell
// showed it, and the sentence. Empty when the user cancelled or closed it.
struct KobetuResult {
    QString text;         // the whole text as the dialog returned it
    QStringList totals;   // case 1, 2, ...
    QString bun;          // "" when the sentence was empty

    bool IsEmpty() const { return totals.isEmpty(); }
    // Total k (1-based) as a number; 0 when there is no such case.
    double Ritu(int jirei = 1) const;
};

// Splits the dialog's text: its first `jireiCount` elements are the totals and
// everything after them, commas included, is the sentence.
KobetuResult SplitKobetuResult(const QString& text, std::int32_t jireiCount);

// The option item whose rounding the kind's totals follow: "個別格差",
// "地域格差", "標準化補正", "市場性修正率" (kinds 3 and 5) or "建物品等".
QString KobetuOptionItem(std::int16_t kind);

// Opens the dialog by its class name for the property (report, node) and
// releases it afterwards. Combination, decimals and rounding come from the
// option item of the kind in `option` (`itemName`, when given, names another
// item, as the shared-use screen's "供用市場性修正率"). `dbKind` "K" keeps the
// breakdown in the standard-lot master database of the folder. The rounding
// method is the item's for the rate, or for `roundFor` when given (the value
// screens ask it for 0). An empty result when cancelled or when the dialog is
// not registered.
KobetuResult CallKobetu(const QString& folder, std::int16_t kind, std::int32_t report, std::int32_t node,
                        double ritu, const clsOption& option, std::int32_t jireiCount = 1,
                        const QString& itemName = QString(), const QString& dbKind = QStringLiteral("H"),
                        std::optional<double> roundFor = std::nullopt);

// The condominium individual factor ("frmDlgKobetu2": floor, position and
// grade factors) of the property, opened by name with the present factor and
// released afterwards: the new factor, 0 when cancelled or not registered.
double CallKobetu2(const QString& folder, std::int32_t report, std::int32_t node, double present);
