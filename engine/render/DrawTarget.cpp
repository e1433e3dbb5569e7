/*
 * Maps a target's points to its pixels and keeps its clip stack in points. window() and
 * renderTarget() set the scale and the row direction, which toPixels() applies to rectangles;
 * clipPixels() and within() build on it. Clips are intersected as they are pushed, so the last
 * entry alone is the clip in force and a pop brings back the one before.
 */
#include "engine/render/DrawTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/base/IntClamp.h"
#include "engine/image/Texture.h"

namespace engine {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't meet give a negative difference, cut to 0: columns 0..10 and 20..30
    // give x0 = 20, x1 = 10 and so w = 0.
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

DrawTarget DrawTarget::window(const Size& points, int pw, int ph) {
    DrawTarget s;
    s.points = points;
    // An unset size would divide by zero below; taking the pixel size instead makes the scale 1.
    if (s.points.width <= 0 || s.points.height <= 0) s.points = Size(static_cast<float>(pw), static_cast<float>(ph));
    s.pixelsPerPointX = static_cast<float>(pw) / s.points.width;
    s.pixelsPerPointY = static_cast<float>(ph) / s.points.height;
    s.pixelWidth = pw;
    s.pixelHeight = ph;
    s.flipY = true;
    return s;
}

DrawTarget DrawTarget::renderTarget(Texture* texture, int pw, int ph) {
    DrawTarget s;
    s.texture = texture;
    s.points = texture->getContentSize();
    s.pixelWidth = pw;
    s.pixelHeight = ph;
    // Exactly one while the texture is its own size, whatever the float division would give.
    s.pixelsPerPointX = pw == texture->getPixelsWide() ? 1.0f : static_cast<float>(pw) / s.points.width;
    s.pixelsPerPointY = ph == texture->getPixelsHigh() ? 1.0f : static_cast<float>(ph) / s.points.height;
    s.flipY = false;
    return s;
}

PixelRect DrawTarget::toPixels(const Rect& c, bool outward) const {
    // Far beyond any target, yet with room for the sums below; a NaN edge (a broken transform)
    // counts as 0.
    constexpr int kFar = 1 << 28;
    // Outward pushes the low edge down and the high edge up: 10.6..19.2 becomes 10..20, where
    // plain rounding gives 11..19.
    auto edge = [outward](float v, bool low) {
        return clampToInt(outward ? (low ? std::floor(v) : std::ceil(v)) : std::round(v), -kFar, kFar);
    };
    const int x0 = edge(c.minX() * pixelsPerPointX, true), x1 = edge(c.maxX() * pixelsPerPointX, false);
    int y0, y1;
    if (flipY) {
        // Flipping swaps the edges, as the largest y is the top row: at height 100 and scale 1, y
        // 10..30 becomes rows 70..90. Each edge is rounded before the subtraction, so outward
        // still grows the rectangle.
        y0 = pixelHeight - edge(c.maxY() * pixelsPerPointY, false);
        y1 = pixelHeight - edge(c.minY() * pixelsPerPointY, true);
    } else {
        y0 = edge(c.minY() * pixelsPerPointY, true);
        y1 = edge(c.maxY() * pixelsPerPointY, false);
    }
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawTarget::pushClip(const Rect& rect) {
    const Rect a = clips.empty() ? Rect(Vec2(), points) : clips.back();
    const float x0 = std::max(a.minX(), rect.minX()), y0 = std::max(a.minY(), rect.minY());
    const float x1 = std::min(a.maxX(), rect.maxX()), y1 = std::min(a.maxY(), rect.maxY());
    // A clip that misses the one before is still pushed, with zero size, so that each push keeps
    // its pop.
    clips.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
}

bool DrawTarget::popClip() {
    if (clips.empty()) return false;
    clips.pop_back();
    return true;
}

bool DrawTarget::clippedAway() const {
    return !clips.empty() && (clips.back().size.width <= 0 || clips.back().size.height <= 0);
}

PixelRect DrawTarget::clipPixels() const {
    return clips.empty() ? PixelRect{0, 0, pixelWidth, pixelHeight} : toPixels(clips.back(), false);
}

DrawTarget::Within DrawTarget::within(const Rect& shows) const {
    const PixelRect limit = clipPixels();
    // What shows is widened to whole pixels but then cut by the clip's own rounded pixels, so a
    // scissor from here never reaches past the clip.
    const PixelRect cut = limit.intersect(toPixels(shows, true));
    Within out;
    if (cut.empty()) {
        out.none = true;
        return out;
    }
    // Already limited enough by the clip in force: the batch goes on under it.
    out.scissor = !(cut == limit);
    out.rect = cut;
    return out;
}

}  // namespace engine
