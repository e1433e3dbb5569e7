/*
 * Paints twelve small pictures, each in its own function, in a space of about 200 by 200 units
 * centred on the origin. The public entry point moves and scales the canvas to the wanted place
 * and size, picks one function by number and restores the canvas afterwards. Within a picture
 * parts go from back to front, so the order of calls decides what hides what. Paths are painted as
 * soon as they are built, because shapes left on the path would merge with the next one.
 */
#include "tools/assetgen/Critters.h"

#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Rgba kInk = Palette::ink;

// The highlight sits up and to the left, matching the light in the other shading. For r = 6 its
// radius is 2.28 and its centre is 2.1 off both ways, so it stays inside the dark disc.
void eye(Canvas& c, double x, double y, double r) {
    c.circle(x, y, r);
    c.fill(kInk);
    c.circle(x - r * 0.35, y - r * 0.35, r * 0.38);
    c.fill(Palette::white);
}

// x0 and x1 are the two cheek centres. Equal values, as bluebird passes for its side view, put
// both coats on one spot.
void cheeks(Canvas& c, double x0, double x1, double y, double r) {
    for (double x : {x0, x1}) {
        c.ellipse(x, y, r, r * 0.65);
        c.fill(Palette::pink.withAlpha(0.7));
    }
}

void smile(Canvas& c, double x, double y, double r, double width) {
    cairo_new_path(c.cr());
    // With y down, 45 to 135 degrees is the lower part of the circle, so (x, y) is the arc's
    // centre and the mouth lies below it: y = 16 and r = 9 put it between about 22.4 and 25.
    cairo_arc(c.cr(), x, y, r, 0.25 * kPi, 0.75 * kPi);
    c.stroke(kInk, width);
}

void bunny(Canvas& c) {
    // The ears come first so that the head hides their roots. Moving to the root before rotating
    // makes each ear tilt about that point, the left by -12 degrees and the right by 12.
    for (int s = -1; s <= 1; s += 2) {
        c.save();
        c.translate(s * 22, -62);
        c.rotate(s * 12);
        c.ellipse(0, -26, 15, 40);
        c.soft(Palette::white, 3, 0.1);
        c.ellipse(0, -22, 7, 28);
        c.fill(Palette::pink);
        c.restore();
    }
    c.ellipse(0, 48, 54, 46);
    c.soft(Palette::white, 3, 0.1);
    for (int s = -1; s <= 1; s += 2) {
        c.ellipse(s * 30, 88, 20, 11);
        c.soft(Palette::white, 3, 0.1);
    }
    c.circle(0, -12, 46);
    c.soft(Palette::white, 3, 0.1);
    eye(c, -17, -18, 6);
    eye(c, 17, -18, 6);
    c.heart(0, -4, 12);
    c.fill(Palette::rose);
    smile(c, -5, 0, 6, 2.5);
    smile(c, 5, 0, 6, 2.5);
    cheeks(c, -30, 30, 2, 9);
    Art::paintEgg(c, 0, 56, 20, 26, Palette::lilac, 1, Palette::white);
}

void chick(Canvas& c) {
    c.circle(0, -18, 50);
    c.soft(Palette::gold.lighter(0.3), 3, 0.3);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), -6, -66);
    cairo_curve_to(c.cr(), -10, -86, 8, -90, 2, -70);
    c.stroke(Palette::gold.darker(0.2), 4);
    eye(c, -18, -26, 6);
    eye(c, 18, -26, 6);
    c.polygon({{-10, -10}, {10, -10}, {0, 2}});
    c.soft(Palette::orange, 2);
    cheeks(c, -32, 32, -8, 8);
    // Shell: the bottom half with a zigzag edge.
    std::vector<Pt> p;
    // Nine points from x = -64 to 64 alternate between y = 22 and y = 6 to form the cracked edge.
    // The 16.0 keeps the sum a double, since braces do not allow an int variable to narrow into
    // Pt.
    for (int i = 0; i <= 8; ++i) p.push_back({-64 + i * 16.0, (i % 2) ? 6.0 : 22.0});
    p.push_back({64, 30});
    p.push_back({50, 80});
    p.push_back({0, 96});
    p.push_back({-50, 80});
    p.push_back({-64, 30});
    c.polygon(p);
    c.soft(Palette::cream, 3, 0.2);
    c.circle(-24, 56, 7);
    c.circle(22, 66, 9);
    c.fill(Palette::sky.withAlpha(0.8));
}

void lamb(Canvas& c) {
    for (int s = -1; s <= 1; s += 2)
        for (int t = 0; t < 2; ++t) {
            c.roundedRect(s * (16 + t * 24) - 7, 44, 14, 44, 6);
            c.soft(kInk.lighter(0.35), 2);
        }
    // The fleece is one fluffy outline round all its curls.
    auto fleece = [&](double grow) {
        // Twelve overlapping curls and a central disc share one path. They turn the same way, so
        // the default winding rule fills them as a single shape without holes.
        for (int i = 0; i < 12; ++i) {
            const double a = i * 2 * kPi / 12;
            c.circle(std::cos(a) * 52, 22 + std::sin(a) * 34, 22 + grow);
        }
        c.circle(0, 22, 50 + grow);
    };
    fleece(3);
    c.fill(kInk.lighter(0.45));
    fleece(0);
    // Outline 0 matters here: a stroke would trace every circle, also inside the fleece. The
    // visible rim is the darker copy filled before, 3 units larger all round.
    c.soft(Palette::white, 0, 0.1);
    c.ellipse(-54, -16, 26, 32);
    c.soft(Rgba::hex(0x8C6A76), 3, 0.3);
    c.ellipse(-76, -22, 12, 7);
    c.soft(Rgba::hex(0x8C6A76), 2, 0.3);
    // The same rim trick as the fleece: dark circles of radius 11 under white ones of 9 leave a 2
    // unit edge.
    for (int i = 0; i < 4; ++i) c.circle(-64 + i * 8, -44 + (i % 2) * 4, 11);
    c.fill(kInk.lighter(0.45));
    for (int i = 0; i < 4; ++i) c.circle(-64 + i * 8, -44 + (i % 2) * 4, 9);
    c.fill(Palette::white);
    eye(c, -62, -16, 4.5);
    eye(c, -44, -16, 4.5);
    cheeks(c, -68, -38, -4, 5);
    c.flower(10, -20, 14, 5);
    c.soft(Palette::pink, 2);
}

void butterfly(Canvas& c) {
    const Rgba a = Palette::violet.lighter(0.3), b = Palette::pink;
    for (int s = -1; s <= 1; s += 2) {
        c.save();
        // A factor of -1 mirrors the canvas, so one set of coordinates draws both wings. The upper
        // wing reaches 2 units past the middle, and the body painted later covers the seam.
        c.scale(s, 1);
        c.ellipse(44, -28, 46, 40);
        c.soft(a, 3, 0.35);
        c.ellipse(36, 36, 32, 30);
        c.soft(b, 3, 0.35);
        c.circle(50, -32, 14);
        c.fill(Palette::white.withAlpha(0.8));
        c.circle(38, 38, 9);
        c.fill(Palette::gold);
        c.restore();
    }
    c.roundedRect(-9, -44, 18, 96, 9);
    c.soft(kInk.lighter(0.2), 2);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), s * 3, -42);
        cairo_curve_to(c.cr(), s * 10, -70, s * 24, -80, s * 30, -72);
        c.stroke(kInk, 3);
        c.circle(s * 30, -72, 5);
        c.fill(kInk);
    }
}

void tulips(Canvas& c) {
    const Rgba cols[3] = {Palette::red, Palette::gold, Palette::pink};
    const double xs[3] = {-34, 0, 34}, hs[3] = {150, 176, 156};
    for (int i = 0; i < 3; ++i) {
        c.save();
        c.translate(0, 80);
        // Fans the stems about a shared foot at (0, 80), by -14, 0 and 14 degrees.
        c.rotate((i - 1) * 14);
        Scenery::tulip(c, xs[i] * 0.3, 0, hs[i], cols[i]);
        c.restore();
    }
    c.polygon({{0, 52}, {-30, 36}, {-30, 70}});
    c.polygon({{0, 52}, {30, 36}, {30, 70}});
    // Both loops of the bow are on one path, so a single gradient spans them. The knot drawn next
    // covers the point where they meet.
    c.soft(Palette::sky.darker(0.1), 2.5);
    c.circle(0, 52, 9);
    c.soft(Palette::sky.darker(0.2), 2);
}

void basket(Canvas& c) {
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), 0, 10, 70, kPi * 1.05, kPi * 1.95);
    c.stroke(Palette::wood.darker(0.1), 12);
    Art::paintEgg(c, -36, 12, 26, 34, Palette::pink, 4, Palette::white);
    Art::paintEgg(c, 34, 10, 26, 34, Palette::sky.darker(0.1), 2, Palette::white);
    Art::paintEgg(c, 0, 2, 28, 36, Palette::gold.lighter(0.3), 5, Palette::rose);
    // Painted after the eggs so that it hides their lower ends. The smoothing also bows the top
    // edge: its handles lie at y = 15, which lifts the middle of the rim from 26 to about 18.
    c.smooth({{-82, 26}, {82, 26}, {66, 92}, {0, 100}, {-66, 92}});
    c.soft(Palette::wood, 3, 0.3);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(c.cr());
        // The lines shorten by 4 at each end per row to follow the basket's taper, from 156 wide
        // at y = 42 to 132 at y = 84.
        cairo_move_to(c.cr(), -78 + i * 4, 42 + i * 14);
        cairo_line_to(c.cr(), 78 - i * 4, 42 + i * 14);
        c.stroke(Palette::wood.darker(0.25).withAlpha(0.6), 3);
    }
    for (int i = 0; i < 9; ++i) {
        c.polygon({{-80 + i * 20.0, 30}, {-72 + i * 20.0, 8}, {-64 + i * 20.0, 30}});
        c.fill(Palette::grass);
    }
}

void bluebird(Canvas& c) {
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), -96, 66);
    cairo_curve_to(c.cr(), -30, 56, 30, 70, 96, 56);
    c.stroke(Palette::wood.darker(0.2), 10);
    for (int i = 0; i < 3; ++i) {
        c.flower(-70 + i * 66, 54 + (i % 2) * 10, 13, 5);
        c.soft(Palette::blush, 2);
        c.circle(-70 + i * 66, 54 + (i % 2) * 10, 4);
        c.fill(Palette::gold);
    }
    // The tail starts at x = 40, inside the body's right edge at about 56, so the body painted
    // next hides the joint.
    c.polygon({{40, 10}, {86, -14}, {80, 20}});
    c.soft(Palette::blue.darker(0.1), 3);
    c.ellipse(0, 4, 56, 46);
    c.soft(Palette::blue.lighter(0.25), 3, 0.35);
    c.ellipse(-6, 20, 34, 26);
    c.fill(Palette::cream);
    c.ellipse(18, 0, 28, 18);
    c.soft(Palette::blue, 2.5);
    eye(c, -26, -12, 6);
    c.polygon({{-50, -6}, {-70, 0}, {-50, 6}});
    c.soft(Palette::orange, 2);
    cheeks(c, -36, -36, 4, 7);
}

void bee(Canvas& c) {
    for (int s = -1; s <= 1; s += 2) {
        c.ellipse(s * 24, -50, 24, 34);
        c.soft(Rgba(1, 1, 1, 0.85), 3, 0.2);
    }
    c.polygon({{66, 10}, {88, 18}, {66, 26}});
    c.soft(kInk.lighter(0.2), 2);
    c.ellipse(0, 16, 70, 48);
    c.soft(Palette::gold, 3, 0.35);
    c.save();
    // soft() used up the body's path, so the ellipse is built again as a clip. The stripes can
    // then be plain rectangles taller than the body, and the restore below lifts the clip before
    // the face is drawn.
    c.ellipse(0, 16, 70, 48);
    c.clip();
    for (int i = 0; i < 2; ++i) {
        c.rect(6 + i * 30, -40, 14, 120);
        c.fill(kInk.lighter(0.1));
    }
    c.restore();
    eye(c, -36, 6, 6);
    eye(c, -14, 6, 6);
    smile(c, -25, 16, 9, 3);
    cheeks(c, -48, -2, 22, 6);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), -26 + s * 8, -28);
        cairo_curve_to(c.cr(), -26 + s * 14, -50, -26 + s * 24, -60, -26 + s * 30, -56);
        c.stroke(kInk, 3);
    }
}

void rainbow(Canvas& c) {
    const Rgba bands[] = {Palette::red, Palette::orange, Palette::gold, Palette::leaf, Palette::blue, Palette::violet};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(c.cr());
        // The radius step equals the line width, so the bands touch without gap or overlap: the
        // first covers 78.5 to 89.5, the second 67.5 to 78.5. The clouds come later, over the ends
        // of the arcs.
        cairo_arc(c.cr(), 0, 40, 84 - i * 11, kPi, 2 * kPi);
        c.stroke(bands[i].lighter(0.15), 11);
    }
    Scenery::cloud(c, -74, 46, 80);
    Scenery::cloud(c, 74, 46, 80);
    Art::sparkle(c, -20, -60, 12, Palette::gold);
    Art::sparkle(c, 50, -40, 8, Palette::gold);
}

void carrots(Canvas& c) {
    for (int s = -1; s <= 1; s += 2) {
        c.save();
        c.rotate(s * 22);
        for (int i = -1; i <= 1; ++i) {
            c.ellipse(i * 12, -70, 9, 24);
            c.soft(Palette::leaf, 2);
        }
        // The root's top edge at -52 covers the lower ends of the leaves, which reach down to -46.
        c.polygon({{-22, -52}, {22, -52}, {4, 80}, {-4, 80}});
        c.soft(Palette::orange, 3, 0.35);
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), -14 + i * 2, -30 + i * 26);
            cairo_line_to(c.cr(), -2 + i * 2, -28 + i * 26);
            c.stroke(Palette::orange.darker(0.3), 3);
        }
        c.restore();
    }
    c.polygon({{0, 20}, {-26, 6}, {-26, 34}});
    c.polygon({{0, 20}, {26, 6}, {26, 34}});
    c.soft(Palette::lilac.darker(0.1), 2.5);
}

void ladybird(Canvas& c) {
    c.save();
    c.rotate(-20);
    c.ellipse(0, 20, 92, 52);
    c.soft(Palette::grass, 3, 0.3);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), -88, 20);
    cairo_line_to(c.cr(), 88, 20);
    c.stroke(Palette::leaf.darker(0.1), 4);
    c.restore();
    c.circle(-42, -6, 24);
    c.soft(kInk.lighter(0.15), 3);
    eye(c, -50, -10, 5);
    eye(c, -34, -12, 5);
    c.ellipse(10, 0, 52, 44);
    c.soft(Palette::red, 3, 0.35);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), -30, -8);
    cairo_line_to(c.cr(), 54, 8);
    c.stroke(kInk, 4);
    const double spots[][2] = {{0, -24}, {30, -18}, {-6, 18}, {28, 22}, {48, 2}};
    for (const auto& s : spots) {
        c.circle(s[0], s[1], 8);
        c.fill(kInk);
    }
}

void strawberry(Canvas& c) {
    c.smooth({{0, -50}, {48, -56}, {70, -24}, {58, 26}, {24, 74}, {0, 86}, {-24, 74}, {-58, 26}, {-70, -24}, {-48, -56}});
    c.soft(Palette::red, 3, 0.35);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4 - (j == 3 ? 2 : 0); ++i) {
            // Odd rows shift by half a step to stagger the seeds: row 0 starts at -36, row 1 at
            // -24. The last row has two seeds and shifts by 24 in all, giving x = -12 and 12.
            const double x = -36 + i * 24 + (j % 2) * 12 + (j == 3 ? 12 : 0), y = -24 + j * 24;
            c.ellipse(x, y, 3, 5);
            c.fill(Palette::lemon);
        }
    for (int i = 0; i < 5; ++i) {
        c.save();
        c.translate(0, -54);
        // Spreads five leaves from -70 to 70 degrees about the top of the fruit.
        c.rotate(-70 + i * 35);
        c.ellipse(0, -16, 10, 20);
        c.soft(Palette::leaf, 2);
        c.restore();
    }
    c.roundedRect(-5, -90, 10, 24, 5);
    c.soft(Palette::leaf.darker(0.1), 2);
    eye(c, -18, 8, 6);
    eye(c, 18, 8, 6);
    smile(c, 0, 16, 9, 3);
    c.glint(-36, -30, 10, 16, 0.5);
}
}  // namespace

// The caller should have no unpainted path pending, since several pictures begin by adding a shape
// and would paint the old path along with it.
void Critters::draw(Canvas& c, int kind, double cx, double cy, double size) {
    c.save();
    c.translate(cx, cy);
    // Outlines scale too: size 100 gives s = 0.5, so a 3 unit line becomes 1.5. size must not be
    // zero, because Cairo rejects a scale without an inverse.
    const double s = size / 200.0;
    c.scale(s, s);
    // Wraps any kind into 0 to kCount - 1, also below zero, where a single % would stay negative:
    // -1 selects kCount - 1.
    switch (((kind % kCount) + kCount) % kCount) {
        case 0: bunny(c); break;
        case 1: chick(c); break;
        case 2: lamb(c); break;
        case 3: butterfly(c); break;
        case 4: tulips(c); break;
        case 5: basket(c); break;
        case 6: bluebird(c); break;
        case 7: bee(c); break;
        case 8: rainbow(c); break;
        case 9: carrots(c); break;
        case 10: ladybird(c); break;
        default: strawberry(c); break;
    }
    c.restore();
}

}  // namespace assetgen
