/*
 * Hands out kana signs in turn and joins those of the factor columns into the formula shown above
 * a table's result column.
 */
#include "print/TableSigns.h"

#include "common/TextHelpers.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/clsPrintRpt.h"

QString TableSigns::Take()
{
    const QString sign = sign_;
    sign_ = NextKana(sign_, 1);
    return sign;
}

QString TableSigns::Factor(const QString& op)
{
    const QString sign = Take();
    // The first sign enters without `op`: three factors give ア, ア×イ, ア×イ×ウ.
    formula_ += formula_.isEmpty() ? sign : op + sign;
    return sign;
}

QString TableSigns::Caption(const clsPrintRpt& run) const
{
    return vb::StrConvNarrow(AppendTogoResult(run, formula_, run.TogoMark, sign_));
}
