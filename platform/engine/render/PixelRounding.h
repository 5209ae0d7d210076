#pragma once
#include <cmath>

namespace engine::device_pixels {

// The whole number nearest to `value`, halves away from zero: what std::round gives (and
// std::lround, as an int), worked out inline instead of by a call into the C library, which on
// WebAssembly has no instruction for it.
inline float rounded(float value) {
    const float whole = std::trunc(value);
    // Exact: the fraction is what trunc took away.
    return std::fabs(value - whole) >= 0.5f ? whole + std::copysign(1.0f, value) : whole;
}
inline int roundedToInt(float value) { return static_cast<int>(rounded(value)); }

}  // namespace engine::device_pixels
