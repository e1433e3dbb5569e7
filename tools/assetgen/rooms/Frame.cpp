// The frame around the rooms: splash, loading picture, the menu's buttons, guide hands and
// arrows, the reward badge and the small shared pictures.
#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

// Shapes are laid down back to front: palm, raised finger, three folded fingers, thumb, then the
// rose cuff over the palm's lower edge. Every offset is multiplied by s, so (cx, cy) stays the
// anchor at any size.
void pointingHand(Canvas& c, double cx, double cy, double s, bool pressed) {
    // A friendly glove hand pointing up (the finger at the top).
    const Rgba glove = Palette::white;
    c.roundedRect(cx - 30 * s, cy - 5 * s, 60 * s, 58 * s, 24 * s);
    c.soft(glove, 3, 0.1);
    // Pressing lowers only the fingertip, from cy - 58s to cy - 40s. The lower end stays at cy +
    // 10s in both states (-58 + 68 = -40 + 50), so the finger remains joined to the palm.
    c.roundedRect(cx - 12 * s, cy - (pressed ? 40 : 58) * s, 22 * s, (pressed ? 50 : 68) * s, 11 * s);
    c.soft(glove, 3, 0.1);
    for (int i = 0; i < 3; ++i) {
        c.roundedRect(cx + (8 + i * 0) * s, cy + (2 + i * 14) * s, 28 * s, 16 * s, 8 * s);
        c.soft(glove, 2.5, 0.1);
    }
    c.roundedRect(cx - 40 * s, cy + 6 * s, 22 * s, 34 * s, 11 * s);
    c.soft(glove, 2.5, 0.1);
    c.roundedRect(cx - 26 * s, cy + 44 * s, 52 * s, 16 * s, 8 * s);
    c.soft(Palette::rose, 2.5);
    if (pressed) {
        for (int i = 0; i < 3; ++i) {
            // Angles are in radians with y growing downwards, so -2.2, -1.5 and -0.8 fan out to
            // the upper left, straight up and the upper right. The fan's centre, cy - 40s, is the
            // top of the pressed finger.
            const double a = -2.2 + i * 0.7;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), cx + std::cos(a) * 44 * s, cy - 40 * s + std::sin(a) * 30 * s);
            cairo_line_to(c.cr(), cx + std::cos(a) * 60 * s, cy - 40 * s + std::sin(a) * 44 * s);
            c.stroke(Palette::gold, 5 * s);
        }
    }
}

// At 110 by 70 the shaft spans y 24.5 to 45.5, the head starts at x 60.5 and the tip is at (104,
// 35). Pass the picture's own size as w and h, or the arrow won't fill it.
void arrow(Canvas& c, double w, double h, const Rgba& col) {
    // Points to the right; the game turns it.
    c.polygon({{8, h * 0.35}, {w * 0.55, h * 0.35}, {w * 0.55, 6}, {w - 6, h / 2}, {w * 0.55, h - 6},
               {w * 0.55, h * 0.65}, {8, h * 0.65}});
    c.soft(col, 3.5, 0.45);
    c.glint(w * 0.35, h * 0.42, w * 0.15, h * 0.05, 0.6);
}

}  // namespace

// Each lambda paints back to front, so the order of its statements is the order of the layers.
void addFrameArt(AssetPack& pack) {
    pack.picture("Default.png", 640, 960, [](Canvas& c) {
        Scenery::sky(c, 0, 960, Palette::sky.lighter(0.2), Palette::blush.lighter(0.3));
        for (int i = 0; i < 12; ++i) {
            // Save and restore keep the turns from adding up: each wedge starts from an unturned
            // canvas, and twelve steps of 30 degrees close the circle. The 900 length passes even
            // the farthest corner, about 619 away.
            c.save();
            c.translate(320, 430);
            c.rotate(i * 30);
            c.polygon({{-40, 0}, {40, 0}, {0, -900}});
            c.fill(Rgba(1, 1, 1, 0.18));
            c.restore();
        }
        Scenery::cloud(c, 130, 180, 200);
        Scenery::cloud(c, 520, 120, 160);
        Scenery::hill(c, 150, 700, 380, 960, Palette::grass);
        Scenery::hill(c, 520, 740, 360, 960, Palette::mint.darker(0.1));
        Scenery::grass(c, 820, 960, 640, 3);
        // The third value varies the look as well as numbering the egg: it gives palette indices
        // 0, 2, 4, 6 and pattern arguments 0, 3, 6, 9.
        const double eggs[][3] = {{120, 760, 0}, {230, 800, 1}, {410, 790, 2}, {520, 760, 3}};
        for (const auto& e : eggs)
            Art::paintEgg(c, e[0], e[1], 44, 58, Palette::item(static_cast<int>(e[2]) * 2, 8),
                          static_cast<int>(e[2]) * 3, Palette::white);
        // A bunny peeking from behind the title
        for (int s = -1; s <= 1; s += 2) {
            // The ears mirror about x 320 and come before the head, which then covers their lower
            // ends.
            c.ellipse(320 + s * 40, 280, 26, 80);
            c.soft(Palette::white, 3);
            c.ellipse(320 + s * 40, 288, 12, 58);
            c.fill(Palette::pink);
        }
        c.circle(320, 370, 78);
        c.soft(Palette::white, 3);
        // Her face, above the title: shining eyes, rosy cheeks, a pink nose and a little smile.
        for (int s = -1; s <= 1; s += 2) {
            c.ellipse(320 + s * 30, 346, 10, 13);
            c.fill(Palette::ink);
            // The highlight offsets leave out s on purpose of symmetry: both eyes get the large
            // one on the left and the small one on the right, as if lit from one side.
            c.circle(320 + s * 30 - 3, 341, 4);
            c.fill(Palette::white);
            c.circle(320 + s * 30 + 3, 351, 1.8);
            c.fill(Palette::white);
            c.ellipse(320 + s * 50, 372, 15, 9);
            c.radial(320 + s * 50, 372, 0, 15, {{0, Palette::pink.withAlpha(0.8)}, {1, Palette::pink.withAlpha(0)}});
        }
        c.heart(320, 368, 16);
        c.soft(Palette::pink.darker(0.1), 1.5, 0.4);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 308, 382);
        cairo_curve_to(c.cr(), 311, 390, 318, 390, 320, 382);
        cairo_curve_to(c.cr(), 322, 390, 329, 390, 332, 382);
        cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
        c.stroke(Palette::ink.lighter(0.2), 3);
        Art::logo(c, 320, 480, 104);
        c.text("beauty salon", 320, 560, 40, Palette::white, Palette::violet, 8);
        Scenery::sparkles(c, 40, 80, 560, 500, 18, 5, Palette::white);
    });

    pack.picture("loading.png", 768, 1024, [](Canvas& c) {
        c.rect(0, 0, 768, 1024);
        // The outer radius of 700 exceeds the distance to the farthest corner, about 666, so the
        // blend is still running at the edges.
        c.radial(384, 480, 40, 700, {{0, Palette::blush.lighter(0.4)}, {1, Palette::lilac}});
        Scenery::wallpaper(c, 0, 0, 768, 1024, Rgba(1, 1, 1, 0), 2);
        // The y is the egg's centre, 480, plus its height argument, 140. Move the shadow whenever
        // the egg moves, and keep it first so the egg lies on top.
        c.groundShadow(384, 620, 120, 22, 0.25);
        Art::paintEgg(c, 384, 480, 110, 140, Palette::pink, 4, Palette::white);
        for (int i = 0; i < 3; ++i) {
            c.circle(324 + i * 60, 720, 16);
            c.soft(Palette::item(i, 3, 0.6, 1), 2.5);
        }
        Scenery::sparkles(c, 60, 100, 640, 800, 24, 9, Palette::white);
    });

    // Menu buttons: 96 px candy buttons, each glyph readable at a glance.
    struct MenuButton {
        const char* name;
        Rgba colour;
        Art::Glyph glyph;
    };
    const MenuButton buttons[] = {
        {"anniu3.png", Palette::pink.darker(0.05), Art::Glyph::Menu},
        {"anniu4.png", Palette::rose, Art::Glyph::Close},
        {"anniu5.png", Palette::teal.lighter(0.2), Art::Glyph::SoundOn},
        {"anniu6.png", Rgba::hex(0xA9A3B8), Art::Glyph::SoundOff},
        {"anniu7.png", Palette::orange.lighter(0.15), Art::Glyph::Refresh},
        {"anniu8.png", Palette::blue.lighter(0.25), Art::Glyph::Camera},
        {"anniu9.png", Palette::gold, Art::Glyph::Star},
        {"anniu10.png", Palette::violet.lighter(0.25), Art::Glyph::Home},
        {"anniu11.png", Palette::leaf.lighter(0.1), Art::Glyph::Next},
    };
    for (const auto& b : buttons) {
        // The lambda captures copies, so it doesn't depend on the local array, which is gone once
        // this function returns.
        const Rgba colour = b.colour;
        const Art::Glyph g = b.glyph;
        pack.picture(b.name, 100, 100, [colour, g](Canvas& c) { Art::roundButton(c, 50, 46, 42, colour, g); });
    }

    pack.picture("head.png", 120, 120, [](Canvas& c) {
        c.save();
        // Turning about the centre takes this shift and its reverse below. The fingertip, drawn
        // near (60, 12), ends up near (108, 60), pointing right.
        c.translate(60, 60);
        c.rotate(90);
        c.translate(-60, -60);
        pointingHand(c, 60, 64, 0.9, false);
        c.restore();
    });
    pack.picture("xiaoshou.png", 110, 120, [](Canvas& c) {
        c.save();
        c.translate(55, 60);
        c.rotate(-30);
        c.translate(-55, -60);
        pointingHand(c, 55, 66, 0.85, false);
        c.restore();
    });
    // Both click frames share one size, so swapping them in place drops the fingertip from about y
    // 21 to y 45.
    pack.picture("handClick_1.png", 120, 140, [](Canvas& c) { pointingHand(c, 60, 76, 0.95, false); });
    pack.picture("handClick_2.png", 120, 140, [](Canvas& c) { pointingHand(c, 60, 80, 0.88, true); });  // pressed: a touch smaller, sparks inside
    pack.picture("arrow.png", 110, 70, [](Canvas& c) { arrow(c, 110, 70, Palette::orange); });
    pack.picture("jiantou_qingli.png", 110, 70, [](Canvas& c) { arrow(c, 110, 70, Palette::teal); });
    pack.picture("starEffect.png", 64, 64, [](Canvas& c) {
        c.circle(32, 32, 22);
        // The fade ends at 24 but the circle stops at 22, leaving an alpha of only about 0.06 at
        // the rim.
        c.radial(32, 32, 0, 24, {{0, Rgba(1, 1, 0.8, 0.7)}, {1, Rgba(1, 1, 0.8, 0)}});
        Art::sparkle(c, 32, 32, 30, Palette::white);
        Art::sparkle(c, 32, 32, 16, Palette::lemon);
    });
    pack.picture("getfree.png", 84, 84, [](Canvas& c) {
        // A gift-tag badge: play triangle (watch a video) over a "FREE" ribbon.
        c.circle(42, 40, 34);
        c.soft(Palette::gold, 3, 0.45);
        c.circle(42, 40, 27);
        c.stroke(Rgba(1, 1, 1, 0.7), 3);
        // The corners average to x 42, the badge's centre line, so the triangle looks centred
        // although its box runs from 34 to 58.
        c.polygon({{34, 22}, {58, 36}, {34, 50}});
        c.soft(Palette::white, 2.5, 0);
        c.roundedRect(6, 54, 72, 24, 10);
        c.soft(Palette::rose, 2.5);
        c.text("FREE", 42, 66, 17, Palette::white, Palette::rose.darker(0.4), 3);
    });
    pack.picture("dui.png", 56, 56, [](Canvas& c) { Art::roundButton(c, 28, 26, 24, Palette::leaf, Art::Glyph::Tick); });
    pack.picture("dotBlue.png", 28, 28, [](Canvas& c) {
        c.circle(14, 14, 11);
        c.soft(Palette::white, 2.5, 0);
        c.circle(14, 14, 6);
        c.fill(Palette::sky.darker(0.1));
    });
    // The painter draws nothing. HandParts::hand uses this picture by name for its five zhijiacao
    // sprites, which carry only position, turn and scale.
    pack.picture("touming.png", 8, 8, [](Canvas&) {});
    pack.picture("x.png", 110, 110, [](Canvas& c) {
        c.circle(55, 55, 44);
        c.soft(Palette::white, 3, 0);
        c.circle(55, 55, 30);
        c.stroke(Rgba::hex(0xC9BFD6), 9);
        cairo_new_path(c.cr());
        // Each end is 21 across and 21 down from the centre, about 29.7 away, so the bar meets the
        // ring of radius 30 without a gap.
        cairo_move_to(c.cr(), 34, 76);
        cairo_line_to(c.cr(), 76, 34);
        c.stroke(Rgba::hex(0xC9BFD6), 9);
    });
}

}  // namespace assetgen
