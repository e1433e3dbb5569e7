/*
 * Paints buttons, icons, cosmetic tools, gems, eggs and repeating patterns as vector shapes
 * through a Canvas that wraps a cairo context. The methods trace a path, paint it, then trace the
 * next, from back to front, so the order of the calls decides what covers what. Most measures are
 * fractions of the size passed in, with y growing downwards. Nothing is kept here between calls:
 * the path, transform, clip, line join and fill rule live in the canvas, so a method that changes
 * one of the last four puts it back. Both button painters end in the glyph painter unless a label
 * takes its place, several items borrow the sparkle, and painted eggs clip the canvas and let the
 * motif painter fill the band.
 */
#include "tools/assetgen/Art.h"

#include <cmath>

namespace assetgen {

namespace {
// Angles given to cairo_arc, cos and sin are in radians, while Canvas::rotate is given degrees
// (90, -35, 36), so this constant belongs to the first group alone.
constexpr double kPi = 3.14159265358979323846;
// Partly transparent, so the ground under a glyph tints its rim.
const Rgba kEdge = Rgba(0.3, 0.15, 0.3, 0.55);
}  // namespace

// Builds the button from the ground up: shadow, side, face, ring, shine, then the glyph. The side
// reaches below cy + r, so the picture needs room under the circle that r describes.
void Art::roundButton(Canvas& c, double cx, double cy, double r, const Rgba& colour, Glyph g) {
    // Drop shadow and the darker "side" that makes it look pressable.
    c.groundShadow(cx, cy + r * 0.9, r * 0.95, r * 0.28, 0.25);
    // The side is the full circle moved down by a tenth of r, and the face is a little smaller and
    // centred. For r = 100 the side ends at cy + 110 and the face at cy + 97, which leaves a
    // 13-unit lip at the bottom.
    c.circle(cx, cy + r * 0.1, r);
    c.fill(colour.darker(0.35));
    c.circle(cx, cy, r * 0.97);
    c.soft(colour, r * 0.06, 0.4);
    // The ring is centred on 0.82 r and 0.06 r thick, so it covers 0.79 r to 0.85 r and stays
    // within the face.
    c.circle(cx, cy, r * 0.82);
    c.stroke(Rgba(1, 1, 1, 0.55), r * 0.06);
    c.glint(cx - r * 0.32, cy - r * 0.48, r * 0.36, r * 0.17, 0.6);
    // The glyph's box is 1.3 r wide, so its sides lie 0.65 r from the middle, inside the ring.
    // Painted last, it lies over the shine.
    glyph(c, g, cx, cy + r * 0.03, r * 1.3);
}

// Same layers as the round button, in a box whose top-left corner is (x, y). A label that isn't
// empty replaces the glyph, and g is then ignored.
void Art::boxButton(Canvas& c, double x, double y, double w, double h, const Rgba& colour, Glyph g,
                    const std::string& label) {
    // Taking the corner radius from the shorter side keeps it under half of either side: a 200 x
    // 80 button gets 24.
    const double r = std::fmin(w, h) * 0.3;
    c.groundShadow(x + w / 2, y + h - 2, w * 0.48, h * 0.12, 0.25);
    c.roundedRect(x, y + h * 0.06, w, h * 0.94, r);
    c.fill(colour.darker(0.35));
    // The face stops at y + 1 + 0.9 h while the side runs on to y + h. With h = 80 that is 73
    // against 80, a lip of 7 units.
    c.roundedRect(x + 1, y + 1, w - 2, h * 0.9, r);
    c.soft(colour, 2.5, 0.4);
    c.roundedRect(x + w * 0.06, y + h * 0.08, w * 0.88, h * 0.74, r * 0.8);
    c.stroke(Rgba(1, 1, 1, 0.5), 2);
    c.glint(x + w * 0.3, y + h * 0.2, w * 0.2, h * 0.07, 0.55);
    if (!label.empty()) {
        // Centred on 0.46 h, close to the middle of the face (1 + 0.45 h), not of the whole box,
        // whose bottom strip is the side.
        c.text(label, x + w / 2, y + h * 0.46, h * 0.36, Palette::white, colour.darker(0.55), h * 0.08);
    } else {
        glyph(c, g, x + w / 2, y + h * 0.46, std::fmin(w, h) * 0.8);
    }
}

// Draws one icon centred on (cx, cy), s units across, by moving the origin there and scaling so
// that the cases can use fixed coordinates from about -50 to 50. Line widths in the cases are in
// those units too and grow with s. The colour col is used for the main shape, while details have
// fixed colours.
void Art::glyph(Canvas& c, Glyph g, double cx, double cy, double s, const Rgba& col) {
    // Leaves before the save, so there is no state to put back.
    if (g == Glyph::None) return;
    cairo_t* cr = c.cr();
    const double u = s / 100.0;  // glyphs are designed in a 100 x 100 box
    // Paired with the restore after the switch, which also undoes the turns and mirroring done
    // inside cases. A case must therefore leave with break, not return.
    c.save();
    c.translate(cx, cy);
    c.scale(u, u);
    // Paints the pending path twice, edge and then shape. With line at 0 the path is filled as a
    // solid; with a positive line it is stroked at that width, which suits open paths such as arcs
    // and crosses.
    auto finish = [&](double line = 0) {
        // Soft dark edge first, then the white shape.
        cairo_path_t* path = cairo_copy_path(cr);
        // The edge is 6 units wider than the line, so 3 show on each side: a line of 9 gets an
        // edge of 15. For a solid, the fill then hides the inner half of the 6-unit stroke and
        // again leaves 3 outside.
        c.stroke(kEdge, line > 0 ? line + 6 : 6);
        // Stroking uses up the path, so the copy is put back for the second pass. The copy holds
        // user-space coordinates, so the transform must not change between the copy and this call.
        cairo_append_path(cr, path);
        if (line > 0) c.stroke(col, line);
        else c.fill(col);
        // cairo_copy_path hands ownership to the caller, so the copy has to be freed on each call.
        cairo_path_destroy(path);
    };
    switch (g) {
        case Glyph::Home:
            c.polygon({{-30, -2}, {0, -28}, {30, -2}, {22, -2}, {22, 26}, {-22, 26}, {-22, -2}});
            finish();
            c.roundedRect(-7, 8, 14, 18, 4);
            c.fill(Rgba(0.3, 0.15, 0.3, 0.35));
            break;
        case Glyph::SoundOn:
        case Glyph::SoundOff:
            // The loudspeaker is common to both states; what follows adds either two sound waves
            // or a red cross.
            c.polygon({{-28, -10}, {-14, -10}, {2, -24}, {2, 24}, {-14, 10}, {-28, 10}});
            finish();
            if (g == Glyph::SoundOn) {
                // cairo_arc draws a line from the current point to its start if there is one, so a
                // fresh path keeps the wave free of a stray line.
                cairo_new_path(cr);
                // Angles from -0.9 to 0.9 radians open about 52 degrees above and below the
                // rightward axis. Both waves share the centre (4, 0), so they run parallel.
                cairo_arc(cr, 4, 0, 16, -0.9, 0.9);
                finish(6);
                cairo_new_path(cr);
                cairo_arc(cr, 4, 0, 28, -0.9, 0.9);
                finish(6);
            } else {
                // The cross can't go through finish, which paints in col. It is stroked by hand at
                // 14 and then 8, which gives the same 3-unit rim.
                cairo_new_path(cr);
                cairo_move_to(cr, 12, -12);
                cairo_line_to(cr, 32, 12);
                cairo_move_to(cr, 32, -12);
                cairo_line_to(cr, 12, 12);
                c.save();
                c.stroke(kEdge, 14);
                c.restore();
                // The path isn't part of cairo's saved state, so the restore doesn't bring it back
                // and the cross is traced again for the red pass.
                cairo_move_to(cr, 12, -12);
                cairo_line_to(cr, 32, 12);
                cairo_move_to(cr, 32, -12);
                cairo_line_to(cr, 12, 12);
                c.stroke(Palette::red.lighter(0.2), 8);
            }
            break;
        case Glyph::Refresh:
            cairo_new_path(cr);
            // Covers 1.7 pi, or 306 degrees, and leaves a 54-degree gap centred on the top. The
            // arc starts near (10, -20), where the arrowhead is placed next.
            cairo_arc(cr, 0, 0, 22, -kPi * 0.35, kPi * 1.35);
            finish(9);
            c.polygon({{8, -38}, {30, -24}, {6, -12}});
            finish();
            break;
        case Glyph::Camera:
            c.roundedRect(-32, -16, 64, 42, 9);
            // The bump overlaps the body by 4 units and shares its path. All edges are stroked
            // before the fill, so the fill hides the seam; finishing the two apart would leave a
            // dark line across the camera.
            c.roundedRect(-12, -26, 24, 14, 4);
            finish();
            c.circle(0, 5, 14);
            c.fill(Palette::sky.darker(0.2));
            c.circle(0, 5, 8);
            c.fill(Palette::ink);
            c.circle(-4, 1, 3);
            c.fill(Palette::white);
            break;
        case Glyph::Star:
            c.softStar(0, 2, 32, 15, 5);
            finish();
            break;
        case Glyph::Menu:
            // The bars are centred on -17, 0 and 17, as each is 10 high and starts 5 above its
            // centre line.
            for (int i = -1; i <= 1; ++i) c.roundedRect(-26, i * 17 - 5, 52, 10, 5);
            finish();
            break;
        case Glyph::Close:
            cairo_new_path(cr);
            cairo_move_to(cr, -18, -18);
            cairo_line_to(cr, 18, 18);
            cairo_move_to(cr, 18, -18);
            cairo_line_to(cr, -18, 18);
            finish(11);
            break;
        case Glyph::Next:
            c.polygon({{-24, -10}, {2, -10}, {2, -26}, {30, 0}, {2, 26}, {2, 10}, {-24, 10}});
            finish();
            break;
        case Glyph::Tick:
            cairo_new_path(cr);
            cairo_move_to(cr, -24, 0);
            cairo_line_to(cr, -6, 18);
            cairo_line_to(cr, 26, -18);
            finish(12);
            break;
        case Glyph::Envelope:
            c.roundedRect(-30, -20, 60, 40, 6);
            finish();
            // The flap is stroked straight in rose, without finish, so it gets no dark edge on the
            // white letter.
            cairo_new_path(cr);
            cairo_move_to(cr, -28, -16);
            cairo_line_to(cr, 0, 6);
            cairo_line_to(cr, 28, -16);
            c.stroke(Palette::rose, 5);
            break;
        case Glyph::Photos:
            c.roundedRect(-30, -24, 60, 48, 6);
            finish();
            c.polygon({{-24, 18}, {-8, -2}, {4, 10}, {12, 2}, {24, 18}});
            c.fill(Palette::leaf);
            c.circle(12, -10, 6);
            c.fill(Palette::gold);
            break;
        case Glyph::Plus:
            c.roundedRect(-7, -28, 14, 56, 7);
            c.roundedRect(-28, -7, 56, 14, 7);
            finish();
            break;
        case Glyph::Trash:
            c.roundedRect(-20, -14, 40, 42, 6);
            c.roundedRect(-28, -24, 56, 10, 4);
            c.roundedRect(-8, -32, 16, 10, 3);
            finish();
            break;
        case Glyph::Save:
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -28);
            cairo_line_to(cr, 0, 10);
            finish(10);
            c.polygon({{-16, 0}, {0, 18}, {16, 0}});
            finish();
            c.roundedRect(-28, 20, 56, 8, 4);
            finish();
            break;
        case Glyph::Left:
        case Glyph::Right:
        case Glyph::Up:
        case Glyph::Down: {
            // The arrow below is drawn pointing right and turned clockwise, since y grows
            // downwards. At 90 degrees its point (20, 0) lands on (0, 20), below the centre.
            const double a = g == Glyph::Right ? 0 : g == Glyph::Down ? 90 : g == Glyph::Left ? 180 : 270;
            c.rotate(a);
            c.polygon({{-16, -26}, {20, 0}, {-16, 26}, {-8, 0}});
            finish();
            break;
        }
        case Glyph::TurnLeft:
        case Glyph::TurnRight: {
            // Mirrors everything drawn after it about the vertical axis, so the arrowhead's point
            // at x = 30 lands at x = -30 and one set of coordinates serves both directions.
            if (g == Glyph::TurnLeft) c.scale(-1, 1);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 4, 20, kPi, kPi * 1.9);
            finish(9);
            c.polygon({{12, -26}, {30, -4}, {8, -2}});
            finish();
            break;
        }
        case Glyph::Bigger:
        case Glyph::Smaller:
            // The lens is stroked, not filled, and stays hollow for the sign. The handle starts at
            // (9, 9), about 21 units from the lens centre, which is within the ring's 16 to 24.
            c.circle(-6, -6, 20);
            finish(8);
            cairo_new_path(cr);
            cairo_move_to(cr, 9, 9);
            cairo_line_to(cr, 26, 26);
            finish(10);
            cairo_new_path(cr);
            cairo_move_to(cr, -16, -6);
            cairo_line_to(cr, 4, -6);
            // The horizontal bar alone is a minus. The upright, centred on the same (-6, -6) as
            // the lens, turns it into a plus.
            if (g == Glyph::Bigger) {
                cairo_move_to(cr, -6, -16);
                cairo_line_to(cr, -6, 4);
            }
            c.stroke(col, 6);
            break;
        case Glyph::Hat:
            c.ellipse(0, 14, 34, 10);
            finish();
            // The crown comes after the brim so that it hides the back of the brim's edge, and the
            // rose band then covers the place where they meet.
            c.roundedRect(-18, -22, 36, 36, 10);
            finish();
            c.rect(-18, 2, 36, 7);
            c.fill(Palette::rose);
            break;
        case Glyph::Hair:
            // A girl's head: long hair round a face.
            c.smooth({{-30, 30}, {-34, -4}, {-20, -30}, {0, -36}, {20, -30}, {34, -4}, {30, 30}});
            finish();
            c.ellipse(0, 4, 17, 20);
            c.fill(Palette::skin);
            // The fringe is a separate shape painted over the face, in col so that it matches the
            // long hair behind.
            c.smooth({{-19, -4}, {-12, -18}, {12, -20}, {19, -4}, {6, -10}, {-6, -8}});
            c.fill(col);
            c.circle(-7, 6, 2.5);
            c.circle(7, 6, 2.5);
            c.fill(Palette::ink);
            break;
        case Glyph::Dress:
            c.polygon({{-10, -30}, {10, -30}, {14, -12}, {32, 28}, {-32, 28}, {-14, -12}});
            finish();
            c.rect(-15, -14, 30, 6);
            c.fill(Palette::rose);
            break;
        case Glyph::Shoe:
            c.smooth({{-30, 16}, {-28, -4}, {-16, -8}, {-4, 2}, {20, 6}, {32, 14}, {30, 22}, {-28, 22}});
            finish();
            break;
        case Glyph::Egg:
            c.egg(0, 0, 24, 32);
            finish();
            c.rect(-26, -2, 52, 7);
            c.fill(Palette::rose);
            break;
        case Glyph::Palette:
            c.smooth({{-30, 0}, {-18, -24}, {12, -28}, {32, -8}, {26, 14}, {8, 12}, {0, 26}, {-22, 22}});
            finish();
            c.circle(-12, -10, 6); c.fill(Palette::red);
            c.circle(6, -16, 6); c.fill(Palette::gold);
            c.circle(18, 0, 6); c.fill(Palette::blue);
            c.circle(-14, 10, 6); c.fill(Palette::leaf);
            break;
        case Glyph::Pattern:
            c.flower(0, 0, 30, 5, 0.5);
            finish();
            c.circle(0, 0, 9);
            c.fill(Palette::gold);
            break;
        case Glyph::Title:
            c.roundedRect(-32, -14, 64, 28, 8);
            finish();
            c.text("Aa", 0, 0, 22, Palette::rose, Palette::white, 0);
            break;
        case Glyph::Picture:
            c.heart(0, 2, 62);
            finish();
            break;
        case Glyph::Pen:
            // Tilts the upright pen anticlockwise, which brings its point from (0, 32) to about
            // (18, 26), at the lower right.
            c.rotate(-35);
            c.roundedRect(-8, -30, 16, 46, 4);
            finish();
            c.polygon({{-8, 16}, {8, 16}, {0, 32}});
            finish();
            break;
        case Glyph::Polish:
        case Glyph::Glitter:
            c.roundedRect(-8, -30, 16, 18, 3);
            finish();
            c.roundedRect(-20, -12, 40, 40, 10);
            finish();
            // The bottle is already painted at this point, which matters because sparkle starts a
            // new path and would drop a pending one.
            if (g == Glyph::Glitter) {
                sparkle(c, -6, 6, 8, Palette::gold);
                sparkle(c, 8, 16, 6, Palette::gold);
            }
            break;
        case Glyph::Gem:
            c.polygon({{-26, -8}, {-14, -22}, {14, -22}, {26, -8}, {0, 26}});
            finish();
            break;
        case Glyph::NailShape:
            c.smooth({{-16, 28}, {-18, -8}, {-10, -26}, {10, -26}, {18, -8}, {16, 28}});
            finish();
            break;
        case Glyph::Hand:
            c.roundedRect(-22, -6, 44, 34, 14);
            // Fingers are 10 wide and 11.5 apart, so 1.5 units of dark edge show between them.
            // They run from -22 to 22.5, nearly the palm's width, and reach 6 units into it so
            // that the single fill joins them.
            for (int i = 0; i < 4; ++i) c.roundedRect(-22 + i * 11.5, -34, 10, 34, 5);
            c.roundedRect(16, -4, 22, 11, 5.5);
            finish();
            break;
        case Glyph::None:
            break;
    }
    c.restore();
}

// Draws an upright brush with its bristles at the top, between top and top + length. The handle
// goes first, then the metal band over its upper end, then the bristles over the band, then the
// colour on the tip.
void Art::brush(Canvas& c, double cx, double top, double length, double width, const Rgba& handle,
                const Rgba& tip, bool fluffy, double tipLength) {
    // A tipLength of zero or less means the default share of the length. At length 100 a fluffy
    // brush has 30 of bristles and 14 of ferrule, so its handle starts at 44.
    const double tipLen = tipLength > 0 ? tipLength : length * (fluffy ? 0.3 : 0.22);
    const double ferrule = length * 0.14;
    const double hw = width * 0.5;
    // Handle: tapering towards the bottom, rounded end.
    const double hy = top + tipLen + ferrule;
    // (Straight sides and a round end: a smooth curve through so few points looped past the end.)
    const double end = hw * 0.55;
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), cx - hw * 0.85, hy);
    cairo_line_to(c.cr(), cx + hw * 0.85, hy);
    cairo_line_to(c.cr(), cx + end, top + length - end);
    // The right side ends exactly where the arc starts, so the two join cleanly. The arc's centre
    // sits one radius above the end, so the lowest point is top + length: with width 40 the radius
    // is 11.
    cairo_arc(c.cr(), cx, top + length - end, end, 0, M_PI);
    cairo_close_path(c.cr());
    c.soft(handle, 2.5);
    c.glint(cx - hw * 0.3, hy + (length - tipLen - ferrule) * 0.35, hw * 0.18, (length - tipLen) * 0.25, 0.45);
    // Ferrule (metal band)
    c.roundedRect(cx - hw * 0.9, top + tipLen - 2, hw * 1.8, ferrule + 4, 3);
    // The band is 2 units longer than the ferrule at both ends, so no gap opens between it and the
    // handle or bristles.
    c.soft(Rgba::hex(0xD9DCE6), 2, 0.5);
    c.rect(cx - hw * 0.9, top + tipLen + ferrule * 0.45, hw * 1.8, 2);
    c.fill(Rgba(1, 1, 1, 0.7));
    // Bristles
    if (fluffy) {
        // The bristles bulge past the band, with control points 1.25 hw from the middle. For a
        // width of 40 that is 25 to each side, so a fluffy brush needs a margin beyond its nominal
        // width.
        c.smooth({{cx - hw * 0.85, top + tipLen + 2}, {cx - hw * 1.25, top + tipLen * 0.45}, {cx - hw * 0.7, top + 2},
                  {cx, top}, {cx + hw * 0.7, top + 2}, {cx + hw * 1.25, top + tipLen * 0.45},
                  {cx + hw * 0.85, top + tipLen + 2}});
    } else {
        c.smooth({{cx - hw * 0.8, top + tipLen + 2}, {cx - hw * 0.75, top + tipLen * 0.5}, {cx - hw * 0.2, top + 2},
                  {cx, top}, {cx + hw * 0.2, top + 2}, {cx + hw * 0.75, top + tipLen * 0.5},
                  {cx + hw * 0.8, top + tipLen + 2}});
    }
    c.soft(Rgba::hex(0x8A6A5A), 2);
    // The loaded colour on the tip.
    c.smooth({{cx - hw * 0.7, top + tipLen * 0.62}, {cx - hw * (fluffy ? 0.9 : 0.5), top + tipLen * 0.3},
              {cx, top + 1}, {cx + hw * (fluffy ? 0.9 : 0.5), top + tipLen * 0.3}, {cx + hw * 0.7, top + tipLen * 0.62},
              {cx, top + tipLen * 0.72}});
    // The colour ends between 0.62 and 0.72 of the bristle length, so the bare brown bristles stay
    // visible near the band.
    c.soft(tip, 1.5, 0.3);
    c.glint(cx - hw * 0.25, top + tipLen * 0.3, hw * 0.15, tipLen * 0.15, 0.5);
}

// Stacks case, gold collar and bullet, each overlapping the one before. With h = 100 the case
// covers 50 to 100, the collar 32 to 52 and the bullet 1.5 to 34 below top.
void Art::lipstick(Canvas& c, double cx, double top, double h, double w, const Rgba& colour, const Rgba& caseColour) {
    const double bullet = h * 0.32;
    // Case
    c.roundedRect(cx - w / 2, top + bullet + h * 0.18, w, h * 0.5, w * 0.12);
    c.soft(caseColour, 2.5);
    c.roundedRect(cx - w * 0.44, top + bullet, w * 0.88, h * 0.2, w * 0.08);
    c.soft(Palette::gold, 2, 0.5);
    c.glint(cx - w * 0.25, top + bullet + h * 0.4, w * 0.08, h * 0.16, 0.45);
    // Bullet with a slanted tip
    c.polygon({{cx - w * 0.34, top + bullet + 2}, {cx - w * 0.34, top + bullet * 0.4}, {cx + w * 0.34, top + 1.5},
               {cx + w * 0.34, top + bullet + 2}});
    // Round joins: a mitred point at the tip would poke out of the picture's top.
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    c.soft(colour, 2.2, 0.3);
    // The join stays set on the cairo context until changed, so it goes back to cairo's default
    // for whatever is drawn next.
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_MITER);
    c.glint(cx - w * 0.18, top + bullet * 0.55, w * 0.06, bullet * 0.3, 0.5);
}

// Lies flat with the tips at left and the grip at right. Closing the tweezers narrows the inner
// gap a fifth of the way along: at length 200 it is 18 on each side of cy when open and 2 when
// closed.
void Art::tweezers(Canvas& c, double left, double cy, double length, bool closed) {
    const double spread = closed ? 2 : length * 0.09;
    const Rgba steel = Rgba::hex(0xC9CFE0);
    // The arms are one outline mirrored about cy by the sign of side.
    for (int side = -1; side <= 1; side += 2) {
        c.polygon({{left, cy + side * (closed ? 1.5 : 3)}, {left + length * 0.2, cy + side * (spread + 4)},
                   {left + length, cy + side * 10}, {left + length, cy + side * 3}, {left + length * 0.2, cy + side * spread},
                   {left + 2, cy + side * 0.5}});
        c.soft(steel, 2, 0.5);
    }
    // Painted last, the grip covers the arms' right-hand parts, which lie within 10 units of cy
    // against its own 11, and ties them together.
    c.roundedRect(left + length * 0.82, cy - 11, length * 0.16, 22, 6);
    c.soft(Palette::pink, 2);
    c.glint(left + length * 0.55, cy - 7, length * 0.12, 2, 0.6);
}

void Art::needle(Canvas& c, double left, double cy, double length) {
    // A thin skin-care lancet with a chunky friendly handle.
    c.polygon({{left, cy}, {left + length * 0.45, cy - 3}, {left + length * 0.45, cy + 3}});
    c.soft(Rgba::hex(0xD0D6E6), 1.5, 0.5);
    // The handle starts at 0.42 of the length, before the blade ends at 0.45, so it hides the
    // blunt end. Its radius is half its fixed height of 24, which makes the ends round whatever
    // the length.
    c.roundedRect(left + length * 0.42, cy - 12, length * 0.58, 24, 12);
    c.soft(Palette::teal.lighter(0.35), 2.5);
    c.glint(left + length * 0.65, cy - 6, length * 0.18, 3, 0.55);
}

void Art::swab(Canvas& c, double left, double cy, double length) {
    c.roundedRect(left + length * 0.12, cy - 4, length * 0.76, 8, 4);
    c.soft(Palette::sky.lighter(0.3), 1.5);
    // The cotton ends are centred a tenth in from each end and are a tenth in half-width, so they
    // finish exactly at left and left + length. They also cover the ends of the stick.
    for (double x : {left + length * 0.1, left + length * 0.9}) {
        c.ellipse(x, cy, length * 0.1, 13);
        c.soft(Palette::white, 2, 0.1);
    }
}

void Art::puff(Canvas& c, double cx, double cy, double r, const Rgba& colour) {
    c.circle(cx, cy, r);
    c.soft(colour, 3, 0.45);
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2 * kPi / 14;
        // The tufts sit on the rim and reach 1.08 r, so a puff with r = 50 is really 54 from
        // centre to edge.
        c.circle(cx + std::cos(a) * r * 0.96, cy + std::sin(a) * r * 0.96, r * 0.12);
        c.fill(colour.lighter(0.3));
    }
    c.roundedRect(cx - r * 0.5, cy - r * 0.16, r, r * 0.32, r * 0.16);
    c.soft(Palette::rose, 2);
    c.glint(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.14, 0.6);
}

void Art::sponge(Canvas& c, double cx, double cy, double w, double h, const Rgba& colour) {
    c.roundedRect(cx - w / 2, cy - h / 2, w, h, h * 0.3);
    c.soft(colour, 3, 0.35);
    // Rows hold x and y offsets as shares of w and h, then a radius as a share of w. On a 200 x
    // 100 sponge the first hole is at (-60, -20) from the centre, with radii 16 and 12.8.
    const double holes[][3] = {{-0.3, -0.2, 0.08}, {0.1, -0.25, 0.06}, {0.3, 0.1, 0.09}, {-0.1, 0.15, 0.07},
                               {-0.35, 0.22, 0.05}, {0.25, -0.05, 0.04}, {0.0, -0.02, 0.05}};
    for (const auto& hole : holes) {
        c.ellipse(cx + hole[0] * w, cy + hole[1] * h, hole[2] * w, hole[2] * w * 0.8);
        c.fill(colour.darker(0.18));
    }
    c.glint(cx - w * 0.25, cy - h * 0.32, w * 0.18, h * 0.08, 0.5);
}

void Art::shower(Canvas& c, double headX, double headY, double size) {
    // Handle from the head down to the lower right.
    c.save();
    // Moving the origin to the head first makes the handle turn about the head's centre. Its top
    // end starts at 0.15 of size, under the head's 0.32 radius, and is hidden when the head is
    // painted.
    c.translate(headX, headY);
    c.rotate(-40);
    c.roundedRect(-size * 0.1, size * 0.15, size * 0.2, size * 0.95, size * 0.1);
    c.soft(Palette::sky.darker(0.05), 2.5);
    c.restore();
    c.circle(headX, headY, size * 0.32);
    c.soft(Rgba::hex(0xDDE6F2), 3, 0.5);
    c.circle(headX, headY, size * 0.24);
    c.fill(Palette::sky.darker(0.15));
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7;
        c.circle(headX + std::cos(a) * size * 0.13, headY + std::sin(a) * size * 0.13, size * 0.025);
        c.fill(Palette::ink.withAlpha(0.6));
    }
    c.glint(headX - size * 0.12, headY - size * 0.18, size * 0.1, size * 0.05, 0.6);
}

// The whole closed jar spans cy - h / 2 to cy + h / 2, with the body starting at cy - 0.3 h.
// Without the lid the drawing is shorter: the cream's top edge is at cy - 0.42 h.
void Art::jar(Canvas& c, double cx, double cy, double w, double h, const Rgba& body, const Rgba& cream, bool open) {
    c.roundedRect(cx - w / 2, cy - h * 0.3, w, h * 0.8, w * 0.16);
    c.soft(body, 2.5);
    c.ellipse(cx, cy - h * 0.3, w * 0.46, h * 0.12);
    c.soft(cream, 2, 0.3);
    if (!open) {
        c.roundedRect(cx - w * 0.53, cy - h * 0.5, w * 1.06, h * 0.26, w * 0.1);
        c.soft(body.darker(0.1), 2.5);
    }
    c.roundedRect(cx - w * 0.3, cy + h * 0.02, w * 0.6, h * 0.26, 6);
    c.fill(Rgba(1, 1, 1, 0.75));
    // The mark on the label takes its colour from the cream, so a closed jar still hints at its
    // contents.
    Art::sparkle(c, cx, cy + h * 0.15, h * 0.09, cream.darker(0.2));
    c.glint(cx - w * 0.32, cy + h * 0.05, w * 0.06, h * 0.2, 0.45);
}

void Art::bottle(Canvas& c, double cx, double cy, double w, double h, const Rgba& liquid) {
    c.roundedRect(cx - w * 0.18, cy - h / 2, w * 0.36, h * 0.2, 4);
    c.soft(Palette::white.darker(0.05), 2);
    c.roundedRect(cx - w / 2, cy - h * 0.32, w, h * 0.82, w * 0.25);
    c.soft(liquid.lighter(0.3), 2.5);
    // The liquid is a panel inside the paler body, at a fixed level. For h = 100 the body runs
    // from cy - 32 to cy + 50 and the liquid from cy - 5 to cy + 45.
    c.roundedRect(cx - w * 0.42, cy - h * 0.05, w * 0.84, h * 0.5, w * 0.2);
    c.fill(liquid.withAlpha(0.85));
    c.glint(cx - w * 0.25, cy - h * 0.1, w * 0.08, h * 0.18, 0.5);
}

void Art::lemonSlice(Canvas& c, double cx, double cy, double r) {
    c.circle(cx, cy, r);
    c.soft(Rgba::hex(0xF7D23E), 2.5);
    c.circle(cx, cy, r * 0.86);
    c.fill(Rgba::hex(0xFFF7C2));
    for (int i = 0; i < 8; ++i) {
        // Eight wedges of 45 degrees, each trimmed by 0.06 radians at both sides, so 0.12 radians
        // of pale pith shows between neighbours.
        const double a0 = i * 2 * kPi / 8 + 0.06, a1 = (i + 1) * 2 * kPi / 8 - 0.06;
        cairo_new_path(c.cr());
        // The wedge's point lies 0.1 r out along its middle line, which keeps the points apart at
        // the centre. The arc then draws the first straight side itself, from this point to its
        // start.
        cairo_move_to(c.cr(), cx + std::cos((a0 + a1) / 2) * r * 0.1, cy + std::sin((a0 + a1) / 2) * r * 0.1);
        cairo_arc(c.cr(), cx, cy, r * 0.78, a0, a1);
        cairo_close_path(c.cr());
        c.fill(Rgba::hex(0xFFE36B));
    }
    c.glint(cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.12, 0.5);
}

void Art::eyePad(Canvas& c, double cx, double cy, double rx, double ry, const Rgba& colour) {
    // A crescent gel pad.
    c.save();
    // Only the crescent's own outline: the cut-out ellipse's arc outside the pad stays undrawn.
    c.ellipse(cx, cy, rx + 3, ry + 3);
    c.clip();
    cairo_new_path(c.cr());
    c.ellipse(cx, cy, rx, ry);
    c.ellipse(cx, cy - ry * 0.9, rx * 0.85, ry * 0.75);
    // With even-odd filling, the area inside both ellipses counts twice and becomes a hole, which
    // leaves the crescent. For ry = 40 the cut-out reaches down to cy - 6, so the pad is 46 high
    // at its middle.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.soft(colour, 2.5, 0.4);
    // Ends both the clip and the even-odd rule, so neither affects the glint or later drawings.
    c.restore();
    c.glint(cx - rx * 0.4, cy + ry * 0.35, rx * 0.2, ry * 0.1, 0.6);
}

void Art::polishBottle(Canvas& c, double cx, double cy, double h, const Rgba& colour, bool glitter) {
    const double w = h * 0.55;
    c.roundedRect(cx - w * 0.16, cy - h / 2, w * 0.32, h * 0.42, w * 0.08);
    c.soft(Palette::ink.lighter(0.25), 2);
    c.roundedRect(cx - w / 2, cy - h * 0.1, w, h * 0.6, w * 0.28);
    c.soft(colour, 2.5, 0.35);
    if (glitter) {
        for (int i = 0; i < 9; ++i) {
            // The remainders scatter the sparkles without a random source, so a bottle looks the
            // same on each run. Offsets run from -0.35 w to at most 0.34 w: i = 2 gives 74 % 70 =
            // 4, or -0.31 w. The y offsets stay within 0 to 0.39 h, inside the body.
            const double x = cx - w * 0.35 + (i * 37 % 70) / 100.0 * w;
            const double y = cy + h * 0.0 + (i * 53 % 40) / 100.0 * h;
            sparkle(c, x, y, h * 0.045, Rgba(1, 1, 1, 0.9));
        }
    }
    c.glint(cx - w * 0.25, cy + h * 0.05, w * 0.08, h * 0.14, 0.55);
}

// Stands upright with the point down. It isn't centred on cy: with len = 100 it runs from cy - 40
// to cy + 50.
void Art::pen(Canvas& c, double cx, double cy, double len, const Rgba& colour) {
    const double w = len * 0.14;
    c.roundedRect(cx - w / 2, cy - len * 0.4, w, len * 0.72, w * 0.3);
    c.soft(colour, 2.2);
    c.roundedRect(cx - w / 2, cy - len * 0.4, w, len * 0.16, w * 0.3);
    c.soft(colour.darker(0.2), 2);
    c.polygon({{cx - w / 2, cy + len * 0.32}, {cx + w / 2, cy + len * 0.32}, {cx, cy + len * 0.5}});
    c.soft(Palette::wood.lighter(0.3), 1.8);
    c.polygon({{cx - w * 0.18, cy + len * 0.44}, {cx + w * 0.18, cy + len * 0.44}, {cx, cy + len * 0.5}});
    c.fill(colour);
    c.glint(cx - w * 0.2, cy - len * 0.05, w * 0.1, len * 0.2, 0.45);
}

// Writes the same word four times with ever thinner outlines, so the order matters: each pass
// leaves a rim of the one before. At size 100 the widths are 27, 25, 15 and 4, and the first pass
// is shifted right and down as a shadow.
void Art::logo(Canvas& c, double cx, double cy, double size) {
    // A deep plum outline round a white one: the pink letters stand out on any ground, pink
    // included.
    const Rgba plum = Palette::rose.darker(0.55);
    c.text("Vexorine", cx + size * 0.025, cy + size * 0.05, size, plum, plum, size * 0.27);
    c.text("Vexorine", cx, cy, size, Palette::white, plum, size * 0.25);
    c.text("Vexorine", cx, cy, size, Palette::white, Palette::white, size * 0.15);
    c.text("Vexorine", cx, cy, size, Palette::pink.lighter(0.1), Palette::rose, size * 0.04);
}

// Draws a four-pointed star reaching r from the centre. It begins a new path, so callers must
// paint any pending shape first.
void Art::sparkle(Canvas& c, double cx, double cy, double r, const Rgba& colour) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points are the same spot, 0.12 r from the centre on each axis, which pulls the
    // side sharply inwards and makes the points thin.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    c.fill(colour);
}

void Art::gem(Canvas& c, double cx, double cy, double r, const Rgba& colour, int cut) {
    // The remainder lets callers pass a running index: 5 gives the round cut. A negative
    // remainder, as from -1, falls to the star.
    switch (cut % 4) {
        case 0: c.polygon({{cx - r, cy - r * 0.3}, {cx - r * 0.55, cy - r * 0.8}, {cx + r * 0.55, cy - r * 0.8},
                           {cx + r, cy - r * 0.3}, {cx, cy + r}}); break;
        case 1: c.circle(cx, cy, r); break;
        case 2: c.heart(cx, cy, r * 2.1); break;
        default: c.star(cx, cy, r, r * 0.5, 5); break;
    }
    // The floor of 1.2 takes over below r = 15, so small gems keep a visible edge; at r = 50 the
    // value is 4.
    c.soft(colour, std::fmax(1.2, r * 0.08), 0.45);
    // Facets
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.2);
    cairo_line_to(cr, cx, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.2);
    cairo_close_path(cr);
    c.fill(Rgba(1, 1, 1, 0.25));
    sparkle(c, cx - r * 0.35, cy - r * 0.35, r * 0.35, Rgba(1, 1, 1, 0.9));
}

void Art::paintEgg(Canvas& c, double cx, double cy, double rx, double ry, const Rgba& base, int pattern,
                   const Rgba& accent) {
    c.egg(cx, cy, rx, ry);
    c.soft(base, std::fmax(2, rx * 0.03), 0.3);
    // The egg is traced again because painting used up the first path. As a clip it trims the
    // motif's rectangle, whose corners lie outside the shell.
    c.save();
    c.egg(cx, cy, rx, ry);
    c.clip();
    // The band is the full 2 rx wide and runs from 0.3 ry above the centre to 0.4 ry below it.
    motif(c, pattern, cx - rx, cy - ry * 0.3, rx * 2, ry * 0.7, accent, Palette::white);
    c.restore();
    c.glint(cx - rx * 0.35, cy - ry * 0.45, rx * 0.18, ry * 0.12, 0.5);
}

void Art::motif(Canvas& c, int kind, double x, double y, double w, double h, const Rgba& a, const Rgba& b) {
    // Wraps any kind into 0 to motifCount() - 1. The second step is needed because C++ remainders
    // keep the sign: with a count of 12, -1 becomes -1 + 12 = 11.
    const int k = ((kind % motifCount()) + motifCount()) % motifCount();
    const double cx = x + w / 2, cy = y + h / 2;
    // Round shapes are sized from the shorter side so they keep their form in a wide band: 200 x
    // 40 gives 40.
    const double u = std::fmin(w, h);
    switch (k) {
        case 0:  // zigzag band
        {
            std::vector<Pt> p;
            const int n = 8;
            for (int i = 0; i <= n; ++i) p.push_back({x + w * i / n, cy + ((i % 2) ? -h * 0.2 : h * 0.2)});
            // Goes back from right to left 0.22 h lower, so the two runs close into a ribbon of
            // even height.
            for (int i = n; i >= 0; --i) p.push_back({x + w * i / n, cy + ((i % 2) ? -h * 0.2 : h * 0.2) + h * 0.22});
            c.polygon(p);
            c.fill(a);
            break;
        }
        case 1:  // dots
            for (int i = 0; i < 5; ++i) {
                c.circle(x + w * (0.1 + i * 0.2), cy + ((i % 2) ? h * 0.15 : -h * 0.15), u * 0.1);
                c.fill(i % 2 ? b : a);
            }
            break;
        case 2:  // stripes
            for (int i = 0; i < 3; ++i) {
                c.rect(x, y + h * (0.15 + i * 0.3), w, h * 0.12);
                c.fill(i == 1 ? b : a);
            }
            break;
        case 3:  // hearts
            for (int i = 0; i < 3; ++i) {
                c.heart(x + w * (0.2 + i * 0.3), cy, u * 0.4);
                c.soft(i == 1 ? b : a, 1.5);
            }
            break;
        case 4:  // flowers
            for (int i = 0; i < 3; ++i) {
                c.flower(x + w * (0.2 + i * 0.3), cy, u * 0.22, 5);
                c.soft(a, 1.5);
                c.circle(x + w * (0.2 + i * 0.3), cy, u * 0.07);
                c.fill(Palette::gold);
            }
            break;
        case 5:  // stars
            for (int i = 0; i < 3; ++i) {
                c.softStar(x + w * (0.2 + i * 0.3), cy + (i == 1 ? -h * 0.1 : h * 0.1), u * 0.22, u * 0.1, 5);
                c.soft(i == 1 ? Palette::gold : a, 1.5);
            }
            break;
        case 6:  // waves
        {
            cairo_t* cr = c.cr();
            for (int row = 0; row < 2; ++row) {
                cairo_new_path(cr);
                const double yy = y + h * (0.35 + row * 0.3);
                cairo_move_to(cr, x, yy);
                // Six equal waves, each rising and then dipping about yy. The slope at a wave's
                // end equals the slope at the next one's start, so the line has no kinks.
                for (int i = 0; i < 6; ++i)
                    cairo_curve_to(cr, x + w * (i + 0.25) / 6, yy - h * 0.15, x + w * (i + 0.75) / 6, yy + h * 0.15,
                                   x + w * (i + 1) / 6, yy);
                c.stroke(row ? b : a, u * 0.09);
            }
            break;
        }
        case 7:  // diamonds
            for (int i = 0; i < 4; ++i) {
                const double px = x + w * (0.125 + i * 0.25);
                c.polygon({{px, cy - h * 0.3}, {px + w * 0.1, cy}, {px, cy + h * 0.3}, {px - w * 0.1, cy}});
                c.fill(i % 2 ? b : a);
            }
            break;
        case 8:  // a big bow
            c.polygon({{cx, cy}, {cx - u * 0.45, cy - u * 0.3}, {cx - u * 0.45, cy + u * 0.3}});
            c.polygon({{cx, cy}, {cx + u * 0.45, cy - u * 0.3}, {cx + u * 0.45, cy + u * 0.3}});
            // The two triangles form one path and touch only at the centre, where the knot painted
            // next covers their points.
            c.soft(a, 1.5);
            c.circle(cx, cy, u * 0.12);
            c.soft(b, 1.5);
            break;
        case 9:  // leaves
            for (int i = 0; i < 4; ++i) {
                // Saved and restored for each leaf, or the shifts and turns would add up from one
                // to the next.
                c.save();
                c.translate(x + w * (0.15 + i * 0.23), cy);
                c.rotate(i % 2 ? 35 : -35);
                c.ellipse(0, 0, u * 0.1, u * 0.25);
                c.soft(i % 2 ? Palette::leaf : a, 1.5);
                c.restore();
            }
            break;
        case 10:  // checks
            // Squares where i + j is even are painted: columns 0, 2 and 4 in the upper row with a,
            // and 1, 3 and 5 in the lower row with b.
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 2; ++j)
                    if ((i + j) % 2 == 0) {
                        c.rect(x + w * i / 6, y + h * (0.2 + j * 0.3), w / 6, h * 0.3);
                        c.fill(j ? b : a);
                    }
            break;
        default:  // sun rays
            for (int i = 0; i < 10; ++i) {
                c.save();
                c.translate(cx, cy);
                // Ten rays at 36 degrees make a full turn. The disc painted after the loop hides
                // their inner ends.
                c.rotate(i * 36);
                c.polygon({{-u * 0.05, 0}, {u * 0.05, 0}, {0, -u * 0.48}});
                c.fill(a);
                c.restore();
            }
            c.circle(cx, cy, u * 0.2);
            c.soft(b, 1.5);
            break;
    }
}

}  // namespace assetgen
