#pragma once
#include <climits>
#include <cmath>

namespace engine {

// Converting a floating-point number that does not fit an int is undefined behaviour, and files,
// scripts and hosts hand us any number. Every such conversion goes through these, so all
// platforms agree on the result.

// Whether v's integral part fits an int (false for NaN and infinities).
inline bool fitsInt(double v) {
    return v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0;
}

// v's integral part (truncated, as a cast does) clamped to [lo, hi]; NaN gives `ifNaN`.
inline int clampToInt(double v, int lo = INT_MIN, int hi = INT_MAX, int ifNaN = 0) {
    if (std::isnan(v)) return ifNaN;
    if (v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<int>(v);
}

}  // namespace engine
