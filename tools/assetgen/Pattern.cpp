/*
 * Fills a rectangle with one of a set of repeating motifs, sized by the cell length u and coloured
 * mostly with a and b. Motifs that stand alone go through the grid helper, which supplies
 * staggered centres; stripes, waves and other running lines have their own loops. Nothing here
 * clips to the rectangle and many motifs run over its edges, so a caller that needs a sharp border
 * must set a clip first.
 */
#include "tools/assetgen/Pattern.h"

#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Rng.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void Pattern::fill(Canvas& c, int kind, double x, double y, double w, double h, double u, const Rgba& a,
                   const Rgba& b) {
    cairo_t* cr = c.cr();
    // Wraps any kind into 0..kCount - 1, negative ones too, so -1 selects the last kind.
    const int k = ((kind % kCount) + kCount) % kCount;
    // u must be above zero. The cast drops the fraction, and the two extra cells cover that
    // remainder and the overhang: w = 100 and u = 30 give 3 + 2 = 5 columns.
    const int cols = static_cast<int>(w / u) + 2, rows = static_cast<int>(h / u) + 2;
    // Calls the motif with the centre of each cell and a checkerboard flag for the colour. Odd
    // rows shift right by half a cell: the first centre is at (x, y + 0.5u), and the first of the
    // next row at (x + 0.5u, y + 1.5u).
    auto grid = [&](auto&& motif) {
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const double px = x + (i + ((j % 2) ? 0.5 : 0.0)) * u, py = y + (j + 0.5) * u;
                motif(px, py, (i + j) % 2);
            }
    };
    switch (k) {
        case 0:  // polka dots
            grid([&](double px, double py, int odd) {
                c.circle(px, py, u * 0.22);
                c.fill(odd ? b : a);
            });
            break;
        case 1:  // candy stripes
            for (int i = 0; i < cols; ++i) {
                // Each stripe takes 0.42 of its cell; the rest shows what was drawn before.
                c.rect(x + i * u, y, u * 0.42, h);
                c.fill(i % 2 ? b : a);
            }
            break;
        case 2:  // diagonal stripes
            c.save();
            // Turning about the middle of the rectangle keeps the stripes centred on it. They are
            // 2 * (w + h) long and start well to the left, so the corners stay covered after the
            // turn.
            c.translate(x + w / 2, y + h / 2);
            c.rotate(-35);
            for (int i = -cols - rows; i < cols + rows; ++i) {
                c.rect(i * u * 0.7, -w - h, u * 0.3, 2 * (w + h));
                // For negative i the remainder is -1, which still counts as true, so the colours
                // alternate across zero as well.
                c.fill(i % 2 ? b : a);
            }
            c.restore();
            break;
        case 3:  // zigzag bands
            for (int j = 0; j < rows; ++j) {
                cairo_new_path(cr);
                const double yy = y + j * u;
                cairo_move_to(cr, x - u, yy);
                // Points are half a cell apart and every second one drops by 0.3u. The line starts
                // one cell left of the rectangle, so its end lies outside the visible part.
                for (int i = 0; i <= cols * 2; ++i) cairo_line_to(cr, x - u + i * u * 0.5, yy + ((i % 2) ? u * 0.3 : 0));
                c.stroke(j % 2 ? b : a, u * 0.16);
            }
            break;
        case 4:  // checks
            for (int j = 0; j < rows; ++j)
                for (int i = 0; i < cols; ++i)
                    if ((i + j) % 2 == 0) {
                        c.rect(x + i * u * 0.7, y + j * u * 0.7, u * 0.7, u * 0.7);
                        // Cells with an odd i + j are skipped and show the background. The colour
                        // follows the row, so rows of a and rows of b alternate.
                        c.fill(j % 2 ? b.withAlpha(b.a * 0.9) : a.withAlpha(a.a * 0.85));
                    }
            break;
        case 5:  // little hearts
            grid([&](double px, double py, int odd) {
                c.heart(px, py, u * 0.5);
                // The second argument has a floor of 1, which takes over for small cells: u = 20
                // would give only 0.6.
                c.soft(odd ? b : a, std::fmax(1, u * 0.03), 0.3);
            });
            break;
        case 6:  // stars
            grid([&](double px, double py, int odd) {
                c.softStar(px, py, u * 0.3, u * 0.14, 5, odd ? 18 : 0);
                c.soft(odd ? b : a, std::fmax(1, u * 0.03), 0.35);
            });
            break;
        case 7:  // flowers
            grid([&](double px, double py, int odd) {
                c.flower(px, py, u * 0.3, 5, 0.55, odd ? 36 : 0);
                c.soft(odd ? b : a, std::fmax(1, u * 0.025), 0.35);
                // The gold centre comes after the petals so that it lies on top of them.
                c.circle(px, py, u * 0.09);
                c.fill(Palette::gold);
            });
            break;
        case 8:  // waves
            for (int j = 0; j < rows + 1; ++j) {
                cairo_new_path(cr);
                const double yy = y + j * u * 0.6;
                cairo_move_to(cr, x - u, yy);
                // One curve per cell, pulled up by 0.2u and then down by 0.2u, makes a crest and a
                // trough. Each curve ends at the slope with which the next begins, so the wave has
                // no corners.
                for (int i = 0; i < cols + 1; ++i)
                    cairo_curve_to(cr, x - u + (i + 0.25) * u, yy - u * 0.2, x - u + (i + 0.75) * u, yy + u * 0.2,
                                   x - u + (i + 1) * u, yy);
                c.stroke(j % 2 ? b : a, u * 0.12);
            }
            break;
        case 9:  // scales
            // Runs from the bottom row to the top, so each row is painted over the one below it.
            // Rows are 0.35u apart while the arcs have radius 0.4u, so they overlap.
            for (int j = rows * 2; j >= 0; --j)
                for (int i = 0; i < cols + 1; ++i) {
                    const double px = x + (i + ((j % 2) ? 0.5 : 0.0)) * u * 0.8, py = y + j * u * 0.35;
                    cairo_new_path(cr);
                    // With y pointing down, the angles 0 to kPi trace the lower half of the
                    // circle.
                    cairo_arc(cr, px, py, u * 0.4, 0, kPi);
                    c.stroke(j % 2 ? b : a, u * 0.08);
                }
            break;
        case 10:  // diamonds
            grid([&](double px, double py, int odd) {
                c.polygon({{px, py - u * 0.4}, {px + u * 0.26, py}, {px, py + u * 0.4}, {px - u * 0.26, py}});
                c.fill(odd ? b : a);
            });
            break;
        case 11: {  // confetti
            // The seed comes from the size and the cell length, so the same rectangle gets the
            // same scatter on each run.
            Rng rng(static_cast<uint64_t>(w * 7 + h * 13 + u));
            // About 2.2 pieces per cell: 200 x 100 with u = 20 has 50 cells and gets 110 pieces.
            const int n = static_cast<int>(w * h / (u * u) * 2.2);
            for (int i = 0; i < n; ++i) {
                const double px = x + rng.range(0, w), py = y + rng.range(0, h);
                c.save();
                c.translate(px, py);
                c.rotate(rng.range(0, 180));
                c.roundedRect(-u * 0.12, -u * 0.05, u * 0.24, u * 0.1, u * 0.04);
                // In each run of six, pieces 0 and 3 are gold, 1 and 5 take a, and 2 and 4 take b:
                // a third each.
                c.fill(i % 3 == 0 ? Palette::gold : (i % 2 ? a : b));
                c.restore();
            }
            break;
        }
        case 12: {  // rainbow bands
            const Rgba bands[] = {Palette::red, Palette::orange, Palette::gold, Palette::leaf, Palette::blue, Palette::violet};
            for (int j = 0; j < rows * 2; ++j) {
                c.rect(x, y + j * u * 0.5, w, u * 0.5);
                // The bands have fixed hues; of the two colours passed in, only the alpha of a has
                // an effect. Six half-cell bands repeat every 3u.
                c.fill(bands[j % 6].withAlpha(0.8 * a.a));
            }
            break;
        }
        case 13:  // lace rings
            grid([&](double px, double py, int) {
                c.circle(px, py, u * 0.3);
                c.stroke(a, u * 0.07);
                for (int i = 0; i < 8; ++i) {
                    // Eight dots, 45 degrees apart, on a circle of 0.42u. Their inner edge at
                    // 0.37u clears the ring, whose stroke ends at 0.335u.
                    const double an = i * kPi / 4;
                    c.circle(px + std::cos(an) * u * 0.42, py + std::sin(an) * u * 0.42, u * 0.05);
                    c.fill(b);
                }
            });
            break;
        case 14:  // plaid
            for (int i = 0; i < cols; ++i) {
                c.rect(x + i * u, y, u * 0.3, h);
                // The wide bands are translucent so that crossings look denser: with an opaque a,
                // two layers of 0.55 cover about 80 percent.
                c.fill(a.withAlpha(a.a * 0.55));
                c.rect(x, y + i * u, w, u * 0.3);
                c.fill(a.withAlpha(a.a * 0.55));
                c.rect(x + i * u + u * 0.6, y, u * 0.06, h);
                c.fill(b);
                c.rect(x, y + i * u + u * 0.6, w, u * 0.06);
                c.fill(b);
            }
            break;
        case 15:  // chevrons
            for (int j = 0; j < rows + 1; ++j) {
                cairo_new_path(cr);
                const double yy = y + j * u * 0.7;
                for (int i = 0; i <= cols; ++i) {
                    const double px = x + i * u;
                    // Only the first cell places the pen; later cells start where the one before
                    // ended, so the row is a single line with joined corners.
                    if (i == 0) cairo_move_to(cr, px, yy);
                    cairo_line_to(cr, px + u * 0.5, yy - u * 0.35);
                    cairo_line_to(cr, px + u, yy);
                }
                c.stroke(j % 2 ? b : a, u * 0.2);
            }
            break;
        case 16:  // vines with leaves
            for (int i = 0; i < cols; ++i) {
                const double px = x + i * u;
                cairo_new_path(cr);
                // Starts one cell above the rectangle, since the first curve ends at y. The
                // control points lie 0.25u to the right and then to the left, which makes the stem
                // sway once per cell.
                cairo_move_to(cr, px, y - u);
                for (int j = 0; j < rows + 1; ++j)
                    cairo_curve_to(cr, px + u * 0.25, y + (j - 0.75) * u, px - u * 0.25, y + (j - 0.25) * u, px,
                                   y + j * u);
                c.stroke(a, u * 0.06);
                for (int j = 0; j < rows; ++j) {
                    // Each leaf has its own save and restore; otherwise the shifts and turns would
                    // add up from leaf to leaf. Side and tilt swap together with the row.
                    c.save();
                    c.translate(px + ((j % 2) ? u * 0.12 : -u * 0.12), y + j * u + u * 0.3);
                    c.rotate((j % 2) ? 40 : -40);
                    c.ellipse(0, 0, u * 0.08, u * 0.18);
                    c.fill(b);
                    c.restore();
                }
            }
            break;
        case 17:  // tiny eggs
            grid([&](double px, double py, int odd) {
                c.egg(px, py, u * 0.18, u * 0.24);
                c.soft(odd ? b : a, std::fmax(1, u * 0.025), 0.4);
                c.rect(px - u * 0.18, py - u * 0.02, u * 0.36, u * 0.06);
                c.fill(Rgba(1, 1, 1, 0.85));
            });
            break;
        case 18:  // swirls
            grid([&](double px, double py, int odd) {
                cairo_new_path(cr);
                for (int i = 0; i <= 40; ++i) {
                    // Radius and angle grow together, which gives an even spiral: two full turns
                    // in 40 steps of 18 degrees, from the centre out to 0.34u.
                    const double t = i / 40.0, r = u * 0.34 * t, an = t * 4 * kPi;
                    const double qx = px + std::cos(an) * r, qy = py + std::sin(an) * r;
                    if (i == 0) cairo_move_to(cr, qx, qy);
                    else cairo_line_to(cr, qx, qy);
                }
                c.stroke(odd ? b : a, u * 0.06);
            });
            break;
        case 19: {  // sun rays from the middle
            // The radius is the full diagonal, twice the distance from the middle to a corner, so
            // the rays reach past every edge.
            const double cx = x + w / 2, cy = y + h / 2, r = std::hypot(w, h);
            for (int i = 0; i < 24; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx, cy);
                // Rays start every 15 degrees and are 7.5 degrees wide, so the gaps between them
                // are equally wide.
                cairo_arc(cr, cx, cy, r, i * kPi / 12, (i + 0.5) * kPi / 12);
                cairo_close_path(cr);
                c.fill(i % 2 ? b : a);
            }
            break;
        }
        default:  // bows
            grid([&](double px, double py, int odd) {
                const Rgba col = odd ? b : a;
                c.polygon({{px, py}, {px - u * 0.3, py - u * 0.18}, {px - u * 0.3, py + u * 0.18}});
                c.polygon({{px, py}, {px + u * 0.3, py - u * 0.18}, {px + u * 0.3, py + u * 0.18}});
                c.soft(col, std::fmax(1, u * 0.025), 0.35);
                // The knot is drawn last, over the point where the two triangles meet.
                c.circle(px, py, u * 0.08);
                c.soft(col.darker(0.1), std::fmax(1, u * 0.02), 0.3);
            });
            break;
    }
}

}  // namespace assetgen
