#pragma once
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The spring pictures that cards and eggs are decorated with: a bunny, a chick in its shell, a
// lamb, a butterfly, tulips, a basket of eggs, a bluebird, a bee, a rainbow, carrots, a ladybird
// and a strawberry. Each fits a square of side `size` centred on (cx, cy).
class Critters {
public:
    static constexpr int kCount = 12;
    static void draw(Canvas& c, int kind, double cx, double cy, double size);
};

}  // namespace assetgen
