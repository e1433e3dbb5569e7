#pragma once
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The nail shapes of the nail room's close-up. Every nail picture (both shape layers, the blank
// and painted surfaces) is kW x kH pixels with the nail in the same place, so one node space
// serves them all; the nail's centre is the picture's centre.
class NailShape {
public:
    static constexpr int kW = 200, kH = 280;
    static constexpr int kCount = 12;

    // The outline of shape 0..kCount-1 as the current path, in picture pixels (y down).
    static void path(Canvas& c, int shape);
    // The bare nail plate: opaque exactly on the nail (the range picture of painting).
    static void plate(Canvas& c, int shape);
    // The second layer: a soft rim straddling the edge and the cuticle fold below the nail, so
    // the shape still reads when the plate is painted over.
    static void rim(Canvas& c, int shape);
    // Both layers, as a bare nail looks before it is painted.
    static void bare(Canvas& c, int shape);
};

}  // namespace assetgen
