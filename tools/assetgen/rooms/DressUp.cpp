// The dress-up room and the show room: the girl's whole figure "dressup.csb" (root "grilNode"),
// the category column, the item panel, clothes, the stage skeletons and the close-up hands.
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Girl.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/rooms/HandParts.h"
#include "tools/assetgen/rooms/MakeUpParts.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

constexpr int kBodyW = 460, kBodyH = 640;
constexpr double kHead = 0.6;                      // head layers' scale in this room
constexpr double kFaceCX = 230, kFaceCY = 782;     // face centre in the body's node space (y up)
constexpr int kItems = 10;
// Hands (body picture, y down): where the nails and the held egg go.
constexpr double kHandLX = 92, kHandRX = 368, kHandY = 352;

void body(Canvas& c) {
    const Rgba skin = Palette::skin, line = Palette::skinShade.darker(0.3);
    // Legs and feet
    for (int s = -1; s <= 1; s += 2) {
        c.roundedRect(230 + s * 42 - 24, 300, 48, 300, 24);
        c.soft(skin, 3, 0.15);
        c.ellipse(230 + s * 46, 610, 34, 20);
        c.soft(skin, 3, 0.15);
    }
    // Arms hanging by her sides, slightly out
    for (int s = -1; s <= 1; s += 2) {
        c.save();
        c.translate(230 + s * 112, 56);
        c.rotate(s * -12);
        c.roundedRect(-22, 0, 44, 270, 22);
        c.soft(skin, 3, 0.15);
        c.restore();
        const double hx = s < 0 ? kHandLX : kHandRX;
        c.circle(hx, kHandY - 20, 32);
        c.soft(skin, 3, 0.15);
    }
    // Neck and torso in a simple white slip
    c.roundedRect(205, 0, 50, 60, 20);
    c.soft(skin, 3, 0.15);
    c.smooth({{150, 50}, {310, 50}, {330, 200}, {312, 330}, {148, 330}, {130, 200}});
    c.soft(Palette::white.darker(0.03), 3, 0.1);
    (void)line;
}

// Clothes boxes in the body picture (y down): dress and shoes.
constexpr int kDressX = 60, kDressY = 30, kDressW = 340, kDressH = 360;
constexpr int kShoesX = 130, kShoesY = 570, kShoesW = 200, kShoesH = 70;
constexpr int kHatW = 640, kHatH = 380;  // hat picture: the top of the hair box

void dress(Canvas& c, int n) {
    const Rgba col = Palette::item(n - 1, kItems, 0.5, 1);
    const Rgba trim = Palette::item(n + 4, kItems, 0.7, 0.92);
    const double cx = kDressW / 2.0;
    const double waist = 140, hem = 250 + (n % 3) * 40;
    const double flare = 118 + (n % 4) * 14;  // half width at the hem
    auto skirt = [&](Canvas& d) {
        d.smooth({{cx - 54, waist - 6}, {cx + 54, waist - 6}, {cx + flare * 0.8, hem - 40}, {cx + flare, hem},
                  {cx + flare * 0.5, hem + 14}, {cx, hem + 10}, {cx - flare * 0.5, hem + 14}, {cx - flare, hem},
                  {cx - flare * 0.8, hem - 40}});
    };
    // Sleeves (puffs on even numbers, straps on odd ones) behind the bodice.
    if (n % 2 == 0) {
        for (int s = -1; s <= 1; s += 2) {
            c.ellipse(cx + s * 80, 34, 30, 26);
            c.soft(col.lighter(0.1), 3);
        }
    }
    skirt(c);
    c.soft(col.lighter(0.12), 3);
    // Bodice: shoulders to a narrow waist.
    c.smooth({{cx - 74, 14}, {cx - 30, 24}, {cx + 30, 24}, {cx + 74, 14}, {cx + 66, 80}, {cx + 54, waist},
              {cx - 54, waist}, {cx - 66, 80}});
    c.soft(col, 3);
    // The neckline, hem trim and belt make each dress its own.
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), cx - 30, 24);
    cairo_curve_to(c.cr(), cx - 20, 50, cx + 20, 50, cx + 30, 24);
    c.stroke(trim, 6);
    c.save();
    skirt(c);
    c.clip();
    Art::motif(c, n, cx - flare, waist + (hem - waist) * 0.35, flare * 2, (hem - waist) * 0.4, trim.lighter(0.2), Palette::white);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), cx - flare - 10, hem - 8);
    cairo_curve_to(c.cr(), cx - flare * 0.5, hem + 18, cx + flare * 0.5, hem + 18, cx + flare + 10, hem - 8);
    c.stroke(trim, 12);
    c.restore();
    c.roundedRect(cx - 58, waist - 14, 116, 18, 9);
    c.soft(trim, 2.5);
    Art::motif(c, 8, cx - 22, waist - 24, 44, 36, trim.darker(0.1), Palette::white);  // a bow at the waist
}

void shoes(Canvas& c, int n) {
    const Rgba col = Palette::item(n + 2, kItems, 0.6, 0.95);
    for (int s = -1; s <= 1; s += 2) {
        const double cx = kShoesW / 2.0 + s * 46;
        c.smooth({{cx - 34, 54}, {cx - 34, 26}, {cx - 10, 14}, {cx + 20, 18}, {cx + 36, 40}, {cx + 32, 62}, {cx - 30, 64}});
        c.soft(col, 2.5);
        if (n % 3 == 0) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), cx - 24, 26);
            cairo_line_to(c.cr(), cx + 24, 26);
            c.stroke(col.darker(0.3), 4);
        } else if (n % 3 == 1) {
            c.flower(cx, 34, 10, 5);
            c.soft(Palette::white, 1.5);
        } else {
            Art::motif(c, 8, cx - 14, 24, 28, 20, Palette::white, col);
        }
        c.glint(cx - 10, 28, 10, 4, 0.5);
    }
}

void hat(Canvas& c, int n) {
    const Rgba col = Palette::item(n + 6, kItems, 0.55, 0.98);
    const double cx = kHatW / 2.0, base = 250;
    switch (n % 5) {
        case 0:  // sun hat
            c.ellipse(cx, base, 290, 60);
            c.soft(col, 3.5);
            c.smooth({{cx - 150, base}, {cx - 140, base - 120}, {cx, base - 170}, {cx + 140, base - 120}, {cx + 150, base}});
            c.soft(col, 3.5);
            c.rect(cx - 148, base - 50, 296, 30);
            c.fill(Palette::rose);
            break;
        case 1:  // crown
            c.polygon({{cx - 130, base}, {cx - 140, base - 140}, {cx - 70, base - 80}, {cx, base - 170}, {cx + 70, base - 80},
                       {cx + 140, base - 140}, {cx + 130, base}});
            c.soft(Palette::gold, 3.5, 0.45);
            for (int i = -1; i <= 1; ++i) Art::gem(c, cx + i * 70, base - 36, 18, Palette::item(i + 4, 6, 0.8, 1), 1);
            break;
        case 2:  // bunny ears band
            for (int s = -1; s <= 1; s += 2) {
                c.save();
                c.translate(cx + s * 80, base - 80);
                c.rotate(s * 12);
                c.ellipse(0, -60, 46, 130);
                c.soft(Palette::white, 3);
                c.ellipse(0, -50, 22, 96);
                c.fill(col);
                c.restore();
            }
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), cx, base + 140, 230, M_PI * 1.15, M_PI * 1.85);
            c.stroke(col.darker(0.1), 22);
            break;
        case 3:  // beret
            c.ellipse(cx + 20, base - 70, 230, 110);
            c.soft(col, 3.5);
            c.circle(cx + 40, base - 180, 20);
            c.soft(col.darker(0.2), 2);
            break;
        default:  // flower wreath
            for (int i = 0; i < 9; ++i) {
                const double a = M_PI * (1.1 + 0.8 * i / 8.0);
                const double x = cx + std::cos(a) * 230, y = base + 120 + std::sin(a) * 230;
                c.flower(x, y, 34, 5);
                c.soft(Palette::item(i + n, 9, 0.55, 1), 2.5);
                c.circle(x, y, 10);
                c.soft(Palette::gold, 1.5);
            }
            break;
    }
    if (n >= 5) Art::sparkle(c, cx + 150, base - 150, 26, Palette::gold);
}

// An icon: the picture fitted into a w x h box.
void icon(Canvas& c, double pw, double ph, double w, double h, const std::function<void(Canvas&)>& draw) {
    const double s = std::fmin((w - 16) / pw, (h - 16) / ph);
    c.save();
    c.translate((w - pw * s) / 2, (h - ph * s) / 2);
    c.scale(s, s);
    draw(c);
    c.restore();
}

LNode headLayer(const std::string& name, const std::string& image, double boxX, double boxY, double boxW, double boxH) {
    return LNode::sprite(name, image)
        .at(kFaceCX + Girl::offsetX(boxX, boxW) * kHead, kFaceCY + Girl::offsetY(boxY, boxH) * kHead)
        .scale(kHead);
}

LNode girlLayout() {
    LNode root = LNode::node("grilNode");
    LNode& girl = root.add(LNode::sprite("girl_kongbai_dressup", "girl_kongbai_dressup.png").at(384, 356));
    const double hx = -Girl::kHairFaceX, hy = -Girl::kHairFaceY;
    girl.add(headLayer("_chushihair_dress", "_chushihair_dress.png", hx, hy, Girl::kHairW, Girl::kHairH).z(-1));
    girl.add(headLayer("_hair_dress", "touming.png", hx, hy, Girl::kHairW, Girl::kHairH).z(-1));
    girl.add(LNode::sprite("dress_dressup", "dress5_dressup.png").at(kDressX + kDressW / 2.0, kBodyH - (kDressY + kDressH / 2.0)));
    girl.add(LNode::sprite("shoes_dressup", "touming.png").at(kShoesX + kShoesW / 2.0, kBodyH - (kShoesY + kShoesH / 2.0)));
    girl.add(headLayer("face_kongbai_dressup", "face_kongbai_dressup.png", 0, 0, Girl::kFaceW, Girl::kFaceH));
    girl.add(headLayer("eye_dressup", "eye1.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    girl.add(headLayer("eye_dressup_makeup", "eye_kongbai.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    girl.add(headLayer("eyebiyan", "biyan1_makeup.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    girl.add(headLayer("chushihair_dress", "chushihair_makeup.png", hx, hy, Girl::kHairW, Girl::kHairH));
    girl.add(headLayer("hair_dressup", "touming.png", hx, hy, Girl::kHairW, Girl::kHairH));
    girl.add(headLayer("hat_dressup", "touming.png", hx, hy, kHatW, kHatH));
    // Nails on both hands: bare nail, its highlight, the holder of a saved nail (fingers 0..4).
    const char* groups[2][3] = {{"zuoshouzhijia_chushi", "zuoshouzhijia_chushi_gaoguang", "zuoshouzhijia"},
                                {"youshouzhijia_chushi", "youshouzhijia_chushi_gaoguang", "youshouzhijia"}};
    for (int hand = 0; hand < 2; ++hand) {
        const double hxp = hand == 0 ? kHandRX : kHandLX;
        const double dir = hand == 0 ? 1 : -1;
        for (int g = 0; g < 3; ++g) {
            LNode& group = girl.add(LNode::node(groups[hand][g]));
            for (int i = 0; i < 5; ++i) {
                // Fingertips fan round the bottom of the hand; the thumb (4) sits inwards.
                const double a = M_PI * (0.22 + 0.14 * i);
                const double x = hxp + dir * std::cos(a) * 26, y = kBodyH - (kHandY - 20 + std::sin(a) * 30);
                if (g == 0) group.add(LNode::sprite(format("nail%d", i), "nail_dressup.png").at(x, y));
                else if (g == 1) group.add(LNode::sprite(format("gaoguang%d", i), "nailgao_dressup.png").at(x - 1, y + 1));
                else group.add(LNode::sprite(format("zhijia%d", i), "touming.png").at(x, y).scale(0.055).rotate(180));
            }
        }
    }
    girl.add(LNode::sprite("caidanweizhi", "touming.png").at(kHandLX + 8, kBodyH - kHandY + 30).scale(0.24));
    return root;
}

}  // namespace

void addDressUp(AssetPack& pack) {
    HandParts::addPictures(pack);
    pack.picture("girl_kongbai_dressup.png", kBodyW, kBodyH, body);
    pack.picture("face_kongbai_dressup.png", Girl::kFaceW, Girl::kFaceH, [](Canvas& c) {
        // Her face as the dress-up room shows it when no makeup was captured: brows and lips on.
        Girl::face(c);
        c.save();
        c.translate(Girl::kBrowsX, Girl::kBrowsY);
        Girl::brows(c, Rgba::hex(0x7A4A3A));
        c.restore();
        c.save();
        c.translate(Girl::kMouthX, Girl::kMouthY);
        Girl::lips(c, Palette::lips, false);
        c.restore();
    });
    pack.picture("biyan3_dressup.png", Girl::kEyesW, Girl::kEyesH, [](Canvas& c) { Girl::closedEyes(c); });
    pack.picture("_chushihair_dress.png", Girl::kHairW, Girl::kHairH, [](Canvas& c) { Girl::hair(c, 0, false); });
    pack.picture("nail_dressup.png", 10, 12, [](Canvas& c) { c.ellipse(5, 6, 4, 5); c.fill(Rgba::hex(0xFFC4CF)); });
    pack.picture("nailgao_dressup.png", 4, 4, [](Canvas& c) { c.circle(2, 2, 1.5); c.fill(Rgba(1, 1, 1, 0.9)); });

    for (int n = 1; n <= kItems; ++n) {
        pack.picture(format("hair%d_dressup.png", n), Girl::kHairW, Girl::kHairH, [n](Canvas& c) { Girl::hair(c, n, true); });
        pack.picture(format("_hair%d_dress.png", n), Girl::kHairW, Girl::kHairH, [n](Canvas& c) { Girl::hair(c, n, false); });
        pack.picture(format("_hair%d_dressup.png", n), 140, 170, [n](Canvas& c) { MakeUpParts::hairIcon(c, n, 140); });
        pack.picture(format("dress%d_dressup.png", n), kDressW, kDressH, [n](Canvas& c) { dress(c, n); });
        pack.picture(format("_dress%d_dressup.png", n), 140, 150,
                     [n](Canvas& c) { icon(c, kDressW, kDressH, 140, 150, [n](Canvas& d) { dress(d, n); }); });
        pack.picture(format("shoes%d_dressup.png", n), kShoesW, kShoesH, [n](Canvas& c) { shoes(c, n); });
        pack.picture(format("_shose%d_dressup.png", n), 140, 110,
                     [n](Canvas& c) { icon(c, kShoesW, kShoesH, 140, 110, [n](Canvas& d) { shoes(d, n); }); });
        pack.picture(format("hat%d_dressup.png", n), kHatW, kHatH, [n](Canvas& c) { hat(c, n); });
        pack.picture(format("_hat%d_dressup.png", n), 140, 120,
                     [n](Canvas& c) { icon(c, kHatW, kHatH, 140, 120, [n](Canvas& d) { hat(d, n); }); });
    }
    pack.picture("jiahao_dressup.png", 110, 110, [](Canvas& c) { Art::roundButton(c, 55, 51, 46, Palette::leaf, Art::Glyph::Plus); });
    pack.picture("caidan_dressup.png", 150, 150, [](Canvas& c) {
        // A little basket with an egg peeking out, behind the plus.
        c.roundedRect(14, 70, 122, 70, 24);
        c.soft(Palette::wood, 3);
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), 75, 76, 56, M_PI, 2 * M_PI);
        c.stroke(Palette::wood.darker(0.2), 8);
        Art::paintEgg(c, 48, 66, 20, 26, Palette::lemon, 1, Palette::rose);
    });
    pack.picture("2ban_dressup.png", 150, 34, [](Canvas& c) {
        c.roundedRect(6, 6, 138, 22, 11);
        c.soft(Palette::pink, 2.5);
        for (int i = 0; i < 3; ++i) Art::sparkle(c, 45 + i * 30, 17, 6, Palette::white);
    });
    const Art::Glyph glyphs[5] = {Art::Glyph::Egg, Art::Glyph::Shoe, Art::Glyph::Dress, Art::Glyph::Hat, Art::Glyph::Hair};
    for (int d = 1; d <= 5; ++d) {
        const Art::Glyph g = glyphs[d - 1];
        const Rgba col = Palette::item(d, 5, 0.55, 1);
        pack.picture(format("button%d_dressup.png", d), 120, 120, [g, col](Canvas& c) { Art::roundButton(c, 60, 56, 50, col, g); });
        pack.picture(format("_button%d_dressup.png", d), 120, 120, [g, col](Canvas& c) {
            // Pressed: sunk a little, lighter, with a gold ring.
            Art::roundButton(c, 60, 60, 48, col.lighter(0.25), g);
            c.circle(60, 60, 52);
            c.stroke(Palette::gold, 6);
        });
    }
    pack.picture("duihao_lxy.png", 100, 100, [](Canvas& c) { Art::roundButton(c, 50, 46, 42, Palette::leaf, Art::Glyph::Tick); });

    pack.picture("bg_dressup.png", 768, 1024, [](Canvas& c) {
        Scenery::wallpaper(c, 0, 0, 768, 760, Palette::lilac, 0);
        Scenery::floorBoards(c, 0, 760, 768, 264, Palette::wood.lighter(0.2));
        // A rug she stands on, a wardrobe and a mirror
        c.ellipse(384, 900, 300, 70);
        c.soft(Palette::pink.lighter(0.2), 4);
        c.roundedRect(560, 300, 190, 470, 30);
        c.soft(Palette::white.darker(0.04), 4);
        c.rect(652, 320, 6, 430);
        c.fill(Palette::lilac.darker(0.1));
        Scenery::window(c, 60, 180, 200, 260);
        Scenery::curtain(c, 40, 160, 80, 320, Palette::rose.lighter(0.3), true);
        Scenery::curtain(c, 200, 160, 80, 320, Palette::rose.lighter(0.3), false);
        Scenery::bunting(c, -10, 40, 778, 40, 70, 11);
    });
    addLayout(pack, "bg_dressup.csb", [] {
        LNode root = LNode::node("bg_dressup");
        root.add(LNode::sprite("bg_dressup", "bg_dressup.png").at(384, 512));
        return root;
    });
    addLayout(pack, "dressup.csb", girlLayout);
    addLayout(pack, "dressup_ui.csb", [] {
        LNode root = LNode::node("left_center");
        LNode& column = root.add(LNode::node("weidianji", 140, 700).at(0, 170));
        for (int d = 1; d <= 5; ++d)
            column.add(LNode::sprite(format("button%d_dressup", d), format("button%d_dressup.png", d)).at(72, 640 - (d - 1) * 130));
        return root;
    });
    pack.picture("jiazi_dressup.png", 210, 820, [](Canvas& c) {
        c.roundedRect(8, 8, 230, 804, 40);
        c.soft(Palette::white.withAlpha(0.92), 4, 0);
        c.roundedRect(20, 20, 220, 780, 30);
        c.stroke(Palette::violet.lighter(0.3), 5);
    });
    addLayout(pack, "dressup_jiazi.csb", [] {
        LNode root = LNode::node("right_center");
        root.add(LNode::sprite("jiazi_dressup", "jiazi_dressup.png").at(663, 540));
        root.add(LNode::node("quyu_dressup", 170, 740).at(583, 170));
        return root;
    });

    // Show room: a stage behind her (origin at the window centre) and a foreground (origin at
    // the bottom-left), and the two close-up hands.
    Skeleton stage("zhanshichangjing");
    stage.region("stage", 768, 1024, [](Canvas& c) {
        c.rect(0, 0, 768, 1024);
        c.radial(384, 480, 60, 700, {{0, Palette::lilac.lighter(0.3)}, {1, Palette::violet.darker(0.2)}});
        c.ellipse(384, 900, 420, 150);
        c.soft(Palette::wood.lighter(0.25), 4);
        c.ellipse(384, 880, 360, 110);
        c.fill(Palette::wood.lighter(0.45));
        Scenery::sparkles(c, 0, 0, 768, 600, 30, 41, Rgba(1, 1, 1, 0.7));
    });
    stage.region("curtain", 200, 1024, [](Canvas& c) { Scenery::curtain(c, 0, 0, 200, 1024, Palette::red.lighter(0.15), true); });
    stage.region("curtainR", 200, 1024, [](Canvas& c) { Scenery::curtain(c, 0, 0, 200, 1024, Palette::red.lighter(0.15), false); });
    stage.region("light", 240, 700, [](Canvas& c) {
        c.polygon({{100, 0}, {140, 0}, {240, 700}, {0, 700}});
        c.linear(0, 0, 0, 700, {{0, Rgba(1, 1, 0.85, 0.5)}, {1, Rgba(1, 1, 0.85, 0)}});
    });
    stage.region("valance", 768, 140, [](Canvas& c) {
        c.rect(0, 0, 768, 80);
        c.soft(Palette::red.lighter(0.1), 3);
        for (int i = 0; i < 9; ++i) {
            c.circle(42 + i * 86, 80, 46);
            c.soft(Palette::red.lighter(0.1), 3);
        }
        for (int i = 0; i < 9; ++i) {
            c.circle(42 + i * 86, 112, 9);
            c.soft(Palette::gold, 2);
        }
    });
    stage.bone("root");
    stage.bone("lightL", "root", -220, 512);
    stage.bone("lightR", "root", 220, 512);
    stage.bone("curtainL", "root", -384, 0);
    stage.bone("curtainR", "root", 384, 0);
    stage.slot("stage", "root", "stage", 0, 0);
    stage.slot("lightL", "lightL", "light", 0, -350);
    stage.slot("lightR", "lightR", "light", 0, -350);
    stage.slot("curtainL", "curtainL", "curtain", 100, 0);
    stage.slot("curtainR", "curtainR", "curtainR", -100, 0);
    stage.slot("valance", "root", "valance", 0, 450);
    auto& sa = stage.animation("zhanshichangjing", 4.0);
    Skeleton::wobble(sa.bones["lightL"], 4.0, 14);
    Skeleton::wobble(sa.bones["lightR"], 4.0, 14, 1, 0.5);
    Skeleton::pulse(sa.bones["curtainL"], 4.0, 1.04, 1, 2);
    Skeleton::pulse(sa.bones["curtainR"], 4.0, 1.04, 1, 2, 0.25);
    addSkeleton(pack, stage);

    Skeleton front("zhanshichangjingqianjing");
    front.region("footlights", 768, 90, [](Canvas& c) {
        c.roundedRect(-20, 30, 808, 80, 20);
        c.soft(Palette::wood, 3);
        for (int i = 0; i < 8; ++i) {
            c.circle(48 + i * 96, 40, 16);
            c.soft(Palette::lemon, 2.5, 0.6);
        }
    });
    front.region("flowers", 200, 120, [](Canvas& c) {
        for (int i = 0; i < 5; ++i) Scenery::tulip(c, 20 + i * 40, 118, 90 + (i % 2) * 20, Palette::item(i, 5, 0.6, 1));
    });
    for (int i = 0; i < 4; ++i) {
        front.region(format("confetti%d", i), 40, 40, [i](Canvas& c) {
            if (i % 2) c.softStar(20, 20, 18, 8, 5);
            else c.heart(20, 20, 34);
            c.soft(Palette::item(i, 4, 0.7, 1), 2);
        });
    }
    front.bone("root");
    front.bone("flowersL", "root", 100, 110);
    front.bone("flowersR", "root", 668, 110);
    front.slot("footlights", "root", "footlights", 384, 45);
    front.slot("flowersL", "flowersL", "flowers", 0, 0);
    front.slot("flowersR", "flowersR", "flowers", 0, 0);
    auto& fa = front.animation("zhanshichangjingqianjing", 3.0);
    for (int i = 0; i < 4; ++i) {
        const std::string b = format("confetti%d", i);
        front.bone(b, "root", 120 + i * 170, 900 - (i % 2) * 120);
        front.slot(b, b, b, 0, 0);
        fa.bones[b].translate = {{0, 0, 80}, {3.0, (i % 2 ? 30.0 : -30.0), -260}};
        fa.bones[b].rotate = {{0, 0, 0}, {3.0, 360.0 * (i % 2 ? 1 : -1), 0}};
        fa.slots[b].color = {{0, {255, 255, 255, 0}}, {0.4, {255, 255, 255, 255}}, {2.4, {255, 255, 255, 255}},
                             {3.0, {255, 255, 255, 0}}};
    }
    Skeleton::wobble(fa.bones["flowersL"], 3.0, 4);
    Skeleton::wobble(fa.bones["flowersR"], 3.0, 4, 1, 0.5);
    addSkeleton(pack, front);

    addLayout(pack, "bg_show_fuhuojie.csb", [] {
        LNode root = LNode::node("bottom");
        root.add(HandParts::hand("quanshou", 100, 130, 0.34));
        root.add(HandParts::hand("quanshou_Copy", 668, 130, 0.34).scale(-0.34, 0.34));
        return root;
    });
}

}  // namespace assetgen
