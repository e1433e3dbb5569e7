/*
 * Draws nail pictures in which the shapes share one centre line and one cuticle end and differ in
 * width and tip. path() traces the outline from the right side round the cuticle to the left side,
 * then over the tip and back. plate() and rim() trace it again for each fill, clip or stroke that
 * needs it, and bare() puts the rim on top of the plate.
 */
#include "tools/assetgen/NailShape.h"

#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kCx = NailShape::kW / 2.0;
constexpr double kBottom = 258;  // the cuticle end of every shape

// Half width of the nail at its base, per shape.
double baseHalfWidth(int shape) {
    static const double hw[NailShape::kCount] = {62, 64, 64, 58, 60, 56, 64, 62, 62, 54, 64, 63};
    return hw[shape];
}
}  // namespace

void NailShape::path(Canvas& c, int shape) {
    // In C++ the remainder keeps the sign of the left operand, so kCount is added before the
    // second modulo: -1 gives 11, and 13 gives 1.
    shape = ((shape % kCount) + kCount) % kCount;
    cairo_t* cr = c.cr();
    const double hw = baseHalfWidth(shape);
    // The straight sides end at yb = 224, 34 pixels above the cuticle end, where the rounding
    // begins.
    const double x0 = kCx - hw, x1 = kCx + hw, yb = kBottom - 34;
    cairo_new_path(cr);
    // The rounded cuticle end, right to left.
    cairo_move_to(cr, x1, yb);
    // The control points sit straight below the side and level with the bottom, so the curve
    // leaves the side vertically and meets its mirror image at the centre without a corner.
    cairo_curve_to(cr, x1, kBottom - 10, kCx + hw * 0.55, kBottom, kCx, kBottom);
    cairo_curve_to(cr, kCx - hw * 0.55, kBottom, x0, kBottom - 10, x0, yb);
    // Draws a half circle of radius 1 under a scale, which makes it a half ellipse with its top at
    // ys - ry. The points are fixed as they are added, so restoring the matrix keeps the shape and
    // leaves later strokes undistorted.
    auto arcTip = [&](double ys, double rx, double ry) {
        cairo_line_to(cr, x0, ys);
        cairo_save(cr);
        cairo_translate(cr, kCx, ys);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
    };
    // Two quarter circles; cairo joins the end of the first to the start of the second with a
    // straight line, which becomes the flat tip.
    auto boxTip = [&](double top, double r) {
        cairo_line_to(cr, x0, top + r);
        cairo_arc(cr, x0 + r, top + r, r, kPi, 1.5 * kPi);
        cairo_arc(cr, x1 - r, top + r, r, 1.5 * kPi, 2 * kPi);
    };
    // Each case starts from the left side at yb and must end on the right side, because the shared
    // line after the switch runs down from there to close the outline.
    switch (shape) {
        case 0: arcTip(120, hw, hw); break;                  // round
        case 1: boxTip(62, 8); break;                        // square
        case 2: boxTip(58, 28); break;                       // squoval
        case 3: arcTip(130, hw, 96); break;                  // long oval
        case 4:                                              // almond
            cairo_line_to(cr, x0, 150);
            cairo_curve_to(cr, x0, 90, kCx - 18, 34, kCx - 7, 27);
            cairo_curve_to(cr, kCx - 3, 23, kCx + 3, 23, kCx + 7, 27);
            cairo_curve_to(cr, kCx + 18, 34, x1, 90, x1, 150);
            break;
        case 5:                                              // stiletto
            // Both curves end at (kCx, 14) from opposite sides, which gives the sharp point.
            cairo_line_to(cr, x0, 172);
            cairo_curve_to(cr, x0, 110, kCx - 20, 52, kCx, 14);
            cairo_curve_to(cr, kCx + 20, 52, x1, 110, x1, 172);
            break;
        case 6:                                              // coffin
            // The sides taper in straight lines from 64 pixels either side of the centre at y 160
            // to 36 at y 40.
            cairo_line_to(cr, x0, 160);
            cairo_line_to(cr, kCx - 36, 40);
            cairo_curve_to(cr, kCx - 34, 32, kCx - 30, 30, kCx - 24, 30);
            cairo_line_to(cr, kCx + 24, 30);
            cairo_curve_to(cr, kCx + 30, 30, kCx + 34, 32, kCx + 36, 40);
            cairo_line_to(cr, x1, 160);
            break;
        case 7:                                              // slanted
            cairo_line_to(cr, x0, 54);
            cairo_curve_to(cr, x0, 42, x0 + 8, 36, x0 + 18, 38);
            cairo_line_to(cr, x1 - 14, 80);
            cairo_curve_to(cr, x1 - 4, 83, x1, 88, x1, 98);
            break;
        case 8:                                              // heart tip
            // With hw 62 the two half circles have radius 31; they meet on the centre line at y
            // 84, which forms the notch.
            cairo_line_to(cr, x0, 84);
            cairo_arc(cr, kCx - hw / 2, 84, hw / 2, kPi, 2 * kPi);
            cairo_arc(cr, kCx + hw / 2, 84, hw / 2, kPi, 2 * kPi);
            break;
        case 9:                                              // flared
            // The tip reaches 78 pixels either side of the centre, wider than the base at 54.
            cairo_line_to(cr, x0, 170);
            cairo_curve_to(cr, x0 - 2, 120, kCx - 70, 82, kCx - 78, 54);
            cairo_curve_to(cr, kCx - 50, 40, kCx + 50, 40, kCx + 78, 54);
            cairo_curve_to(cr, kCx + 70, 82, x1 + 2, 120, x1, 170);
            break;
        case 10: arcTip(168, hw, hw); break;                 // short round
        default:                                             // scalloped
            // Three bumps of radius hw / 3 = 21 fill the full width of 126, with centres 21, 63
            // and 105 from the left side.
            cairo_line_to(cr, x0, 86);
            for (int i = 0; i < 3; ++i) cairo_arc(cr, x0 + hw / 3.0 * (2 * i + 1), 86, hw / 3.0, kPi, 2 * kPi);
            break;
    }
    cairo_line_to(cr, x1, yb);
    cairo_close_path(cr);
}

void NailShape::plate(Canvas& c, int shape) {
    const Rgba bare = Rgba::hex(0xFFD9D6);
    path(c, shape);
    c.radial(kCx - 24, 110, 10, 190, {{0, bare.lighter(0.45)}, {0.6, bare}, {1, bare.darker(0.08)}});
    // The clip confines the half moon, the pale tip and the edge stroke to the nail; it must be
    // undone before other drawing.
    c.save();
    path(c, shape);
    c.clip();
    // Half moon at the base and a pale free edge at the tip.
    c.ellipse(kCx, kBottom - 8, 44, 30);
    c.fill(Rgba(1, 1, 1, 0.45));
    c.rect(0, 0, kW, 70);
    c.linear(0, 0, 0, 70, {{0, Rgba(1, 1, 1, 0.6)}, {1, Rgba(1, 1, 1, 0)}});
    // The plate's own edge, kept inside so the plate covers exactly the nail.
    path(c, shape);
    // The outer half of the 6 pixel stroke falls outside the clip, so about 3 pixels show.
    c.stroke(Rgba::hex(0xE9A9A6).withAlpha(0.9), 6);
    c.restore();
    c.glint(kCx - 26, 130, 9, 34, 0.55);
}

void NailShape::rim(Canvas& c, int shape) {
    // The skin fold over the nail's base.
    cairo_t* cr = c.cr();
    const double hw = baseHalfWidth(shape);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - hw - 4, kBottom - 30);
    // A cubic curve does not reach its control points: with ends at y 228 and controls at y 268,
    // its middle lies at y 258, just on the cuticle end.
    cairo_curve_to(cr, kCx - hw * 0.8, kBottom + 10, kCx + hw * 0.8, kBottom + 10, kCx + hw + 4, kBottom - 30);
    c.stroke(Palette::skinShade.darker(0.15).withAlpha(0.75), 5);
    // There is no clip here, so the stroke lies half inside and half outside the outline.
    path(c, shape);
    c.stroke(Rgba::hex(0xC97F86).withAlpha(0.7), 4);
}

void NailShape::bare(Canvas& c, int shape) {
    plate(c, shape);
    rim(c, shape);
}

}  // namespace assetgen
