// The egg room: background layouts and the "caidanbeijingdonghua" skeleton, the egg "caidan.csb"
// (paint surface, pattern, picture and decoration layers, shadow), the tool panel
// "caidan_ui.csb", and 20 colours, 21 patterns, 12 pictures and 12 decorations. Colours and
// patterns are egg-shaped pictures of the paint surface's size.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Critters.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Silhouette.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The paint coats, patterns and decorations are drawn on a canvas of this size and the egg node in
// caidan.csb has it too. A change here must be matched by the fixed coordinates in the drawings
// below, many of which are written for 320 x 420.
constexpr int kEggW = 320, kEggH = 420;
// These counts bound the loops in addEgg and are also the divisors in the Palette::item calls, so
// raising one adds files and changes the arguments behind the existing colours as well. Patterns
// and decorations need a matching case in their switch too.
constexpr int kColours = 20, kPatterns = 21, kPictures = 12, kDecorations = 12;

void eggPath(Canvas& c) { c.egg(kEggW / 2.0, kEggH / 2.0, kEggW / 2.0 - 8, kEggH / 2.0 - 8); }
// Where patterns go: just inside the egg's outline (5 wide on eggPath), so the line stays whole
// round a pattern laid over the egg.
constexpr double kPaintInset = 3;
void paintPath(Canvas& c) {
    c.egg(kEggW / 2.0, kEggH / 2.0, kEggW / 2.0 - 8 - kPaintInset, kEggH / 2.0 - 8 - kPaintInset);
}
Rgba colour(int n) { return Palette::item(n * 3, kColours * 3, 0.6, 0.98); }

// A coat of lacquer on the egg: rounded by the light like the egg itself, with a soft band of
// sheen down its lit side and a bright spot, so a finger stroke uncovers glossy paint (a
// streaky coat made gold look like wood grain).
void paintCoat(Canvas& c, int n, const Rgba& col) {
    (void)n;
    eggPath(c);
    c.radial(118, 130, 10, 320, {{0, col.lighter(0.35)}, {0.45, col}, {0.85, col.darker(0.18)}, {1, col.darker(0.3)}});
    c.save();
    eggPath(c);
    c.clip();
    // A rim of reflected light along the shadowed side.
    eggPath(c);
    c.stroke(col.lighter(0.25).withAlpha(0.35), 10);
    cairo_t* cr = c.cr();
    c.feathered(
        [cr] {
            cairo_move_to(cr, 70, 120);
            cairo_curve_to(cr, 90, 70, 130, 50, 160, 46);
            cairo_curve_to(cr, 132, 70, 104, 110, 92, 190);
            cairo_curve_to(cr, 86, 230, 86, 270, 92, 300);
            cairo_curve_to(cr, 66, 260, 58, 180, 70, 120);
            cairo_close_path(cr);
        },
        12, [&c] {
            c.rect(0, 0, kEggW, kEggH);
            c.fill(Rgba(1, 1, 1, 0.5));
        });
    c.ellipse(134, 82, 13, 9);
    c.radial(134, 82, 0, 13, {{0, Rgba(1, 1, 1, 0.85)}, {1, Rgba(1, 1, 1, 0)}});
    c.restore();
    // The egg's own outline over the coat: a stroke is copied onto the egg with everything under
    // the brush, so where it crosses the edge it brings the line along instead of wiping it.
    eggPath(c);
    c.stroke(Palette::white.darker(0.5).withAlpha(0.85), 5);
}

// A little chick standing, its feet on the bottom edge of a 120 x 120 box.
void chick(Canvas& c) {
    // Here s is -1 and then 1, which mirrors a part about x = 60. The feet span y 104 to 114 and
    // come before the body, whose lower edge at 108 then covers their tops.
    for (int s = -1; s <= 1; s += 2) {
        c.roundedRect(60 + s * 14 - 9, 104, 18, 10, 5);
        c.soft(Palette::orange, 1.5);
    }
    c.ellipse(60, 68, 42, 40);
    c.soft(Palette::lemon.darker(0.05), 3, 0.4);
    // Wings follow the body so that they lie over its sides: the left one spans x 10 to 34, while
    // the body begins at 18.
    for (int s = -1; s <= 1; s += 2) {
        c.ellipse(60 + s * 38, 74, 12, 20);
        c.soft(Palette::gold.lighter(0.2), 2.5, 0.3);
    }
    c.smooth({{54, 30}, {58, 16}, {62, 28}, {70, 18}, {66, 32}}, false);
    c.stroke(Palette::gold.darker(0.2), 3);
    // Both eyes go into one path and share one fill. The highlights below are shifted by 2 up and
    // to the left in both eyes, so the two seem lit from the same side.
    c.circle(46, 60, 5); c.circle(74, 60, 5); c.fill(Palette::ink);
    c.circle(44, 58, 1.8); c.circle(72, 58, 1.8); c.fill(Palette::white);
    c.circle(36, 74, 7); c.circle(84, 74, 7); c.fill(Palette::pink.withAlpha(0.6));
    c.polygon({{52, 70}, {68, 70}, {60, 82}});
    c.soft(Palette::orange, 1.5);
}

// Drawn for a 90 x 70 box and mirrored about x = 45. The lower wings stop 2 pixels short of the
// middle, and the body, 8 wide and painted last, covers that gap.
void butterfly(Canvas& c, const Rgba& col) {
    for (int s = -1; s <= 1; s += 2) {
        c.ellipse(45 + s * 20, 26, 20, 18);
        c.soft(col, 2.5, 0.4);
        c.ellipse(45 + s * 15, 50, 13, 12);
        c.soft(col.lighter(0.35), 2.5, 0.4);
        c.circle(45 + s * 20, 26, 6);
        c.fill(Palette::white.withAlpha(0.7));
    }
    c.roundedRect(41, 14, 8, 50, 4);
    c.fill(Palette::ink);
}

void eggPattern(Canvas& c, int n) {
    c.save();
    paintPath(c);
    c.clip();
    const Rgba a = Palette::item(n * 4 + 1, kPatterns * 4, 0.75, 0.92);
    if (n <= 12) {
        // Three bands round the egg, each of six or more motifs (two sets side by side) bowed
        // and turned with the egg's curve, between thin rings of the band colour.
        for (int row = 0; row < 3; ++row) {
            const double y = 70 + row * 110, bow = 10 + row * 4;
            const Rgba fill = row == 1 ? Palette::white : a;
            for (int edge = 0; edge < 2; ++edge) {
                cairo_new_path(c.cr());
                const double ey = y + (edge ? 76 : -6);
                cairo_move_to(c.cr(), 0, ey);
                cairo_curve_to(c.cr(), kEggW * 0.3, ey + bow * 1.6, kEggW * 0.7, ey + bow * 1.6, kEggW, ey);
                c.stroke(a.withAlpha(0.7), 5);
            }
            for (int half = 0; half < 2; ++half) {
                c.save();
                c.translate(kEggW * (0.25 + 0.5 * half), y + 35 + bow);
                c.rotate(half ? -8 : 8);
                c.scale(0.92, 1);
                Art::motif(c, n - 1 + row, -kEggW * 0.27, -35, kEggW * 0.54, 70, fill, a);
                c.restore();
            }
        }
    } else {
        switch (n) {
            case 13: for (int i = 0; i < 30; ++i) { c.circle((i * 67) % kEggW, (i * 131) % kEggH, 10); c.fill(a); } break;
            case 14: for (int y = 30; y < kEggH; y += 60) { c.rect(0, y, kEggW, 22); c.fill(a); } break;
            case 15: for (int x = 0; x < kEggW; x += 50) { c.rect(x, 0, 22, kEggH); c.fill(a); } break;
            case 16: Scenery::sparkles(c, 0, 0, kEggW, kEggH, 30, 5, a); break;
            case 17: for (int i = 0; i < 9; ++i) { c.heart(40 + (i % 3) * 120, 90 + (i / 3) * 120, 60); c.fill(a); } break;
            case 18: for (int i = 0; i < 9; ++i) { c.softStar(40 + (i % 3) * 120, 90 + (i / 3) * 120, 34, 16, 5); c.fill(a); } break;
            case 19: for (int i = 0; i < 6; ++i) { c.flower(60 + (i % 2) * 200, 80 + (i / 2) * 130, 40, 6); c.fill(a); } break;
            case 20: c.rect(0, kEggH * 0.5, kEggW, kEggH * 0.5); c.fill(a); Art::motif(c, 0, 0, kEggH * 0.42, kEggW, 50, Palette::white, a); break;
            default: for (int i = 0; i < 8; ++i) { cairo_new_path(c.cr()); cairo_arc(c.cr(), kEggW / 2.0, kEggH * 0.6, 30 + i * 30, 0, 2 * kPi); c.stroke(i % 2 ? a : Palette::white, 10); } break;
        }
    }
    c.restore();
}

// Pictures stuck on the middle of the egg: the spring critters, each with a white sticker rim.
void sticker(Canvas& c, int n, double w, double h) {
    // Small enough that ears and rainbow ends stay inside the picture with their white edge.
    const double cx = w / 2, cy = h / 2 + 3, size = std::fmin(w, h) * 0.76;
    Silhouette::sticker(c, [n, cx, cy, size](Canvas& k) { Critters::draw(k, n - 1, cx, cy, size); }, size * 0.035);
}

// Drawn over the whole egg box; twelve kinds, from a ribbon to a chick peeking over the top.
void decoration(Canvas& c, int n) {
    const Rgba a = Palette::item(n * 5 + 2, kDecorations * 5, 0.7, 0.95);
    const double cx = kEggW / 2.0;
    cairo_t* cr = c.cr();
    switch ((n - 1) % kDecorations) {
        case 0:  // ribbon round the middle with a bow
            c.save(); eggPath(c); c.clip();
            c.rect(0, 240, kEggW, 36); c.soft(a, 2.5);
            c.restore();
            Art::motif(c, 8, cx - 60, 220, 120, 80, a, a.lighter(0.3));
            break;
        case 1:  // golden crown on top
            c.polygon({{cx - 60, 62}, {cx - 66, 4}, {cx - 30, 34}, {cx, 2}, {cx + 30, 34}, {cx + 66, 4}, {cx + 60, 62}});
            c.soft(Palette::gold, 3, 0.45);
            for (int i = -1; i <= 1; ++i) Art::gem(c, cx + i * 34, 46, i ? 8 : 12, i ? Palette::teal : a, 1);
            break;
        case 2:  // lace frill round the bottom
            c.save(); eggPath(c); c.clip();
            for (int i = 0; i < 11; ++i) c.circle(i * 32.0, 372 - std::abs(i - 5) * 6, 22);
            c.rect(0, 376, kEggW, 60);
            c.soft(Palette::white, 2.5, 0.1);
            for (int i = 0; i < 10; ++i) {
                c.circle(16 + i * 32.0, 382 - std::abs(i - 4.5) * 6, 5);
                c.fill(a.withAlpha(0.6));
            }
            c.restore();
            break;
        case 3:  // daisy crown
            for (int i = 0; i < 5; ++i) Scenery::daisy(c, cx - 100 + i * 50, 52 + std::abs(i - 2) * 16, 24, i % 2 ? a : Palette::white);
            break;
        case 4:  // bunny ears
            for (int s = -1; s <= 1; s += 2) {
                c.save();
                c.translate(cx + s * 40, 60);
                c.rotate(s * 14);
                c.ellipse(0, -8, 19, 42);
                c.soft(Palette::white, 3, 0.1);
                c.ellipse(0, -4, 9, 30);
                c.fill(Palette::pink);
                c.restore();
            }
            break;
        case 5:  // string of pearls
            for (int i = 0; i < 15; ++i) {
                const double t = i / 14.0;
                c.circle(30 + t * 260, 150 + t * 150 + std::sin(t * kPi) * 30, 10);
                c.soft(Palette::white, 1.5, 0.5);
            }
            break;
        case 6: {  // a butterfly resting on the side
            c.save();
            c.translate(250, 150);
            c.rotate(20);
            for (int s = -1; s <= 1; s += 2) {
                c.ellipse(s * 24, -12, 24, 22);
                c.soft(a, 2.5, 0.4);
                c.ellipse(s * 18, 18, 16, 14);
                c.soft(a.lighter(0.3), 2.5, 0.4);
            }
            c.roundedRect(-5, -24, 10, 50, 5);
            c.fill(Palette::ink);
            c.restore();
            break;
        }
        case 7:  // garland of stars across the egg
            for (int i = 0; i < 7; ++i) {
                const double t = i / 6.0;
                c.softStar(24 + t * 272, 170 + std::sin(t * kPi) * 50, 18, 8, 5, i * 12);
                c.soft(i % 2 ? Palette::gold : a, 2, 0.4);
            }
            break;
        case 8:  // garland of hearts
            cairo_new_path(cr);
            cairo_move_to(cr, 16, 120);
            cairo_curve_to(cr, 100, 200, 220, 200, 304, 120);
            c.stroke(a.darker(0.2), 3);
            for (int i = 0; i < 6; ++i) {
                const double t = (i + 0.5) / 6.0;
                c.heart(16 + t * 288, 120 + std::sin(t * kPi) * 62, 34);
                c.soft(i % 2 ? Palette::rose : a, 2, 0.4);
            }
            break;
        case 9:  // leafy wreath round the bottom
            for (int i = 0; i < 12; ++i) {
                const double an = kPi * (0.15 + 0.7 * i / 11.0);
                const double x = cx - std::cos(an) * 150, y = 248 + std::sin(an) * 140;
                c.save();
                c.translate(x, y);
                c.rotate(an * 180 / kPi + 90);
                c.ellipse(0, 0, 10, 22);
                c.soft(i % 2 ? Palette::leaf : Palette::grass, 2, 0.3);
                c.restore();
            }
            for (int i = 0; i < 3; ++i) Scenery::daisy(c, 60 + i * 100, 360 + (i == 1 ? 30 : 0), 16, a);
            break;
        case 10:  // a chick peeking over the top (its head inside the picture)
            c.translate(0, 14);
            c.circle(cx, 40, 40);
            c.soft(Palette::gold.lighter(0.3), 3, 0.3);
            c.circle(cx - 13, 34, 5); c.fill(Palette::ink);
            c.circle(cx + 13, 34, 5); c.fill(Palette::ink);
            c.polygon({{cx - 8, 46}, {cx + 8, 46}, {cx, 58}});
            c.soft(Palette::orange, 1.5);
            {
                std::vector<Pt> p;
                for (int i = 0; i <= 8; ++i) p.push_back({cx - 64 + i * 16.0, (i % 2) ? 58.0 : 72.0});
                p.push_back({cx + 64, 84});
                p.push_back({cx - 64, 84});
                c.polygon(p);
                c.soft(Palette::white, 2.5, 0.1);
            }
            break;
        default:  // rainbow band with sparkles
            c.save(); eggPath(c); c.clip();
            for (int i = 0; i < 5; ++i) {
                const Rgba bands[5] = {Palette::red, Palette::orange, Palette::gold, Palette::leaf, Palette::blue};
                c.rect(0, 190 + i * 12, kEggW, 12);
                c.fill(bands[i].lighter(0.15));
            }
            c.restore();
            for (int i = 0; i < 5; ++i) Art::sparkle(c, 40 + i * 60, 140 + (i % 2) * 150, 12, Palette::white);
            break;
    }
}

// Draws a full-size egg picture small on a white card. At a scale of 0.26 the egg is 83.2 x 109.2,
// so it is moved to (18.4, 10.4) to centre it on (60, 65). The move comes before the scale because
// it is measured in card pixels.
void tile(Canvas& c, const std::function<void(Canvas&)>& draw, double s) {
    c.roundedRect(5, 5, 110, 120, 24);
    c.soft(Palette::white, 3, 0);
    c.save();
    c.translate(60 - kEggW * s / 2, 65 - kEggH * s / 2);
    c.scale(s, s);
    draw(c);
    c.restore();
}

}  // namespace

void addEgg(AssetPack& pack) {
    pack.picture("caidantouming.png", kEggW, kEggH, [](Canvas& c) {
        eggPath(c);
        c.soft(Palette::white, 5, 0.1);
    });
    pack.picture("touying_caidan.png", 340, 80, [](Canvas& c) { c.groundShadow(170, 40, 160, 30, 0.35); });
    for (int n = 1; n <= kColours; ++n) {
        const Rgba col = colour(n);
        pack.picture(format("yanse%d_caidan.png", n), kEggW, kEggH, [col, n](Canvas& c) { paintCoat(c, n, col); });
        pack.picture(format("_yanse%d_caidan.png", n), 100, 110, [col](Canvas& c) {
            // A paint pot of that colour.
            c.roundedRect(14, 40, 72, 62, 18);
            c.soft(Palette::white.darker(0.05), 3, 0);
            c.ellipse(50, 42, 36, 12);
            c.soft(col, 2.5, 0.3);
            c.smooth({{20, 44}, {50, 50}, {80, 44}, {78, 66}, {66, 70}, {60, 58}, {40, 60}, {26, 66}});
            c.fill(col);
            c.roundedRect(44, 4, 12, 36, 6);
            c.soft(Palette::wood, 2);
        });
    }
    for (int n = 1; n <= kPatterns; ++n) {
        pack.picture(format("huawen%d_caidan.png", n), kEggW, kEggH, [n](Canvas& c) { eggPattern(c, n); });
        pack.picture(format("_huawen%d_caidan.png", n), 120, 130, [n](Canvas& c) {
            tile(c, [n](Canvas& d) { eggPath(d); d.fill(Palette::cream); eggPattern(d, n); eggPath(d); d.stroke(Palette::ink.withAlpha(0.4), 6); }, 0.26);
        });
    }
    for (int n = 1; n <= kPictures; ++n) {
        pack.picture(format("tuan%d_caidan.png", n), 180, 180, [n](Canvas& c) { sticker(c, n, 180, 180); });
        pack.picture(format("_tuan%d_caidan.png", n), 120, 120, [n](Canvas& c) {
            c.roundedRect(5, 5, 110, 110, 24);
            c.soft(Palette::white, 3, 0);
            c.save(); c.translate(15, 15); sticker(c, n, 90, 90); c.restore();
        });
    }
    for (int n = 1; n <= kDecorations; ++n) {
        pack.picture(format("zhuangshi%d_caidan.png", n), kEggW, kEggH, [n](Canvas& c) { decoration(c, n); });
        pack.picture(format("_zhuangshi%d_caidan.png", n), 120, 130, [n](Canvas& c) {
            tile(c, [n](Canvas& d) { eggPath(d); d.fill(Palette::cream); decoration(d, n); }, 0.26);
        });
    }
    const Art::Glyph cats[4] = {Art::Glyph::Palette, Art::Glyph::Pattern, Art::Glyph::Picture, Art::Glyph::Star};
    for (int i = 0; i < 4; ++i) {
        const Art::Glyph g = cats[i];
        pack.picture(format("gongju%d_caidan.png", i + 1), 110, 110,
                     [g, i](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::item(i + 3, 4, 0.55, 1), g); });
    }
    // The chosen category button wears this over it, both centred: a violet ring (the open
    // list's colour) with a soft glow round the button's disc, which sits 4 above the middle,
    // and a light wash over the disc, so the chosen button looks lit rather than pressed.
    pack.picture("gongju_xuanzhong_caidan.png", 150, 150, [](Canvas& c) {
        const double cx = 75, cy = 71;
        // The glow starts outside the ring: nothing of it may tint the button.
        c.circle(cx, cy, 66);
        c.radial(cx, cy, 0, 66, {{0, Palette::lilac.withAlpha(0)}, {0.8, Palette::lilac.withAlpha(0)},
                                 {0.84, Palette::violet.withAlpha(0.4)}, {1, Palette::lilac.withAlpha(0)}});
        c.circle(cx, cy, 46);
        c.radial(cx, cy - 16, 0, 52, {{0, Rgba(1, 1, 1, 0.45)}, {0.6, Rgba(1, 1, 1, 0.28)}, {1, Rgba(1, 1, 1, 0.15)}});
        c.circle(cx, cy, 49.5);
        c.stroke(Palette::white, 4);
        c.circle(cx, cy, 54);
        c.stroke(Palette::violet.lighter(0.15), 5);
        for (int i = 0; i < 2; ++i) Art::sparkle(c, cx + 40 + i * 12, cy - 42 - i * 10, 8 - i * 3, Palette::white);
    });
    pack.picture("gongjukuang_caidan.png", 560, 140, [](Canvas& c) {
        c.roundedRect(6, 6, 548, 128, 50);
        c.soft(Palette::white.withAlpha(0.9), 4, 0);
    });
    pack.picture("zigongjukuang_caidan.png", 740, 190, [](Canvas& c) {
        c.roundedRect(6, 6, 728, 178, 40);
        c.soft(Palette::white.withAlpha(0.92), 4, 0);
        c.roundedRect(18, 18, 704, 154, 30);
        c.stroke(Palette::violet.lighter(0.3), 5);
    });

    pack.picture("bg1_caidan.png", 768, 1024, [](Canvas& c) {
        // A tall screen shows x 96..672 of this picture: the sun, the rainbow and the trees
        // stand inside that band, and the sky above the egg is never bare.
        Scenery::sky(c, 0, 700, Palette::sky, Palette::blush.lighter(0.4));
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            c.polygon({{580 + std::cos(a) * 62, 220 + std::sin(a) * 62}, {580 + std::cos(a + 0.18) * 96, 220 + std::sin(a + 0.18) * 96},
                       {580 + std::cos(a - 0.18) * 96, 220 + std::sin(a - 0.18) * 96}});
            c.fill(Palette::gold.lighter(0.35).withAlpha(0.8));
        }
        c.circle(580, 220, 56);
        c.soft(Palette::gold.lighter(0.2), 3, 0.5);
        const Rgba bands[6] = {Palette::red, Palette::orange, Palette::gold, Palette::leaf, Palette::blue, Palette::violet};
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), 300, 600, 300 - i * 18, kPi, 2 * kPi);
            c.stroke(bands[i].lighter(0.45).withAlpha(0.75), 18);
        }
        Scenery::cloud(c, 180, 430, 120);
        Scenery::hill(c, 200, 520, 460, 900, Palette::grass.lighter(0.1));
        Scenery::hill(c, 620, 560, 400, 900, Palette::mint);
        for (int i = 0; i < 3; ++i) {  // round blossom trees on the hills
            const double x = 140 + i * 250, y = 560 + (i % 2) * 30;
            c.roundedRect(x - 8, y, 16, 70, 6);
            c.soft(Palette::wood.darker(0.1), 2);
            const Rgba crown = i == 1 ? Palette::pink.lighter(0.3) : Palette::leaf.lighter(0.3);
            for (int pass = 0; pass < 2; ++pass) {  // outlined once round the whole crown
                for (int k = 0; k < 5; ++k) c.circle(x + (k - 2) * 20, y - 10 - (k % 2) * 24, 34);
                if (pass == 0) c.stroke(crown.darker(0.35), 6);
                else c.soft(crown, 0, 0.3);
            }
            Scenery::sparkles(c, x - 50, y - 60, 100, 60, 4, static_cast<unsigned>(i + 3), Palette::white);
        }
        c.rect(0, 700, 768, 324);
        c.fill(Palette::grass);
        for (int i = 0; i < 9; ++i) Scenery::daisy(c, 60 + i * 84, 1000 - (i % 2) * 14, 12, i % 3 ? Palette::white : Palette::lemon);
    });
    pack.picture("bg2_caidan.png", 768, 1024, [](Canvas& c) {
        Scenery::table(c, -40, 720, 848, 120, Palette::pink.lighter(0.3));
        for (int i = 0; i < 17; ++i) {  // a scalloped edge along the shelf
            c.circle(i * 48.0 + 8, 838, 14);
            c.soft(Palette::pink.lighter(0.5), 1.5, 0.2);
        }
        Scenery::eggsInGrass(c, 170, 960, 1.0, 3);
        Scenery::eggsInGrass(c, 600, 970, 1.0, 8);
        Scenery::bunting(c, -10, 30, 778, 30, 60, 11);
        // Eggs hanging from the bunting on ribbons.
        for (int i = 0; i < 2; ++i) {
            const double x = i ? 300 : 132, y = i ? 170 : 210;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x, 60);
            cairo_line_to(c.cr(), x, y - 30);
            c.stroke(Palette::rose.lighter(0.2), 3);
            Art::paintEgg(c, x, y, 26, 34, i ? Palette::lilac : Palette::mint, i + 2, Palette::white);
        }
    });
    addLayout(pack, "bg1_caidan.csb", [] {
        LNode root = LNode::node("bg1_caidan");
        root.add(LNode::sprite("bg1_caidan", "bg1_caidan.png").at(384, 512));
        return root;
    });
    addLayout(pack, "bg2_caidan.csb", [] {
        LNode root = LNode::node("bg2_caidan");
        root.add(LNode::sprite("bg2_caidan", "bg2_caidan.png").at(384, 512));
        return root;
    });
    Skeleton sk("caidanbeijingdonghua");
    sk.region("cloud", 240, 150, [](Canvas& c) { Scenery::cloud(c, 120, 86, 200); });
    sk.region("chick", 120, 120, [](Canvas& c) { chick(c); });
    sk.region("butterfly", 90, 70, [](Canvas& c) { butterfly(c, Palette::pink); });
    sk.region("butterfly2", 90, 70, [](Canvas& c) { butterfly(c, Palette::sky.darker(0.15)); });
    sk.bone("root");
    sk.bone("cloud1", "root", -190, 240);
    sk.bone("cloud2", "root", 80, 330);
    // The chicks stand on the shelf (its top is 208 points below the centre).
    sk.bone("chick1", "root", -250, -148);
    sk.bone("chick2", "root", 255, -148);
    sk.bone("butterfly1", "root", -190, 90);
    sk.bone("wings1", "butterfly1");
    sk.bone("butterfly2", "root", 200, 170);
    sk.bone("wings2", "butterfly2");
    sk.slot("cloud1", "cloud1", "cloud", 0, 0);
    sk.slot("cloud2", "cloud2", "cloud", 0, 0);
    sk.slot("chick1", "chick1", "chick", 0, 0);
    sk.slot("chick2", "chick2", "chick", 0, 0);
    sk.slot("butterfly1", "wings1", "butterfly", 0, 0);
    sk.slot("butterfly2", "wings2", "butterfly2", 0, 0);
    auto& an = sk.animation("animation", 8.0);
    // The clouds drift in whole-point steps: a change of the frame a few times a second.
    Skeleton::glide(an.bones["cloud1"], 8.0, 40, 0, 1);
    Skeleton::glide(an.bones["cloud2"], 8.0, -40, 0, 1, 1, 0.3);
    // Chicks hop now and then: two quick hops, a rest, each chick at its own time.
    auto hops = [](Skeleton::BoneTimelines& t, double start) {
        t.translate.push_back({0, 0, 0});
        for (int h = 0; h < 2; ++h) {
            const double t0 = start + h * 0.5;
            t.translate.push_back({t0, 0, 0});
            t.translate.push_back({t0 + 0.25, 0, 22});
            t.translate.push_back({t0 + 0.5, 0, 0});
        }
        t.translate.push_back({8.0, 0, 0});
    };
    hops(an.bones["chick1"], 1.0);
    hops(an.bones["chick2"], 5.0);
    // ...and waddle as they hop, standing still between.
    Skeleton::swing(an.bones["chick1"], 8.0, 1.0, 1.0, 5, 2);
    Skeleton::swing(an.bones["chick2"], 8.0, 5.0, 1.0, 5, 2);
    // Butterflies drift in loops and beat their wings.
    Skeleton::bob(an.bones["butterfly1"], 8.0, 90, 50, 1);
    Skeleton::bob(an.bones["butterfly2"], 8.0, -80, 40, 1, 0.4);
    Skeleton::wobble(an.bones["butterfly1"], 8.0, 14, 2);
    Skeleton::wobble(an.bones["butterfly2"], 8.0, 14, 2, 0.25);
    Skeleton::pulse(an.bones["wings1"], 8.0, 0.35, 1, 24);
    Skeleton::pulse(an.bones["wings2"], 8.0, 0.35, 1, 22);
    addSkeleton(pack, sk);

    addLayout(pack, "caidan.csb", [] {
        LNode root = LNode::node("center");
        // The egg is centred on the design window so its capture lines up in the dress-up room.
        LNode& egg = root.add(LNode::node("caidan", kEggW, kEggH).anchor(0.5, 0.5).at(384, 512));
        egg.add(LNode::sprite("touying_caidan", "touying_caidan.png").at(kEggW / 2.0, 10));
        egg.add(LNode::sprite("caidantouming", "caidantouming.png").at(kEggW / 2.0, kEggH / 2.0));
        egg.add(LNode::sprite("huawen_caidan", "touming.png").at(kEggW / 2.0, kEggH / 2.0));
        egg.add(LNode::sprite("tuan_caidan", "touming.png").at(kEggW / 2.0, kEggH / 2.0));
        egg.add(LNode::sprite("zhuangshi_caidan", "touming.png").at(kEggW / 2.0, kEggH / 2.0));
        egg.add(LNode::node("yanse_caidan", kEggW, kEggH));
        return root;
    });
    addLayout(pack, "caidan_ui.csb", [] {
        LNode root = LNode::node("bottom");
        LNode& main = root.add(LNode::node("zhugongjukuang"));
        main.add(LNode::sprite("gongjukuang_bg", "gongjukuang_caidan.png").at(384, 80));
        for (int i = 0; i < 4; ++i)
            main.add(LNode::sprite(format("gongju%d_caidan", i + 1), format("gongju%d_caidan.png", i + 1)).at(204 + i * 120, 80));
        LNode& sub = root.add(LNode::node("zigongjukuang").at(0, -400));
        sub.add(LNode::sprite("zigongjukuang_bg", "zigongjukuang_caidan.png").at(384, 245));
        sub.add(LNode::node("quyu_zhuomian2_caidan", 690, 160).at(39, 165));
        return root;
    });
}

}  // namespace assetgen
