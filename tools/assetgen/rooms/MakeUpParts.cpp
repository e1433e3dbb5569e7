/*
 * Draws the girl as a set of named pictures, each registered with its size and a callback that
 * paints it. The pictures come as large layers and as small list icons, and both use the same Girl
 * routines, so an icon shows what its layer shows. Hair, earring and necklace layers share the
 * hair box as their canvas, so they line up when stacked at one position. Drawings made in face
 * coordinates are moved there by the kHairFace offset. The box helpers work in face space, with y
 * running down from the top.
 */
#include "tools/assetgen/rooms/MakeUpParts.h"

#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Girl.h"

namespace assetgen {

MakeUpParts::Box MakeUpParts::patternBox(int n) {
    // Only where the face shows under every hairstyle: cheeks, nose, chin and beside the eyes
    // (the fringe hides the forehead).
    static const Box boxes[12] = {{52, 300, 120, 110}, {268, 300, 120, 110}, {185, 296, 70, 64},  {22, 246, 80, 96},
                                  {338, 246, 80, 96},  {172, 404, 96, 54},   {56, 318, 104, 96},  {280, 318, 104, 96},
                                  {148, 396, 144, 60}, {46, 288, 116, 124},  {278, 288, 116, 124}, {130, 306, 180, 70}};
    // The table wraps, so 13 gives the first box again. n must be at least 1: 0 would give index
    // -1, since % keeps the sign.
    return boxes[(n - 1) % 12];
}

LNode MakeUpParts::inFace(const std::string& name, const std::string& image, double x, double y, double w, double h) {
    // Turns a top-left corner into a centre and flips y, because the layout counts upwards. The
    // box {52, 300, 120, 110} lands at x 112, y kFaceH - 355.
    return LNode::sprite(name, image).at(x + w / 2, Girl::kFaceH - (y + h / 2));
}

void MakeUpParts::hairIcon(Canvas& c, int style, double size) {
    // The whole hair box fits the icon, buns and ponytails included.
    const double s = std::fmin(size / Girl::kHairW, (c.height() - 6.0) / Girl::kHairH);
    c.save();
    c.translate((c.width() - Girl::kHairW * s) / 2, (c.height() - Girl::kHairH * s) / 2);
    c.scale(s, s);
    // Painting order is the stacking order: back hair, face with eyes and lips, then front hair
    // over them.
    Girl::hair(c, style, false);
    c.save();
    c.translate(Girl::kHairFaceX, Girl::kHairFaceY);
    Girl::face(c, false);
    c.save();
    // Eye and mouth offsets count from the face's corner, so both are drawn inside the face's
    // translation.
    c.translate(Girl::kEyesX, Girl::kEyesY);
    Girl::eyes(c, Palette::teal);
    c.restore();
    c.save();
    c.translate(Girl::kMouthX, Girl::kMouthY);
    Girl::lips(c, Palette::lips, false);
    c.restore();
    c.restore();
    Girl::hair(c, style, true);
    c.restore();
}

void MakeUpParts::addGirlPictures(AssetPack& pack) {
    pack.picture("face_kongbai_makeup.png", Girl::kFaceW, Girl::kFaceH, [](Canvas& c) { Girl::face(c); });
    pack.picture("eye_kongbai.png", Girl::kEyesW, Girl::kEyesH, [](Canvas&) {});
    pack.picture("brow_makeup.png", Girl::kBrowsW, Girl::kBrowsH, [](Canvas& c) { Girl::brows(c, Rgba::hex(0x7A4A3A)); });
    pack.picture("mouth_makeup.png", Girl::kMouthW, Girl::kMouthH, [](Canvas& c) { Girl::lips(c, Palette::lips, false); });
    pack.picture("biyan1_makeup.png", Girl::kEyesW, Girl::kEyesH, [](Canvas&) {});
    pack.picture("biyan3_makeup.png", Girl::kEyesW, Girl::kEyesH, [](Canvas& c) { Girl::closedEyes(c); });
    pack.picture("chushihair_makeup.png", Girl::kHairW, Girl::kHairH, [](Canvas& c) { Girl::hair(c, 0, true); });
    pack.picture("shenti_makeup.png", Girl::kHairW, 360, [](Canvas& c) {
        // A white salon cape with coloured dots: every hair colour stands out against it.
        Girl::shoulders(c, Palette::white.darker(0.02));
        c.save();
        // ATOP paints only where the cape already is, so dots crossing its edge are cut off there.
        c.setOperator(CAIRO_OPERATOR_ATOP);
        for (int row = 0; row < 6; ++row)
            for (int i = 0; i < 12; ++i) {
                // Odd rows shift by 24, half the 48 spacing, which staggers the dots.
                const double x = 60 + i * 48 + (row % 2) * 24, y = 150 + row * 40;
                c.circle(x, y, 7);
                c.fill(Palette::item(i + row, 6, 0.55, 1).withAlpha(0.8));
            }
        c.restore();
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), Girl::kHairW / 2.0 - 62, 96);
        cairo_curve_to(c.cr(), Girl::kHairW / 2.0 - 30, 150, Girl::kHairW / 2.0 + 30, 150, Girl::kHairW / 2.0 + 62, 96);
        c.stroke(Palette::rose, 8);
    });
    static const Rgba irises[kEyes] = {Rgba::hex(0x8A5A3C), Rgba::hex(0x3FA7E0), Rgba::hex(0x3CB371), Rgba::hex(0x9B5DE5),
                                       Rgba::hex(0xF2578E), Rgba::hex(0xFFB000), Rgba::hex(0x2EC4B6), Rgba::hex(0x4D5DFF),
                                       Rgba::hex(0xE04848), Rgba::hex(0x7D8A99), Rgba::hex(0xB87333), Rgba::hex(0x60D0FF)};
    for (int i = 1; i <= kEyes; ++i) {
        const Rgba iris = irises[i - 1];
        pack.picture(format("eye%d.png", i), Girl::kEyesW, Girl::kEyesH, [iris](Canvas& c) { Girl::eyes(c, iris); });
        pack.picture(format("eye_box%d.png", i), 130, 100, [iris](Canvas& c) {
            // One big eye on a round card: the colour is what matters.
            c.roundedRect(6, 6, 118, 88, 24);
            c.soft(Palette::white, 3, 0);
            c.save();
            // Inside the card, clear of the colour dot: the eye never runs off the picture.
            c.roundedRect(9, 9, 75, 82, 20);
            c.clip();
            // Brings point (78, 80) of the eyes picture to (46, 52) on the card. The clip was set
            // before this, so it stays in card pixels and ends at x 84, just short of the dot,
            // which starts at 85.
            c.translate(46 - 78 * 0.85, 52 - 80 * 0.85);
            c.scale(0.85, 0.85);
            Girl::eyes(c, iris);
            c.restore();
            c.circle(102, 50, 17);
            c.soft(iris, 2.5);
        });
    }
    // Starts at 1 because style 0, her own hair, has its picture above.
    for (int s = 1; s <= Girl::kHairstyles; ++s) {
        pack.picture(format("hair%d_makeup.png", s), Girl::kHairW, Girl::kHairH, [s](Canvas& c) { Girl::hair(c, s, true); });
        pack.picture(format("_hair%d.png", s), 140, 170, [s](Canvas& c) { hairIcon(c, s, 140); });
    }
    for (int i = 1; i <= kJewels; ++i) {
        pack.picture(format("earring%d_makeup.png", i), Girl::kHairW, Girl::kHairH, [i](Canvas& c) { Girl::earrings(c, i); });
        pack.picture(format("necklace%d_makeup.png", i), Girl::kHairW, Girl::kHairH, [i](Canvas& c) { Girl::necklace(c, i); });
        pack.picture(format("_earring%d.png", i), 120, 130, [i](Canvas& c) {
            c.roundedRect(6, 6, 108, 118, 24);
            c.soft(Palette::white, 3, 0);
            // The long ones (a painted egg under the stud) smaller, so they hang inside the card.
            const double s = i > 5 ? 1.35 : 2.2, mid = i > 5 ? 362 : 346;
            c.save();
            // Puts face point (36, mid) at the card's centre (60, 65), whatever the scale.
            c.translate(60 - (Girl::kHairFaceX + 36) * s, 65 - (Girl::kHairFaceY + mid) * s);
            c.scale(s, s);
            // Set after the scale, so this strip is in hair-box units: 80 wide from the face's
            // left edge, which keeps only that side's earring.
            c.rect(Girl::kHairFaceX, Girl::kHairFaceY + 300, 80, 140);
            c.clip();
            Girl::earrings(c, i);
            c.restore();
        });
        pack.picture(format("_necklace%d.png", i), 130, 120, [i](Canvas& c) {
            c.roundedRect(6, 6, 118, 108, 24);
            c.soft(Palette::white, 3, 0);
            c.save();
            // Face point (220, 462) lands at (65, 18), centred near the card's top; a point 100
            // lower lands at y 80.
            c.translate(65 - (Girl::kHairFaceX + 220) * 0.62, 18 - (Girl::kHairFaceY + 462) * 0.62);
            c.scale(0.62, 0.62);
            Girl::necklace(c, i);
            c.restore();
        });
    }
}

}  // namespace assetgen
