/*
 * Paints the backdrop pieces of a room picture onto a Cairo canvas: skies, clouds, hills, flowers,
 * bunting, walls, floors and furniture. The functions hold no state; each lays down paths and
 * fills or strokes them, so later pieces cover earlier ones and the caller must draw from back to
 * front. Random placement comes from an Rng made afresh from the caller's seed, so the same seed
 * repeats its layout. Clips, moves and turns sit between save and restore, which keeps them from
 * reaching the next piece.
 */
#include "tools/assetgen/Scenery.h"

#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Rng.h"

namespace assetgen {

void Scenery::sky(Canvas& c, double top, double bottom, const Rgba& high, const Rgba& low) {
    c.rect(0, top, c.width(), bottom - top);
    c.linear(0, top, 0, bottom, {{0, high}, {1, low}});
}

void Scenery::cloud(Canvas& c, double cx, double cy, double w) {
    // Puffs all round, the bottom scalloped too (a flat bar under the puffs read as a shelf),
    // white on top and softly blue-grey underneath. It spans cx - 0.52 w to cx + 0.54 w and
    // cy - 0.38 w to cy + 0.28 w.
    const double r = w / 4;
    // Cairo keeps a current path between calls, so begin with an empty one. The circles join into
    // one shape with one fill; filled singly, the slightly clear white would show where they
    // overlap.
    cairo_new_path(c.cr());
    c.circle(cx - r * 1.45, cy + r * 0.3, r * 0.62);
    c.circle(cx - r * 0.65, cy - r * 0.15, r * 0.95);
    c.circle(cx + r * 0.4, cy - r * 0.45, r * 1.05);
    c.circle(cx + r * 1.45, cy + r * 0.2, r * 0.7);
    for (int i = 0; i < 4; ++i) c.circle(cx + r * (-1.05 + i * 0.72), cy + r * 0.52, r * 0.58);
    // The gradient ends are the cloud's own extremes: the tallest puff reaches 0.45 + 1.05 = 1.5 r
    // above cy, the bottom scallops 0.52 + 0.58 = 1.1 r below it.
    c.linear(0, cy - r * 1.5, 0, cy + r * 1.1,
             {{0, Rgba(1, 1, 1, 0.97)}, {0.6, Rgba(1, 1, 1, 0.95)}, {1, Rgba(0.86, 0.9, 0.98, 0.95)}});
    c.circle(cx + r * 0.1, cy - r * 0.75, r * 0.42);
    c.fill(Rgba(1, 1, 1, 0.6));
}

void Scenery::hill(Canvas& c, double cx, double top, double rx, double bottom, const Rgba& colour) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, bottom);
    // `top` is the height of the two control points, not of the crest. A cubic with both ends at
    // `bottom` climbs three quarters of the way, so top 400 and bottom 800 put the crest at 500.
    cairo_curve_to(cr, cx - rx * 0.7, top, cx + rx * 0.7, top, cx + rx, bottom);
    cairo_close_path(cr);
    c.linear(0, top, 0, bottom, {{0, colour.lighter(0.25)}, {1, colour.darker(0.05)}});
}

void Scenery::tulip(Canvas& c, double x, double groundY, double h, const Rgba& colour) {
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), x, groundY);
    // The stem stops at 0.8 h, inside the head, which reaches down to 0.68 h at its centre and is
    // painted later, so the join is hidden.
    cairo_curve_to(c.cr(), x - 3, groundY - h * 0.4, x + 3, groundY - h * 0.7, x, groundY - h * 0.8);
    c.stroke(Palette::leaf, h * 0.07);
    c.save();
    c.translate(x - h * 0.12, groundY - h * 0.3);
    c.rotate(-25);
    c.ellipse(0, 0, h * 0.07, h * 0.22);
    c.soft(Palette::leaf, 1.5);
    c.restore();
    const double top = groundY - h;
    const double w = h * 0.22;
    c.smooth({{x - w, top + h * 0.05}, {x - w * 0.5, top + h * 0.1}, {x, top}, {x + w * 0.5, top + h * 0.1},
              {x + w, top + h * 0.05}, {x + w * 0.9, top + h * 0.25}, {x, top + h * 0.32}, {x - w * 0.9, top + h * 0.25}});
    c.soft(colour, 2, 0.35);
}

void Scenery::daisy(Canvas& c, double cx, double cy, double r, const Rgba& petals) {
    c.flower(cx, cy, r, 8, 0.5);
    c.soft(petals, 1.5, 0.4);
    c.circle(cx, cy, r * 0.32);
    c.soft(Palette::gold, 1.5);
}

void Scenery::grass(Canvas& c, double top, double bottom, double w, unsigned seed) {
    Rng rng(seed);
    // The ground starts 20 pixels below `top` to leave room for the blades. Their feet stand at
    // top + 24, 4 pixels inside it, and heights of 18 to 34 put the tips between top + 6 and top -
    // 10.
    c.rect(0, top + 20, w, bottom - top);
    c.linear(0, top, 0, bottom, {{0, Palette::grass}, {1, Palette::leaf}});
    for (int i = 0; i < static_cast<int>(w / 14); ++i) {
        const double x = i * 14 + rng.range(-4, 4);
        const double hgt = rng.range(18, 34);
        c.polygon({{x - 7, top + 24}, {x + rng.range(-4, 4), top + 24 - hgt}, {x + 7, top + 24}});
        c.fill(Palette::grass.mix(Palette::leaf, rng.range(0, 0.5)));
    }
}

void Scenery::bunting(Canvas& c, double x0, double y0, double x1, double y1, double sag, int flags) {
    cairo_t* cr = c.cr();
    auto at = [&](double t) {
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so the string hangs exactly `sag` below
        // the straight line at its midpoint.
        return Pt{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
    };
    cairo_new_path(cr);
    for (int i = 0; i <= 20; ++i) {
        const Pt p = at(i / 20.0);
        if (i == 0) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
    }
    c.stroke(Palette::ink.withAlpha(0.6), 3);
    for (int i = 0; i < flags; ++i) {
        const Pt a = at((i + 0.1) / flags), b = at((i + 0.9) / flags);
        // The tip hangs 1.1 times the flag's width below its upper edge. That width is signed, so
        // x0 must be left of x1 for the flags to point down.
        const Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2 + (b.x - a.x) * 1.1};
        c.polygon({a, b, m});
        c.soft(Palette::item(i, flags, 0.55, 1.0), 2, 0.3);
    }
}

void Scenery::wallpaper(Canvas& c, double x, double y, double w, double h, const Rgba& base, int kind) {
    c.rect(x, y, w, h);
    c.linear(0, y, 0, y + h, {{0, base.lighter(0.25)}, {1, base}});
    const Rgba mark = base.darker(0.08).withAlpha(0.5);
    c.save();
    c.rect(x, y, w, h);
    c.clip();
    // Kinds wrap round, so 4 gives stripes again and 5 dots; a negative remainder falls through to
    // the diamonds.
    switch (kind % 4) {
        case 0:
            for (double xx = x; xx < x + w; xx += 64) {
                c.rect(xx, y, 28, h);
                c.fill(Rgba(1, 1, 1, 0.25));
            }
            break;
        case 1:
            // Odd rows shift by half the pitch to stagger the dots. The row number is (yy - y) /
            // 56 cut to a whole number: 20 / 56 gives 0, 76 / 56 gives 1.
            for (double yy = y + 20; yy < y + h; yy += 56)
                for (double xx = x + ((static_cast<int>((yy - y) / 56) % 2) ? 28 : 0); xx < x + w; xx += 56) {
                    c.circle(xx, yy, 7);
                    c.fill(mark);
                }
            break;
        case 2:
            for (double yy = y + 30; yy < y + h; yy += 80)
                for (double xx = x + ((static_cast<int>((yy - y) / 80) % 2) ? 40 : 0); xx < x + w; xx += 80) {
                    c.heart(xx, yy, 22);
                    c.fill(mark);
                }
            break;
        default:
            for (double yy = y; yy < y + h; yy += 60)
                for (double xx = x + ((static_cast<int>((yy - y) / 60) % 2) ? 30 : 0); xx < x + w; xx += 60) {
                    c.polygon({{xx, yy - 12}, {xx + 8, yy}, {xx, yy + 12}, {xx - 8, yy}});
                    c.fill(mark);
                }
            break;
    }
    c.restore();
}

void Scenery::floorBoards(Canvas& c, double x, double y, double w, double h, const Rgba& wood) {
    c.rect(x, y, w, h);
    c.linear(0, y, 0, y + h, {{0, wood.lighter(0.1)}, {1, wood.darker(0.1)}});
    for (double xx = x; xx < x + w; xx += 96) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), xx, y);
        cairo_line_to(c.cr(), xx - 30, y + h);
        c.stroke(wood.darker(0.25).withAlpha(0.5), 2);
    }
    c.rect(x, y, w, 10);
    c.fill(wood.darker(0.2));
}

void Scenery::window(Canvas& c, double x, double y, double w, double h) {
    c.roundedRect(x - 10, y - 10, w + 20, h + 20, 18);
    c.soft(Palette::white, 3);
    c.roundedRect(x, y, w, h, 12);
    c.linear(0, y, 0, y + h, {{0, Palette::sky.darker(0.05)}, {1, Palette::sky.lighter(0.5)}});
    // The hill spans x - 0.1 w to x + 1.3 w and ends 10 pixels below the pane, so the view needs a
    // clip to the pane's rounded shape.
    c.save();
    c.roundedRect(x, y, w, h, 12);
    c.clip();
    cloud(c, x + w * 0.3, y + h * 0.3, w * 0.45);
    hill(c, x + w * 0.6, y + h * 0.65, w * 0.7, y + h + 10, Palette::grass);
    c.restore();
    c.rect(x + w / 2 - 5, y, 10, h);
    c.rect(x, y + h / 2 - 5, w, 10);
    c.fill(Palette::white);
}

void Scenery::curtain(Canvas& c, double x, double y, double w, double h, const Rgba& colour, bool left) {
    // Points are measured from the outer edge towards the window's middle, and s carries the
    // direction, so one set of numbers draws both the left and the right curtain.
    const double s = left ? 1 : -1;
    const double edge = left ? x : x + w;
    c.smooth({{edge, y}, {edge + s * w, y}, {edge + s * w * 0.55, y + h * 0.45}, {edge + s * w * 0.7, y + h},
              {edge, y + h}}, true);
    c.soft(colour, 3, 0.3);
    for (int i = 1; i < 4; ++i) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), edge + s * w * i / 4.5, y + 10);
        cairo_line_to(c.cr(), edge + s * w * i / 6, y + h - 10);
        c.stroke(colour.darker(0.15).withAlpha(0.5), 3);
    }
}

void Scenery::vanity(Canvas& c, double top, const Rgba& wood, bool spa) {
    cairo_t* cr = c.cr();
    // The front with two drawers each side, then the top's lit edge over it.
    c.rect(-10, top + 24, c.width() + 20, c.height() - top);
    c.soft(wood, 3, 0.15);
    // One drawer front at each side, 30 pixels in from the canvas edge: at a width of 768 they
    // start at x = 30 and 538.
    for (int i = 0; i < 2; ++i) {
        const double x = i ? c.width() - 230.0 : 30.0;
        c.roundedRect(x, top + 50, 200, 80, 14);
        c.stroke(wood.darker(0.25), 3);
        c.circle(x + 100, top + 90, 8);
        c.soft(Palette::gold, 2, 0.5);
    }
    c.roundedRect(-20, top, c.width() + 40, 34, 14);
    c.soft(wood.lighter(0.3), 3, 0.4);
    auto pot = [&](double cx, const Rgba& colour) {
        c.polygon({{cx - 26, top - 38}, {cx + 26, top - 38}, {cx + 20, top + 4}, {cx - 20, top + 4}});
        c.soft(colour, 2.5, 0.3);
        // Seven leaves fan out from a point at the pot's rim. a runs from 198 to 342 degrees, and
        // adding 90 makes turns of -72 to 72 in steps of 24, so k = 3 stands upright.
        for (int k = 0; k < 7; ++k) {
            const double a = M_PI * (1.1 + 0.8 * k / 6.0);
            c.save();
            c.translate(cx, top - 40);
            c.rotate(a * 180 / M_PI + 90);
            c.ellipse(0, -30, 11, 32);
            c.soft(k % 2 ? Palette::leaf : Palette::grass.darker(0.1), 2, 0.3);
            c.restore();
        }
    };
    if (!spa) {
        Art::bottle(c, 130, top - 42, 56, 92, Palette::pink.lighter(0.2));
        Art::jar(c, 200, top - 30, 56, 60, Palette::lilac, Palette::white, false);
        for (int k = 0; k < 3; ++k) Art::brush(c, 186 + k * 14, top - 118 + k * 8, 74, 12, Palette::item(k, 3, 0.5, 1), Palette::pink, false);
        pot(600, Palette::rose.lighter(0.2));
        Art::polishBottle(c, 660, top - 28, 56, Palette::violet.lighter(0.1), true);
    } else {
        for (int k = 0; k < 3; ++k) {
            // Rolled towels stacked in a little pyramid.
            const double x = 120 + (k % 2) * 56 + (k / 2) * 28, y = top - 22 - (k / 2) * 40;
            c.ellipse(x, y, 30, 20);
            c.soft(k == 2 ? Palette::mint : Palette::white, 2.5, 0.2);
            c.circle(x + 14, y, 9);
            c.stroke(Palette::mint.darker(0.2), 2.5);
        }
        for (int k = 0; k < 2; ++k) {
            // The first candle is 56 tall at x 560, the second 40 tall at x 604. Flame and steam
            // are placed from h, so they follow each candle's top.
            const double x = 560 + k * 44, h = 56 - k * 16;
            c.roundedRect(x - 14, top - h, 28, h + 2, 6);
            c.soft(Palette::cream, 2, 0.3);
            c.drop(x, top - h - 14, 8);
            c.soft(Palette::gold, 1.5, 0.6);
            // Steam curling up from the candle.
            cairo_new_path(cr);
            cairo_move_to(cr, x, top - h - 30);
            cairo_curve_to(cr, x - 14, top - h - 52, x + 14, top - h - 70, x, top - h - 96);
            c.stroke(Rgba(1, 1, 1, 0.6), 4);
        }
        pot(660, Palette::cream.darker(0.1));
    }
}

void Scenery::table(Canvas& c, double x, double y, double w, double h, const Rgba& top) {
    c.roundedRect(x, y, w, h, 24);
    c.soft(top, 3.5, 0.3);
    c.roundedRect(x + 10, y + 8, w - 20, 14, 7);
    c.fill(Rgba(1, 1, 1, 0.35));
}

void Scenery::eggsInGrass(Canvas& c, double cx, double cy, double s, unsigned seed) {
    Rng rng(seed);
    for (int i = 0; i < 5; ++i) {
        const double x = cx + (i - 2) * 34 * s + rng.range(-6, 6) * s;
        const double y = cy - (i % 2) * 10 * s;
        // The seed shifts the colour and the pattern as well as the positions, so clutches with
        // neighbouring seeds look different.
        Art::paintEgg(c, x, y, 18 * s, 24 * s, Palette::item(i + static_cast<int>(seed), 7), i + static_cast<int>(seed),
                      Palette::white);
    }
    // The blades come last so that they stand in front of the eggs. They spread up to 100 s to
    // each side, past the outer eggs' centres at 74 s at most.
    for (int i = 0; i < 12; ++i) {
        const double x = cx + rng.range(-100, 100) * s;
        c.polygon({{x - 5 * s, cy + 22 * s}, {x + rng.range(-4, 4) * s, cy - 4 * s}, {x + 5 * s, cy + 22 * s}});
        c.fill(Palette::leaf);
    }
}

void Scenery::sparkles(Canvas& c, double x, double y, double w, double h, int count, unsigned seed, const Rgba& colour) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) Art::sparkle(c, x + rng.unit() * w, y + rng.unit() * h, rng.range(4, 11), colour);
}

}  // namespace assetgen
