// The egg room: background layouts and the "caidanbeijingdonghua" skeleton, the egg "caidan.csb"
// (paint surface, pattern, picture and decoration layers, shadow), the tool panel
// "caidan_ui.csb", and 20 colours, 21 patterns, 12 pictures and 12 decorations. Colours and
// patterns are egg-shaped pictures of the paint surface's size.
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

constexpr int kEggW = 320, kEggH = 420;
constexpr int kColours = 20, kPatterns = 21, kPictures = 12, kDecorations = 12;

void eggPath(Canvas& c) { c.egg(kEggW / 2.0, kEggH / 2.0, kEggW / 2.0 - 8, kEggH / 2.0 - 8); }
Rgba colour(int n) { return Palette::item(n * 3, kColours * 3, 0.6, 0.98); }

void eggPattern(Canvas& c, int n) {
    c.save();
    eggPath(c);
    c.clip();
    const Rgba a = Palette::item(n * 4 + 1, kPatterns * 4, 0.75, 0.92);
    if (n <= 12) {
        for (int row = 0; row < 3; ++row) Art::motif(c, n - 1 + row, 0, 70 + row * 110, kEggW, 70, row == 1 ? Palette::white : a, a);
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
            default: for (int i = 0; i < 8; ++i) { cairo_new_path(c.cr()); cairo_arc(c.cr(), kEggW / 2.0, kEggH * 0.6, 30 + i * 30, 0, 2 * M_PI); c.stroke(i % 2 ? a : Palette::white, 10); } break;
        }
    }
    c.restore();
}

void sticker(Canvas& c, int n, double w, double h) {
    // Pictures stuck on the middle of the egg.
    const double cx = w / 2, cy = h / 2, u = std::fmin(w, h);
    const Rgba a = Palette::item(n * 2, kPictures * 2, 0.65, 0.95);
    switch (n % 6) {
        case 0: c.heart(cx, cy, u * 0.8); c.soft(a, 3); break;
        case 1: c.softStar(cx, cy, u * 0.45, u * 0.2, 5); c.soft(a, 3); break;
        case 2: Scenery::daisy(c, cx, cy, u * 0.4, a); break;
        case 3: Scenery::tulip(c, cx, cy + u * 0.45, u * 0.9, a); break;
        case 4:
            for (int s = -1; s <= 1; s += 2) { c.ellipse(cx + s * u * 0.15, cy - u * 0.22, u * 0.09, u * 0.25); c.soft(Palette::white, 2.5); }
            c.circle(cx, cy + u * 0.12, u * 0.28);
            c.soft(Palette::white, 2.5);
            c.circle(cx - u * 0.1, cy + u * 0.08, u * 0.04); c.circle(cx + u * 0.1, cy + u * 0.08, u * 0.04); c.fill(Palette::ink);
            break;
        default:
            c.circle(cx, cy, u * 0.38);
            c.soft(Palette::lemon.darker(0.05), 3);
            c.circle(cx - u * 0.12, cy - u * 0.06, u * 0.05); c.circle(cx + u * 0.12, cy - u * 0.06, u * 0.05); c.fill(Palette::ink);
            c.polygon({{cx - u * 0.08, cy + u * 0.06}, {cx + u * 0.08, cy + u * 0.06}, {cx, cy + u * 0.16}});
            c.fill(Palette::orange);
            break;
    }
    if (n > 6) Art::sparkle(c, cx + u * 0.38, cy - u * 0.36, u * 0.12, Palette::gold);
}

void decoration(Canvas& c, int n) {
    // Drawn over the whole egg box: bows, ribbons, crowns, lace.
    const Rgba a = Palette::item(n * 5 + 2, kDecorations * 5, 0.7, 0.95);
    const double cx = kEggW / 2.0;
    switch (n % 4) {
        case 0:  // ribbon round the middle with a bow
            c.save(); eggPath(c); c.clip();
            c.rect(0, 240, kEggW, 36); c.soft(a, 2.5);
            c.restore();
            Art::motif(c, 8, cx - 60, 220, 120, 80, a, a.lighter(0.3));
            break;
        case 1:  // crown on top
            c.polygon({{cx - 60, 60}, {cx - 66, 0}, {cx - 30, 32}, {cx, -2}, {cx + 30, 32}, {cx + 66, 0}, {cx + 60, 60}});
            c.soft(Palette::gold, 3, 0.45);
            Art::gem(c, cx, 40, 12, a, 1);
            break;
        case 2:  // lace frill at the bottom
            for (int i = 0; i < 9; ++i) { c.circle(30 + i * 32.5, 380 - std::abs(i - 4) * 8, 20); }
            c.soft(Palette::white, 2.5);
            break;
        default:  // flowers crown
            for (int i = 0; i < 5; ++i) { Scenery::daisy(c, cx - 100 + i * 50, 50 + std::abs(i - 2) * 16, 24, a); }
            break;
    }
    if (n > 4) {
        for (int i = 0; i < 3; ++i) Art::sparkle(c, 50 + i * 110, 120 + (i % 2) * 60, 14, Palette::white);
    }
    if (n > 8) { c.heart(cx + 90, 330, 40); c.soft(Palette::rose, 2); }
}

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
        pack.picture(format("yanse%d_caidan.png", n), kEggW, kEggH, [col](Canvas& c) {
            eggPath(c);
            c.radial(110, 120, 20, 300, {{0, col.lighter(0.3)}, {1, col.darker(0.08)}});
        });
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
        Scenery::sky(c, 0, 700, Palette::sky, Palette::blush.lighter(0.4));
        Scenery::hill(c, 200, 520, 460, 900, Palette::grass.lighter(0.1));
        Scenery::hill(c, 620, 560, 400, 900, Palette::mint);
        c.rect(0, 760, 768, 264);
        c.fill(Palette::grass);
    });
    pack.picture("bg2_caidan.png", 768, 1024, [](Canvas& c) {
        Scenery::table(c, -40, 720, 848, 120, Palette::pink.lighter(0.3));
        Scenery::eggsInGrass(c, 110, 980, 1.0, 3);
        Scenery::eggsInGrass(c, 660, 990, 1.0, 8);
        Scenery::bunting(c, -10, 30, 778, 30, 60, 11);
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
    sk.region("cloud", 220, 110, [](Canvas& c) { Scenery::cloud(c, 110, 60, 200); });
    sk.region("chick", 120, 110, [](Canvas& c) {
        c.circle(60, 60, 42);
        c.soft(Palette::lemon.darker(0.05), 3);
        c.circle(48, 52, 5); c.circle(72, 52, 5); c.fill(Palette::ink);
        c.polygon({{52, 64}, {68, 64}, {60, 76}});
        c.fill(Palette::orange);
    });
    sk.bone("root");
    sk.bone("cloud1", "root", -200, 380);
    sk.bone("cloud2", "root", 230, 300);
    sk.bone("chick1", "root", -280, -180);
    sk.bone("chick2", "root", 290, -200);
    sk.slot("cloud1", "cloud1", "cloud", 0, 0);
    sk.slot("cloud2", "cloud2", "cloud", 0, 0);
    sk.slot("chick1", "chick1", "chick", 0, 0);
    sk.slot("chick2", "chick2", "chick", 0, 0);
    auto& an = sk.animation("animation", 4.0);
    Skeleton::bob(an.bones["cloud1"], 4.0, 40, 0);
    Skeleton::bob(an.bones["cloud2"], 4.0, -40, 0, 1, 0.3);
    Skeleton::bob(an.bones["chick1"], 4.0, 0, 16, 4);
    Skeleton::bob(an.bones["chick2"], 4.0, 0, 16, 4, 0.5);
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
