#include "tools/assetgen/rooms/HandParts.h"

#include <cmath>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

HandParts::Finger HandParts::finger(int i) {
    static const Finger f[5] = {
        {96, 206, -20, 0.26}, {176, 112, -8, 0.3}, {262, 78, 0, 0.31}, {348, 108, 9, 0.3}, {452, 300, 38, 0.33}};
    return f[i % 5];
}

namespace {

// A finger's centre line in the hand picture: the tip direction (dx, dy), its normal, its
// width and the distance from the nail to the knuckle.
struct FingerAxis {
    double dx, dy, nx, ny, width, length, tipX, tipY, baseX, baseY;
};

FingerAxis axis(int i) {
    static const double widths[5] = {70, 80, 84, 82, 92}, lengths[5] = {150, 200, 220, 200, 150};
    const HandParts::Finger f = HandParts::finger(i);
    const double a = f.rotation * 3.14159265358979323846 / 180;
    FingerAxis x{};
    x.dx = std::sin(a);
    x.dy = -std::cos(a);
    x.nx = -x.dy;
    x.ny = x.dx;
    x.width = widths[i];
    x.length = lengths[i];
    x.tipX = f.x + x.dx * 30;
    x.tipY = f.y + x.dy * 30;
    x.baseX = f.x - x.dx * x.length;
    x.baseY = f.y - x.dy * x.length;
    return x;
}

// The finger as a closed path: a round tip, sides widening a little to the knuckle and on into
// the palm, where the palm's own shape covers the end.
void fingerPath(Canvas& c, int i) {
    const FingerAxis a = axis(i);
    const double r = a.width / 2, rb = a.width * 0.56;
    const double cx = a.tipX - a.dx * r, cy = a.tipY - a.dy * r;  // centre of the round tip
    const double ex = a.baseX - a.dx * 60, ey = a.baseY - a.dy * 60;
    const double ang = std::atan2(a.dy, a.dx);
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, ang - 3.14159265358979323846 / 2, ang + 3.14159265358979323846 / 2);
    cairo_line_to(cr, ex + a.nx * rb, ey + a.ny * rb);
    cairo_line_to(cr, ex - a.nx * rb, ey - a.ny * rb);
    cairo_close_path(cr);
}

}  // namespace

void HandParts::nailPath(Canvas& c, int shape) {
    const double w = kNailW, h = kNailH, cx = w / 2;
    const int s = ((shape - 1) % 12 + 12) % 12;
    const double base = h - 14;
    const double half = w * (0.34 + 0.02 * (s % 3));
    switch (s % 6) {
        case 0: {  // round (as curves: a smooth line through these points bulged out of the picture's bottom)
            cairo_t* cr = c.cr();
            cairo_move_to(cr, cx - half, base);
            cairo_line_to(cr, cx - half, h * 0.35);
            cairo_curve_to(cr, cx - half, 20, cx - half * 0.6, 8, cx, 8);
            cairo_curve_to(cr, cx + half * 0.6, 8, cx + half, 20, cx + half, h * 0.35);
            cairo_line_to(cr, cx + half, base);
            cairo_curve_to(cr, cx + half, base + 5, cx + half * 0.5, base + 8, cx, base + 8);
            cairo_curve_to(cr, cx - half * 0.5, base + 8, cx - half, base + 5, cx - half, base);
            cairo_close_path(cr);
            break;
        }
        case 1:  // square
            c.roundedRect(cx - half, 14, half * 2, base - 14, 16);
            break;
        case 2:  // almond
            c.smooth({{cx - half, base}, {cx - half * 0.95, h * 0.45}, {cx - half * 0.45, h * 0.12}, {cx, 6},
                      {cx + half * 0.45, h * 0.12}, {cx + half * 0.95, h * 0.45}, {cx + half, base}, {cx, base + 6}});
            break;
        case 3:  // stiletto
            c.smooth({{cx - half, base}, {cx - half * 0.9, h * 0.5}, {cx - half * 0.3, h * 0.15}, {cx, 4},
                      {cx + half * 0.3, h * 0.15}, {cx + half * 0.9, h * 0.5}, {cx + half, base}, {cx, base + 6}});
            break;
        case 4:  // squoval
            c.roundedRect(cx - half, 12, half * 2, base - 12, half * 0.7);
            break;
        default:  // ballerina
            c.polygon({{cx - half, base}, {cx - half, h * 0.4}, {cx - half * 0.5, 12}, {cx + half * 0.5, 12},
                       {cx + half, h * 0.4}, {cx + half, base}});
            break;
    }
    (void)(s / 6);
}

void HandParts::addPictures(AssetPack& pack) {
    pack.picture("quanshou_lxy.png", kHandW, kHandH, [](Canvas& c) {
        const Rgba skin = Palette::skin;
        // Each finger runs straight from its knuckle on the palm out to its nail, a little
        // narrower at the tip, so the hand reads as relaxed and spread. The parts are outlined
        // first and filled after, so the silhouette is one clean shape.
        auto parts = [&](Canvas& d) {
            d.smooth({{150, 330}, {260, 300}, {390, 318}, {420, 420}, {400, 520}, {370, 600}, {160, 600}, {126, 480}});
            for (int i = 0; i < 5; ++i) fingerPath(d, i);
            d.ellipse(370, 470, 62, 80);  // the thumb's mound
        };
        parts(c);
        c.stroke(Palette::skinShade.darker(0.3), 7);
        parts(c);
        c.fill(skin);
        // Round shading: each finger lit down its left side, darker along its right edge, fading
        // out at the knuckle so the palm stays one smooth surface.
        for (int i = 0; i < 5; ++i) {
            const FingerAxis a = axis(i);
            cairo_push_group(c.cr());
            fingerPath(c, i);
            c.clip();
            c.rect(0, 0, kHandW, kHandH);
            c.linear(a.tipX - a.nx * a.width / 2, a.tipY - a.ny * a.width / 2, a.tipX + a.nx * a.width / 2,
                     a.tipY + a.ny * a.width / 2,
                     {{0, Rgba(1, 1, 1, 0.25)}, {0.45, Rgba(1, 1, 1, 0)}, {1, Palette::skinShade.withAlpha(0.55)}});
            cairo_pop_group_to_source(c.cr());
            cairo_pattern_t* fade = cairo_pattern_create_linear(a.baseX, a.baseY, a.baseX + a.dx * 50, a.baseY + a.dy * 50);
            cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
            cairo_mask(c.cr(), fade);
            cairo_pattern_destroy(fade);
        }
        // Knuckle creases and the soft fold round each nail.
        for (int i = 0; i < 5; ++i) {
            const FingerAxis a = axis(i);
            const Finger f = finger(i);
            auto crease = [&](double along, double half, double alpha) {
                const double px = f.x - a.dx * along, py = f.y - a.dy * along;
                cairo_new_path(c.cr());
                cairo_move_to(c.cr(), px - a.nx * half, py - a.ny * half);
                cairo_curve_to(c.cr(), px - a.nx * half * 0.4 - a.dx * 5, py - a.ny * half * 0.4 - a.dy * 5,
                               px + a.nx * half * 0.4 - a.dx * 5, py + a.ny * half * 0.4 - a.dy * 5, px + a.nx * half,
                               py + a.ny * half);
                c.stroke(Palette::skinShade.darker(0.15).withAlpha(alpha), 3);
            };
            crease(a.length * 0.45, 13, 0.8);
            crease(a.length * 0.45 + 9, 9, 0.5);
            c.save();
            c.translate(f.x, f.y);
            c.rotate(f.rotation);
            c.ellipse(0, 4, kNailW * f.scale * 0.42, kNailH * f.scale * 0.55);
            c.fill(Palette::skinShade.withAlpha(0.55));
            c.restore();
        }
        // The back of the hand: a little shade towards the wrist and one soft light.
        c.save();
        parts(c);
        c.clip();
        c.rect(0, 380, kHandW, 220);
        c.linear(0, 380, 0, 600, {{0, skin.withAlpha(0)}, {1, Palette::skinShade.withAlpha(0.6)}});
        c.restore();
        c.glint(230, 390, 60, 26, 0.28);
    });
    pack.picture("cuff_lxy.png", 360, 90, [](Canvas& c) {
        // A charm bracelet round the wrist: a fine gold chain of links with little charms
        // hanging from it (a heart, a star, a flower, an egg, a bead), not a studded band.
        auto chainY = [](double x) { return 26 + 10 * std::sin(x / 360.0 * M_PI); };
        for (int i = 0; i < 24; ++i) {
            const double x = 10 + i * 14.6;
            c.ellipse(x, chainY(x), 8, 5);
            c.stroke(Palette::gold.darker(i % 2 ? 0.2 : 0.05), 3);
        }
        for (int i = 0; i < 5; ++i) {
            const double x = 52 + i * 64, y = chainY(x) + 8;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x, y - 6);
            cairo_line_to(c.cr(), x, y + 6);
            c.stroke(Palette::gold.darker(0.15), 2.5);
            const double cy = y + 26;
            switch (i) {
                case 0: c.heart(x, cy, 34); c.soft(Palette::rose, 2, 0.4); break;
                case 1: c.softStar(x, cy, 17, 8, 5); c.soft(Palette::gold, 2, 0.5); break;
                case 2: c.flower(x, cy, 16, 5); c.soft(Palette::lilac, 2, 0.4); c.circle(x, cy, 5); c.fill(Palette::gold); break;
                case 3: Art::paintEgg(c, x, cy, 12, 16, Palette::mint, 1, Palette::white); break;
                default: c.circle(x, cy - 4, 11); c.soft(Palette::sky, 2, 0.5); break;
            }
            c.glint(x - 4, cy - 6, 4, 2.5, 0.6);
        }
    });
    pack.picture("zhijia_chushi_lxy.png", kNailW, kNailH, [](Canvas& c) {
        nailPath(c, 1);
        c.soft(Rgba::hex(0xFFD9DF), 3, 0.35);
        c.glint(kNailW * 0.38, kNailH * 0.3, 14, 40, 0.55);
    });
}

LNode HandParts::hand(const std::string& name, double x, double y, double s) {
    LNode h = LNode::sprite(name, "quanshou_lxy.png").at(x, y).scale(s);
    h.add(LNode::sprite(name + "_cuff", "cuff_lxy.png").at(kHandW / 2.0, 40));
    for (int i = 0; i < 5; ++i) {
        const Finger f = finger(i);
        h.add(LNode::sprite(format("zhijiacao%d", i + 1), "touming.png").at(nailX(i), nailY(i)).rotate(f.rotation).scale(f.scale));
    }
    for (int i = 0; i < 5; ++i) {
        const Finger f = finger(i);
        h.add(LNode::sprite(format("zhijiachushi%d", i + 1), "zhijia_chushi_lxy.png").at(nailX(i), nailY(i)).rotate(f.rotation).scale(f.scale));
    }
    return h;
}

}  // namespace assetgen
