/*
 * Finds a font size by measuring the text at each size until its lines fit the row.
 */
#include "print/FittedCellText.h"

#include "print/clsPrintRpt.h"

#include <algorithm>
#include <cmath>

FittedCellText FitCellText(clsPrintRpt& run, const QString& text, double rowHeight)
{
    static const QString mincho = QStringLiteral("ＭＳ 明朝");
    FittedCellText c;
    c.text = text;
    c.height = rowHeight;
    const auto below = [&] { return 2 + run.MeasureText(text).height() * 25.4 / 1440.0; };
    run.SetFont(c.size, false, mincho);
    // The measured height is in twips, 1440 to the inch, hence the conversion to millimetres
    // before comparing with rowHeight.
    while (c.size > 6 && below() > rowHeight)
        run.SetFont(--c.size, false, mincho);
    c.height = std::max(rowHeight, std::ceil(below()));
    run.SetFont(10, false, mincho);
    return c;
}
