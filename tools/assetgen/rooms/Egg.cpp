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
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Silhouette.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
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
            default: for (int i = 0; i < 8; ++i) { cairo_new_path(c.cr()); cairo_arc(c.cr(), kEggW / 2.0, kEggH * 0.6, 30 + i * 30, 0, 2 * kPi); c.stroke(i % 2 ? a : Palette::white, 10); } break;
        }
    }
    c.restore();
}

// Pictures stuck on the middle of the egg: the spring critters, each with a white sticker rim.
void sticker(Canvas& c, int n, double w, double h) {
    const double cx = w / 2, cy = h / 2, size = std::fmin(w, h) * 0.86;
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
                c.translate(cx + s * 40, 44);
                c.rotate(s * 14);
                c.ellipse(0, -8, 20, 44);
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
                const double x = cx - std::cos(an) * 150, y = 250 + std::sin(an) * 150;
                c.save();
                c.translate(x, y);
                c.rotate(an * 180 / kPi + 90);
                c.ellipse(0, 0, 10, 22);
                c.soft(i % 2 ? Palette::leaf : Palette::grass, 2, 0.3);
                c.restore();
            }
            for (int i = 0; i < 3; ++i) Scenery::daisy(c, 60 + i * 100, 360 + (i == 1 ? 30 : 0), 16, a);
            break;
        case 10:  // a chick peeking over the top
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
