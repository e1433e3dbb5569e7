#pragma once
#include "tools/assetgen/AssetPack.h"
#include "tools/assetgen/Layout.h"

namespace assetgen {

// The close-up hand of the nail and show rooms ("quanshou"): a hand picture whose child 0 is
// its cuff, children 1..5 the slots that receive saved nails (fingers 0..4: little finger ..
// thumb) and children 6..10 the bare nails over them. The close-up nail is drawn centred on
// design point (384, 573.5) of a 768 x 1024 node; a slot scales and turns it onto its finger.
class HandParts {
public:
    static constexpr int kHandW = 520, kHandH = 600;
    static constexpr double kNailX = 384, kNailY = 573.5;   // close-up nail centre
    static constexpr int kNailW = 170, kNailH = 240;        // close-up nail picture
    struct Finger {
        double x, y, rotation, scale;  // nail centre in the hand picture (y down), degrees, slot scale
    };
    static Finger finger(int i);
    static void addPictures(AssetPack& pack);
    // The hand node with its 11 children, named `name`, at (x, y), scaled s.
    static LNode hand(const std::string& name, double x, double y, double s);
    // Position of finger i's nail in the hand node's space (y up).
    static double nailX(int i) { return finger(i).x; }
    static double nailY(int i) { return kHandH - finger(i).y; }
    // The nail outline of shape s (1..12) in a kNailW x kNailH box.
    static void nailPath(class Canvas& c, int shape);
};

}  // namespace assetgen
