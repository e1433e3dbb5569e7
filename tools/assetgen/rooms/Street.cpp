// The room selection: background "bg_xuanze.csb", the street skeleton, the five buildings
// "guanka1".."guanka5" (art to the right of and above each origin, so the tappable box is the
// building), the foreground, the nest, the album button and the photo book.
#include <cmath>
#include <string>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Critters.h"
#include "tools/assetgen/Girl.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Silhouette.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

// One row per building. The name becomes the skeleton name, and w and h size the house picture and
// also place the sign and sparkle bones, so one edit here resizes and repositions everything
// together. The roof colour also stripes the awnings of kinds 3 and 4.
struct BuildingStyle {
    const char* name;
    int w, h;
    Rgba wall, roof;
    Art::Glyph sign;
    Rgba signColour;
};

// House body with roof, door and windows, drawn in a w x h box (y down, ground at the bottom).
void house(Canvas& c, const BuildingStyle& b, int kind) {
    const double w = b.w, h = b.h;
    // Standing on the ground: a soft shadow and a darker one where the walls meet the grass.
    c.groundShadow(w / 2, h - 8, w * 0.5, 12, 0.3);
    c.groundShadow(w / 2, h - 10, w * 0.4, 5, 0.35);
    const double wallTop = h * 0.42;
    if (kind == 1) {
        // The egg house: a giant painted egg with a door.
        Art::paintEgg(c, w / 2, h * 0.54, w * 0.42, h * 0.44 - 6, b.wall, 4, Palette::white);  // its foot on the shadow, inside the picture
    } else {
        c.roundedRect(w * 0.1, wallTop, w * 0.8, h - wallTop - 10, 18);
        c.soft(b.wall, 3.5);
        if (kind == 2) {
            // The nail salon: a round dome.
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), w * 0.5, wallTop + 16, w * 0.44, M_PI, 2 * M_PI);
            cairo_close_path(c.cr());
            c.soft(b.roof, 3.5, 0.3);
            for (int i = 0; i < 5; ++i) {
                cairo_new_path(c.cr());
                cairo_move_to(c.cr(), w * (0.14 + i * 0.18), wallTop + 14);
                cairo_line_to(c.cr(), w * 0.5, wallTop + 16 - w * 0.44);
                c.stroke(b.roof.lighter(0.3), 3);
            }
        } else {
            // Roof: a soft rounded gable with scallops
            c.smooth({{w * 0.02, wallTop + 14}, {w * 0.5, h * 0.1}, {w * 0.98, wallTop + 14}, {w * 0.5, wallTop + 4}});
            c.soft(b.roof, 3.5, 0.3);
            for (int i = 0; i < 6; ++i) {
                c.circle(w * (0.12 + i * 0.152), wallTop + 14, w * 0.06);
                c.fill(b.roof.darker(0.08));
            }
        }
        // Windows: four panes with a glint of sky in them, curtains tied back, a sill.
        for (int i = 0; i < 2; ++i) {
            const double x = w * (i ? 0.66 : 0.2), y = wallTop + h * 0.12, ww = w * 0.16, wh = h * 0.16;
            c.roundedRect(x, y, ww, wh, 10);
            c.linear(x, y, x + ww, y + wh, {{0, Palette::sky.lighter(0.55)}, {1, Palette::sky.darker(0.05)}});
            c.save();
            c.roundedRect(x, y, ww, wh, 10);
            c.clip();
            c.polygon({{x + ww * 0.15, y + wh}, {x + ww * 0.45, y}, {x + ww * 0.62, y}, {x + ww * 0.32, y + wh}});
            c.fill(Rgba(1, 1, 1, 0.45));
            for (int s = 0; s < 2; ++s) {
                const double cxs = s ? x + ww : x;
                c.smooth({{cxs, y - 2}, {cxs + (s ? -1 : 1) * ww * 0.42, y - 2}, {cxs + (s ? -1 : 1) * ww * 0.12, y + wh * 0.55},
                          {cxs + (s ? -1 : 1) * ww * 0.2, y + wh + 2}, {cxs, y + wh + 2}});
                c.fill(Palette::pink.lighter(0.25));
            }
            c.restore();
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x + ww / 2, y);
            cairo_line_to(c.cr(), x + ww / 2, y + wh);
            cairo_move_to(c.cr(), x, y + wh / 2);
            cairo_line_to(c.cr(), x + ww, y + wh / 2);
            c.stroke(Palette::white, 4);
            c.roundedRect(x, y, ww, wh, 10);
            c.stroke(Palette::white.darker(0.15), 3);
            c.roundedRect(x - 4, wallTop + h * 0.27, ww + 8, 10, 5);
            c.soft(Palette::pink, 2);
        }
    }
    // What each shop sells, by the door.
    switch (kind) {
        case 0:  // card shop: an envelope on the wall
            c.roundedRect(w * 0.64, h * 0.7, w * 0.22, h * 0.14, 6);
            c.soft(Palette::white, 2.5, 0);
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), w * 0.64, h * 0.7);
            cairo_line_to(c.cr(), w * 0.75, h * 0.78);
            cairo_line_to(c.cr(), w * 0.86, h * 0.7);
            c.stroke(Palette::blue, 3);
            c.heart(w * 0.75, h * 0.79, 16);
            c.fill(Palette::rose);
            break;
        case 2:  // nail salon: a giant polish bottle
            Art::polishBottle(c, w * 0.86, h * 0.78, h * 0.3, Palette::rose, false);
            break;
        case 3:  // makeup studio: striped awning and a giant lipstick
        case 4:  // boutique: striped awning and a little dress in the window
            // The awning over the door
            for (int i = 0; i < 5; ++i) {
                c.roundedRect(w * (0.3 + i * 0.08), h * 0.63, w * 0.08, h * 0.07, 5);
                c.soft(i % 2 ? Palette::white : b.roof, 2);
            }
            if (kind == 3) {
                Art::lipstick(c, w * 0.9, h * 0.6, h * 0.34, w * 0.08, Palette::red, Palette::gold.lighter(0.3));
            } else {
                const double dx = w * 0.28, dy = h * 0.54;  // in the left window
                c.polygon({{dx - 5, dy + 4}, {dx + 5, dy + 4}, {dx + 7, dy + 14}, {dx + 16, dy + 40}, {dx - 16, dy + 40},
                           {dx - 7, dy + 14}});
                c.soft(Palette::rose, 2);
            }
            break;
        default:
            break;
    }
    // Door
    const double dw = w * 0.2, dh = h * 0.26;
    c.roundedRect(w / 2 - dw / 2, h - 10 - dh, dw, dh + 4, dw * 0.45);
    c.soft(Palette::wood, 3);
    c.circle(w / 2 + dw * 0.28, h - 10 - dh * 0.45, 4);
    c.fill(Palette::gold);
    // Flower boxes by the door
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i) Scenery::tulip(c, w / 2 + s * (dw * 0.75 + i * 12), h - 10, 34, Palette::item(i + kind, 5, 0.6, 1));
    }
}

// The shop sign on the roof: a round plaque with the room's glyph.
void sign(Canvas& c, const BuildingStyle& b) {
    Art::roundButton(c, 55, 52, 46, b.signColour, b.sign);
}

// Row order matters: the index is passed to house() as its kind, so moving a row gives that name
// another building's shape and goods.
const BuildingStyle kBuildings[5] = {
    {"guanka1", 210, 250, Rgba::hex(0xFFF1B8), Rgba::hex(0x7EC8F0), Art::Glyph::Envelope, Palette::blue},
    {"guanka2", 220, 240, Rgba::hex(0xFFD6E8), Rgba::hex(0xB58CFF), Art::Glyph::Egg, Palette::violet.lighter(0.2)},
    {"guanka3", 250, 250, Rgba::hex(0xD7F5E6), Rgba::hex(0xFF8FB8), Art::Glyph::Hand, Palette::rose},
    {"guanka4", 350, 300, Rgba::hex(0xFFE3EC), Rgba::hex(0xF2578E), Art::Glyph::Star, Palette::orange},
    {"guanka5", 370, 300, Rgba::hex(0xE9E0FF), Rgba::hex(0x2EC4B6), Art::Glyph::Dress, Palette::teal},
};

void addBuilding(AssetPack& pack, int index) {
    const BuildingStyle b = kBuildings[index];
    Skeleton s(b.name);
    s.region("house", b.w, b.h, [b, index](Canvas& c) { house(c, b, index); });
    s.region("sign", 110, 110, [b](Canvas& c) { sign(c, b); });
    s.region("sparkle", 60, 60, [](Canvas& c) { Art::sparkle(c, 30, 30, 28, Palette::gold.lighter(0.4)); });
    s.bone("root");
    // The house bone sits at the bottom centre so squashes keep the feet on the ground.
    s.bone("house", "root", b.w / 2.0, 0);
    s.bone("sign", "house", 0, b.h * 0.84);
    s.bone("sparkle", "house", b.w * 0.36, b.h * 0.8);
    s.slot("house", "house", "house", 0, b.h / 2.0);
    s.slot("sign", "sign", "sign", 0, 10);
    Skeleton::Slot& sp = s.slot("sparkle", "sparkle", "sparkle", 0, 0);
    sp.color = {255, 255, 255, 0};

    // Idle: the sign waves, hops or nods, or a sparkle glints on the roof, in a short burst
    // and then a rest, each animation at its own moment of its run, so the five buildings take
    // turns. The houses themselves stand still until tapped: a squash of a whole house is a
    // seventh of the window drawn again every frame.
    auto& a1 = s.animation("daijikaishi", 3.0);
    Skeleton::swing(a1.bones["sign"], 3.0, 0.3, 0.7, 9, 2);
    auto& a2 = s.animation("daijikaishi_chixu", 3.4);
    Skeleton::hop(a2.bones["sign"], 3.4, 1.2, 0.6, 6, 2);
    auto& a3 = s.animation("daijijieshu", 3.2);
    Skeleton::glint(a3.bones["sparkle"], a3.slots["sparkle"], 3.2, 2.0, 0.8);
    auto& a4 = s.animation("daijijieshu_chixu", 3.6);
    Skeleton::swing(a4.bones["sign"], 3.6, 0.7, 0.6, 5, 1);
    auto& a5 = s.animation("daiji", 4.0);
    Skeleton::swing(a5.bones["sign"], 4.0, 2.5, 0.7, 7, 2);
    auto& sel = s.animation("xuanze", 1.0);
    sel.bones["house"].scale = {{0, 1, 1}, {0.12, 1.12, 0.86}, {0.3, 0.92, 1.12}, {0.5, 1.05, 0.96}, {0.7, 1, 1}, {1.0, 1, 1}};
    sel.bones["house"].translate = {{0, 0, 0}, {0.12, 0, 0}, {0.32, 0, 24}, {0.5, 0, 0}, {1.0, 0, 0}};
    Skeleton::wobble(sel.bones["sign"], 1.0, 18, 2);
    sel.slots["sparkle"].color = {{0, {255, 255, 255, 0}}, {0.2, {255, 255, 255, 255}}, {1.0, {255, 255, 255, 0}}};
    sel.bones["sparkle"].scale = {{0, 0.5, 0.5}, {0.4, 1.8, 1.8}, {1.0, 1, 1}};
    addSkeleton(pack, s);
}

// What a tall window shows under the front bushes (picture y 1235 to 1400, design y -23 to
// -188): a white picket fence behind them, a lily pond between them, and a flowerbed of tulips
// along the bottom, so the street reaches the bottom of a 9:16 screen instead of bare grass.
void frontGarden(Canvas& c) {
    cairo_t* cr = c.cr();
    // The fence: posts with pointed tops on two rails, left and right of the pond.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? 500 : -10, x1 = side ? 778 : 268;
        for (double y : {1262.0, 1290.0}) {
            c.roundedRect(x0, y, x1 - x0, 9, 4);
            c.soft(Palette::white.darker(0.04), 2, 0.1);
        }
        for (double x = x0 + 12; x < x1 - 6; x += 30) {
            c.polygon({{x - 9, 1312}, {x - 9, 1246}, {x, 1234}, {x + 9, 1246}, {x + 9, 1312}});
            c.soft(Palette::white, 2.2, 0.1);
        }
    }
    // The pond: water with a light rim, lily pads, a flower and a ripple.
    c.ellipse(384, 1282, 132, 40);
    c.soft(Palette::cream.darker(0.08), 4, 0.2);
    c.ellipse(384, 1284, 118, 32);
    c.linear(0, 1252, 0, 1316, {{0, Palette::sky.darker(0.15)}, {1, Palette::sky.lighter(0.25)}});
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 360 + i * 20, 1284);
        cairo_scale(cr, 40 + i * 30, 10 + i * 7);
        cairo_arc(cr, 0, 0, 1, 0.2, M_PI - 0.2);
        cairo_restore(cr);
        c.stroke(Rgba(1, 1, 1, 0.5), 2.5);
    }
    const double pads[3][3] = {{318, 1276, 20}, {446, 1290, 16}, {410, 1270, 12}};
    for (const auto& p : pads) {
        cairo_new_path(cr);
        cairo_move_to(cr, p[0], p[1]);
        cairo_arc(cr, p[0], p[1], p[2], 0.5, 2 * M_PI);
        cairo_close_path(cr);
        c.soft(Palette::leaf, 1.5, 0.3);
    }
    c.flower(318, 1272, 9, 6);
    c.soft(Palette::pink.lighter(0.2), 1.2, 0.3);
    // The flowerbed along the bottom: dark soil, a row of tulips, daisies between.
    c.roundedRect(-20, 1318, 808, 110, 30);
    c.soft(Palette::wood.darker(0.15), 3, 0.15);
    for (int i = 0; i < 13; ++i) Scenery::tulip(c, 22 + i * 61, 1392, 62 + (i % 3) * 8, Palette::item(i, 13, 0.6, 1));
    for (int i = 0; i < 12; ++i) Scenery::daisy(c, 52 + i * 61, 1376 + (i % 2) * 10, 8, i % 2 ? Palette::white : Palette::lemon);
}

void streetBackground(Canvas& c) {
    // 768 x 1400: the design window plus 188 above and below for tall screens.
    Scenery::sky(c, 0, 700, Palette::sky.darker(0.08), Palette::sky.lighter(0.55));
    Scenery::hill(c, 150, 330, 420, 760, Palette::mint.darker(0.05));
    Scenery::hill(c, 640, 300, 380, 760, Palette::grass.lighter(0.1));
    c.rect(0, 560, 768, 840);
    c.linear(0, 560, 0, 1400, {{0, Palette::grass.lighter(0.15)}, {1, Palette::grass.darker(0.1)}});
    // Winding paths to the five doors (design y up = 1212 - y here).
    auto path = [&](double x0, double y0, double x1, double y1) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x0, 1212 - y0);
        cairo_curve_to(c.cr(), x0, 1212 - (y0 + y1) / 2, x1, 1212 - (y0 + y1) / 2, x1, 1212 - y1);
        c.stroke(Rgba::hex(0xF7E2C2), 46);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x0, 1212 - y0);
        cairo_curve_to(c.cr(), x0, 1212 - (y0 + y1) / 2, x1, 1212 - (y0 + y1) / 2, x1, 1212 - y1);
        c.stroke(Rgba::hex(0xFFF1DC), 34);
    };
    path(384, 160, 370, 530);
    path(384, 300, 139, 451);
    path(384, 300, 609, 442);
    path(384, 160, 182, 117);
    path(384, 160, 561, 121);
    c.circle(384, 1212 - 300, 70);
    c.fill(Rgba::hex(0xFFF1DC));
    // Pond and flowers
    c.ellipse(690, 1212 - 300, 60, 26);
    c.soft(Palette::sky.darker(0.1), 3);
    Rng rng(17);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(10, 758), y = rng.range(640, 1230);
        Scenery::daisy(c, x, y, rng.range(6, 10), i % 3 ? Palette::white : Palette::lemon);
    }
    frontGarden(c);
}

}  // namespace

void addStreet(AssetPack& pack) {
    for (int i = 0; i < 5; ++i) addBuilding(pack, i);

    pack.picture("bg_xuanze.png", 768, 1400, streetBackground);
    addBackdrop(pack, "bg_xuanze.csb", "bg_xuanze.png");

    // The street's own animation, its origin at the window centre.
    Skeleton st("fuhuojiexuanzeyemian");
    st.region("cloud", 220, 110, [](Canvas& c) { Scenery::cloud(c, 110, 62, 150); });
    st.region("sun", 180, 180, [](Canvas& c) {
        for (int i = 0; i < 12; ++i) {
            c.save();
            c.translate(90, 90);
            c.rotate(i * 30);
            c.roundedRect(-7, -88, 14, 30, 7);
            c.fill(Palette::gold.lighter(0.2));
            c.restore();
        }
        c.circle(90, 90, 50);
        c.soft(Palette::gold, 3, 0.45);
        c.circle(74, 86, 5); c.fill(Palette::ink);
        c.circle(106, 86, 5); c.fill(Palette::ink);
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), 90, 96, 16, 0.3, 2.8);
        c.stroke(Palette::ink, 4);
    });
    st.region("bunting", 768, 120, [](Canvas& c) { Scenery::bunting(c, -10, 10, 778, 10, 80, 12); });
    st.region("balloon", 70, 140, [](Canvas& c) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 35, 80);
        cairo_curve_to(c.cr(), 25, 100, 45, 115, 35, 138);
        c.stroke(Palette::ink.withAlpha(0.6), 2);
        c.egg(35, 42, 30, 38);
        c.soft(Palette::pink, 2.5, 0.45);
    });
    st.region("twinkle", 44, 44, [](Canvas& c) {
        Art::sparkle(c, 22, 22, 20, Palette::gold.lighter(0.35));
        Art::sparkle(c, 22, 22, 10, Palette::white);
    });
    st.bone("root");
    st.bone("sun", "root", -280, 420);
    st.bone("cloud1", "root", -120, 440);
    st.bone("cloud2", "root", 220, 380);
    st.bone("bunting", "root", 0, 300);
    st.bone("balloon", "root", 300, 240);
    st.slot("sun", "sun", "sun", 0, 0);
    st.slot("cloud1", "cloud1", "cloud", 0, 0);
    st.slot("cloud2", "cloud2", "cloud", 0, 0);
    st.slot("bunting", "bunting", "bunting", 0, 0);
    st.slot("balloon", "balloon", "balloon", 0, 0);
    // Stars that twinkle in turn over the sky and the roofs.
    const Pt twinkles[7] = {{-330, 300}, {-40, 470}, {130, 300}, {330, 460}, {-200, 180}, {250, 120}, {20, 200}};
    for (int i = 0; i < 7; ++i) {
        const std::string b = "twinkle" + std::to_string(i + 1);
        st.bone(b, "root", twinkles[i].x, twinkles[i].y);
        st.slot(b, b, "twinkle", 0, 0).color = {255, 255, 255, 0};
    }
    auto& sa = st.animation("xuanzeyemian", 6.0);
    // One star at a time, each once a run.
    for (int i = 0; i < 7; ++i) {
        const std::string b = "twinkle" + std::to_string(i + 1);
        Skeleton::glint(sa.bones[b], sa.slots[b], 6.0, 0.1 + i * 6.0 / 7, 0.8);
    }
    // The sky drifts in whole-point steps, a few a second: to the eye the same slow drift, to
    // the frame a change now and then instead of every frame. The bunting hangs still: it runs
    // the width of the window.
    Skeleton::sway(sa.bones["sun"], 6.0, 8, 1);
    Skeleton::glide(sa.bones["cloud1"], 6.0, 24, 0, 1);
    Skeleton::glide(sa.bones["cloud2"], 6.0, -28, 0, 1, 1, 0.3);
    Skeleton::glide(sa.bones["balloon"], 6.0, 6, 14, 1);
    addSkeleton(pack, st);

    // Foreground, in a 768 x 1500 node whose bottom is 238 below the design window.
    Skeleton fg("xuanzeyemian_qianjing");
    fg.region("bushL", 260, 170, [](Canvas& c) {
        // Outlined first and filled after, so the bush reads as one soft shape.
        // (Its left side runs off the window; its scalloped bottom stays inside the picture.)
        for (int i = 0; i < 5; ++i) c.circle(40 + i * 45, 106 - (i % 2) * 25, 60);
        c.stroke(Palette::leaf.darker(0.35), 6);
        for (int i = 0; i < 5; ++i) c.circle(40 + i * 45, 106 - (i % 2) * 25, 60);
        c.linear(0, 20, 0, 170, {{0, Palette::leaf.lighter(0.3)}, {1, Palette::leaf.darker(0.05)}});
        for (int i = 0; i < 6; ++i) Scenery::daisy(c, 30 + i * 40, 70 + (i % 2) * 30, 12, Palette::item(i, 6, 0.5, 1));
    });
    fg.region("butterfly", 70, 56, [](Canvas& c) {
        for (int s = -1; s <= 1; s += 2) {
            c.ellipse(35 + s * 16, 20, 16, 18);
            c.ellipse(35 + s * 12, 40, 11, 12);
        }
        c.soft(Palette::lilac.darker(0.1), 2, 0.4);
        c.roundedRect(32, 10, 6, 40, 3);
        c.fill(Palette::ink);
    });
    fg.region("bunny", 120, 150, [](Canvas& c) {
        for (int s = -1; s <= 1; s += 2) {
            c.ellipse(60 + s * 20, 40, 13, 38);
            c.soft(Palette::white, 2.5);
            c.ellipse(60 + s * 20, 44, 6, 26);
            c.fill(Palette::pink);
        }
        c.ellipse(60, 105, 46, 40);
        c.soft(Palette::white, 2.5);
        c.circle(45, 98, 5); c.fill(Palette::ink);
        c.circle(75, 98, 5); c.fill(Palette::ink);
        c.circle(60, 110, 5); c.fill(Palette::pink);
    });
    fg.bone("root");
    fg.bone("bushL", "root", 90, 300);
    fg.bone("bushR", "root", 680, 290);
    fg.bone("bunny", "root", 110, 360);
    fg.bone("fly1", "root", 200, 600);
    fg.bone("fly2", "root", 600, 700);
    fg.slot("bunny", "bunny", "bunny", 0, 0);
    fg.slot("bushL", "bushL", "bushL", 0, 0);
    fg.slot("bushR", "bushR", "bushL", 0, 0);
    fg.slot("fly1", "fly1", "butterfly", 0, 0);
    fg.slot("fly2", "fly2", "butterfly", 0, 0, 20);
    auto& fa = fg.animation("xuanzeyemian_qianjing", 4.0);
    fa.bones["bunny"].translate = {{0, 0, -70}, {1.0, 0, -70}, {1.4, 0, 0}, {2.8, 0, 0}, {3.2, 0, -70}, {4.0, 0, -70}};
    Skeleton::bob(fa.bones["fly1"], 4.0, 120, 40, 1);
    Skeleton::pulse(fa.bones["fly1"], 4.0, 0.4, 1.0, 8);
    Skeleton::bob(fa.bones["fly2"], 4.0, -100, 60, 1, 0.4);
    Skeleton::pulse(fa.bones["fly2"], 4.0, 0.4, 1.0, 8);
    // The bushes stand still (a third of the window's width each, drawn again whenever they
    // stir): the bunny and the butterflies are the life of the front garden.
    addSkeleton(pack, fg);

    pack.picture("_wo_xuanze_fuhuojie.png", 170, 100, [](Canvas& c) {
        // A straw nest full of painted eggs.
        c.groundShadow(85, 86, 76, 10, 0.25);
        for (int i = 0; i < 3; ++i) {
            const double x = 50 + i * 35;
            Art::paintEgg(c, x, 42 + (i % 2) * 6, 22, 28, Palette::item(i * 3, 9), i * 4 + 2, Palette::white);
        }
        c.smooth({{8, 52}, {85, 62}, {162, 52}, {150, 86}, {85, 96}, {20, 86}});
        c.soft(Palette::wood.lighter(0.1), 3);
        for (int i = 0; i < 9; ++i) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 16 + i * 16, 58 + (i % 2) * 4);
            cairo_curve_to(c.cr(), 30 + i * 16, 70, 40 + i * 14, 80, 50 + i * 12, 90);
            c.stroke(Palette::wood.darker(0.2).withAlpha(0.7), 2.5);
        }
    });
    pack.picture("xiangce_button_xuanze.png", 110, 100, [](Canvas& c) {
        // A photo album with a heart on it.
        c.groundShadow(55, 92, 46, 7, 0.25);
        c.roundedRect(14, 12, 84, 76, 12);
        c.soft(Palette::violet.lighter(0.35), 3);
        c.roundedRect(14, 12, 16, 76, 8);
        c.soft(Palette::violet, 2.5);
        c.roundedRect(40, 26, 46, 40, 6);
        c.soft(Palette::white, 2, 0);
        c.heart(63, 46, 28);
        c.soft(Palette::rose, 2);
        Art::sparkle(c, 92, 16, 10, Palette::gold);
    });

    // Book frames: closed, opening, almost open, open (the open one matches "xiangce4").
    auto bookCover = [](Canvas& c, double x, double y, double w, double h) {
        c.roundedRect(x, y, w, h, 18);
        c.soft(Palette::violet.lighter(0.3), 4);
        c.roundedRect(x + 16, y + 16, w - 32, h - 32, 12);
        c.stroke(Rgba(1, 1, 1, 0.6), 4);
        c.heart(x + w / 2, y + h / 2, std::fmin(w, h) * 0.4);
        c.soft(Palette::rose, 3);
    };
    auto openPages = [](Canvas& c, double w, double h, double spread) {
        const double cx = w / 2;
        c.roundedRect(cx - spread * w / 2 - 8, 8, spread * w + 16, h - 16, 22);
        c.soft(Palette::violet.lighter(0.3), 4);
        for (int s = -1; s <= 1; s += 2) {
            c.save();
            c.translate(cx, 0);
            c.scale(s, 1);
            // A page curling up a little from the spine to its outer edge (drawn as curves: a
            // smooth line through these few points swung out past the picture's top and bottom).
            const double x1 = spread * w * 0.48;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 0, 26);
            cairo_curve_to(c.cr(), x1 * 0.4, 12, x1 * 0.75, 14, x1, 24);
            cairo_line_to(c.cr(), x1, h - 28);
            cairo_curve_to(c.cr(), x1 * 0.75, h - 38, x1 * 0.4, h - 36, 0, h - 24);
            cairo_close_path(c.cr());
            c.soft(Palette::cream, 2.5, 0.2);
            c.restore();
        }
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), cx, 24);
        cairo_line_to(c.cr(), cx, h - 24);
        c.stroke(Palette::wood.withAlpha(0.5), 3);
    };
    pack.picture("xiangce1_xuanze.png", 320, 420, [bookCover](Canvas& c) { bookCover(c, 20, 20, 280, 380); });
    pack.picture("xiangce2_xuanze.png", 440, 420, [bookCover](Canvas& c) {
        c.roundedRect(160, 20, 270, 380, 18);
        c.soft(Palette::cream, 3);
        c.save();
        c.translate(160, 0);
        c.scale(0.55, 1);
        bookCover(c, -280, 20, 280, 380);
        c.restore();
    });
    pack.picture("xiangce3_xuanze.png", 560, 420, [openPages](Canvas& c) { openPages(c, 560, 420, 0.92); });
    pack.picture("xiangce4_xuanze.png", 660, 440, [openPages](Canvas& c) {
        openPages(c, 660, 440, 0.96);
        // The left page under its label: a collage of stickers stuck on at angles, washi tape
        // across two of them, a few eggs and sparkles round about.
        const double stickers[5][4] = {{96, 184, 100, -12}, {214, 178, 92, 10}, {156, 270, 104, 4}, {258, 282, 80, -8},
                                       {70, 296, 70, 14}};
        const int kinds[5] = {0, 2, 4, 7, 9};
        for (int i = 0; i < 5; ++i) {
            const auto& s = stickers[i];
            c.save();
            c.translate(s[0], s[1]);
            c.rotate(s[3]);
            Silhouette::sticker(c, [i, kinds, s](Canvas& k) { Critters::draw(k, kinds[i], 0, 0, s[2]); }, 4);
            c.restore();
        }
        for (int i = 0; i < 2; ++i) {
            c.save();
            c.translate(i ? 246 : 86, i ? 140 : 146);
            c.rotate(i ? 24 : -30);
            c.rect(-24, -8, 48, 16);
            c.fill((i ? Palette::mint : Palette::pink).withAlpha(0.75));
            c.restore();
        }
        Scenery::sparkles(c, 50, 120, 240, 260, 6, 21, Palette::gold);
        for (int i = 0; i < 3; ++i) Art::paintEgg(c, 110 + i * 60, 368, 15, 20, Palette::item(i * 2, 6), i, Palette::white);
    });

    const char* labels[5] = {"Card", "Egg", "Nails", "Show", "Makeup"};
    const char* labelFiles[5] = {"zi_card_xuanze.png", "zi_egg_xuanze.png", "zi_nail_xuanze.png", "zi_show_xuanze.png",
                                 "zi_makeup_xuanze.png"};
    for (int i = 0; i < 5; ++i) {
        const std::string text = labels[i];
        pack.picture(labelFiles[i], 240, 80, [text, i](Canvas& c) {
            // A ribbon banner: folded forked ends behind a band that dips in the middle.
            const Rgba col = Palette::item(i, 5, 0.5, 1);
            for (int s = 0; s < 2; ++s) {
                const double x0 = s ? 240 - 6 : 6, x1 = s ? 240 - 44 : 44;
                c.polygon({{x0, 22}, {x1, 22}, {x1, 66}, {x0, 66}, {x0 + (s ? -14 : 14), 44}});
                c.soft(col.darker(0.2), 2.5, 0.2);
            }
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 30, 12);
            cairo_curve_to(c.cr(), 90, 20, 150, 20, 210, 12);
            cairo_line_to(c.cr(), 210, 58);
            cairo_curve_to(c.cr(), 150, 66, 90, 66, 30, 58);
            cairo_close_path(c.cr());
            c.soft(col, 3, 0.35);
            c.text(text, 120, 38, 32, Palette::white, Palette::ink.withAlpha(0.7), 6);
        });
    }
    pack.picture("zhaopianquyu_xuanze.png", 260, 350, [](Canvas& c) {
        c.roundedRect(8, 8, 244, 334, 10);
        c.fill(Palette::white.withAlpha(0.5));
        for (int i = 0; i < 4; ++i) {
            const double x = (i % 2) ? 252 : 8, y = (i / 2) ? 342 : 8;
            const double dx = (i % 2) ? -1 : 1, dy = (i / 2) ? -1 : 1;
            c.polygon({{x, y}, {x + dx * 44, y}, {x, y + dy * 44}});
            c.soft(Palette::rose, 2);
        }
    });
    pack.picture("zuojiantou_xuanze.png", 90, 90, [](Canvas& c) { Art::roundButton(c, 45, 42, 38, Palette::orange, Art::Glyph::Left); });
    pack.picture("youjiantou_xuanze.png", 90, 90, [](Canvas& c) { Art::roundButton(c, 45, 42, 38, Palette::orange, Art::Glyph::Right); });
    pack.picture("exitxiangce_xuanze.png", 90, 90, [](Canvas& c) { Art::roundButton(c, 45, 42, 38, Palette::rose, Art::Glyph::Close); });
    pack.picture("black.png", 16, 16, [](Canvas& c) { c.paint(Rgba(0, 0, 0, 1)); });

    addLayout(pack, "black.csb", [] {
        // Unscaled and centred: one black picture stretched far beyond any window.
        LNode root = LNode::node("black");
        root.add(LNode::sprite("black", "black.png").at(384, 512).scale(300).alpha(150));
        return root;
    });
    addLayout(pack, "xiangce.csb", [labelFiles] {
        // The open book; its picture matches the last frame of the book sprite at (383.5, 561).
        LNode root = LNode::node("xiangce");
        LNode& book = root.add(LNode::sprite("xiangce4", "xiangce4_xuanze.png").at(383.5, 561));
        LNode& zi = book.add(LNode::node("zi").at(180, 380));
        for (int i = 0; i < 5; ++i) zi.add(LNode::sprite(std::string("zi") + std::to_string(i), labelFiles[i]).hidden());
        root.add(LNode::node("picture").at(384, 1150));
        root.add(LNode::sprite("zhaopianquyu_xuanze", "zhaopianquyu_xuanze.png").at(548, 556));
        root.add(LNode::sprite("zuojiantou_xuanze", "zuojiantou_xuanze.png").at(120, 330));
        root.add(LNode::sprite("youjiantou_xuanze", "youjiantou_xuanze.png").at(648, 330));
        root.add(LNode::sprite("exitxiangce", "exitxiangce_xuanze.png").at(690, 772));
        return root;
    });
}

}  // namespace assetgen
