/*
 * Converts between hue-based and RGB colours and blends colours linearly. The lightening and
 * darkening methods both go through mix, with a target that carries the same alpha so opacity is
 * unchanged.
 */
#include "tools/assetgen/Rgba.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba Rgba::hsv(double hueDegrees, double saturation, double value, double alpha) {
    double h = std::fmod(hueDegrees, 360.0);
    if (h < 0) h += 360.0;
    const double c = value * saturation;
    // The second strongest channel: hue 90 at full saturation and value gives 0.5, hence (0.5, 1,
    // 0).
    const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return Rgba(r + m, g + m, b + m, alpha);
}

Rgba Rgba::lighter(double t) const { return mix(Rgba(1, 1, 1, a), t); }
Rgba Rgba::darker(double t) const { return mix(Rgba(0.12, 0.06, 0.14, a), t); }

Rgba Rgba::mix(const Rgba& o, double t) const {
    return Rgba(r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t);
}

double Rgba::hue() const {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // Greys have no hue; returning 0 also avoids dividing by zero.
    if (mx - mn < 1e-9) return 0;
    double h;
    if (mx == r) h = 60 * std::fmod((g - b) / (mx - mn), 6.0);
    else if (mx == g) h = 60 * ((b - r) / (mx - mn) + 2);
    else h = 60 * ((r - g) / (mx - mn) + 4);
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, returned as 330.
    return h < 0 ? h + 360 : h;
}

}  // namespace assetgen
