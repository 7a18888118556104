// 64-bit arithmetic that stops at the ends of the range instead of wrapping.
// Panel figures are untrusted: a hostile reply must not drive an overflow.
#pragma once

#include <QtGlobal>

#include <limits>

namespace saturating {

inline qint64 mul(qint64 a, qint64 b) noexcept
{
    qint64 r;
    if (__builtin_mul_overflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return r;
}

// A wide intermediate result brought back into the 64-bit range.
inline qint64 clamp(__int128 value) noexcept
{
    if (value > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (value < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

} // namespace saturating
