#pragma once
// The brushes as they are defined, point by point: every point of every rectangle is tested and
// painted on its own. The yardstick the fast passes must match bit for bit; used by the tests
// and the benchmark only.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "game/painting/DRAWTYPE.h"
#include "game/painting/DrawRect.h"

// Single precision with every product rounded on its own, as the brushes are defined.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace paintref {

struct Surface {
    engine::Image* canvas = nullptr;
    const engine::Image* source = nullptr;
    const engine::Image* range = nullptr;  // null: no limit
    int radius = 0;
};

// Bytes one pass reads and writes, counted per point as the definition touches them.
struct Traffic {
    size_t read = 0;
    size_t written = 0;
};

inline uint64_t square(int64_t v) { return static_cast<uint64_t>(v < 0 ? -v : v) * static_cast<uint64_t>(v < 0 ? -v : v); }

// Outside the range image (or without one) everything is in range.
inline bool isRange(const engine::Image* range, int64_t x, int64_t y) {
    if (!range) return true;
    const int64_t w = range->width(), h = range->height();
    if (x < 0 || x >= w || h - y < 0 || h - y >= h) return true;
    return range->data()[static_cast<size_t>(((h - y) * w + x) * 4 + 3)] != 0;
}

// Byte offset of the point in the canvas, when it lies inside both canvas and source.
inline bool offsetOf(const Surface& s, int64_t x, int64_t y, size_t& off) {
    const int64_t w = s.canvas->width(), h = s.canvas->height();
    const int64_t o = ((h - y) * w + x) * 4;
    if (o < 0 || static_cast<size_t>(o) >= s.canvas->dataLength() || static_cast<size_t>(o) >= s.source->dataLength())
        return false;
    off = static_cast<size_t>(o);
    return true;
}

// The range pixel is read when the point lies on the range image.
inline bool rangeAllows(const Surface& s, int64_t x, int64_t y, Traffic* t) {
    if (t && s.range && x < s.range->width() && y >= 1 && y <= s.range->height()) t->read += 4;
    return isRange(s.range, x, y);
}

inline void copyPoint(const Surface& s, int64_t x, int64_t y, bool& dirty, Traffic* t) {
    size_t off;
    if (!offsetOf(s, x, y, off) || !rangeAllows(s, x, y, t)) return;
    for (int c = 0; c < 4; ++c) s.canvas->data()[off + c] = s.source->data()[off + c];
    if (t) t->read += 4, t->written += 4;
    dirty = true;
}

inline void clearPoint(const Surface& s, int64_t x, int64_t y, bool& dirty, Traffic* t) {
    size_t off;
    if (!offsetOf(s, x, y, off)) return;
    for (int c = 0; c < 4; ++c) {
        uint8_t& px = s.canvas->data()[off + c];
        px = static_cast<uint8_t>(static_cast<int>(px * 0.6f + s.source->data()[off + c] * 0.4f));
    }
    if (t) t->read += 8, t->written += 4;
    dirty = true;
}

inline void coverPoint(const Surface& s, const DrawRect& rect, int64_t x, int64_t y, bool& dirty, Traffic* t) {
    size_t off;
    if (!offsetOf(s, x, y, off) || !rangeAllows(s, x, y, t)) return;
    const int r = s.radius;
    int64_t d;
    if (x == rect.centerX)
        d = std::llabs(y - rect.centerY);
    else if (y == rect.centerY)
        d = std::llabs(x - rect.centerX);
    else
        d = static_cast<int64_t>(std::sqrt(static_cast<float>(square(x - rect.centerX) + square(y - rect.centerY))));
    // Beyond the radius, or with no radius, the weight means nothing: the point is left alone.
    if (r <= 0 || d > r) return;
    const float k = static_cast<float>(r - d) / static_cast<float>(r) * 0.2f;
    for (int c = 0; c < 4; ++c) {
        uint8_t& px = s.canvas->data()[off + c];
        px = static_cast<uint8_t>(static_cast<int>(px * (1 - k) + s.source->data()[off + c] * k));
    }
    if (t) t->read += 8, t->written += 4;
    dirty = true;
}

// One pass of the brush over the batch; returns the dirty flag it leaves.
inline bool pass(DRAWTYPE type, const Surface& s, const std::vector<DrawRect>& batch, Traffic* traffic = nullptr) {
    bool dirty = false;
    if (!s.canvas || !s.source) return dirty;
    const int64_t w = s.canvas->width(), h = s.canvas->height();
    for (const DrawRect& rect : batch) {
        for (int64_t x = rect.minX; x <= rect.maxX; ++x) {
            for (int64_t y = rect.minY; y <= rect.maxY; ++y) {
                if (x < 0 || x > w - 1 || y < 0 || y > h) continue;
                if (rect.isCircle && square(x - rect.centerX) + square(y - rect.centerY) >= square(s.radius)) continue;
                switch (type) {
                    case DRAW_COPY: copyPoint(s, x, y, dirty, traffic); break;
                    case DRAW_COVER: coverPoint(s, rect, x, y, dirty, traffic); break;
                    case DRAW_CLEAR: clearPoint(s, x, y, dirty, traffic); break;
                }
            }
        }
    }
    return dirty;
}

// One timed step over a queue: up to 100 rectangles (50 for the cover brush) leave the front.
inline bool step(DRAWTYPE type, const Surface& s, std::vector<DrawRect>& queue, Traffic* traffic = nullptr) {
    const size_t k = std::min<size_t>(queue.size(), type == DRAW_COVER ? 50 : 100);
    const std::vector<DrawRect> batch(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(k));
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(k));
    return pass(type, s, batch, traffic);
}

// The fraction dropped; far-off values kept representable as the painter keeps them.
inline int trunc(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -1073741824.0f, 1073741824.0f));
}

inline DrawRect around(engine::Vec2 p, float halfWidth, float halfHeight, bool isCircle) {
    return DrawRect{trunc(p.x - halfWidth), trunc(p.x + halfWidth), trunc(p.y - halfHeight), trunc(p.y + halfHeight),
                    trunc(p.x), trunc(p.y), isCircle};
}

// One interpolated stroke sample as it is defined: the disk at p, then one strip per pixel of
// travel along the longer axis from the previous point up to p, every one of them queued.
inline void sample(std::vector<DrawRect>& queue, engine::Vec2 last, engine::Vec2 p, int radius, DRAWTYPE type) {
    const float r = static_cast<float>(radius);
    const float t = type == DRAW_COPY ? 5.0f : 0.0f;
    queue.push_back(around(p, r, r, true));
    const float dx = p.x - last.x, dy = p.y - last.y, slope = dy / dx;
    if (std::fabs(dx) > std::fabs(dy)) {
        const int n = std::abs(trunc(dx > 0 ? dx + 0.5f : dx - 0.5f));
        for (int i = 0; i < n; ++i) {
            const float s = static_cast<float>(dx > 0 ? i : -i);
            queue.push_back(around(engine::Vec2(last.x + s, last.y + s * slope), t, r, false));
        }
    } else {
        const int n = std::abs(trunc(dy > 0 ? dy + 0.5f : dy - 0.5f));
        for (int i = 0; i < n; ++i) {
            const float s = static_cast<float>(dy > 0 ? i : -i);
            queue.push_back(around(engine::Vec2(last.x + s / slope, last.y + s), r, t, false));
        }
    }
}

}  // namespace paintref
