#include "tools/assetgen/Hand.h"

#include <cmath>

#include "tools/assetgen/NailShape.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

struct Finger {
    double bx, by, tx, ty, w;  // knuckle, tip, width (hand pixels, y down)
};
const Finger kFingers[5] = {
    {165, 440, 105, 212, 70},   // little
    {250, 400, 226, 112, 80},   // ring
    {335, 390, 340, 72, 84},    // middle
    {420, 410, 458, 132, 80},   // index
    {468, 600, 584, 398, 90},   // thumb
};

double angleOf(const Finger& f) { return std::atan2(f.tx - f.bx, f.by - f.ty) * 180 / kPi; }
}  // namespace

Hand::Spot Hand::nail(int i) {
    const Finger& f = kFingers[i];
    const double len = std::hypot(f.tx - f.bx, f.ty - f.by);
    const double ux = (f.bx - f.tx) / len, uy = (f.by - f.ty) / len;  // from the tip towards the knuckle
    Spot s;
    s.scale = f.w * 0.64 / 128.0;
    // The nail's tip sits a little below the fingertip; the picture's centre is 82 px below the
    // round nail's tip in picture pixels.
    const double down = f.w * 0.16 + 82 * s.scale;
    s.x = f.tx + ux * down;
    s.y = f.ty + uy * down;
    s.angle = angleOf(f);
    return s;
}

double Hand::offsetX(int finger, double handScale) { return (nail(finger).x - kW / 2.0) * handScale; }
double Hand::offsetY(int finger, double handScale) { return (kH / 2.0 - nail(finger).y) * handScale; }

void Hand::draw(Canvas& c, const Rgba& cuff) {
    const Rgba skin = Palette::skin;
    auto finger = [&](const Finger& f) {
        const double len = std::hypot(f.tx - f.bx, f.ty - f.by);
        c.save();
        c.translate(f.bx, f.by);
        c.rotate(angleOf(f));
        c.roundedRect(-f.w / 2, -len, f.w, len + f.w * 0.6, f.w / 2);
        c.soft(skin, 4, 0.25);
        // Knuckle creases
        for (int k = 0; k < 2; ++k) {
            const double y = -len * (0.42 + k * 0.07);
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), -f.w * 0.18, y);
            cairo_curve_to(c.cr(), -f.w * 0.06, y + 4, f.w * 0.06, y + 4, f.w * 0.18, y);
            c.stroke(Palette::skinShade.darker(0.1).withAlpha(0.7), 3);
        }
        c.glint(-f.w * 0.22, -len * 0.7, f.w * 0.08, len * 0.12, 0.35);
        c.restore();
    };
    c.groundShadow(kW / 2.0, kH - 60, 260, 40, 0.12);
    finger(kFingers[4]);
    // Back of the hand, covering the knuckles.
    c.smooth({{118, 452}, {190, 378}, {335, 352}, {455, 372}, {520, 470}, {535, 585}, {500, 700}, {450, 790},
              {430, kH + 20}, {190, kH + 20}, {165, 760}, {120, 620}});
    c.soft(skin, 4, 0.2);
    for (int i = 0; i < 4; ++i) finger(kFingers[i]);
    // Knuckle dimples
    for (int i = 0; i < 4; ++i) {
        const Finger& f = kFingers[i];
        c.ellipse(f.bx + (f.tx - f.bx) * 0.06, f.by + 18, f.w * 0.16, 7);
        c.fill(Palette::skinShade.withAlpha(0.5));
    }
    // The light from the top left on the back of the hand.
    c.glint(250, 520, 70, 36, 0.22);
    // A frilly cuff at the wrist.
    c.roundedRect(150, kH - 84, 320, 100, 30);
    c.soft(cuff, 4, 0.35);
    for (int i = 0; i < 8; ++i) {
        c.circle(170 + i * 40, kH - 84, 20);
    }
    c.soft(cuff.lighter(0.35), 3, 0.3);
}

}  // namespace assetgen
