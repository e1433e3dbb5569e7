#pragma once
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Texture;

// A rectangle of whole pixels of a target, rows counted as the backend's target counts them
// (from the top on a flipped target, the window; from the first stored row on a render target).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    // The common part (empty when there is none).
    PixelRect intersect(const PixelRect& other) const;
};

// Where a backend draws now: the window or a render target, its size in points and pixels, and
// its clip stack. Both backends map points to pixels through it, so their frames agree.
struct DrawTarget {
    Texture* texture = nullptr;  // null: the window
    Size points;
    float pixelsPerPointX = 1, pixelsPerPointY = 1;
    int pixelWidth = 0, pixelHeight = 0;
    bool flipY = true;
    std::vector<Rect> clips;  // in points, already intersected

    // The window: `points` (or, when not set, the pixel size) over pw x ph pixels, flipped.
    static DrawTarget window(const Size& points, int pw, int ph);
    // A render target's texture drawn at pw x ph pixels (its own size, unless a backend had to
    // make it smaller), not flipped.
    static DrawTarget renderTarget(Texture* texture, int pw, int ph);

    // A point in the target's pixels (y as the target counts rows).
    float pixelX(float x) const { return x * pixelsPerPointX; }
    float pixelY(float y) const { return flipY ? pixelHeight - y * pixelsPerPointY : y * pixelsPerPointY; }
    // A rectangle of points in pixels: edges rounded to the nearest pixel, or, outward, every pixel
    // the rectangle touches.
    PixelRect toPixels(const Rect& r, bool outward) const;

    void pushClip(const Rect& rect);
    // False when there was none.
    bool popClip();
    // Whether the clip in force lets nothing through.
    bool clippedAway() const;
    // The clip in force in pixels; the whole target when there is none.
    PixelRect clipPixels() const;

    // Where a quad that can change only `shows` may draw: `none` when nothing it touches can
    // change, else the scissor to draw it under (`scissor` false: the clip in force is enough).
    struct Within {
        bool none = false;
        bool scissor = false;
        PixelRect rect;
    };
    Within within(const Rect& shows) const;
};

}  // namespace engine
