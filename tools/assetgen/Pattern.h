#pragma once
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// All-over patterns for painted eggs, nails and cards: drawn over a whole box (the caller clips
// to the shape), in two colours on a clear ground so what lies beneath still shows.
class Pattern {
public:
    static constexpr int kCount = 21;
    // Pattern `kind` over the box (x, y, w, h) with motifs about `unit` pixels apart.
    static void fill(Canvas& c, int kind, double x, double y, double w, double h, double unit, const Rgba& a,
                     const Rgba& b);
};

}  // namespace assetgen
