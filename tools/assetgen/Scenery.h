#pragma once
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

// Backdrop pieces shared by the rooms: a spring-festival world of pastel skies, hills,
// tulips, bunting and painted eggs, and cosy salon interiors.
class Scenery {
public:
    static void sky(Canvas& c, double top, double bottom, const Rgba& high, const Rgba& low);
    static void cloud(Canvas& c, double cx, double cy, double w);
    static void hill(Canvas& c, double cx, double top, double rx, double bottom, const Rgba& colour);
    static void tulip(Canvas& c, double x, double groundY, double h, const Rgba& colour);
    static void daisy(Canvas& c, double cx, double cy, double r, const Rgba& petals);
    static void grass(Canvas& c, double top, double bottom, double w, unsigned seed);
    // Festival bunting between two points, sagging by `sag`.
    static void bunting(Canvas& c, double x0, double y0, double x1, double y1, double sag, int flags);
    // Salon wall with a soft pattern (kind 0 stripes, 1 dots, 2 hearts, 3 diamonds).
    static void wallpaper(Canvas& c, double x, double y, double w, double h, const Rgba& base, int kind);
    static void floorBoards(Canvas& c, double x, double y, double w, double h, const Rgba& wood);
    static void window(Canvas& c, double x, double y, double w, double h);
    static void curtain(Canvas& c, double x, double y, double w, double h, const Rgba& colour, bool left);
    static void table(Canvas& c, double x, double y, double w, double h, const Rgba& top);
    // A vanity top across a room background at picture row `top`, its front running down to the
    // bottom, with things standing on it at both sides (x 100..230 and 540..670, what a 9:16
    // window shows of a background): a salon's perfume, brush jar and plant, or (`spa`) rolled
    // towels, candles with their steam curling up and a fern.
    static void vanity(Canvas& c, double top, const Rgba& wood, bool spa);
    static void eggsInGrass(Canvas& c, double cx, double cy, double scale, unsigned seed);
    static void sparkles(Canvas& c, double x, double y, double w, double h, int count, unsigned seed, const Rgba& colour);
};

}  // namespace assetgen
