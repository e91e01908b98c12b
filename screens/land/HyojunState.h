#pragma once

#include "screens/land/TotiField.h"

#include <QString>
#include <array>
#include <map>

// Everything the standard-lot screen works on, without widgets: the number
// fields by control index (ImNumber1(0) .. (30), TotiField for value, format,
// limits, enabled state, formula text and look), the texts by ImText1 index,
// the two lists and the states the case kind and the options set. The same
// state serves the report's standard lot (frmH80) and the standard-lot master
// (frmMstH01, `master`), which has no candidate warning panel.
struct HyojunState {
    static constexpr int kCount = 31;

    explicit HyojunState(bool master = false);

    TotiField& operator[](int index) { return num.at(static_cast<std::size_t>(index)); }
    const TotiField& operator[](int index) const { return num.at(static_cast<std::size_t>(index)); }
    QString Text(int index) const;
    // The field's displayed text ("" when empty).
    QString T(int index) const { return (*this)[index].text(); }

    bool master = false;
    std::array<TotiField, kCount> num{};
    std::map<int, QString> text;
    int jireiKbn = -1;  // Combo1(0): 0 地価公示, 1 地価調査, 2 その他, 3 取引事例, -1 none
    int hendoKbn = -1;  // Combo1(1): 0 月率, 1 年率, -1 none

    bool msgPanel = false;       // "時点修正率が候補と違います！"
    bool picRin = false;         // the forest inputs of page 2
    bool bunEnabled = true;      // cmdBun
    bool kobetuEnabled = true;   // cmdDlgKobetu(0) and (1)
    bool hendoEnabled = true;    // Combo1(1), ImNumber1(9) and cmdDlgJiten
    QString dateCaption = QStringLiteral("価格時点");
    QString kakakuKbn = QStringLiteral("評価");  // lblKakakuKbn: "評価" or "現調"
};
