#include "tools/assetgen/Palette.h"

namespace assetgen {

Rgba Palette::item(int i, int n, double saturation, double value) {
    if (n < 1) n = 1;
    // Step by about 3/8 of the wheel: neighbours are far apart, and all n hues still differ.
    const double step = 360.0 * 0.381966;
    const double hue = 350.0 + step * i;
    const double s = saturation * ((i % 3 == 1) ? 0.8 : 1.0);
    const double v = value * ((i % 2 == 1) ? 0.9 : 1.0);
    return Rgba::hsv(hue, s > 1 ? 1 : s, v > 1 ? 1 : v);
}

}  // namespace assetgen
