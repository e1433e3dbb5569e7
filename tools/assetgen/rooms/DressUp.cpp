// The dress-up room and the show room: the girl's whole figure "dressup.csb" (root "grilNode"),
// the category column, the item panel, clothes, the stage skeletons and the close-up hands.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Girl.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Rng.h"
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
// Hands (body picture, y down): the back-of-hand centres; the nails and the held egg go round them.
constexpr double kHandLX = 92, kHandRX = 368, kHandY = 326;
constexpr double kShoulderDX = 70, kShoulderY = 64;  // where the upper arms start, from the middle
constexpr double kElbowDX = 114, kElbowY = 194;      // elbows, from the middle
constexpr double kWristY = 302;
constexpr double kFootDX = 36;                       // feet, from the middle

const Rgba kSkinLine = Girl::kSkinEdge;

// Outward direction of a hand on screen: her right hand (on the left) and her left hand.
double outward(double handX) { return handX < kBodyW / 2.0 ? -1 : 1; }

// Skin drawn as one piece: every part's outline first, twice as wide, then every part's fill
// over all of them, so only the outer edge of the whole keeps a line (no seams at the joints).
using Shape = std::function<void(Canvas&)>;
void skinPiece(Canvas& c, const std::vector<Shape>& parts, double outline = 3) {
    for (const Shape& part : parts) {
        part(c);
        c.stroke(kSkinLine, outline * 2);
    }
    for (const Shape& part : parts) {
        part(c);
        c.fill(Palette::skin);
    }
}

// A rounded limb from a (width wa) to b (width wb), fullest (wm) a third of the way down: an
// upper arm narrowing to the elbow, a forearm swelling below it and slim at the wrist.
Shape limb(Pt a, Pt b, double wa, double wm, double wb) {
    return [=](Canvas& c) {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        c.save();
        c.translate(a.x, a.y);
        c.rotate(std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI - 90);
        c.smooth({{0, -wa * 0.5}, {wa * 0.42, -wa * 0.3}, {wa / 2, 0}, {wm / 2, len * 0.33}, {(wm + wb) / 4, len * 0.7},
                  {wb / 2, len}, {wb * 0.42, len + wb * 0.3}, {0, len + wb * 0.5}, {-wb * 0.42, len + wb * 0.3},
                  {-wb / 2, len}, {-(wm + wb) / 4, len * 0.7}, {-wm / 2, len * 0.33}, {-wa / 2, 0},
                  {-wa * 0.42, -wa * 0.3}});
        c.restore();
    };
}
Shape capsule(Pt a, Pt b, double wa, double wb) { return limb(a, b, wa, (wa + wb) / 2 + 1.2, wb); }

// Finger i (0 little .. 3 index, 4 thumb) of the hand at (hx, kHandY): where it leaves the hand,
// its lean from straight down (degrees, positive towards the right of the screen), length, width.
struct Finger {
    Pt base;
    double lean, length, width;
    Pt tip() const {
        const double a = lean * M_PI / 180;
        return {base.x + std::sin(a) * length, base.y + std::cos(a) * length};
    }
    // Where the nail sits: on the tip, a little back along the finger.
    Pt nail() const {
        const double a = lean * M_PI / 180;
        const Pt t = tip();
        return {t.x - std::sin(a) * 5.5, t.y - std::cos(a) * 5.5};
    }
};

Finger finger(double hx, int i) {
    const double o = outward(hx);
    // A soft mitten of a hand: the four fingers lie together, a little overlapped, the middle one
    // longest; the thumb comes forward from the side towards her body and points down and in.
    if (i == 4) return {{hx - o * 15, kHandY - 6}, -o * 16, 21, 12};
    static const double across[4] = {12.3, 4.1, -4.1, -12.3};
    static const double lean[4] = {6, 2.5, 0, -2.5};
    static const double length[4] = {21, 26, 28, 25};
    static const double width[4] = {10.4, 11.2, 11.4, 11.2};
    return {{hx + o * across[i], kHandY + 4}, o * lean[i], length[i], width[i]};
}

// The upper arm, from the round of the shoulder to the elbow, bending softly outwards.
Shape upperArm(int s) {
    const double cx = kBodyW / 2.0;
    return limb({cx + s * kShoulderDX, kShoulderY}, {cx + s * kElbowDX, kElbowY}, 36, 31, 23);
}

void body(Canvas& c) {
    const double cx = kBodyW / 2.0;
    // Legs: full thighs that meet under the skirt, a knee, a rounded calf, slim ankles, the feet
    // a little apart.
    std::vector<Shape> legs;
    legs.push_back([cx](Canvas& d) {
        d.smooth({{cx - 54, 214}, {cx + 54, 214}, {cx + 56, 268}, {cx + 40, 290}, {cx + 10, 302}, {cx, 306}, {cx - 10, 302},
                  {cx - 40, 290}, {cx - 56, 268}});
    });
    for (int s = -1; s <= 1; s += 2) {
        legs.push_back([cx, s](Canvas& d) {
            const double x = cx + s * 30;
            auto at = [&](double dx, double y) { return Pt{x + s * dx, y}; };
            // Outer edge (s side) down, then the inner edge back up.
            d.smooth({at(-20, 244), at(27, 244), at(28, 300), at(23, 370), at(17, 428), at(18, 450), at(16, 470),
                      at(21, 502), at(18, 540), at(11, 578), at(10, 594), at(13, 606), at(-8, 606), at(-6, 592),
                      at(-8, 566), at(-14, 512), at(-12, 474), at(-14, 452), at(-13, 430), at(-18, 370), at(-22, 300)});
        });
        legs.push_back([cx, s](Canvas& d) { d.ellipse(cx + s * kFootDX, 612, 20, 12); });
    }
    // Arms, neck and shoulders in one piece: the neck goes on from the face picture's at its
    // width and widens into round shoulders.
    std::vector<Shape> top;
    for (int s = -1; s <= 1; s += 2) top.push_back(upperArm(s));
    // (The path lies inside the face picture's neck line by half that line's width: this piece's
    // line is drawn outside its path.)
    const double neck = (Girl::kNeckHalfW - Girl::kNeckLine / 2) * kHead;
    top.push_back([cx, neck](Canvas& d) {
        cairo_t* cr = d.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, cx - neck, -12);
        cairo_line_to(cr, cx + neck, -12);
        cairo_line_to(cr, cx + neck, 26);
        cairo_curve_to(cr, cx + neck, 40, cx + neck + 16, 48, cx + 56, 52);
        cairo_curve_to(cr, cx + 72, 54, cx + 84, 64, cx + 82, 80);
        cairo_curve_to(cr, cx + 80, 100, cx + 70, 112, cx + 60, 112);
        cairo_line_to(cr, cx - 60, 112);
        cairo_curve_to(cr, cx - 70, 112, cx - 80, 100, cx - 82, 80);
        cairo_curve_to(cr, cx - 84, 64, cx - 72, 54, cx - 56, 52);
        cairo_curve_to(cr, cx - neck - 16, 48, cx - neck, 40, cx - neck, 26);
        cairo_close_path(cr);
    });
    skinPiece(c, legs);
    skinPiece(c, top);
    for (int s = -1; s <= 1; s += 2) {
        const double x = cx + s * 30;
        // A little knee, light on the shin, and the shadow of the calf on its outer side.
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x - s * 7, 446);
        cairo_curve_to(c.cr(), x - s * 2, 454, x + s * 6, 454, x + s * 10, 446);
        c.stroke(kSkinLine.withAlpha(0.35), 2);
        c.ellipse(x + s * 1, 438, 8, 6);
        c.fill(Palette::skin.lighter(0.3).withAlpha(0.8));
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x + s * 16, 480);
        cairo_curve_to(c.cr(), x + s * 19, 506, x + s * 16, 540, x + s * 9, 572);
        c.stroke(Palette::skinShade.withAlpha(0.45), 5);
        // The ankle bone.
        c.circle(x + s * 6, 584, 2.2);
        c.fill(Palette::skinShade.withAlpha(0.55));
    }
    // Collarbones, and a white camisole the dresses cover; it ends at the waist, so a short
    // skirt shows legs rather than underclothes.
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), cx + s * 10, 56);
        cairo_curve_to(c.cr(), cx + s * 22, 52, cx + s * 36, 53, cx + s * 48, 58);
        c.stroke(Palette::skinShade.withAlpha(0.6), 2.5);
    }
    c.smooth({{cx - 62, 62}, {cx, 58}, {cx + 62, 62}, {cx + 60, 150}, {cx + 52, 236}, {cx - 52, 236}, {cx - 60, 150}});
    c.soft(Palette::white.darker(0.03), 3, 0.1);
}

// The forearms and hands, over the dress: the back of each hand to the front, the fingers
// together as a soft mitten with the thumb forward, the nails on their tips. The arm picks up
// the upper arm just above the elbow, outline on outline, so the two pictures join without a seam.
void hands(Canvas& c) {
    const double cx = kBodyW / 2.0;
    for (double hx : {kHandLX, kHandRX}) {
        const int s = static_cast<int>(outward(hx));
        const Pt elbow{cx + s * kElbowDX, kElbowY}, wrist{hx + s * 1.0, kWristY};
        std::vector<Shape> parts = {upperArm(s), limb(elbow, wrist, 23, 25, 17)};
        // The back of the hand: narrow at the wrist, widest over the knuckles.
        parts.push_back([hx](Canvas& d) {
            d.smooth({{hx - 8, kWristY - 4}, {hx + 8, kWristY - 4}, {hx + 16, kHandY - 10}, {hx + 19, kHandY + 2},
                      {hx + 15, kHandY + 14}, {hx - 15, kHandY + 14}, {hx - 19, kHandY + 2}, {hx - 16, kHandY - 10}});
        });
        for (int i = 0; i < 5; ++i) {
            const Finger f = finger(hx, i);
            parts.push_back(capsule(f.base, f.tip(), f.width, f.width * 0.94));
        }
        // Faded in over the upper arm rather than cut: a hard edge would show as a line once the
        // picture is scaled.
        cairo_push_group(c.cr());
        skinPiece(c, parts, 2.5);
        cairo_pop_group_to_source(c.cr());
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, kElbowY - 34, 0, kElbowY - 12);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
        cairo_mask(c.cr(), fade);
        cairo_pattern_destroy(fade);
        // Where the fingers meet: a fine line between neighbours from the tips half way up.
        for (int i = 0; i < 3; ++i) {
            const Finger f = finger(hx, i), g = finger(hx, i + 1);
            const Pt t1 = f.tip(), t2 = g.tip();
            const Pt top{(f.base.x + g.base.x) / 2, f.base.y + 8};
            const Pt end{(t1.x + t2.x) / 2, std::fmin(t1.y, t2.y) - 3};
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), top.x, top.y);
            cairo_line_to(c.cr(), end.x, end.y);
            c.stroke(kSkinLine.withAlpha(0.5), 1.4);
        }
        // The thumb lies in front of the hand: its inner edge shows as a soft crease.
        const Finger t = finger(hx, 4);
        const Pt tt = t.tip();
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), t.base.x + s * 5, t.base.y - 4);
        cairo_curve_to(c.cr(), t.base.x + s * 6, t.base.y + 8, tt.x + s * 6, tt.y - 8, tt.x + s * 3.5, tt.y - 2);
        c.stroke(kSkinLine.withAlpha(0.55), 1.5);
        // The light on the back of the hand.
        c.glint(hx - 4, kHandY - 6, 7, 4, 0.35);
    }
}

// Clothes boxes in the body picture (y down): dress and shoes.
constexpr int kDressX = 60, kDressY = 30, kDressW = 340, kDressH = 360;
constexpr int kShoesX = 130, kShoesY = 530, kShoesW = 200, kShoesH = 110;  // tall enough for boots
constexpr int kHatW = 640, kHatH = 420;  // hat picture: the top of the hair box and room above it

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
    // Bodice: round over the shoulders, in to a narrow waist.
    c.smooth({{cx - 62, 12}, {cx - 30, 24}, {cx + 30, 24}, {cx + 62, 12}, {cx + 76, 24}, {cx + 72, 56}, {cx + 64, 96},
              {cx + 54, waist}, {cx - 54, waist}, {cx - 64, 96}, {cx - 72, 56}, {cx - 76, 24}});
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

// One shoe seen from the front, centred on cx in the shoe box (y down; the sole's bottom at 102).
void shoe(Canvas& c, int kind, double cx, double side, const Rgba& col) {
    cairo_t* cr = c.cr();
    auto low = [&](double top) {
        c.smooth({{cx - 26, 98}, {cx - 27, top + 10}, {cx - 14, top}, {cx + 14, top}, {cx + 27, top + 10}, {cx + 26, 98},
                  {cx, 103}});
    };
    auto shaft = [&](double top, double w) {
        c.roundedRect(cx - w / 2, top, w, 86 - top, 10);
    };
    switch (kind) {
        case 0:  // ballet flats with a bow
            low(72);
            c.soft(col, 2.5, 0.4);
            c.ellipse(cx, 76, 14, 5);
            c.fill(Palette::skin.darker(0.05));
            Art::motif(c, 8, cx - 12, 70, 24, 16, col.darker(0.2), Palette::white);
            break;
        case 1:  // sneakers: toe cap, laces, a thick sole
            low(58);
            c.soft(Palette::white, 2.5, 0.1);
            c.roundedRect(cx - 27, 92, 54, 11, 5);
            c.soft(col, 2);
            c.ellipse(cx, 86, 20, 8);
            c.fill(col.lighter(0.3));
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - 8, 62 + i * 8);
                cairo_line_to(cr, cx + 8, 66 + i * 8);
                c.stroke(col.darker(0.2), 3);
            }
            break;
        case 2:  // ankle boots with a fluffy cuff
            shaft(26, 44);
            low(50);
            c.soft(col, 2.5, 0.3);
            for (int i = 0; i < 4; ++i) c.circle(cx - 18 + i * 12, 28, 9);
            c.soft(Palette::cream, 2, 0.1);
            break;
        case 3:  // sandals: straps over the bare foot
            c.ellipse(cx, 100, 27, 6);
            c.soft(col.darker(0.1), 2);
            for (int i = 0; i < 2; ++i) {
                c.roundedRect(cx - 24, 76 + i * 12, 48, 7, 3.5);
                c.soft(col, 1.5, 0.3);
            }
            c.roundedRect(cx - 16, 58, 32, 6, 3);
            c.soft(col, 1.5, 0.3);
            c.flower(cx, 79, 7, 5);
            c.soft(Palette::white, 1, 0.2);
            break;
        case 4:  // Mary Janes: a strap and a button
            low(70);
            c.soft(col, 2.5, 0.4);
            c.roundedRect(cx - 22, 64, 44, 8, 4);
            c.soft(col.darker(0.15), 1.5);
            c.circle(cx + side * 14, 68, 4);
            c.soft(Palette::gold, 1);
            break;
        case 5:  // rain boots up to the knee, the rolled top just inside the picture
            shaft(4, 46);
            low(44);
            c.soft(col, 2.5, 0.45);
            c.roundedRect(cx - 25, 3, 50, 12, 6);
            c.soft(col.darker(0.1), 2);
            c.roundedRect(cx - 23, 30, 46, 8, 4);
            c.fill(Palette::white.withAlpha(0.85));
            c.glint(cx - 12, 40, 5, 14, 0.5);
            break;
        case 6:  // bunny slippers: fluffy, with ears and a face
            for (int k = -1; k <= 1; k += 2) {
                c.ellipse(cx + k * 9, 52, 6, 16);
                c.soft(Palette::white, 1.5, 0.1);
                c.ellipse(cx + k * 9, 54, 2.5, 10);
                c.fill(col);
            }
            c.ellipse(cx, 86, 30, 19);
            c.soft(Palette::white, 2.5, 0.1);
            c.circle(cx - 8, 82, 2.5);
            c.circle(cx + 8, 82, 2.5);
            c.fill(Palette::ink);
            c.circle(cx, 88, 3);
            c.fill(col);
            break;
        case 7:  // high-tops with a star
            shaft(32, 48);
            low(48);
            c.soft(col, 2.5, 0.3);
            c.roundedRect(cx - 27, 92, 54, 11, 5);
            c.soft(Palette::white, 2);
            c.softStar(cx + side * 12, 56, 9, 4, 5);
            c.soft(Palette::white, 1.2);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - 6, 42 + i * 9);
                cairo_line_to(cr, cx + 6, 46 + i * 9);
                c.stroke(Palette::white, 2.5);
            }
            break;
        case 8:  // dance shoes with ribbons crossing up the ankle
            for (int i = 0; i < 4; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - 14, 70 - i * 14);
                cairo_line_to(cr, cx + 14, 60 - i * 14);
                c.stroke(col.darker(0.1), 4);
            }
            low(74);
            c.soft(col.lighter(0.2), 2.5, 0.4);
            break;
        default:  // sparkly party shoes with a little heel
            c.roundedRect(cx - 4 + side * 18, 94, 8, 10, 2);
            c.soft(col.darker(0.2), 1.5);
            low(70);
            c.soft(col, 2.5, 0.45);
            for (int i = 0; i < 4; ++i) Art::sparkle(c, cx - 15 + i * 10, 80 + (i % 2) * 8, 4, Palette::white);
            break;
    }
    c.glint(cx - 12, 80, 6, 3, 0.45);
}

const Rgba kShoeColours[kItems] = {Rgba::hex(0xFF8FB8), Rgba::hex(0x4D96FF), Rgba::hex(0xC0843A), Rgba::hex(0x2EC4B6),
                                   Rgba::hex(0xF2578E), Rgba::hex(0xFFC93C), Rgba::hex(0xFFB3CF), Rgba::hex(0x9B5DE5),
                                   Rgba::hex(0xFF9F1C), Rgba::hex(0xD9C7FF)};

// Shoes n (1..10): ten kinds, each its own shape.
void shoes(Canvas& c, int n) {
    for (int s = -1; s <= 1; s += 2) shoe(c, n - 1, kShoesW / 2.0 + s * kFootDX, s, kShoeColours[n - 1]);
}

// The shoes she wears before any are chosen: plain white canvas shoes.
void plainShoes(Canvas& c) {
    for (int s = -1; s <= 1; s += 2) {
        const double cx = kShoesW / 2.0 + s * kFootDX;
        c.smooth({{cx - 26, 98}, {cx - 27, 82}, {cx - 14, 72}, {cx + 14, 72}, {cx + 27, 82}, {cx + 26, 98}, {cx, 103}});
        c.soft(Palette::white, 2.5, 0.1);
        c.ellipse(cx, 77, 13, 4);
        c.fill(Palette::skin.darker(0.05));
    }
}

// Hats n (1..10), each its own kind, in the hat box: the hair box's top with room above the
// head (the top of her hair is at y 220, her forehead at 270).
constexpr int kHatAbove = 160;
void hat(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    const double cx = kHatW / 2.0;
    const Rgba col = Palette::item(n + 6, kItems, 0.55, 0.98);
    switch (n - 1) {
        case 0:  // sun hat with flowers
            c.ellipse(cx, 300, 290, 52);
            c.soft(Palette::lemon.darker(0.05), 3.5, 0.3);
            c.smooth({{cx - 160, 300}, {cx - 150, 170}, {cx, 108}, {cx + 150, 170}, {cx + 160, 300}});
            c.soft(Palette::lemon.darker(0.05), 3.5, 0.3);
            c.rect(cx - 156, 250, 312, 32);
            c.fill(Palette::rose);
            for (int i = 0; i < 3; ++i) {
                Scenery::daisy(c, cx + 90 + i * 30, 262 - (i % 2) * 14, 20, i == 1 ? Palette::white : Palette::pink);
            }
            break;
        case 1:  // golden crown on top
            c.polygon({{cx - 110, 262}, {cx - 120, 130}, {cx - 58, 192}, {cx, 104}, {cx + 58, 192}, {cx + 120, 130},
                       {cx + 110, 262}});
            c.soft(Palette::gold, 3.5, 0.45);
            for (int i = -1; i <= 1; ++i) Art::gem(c, cx + i * 64, 232, i ? 14 : 18, Palette::item(i + 4, 6, 0.8, 1), 1);
            for (double x : {cx - 120, cx, cx + 120}) {
                c.circle(x, x == cx ? 102 : 128, 10);
                c.soft(Palette::white, 2, 0.5);
            }
            break;
        case 2:  // bunny ears headband
            for (int s = -1; s <= 1; s += 2) {
                c.save();
                c.translate(cx + s * 86, 200);
                c.rotate(s * 14);
                c.ellipse(0, -70, 40, 92);
                c.soft(Palette::white, 3, 0.1);
                c.ellipse(0, -64, 19, 68);
                c.fill(col);
                c.restore();
            }
            cairo_new_path(cr);
            cairo_arc(cr, cx, 520, 300, M_PI * 1.22, M_PI * 1.78);
            c.stroke(col.darker(0.2), 22);
            break;
        case 3:  // beret, worn at a slant
            c.save();
            c.translate(cx + 30, 214);
            c.rotate(-8);
            c.ellipse(0, 0, 236, 84);
            c.soft(col, 3.5, 0.35);
            c.ellipse(0, 50, 190, 22);
            c.soft(col.darker(0.12), 3);
            c.circle(10, -84, 18);
            c.soft(col.darker(0.2), 2);
            c.restore();
            break;
        case 4:  // flower wreath
            for (int i = 0; i < 11; ++i) {
                const double a = M_PI * (1.12 + 0.76 * i / 10.0);
                const double x = cx + std::cos(a) * 250, y = 480 + std::sin(a) * 250;
                c.flower(x, y, 30, 5, 0.55, i * 20);
                c.soft(Palette::item(i, 11, 0.55, 1), 2.5);
                c.circle(x, y, 9);
                c.soft(Palette::gold, 1.5);
            }
            break;
        case 5:  // bonnet tied with a ribbon
            cairo_new_path(cr);
            cairo_arc(cr, cx, 330, 236, M_PI * 1.02, M_PI * 1.98);
            c.stroke(col.darker(0.15), 70);
            cairo_new_path(cr);
            cairo_arc(cr, cx, 330, 236, M_PI * 1.02, M_PI * 1.98);
            c.stroke(col, 58);
            for (int i = 0; i < 12; ++i) {
                const double a = M_PI * (1.04 + 0.92 * i / 11.0);
                c.circle(cx + std::cos(a) * 206, 330 + std::sin(a) * 206, 9);
                c.fill(Palette::white);
            }
            Art::motif(c, 8, cx + 170, 300, 110, 80, Palette::rose, Palette::white);
            break;
        case 6:  // a big bow on top
            c.save();
            c.translate(cx + 70, 196);
            c.rotate(12);
            c.polygon({{0, 0}, {-120, -70}, {-130, 60}});
            c.polygon({{0, 0}, {120, -70}, {130, 60}});
            c.soft(Palette::red.lighter(0.2), 3.5, 0.4);
            for (int s = -1; s <= 1; s += 2) {
                c.circle(s * 80, -8, 12);
                c.fill(Palette::white.withAlpha(0.8));
            }
            c.roundedRect(-26, -30, 52, 60, 18);
            c.soft(Palette::red, 3);
            c.restore();
            break;
        case 7:  // chick beanie
            c.smooth({{cx - 220, 300}, {cx - 200, 170}, {cx, 100}, {cx + 200, 170}, {cx + 220, 300}});
            c.soft(Palette::gold.lighter(0.25), 3.5, 0.35);
            c.roundedRect(cx - 226, 270, 452, 46, 22);
            c.soft(Palette::gold, 3);
            for (int i = 0; i < 10; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - 200 + i * 44, 276);
                cairo_line_to(cr, cx - 200 + i * 44, 310);
                c.stroke(Palette::gold.darker(0.15), 3);
            }
            c.circle(cx - 48, 200, 12);
            c.circle(cx + 48, 200, 12);
            c.fill(Palette::ink);
            c.polygon({{cx - 22, 224}, {cx + 22, 224}, {cx, 252}});
            c.soft(Palette::orange, 2);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 10, 104);
            cairo_curve_to(cr, cx - 20, 60, cx + 20, 50, cx + 8, 100);
            c.stroke(Palette::gold.darker(0.1), 8);
            break;
        case 8:  // silver tiara with a heart
            c.smooth({{cx - 150, 272}, {cx - 90, 236}, {cx - 40, 190}, {cx, 170}, {cx + 40, 190}, {cx + 90, 236},
                      {cx + 150, 272}, {cx, 250}});
            c.soft(Rgba::hex(0xDCE3F0), 3, 0.5);
            c.heart(cx, 212, 60);
            c.soft(Palette::rose, 2.5, 0.5);
            for (int s = -1; s <= 1; s += 2) Art::gem(c, cx + s * 80, 240, 10, Palette::sky, 1);
            Art::sparkle(c, cx + 20, 196, 10, Palette::white);
            break;
        default:  // festival party hat with a pom-pom
            c.save();
            c.translate(cx + 40, 250);
            c.rotate(10);
            c.polygon({{-90, 0}, {90, 0}, {0, -210}});
            c.soft(Palette::sky, 3.5, 0.35);
            c.save();
            c.polygon({{-90, 0}, {90, 0}, {0, -210}});
            c.clip();
            for (int i = 0; i < 4; ++i) {
                c.rect(-100, -40 - i * 52, 200, 20);
                c.fill(i % 2 ? Palette::gold : Palette::pink);
            }
            c.restore();
            c.circle(0, -214, 24);
            c.soft(Palette::rose, 2.5, 0.4);
            c.roundedRect(-96, -10, 192, 20, 10);
            c.soft(Palette::white, 2, 0.1);
            c.restore();
            break;
    }
}

// A list icon: the item drawn again, fitted to the icon by what it covers of its pw x ph box
// (a hat fills only the top of its box), so every icon shows its item large.
void icon(Canvas& c, double pw, double ph, double w, double h, const std::function<void(Canvas&)>& draw) {
    Canvas probe(static_cast<int>(pw), static_cast<int>(ph));
    draw(probe);
    const std::vector<unsigned char> px = probe.rgba();
    int x0 = probe.width(), y0 = probe.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0; x < probe.width(); ++x)
            if (px[(static_cast<size_t>(y) * probe.width() + x) * 4 + 3] > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return;
    const double bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    const double s = std::fmin(1.6, std::fmin((w - 14) / bw, (h - 14) / bh));
    c.save();
    c.translate((w - bw * s) / 2, (h - bh * s) / 2);
    c.scale(s, s);
    c.translate(-x0, -y0);
    draw(c);
    c.restore();
}

// An open wardrobe (x, y its top-left, y down): hat boxes on top, its doors swung open, and
// inside a rail of little dresses on hangers over a shelf of folded things.
void wardrobe(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    c.groundShadow(x + w / 2, y + h + 4, w * 0.6, 12, 0.25);
    for (int i = 0; i < 2; ++i) {
        const double bx = x + 22 + i * 86, bw = 72 - i * 10, bh = 50 - i * 8;
        c.roundedRect(bx, y - bh - (i ? 0 : 0), bw, bh, 8);
        c.soft(i ? Palette::mint : Palette::pink.lighter(0.2), 2.5, 0.3);
        c.roundedRect(bx - 4, y - bh - 4, bw + 8, 14, 6);
        c.soft(i ? Palette::mint.darker(0.1) : Palette::pink, 2, 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, bx + bw * 0.2, y - bh * 0.4);
        cairo_line_to(cr, bx + bw * 0.8, y - bh * 0.4);
        c.stroke(Palette::white.withAlpha(0.8), 4);
    }
    c.roundedRect(x, y, w, h, 24);
    c.soft(Palette::white.darker(0.04), 4);
    c.roundedRect(x + 14, y + 16, w - 28, h - 40, 14);
    c.linear(0, y, 0, y + h, {{0, Palette::lilac.darker(0.12)}, {1, Palette::lilac.darker(0.02)}});
    // The rail and the dresses on it.
    cairo_new_path(cr);
    cairo_move_to(cr, x + 18, y + 52);
    cairo_line_to(cr, x + w - 18, y + 52);
    c.stroke(Palette::gold.darker(0.1), 6);
    for (int i = 0; i < 4; ++i) {
        const double hx = x + 40 + i * (w - 80) / 3.0;
        cairo_new_path(cr);
        cairo_move_to(cr, hx, y + 52);
        cairo_line_to(cr, hx, y + 62);
        cairo_move_to(cr, hx - 18, y + 72);
        cairo_line_to(cr, hx, y + 62);
        cairo_line_to(cr, hx + 18, y + 72);
        c.stroke(Palette::ink.lighter(0.4), 3);
        const Rgba col = Palette::item(i * 3, 10, 0.5, 1);
        c.smooth({{hx - 16, y + 70}, {hx + 16, y + 70}, {hx + 13, y + 110}, {hx + 30, y + 190}, {hx - 30, y + 190},
                  {hx - 13, y + 110}});
        c.soft(col, 2.5, 0.3);
    }
    // A shelf of folded clothes and a pair of shoes below.
    c.roundedRect(x + 14, y + 300, w - 28, 10, 4);
    c.soft(Palette::white.darker(0.08), 2, 0.2);
    for (int i = 0; i < 3; ++i) {
        c.roundedRect(x + 26 + i * 54, y + 270 - (i % 2) * 8, 46, 30 + (i % 2) * 8, 6);
        c.soft(Palette::item(i * 2 + 1, 6, 0.6, 1), 2, 0.3);
    }
    for (int s = -1; s <= 1; s += 2) {
        c.ellipse(x + w / 2 + s * 22, y + h - 48, 18, 10);
        c.soft(Palette::rose, 2, 0.4);
    }
    // The doors, swung open to both sides.
    c.polygon({{x - 34, y + 14}, {x + 4, y + 4}, {x + 4, y + h - 4}, {x - 34, y + h - 18}});
    c.soft(Palette::white.darker(0.06), 3, 0.2);
    c.polygon({{x + w - 4, y + 4}, {x + w + 30, y + 14}, {x + w + 30, y + h - 18}, {x + w - 4, y + h - 4}});
    c.soft(Palette::white.darker(0.1), 3, 0.2);
    for (double kx : {x - 20.0, x + w + 16.0}) {
        c.circle(kx, y + h / 2, 6);
        c.soft(Palette::gold, 1.5, 0.5);
    }
}

// The show room's nail stand (picture y down): a velvet cushion and five framed cards standing on
// it in a fan, each card's middle and lean.
constexpr int kStandW = 560, kStandH = 440;
constexpr double kCardX[5] = {96, 188, 280, 372, 464}, kCardY[5] = {206, 172, 160, 172, 206};
constexpr double kCardLean[5] = {-14, -7, 0, 7, 14};
constexpr double kCardNailScale = 0.4;  // a close-up nail (170 x 240) inside a card

void nailStand(Canvas& c) {
    c.groundShadow(280, 420, 250, 16, 0.3);
    // The cushion: plump velvet with gold piping and tassels at its front corners.
    const Rgba velvet = Rgba::hex(0x8E2F6F);
    c.smooth({{40, 300}, {140, 262}, {280, 254}, {420, 262}, {520, 300}, {534, 360}, {500, 404}, {280, 414}, {60, 404},
              {26, 360}});
    c.radial(230, 290, 20, 320, {{0, velvet.lighter(0.35)}, {0.6, velvet}, {1, velvet.darker(0.3)}});
    c.smooth({{40, 300}, {140, 262}, {280, 254}, {420, 262}, {520, 300}, {534, 360}, {500, 404}, {280, 414}, {60, 404},
              {26, 360}});
    c.stroke(Palette::gold, 5);
    for (double x : {44.0, 516.0}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x, 398);
        cairo_line_to(c.cr(), x, 418);
        c.stroke(Palette::gold.darker(0.2), 4);
        c.drop(x, 424, 9);
        c.soft(Palette::gold, 2, 0.5);
    }
    c.glint(200, 292, 90, 14, 0.25);
    // The cards, each in a gold frame with a pink mat.
    for (int i = 0; i < 5; ++i) {
        c.save();
        c.translate(kCardX[i], kCardY[i]);
        c.rotate(kCardLean[i]);
        c.roundedRect(-54, -70, 108, 140, 14);
        c.soft(Palette::gold, 3, 0.45);
        c.roundedRect(-44, -60, 88, 120, 10);
        c.soft(Palette::cream, 2, 0.2);
        c.roundedRect(-38, -54, 76, 108, 8);
        c.fill(Palette::blush.lighter(0.4));
        c.restore();
    }
    Scenery::sparkles(c, 20, 40, 520, 200, 6, 9, Palette::white);
}

LNode nailDisplay(const std::string& name, double x, double y, double s) {
    // Children in the close-up hand's order: the bow first, five slots for saved nails, five
    // bare nails the saved ones hide.
    LNode d = LNode::sprite(name, "zhanshitai_show.png").at(x, y).scale(s);
    d.add(LNode::sprite(name + "_cuff", "zhanshijie_show.png").at(kStandW / 2.0, 70));
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 5; ++i) {
            const std::string n = format(k ? "zhijiachushi%d" : "zhijiacao%d", i + 1);
            d.add(LNode::sprite(n, k ? "zhijia_chushi_lxy.png" : "touming.png")
                      .at(kCardX[i], kStandH - kCardY[i])
                      .rotate(kCardLean[i])
                      .scale(kCardNailScale));
        }
    return d;
}

LNode headLayer(const std::string& name, const std::string& image, double boxX, double boxY, double boxW, double boxH) {
    return LNode::sprite(name, image)
        .at(kFaceCX + Girl::offsetX(boxX, boxW) * kHead, kFaceCY + Girl::offsetY(boxY, boxH) * kHead)
        .scale(kHead);
}

LNode girlLayout() {
    LNode root = LNode::node("grilNode");
    // A little smaller than the window so hats, the column and the panel all have room.
    LNode& girl = root.add(LNode::sprite("girl_kongbai_dressup", "girl_kongbai_dressup.png").at(384, 350).scale(0.9));
    const double hx = -Girl::kHairFaceX, hy = -Girl::kHairFaceY;
    girl.add(headLayer("_chushihair_dress", "_chushihair_dress.png", hx, hy, Girl::kHairW, Girl::kHairH).z(-1));
    girl.add(headLayer("_hair_dress", "touming.png", hx, hy, Girl::kHairW, Girl::kHairH).z(-1));
    girl.add(LNode::sprite("dress_dressup", "dress5_dressup.png").at(kDressX + kDressW / 2.0, kBodyH - (kDressY + kDressH / 2.0)));
    girl.add(LNode::sprite("shoes_dressup", "xie_chushi_dressup.png").at(kShoesX + kShoesW / 2.0, kBodyH - (kShoesY + kShoesH / 2.0)));
    // The held egg sits in her left hand (on the right), whose thumb no saved nail reaches;
    // the hands and nails come over it and over the dress.
    girl.add(LNode::sprite("caidanweizhi", "touming.png").at(kHandRX - 6, kBodyH - (kHandY + 16)).scale(0.24));
    girl.add(LNode::sprite("shou_dressup", "shou_dressup.png").at(kBodyW / 2.0, kBodyH / 2.0));
    // Nails on both hands: bare nail, its highlight, the holder of a saved nail (fingers 0..4).
    const char* groups[2][3] = {{"zuoshouzhijia_chushi", "zuoshouzhijia_chushi_gaoguang", "zuoshouzhijia"},
                                {"youshouzhijia_chushi", "youshouzhijia_chushi_gaoguang", "youshouzhijia"}};
    for (int hand = 0; hand < 2; ++hand) {
        const double hxp = hand == 0 ? kHandRX : kHandLX;
        for (int g = 0; g < 3; ++g) {
            LNode& group = girl.add(LNode::node(groups[hand][g]));
            for (int i = 0; i < 5; ++i) {
                // On the fingertip, turned as the finger hangs (a sprite's top is its tip).
                const Finger f = finger(hxp, i);
                const Pt at = f.nail();
                const double x = at.x, y = kBodyH - at.y;
                const double turn = 180 - f.lean;
                if (g == 0) group.add(LNode::sprite(format("nail%d", i), "nail_dressup.png").at(x, y).rotate(turn));
                else if (g == 1) group.add(LNode::sprite(format("gaoguang%d", i), "nailgao_dressup.png").at(x - 1, y - 1));
                else group.add(LNode::sprite(format("zhijia%d", i), "touming.png").at(x, y).scale(0.05).rotate(turn));
            }
        }
    }
    girl.add(headLayer("face_kongbai_dressup", "face_kongbai_dressup.png", 0, 0, Girl::kFaceW, Girl::kFaceH));
    girl.add(headLayer("eye_dressup", "eye1.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    girl.add(headLayer("eye_dressup_makeup", "eye_kongbai.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    girl.add(headLayer("eyebiyan", "biyan1_makeup.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    girl.add(headLayer("chushihair_dress", "chushihair_makeup.png", hx, hy, Girl::kHairW, Girl::kHairH));
    girl.add(headLayer("hair_dressup", "touming.png", hx, hy, Girl::kHairW, Girl::kHairH));
    girl.add(headLayer("hat_dressup", "touming.png", hx, hy - kHatAbove, kHatW, kHatH));
    return root;
}

}  // namespace

void addDressUp(AssetPack& pack) {
    HandParts::addPictures(pack);
    pack.picture("girl_kongbai_dressup.png", kBodyW, kBodyH, body);
    pack.picture("shou_dressup.png", kBodyW, kBodyH, hands);
    pack.picture("xie_chushi_dressup.png", kShoesW, kShoesH, plainShoes);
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
        wardrobe(c, 548, 300, 200, 470);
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
        // Whole within the picture: the panel's right edge shows on every window shape.
        // Narrow on the side towards her: on a tall window it clears her hand.
        c.roundedRect(24, 8, 178, 804, 36);
        c.soft(Palette::white.withAlpha(0.92), 4, 0);
        c.roundedRect(34, 20, 156, 780, 28);
        c.stroke(Palette::violet.lighter(0.3), 5);
    });
    addLayout(pack, "dressup_jiazi.csb", [] {
        // Hidden until a list opens: slid out by half its width it would still peek in on wide windows.
        LNode root = LNode::node("right_center").hidden();
        root.add(LNode::sprite("jiazi_dressup", "jiazi_dressup.png").at(663, 540));
        root.add(LNode::node("quyu_dressup", 170, 740).at(583, 170));
        return root;
    });

    // Show room: a stage behind her (origin at the window centre) and a foreground (origin at
    // the bottom-left), and the two close-up hands.
    Skeleton stage("zhanshichangjing");
    // The curtains and the valance are painted on the backdrop: hung still, they cost the frame
    // nothing, where drawn on their own they were half a window more to fill every frame.
    stage.region("stage", 768, 1024, [](Canvas& c) {
        c.rect(0, 0, 768, 1024);
        c.radial(384, 480, 60, 700, {{0, Palette::lilac.lighter(0.3)}, {1, Palette::violet.darker(0.2)}});
        // A round plank stage: boards running back to the curtains, a darker front lip, a soft
        // pool of light where she stands and petals thrown up from the audience.
        c.ellipse(384, 904, 420, 150);
        c.soft(Palette::wood.darker(0.1), 4);
        c.save();
        c.ellipse(384, 886, 404, 126);
        c.clip();
        c.rect(-40, 740, 848, 300);
        c.linear(0, 760, 0, 1012, {{0, Palette::wood.lighter(0.2)}, {1, Palette::wood.lighter(0.45)}});
        for (int i = -9; i <= 9; ++i) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 384 + i * 22, 740);
            cairo_line_to(c.cr(), 384 + i * 62, 1024);
            c.stroke(Palette::wood.darker(0.2).withAlpha(0.45), 2);
        }
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), 384, 520 + k * 0, 300 + k * 90, 0.25 * M_PI, 0.75 * M_PI);
            c.stroke(Palette::wood.darker(0.15).withAlpha(0.25), 2);
        }
        c.ellipse(384, 932, 170, 40);
        c.radial(384, 932, 0, 170, {{0, Rgba(1, 1, 0.95, 0.6)}, {0.6, Rgba(1, 1, 0.95, 0.25)}, {1, Rgba(1, 1, 0.95, 0)}});
        Rng rng(23);
        for (int i = 0; i < 22; ++i) {
            const double x = rng.range(40, 728), y = rng.range(800, 1000);
            c.save();
            c.translate(x, y);
            c.rotate(rng.range(0, 180));
            c.ellipse(0, 0, 7, 4);
            c.fill(Palette::item(i, 5, 0.75, 1).withAlpha(0.9));
            c.restore();
        }
        c.restore();
        Scenery::sparkles(c, 0, 0, 768, 600, 30, 41, Rgba(1, 1, 1, 0.7));
        Scenery::curtain(c, 0, 0, 200, 1024, Palette::red.lighter(0.15), true);
        Scenery::curtain(c, 568, 0, 200, 1024, Palette::red.lighter(0.15), false);
        // The valance across the top, its scallops and gold buttons.
        c.rect(0, -8, 768, 80);
        c.soft(Palette::red.lighter(0.1), 3);
        for (int i = 0; i < 9; ++i) {
            c.circle(42 + i * 86, 72, 46);
            c.soft(Palette::red.lighter(0.1), 3);
        }
        for (int i = 0; i < 9; ++i) {
            c.circle(42 + i * 86, 104, 9);
            c.soft(Palette::gold, 2);
        }
    });
    // A spotlight's beam from under the valance, fading out by her waist. Slim: the beams sweep
    // all the time, and what they sweep is drawn again every frame.
    stage.region("light", 120, 440, [](Canvas& c) {
        c.polygon({{48, 0}, {72, 0}, {120, 440}, {0, 440}});
        c.linear(0, 0, 0, 440, {{0, Rgba(1, 1, 0.85, 0)}, {0.08, Rgba(1, 1, 0.85, 0.6)}, {1, Rgba(1, 1, 0.85, 0)}});
    });
    stage.region("twinkle", 48, 48, [](Canvas& c) {
        Art::sparkle(c, 24, 24, 22, Palette::gold.lighter(0.35));
        Art::sparkle(c, 24, 24, 11, Palette::white);
    });
    stage.bone("root");
    // The spotlights hang under the valance.
    stage.bone("lightL", "root", -220, 416);
    stage.bone("lightR", "root", 220, 416);
    stage.slot("stage", "root", "stage", 0, 0);
    stage.slot("lightL", "lightL", "light", 0, -220);
    stage.slot("lightR", "lightR", "light", 0, -220);
    // Stars twinkling in turn on the backdrop behind her.
    const Pt twinkles[8] = {{-250, 300}, {-120, 380}, {140, 350}, {260, 260}, {-280, 40}, {290, 80}, {-200, -150}, {210, -120}};
    for (int i = 0; i < 8; ++i) {
        const std::string b = "twinkle" + std::to_string(i + 1);
        stage.bone(b, "root", twinkles[i].x, twinkles[i].y);
        stage.slot(b, b, "twinkle", 0, 0).color = {255, 255, 255, 0};
    }
    auto& sa = stage.animation("zhanshichangjing", 4.0);
    for (int i = 0; i < 8; ++i) {
        const std::string b = "twinkle" + std::to_string(i + 1);
        Skeleton::twinkle(sa.bones[b], sa.slots[b], 4.0, 2, i / 8.0);
    }
    Skeleton::wobble(sa.bones["lightL"], 4.0, 14);
    Skeleton::wobble(sa.bones["lightR"], 4.0, 14, 1, 0.5);
    addSkeleton(pack, stage);

    Skeleton front("zhanshichangjingqianjing");
    front.region("footlights", 768, 90, [](Canvas& c) {
        c.roundedRect(-20, 30, 808, 80, 20);
        c.soft(Palette::wood, 3);
        for (int i = 0; i < 8; ++i) {
            c.circle(48 + i * 96, 40, 16);
            c.soft(Palette::lemon, 2.5, 0.6);
        }
        // The audience in front of the stage, dark against the light, and a camera flashing.
        const Rgba crowd = Rgba::hex(0x3B2147).withAlpha(0.92);
        for (int i = 0; i < 10; ++i) {
            const double x = 20 + i * 82 + (i % 2) * 14, y = 62 + (i % 3) * 6;
            c.ellipse(x, y + 40, 38, 30);
            c.circle(x, y, 19);
            c.fill(crowd);
        }
        for (int i : {2, 6}) {
            const double x = 20 + i * 82 + 26, y = 44;
            c.roundedRect(x - 10, y - 7, 20, 14, 3);
            c.fill(crowd.lighter(0.2));
            Art::sparkle(c, x, y - 12, 16, Rgba(1, 1, 0.9, 0.95));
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
    // The tulips nod now and then, each at the other's rest.
    Skeleton::swing(fa.bones["flowersL"], 3.0, 0.2, 0.9, 4);
    Skeleton::swing(fa.bones["flowersR"], 3.0, 1.7, 0.9, 4);
    addSkeleton(pack, front);

    // Her nails on show: on each side a velvet cushion with five framed cards, one nail in each
    // (the room fills the slots as it filled the close-up hands'); the right one mirrored.
    pack.picture("zhanshitai_show.png", kStandW, kStandH, nailStand);
    pack.picture("zhanshijie_show.png", 200, 100, [](Canvas& c) {
        // A satin bow on the cushion's front.
        for (double s = -1; s <= 1; s += 2) {
            c.smooth({{100, 50}, {100 + s * 40, 14}, {100 + s * 92, 22}, {100 + s * 88, 78}, {100 + s * 40, 86}});
            c.soft(Palette::rose.lighter(0.1), 3, 0.4);
        }
        c.roundedRect(84, 32, 32, 36, 12);
        c.soft(Palette::rose, 2.5, 0.4);
    });
    addLayout(pack, "bg_show_fuhuojie.csb", [] {
        LNode root = LNode::node("bottom");
        root.add(nailDisplay("quanshou", 110, 100, 0.36));
        root.add(nailDisplay("quanshou_Copy", 658, 100, 0.36).scale(-0.36, 0.36));
        return root;
    });
}

}  // namespace assetgen
