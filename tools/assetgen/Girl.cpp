#include "tools/assetgen/Girl.h"

#include <cmath>
#include <functional>

#include "tools/assetgen/Art.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Eye centres in face space.
constexpr double kEyeLX = 148, kEyeRX = 292, kEyeY = 287;
// Radii of the white of the eye. The lid lines, lashes and eye shadow are sized from these too, so
// a change here moves them together.
constexpr double kEyeRx = 50, kEyeRy = 58;
// Shared by the natural cheeks in face and by blush, so make-up lands on the rosy spot. Both
// cheeks lie 112 px from the middle line, x = 220.
constexpr double kCheekLX = 108, kCheekRX = 332, kCheekY = 360;

const Rgba kLine = Rgba::hex(0x5A3445);
}

const Rgba Girl::kSkinEdge = Palette::skin.darker(0.5).withAlpha(0.85);  // namespace

// Lays down the outline without painting it, so the caller decides between fill, stroke and erase.
// The points mirror about x = 220 (322 pairs with 118, 410 with 30) and run from y = 24 to the
// chin at 460. The offset lets hair cut the same shape out of its own box.
void Girl::facePath(Canvas& c, double dx, double dy) {
    c.smooth({{220 + dx, 24 + dy}, {322 + dx, 40 + dy}, {392 + dx, 112 + dy}, {410 + dx, 230 + dy},
              {398 + dx, 330 + dy}, {350 + dx, 412 + dy}, {278 + dx, 452 + dy}, {220 + dx, 460 + dy},
              {162 + dx, 452 + dy}, {90 + dx, 412 + dy}, {42 + dx, 330 + dy}, {30 + dx, 230 + dy},
              {48 + dx, 112 + dy}, {118 + dx, 40 + dy}});
}

void Girl::neck(Canvas& c) {
    // The top of her neck runs up under the chin, so the head never floats over the shoulders,
    // and leaves the picture at its bottom edge exactly as wide as the shoulders' neck goes on.
    const double cx = kFaceW / 2.0, half = kNeckHalfW;
    auto side = [&](int s) {
        cairo_move_to(c.cr(), cx + s * (half - 2), 380);
        cairo_curve_to(c.cr(), cx + s * half, 410, cx + s * half, 430, cx + s * half, 450);
        cairo_line_to(c.cr(), cx + s * half, kFaceH + 4);
    };
    cairo_new_path(c.cr());
    side(-1);
    cairo_line_to(c.cr(), cx + half, kFaceH + 4);
    cairo_line_to(c.cr(), cx + half, 450);
    cairo_curve_to(c.cr(), cx + half, 430, cx + half, 410, cx + half - 2, 380);
    cairo_close_path(c.cr());
    c.fill(Palette::skin);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(c.cr());
        side(s);
        c.stroke(kSkinEdge, kNeckLine);
    }
    // The chin's soft shadow on the neck: the face drawn next covers its top half.
    c.save();
    c.rect(cx - half, 400, half * 2, kFaceH - 400);
    c.clip();
    c.ellipse(cx, 452, half + 10, 26);
    c.radial(cx, 446, 4, half + 12, {{0, Palette::skinShade.withAlpha(0.85)}, {0.7, Palette::skinShade.withAlpha(0.45)},
                                     {1, Palette::skinShade.withAlpha(0)}});
    c.restore();
}

void Girl::face(Canvas& c, bool withNeck) {
    if (withNeck) neck(c);
    // Ears
    for (double x : {36.0, 404.0}) {
        c.ellipse(x, 292, 30, 38);
        c.soft(Palette::skin.darker(0.04), 3, 0.2);
        c.ellipse(x + (x < 220 ? 4 : -4), 294, 14, 20);
        c.fill(Palette::skinShade.withAlpha(0.7));
    }
    facePath(c);
    c.radial(170, 170, 20, 360, {{0, Palette::skin.lighter(0.35)}, {0.6, Palette::skin}, {1, Palette::skinShade}});
    facePath(c);
    c.stroke(Palette::skinShade.darker(0.3), 3.5);
    // Natural rosy cheeks, very light so the blush brushes still show.
    for (double x : {kCheekLX, kCheekRX}) {
        c.ellipse(x, kCheekY, 44, 30);
        c.radial(x, kCheekY, 0, 46, {{0, Rgba(1, 0.55, 0.6, 0.28)}, {1, Rgba(1, 0.55, 0.6, 0)}});
    }
    // Nose: a tiny soft curve with a light dot.
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), 214, 334);
    cairo_curve_to(c.cr(), 218, 342, 226, 342, 228, 336);
    c.stroke(Palette::skinShade.darker(0.35), 3);
    c.glint(222, 326, 5, 3, 0.6);
    // Forehead shine from the one light
    c.glint(150, 110, 40, 16, 0.25);
}

// Works from the back forwards within each eye: white, iris, pupil, lid shadow, shine, then lines.
// Subtracting the box corner puts the eye centres at (78, 82) and (222, 82) of the eye box.
void Girl::eyes(Canvas& c, const Rgba& iris) {
    const double ox = kEyesX, oy = kEyesY;
    for (double ex : {kEyeLX, kEyeRX}) {
        const double cx = ex - ox, cy = kEyeY - oy;
        // White
        c.ellipse(cx, cy, kEyeRx, kEyeRy);
        c.fill(Palette::white);
        // The clip holds what follows inside the white. It matters for the lid shadow, an ellipse
        // reaching from cy - 92 to cy - 40, of which just the lowest 18 px may show, below the top
        // of the eye at cy - 58.
        c.save();
        c.ellipse(cx, cy, kEyeRx, kEyeRy);
        c.clip();
        // Iris and pupil, a little low: a cute look.
        c.circle(cx, cy + 8, 42);
        c.radial(cx, cy + 16, 4, 44, {{0, iris.lighter(0.45)}, {0.55, iris}, {1, iris.darker(0.45)}});
        c.circle(cx, cy + 8, 42);
        c.stroke(iris.darker(0.6), 3);
        c.circle(cx, cy + 10, 19);
        c.fill(Rgba::hex(0x2A1830));
        // Lid shadow on the top of the eye
        c.ellipse(cx, cy - kEyeRy - 8, kEyeRx * 1.2, 26);
        c.fill(Rgba(0.3, 0.15, 0.3, 0.18));
        c.restore();
        // Shine
        c.circle(cx - 15, cy - 8, 13);
        c.fill(Palette::white);
        c.circle(cx + 16, cy + 22, 6);
        c.fill(Rgba(1, 1, 1, 0.9));
        // Upper lid line (thick) and a light lower line
        cairo_new_path(c.cr());
        // A unit circle is stretched into an ellipse to get an elliptical arc. The scale is undone
        // before the stroke, since the path keeps its shape but the pen would otherwise be
        // stretched as well and give an uneven, huge line.
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, cy);
        cairo_scale(c.cr(), kEyeRx + 3, kEyeRy + 3);
        // With y pointing down, cairo's angles run clockwise on screen and 1.5 pi is the top. This
        // arc passes over the top and stops 0.08 pi short of the level on either side.
        cairo_arc(c.cr(), 0, 0, 1, kPi * 1.08, kPi * 1.92);
        cairo_restore(c.cr());
        c.stroke(kLine, 7);
        cairo_new_path(c.cr());
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, cy);
        cairo_scale(c.cr(), kEyeRx, kEyeRy);
        // Angles around 0.5 pi are the bottom of the eye, so this is the middle half of the lower
        // edge.
        cairo_arc(c.cr(), 0, 0, 1, kPi * 0.25, kPi * 0.75);
        cairo_restore(c.cr());
        c.stroke(kLine.withAlpha(0.45), 2.5);
        // A light crease above the lid
        cairo_new_path(c.cr());
        cairo_save(c.cr());
        // Raising the centre by 6 and the vertical radius by 8 puts the crease's top at cy - 72,
        // which is 11 px above the middle of the lid line.
        cairo_translate(c.cr(), cx, cy - 6);
        cairo_scale(c.cr(), kEyeRx + 6, kEyeRy + 8);
        cairo_arc(c.cr(), 0, 0, 1, kPi * 1.25, kPi * 1.75);
        cairo_restore(c.cr());
        c.stroke(Palette::skinShade.darker(0.25).withAlpha(0.6), 2.5);
    }
}

void Girl::lashes(Canvas& c, int style, const Rgba& colour) {
    const double ox = kEyesX, oy = kEyesY;
    const int count = 3 + style % 3;
    const double len = 16 + 6 * (style % 4);
    for (int side = 0; side < 2; ++side) {
        const double cx = (side ? kEyeRX : kEyeLX) - ox, cy = kEyeY - oy;
        const double dir = side ? 1 : -1;  // outer corner direction
        // Thick liner along the lid so each style reads clearly.
        cairo_new_path(c.cr());
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, cy);
        cairo_scale(c.cr(), kEyeRx + 5, kEyeRy + 5);
        cairo_arc(c.cr(), 0, 0, 1, kPi * 1.1, kPi * 1.9);
        cairo_restore(c.cr());
        c.stroke(colour, 5 + style % 3);
        for (int i = 0; i < count; ++i) {
            // Lashes fan out towards the outer corner.
            // Fanned no lower than the outer corner, and none longer than the eye group leaves room
            // for: the lashes stay inside their picture.
            const double t = 0.5 + 0.25 * i / std::max(1, count - 1);
            const double a = kPi * 1.5 + dir * t * kPi * 0.45;
            const double bx = cx + std::cos(a) * (kEyeRx + 4), by = cy + std::sin(a) * (kEyeRy + 4);
            const double l = std::min(len * (0.7 + 0.3 * t), 26.0);
            const double ex = bx + std::cos(a) * l + dir * l * 0.1, ey = by + std::sin(a) * l - l * 0.35;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), bx, by);
            cairo_curve_to(c.cr(), bx + std::cos(a) * l * 0.5, by + std::sin(a) * l * 0.5, ex - dir * 2, ey + 4, ex, ey);
            c.stroke(colour, 4.5 - i * 0.4);
        }
        if (style % 4 == 3) {  // sparkly tips
            Art::sparkle(c, cx + dir * (kEyeRx + 16), cy - kEyeRy + 4, 9, Palette::gold);
        }
    }
}

// Takes the place of eyes in the same box and draws just lids and lashes. The centre is 8 px lower
// than the open eye's, as a closed lid comes to rest below the middle.
void Girl::closedEyes(Canvas& c) {
    const double ox = kEyesX, oy = kEyesY;
    for (int side = 0; side < 2; ++side) {
        const double cx = (side ? kEyeRX : kEyeLX) - ox, cy = kEyeY - oy + 8;
        const double dir = side ? 1 : -1;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), cx - 46, cy - 4);
        // The curve's ends are at cy - 4 and its control points at cy + 22, so it sags to cy +
        // 15.5, three quarters of the way between them.
        cairo_curve_to(c.cr(), cx - 20, cy + 22, cx + 20, cy + 22, cx + 46, cy - 4);
        c.stroke(kLine, 7);
        for (int i = 0; i < 3; ++i) {
            // The roots step outwards by 12 and up by 5, following the lid as it rises to the
            // outer corner.
            const double bx = cx + dir * (18 + i * 12), by = cy + 12 - i * 5;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), bx, by);
            cairo_line_to(c.cr(), bx + dir * 8, by + 12);
            c.stroke(kLine, 4);
        }
    }
}

void Girl::brows(Canvas& c, const Rgba& colour) {
    for (int side = 0; side < 2; ++side) {
        // The height is given in the brow box: 42 there is y = 202 in the face, 27 px above the
        // white of the eye.
        const double cx = (side ? kEyeRX : kEyeLX) - kBrowsX, cy = 42;
        const double dir = side ? 1 : -1;
        cairo_new_path(c.cr());
        // Goes from the inner end to the outer one, with dir mirroring the arch.
        cairo_move_to(c.cr(), cx - dir * 34, cy + 10);
        cairo_curve_to(c.cr(), cx - dir * 12, cy - 6, cx + dir * 16, cy - 8, cx + dir * 38, cy + 6);
        c.stroke(colour, 8);
    }
}

namespace {
// The lip shape in the mouth box, a little grown about its middle by `grow`.
void lipPath(Canvas& c, double grow) {
    const double cx = Girl::kMouthW / 2.0, cy = Girl::kMouthH / 2.0;
    auto p = [&](double x, double y) { return Pt{cx + x * grow, cy + y * grow}; };
    // A small happy smile: upper lip with a bow, fuller lower lip, corners turned up.
    c.smooth({p(-36, -5), p(-20, -12), p(-8, -11), p(0, -7), p(8, -11), p(20, -12), p(36, -5), p(24, 14), p(0, 20),
              p(-24, 14)});
}
}  // namespace

void Girl::lips(Canvas& c, const Rgba& colour, bool shine, bool overBareLips) {
    const double cx = kMouthW / 2.0, cy = kMouthH / 2.0;
    // A lipstick covers the bare lips and their outline whole (a touch larger), so painted lips
    // never show the bare ones round their edge.
    lipPath(c, overBareLips ? 1.06 : 1.0);
    c.soft(colour, 2.5, 0.3);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), cx - 35, cy - 5);
    cairo_curve_to(c.cr(), cx - 12, cy + 8, cx + 12, cy + 8, cx + 35, cy - 5);
    c.stroke(colour.darker(0.45), 3);
    if (shine) {
        c.glint(cx - 10, cy + 11, 9, 4, 0.8);
        Art::sparkle(c, cx + 16, cy + 9, 6, Rgba(1, 1, 1, 0.95));
    } else {
        c.glint(cx - 8, cy + 10, 8, 3, 0.45);
    }
}

void Girl::eyeShadow(Canvas& c, const Rgba& colour, bool shimmer) {
    cairo_t* cr = c.cr();
    for (double ex : {kEyeLX, kEyeRX}) {
        const double out = ex < kFaceW / 2.0 ? -1 : 1;  // towards the outer corner
        // A crescent on the lid, from the lash line (the eye picture covers its lower part) up to
        // under the brow, with a little wing at the outer corner; deepest at the lashes and
        // feathered all round, so a dab anywhere on it shows a piece of a lid, not a slash.
        auto lid = [&, ex, out] {
            cairo_move_to(cr, ex - out * 56, kEyeY - 10);
            cairo_curve_to(cr, ex - out * 60, kEyeY - 80, ex + out * 20, kEyeY - 118, ex + out * 62, kEyeY - 76);
            cairo_curve_to(cr, ex + out * 76, kEyeY - 60, ex + out * 82, kEyeY - 42, ex + out * 88, kEyeY - 24);
            cairo_curve_to(cr, ex + out * 70, kEyeY - 24, ex + out * 56, kEyeY - 24, ex + out * 46, kEyeY - 18);
            cairo_curve_to(cr, ex + out * 30, kEyeY - 46, ex - out * 30, kEyeY - 46, ex - out * 48, kEyeY - 4);
            cairo_close_path(cr);
        };
        c.feathered(lid, 16, [&, ex] {
            c.rect(ex - 100, kEyeY - 130, 200, 130);
            c.linear(0, kEyeY - 100, 0, kEyeY - 40,
                     {{0, colour.lighter(0.25).withAlpha(0.55)}, {0.6, colour.withAlpha(0.85)}, {1, colour.darker(0.08)}});
        });
        if (shimmer) {
            for (int i = 0; i < 6; ++i) {
                const double t = (i + 0.5) / 6;
                const double x = ex + out * (-40 + 100 * t), y = kEyeY - 50 - std::sin(t * kPi) * 30;
                Art::sparkle(c, x, y, 4.5, Rgba(1, 1, 1, 0.85));
            }
        }
    }
}

void Girl::blush(Canvas& c, const Rgba& colour, int style) {
    for (double x : {kCheekLX, kCheekRX}) {
        // Every blush is a soft round glow first: a dab of it anywhere on the cheek reads as
        // blush; the style's little motif sits in its middle, its edges softened too.
        c.ellipse(x, kCheekY, 58, 44);
        c.radial(x, kCheekY, 0, 58, {{0, colour.withAlpha(style == 0 ? 0.75 : 0.5)}, {0.55, colour.withAlpha(0.35)},
                                      {1, colour.withAlpha(0)}});
        auto motif = [&](const std::function<void()>& path, double alpha) {
            c.feathered(path, 4, [&] {
                c.rect(x - 60, kCheekY - 60, 120, 120);
                c.fill(colour.withAlpha(alpha));
            });
        };
        cairo_t* cr = c.cr();
        switch (style % 6) {
            case 0:
                break;
            case 1:
                motif([&] { c.heart(x, kCheekY, 46); }, 0.75);
                break;
            case 2:
                for (int i = 0; i < 3; ++i) motif([&] { c.circle(x - 22 + i * 22, kCheekY + (i == 1 ? -8 : 4), 10); }, 0.8);
                break;
            case 3:
                for (int i = 0; i < 3; ++i) {
                    motif([&] {
                        cairo_move_to(cr, x - 22 + i * 16, kCheekY + 10);
                        cairo_line_to(cr, x - 14 + i * 16, kCheekY - 10);
                        cairo_line_to(cr, x - 10 + i * 16, kCheekY - 8);
                        cairo_line_to(cr, x - 18 + i * 16, kCheekY + 12);
                        cairo_close_path(cr);
                    }, 0.8);
                }
                break;
            case 4:
                motif([&] { c.softStar(x, kCheekY, 28, 13, 5); }, 0.75);
                break;
            default:
                motif([&] { c.flower(x, kCheekY, 30, 5); }, 0.7);
                c.circle(x, kCheekY, 8);
                c.radial(x, kCheekY, 0, 8, {{0, Palette::gold.withAlpha(0.9)}, {0.7, Palette::gold.withAlpha(0.7)},
                                            {1, Palette::gold.withAlpha(0)}});
                break;
        }
    }
}

// Eleven colours: her own hair at 0 and the ten choices. The length is repeated as 11 here and in
// hair, so a new style needs a longer table in both places and a case in mass.
Rgba Girl::hairColour(int style) {
    static const Rgba colours[] = {Rgba::hex(0x9A5B3C), Rgba::hex(0xF2C86B), Rgba::hex(0x5B3A2E),
                                   Rgba::hex(0xFF8FB8), Rgba::hex(0xB58CFF), Rgba::hex(0xC0643A),
                                   Rgba::hex(0x6EC6FF), Rgba::hex(0x3A2A3A), Rgba::hex(0xFFB347),
                                   Rgba::hex(0x7ED9B5), Rgba::hex(0xE9E4F0)};
    // Adding 11 after the first remainder keeps the index valid for negative styles: -1 gives 10,
    // and 11 gives 0.
    return colours[((style % 11) + 11) % 11];
}

namespace {

// Hair is drawn in the hair box; the face sits at (100, 90) in it.
constexpr double FX = Girl::kHairFaceX, FY = Girl::kHairFaceY;

// Draws the fringe, or with `shadow` only its tint on whatever lies below. Both use the same
// outline, so the shadow always matches the fringe that is laid over it afterwards.
void bangs(Canvas& c, int kind, const Rgba& col, bool shadow = false) {
    const double y0 = FY + 20;
    if (shadow) {
        // The fringe's soft shadow on the forehead, a little below it (the light is above).
        c.save();
        c.translate(4, 12);
    }
    switch (kind % 4) {
        case 0:  // side-swept
            c.smooth({{FX + 30, y0 + 160}, {FX + 40, y0 + 40}, {FX + 150, y0 - 15}, {FX + 330, y0 + 10},
                      {FX + 415, y0 + 150}, {FX + 360, y0 + 90}, {FX + 240, y0 + 120}, {FX + 150, y0 + 95},
                      {FX + 90, y0 + 140}});
            break;
        case 1:  // straight fringe
            c.smooth({{FX + 26, y0 + 170}, {FX + 40, y0 + 20}, {FX + 220, y0 - 20}, {FX + 400, y0 + 20},
                      {FX + 414, y0 + 170}, {FX + 380, y0 + 130}, {FX + 330, y0 + 140}, {FX + 275, y0 + 128},
                      {FX + 220, y0 + 140}, {FX + 165, y0 + 128}, {FX + 110, y0 + 140}, {FX + 60, y0 + 130}});
            break;
        case 2:  // middle part
            c.smooth({{FX + 24, y0 + 200}, {FX + 50, y0 + 30}, {FX + 220, y0 - 18}, {FX + 390, y0 + 30},
                      {FX + 416, y0 + 200}, {FX + 360, y0 + 80}, {FX + 230, y0 + 40}, {FX + 210, y0 + 40},
                      {FX + 80, y0 + 80}});
            break;
        default:  // wispy points
            c.smooth({{FX + 28, y0 + 170}, {FX + 45, y0 + 25}, {FX + 220, y0 - 20}, {FX + 395, y0 + 25},
                      {FX + 412, y0 + 170}, {FX + 350, y0 + 105}, {FX + 300, y0 + 145}, {FX + 260, y0 + 95},
                      {FX + 200, y0 + 150}, {FX + 160, y0 + 95}, {FX + 100, y0 + 140}});
            break;
    }
    if (shadow) {
        c.fill(Rgba(0.45, 0.22, 0.25, 0.16));
        c.restore();
        // Returns before the hair colour is applied; the canvas state saved above has already been
        // restored.
        return;
    }
    c.soft(col, 3.5, 0.3);
}

// The mass of hair for a style (behind and round the head).
void mass(Canvas& c, int style, const Rgba& col) {
    const double cx = FX + 220;
    // Ends that part into rounded locks, from x0 to x1 along y (tips hang `depth` lower).
    auto locks = [](std::vector<Pt>& pts, double x0, double x1, double y, int n, double depth) {
        for (int k = 0; k <= 2 * n; ++k) pts.push_back({x0 + (x1 - x0) * k / (2.0 * n), y + (k % 2 ? depth : 0)});
    };
    // The hair round the head: full at the temples, ending in locks on both sides.
    auto cap = [&](double bottom, double width) {
        std::vector<Pt> pts;
        locks(pts, cx - width + 64, cx - width - 10, bottom - 30, 2, 34);
        for (Pt p : {Pt{cx - width - 18, FY + 200}, Pt{cx - 214, FY + 24}, Pt{cx, FY - 38}, Pt{cx + 214, FY + 24},
                     Pt{cx + width + 18, FY + 200}})
            pts.push_back(p);
        locks(pts, cx + width + 10, cx + width - 64, bottom - 30, 2, 34);
        pts.push_back({cx, bottom - 10});
        c.smooth(pts);
        c.soft(col, 3.5, 0.25);
    };
    auto bow = [&](double x, double y, const Rgba& b) {
        c.polygon({{x, y}, {x - 40, y - 26}, {x - 40, y + 26}});
        c.polygon({{x, y}, {x + 40, y - 26}, {x + 40, y + 26}});
        c.soft(b, 2.5);
        c.circle(x, y, 11);
        c.soft(b.darker(0.1), 2);
    };
    switch (style) {
        case 0:  // her own: soft shoulder length with flicks
            cap(FY + 540, 232);
            break;
        case 1: {  // long straight, falling in locks down her back
            std::vector<Pt> pts = {{cx + 246, FY + 150}, {cx + 262, FY + 420}};
            locks(pts, cx + 250, cx - 250, FY + 640, 5, 40);
            pts.push_back({cx - 262, FY + 420});
            pts.push_back({cx - 246, FY + 150});
            pts.push_back({cx, FY + 110});
            c.smooth(pts);
            c.soft(col, 3.5, 0.25);
            cap(FY + 420, 240);
            break;
        }
        case 2:  // twin tails with bows
            cap(FY + 360, 225);
            for (int s = -1; s <= 1; s += 2) {
                c.smooth({{cx + s * 210, FY + 150}, {cx + s * 300, FY + 260}, {cx + s * 290, FY + 560},
                          {cx + s * 240, FY + 620}, {cx + s * 230, FY + 420}, {cx + s * 200, FY + 250}});
                c.soft(col, 3);
                bow(cx + s * 230, FY + 150, Palette::rose);
            }
            break;
        case 3:  // top bun, nestled on the crown inside the picture
            c.ellipse(cx, FY - 6, 82, 72);
            c.soft(col, 3.5, 0.3);
            cap(FY + 380, 226);
            break;
        case 4:  // curly long
            for (int i = 0; i < 14; ++i) {
                const double a = kPi * (0.05 + 0.9 * i / 13.0);
                c.circle(cx - std::cos(a) * 240, FY + 200 + std::sin(a) * 330, 70);
            }
            c.stroke(col.darker(0.5).withAlpha(0.85), 7);
            for (int i = 0; i < 14; ++i) {
                const double a = kPi * (0.05 + 0.9 * i / 13.0);
                c.circle(cx - std::cos(a) * 240, FY + 200 + std::sin(a) * 330, 70);
            }
            c.fill(col);
            cap(FY + 380, 235);
            break;
        case 5: {  // bob, the ends flicked out
            std::vector<Pt> pts = {{cx - 255, FY + 180}, {cx - 200, FY + 20}, {cx, FY - 34}, {cx + 200, FY + 20},
                                   {cx + 258, FY + 180}, {cx + 262, FY + 360}, {cx + 284, FY + 420}};
            locks(pts, cx + 240, cx - 240, FY + 400, 4, 26);
            pts.push_back({cx - 284, FY + 420});
            pts.push_back({cx - 262, FY + 360});
            c.smooth(pts);
            c.soft(col, 3.5, 0.3);
            break;
        }
        case 6:  // side ponytail
            cap(FY + 360, 226);
            c.smooth({{cx + 200, FY + 90}, {cx + 288, FY + 140}, {cx + 302, FY + 420}, {cx + 262, FY + 600},
                      {cx + 246, FY + 400}, {cx + 214, FY + 200}});
            c.soft(col, 3);
            c.circle(cx + 225, FY + 100, 24);
            c.soft(Palette::teal, 2.5);
            break;
        case 7:  // space buns
            for (int s = -1; s <= 1; s += 2) {
                c.circle(cx + s * 170, FY - 10, 75);
                c.soft(col, 3.5, 0.3);
            }
            cap(FY + 400, 226);
            break;
        case 8:  // wavy long with a flower
            c.smooth({{cx - 250, FY + 200}, {cx - 280, FY + 400}, {cx - 240, FY + 520}, {cx - 280, FY + 640},
                      {cx - 150, FY + 690}, {cx, FY + 600}, {cx + 150, FY + 690}, {cx + 280, FY + 640},
                      {cx + 240, FY + 520}, {cx + 280, FY + 400}, {cx + 250, FY + 200}});
            c.soft(col, 3.5, 0.25);
            cap(FY + 400, 238);
            break;
        case 9:  // two braids
            cap(FY + 360, 226);
            for (int s = -1; s <= 1; s += 2)
                for (int i = 0; i < 6; ++i) {
                    c.ellipse(cx + s * 222, FY + 360 + i * 52, 34 - i * 2, 32);
                    c.soft(col, 3);
                }
            for (int s = -1; s <= 1; s += 2) {
                c.circle(cx + s * 222, FY + 660, 14);
                c.soft(Palette::gold, 2);
            }
            break;
        default:  // pixie
            c.smooth({{cx - 235, FY + 300}, {cx - 245, FY + 150}, {cx - 200, FY + 20}, {cx, FY - 25},
                      {cx + 200, FY + 20}, {cx + 245, FY + 150}, {cx + 235, FY + 300}, {cx, FY + 200}});
            c.soft(col, 3.5, 0.3);
            break;
    }
}


// Volume on a hair layer (everything drawn only where the layer already has hair): shade away
// from the light, strands that flow from the crown, a glossy ring of shine round the head.
void hairVolume(Canvas& layer, const Rgba& col, unsigned seed, bool fringe) {
    cairo_t* cr = layer.cr();
    layer.save();
    // ATOP keeps the layer's alpha, so strokes that overshoot vanish outside the hair. This works
    // only on a canvas holding nothing but the hair layer; bows and ties drawn by mass are shaded
    // along with it.
    layer.setOperator(CAIRO_OPERATOR_ATOP);
    const double cx = FX + 220, crownY = FY - 10;
    // Shade: lit at the top left, deeper towards the ends and the outer edges.
    layer.rect(0, 0, Girl::kHairW, Girl::kHairH);
    layer.radial(cx - 70, FY + 60, 60, 620,
                 {{0, Rgba(1, 1, 1, 0.2)}, {0.4, Rgba(1, 1, 1, 0)}, {0.7, col.darker(0.35).withAlpha(0.3)},
                  {1, col.darker(0.55).withAlpha(0.6)}});
    // Strands: long soft curves from the crown (or the parting, for a fringe) outwards and down.
    unsigned r = seed * 2654435761u + 12345u;
    auto next = [&r] {
        r = r * 1103515245u + 12345u;
        // Takes 16 of the middle bits and scales them to 0 to 1, both ends included.
        return ((r >> 8) & 0xFFFF) / 65535.0;
    };
    const int strands = fringe ? 16 : 26;
    for (int i = 0; i < strands; ++i) {
        const double t = (i + 0.5) / strands;
        // Spreads the strands evenly over the head and then nudges each by up to 0.04 radians, so
        // they don't look ruled.
        const double a = kPi * (0.08 + 0.84 * t) + (next() - 0.5) * 0.08;  // 0 right .. pi left
        const double reach = fringe ? 170 + 60 * next() : 300 + 320 * next();
        const double x0 = cx + std::cos(a) * 40, y0 = crownY + 30 - std::sin(a) * 10;
        const double x1 = cx + std::cos(a) * (fringe ? 230 : 250) * (0.8 + 0.3 * next());
        // The sine makes strands near the middle end lower than those at the sides. Long ones may
        // pass the ends of the hair or the box.
        const double y1 = crownY + (fringe ? 40 : 60) + std::sin(a) * 0.2 * reach + reach * (fringe ? 0.7 : 0.9);
        const double bend = (std::cos(a) > 0 ? 1 : -1) * (fringe ? 40 : 70);
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + bend * 1.4, y0 + (y1 - y0) * 0.2, x1 + bend * 0.2, y1 - (y1 - y0) * 0.45, x1, y1);
        // One strand in three is a highlight, thinner than the dark ones.
        const bool light = i % 3 == 1;
        layer.stroke(light ? Rgba(1, 1, 1, 0.22) : col.darker(0.4).withAlpha(0.32), light ? 2.5 : 3.2);
    }
    // The shine: a broken glossy ring where the light meets the top of the head.
    for (int k = 0; k < 5; ++k) {
        // Five arcs, each 0.075 pi long with gaps of 0.045 pi, from 1.16 to about 1.72 pi. The
        // second and third, left of the top at 1.5 pi, are the brightest and widest, facing the
        // light.
        const double a0 = kPi * (1.16 + k * 0.12), a1 = a0 + kPi * 0.075;
        cairo_new_path(cr);
        cairo_arc(cr, cx, FY + 250, fringe ? 205 : 235, a0, a1);
        layer.stroke(Rgba(1, 1, 1, k == 1 || k == 2 ? 0.55 : 0.32), k == 1 || k == 2 ? 14 : 9);
    }
    layer.restore();
}

// A soft shadow the hair casts on what is behind it, so every colour reads on every wall.
void castShadow(Canvas& c, const Canvas& layer) {
    // A copy is needed because the recolouring below would spoil both the hair and the caller's
    // picture.
    Canvas shadow(Girl::kHairW, Girl::kHairH);
    shadow.drawCanvas(layer, 0, 0);
    shadow.save();
    // IN keeps the paint only where the copy has alpha, turning the hair into a flat silhouette
    // with the same soft edges.
    shadow.setOperator(CAIRO_OPERATOR_IN);
    shadow.paint(Rgba(0.3, 0.12, 0.22, 1));
    shadow.restore();
    // Three faint copies, each 3 px further down and right, blur the edge in steps. Where they all
    // overlap the shade is about 0.25, as 1 - 0.91 cubed. It must be drawn before the hair itself.
    for (int i = 0; i < 3; ++i) c.drawCanvas(shadow, 3 + i * 3, 6 + i * 3, 0.09);
}

}  // namespace

// Called twice for a full head: once before the face for the hair behind, once after it for the
// parts that fall in front. Both calls need the same style, or the two masses won't line up.
void Girl::hair(Canvas& c, int style, bool front) {
    const Rgba col = hairColour(style);
    // The fringe for each style, wrapped like the colour.
    static const int kBangs[] = {0, 1, 3, 1, 2, 1, 0, 3, 2, 1, 0};
    const int bangKind = kBangs[((style % 11) + 11) % 11];
    const unsigned seed = static_cast<unsigned>(style + 1);
    if (!front) {
        Canvas layer(kHairW, kHairH);
        mass(layer, style, col);
        hairVolume(layer, col, seed, false);
        castShadow(c, layer);
        c.drawCanvas(layer, 0, 0);
        return;
    }
    // Drawn on its own canvas first: the face and neck are cut out of the mass, which must not
    // cut into whatever the caller drew before.
    Canvas layer(kHairW, kHairH);
    mass(layer, style, col);
    hairVolume(layer, col, seed, false);
    layer.save();
    // The opening sits 6 px lower than the face, so the hair overlaps the top of the forehead and
    // no gap shows along the hairline.
    facePath(layer, FX, FY + 6);
    layer.erase();
    // The neck opening starts above the chin, so it joins the face opening, and widens from 140 px
    // to 360 px at the bottom to clear the throat and chest.
    layer.polygon({{FX + 150, FY + 420}, {FX + 290, FY + 420}, {FX + 400, Girl::kHairH}, {FX + 40, Girl::kHairH}});
    layer.erase();
    layer.restore();
    // Comes after the cuts; a shadow of the uncut mass would darken the whole face.
    castShadow(c, layer);
    c.drawCanvas(layer, 0, 0);
    // The tint goes straight onto the picture, over forehead and hair. The fringe then gets its
    // own canvas, since hairVolume would otherwise paint its strands across the face.
    bangs(c, bangKind, col, true);
    Canvas fringe(kHairW, kHairH);
    bangs(fringe, bangKind, col);
    hairVolume(fringe, col, seed + 7, true);
    c.drawCanvas(fringe, 0, 0);
    // These extras are drawn last and directly on the picture, so they keep their plain colours
    // without strands or hair shade.
    if (style == 8) {
        c.flower(FX + 60, FY + 80, 40, 5);
        c.soft(Palette::pink, 2.5);
        c.circle(FX + 60, FY + 80, 12);
        c.soft(Palette::gold, 2);
    }
    if (style == 10) {
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), FX + 220, FY + 260, 225, kPi * 1.12, kPi * 1.88);
        c.stroke(Palette::rose, 18);
    }
}

// The x values are the ear centres moved into the hair box, and the stud at FY + 330 sits on the
// lower edge of the ear.
void Girl::earrings(Canvas& c, int item) {
    const Rgba col = Palette::vivid(item - 1, 10);
    for (double x : {FX + 36.0, FX + 404.0}) {
        const double y = FY + 338;
        c.circle(x, y - 8, 6);
        c.soft(Palette::gold, 1.5);
        switch (item % 5) {
            case 0: Art::gem(c, x, y + 16, 16, col, 0); break;
            case 1: c.circle(x, y + 14, 15); c.soft(col, 2.5, 0.5); c.glint(x - 5, y + 9, 5, 3); break;
            case 2: c.heart(x, y + 16, 34); c.soft(col, 2.5); break;
            case 3: c.softStar(x, y + 16, 20, 9, 5); c.soft(col, 2.5); break;
            default:
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), x, y + 14, 18, 0, 2 * kPi);
                c.stroke(col, 6);
                break;
        }
        // Items 6 to 10 repeat the five shapes in another colour, so a small egg hung below sets
        // them apart.
        if (item > 5) Art::paintEgg(c, x, y + 48, 11, 14, col.lighter(0.4), item, col.darker(0.2));
    }
}

// Starts 10 px below the chin. Chain, beads and pendant depend on different remainders of the
// item, so the ten items differ in more than colour.
void Girl::necklace(Canvas& c, int item) {
    const Rgba col = Palette::vivid(item + 3, 10);
    const double cx = FX + 220, top = FY + 470;
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), cx - 90, top);
    cairo_curve_to(c.cr(), cx - 70, top + 70, cx + 70, top + 70, cx + 90, top);
    c.stroke(item % 2 ? Palette::gold : Palette::white.darker(0.1), 5);
    if (item % 3 == 0) {
        for (int i = 0; i < 9; ++i) {
            const double t = i / 8.0;
            const double x = cx - 86 + 172 * t;
            // A sine arch stands in for the chain's curve: the middle bead is at top + 52, and the
            // chain's lowest point at top + 52.5.
            const double y = top + 4 + std::sin(t * kPi) * 48;
            c.circle(x, y, 7);
            c.soft(Palette::white, 1.5, 0.5);
        }
    }
    // Just under the lowest point of the chain, so the pendant overlaps it and seems to hang from
    // it.
    const double py = top + 66;
    switch (item % 5) {
        case 0: c.heart(cx, py, 40); c.soft(col, 2.5); break;
        case 1: Art::gem(c, cx, py, 18, col, 0); break;
        case 2: c.softStar(cx, py, 22, 10, 5); c.soft(col, 2.5); break;
        case 3: Art::paintEgg(c, cx, py, 15, 20, col, item, Palette::white); break;
        default: c.flower(cx, py, 22, 5); c.soft(col, 2.5); c.circle(cx, py, 7); c.soft(Palette::gold, 1.5); break;
    }
}

// The order is what makes the parts overlap properly: back hair, shoulders, face, features, front
// hair. The features are translated inside the face's own translation, so their box offsets apply
// unchanged.
void Girl::portrait(Canvas& c, int hairStyle, const Rgba& iris, const Rgba& lipColour, const Rgba& top) {
    hair(c, hairStyle, false);
    c.save();
    // The shoulders' box starts 20 px above the chin at 460, so the face covers the top of the
    // neck and no gap can open.
    c.translate(0, kHairFaceY + 440);
    shoulders(c, top);
    c.restore();
    c.save();
    c.translate(kHairFaceX, kHairFaceY);
    face(c);
    c.save();
    c.translate(kBrowsX, kBrowsY);
    // Darker than the hair, so the brows still read beneath a fringe of the same colour.
    brows(c, hairColour(hairStyle).darker(0.25));
    c.restore();
    c.save();
    c.translate(kEyesX, kEyesY);
    eyes(c, iris);
    lashes(c, 1, Rgba::hex(0x3A2233));
    c.restore();
    c.save();
    c.translate(kMouthX, kMouthY);
    lips(c, lipColour, true);
    c.restore();
    c.restore();
    // Must come last: the fringe and side locks lie over the forehead, ears and shoulders.
    hair(c, hairStyle, true);
}

void Girl::shoulders(Canvas& c, const Rgba& top) {
    const double cx = kHairW / 2.0;
    // The neck goes on from the face picture's at its width (the box's top is face-space y 440,
    // so the face's neck covers the first 40 pixels), and widens softly into the shoulders.
    const double half = kNeckHalfW;
    c.smooth({{cx - half, -10}, {cx - half, 40}, {cx - half - 6, 90}, {cx - half - 30, 120}, {cx + half + 30, 120},
              {cx + half + 6, 90}, {cx + half, 40}, {cx + half, -10}}, false);
    c.fill(Palette::skin);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), cx + s * half, -10);
        cairo_curve_to(c.cr(), cx + s * half, 50, cx + s * (half + 4), 86, cx + s * (half + 26), 112);
        c.stroke(kSkinEdge, kNeckLine);
    }
    // Shoulders in a little top, round where the arms begin.
    c.smooth({{cx - 60, 90}, {cx + 60, 90}, {cx + 170, 118}, {cx + 232, 170}, {cx + 256, 260}, {cx + 262, 380},
              {cx - 262, 380}, {cx - 256, 260}, {cx - 232, 170}, {cx - 170, 118}});
    c.soft(top, 3.5, 0.3);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), cx - 62, 96);
    cairo_curve_to(c.cr(), cx - 30, 150, cx + 30, 150, cx + 62, 96);
    c.stroke(Palette::white, 8);
}

}  // namespace assetgen
