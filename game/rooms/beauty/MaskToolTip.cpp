/*
 * Finds the working end of a dragged tool by adding an offset to the finger's point, built from
 * the copy's size, anchor and on-screen scale. Each function has its own geometry, and x offsets
 * go left while y offsets go up.
 */
#include "game/rooms/beauty/MaskToolTip.h"

#include "engine/scene/Sprite.h"
#include "game/framework/GameOther.h"

using namespace engine;

namespace {

constexpr float kSin30 = 0.5f;
constexpr float kCos30 = 0.8660254f;
constexpr float kDiag = 0.70710677f;

// What every tip is made of: the copy's size, grip and its scale on screen.
struct Copy {
    float w, h, ax, ay, sx, sy, s;
    explicit Copy(Sprite* icon) {
        const Size size = icon->getContentSize();
        const Vec2 anchor = icon->getAnchorPoint();
        const Vec2 scale = GameOther::getNodeToParentScale(icon);
        w = size.width;
        h = size.height;
        ax = anchor.x;
        ay = anchor.y;
        sx = scale.x;
        sy = scale.y;
        s = icon->getScale();
    }
};

}  // namespace

Vec2 MaskToolTip::brush(const Vec2& t, Sprite* icon) {
    if (!icon) return t;
    const Copy c(icon);
    // The length above the anchor, turned by 30 degrees: height 200, anchor 0.5 and scale 1 give
    // 100, so the tip is 50 left and 86.6 up.
    return {t.x - c.h * (1 - c.ay) * kSin30 * c.sx, t.y + c.h * (1 - c.ay) * kCos30 * c.sy};
}

Vec2 MaskToolTip::gem(const Vec2& t, Sprite* icon) {
    if (!icon) return t;
    const Copy c(icon);
    return {t.x - (c.w * 0.5f * c.sx - 5 * c.s), t.y + (c.h * (1 - c.ay) * c.sy - 17 * c.s)};
}

Vec2 MaskToolTip::shower(const Vec2& t, Sprite* icon) {
    if (!icon) return t;
    const Copy c(icon);
    return {t.x - c.w * 0.3f * c.sx, t.y + c.h * 0.5f * c.sy};
}

Vec2 MaskToolTip::diagonal(const Vec2& t, Sprite* icon) {
    if (!icon) return t;
    const Copy c(icon);
    return {t.x - c.w * c.ax * kDiag * c.sx, t.y + c.w * c.ax * kDiag * c.sy};
}

Vec2 MaskToolTip::puff(const Vec2& t, Sprite* icon) {
    if (!icon) return t;
    const Copy c(icon);
    // With width 100, anchor 0.5 and scale 1 the tip is 15.4 left and 35.4 up.
    return {t.x - (c.w * c.ax * kDiag - 20) * c.sx, t.y + c.w * c.ax * kDiag * c.sy};
}
