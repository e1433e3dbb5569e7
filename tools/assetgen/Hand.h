#pragma once
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The back of the girl's left hand, fingers up, as the nail room and the show room show it
// (the right hand is the same picture mirrored by its layout). Fingers 0..4 run from the little
// finger to the thumb.
class Hand {
public:
    static constexpr int kW = 620, kH = 860;

    // Where finger i's nail goes: the centre of a close-up nail picture (NailShape) in hand
    // pixels (y down), its clockwise turn in degrees and the scale that fits it to the finger.
    struct Spot {
        double x = 0, y = 0, angle = 0, scale = 1;
    };
    static Spot nail(int finger);
    // The same in a layout: design offset (y up) from the hand sprite's centre, for a hand
    // sprite shown at `handScale`.
    static double offsetX(int finger, double handScale);
    static double offsetY(int finger, double handScale);

    // The hand without nails (kW x kH), with a sleeve cuff of `cuff` at the wrist.
    static void draw(Canvas& c, const Rgba& cuff);
};

}  // namespace assetgen
