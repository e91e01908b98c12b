#include "platform/vb/Variant.h"

#include "platform/vb/VbError.h"

#include <cmath>

namespace vb {

Currency Currency::fromDouble(double v)
{
    const double scaled = v * 10000.0;
    // The run time rounds the scaled value half to even.
    const double f = std::floor(scaled);
    const double diff = scaled - f;
    double r = f;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0))
        r = f + 1.0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        raise(ErrOverflow);
    return Currency{static_cast<std::int64_t>(r)};
}

}  // namespace vb
