#pragma once
#include "tools/assetgen/AssetPack.h"

namespace assetgen {

// Flat shapes made from another drawing: the soft drop shadow a tray tool casts (its "yingzi"),
// or a plain cut-out in one colour.
class Silhouette {
public:
    // Draws fn on a layer of c's size and paints the layer's coverage in `colour`, moved by
    // (dx, dy); `soften` > 0 spreads it over a few pixels so the edge is not hard.
    static void paint(Canvas& c, const AssetPack::DrawFn& fn, const Rgba& colour, double dx, double dy,
                      double soften = 0);
    // The shadow of a tool lying on the tray: down and to the right of it (the light is top left).
    static void shadow(Canvas& c, const AssetPack::DrawFn& fn);
    // A picture as a sticker: a soft shadow, a white rim of `rim` pixels round it, then the picture.
    static void sticker(Canvas& c, const AssetPack::DrawFn& fn, double rim);
};

}  // namespace assetgen
