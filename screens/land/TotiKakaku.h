#pragma once

#include "screens/land/TotiState.h"

#include <QString>

class clsOption;

// The land-price calculator of the land, site-outside-the-case and
// condominium-site screens, without widgets. Formula texts start with the
// first value as displayed, add " * " and the plain number of each factor,
// " - " and the plain number of each amount, and the co-ownership share as
// " * " numerator " / " denominator, so a text evaluates left to right to its
// value.

// Formats, limits, captions and enabled states by the group's report format
// `shosiki` and the option set (kept in the state's `shosiki`).
void SetTotiFieldStates(TotiState& s, const clsOption& option, int shosiki);

// Recomputes every derived field of the variant and its formula text. Never
// fails: a step that cannot run is skipped.
void CalcTotiKakaku(TotiState& s, const clsOption& option);

// The land type taking effect: 更地 (1) disables the 建付減価 factor, any
// other type enables it. On the land screen a user's choice of 更地
// (`chosen`) also zeroes the site-use-right ratio, its denominator and the
// right ratio.
void ApplyTotiRuikei(TotiState& s, bool chosen);

// Whether the land screen's site-use-right page shows (not for 更地).
bool TotiSikitiPageShown(const TotiState& s);

// The land screen's result caption lblTate(0): "評価額" for formats 10 and 11,
// else by the land type.
QString TotiTateCaption(int shosiki, int ruikei);

// The area step: the current area when not 0, else the registered one, goes
// into the calculation area when not 0. False when nothing was written.
bool TotiAreaStep(TotiState& s);
