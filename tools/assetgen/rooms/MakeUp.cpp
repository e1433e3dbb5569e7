// The makeup room: background, the face layout "makeup.csb" with its canvases, the nine-page
// tray "makeup_ui.csb" and the side panel "makeup_ui2.csb"; tool, canvas and painted pictures.
// A canvas and the pictures painted onto it have the same pixel size.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Girl.h"
#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/rooms/MakeUpParts.h"
#include "tools/assetgen/rooms/MakeUpToolHeads.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace assetgen {

namespace {

using P = MakeUpParts;

// Where the face sits in the 768 x 1024 design window.
constexpr double kFaceX = 384, kFaceY = 610;

// Entry n - 1 belongs to shadow number n. The brush head, the pan in the palette and the painted
// picture read the same entry, so a colour changed here changes in all three together.
const Rgba kShadowColours[P::kShadows] = {Rgba::hex(0xB58CFF), Rgba::hex(0x6EC6FF), Rgba::hex(0xFF8FB8),
                                          Rgba::hex(0x7ED9B5), Rgba::hex(0xFFB347), Rgba::hex(0xC9A0DC)};
// Indexed by n - 1 like the shadows. The blush box lays these out in a ring, and the last entry
// also colours the petals of the flower brush.
const Rgba kBlushColours[P::kBlushes] = {Rgba::hex(0xFF8FAB), Rgba::hex(0xFF7A7A), Rgba::hex(0xFFA07A),
                                         Rgba::hex(0xE0A0FF), Rgba::hex(0xFF6FA8), Rgba::hex(0xFFB0C8)};
// Entry n - 1 colours both the lipstick and the lips picture painted with it, so the tool and its
// result match.
const Rgba kLipColours[P::kLipsticks] = {Rgba::hex(0xE8304F), Rgba::hex(0xFF6FA8), Rgba::hex(0xFF7F50),
                                        Rgba::hex(0xB04DFF), Rgba::hex(0xD81B60), Rgba::hex(0xFF9EC0)};
// Shared by the lash brushes, the lash pictures and the four eyeliner pictures. The eyeliner loop
// counts to a fixed 4, so this table must keep at least four entries even if kLashes shrinks.
const Rgba kLashColours[P::kLashes] = {Rgba::hex(0x2A1830), Rgba::hex(0x6B3E26), Rgba::hex(0x6A3FBF),
                                       Rgba::hex(0x1F5FBF)};

// Draws face pattern n into a w x h box whose top left corner is the origin. Sizes hang on u, the
// shorter side, so one routine serves the 36 x 36 mark on a brush handle, the 40 x 48 one on a tin
// and the full face picture. Numbers without a case of their own get the row of stars under
// default.
void pattern(Canvas& c, int n, double w, double h) {
    const double cx = w / 2, cy = h / 2, u = std::fmin(w, h);
    switch (n) {
        case 1:
            c.heart(cx - u * 0.18, cy + u * 0.05, u * 0.45);
            c.soft(Palette::rose, 2);
            c.heart(cx + u * 0.22, cy - u * 0.15, u * 0.3);
            c.soft(Palette::pink, 2);
            break;
        case 2:
            c.flower(cx, cy, u * 0.36, 6);
            c.soft(Palette::lilac.darker(0.1), 2);
            c.circle(cx, cy, u * 0.11);
            c.soft(Palette::gold, 1.5);
            break;
        case 3:
            c.softStar(cx, cy, u * 0.44, u * 0.2, 5);
            c.soft(Palette::gold, 2.5, 0.45);
            Art::sparkle(c, cx + u * 0.36, cy - u * 0.3, u * 0.12, Palette::white);
            break;
        case 4:
        case 5: {  // butterflies, one each side
            // Patterns 4 and 5 share one shape and differ just in these two wing colours.
            const Rgba top = n == 4 ? Palette::sky.darker(0.1) : Palette::pink.darker(0.05);
            const Rgba low = n == 4 ? Palette::lilac.darker(0.1) : Palette::lemon.darker(0.1);
            // s is -1 and then 1, which mirrors the upper and lower wing about cx. The body comes
            // after the loop so that it covers the inner edges of both pairs.
            for (int s = -1; s <= 1; s += 2) {
                c.ellipse(cx + s * u * 0.2, cy - u * 0.12, u * 0.2, u * 0.24);
                c.soft(top, 2);
                c.ellipse(cx + s * u * 0.16, cy + u * 0.2, u * 0.13, u * 0.15);
                c.soft(low, 2);
            }
            c.roundedRect(cx - u * 0.035, cy - u * 0.3, u * 0.07, u * 0.62, u * 0.035);
            c.fill(Palette::ink);
            break;
        }
        case 6:
            c.heart(cx, cy, u * 0.8);
            c.soft(Palette::red, 2);
            break;
        case 7: {
            // Bands run from the outside in. Their radii are 0.42, 0.34, 0.26 and 0.18 of u, and
            // the step of 0.08 equals the stroke width, so neighbouring bands touch without a gap.
            const Rgba bands[4] = {Palette::red, Palette::gold, Palette::leaf, Palette::blue};
            for (int i = 0; i < 4; ++i) {
                // cairo_arc joins its start to the current point with a straight line, so each
                // band needs a fresh path. With y pointing down, the angles from pi to 2 pi give
                // the upper half of the circle.
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), cx, cy + u * 0.3, u * (0.42 - i * 0.08), M_PI, 2 * M_PI);
                c.stroke(bands[i].lighter(0.2), u * 0.08);
            }
            break;
        }
        case 8:
            for (int i = 0; i < 3; ++i) {
                // The middle star (i == 1) is lifted and the outer two are lowered, which makes a
                // small arch.
                c.softStar(cx - u * 0.25 + i * u * 0.25, cy + (i == 1 ? -u * 0.15 : u * 0.1), u * 0.16, u * 0.07, 5);
                c.soft(i == 1 ? Palette::gold : Palette::orange, 1.5, 0.45);
            }
            break;
        case 9:  // a daisy chain along the chin
            for (int i = 0; i < 5; ++i) {
                // The centres lie at 0.12, 0.31, 0.5, 0.69 and 0.88 of the width, even about the
                // middle. Spacing follows w while flower size follows u, so a wide, low box
                // spreads the chain without swelling the flowers.
                const double x = w * (0.12 + i * 0.19), y = cy + std::sin(i * 1.3) * h * 0.12;
                Scenery::daisy(c, x, y, u * 0.22, i % 2 ? Palette::white : Palette::lemon);
            }
            break;
        case 10:
            Art::paintEgg(c, cx, cy, u * 0.3, u * 0.4, Palette::sky, 1, Palette::rose);
            break;
        case 11:
            for (int s = -1; s <= 1; s += 2) {
                c.ellipse(cx + s * u * 0.12, cy - u * 0.22, u * 0.08, u * 0.22);
                c.soft(Palette::white, 2);
                c.ellipse(cx + s * u * 0.12, cy - u * 0.2, u * 0.035, u * 0.14);
                c.fill(Palette::pink);
            }
            c.circle(cx, cy + u * 0.15, u * 0.22);
            c.soft(Palette::white, 2);
            // Both eyes go into one path, and the single fill below paints them together.
            c.circle(cx - u * 0.08, cy + u * 0.12, u * 0.03);
            c.circle(cx + u * 0.08, cy + u * 0.12, u * 0.03);
            c.fill(Palette::ink);
            break;
        default:
            for (int i = 0; i < 7; ++i) {
                // Odd stars rise by 0.15 h and even ones drop by 0.12 h, a zigzag from 0.1 to 0.88
                // of the width.
                const double x = w * (0.1 + i * 0.13), y = cy + ((i % 2) ? -h * 0.15 : h * 0.12);
                c.softStar(x, y, u * 0.13, u * 0.06, 5);
                c.fill(Palette::item(i, 7, 0.7, 1));
            }
            break;
    }
}

// Tool pictures: brushes and lipsticks stand with their working end at the top, each head where
// the room paints (MakeUpToolHeads.h).
constexpr double kBrushLength = 196 - kMakeUpBrushTop;

// Takes n from 1, as the picture names do. The brush stands on x = 35, the middle of its 70 wide
// picture, and kBrushLength is 196 less the top, so moving the top leaves the foot at y = 196.
void lashBrush(Canvas& c, int n) {
    Art::brush(c, 35, kMakeUpBrushTop, kBrushLength, 26, Palette::item(n + 4, 8, 0.5, 0.95), kLashColours[n - 1],
               false, kLashBristles);
}

// A blush brush whose head is a flower on a stem curving up and out to the left: it is dabbed
// with the flower.
void flowerBrush(Canvas& c, const Rgba& col, const Rgba& stem) {
    // The flower is built round the head position in the tool head table, so the place that paints
    // and the drawn flower stay together when the table changes. The same entry gives the size of
    // the picture in addTools.
    const MakeUpToolHead& head = makeUpToolHead("blush_brush6");
    const double fx = head.x, fy = head.y, w = head.width, h = head.height;
    c.groundShadow(w * 0.5, h - 4, 20, 4, 0.25);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), w * 0.5 + 4, h - 12);
    // The stem ends just below and right of the flower's centre. Petals and heart are drawn later
    // and hide that end.
    cairo_curve_to(c.cr(), w * 0.5 + 10, h - 40, fx + 30, fy + 40, fx + 6, fy + 14);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    c.stroke(stem.darker(0.2), 11);
    // The line cap stays in the cairo state until it is set again, so the round cap used for the
    // stem is put back before anything else is stroked.
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_BUTT);
    c.ellipse(w * 0.5 + 24, h - 40, 14, 6);
    c.soft(Palette::item(2, 6, 0.45, 0.8), 1.5);
    for (int k = 0; k < 6; ++k) {
        // Six petals stand 60 degrees apart, turned by 0.3 radians so that none points straight
        // sideways. Each reaches 16 + 15 = 31 pixels from the centre, before its outline.
        const double a = k * M_PI / 3 + 0.3;
        // (Petals close enough round the head that the flower stays inside the picture.)
        c.circle(fx + std::cos(a) * 16, fy + std::sin(a) * 16, 15);
        c.soft(col, 2, 0.35);
    }
    c.circle(fx, fy, 13);
    c.soft(Palette::gold.lighter(0.25), 2);
    Art::sparkle(c, fx - 4, fy - 4, 5, Rgba(1, 1, 1, 0.9));
}

// Eye centres in the eye group and the half sizes of the eyes (as the girl's eyes are drawn).
constexpr double kLinerEyeX[2] = {78, 222}, kLinerEyeY = 82, kLinerRx = 50, kLinerRy = 58;

// A thick liner hugging both upper lids, flicked up into a wing at the outer corners.
void pencilLiner(Canvas& c, const Rgba& col) {
    // Side 0 is the left eye in the picture and side 1 the right one. dir points from the eye to
    // its outer corner, so the same numbers serve both.
    for (int side = 0; side < 2; ++side) {
        const double cx = kLinerEyeX[side], dir = side ? 1 : -1;
        cairo_new_path(c.cr());
        // The unit arc is laid down under a scaled matrix, which turns it into an ellipse 4 pixels
        // outside the eye. The matrix is restored before the stroke: cairo keeps the finished
        // path, and the line gets an even width of 10 instead of a stretched one.
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, kLinerEyeY);
        cairo_scale(c.cr(), kLinerRx + 4, kLinerRy + 4);
        cairo_arc(c.cr(), 0, 0, 1, M_PI * 1.06, M_PI * 1.94);
        cairo_restore(c.cr());
        c.stroke(col, 10);
        // The wing: from the outer corner of the lid, out and up.
        const double a = side ? M_PI * 1.94 : M_PI * 1.06;
        // This is the outer end of the arc above, found from the same angle and radii, so a change
        // to the arc must be made here too. For the left eye it comes to about (25, 70).
        const double ox = cx + std::cos(a) * (kLinerRx + 4), oy = kLinerEyeY + std::sin(a) * (kLinerRy + 4);
        // The short side of the triangle sits across the end of the lid line, and its tip lies 18
        // pixels outwards and 20 up.
        c.polygon({{ox, oy - 6}, {ox + dir * 18, oy - 20}, {ox, oy + 6}});
        c.fill(col);
    }
}

// Full, bold brows: thick at the inner end, tapering out, a clear change from her own.
void pencilBrows(Canvas& c, const Rgba& col) {
    for (int side = 0; side < 2; ++side) {
        // dir points outwards again, so cx - dir * 44 is the inner end. The inner ends fall at x =
        // 122 and 178, leaving 56 pixels between the brows.
        const double cx = kLinerEyeX[side], cy = 42, dir = side ? 1 : -1;
        // The first five points follow the upper edge from the inner to the outer end, and the
        // last three come back along the underside. The brow is about 20 pixels thick near the
        // inner end, 16 in the middle and 12 further out.
        c.smooth({{cx - dir * 44, cy + 16}, {cx - dir * 30, cy - 4}, {cx, cy - 14}, {cx + dir * 30, cy - 10},
                  {cx + dir * 50, cy + 6}, {cx + dir * 28, cy + 2}, {cx, cy + 2}, {cx - dir * 30, cy + 16}});
        c.soft(col, 2, 0.25);
    }
}

// Registers the tool and box pictures of the tray. Each is given by file name, size and a drawing
// function, and trayLayout refers to them by those names, so a rename has to be made in both. The
// lambdas copy n and the colour and do not lean on loop variables.
void addTools(AssetPack& pack) {
    for (int n = 1; n <= P::kLashes; ++n)
        pack.picture(format("browbrush%d_makeup.png", n), 70, 200, [n](Canvas& c) { lashBrush(c, n); });
    pack.picture("browbrushtong_makeup.png", 150, 130, [](Canvas& c) {
        // A mascara cup: a round pot with a lash on its label.
        c.groundShadow(75, 122, 60, 8, 0.25);
        c.roundedRect(18, 30, 114, 92, 26);
        c.soft(Palette::lilac, 3);
        c.ellipse(75, 32, 56, 14);
        c.soft(Palette::lilac.darker(0.2), 2.5);
        cairo_new_path(c.cr());
        // With y down, angles between 0.2 and pi - 0.2 bend below the centre, which gives a closed
        // lid. The five lashes start on that curve at radius 26 and end at 38.
        cairo_arc(c.cr(), 75, 60, 26, 0.2, M_PI - 0.2);
        c.stroke(Palette::ink, 5);
        for (int i = 0; i < 5; ++i) {
            const double a = 0.5 + i * 0.5;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 75 + std::cos(a) * 26, 60 + std::sin(a) * 26);
            cairo_line_to(c.cr(), 75 + std::cos(a) * 38, 60 + std::sin(a) * 38);
            c.stroke(Palette::ink, 3.5);
        }
    });
    for (int n = 1; n <= P::kShadows; ++n) {
        const Rgba col = kShadowColours[n - 1];
        pack.picture(format("eye_shadow_brush%d_makeup.png", n), 70, 200, [col, n](Canvas& c) {
            Art::brush(c, 35, kMakeUpBrushTop, kBrushLength, 30, Palette::item(n, 6, 0.35, 1).darker(0.05), col, true,
                       kShadowBristles);
        });
    }
    pack.picture("eye_shadow_box_makeup.png", 170, 130, [](Canvas& c) {
        // An open palette with six pans.
        c.groundShadow(85, 122, 76, 8, 0.25);
        c.roundedRect(8, 22, 154, 100, 20);
        c.soft(Palette::ink.lighter(0.55), 3);
        for (int i = 0; i < P::kShadows; ++i) {
            // Three pans to a row: i = 4 lands in column 1 of row 1, at (85, 94). The tin holds
            // two rows; a seventh colour would land at y = 138, below the picture.
            const double x = 36 + (i % 3) * 49, y = 50 + (i / 3) * 44;
            c.circle(x, y, 19);
            c.soft(kShadowColours[i], 2, 0.4);
        }
    });
    for (int n = 1; n <= P::kBlushes; ++n) {
        const Rgba col = kBlushColours[n - 1];
        // The flower brush takes its picture size from the tool head table, because flowerBrush
        // places its parts by that same width and height. The plain blush brushes below use a
        // fixed 80 x 200.
        if (n >= 6) {
            pack.picture(format("blush_brush%d_makeup.png", n), makeUpToolHead("blush_brush6").width,
                         makeUpToolHead("blush_brush6").height,
                         [col, n](Canvas& c) { flowerBrush(c, col, Palette::item(n + 2, 6, 0.3, 1)); });
            continue;
        }
        pack.picture(format("blush_brush%d_makeup.png", n), 80, 200, [col, n](Canvas& c) {
            Art::brush(c, 40, kMakeUpBrushTop, kBrushLength, 40, Palette::item(n + 2, 6, 0.3, 1), col, true,
                       kBlushBristles);
        });
    }
    pack.picture("blush_box_makeup.png", 160, 130, [](Canvas& c) {
        c.groundShadow(80, 122, 70, 8, 0.25);
        c.circle(80, 68, 56);
        c.soft(Palette::gold.lighter(0.3), 3);
        for (int i = 0; i < P::kBlushes; ++i) {
            // Steps of 60 degrees close the ring with exactly six pans. Their centres are 28 apart
            // with a radius of 16, so neighbours overlap a little, and the white disc drawn last
            // covers the middle.
            const double a = i * M_PI / 3;
            c.circle(80 + std::cos(a) * 28, 68 + std::sin(a) * 28, 16);
            c.soft(kBlushColours[i], 2, 0.4);
        }
        c.circle(80, 68, 13);
        c.soft(Palette::white, 2);
    });
    for (int n = 1; n <= P::kLipsticks; ++n) {
        const Rgba col = kLipColours[n - 1];
        pack.picture(format("lipstick%d_makeup.png", n), 70, 180, [col, n](Canvas& c) {
            c.groundShadow(35, 172, 28, 6, 0.25);
            Art::lipstick(c, 35, kLipstickTop, kLipstickHeight, 46, col, Palette::item(n + 1, 6, 0.4, 1));
        });
    }
    for (int n = 1; n <= P::kPatterns; ++n) {
        pack.picture(format("huawen_brush%d_makeup.png", n), 70, 200, [n](Canvas& c) {
            Art::brush(c, 35, kMakeUpBrushTop, kBrushLength, 24, Palette::item(n, 12, 0.55, 0.95),
                       Palette::item(n + 6, 12, 0.8, 0.95), false, kPatternBristles);
            // The pattern it paints, on the handle.
            c.save();
            // The 36 wide box runs from x = 17 to 53 and is therefore centred on the handle at x =
            // 35.
            c.translate(17, 120);
            pattern(c, n, 36, 36);
            c.restore();
        });
    }
    for (int k = 0; k < 4; ++k) {
        // First pattern of each tin: 1, 4, 7 and 10. The number goes into the file name, and
        // trayLayout works it out by the same formula, so the two must stay alike.
        const int first = 3 * k + 1;
        pack.picture(format("huawen_box%d_makeup.png", first), 160, 130, [first](Canvas& c) {
            // A face-paint tin showing its three patterns.
            c.groundShadow(80, 122, 70, 8, 0.25);
            c.roundedRect(10, 24, 140, 98, 22);
            c.soft(Palette::sky.lighter(0.2), 3);
            for (int i = 0; i < 3; ++i) {
                c.save();
                // The three boxes start at x = 18, 62 and 106. Each is 40 wide, which leaves gaps
                // of 4 and keeps them within the tin, whose right side is at 150.
                c.translate(18 + i * 44, 46);
                pattern(c, first + i, 40, 48);
                c.restore();
            }
        });
    }
    pack.picture("eyebox_makeup.png", 160, 140, [](Canvas& c) {
        // Coloured contact-lens case: two eyes looking out of a box.
        c.groundShadow(80, 132, 70, 8, 0.25);
        c.roundedRect(10, 30, 140, 100, 24);
        c.soft(Palette::teal.lighter(0.3), 3);
        for (int i = 0; i < 2; ++i) {
            c.circle(50 + i * 60, 80, 26);
            c.soft(Palette::white, 2.5, 0);
            c.circle(50 + i * 60, 84, 16);
            c.fill(i ? Palette::blue : Palette::leaf);
            c.circle(50 + i * 60, 85, 7);
            c.fill(Palette::ink);
            c.circle(44 + i * 60, 78, 4);
            c.fill(Palette::white);
        }
    });
    pack.picture("hairbox_makeup.png", 160, 150, [](Canvas& c) {
        c.groundShadow(80, 142, 70, 8, 0.25);
        c.roundedRect(10, 40, 140, 100, 24);
        c.soft(Palette::pink, 3);
        c.save();
        // Lifts the hair icon by 10 pixels on the box; the save and restore around it keep the
        // shift from reaching later drawing.
        c.translate(0, -10);
        MakeUpParts::hairIcon(c, 2, 110);
        c.restore();
    });
    pack.picture("earring_box_makeup.png", 160, 140, [](Canvas& c) {
        c.groundShadow(80, 132, 70, 8, 0.25);
        c.roundedRect(10, 30, 140, 100, 24);
        c.soft(Palette::violet.lighter(0.35), 3);
        c.roundedRect(22, 42, 116, 76, 14);
        c.fill(Palette::rose.lighter(0.5));
        for (int i = 0; i < 2; ++i) {
            c.circle(58 + i * 44, 62, 5);
            c.fill(Palette::gold);
            Art::gem(c, 58 + i * 44, 86, 15, Palette::item(i * 3, 6, 0.8, 1), i);
        }
    });
    pack.picture("necklace_box_makeup.png", 160, 140, [](Canvas& c) {
        c.groundShadow(80, 132, 70, 8, 0.25);
        c.roundedRect(10, 30, 140, 100, 24);
        c.soft(Palette::gold.lighter(0.2), 3);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 36, 50);
        cairo_curve_to(c.cr(), 46, 112, 114, 112, 124, 50);
        c.stroke(Palette::white, 5);
        c.heart(80, 104, 30);
        c.soft(Palette::rose, 2);
    });
    pack.picture("eyeliner_bottle_makeup.png", 80, 140, [](Canvas& c) {
        c.groundShadow(40, 132, 32, 6, 0.25);
        Art::bottle(c, 40, 74, 60, 120, Palette::ink.lighter(0.2));
    });
    // Pencils stand with their point up, like the brushes.
    auto pencil = [](Canvas& c, const Rgba& col) {
        c.save();
        // Half a turn about (30, 100), the centre of the 60 x 200 picture: move the centre to the
        // origin, turn, move back. The top and bottom ends change places while the pencil stays on
        // its axis.
        c.translate(30, 100);
        c.rotate(180);
        c.translate(-30, -100);
        Art::pen(c, 30, 100, 190, col);
        c.restore();
    };
    // pencil is a local of addTools, so it is captured by copy and the drawing function does not
    // refer back to this stack frame.
    pack.picture("eyeliner_pencil1_makeup.png", 60, 200, [pencil](Canvas& c) { pencil(c, Palette::ink.lighter(0.15)); });
    pack.picture("eyebrow_pencil1_makeup.png", 60, 200, [pencil](Canvas& c) { pencil(c, Rgba::hex(0x8A5A3C)); });
    pack.picture("haimian.png", 150, 110, [](Canvas& c) {
        c.groundShadow(75, 100, 62, 8, 0.25);
        Art::sponge(c, 75, 54, 130, 84, Rgba::hex(0xFFE27A));
    });
    pack.picture("tray_makeup.png", 768, 270, [](Canvas& c) {
        // A vanity shelf: soft wood with a pink runner.
        c.roundedRect(-20, 30, 808, 260, 40);
        c.soft(Palette::wood.lighter(0.35), 4, 0.3);
        c.roundedRect(-20, 30, 808, 40, 20);
        c.soft(Palette::rose.lighter(0.3), 3);
        // Sixteen scallops 48 apart fill the 768 pixels exactly, with half a step left at each
        // end.
        for (int i = 0; i < 16; ++i) {
            c.circle(24 + i * 48, 70, 12);
            c.fill(Palette::rose.lighter(0.3));
        }
    });
}

// Registers the empty canvases and the pictures painted onto them. An empty drawing function means
// that a canvas contributes just its size, which has to agree with both its painted pictures and
// its node in faceLayout.
void addCanvases(AssetPack& pack) {
    const int fw = Girl::kFaceW, fh = Girl::kFaceH;
    for (const char* blank : {"blush_kongbai.png", "eye_shadow_kongbai.png"}) pack.picture(blank, fw, fh, [](Canvas&) {});
    // The eyeliner canvas lies in the eye group, over the eyes (and goes with the eye picture).
    pack.picture("eyeliner_kongbai.png", Girl::kEyesW, Girl::kEyesH, [](Canvas&) {});
    for (int n = 1; n <= P::kBlushes; ++n) {
        const Rgba col = kBlushColours[n - 1];
        pack.picture(format("blush%d.png", n), fw, fh, [col, n](Canvas& c) { Girl::blush(c, col, n - 1); });
    }
    for (int n = 1; n <= P::kShadows; ++n) {
        const Rgba col = kShadowColours[n - 1];
        pack.picture(format("eye_shadow%d.png", n), fw, fh, [col, n](Canvas& c) { Girl::eyeShadow(c, col, n % 2 == 0); });
    }
    // Pencils: a winged liner along the upper lids (eye-group space), bold full brows.
    for (int n = 1; n <= 4; ++n) {
        const Rgba col = kLashColours[n - 1];
        pack.picture(format("eyeliner%d.png", n), Girl::kEyesW, Girl::kEyesH, [col](Canvas& c) { pencilLiner(c, col); });
        // List cells of the eyeliner list (no box opens it, but the game names them).
        pack.picture(format("_eyeliner%d.png", n), 120, 120, [col](Canvas& c) {
            c.roundedRect(5, 5, 110, 110, 24);
            c.soft(Palette::white, 3, 0);
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 20, 70);
            cairo_curve_to(c.cr(), 45, 50, 75, 50, 92, 62);
            cairo_line_to(c.cr(), 104, 44);
            c.stroke(col, 9);
        });
        // Brow colours come from hair colours 2, 4, 6 and 8, darkened, and not from the liner
        // table.
        pack.picture(format("eyebrow%d.png", n), Girl::kBrowsW, Girl::kBrowsH,
                     [n](Canvas& c) { pencilBrows(c, Girl::hairColour(n * 2).darker(0.45)); });
    }
    // The brow_kongbai canvas and the brow pictures below carry the lashes and have the size of
    // the eye group. The eyebrows themselves are the eyebrow pictures above, in the brow size.
    pack.picture("brow_kongbai.png", Girl::kEyesW, Girl::kEyesH, [](Canvas&) {});
    for (int n = 1; n <= P::kLashes; ++n) {
        const Rgba col = kLashColours[n - 1];
        pack.picture(format("brow%d.png", n), Girl::kEyesW, Girl::kEyesH, [col, n](Canvas& c) { Girl::lashes(c, n, col); });
    }
    for (int n = 1; n <= P::kLipsticks; ++n) {
        const Rgba col = kLipColours[n - 1];
        pack.picture(format("mouth%d.png", n), Girl::kMouthW, Girl::kMouthH,
                     [col, n](Canvas& c) { Girl::lips(c, col, n % 2 == 1, true); });
    }
    for (int n = 1; n <= P::kPatterns; ++n) {
        // patternBox gives the size of the canvas and of the painted picture here, and their place
        // on the face in faceLayout, so moving or resizing a pattern needs a change in that one
        // function.
        const auto b = P::patternBox(n);
        pack.picture(format("quyu_huawen%d_makeup.png", n), b.w, b.h, [](Canvas&) {});
        pack.picture(format("huawen%d_makeup.png", n), b.w, b.h, [n, b](Canvas& c) { pattern(c, n, b.w, b.h); });
    }
}

// Builds the face from back to front: shoulders, necklace, face with its children, then hair and
// earrings. Later siblings lie over earlier ones, so the order of the add calls matters.
LNode faceLayout() {
    LNode root = LNode::node("center");
    // Shoulders under the face, their top at the chin line.
    root.add(LNode::sprite("shenti_makeup", "shenti_makeup.png")
                 .at(kFaceX, kFaceY + Girl::kFaceH / 2.0 - 440 - 180));
    // Centre of the hair picture, worked out from its offset to the face. Necklace, hair and
    // earrings share this point, so their pictures can be drawn in one common frame and line up.
    const double hx = kFaceX, hy = kFaceY + Girl::offsetY(-Girl::kHairFaceY, Girl::kHairH);
    root.add(LNode::sprite("necklace", "touming.png").at(hx, hy));
    // face refers to the node held inside root. Its children are added before the next root.add,
    // and those of eyes before the next face.add; keep that order, since a further add to the
    // parent may move the stored nodes.
    LNode& face = root.add(LNode::sprite("face_kongbai_makeup", "face_kongbai_makeup.png").at(kFaceX, kFaceY));
    const int fw = Girl::kFaceW, fh = Girl::kFaceH;
    face.add(P::inFace("blush_kongbai", "blush_kongbai.png", 0, 0, fw, fh));
    face.add(P::inFace("eye_shadow_kongbai", "eye_shadow_kongbai.png", 0, 0, fw, fh));
    for (int n = 1; n <= P::kPatterns; ++n) {
        const auto b = P::patternBox(n);
        // The empty pattern canvases go in below mouth, brows and eyes. The finished patterns are
        // added further down in the same boxes, above those features, and start hidden.
        face.add(P::inFace(format("quyu_huawen%d_makeup", n), format("quyu_huawen%d_makeup.png", n), b.x, b.y, b.w, b.h));
    }
    face.add(P::inFace("mouth_makeup", "mouth_makeup.png", Girl::kMouthX, Girl::kMouthY, Girl::kMouthW, Girl::kMouthH));
    face.add(P::inFace("brow_makeup", "brow_makeup.png", Girl::kBrowsX, Girl::kBrowsY, Girl::kBrowsW, Girl::kBrowsH));
    LNode& eyes = face.add(P::inFace("eye_kongbai", "eye_kongbai.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    // The three layers of the eye group have its full size, so each is placed at half its width
    // and height to cover it exactly.
    eyes.add(LNode::sprite("eye_makeup", "eye1.png").at(Girl::kEyesW / 2.0, Girl::kEyesH / 2.0));
    eyes.add(LNode::sprite("eyeliner_kongbai", "eyeliner_kongbai.png").at(Girl::kEyesW / 2.0, Girl::kEyesH / 2.0));
    eyes.add(LNode::sprite("brow_kongbai", "brow_kongbai.png").at(Girl::kEyesW / 2.0, Girl::kEyesH / 2.0));
    for (int n = 1; n <= P::kPatterns; ++n) {
        const auto b = P::patternBox(n);
        face.add(P::inFace(format("huawen%d_makeup", n), format("huawen%d_makeup.png", n), b.x, b.y, b.w, b.h).hidden());
    }
    // Has the same box as the eye group and is added after it, so it covers the eyes while it is
    // visible.
    face.add(P::inFace("biyan1_makeup", "biyan1_makeup.png", Girl::kEyesX, Girl::kEyesY, Girl::kEyesW, Girl::kEyesH));
    root.add(LNode::sprite("chushihair_makeup", "chushihair_makeup.png").at(hx, hy));
    // Starts with the same touming.png as the necklace and the earrings, so the node is in place
    // before a style is chosen.
    root.add(LNode::sprite("hair1_makeup", "touming.png").at(hx, hy));
    root.add(LNode::sprite("earring", "touming.png").at(hx, hy));
    root.add(LNode::sprite("haimian", "haimian.png").at(96, 520).hidden());
    return root;
}

LNode trayLayout() {
    LNode root = LNode::node("bottom");
    root.add(LNode::sprite("tray_makeup", "tray_makeup.png").at(384, 135));
    LNode& pages = root.add(LNode::node("page", 768, 260));
    // The pages stand side by side, one window width apart: page 1 at x = 0, page 9 at 6144.
    // Positions on a page are therefore counted from its own left edge.
    for (int i = 0; i < 9; ++i) pages.add(LNode::node(format("page%d", i + 1), 768, 260).at(768.0 * i, 0));
    std::vector<LNode*> p;
    // The pointers are taken once the nine pages exist. Adding another page after this could move
    // the nodes and leave the pointers dangling; adding children to a page does not move the page
    // itself.
    for (auto& page : pages.children) p.push_back(&page);
    // 1: eye colours and lashes
    p[0]->add(LNode::sprite("eyebox_makeup", "eyebox_makeup.png").at(110, 120));
    p[0]->add(LNode::sprite("browbrushtong1", "browbrushtong_makeup.png").at(280, 95));
    for (int n = 1; n <= P::kLashes; ++n) addTrayTool(*p[0], format("browbrush%d", n), format("browbrush%d_makeup.png", n), 390 + (n - 1) * 95, 130);
    // 2..5: three face-pattern brushes each, with their tin
    for (int k = 0; k < 4; ++k) {
        const int first = 3 * k + 1;
        // k counts from 0 while these tins sit on pages 2 to 5, hence p[1 + k].
        p[1 + k]->add(LNode::sprite(format("huawen_box%d", first), format("huawen_box%d_makeup.png", first)).at(150, 100));
        for (int i = 0; i < 3; ++i) {
            const int n = first + i;
            // Node names leave out the _makeup ending that the file names carry. The three brushes
            // stand at x = 330, 460 and 590.
            addTrayTool(*p[1 + k], format("huawen_brush%d", n), format("huawen_brush%d_makeup.png", n), 330 + i * 130, 130);
        }
    }
    // 6: eye shadow
    p[5]->add(LNode::sprite("eye_shadow_box", "eye_shadow_box_makeup.png").at(105, 100));
    // Steps of 88 put six brushes between x = 240 and 680, to the right of the palette.
    for (int n = 1; n <= P::kShadows; ++n)
        addTrayTool(*p[5], format("eye_shadow_brush%d", n), format("eye_shadow_brush%d_makeup.png", n), 240 + (n - 1) * 88, 130);
    // 7: blush
    p[6]->add(LNode::sprite("blush_box", "blush_box_makeup.png").at(100, 100));
    for (int n = 1; n <= P::kBlushes; ++n)
        addTrayTool(*p[6], format("blush_brush%d", n), format("blush_brush%d_makeup.png", n), 240 + (n - 1) * 88, 130);
    // 8: lipsticks
    for (int n = 1; n <= P::kLipsticks; ++n)
        addTrayTool(*p[7], format("lipstick%d", n), format("lipstick%d_makeup.png", n), 120 + (n - 1) * 106, 120);
    // 9: hair and jewellery lists, eyeliner and brow pencils
    p[8]->add(LNode::sprite("hairbox_makeup", "hairbox_makeup.png").at(88, 110).scale(0.85));
    p[8]->add(LNode::sprite("earring_box_makeup", "earring_box_makeup.png").at(226, 105).scale(0.85));
    p[8]->add(LNode::sprite("necklace_box_makeup", "necklace_box_makeup.png").at(364, 105).scale(0.85));
    p[8]->add(LNode::sprite("eyeliner_bottle1", "eyeliner_bottle_makeup.png").at(480, 100));
    addTrayTool(*p[8], "eyeliner_pencil1", "eyeliner_pencil1_makeup.png", 580, 130);
    addTrayTool(*p[8], "eyebrow_pencil1", "eyebrow_pencil1_makeup.png", 680, 130);
    return root;
}

}  // namespace

// Entry point of the room: adds the pictures first and then the layouts that name them. The
// layouts find pictures by file name, so the names in both places must match letter for letter.
void addMakeUp(AssetPack& pack) {
    MakeUpParts::addGirlPictures(pack);
    addTools(pack);
    addCanvases(pack);

    pack.picture("bg_makeup.png", 768, 1024, [](Canvas& c) {
        Scenery::wallpaper(c, 0, 0, 768, 1024, Palette::blush, 2);
        // A big round mirror with bulbs behind the girl.
        c.circle(384, 430, 330);
        c.soft(Palette::gold.lighter(0.35), 5, 0.4);
        // Laid over the gold disc of radius 330, the glass leaves a rim 30 pixels wide.
        c.circle(384, 430, 300);
        c.radial(330, 360, 20, 320, {{0, Palette::sky.lighter(0.7)}, {1, Palette::sky.lighter(0.2)}});
        for (int i = 0; i < 14; ++i) {
            // Dividing by 13.0 puts the first of the 14 bulbs at pi and the last at 2 pi, so both
            // ends of the upper half circle get one. Whole number division would pile nearly all
            // of them onto the first spot. Radius 318 keeps them on the rim.
            const double a = M_PI * (1.0 + i / 13.0);
            c.circle(384 + std::cos(a) * 318, 430 + std::sin(a) * 318, 15);
            c.soft(Palette::lemon, 2, 0.6);
        }
        c.glint(250, 260, 60, 24, 0.5);
        // Deep plum velvet: pink and pastel hair stand out against it.
        Scenery::curtain(c, 0, 0, 130, 700, Rgba::hex(0x9A3F86), true);
        Scenery::curtain(c, 638, 0, 130, 700, Rgba::hex(0x9A3F86), false);
        // The two positions mirror each other: the left band shows from 0 to 74 and the right one
        // from 694 to 768, each running 8 pixels out of the picture.
        for (double x : {-8.0, 694.0}) {  // gold tie-backs round the narrow waist of each curtain
            c.roundedRect(x, 446, 82, 20, 10);
            c.soft(Palette::gold, 2.5, 0.5);
        }
        Scenery::bunting(c, -10, 20, 778, 20, 60, 10);
        // The vanity she sits at: on a tall screen it fills what showed of her cape.
        Scenery::vanity(c, 612, Palette::wood.lighter(0.2), false);
    });
    addBackdrop(pack, "bg_makeup.csb", "bg_makeup.png");
    addLayout(pack, "makeup.csb", faceLayout);
    addLayout(pack, "makeup_ui.csb", trayLayout);

    pack.picture("jiazi_makeup.png", 210, 820, [](Canvas& c) {
        // The side panel: a soft rounded shelf the list scrolls in.
        // Whole within the picture: the panel's right edge shows on every window shape.
        c.roundedRect(8, 8, 194, 804, 40);
        c.soft(Palette::white.withAlpha(0.92), 4, 0);
        c.roundedRect(20, 20, 170, 780, 30);
        c.stroke(Palette::pink, 5);
        // Eight hearts 100 apart, from y = 60 to 760, run down the left edge within the panel's 8
        // to 812.
        for (int i = 0; i < 8; ++i) {
            c.heart(30, 60 + i * 100, 16);
            c.fill(Palette::pink.withAlpha(0.6));
        }
    });
    addLayout(pack, "makeup_ui2.csb", [] {
        LNode root = LNode::node("right_center");
        // Sprites are placed by their centre, so the 210 wide panel covers x = 558 to 768 and ends
        // flush with the design window.
        root.add(LNode::sprite("jiazi_makeup", "jiazi_makeup.png").at(663, 540));
        // A plain node is placed by its lower left corner. This one covers y = 170 to 910, which
        // keeps it 40 pixels inside the panel picture (130 to 950) at top and bottom.
        root.add(LNode::node("quyu_zhuomian2_makeup", 170, 740).at(583, 170));
        return root;
    });
}

}  // namespace assetgen
