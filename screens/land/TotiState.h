#pragma once

#include "screens/land/TotiField.h"

#include <QString>
#include <array>
#include <map>

// The three land screens that share the land-price calculator: the land
// (frmH30), the site outside the case (frmH32) and the condominium site (frmH33).
enum class TotiVariant { Toti, Kengai, ManSikiti };

// Everything the land-price calculator and the T_TOTI record routines work
// on: the number fields by control index, the texts, check boxes and list of
// the screen, the group's report format and the captions the calculator sets.
// No widgets; the window copies it to and from its controls.
struct TotiState {
    static constexpr int kCount = 29;  // ImNumber1(0) .. ImNumber1(28)

    explicit TotiState(TotiVariant v = TotiVariant::Toti);

    TotiField& operator[](int index) { return num.at(static_cast<std::size_t>(index)); }
    const TotiField& operator[](int index) const { return num.at(static_cast<std::size_t>(index)); }
    QString Text(int index) const;

    TotiVariant variant;
    std::array<TotiField, kCount> num{};
    std::map<int, QString> text;  // ImText1 by index
    std::array<int, 3> check{};   // Check1(0) .. Check1(2), 0 or 1
    int ruikei = -1;              // Combo1(0): 0 建付地, 1 更地, 2 底地等, -1 none
    int shosiki = 0;              // the group's report format
    // The node is priced by its group's value step (the split comparison
    // format): the building-site, range and site-use-right prices stay as
    // stored, shown and not computed here.
    bool valueStep = false;
    QString bukkenNo;             // lblName: number text of the standard lot
    QString label21;              // "建付減価" or "建付増価"
    QString label53, label56, label13;
    bool kobetu1Enabled = true;   // cmdDlgKobetu(1) follows the market correction
};
