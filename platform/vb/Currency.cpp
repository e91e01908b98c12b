#include "platform/vb/Variant.h"

#include "platform/vb/VbError.h"

#include <cmath>

namespace vb {

Currency Currency::fromDouble(double v)
{
    // The run time rounds the scaled value half to even (the default rounding mode).
    const double r = std::nearbyint(v * 10000.0);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        raise(ErrOverflow);
    return Currency{static_cast<std::int64_t>(r)};
}

}  // namespace vb
