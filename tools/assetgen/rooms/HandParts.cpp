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

void HandParts::nailPath(Canvas& c, int shape) {
    const double w = kNailW, h = kNailH, cx = w / 2;
    const int s = ((shape - 1) % 12 + 12) % 12;
    const double base = h - 14;
    const double half = w * (0.34 + 0.02 * (s % 3));
    switch (s % 6) {
        case 0:  // round
            c.smooth({{cx - half, base}, {cx - half, h * 0.35}, {cx - half * 0.7, 14}, {cx, 8}, {cx + half * 0.7, 14},
                      {cx + half, h * 0.35}, {cx + half, base}, {cx, base + 6}});
            break;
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
        // Palm and fingers pointing up, thumb to the right. The parts are outlined first and
        // filled after, so the hand reads as one clean shape.
        auto parts = [&](Canvas& d) {
            d.roundedRect(90, 250, 330, 330, 120);
            for (int i = 0; i < 5; ++i) {
                const Finger f = finger(i);
                d.save();
                d.translate(f.x, f.y);
                d.rotate(f.rotation);
                if (i == 4) d.roundedRect(-46, -56, 92, 250, 46);
                else d.roundedRect(-42, -52, 84, 360, 42);
                d.restore();
            }
        };
        parts(c);
        c.stroke(Palette::skinShade.darker(0.3), 7);
        parts(c);
        c.fill(skin);
        for (int i = 0; i < 5; ++i) {
            const Finger f = finger(i);
            c.save();
            c.translate(f.x, f.y);
            c.rotate(f.rotation);
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), -16, 96);
            cairo_curve_to(c.cr(), -6, 102, 6, 102, 16, 96);
            c.stroke(Palette::skinShade.darker(0.1), 3);
            c.restore();
        }
        c.roundedRect(90, 330, 330, 250, 120);
        c.linear(0, 330, 0, 580, {{0, skin.withAlpha(0)}, {1, Palette::skinShade.withAlpha(0.6)}});
        c.glint(200, 300, 60, 20, 0.3);
    });
    pack.picture("cuff_lxy.png", 360, 90, [](Canvas& c) {
        c.roundedRect(6, 10, 348, 70, 30);
        c.soft(Palette::pink, 3);
        for (int i = 0; i < 7; ++i) {
            c.circle(36 + i * 48, 45, 10);
            c.soft(Palette::white, 2, 0);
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
