/*
 * Writes a share as a formula factor; 1 and 2 give " * 1 / 2".
 */
#include "document/KyoyuFactor.h"

#include "platform/vb/VbRuntime.h"

QString KyoyuFactorText(double numerator, double denominator)
{
    return QStringLiteral(" * ") + vb::CStr(numerator) + QStringLiteral(" / ") + vb::CStr(denominator);
}
