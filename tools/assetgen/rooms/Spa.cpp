// The spa room: the face "mask.csb" with its mask layer, closed eyes, lemons, eye pads, eye
// bags, stray brow hairs, pimples and freckles; the five-page tray "mask_ui.csb" (lemons on
// "page2", eye pads on "page4"), the tools and their drag pictures, and the three masks.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Girl.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/rooms/MakeUpParts.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

// Layout positions are y up on a 768 by 1024 screen, while face space counts y down from the
// face's top left corner. These two numbers put the face's centre on the screen, and faceSprite
// and faceLayout place the face, what lies on it, the body and the towel from them. Moving the
// face means changing only these.
constexpr double kFaceX = 384, kFaceY = 610;
// Eye centres in face space (as the girl draws them).
constexpr double kEyeLX = 148, kEyeRX = 292, kEyeY = 287;

// Half the face's size leads from its centre to its top left corner, and fy is subtracted because
// the two y axes run opposite ways. The point (kFaceW / 2, kFaceH / 2) therefore lands exactly on
// (kFaceX, kFaceY).
LNode faceSprite(const std::string& name, const std::string& image, double fx, double fy) {
    // A sprite centred on face-space point (fx, fy).
    return LNode::sprite(name, image).at(kFaceX - Girl::kFaceW / 2.0 + fx, kFaceY + Girl::kFaceH / 2.0 - fy);
}

void mask(Canvas& c, const Rgba& col, int texture) {
    // A face mask leaving eyes and mouth free, with its own texture. It stops a little inside
    // the face's outline and round the eyes and mouth, feathered at every edge, so a mask
    // brushed on in a few strokes looks smoothed on rather than cut out.
    cairo_t* cr = c.cr();
    // Builds only the path. The fill rule is set before the save, as a restore would bring the old
    // rule back, and without even-odd the eye and mouth holes could be filled in.
    auto shape = [&c, cr] {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        c.save();
        // Shrinks the outline to 95 percent about the face's centre and moves it down by 0.95 * 6
        // = 5.7 units. Cairo keeps a path across restore, so the smaller outline stays while the
        // holes that follow are added at their true face positions.
        c.translate(Girl::kFaceW / 2.0, Girl::kFaceH / 2.0);
        c.scale(0.95, 0.95);
        c.translate(-Girl::kFaceW / 2.0, -Girl::kFaceH / 2.0 + 6);
        Girl::facePath(c, 0, 0);
        c.restore();
        // The holes do not overlap: even-odd filling would close their common part again.
        for (double ex : {kEyeLX, kEyeRX}) c.ellipse(ex, kEyeY, 60, 64);
        // The mouth hole starts at y 389 - 32 = 357 and the eye holes end at 287 + 64 = 351. Only
        // 6 units part them, so enlarging either needs a check for overlap.
        c.ellipse(220, 389, 56, 32);
    };
    c.feathered(shape, 14, [&] {
        c.rect(0, 0, Girl::kFaceW, Girl::kFaceH);
        c.linear(0, 0, 0, Girl::kFaceH, {{0, col.lighter(0.2).withAlpha(0.92)}, {1, col.withAlpha(0.92)}});
        // The seed comes from the texture number alone, so the three masks use the seeds 3, 4 and
        // 5 and each has its own scatter.
        Rng rng(static_cast<uint64_t>(texture) + 3);
        for (int i = 0; i < 60; ++i) {
            const double x = rng.range(0, Girl::kFaceW), y = rng.range(0, Girl::kFaceH);
            // Texture 0 gets pale dots, 1 smaller dark ones, and any other number white sparkles.
            // The marks may fall anywhere on the face's rectangle, for the feathered shape limits
            // what is seen.
            if (texture == 0) { c.circle(x, y, rng.range(3, 7)); c.fill(col.lighter(0.4).withAlpha(0.8)); }
            else if (texture == 1) { c.circle(x, y, rng.range(2, 5)); c.fill(col.darker(0.2).withAlpha(0.6)); }
            else { Art::sparkle(c, x, y, rng.range(4, 9), Rgba(1, 1, 1, 0.9)); }
        }
    });
}

void addTrayPictures(AssetPack& pack) {
    // One colour per mask, shared by the brush tip, the jar and the finished mask picture, so what
    // is on the tool matches what appears on the face. The lambdas copy the array and do not
    // depend on this local.
    const Rgba masks[3] = {Rgba::hex(0x9FDB9A), Rgba::hex(0xFFB3C7), Rgba::hex(0xB9E6FF)};
    pack.picture("brush1_mask.png", 90, 210, [masks](Canvas& c) { Art::brush(c, 45, 6, 198, 56, Palette::wood.lighter(0.2), masks[0], true); });
    pack.picture("brush2_mask.png", 90, 210, [masks](Canvas& c) { Art::brush(c, 45, 6, 198, 56, Palette::pink, masks[1], true); });
    pack.picture("bottle1_mask.png", 120, 150, [masks](Canvas& c) { Art::jar(c, 60, 82, 100, 120, Palette::leaf.lighter(0.3), masks[0], true); });
    pack.picture("bottle2_mask.png", 120, 150, [masks](Canvas& c) { Art::jar(c, 60, 82, 100, 120, Palette::rose.lighter(0.3), masks[1], true); });
    pack.picture("baoshi4_mask.png", 130, 130, [masks](Canvas& c) { Art::jar(c, 65, 74, 116, 100, Palette::blue.lighter(0.3), masks[2], true); });
    pack.picture("baoshi4_gai_mask.png", 130, 44, [](Canvas& c) {
        c.roundedRect(4, 6, 122, 32, 12);
        c.soft(Palette::blue.lighter(0.2), 3);
        Art::gem(c, 65, 20, 12, Palette::violet.lighter(0.2), 0);
    });
    pack.picture("shower_mask.png", 150, 150, [](Canvas& c) { Art::shower(c, 50, 50, 110); });
    // The same drawing under a second file name. The shadow sprites made by tool() also have names
    // starting with an underscore, but they show the plain picture and not this one.
    pack.picture("_shower_mask.png", 150, 150, [](Canvas& c) { Art::shower(c, 50, 50, 110); });
    pack.picture("lemon1_mask.png", 110, 110, [](Canvas& c) { Art::lemonSlice(c, 55, 55, 48); });
    pack.picture("lemon2_mask.png", 110, 110, [](Canvas& c) { Art::lemonSlice(c, 55, 55, 48); });
    pack.picture("_lemon3_mask.png", 110, 110, [](Canvas& c) { Art::lemonSlice(c, 55, 55, 48); });
    // Four names share one drawing, and the arguments are repeated for each. A change to the pad's
    // size or colour has to be made in all four lines to keep them alike.
    pack.picture("pouch4_mask.png", 130, 90, [](Canvas& c) { Art::eyePad(c, 65, 40, 56, 36, Rgba::hex(0xFFD3E8)); });
    pack.picture("pouch_4_mask.png", 130, 90, [](Canvas& c) { Art::eyePad(c, 65, 40, 56, 36, Rgba::hex(0xFFD3E8)); });
    pack.picture("_pouch4_mask.png", 130, 90, [](Canvas& c) { Art::eyePad(c, 65, 40, 56, 36, Rgba::hex(0xFFD3E8)); });
    pack.picture("_pouch_4_mask.png", 130, 90, [](Canvas& c) { Art::eyePad(c, 65, 40, 56, 36, Rgba::hex(0xFFD3E8)); });
    // Tools held at the right, working end at the left (they turn 45 degrees when dragged).
    pack.picture("browclipper3_mask.png", 190, 40, [](Canvas& c) {
        // Open, the arms would spread past the picture's height: a little flatter.
        c.translate(0, 20);
        // Squashes about the centre line y = 20, so 0 moves to 4 and 40 to 36. The length is
        // untouched and matches the closed tweezers below, which need no squashing.
        c.scale(1, 0.8);
        c.translate(0, -20);
        Art::tweezers(c, 4, 20, 182, false);
    });
    pack.picture("browclipper_3_mask.png", 190, 40, [](Canvas& c) { Art::tweezers(c, 4, 20, 182, true); });
    pack.picture("acne_needle3_mask.png", 190, 40, [](Canvas& c) { Art::needle(c, 4, 20, 182); });
    pack.picture("mianqian3_mask.png", 190, 40, [](Canvas& c) { Art::swab(c, 4, 20, 182); });
    pack.picture("qiedougao3_mask.png", 130, 130, [](Canvas& c) {
        // A tub of soothing gel
        Art::jar(c, 65, 74, 110, 100, Palette::mint.darker(0.1), Palette::mint.lighter(0.4), true);
    });
    pack.picture("brush5_mask.png", 100, 210, [](Canvas& c) { Art::brush(c, 50, 6, 198, 70, Palette::violet.lighter(0.3), Palette::peach, true); });
    pack.picture("puff5_mask.png", 180, 110, [](Canvas& c) { Art::puff(c, 100, 55, 50, Palette::peach.lighter(0.2)); });
    pack.picture("bottle5_mask.png", 100, 160, [](Canvas& c) { Art::bottle(c, 50, 82, 70, 140, Palette::lilac); });
    pack.picture("puffbox5_mask.png", 150, 120, [](Canvas& c) {
        c.ellipse(75, 70, 66, 40);
        c.soft(Palette::gold.lighter(0.3), 3);
        c.ellipse(75, 60, 54, 26);
        c.fill(Palette::peach.lighter(0.3));
    });
    pack.picture("tray_mask.png", 768, 270, [](Canvas& c) {
        // Runs 20 pixels past the picture at the left, right and bottom, so no side or bottom edge
        // shows and the tray seems to go on beyond the screen.
        c.roundedRect(-20, 30, 808, 260, 40);
        c.soft(Palette::mint.lighter(0.2), 4, 0.3);
        c.roundedRect(-20, 30, 808, 40, 20);
        c.soft(Palette::teal.lighter(0.4), 3);
    });
    for (int i = 0; i < 3; ++i) {
        const Rgba col = masks[i];
        // File names count from 1 but textures and colours from 0: mask1.png has texture 0 and
        // masks[0], the colour of brush1_mask and bottle1_mask.
        pack.picture(format("mask%d.png", i + 1), Girl::kFaceW, Girl::kFaceH, [col, i](Canvas& c) { mask(c, col, i); });
    }
}

// The shadow is the tool's own picture, tinted dark, mostly transparent and moved 4 right and 4
// down. It is added first so that it lies under the tool, and as a sibling, so moving the tool's
// node does not carry the shadow along.
void tool(LNode& page, const std::string& name, double x, double y) {
    page.add(LNode::sprite("_" + name, name + ".png").at(x + 4, y - 4).tint(60, 90, 90).alpha(80));
    page.add(LNode::sprite(name, name + ".png").at(x, y));
}

// Builds a row of pages, each one screen wide, in front of the tray picture. What is added to a
// page is placed from that page's own left edge, so x stays between 0 and 768 on every page.
LNode trayLayout() {
    LNode root = LNode::node("bottom");
    root.add(LNode::sprite("tray_mask", "tray_mask.png").at(384, 135));
    LNode& pages = root.add(LNode::node("page", 768, 260));
    // The pages stand side by side at x 0, 768, 1536, 2304 and 3072, so shifting their parent by
    // 768 brings the next one into view.
    for (int i = 0; i < 5; ++i) pages.add(LNode::node(format("page%d", i + 1), 768, 260).at(768.0 * i, 0));
    std::vector<LNode*> p;
    // The pointers are taken only once all five pages are in, because adding another could move
    // the nodes in memory. For the same reason nothing more is added to root or pages while p is
    // in use.
    for (auto& page : pages.children) p.push_back(&page);
    // The shower shares the mask brushes' page: turning the page wipes the mask, so elsewhere it
    // would never find one to wash.
    p[0]->add(LNode::sprite("bottle1_mask", "bottle1_mask.png").at(75, 110));
    tool(*p[0], "brush1_mask", 195, 130);
    p[0]->add(LNode::sprite("bottle2_mask", "bottle2_mask.png").at(320, 110));
    tool(*p[0], "brush2_mask", 440, 130);
    tool(*p[0], "shower_mask", 620, 120);
    tool(*p[1], "lemon1_mask", 120, 110);
    tool(*p[1], "lemon2_mask", 300, 110);
    tool(*p[1], "baoshi4_mask", 568, 120);
    // Added after the jar so that it covers the rim: the jar's picture reaches up to 120 + 65 =
    // 185 and the lid's starts at 198 - 22 = 176.
    p[1]->add(LNode::sprite("baoshi4_gai_mask", "baoshi4_gai_mask.png").at(568, 198));
    // A node without a picture: it draws nothing and only holds a position, 122 to the right of
    // the lid and 118 below it.
    p[1]->add(LNode::node("baoshi4_gai_mask1").at(690, 80));
    // The three long tools are 40 high and 60 apart, which leaves 20 between their pictures.
    tool(*p[2], "browclipper3_mask", 150, 190);
    tool(*p[2], "acne_needle3_mask", 150, 130);
    tool(*p[2], "mianqian3_mask", 150, 70);
    p[2]->add(LNode::sprite("qiedougao3_mask", "qiedougao3_mask.png").at(520, 120));
    tool(*p[3], "pouch4_mask", 270, 120);
    tool(*p[3], "pouch_4_mask", 500, 120);
    tool(*p[4], "brush5_mask", 130, 130);
    p[4]->add(LNode::sprite("bottle5_mask", "bottle5_mask.png").at(280, 110));
    tool(*p[4], "puff5_mask", 470, 120);
    p[4]->add(LNode::sprite("puffbox5_mask", "puffbox5_mask.png").at(640, 100));
    return root;
}

// Nodes are added from back to front: body, face, features, blemishes, closed eyes, the mask
// layer, then lemons and pads, and the towel over all of it. A new node's place in this order
// decides what it covers.
LNode faceLayout() {
    LNode root = LNode::node("center");
    root.add(LNode::sprite("shenti_mask", "shenti_makeup.png").at(kFaceX, kFaceY + Girl::kFaceH / 2.0 - 440 - 180));
    root.add(LNode::sprite("lian_mask", "face_kongbai_makeup.png").at(kFaceX, kFaceY));
    // Turns a box given by its top left corner into the centre that faceSprite expects: a box at
    // 100 that is 50 wide is centred on 125.
    auto box = [&](const std::string& name, const std::string& image, int bx, int by, int bw, int bh) {
        return faceSprite(name, image, bx + bw / 2.0, by + bh / 2.0);
    };
    root.add(box("eye_mask", "eye1.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    root.add(box("meimao_mask", "brow_makeup.png", Girl::kBrowsX, Girl::kBrowsY, Girl::kBrowsW, Girl::kBrowsH));
    root.add(box("zui_mask", "mouth_makeup.png", Girl::kMouthX, Girl::kMouthY, Girl::kMouthW, Girl::kMouthH));
    root.add(faceSprite("pouch_mask", "pouch_mask.png", 220, 352));
    root.add(faceSprite("freckles_mask", "freckles_mask.png", 220, 340));
    // Stray hairs above each brow, in two groups.
    for (int g = 0; g < 2; ++g) {
        // The group has no position of its own, so its hairs can use the same screen coordinates
        // as everything else. Moving the group would shift them off the brow.
        LNode& group = root.add(LNode::node(format("brow_zamao%d", g + 1)));
        const double ex = g ? kEyeRX : kEyeLX;
        // The hairs stand 24 apart, the middle one 10 higher, tilted by -20, 0 and 20 degrees.
        // Over the left eye that gives x 124, 148 and 172. Numbering runs on through both groups,
        // from brow_hair1 to brow_hair6.
        for (int i = 0; i < 3; ++i)
            group.add(faceSprite(format("brow_hair%d", g * 3 + i + 1), "zamao_mask.png", ex - 24 + i * 24, 178 - (i % 2) * 10)
                          .rotate((i - 1) * 20.0));
    }
    LNode& acne = root.add(LNode::node("ance"));
    const double spots[6][2] = {{96, 330}, {130, 392}, {340, 326}, {312, 398}, {196, 120}, {262, 438}};
    for (int i = 0; i < 6; ++i) {
        // Both sprites have the same names in every spot, so only the numbered parent tells the
        // spots apart. The paler mark lies under the pimple as a separate sprite and can stay when
        // the pimple is hidden.
        LNode& spot = acne.add(LNode::node(format("ance%d", i + 1)));
        spot.add(faceSprite("_acne_mask", "_acne_mask.png", spots[i][0], spots[i][1]));
        spot.add(faceSprite("acne_mask", "acne_mask.png", spots[i][0], spots[i][1]));
    }
    // The lids are drawn in the eye box's own space, so they meet the eyes only while that box is
    // centred on x 220, midway between the eye centres 148 and 292.
    root.add(faceSprite("biyan_mask", "biyan_mask.png", 220, Girl::kEyesY + Girl::kEyesH / 2.0).hidden());
    // A fully transparent picture of the face's size, exactly over the face. It lies above the
    // features and blemishes but under the lemons and eye pads, which therefore stay visible over
    // anything shown here.
    root.add(LNode::sprite("mianmo_kongbai", "mianmo_kongbai.png").at(kFaceX, kFaceY));
    root.add(faceSprite("lemon1_mask", "lemon1_mask.png", kEyeLX, kEyeY).hidden());
    root.add(faceSprite("lemon2_mask", "lemon2_mask.png", kEyeRX, kEyeY).hidden());
    root.add(faceSprite("pouch4_mask", "pouch4_mask.png", kEyeLX, kEyeY + 46).hidden());
    root.add(faceSprite("pouch_4_mask", "pouch_4_mask.png", kEyeRX, kEyeY + 46).hidden());
    // Also fully transparent, and 110 square like the lemon slices, so each covers the same area
    // as the slice on that eye.
    root.add(faceSprite("yanjing1_touming", "yanjing_touming.png", kEyeLX, kEyeY));
    root.add(faceSprite("yanjing2_touming", "yanjing_touming.png", kEyeRX, kEyeY));
    // The face's top lies kHairFaceY below the top of the hair picture, so seen from the face the
    // picture starts at minus that value.
    const double hy = kFaceY + Girl::offsetY(-Girl::kHairFaceY, Girl::kHairH);
    root.add(LNode::sprite("jinjin_mask", "jinjin_mask.png").at(kFaceX, hy));
    return root;
}

}  // namespace

// Layouts refer to pictures by file name only, so renaming a picture means changing faceLayout or
// trayLayout as well. The lemon and pad pictures serve both.
void addSpa(AssetPack& pack) {
    addTrayPictures(pack);
    pack.picture("mianmo_kongbai.png", Girl::kFaceW, Girl::kFaceH, [](Canvas&) {});
    pack.picture("yanjing_touming.png", 110, 110, [](Canvas&) {});
    pack.picture("biyan_mask.png", Girl::kEyesW, Girl::kEyesH, [](Canvas& c) {
        // Skin-coloured lids over both eyes with the closed lash line.
        for (double ex : {kEyeLX, kEyeRX}) {
            c.ellipse(ex - Girl::kEyesX, kEyeY - Girl::kEyesY, 54, 62);
            c.fill(Palette::skin);
        }
        Girl::closedEyes(c);
    });
    pack.picture("pouch_mask.png", 320, 50, [](Canvas& c) {
        // The sprite is 320 wide and centred on face x 220, so picture x is face x less 60. For
        // the left eye x is 28 and the curve runs from 48 to 128, with its middle at 88 = 148 -
        // 60, right under the eye.
        for (double x : {kEyeLX - 120, kEyeRX - 120}) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x + 20, 14);
            cairo_curve_to(c.cr(), x + 40, 34, x + 80, 34, x + 100, 14);
            c.stroke(Rgba::hex(0xB58CA8).withAlpha(0.7), 5);
        }
    });
    pack.picture("freckles_mask.png", 300, 80, [](Canvas& c) {
        Rng rng(9);
        for (int i = 0; i < 26; ++i) {
            const double x = rng.range(10, 290);
            // Keeps the middle bare. The picture starts at face x 70, so 120 to 180 here is 190 to
            // 250 on the face. Skipped dots are not replaced, and fewer than 26 may appear.
            if (x > 120 && x < 180) continue;
            c.circle(x, rng.range(10, 70), rng.range(2.5, 4.5));
            c.fill(Rgba::hex(0xC98A62).withAlpha(0.75));
        }
    });
    pack.picture("zamao_mask.png", 12, 34, [](Canvas& c) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 6, 32);
        cairo_curve_to(c.cr(), 3, 20, 9, 12, 6, 2);
        c.stroke(Rgba::hex(0x6B3E26), 3);
    });
    pack.picture("acne_mask.png", 30, 30, [](Canvas& c) {
        c.circle(15, 15, 11);
        c.soft(Rgba::hex(0xF27979), 2, 0.3);
        c.circle(13, 12, 3);
        c.fill(Rgba(1, 1, 0.9, 0.9));
    });
    pack.picture("_acne_mask.png", 30, 30, [](Canvas& c) {
        c.circle(15, 15, 10);
        c.fill(Rgba::hex(0xF2A0A0).withAlpha(0.6));
    });
    pack.picture("jinjin_mask.png", Girl::kHairW, Girl::kHairH, [](Canvas& c) {
        // A towel turban over her hair, a twisted roll across the top of the forehead and a knot on
        // top: a spa look that leaves the brows, eyes and ears free.
        const Rgba towel = Palette::pink.lighter(0.45);
        // The face's middle and top edge within the hair picture. All of the towel is placed from
        // these two, so it follows if the face's place in that picture changes.
        const double cx = Girl::kHairFaceX + 220, fy = Girl::kHairFaceY;
        c.smooth({{cx - 228, fy + 210}, {cx - 248, fy + 80}, {cx - 168, fy - 20}, {cx, fy - 62}, {cx + 168, fy - 20},
                  {cx + 248, fy + 80}, {cx + 228, fy + 210}, {cx + 150, fy + 110}, {cx, fy + 80}, {cx - 150, fy + 110}});
        c.soft(towel, 4, 0.35);
        // Soft folds running up to the knot, and the terry loops of the cloth.
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(c.cr());
            const double x = cx - 170 + i * 85;
            cairo_move_to(c.cr(), x, fy + 90);
            // The folds start 85 apart but all end at (cx + 40, fy - 40), which the knot drawn
            // later covers. The factor 0.3 draws them together on the way.
            cairo_curve_to(c.cr(), x + 10, fy + 40, cx + 20 + (x - cx) * 0.3, fy - 10, cx + 40, fy - 40);
            c.stroke(towel.darker(0.12).withAlpha(0.6), 4);
        }
        for (int i = 0; i < 70; ++i) {
            // A fixed scatter without random numbers: 37 shares no factor with 400, so no two
            // loops of cloth get the same x. For i = 3 the point is (cx - 89, fy + 19).
            const double x = cx - 200 + (i * 37 % 400), y = fy - 30 + (i * 53 % 110);
            c.circle(x, y, 2.2);
            c.fill(Rgba(1, 1, 1, 0.45));
        }
        // The twisted roll.
        auto roll = [&]() {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), cx - 232, fy + 160);
            cairo_curve_to(c.cr(), cx - 120, fy + 30, cx + 120, fy + 30, cx + 232, fy + 160);
        };
        roll();
        // The dark stroke is 8 wider than the light one laid over it, which leaves an outline 4
        // wide along both sides of the roll.
        c.stroke(towel.darker(0.45), 62);
        roll();
        c.stroke(towel.lighter(0.35), 54);
        for (int i = 0; i < 9; ++i) {
            const double t = (i + 0.5) / 9.0;
            // Follows the roll's curve with a parabola. At t = 0.5 it gives fy + 160 - 98 = fy +
            // 62, where the curve itself passes fy + 62.5. If the curve's points change, 98 must
            // change too.
            const double x = cx - 232 + 464 * t, y = fy + 160 - 4 * t * (1 - t) * 98;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x - 12, y - 22);
            cairo_curve_to(c.cr(), x + 6, y - 8, x - 6, y + 8, x + 12, y + 22);
            c.stroke(towel.darker(0.2).withAlpha(0.7), 4);
        }
        // The knot on top, whole inside the picture.
        c.ellipse(cx + 46, fy - 40, 60, 38);
        c.soft(towel, 4, 0.4);
        c.ellipse(cx + 88, fy - 56, 28, 20);
        c.soft(towel.lighter(0.2), 3, 0.4);
        c.glint(cx + 22, fy - 54, 22, 9, 0.5);
    });
    pack.picture("bg_mask.png", 768, 1024, [](Canvas& c) {
        // Glazed mint tiles, each lit from the top left, with white grout.
        c.rect(0, 0, 768, 1024);
        c.fill(Palette::white.darker(0.03));
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 12; ++col) {
                // A tile of 60 in a cell of 66 leaves 6 of grout, and odd rows are shifted by half
                // a cell. Sixteen rows reach 1056, past the picture's 1024.
                const double x = col * 66 + (row % 2) * 33 - 33, y = row * 66;
                c.roundedRect(x + 3, y + 3, 60, 60, 10);
                c.linear(x, y, x + 60, y + 60, {{0, Palette::mint.lighter(0.35)}, {1, Palette::mint.lighter(0.05)}});
                c.glint(x + 18, y + 14, 10, 4, 0.4);
            }
        // A towel on a hook and a hanging fern at the sides, beyond the mirror.
        for (int s = 0; s < 2; ++s) {
            const double x = s ? 700 : 68;
            c.circle(x, 330, 8);
            c.soft(Palette::gold, 2, 0.5);
            c.roundedRect(x - 38, 334, 76, 150, 18);
            c.soft(s ? Palette::pink.lighter(0.3) : Palette::white, 3, 0.2);
            for (int k = 0; k < 2; ++k) {
                c.rect(x - 38, 440 + k * 14, 76, 5);
                c.fill((s ? Palette::rose : Palette::teal).withAlpha(0.5));
            }
        }
        // Drawn after the towels, so the mirror covers their inner edges. The smaller circle on
        // top leaves a white rim 30 wide.
        c.circle(384, 430, 330);
        c.soft(Palette::white, 5, 0.2);
        c.circle(384, 430, 300);
        c.fill(Palette::sky.lighter(0.5));
        for (int i = 0; i < 6; ++i) { c.circle(60 + i * 130, 120 + (i % 2) * 40, 24); c.fill(Rgba(1, 1, 1, 0.5)); }
        Scenery::bunting(c, -10, 20, 778, 20, 60, 10);
        // A spa counter with towels, candles and a fern: on a tall screen it fills what showed
        // of her shoulders.
        Scenery::vanity(c, 612, Palette::white.darker(0.06), true);
    });
    addLayout(pack, "bg_mask.csb", [] {
        LNode root = LNode::node("bg_mask");
        root.add(LNode::sprite("bg_mask", "bg_mask.png").at(384, 512));
        return root;
    });
    addLayout(pack, "mask.csb", faceLayout);
    addLayout(pack, "mask_ui.csb", trayLayout);
}

}  // namespace assetgen
