/*
 * Turns segments, discs and rectangles into coloured triangles that gather in one vertex list and
 * one index list in node space. Each shape takes the vertex count before it starts as its base and
 * numbers its corners from there, so the two lists must grow and be cleared together. Drawing
 * copies the vertices into a placed and faded second list, reuses what it placed last time, and
 * sends everything in one untextured call.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Color4B toBytes(const Color4F& c) {
    // Clamping comes first because a value outside 0 to 1 would not fit the byte; 0.5 becomes
    // 127.5 and rounds to 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return Color4B(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Enough corners that a curve looks round at that radius.
int cornersFor(float radius) { return std::clamp(static_cast<int>(std::ceil(radius * 1.5f)) + 6, 8, 64); }

}  // namespace

RefPtr<DrawNode> DrawNode::create() { return makeRef<DrawNode>(); }

void DrawNode::addDisc(const Vec2& center, float radius, const Color4B& color) {
    // Radius 2 gives ceil(3) + 6 = 9 corners; radius 40 gives 66, cut to 64.
    const int n = cornersFor(radius);
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({center, color, {}});
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        vertices_.push_back({center + Vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))) * radius,
                             color, {}});
    }
    for (int i = 0; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        // The modulo joins the last rim corner back to the first and closes the fan.
        indices_.push_back(base + 1 + (i + 1) % n);
    }
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    if (radius <= 0) return;
    addDisc(center, radius, toBytes(color));
}

// One convex outline (a half circle round each end joined by straight sides) fanned from the
// middle, so a translucent segment covers every pixel once.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Color4B c = toBytes(color);
    const Vec2 d = to - from;
    // A segment this short has no dependable direction, so it becomes a disc.
    if (d.length() < 1e-4f) {
        addDisc(from, radius, c);
        return;
    }
    const double angle = std::atan2(d.y, d.x);
    const int half = cornersFor(radius) / 2 + 1;
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({(from + to) * 0.5f, c, {}});
    auto arc = [&](const Vec2& centre, double start) {
        for (int i = 0; i <= half; ++i) {
            const double a = start + M_PI * i / half;
            vertices_.push_back(
                {centre + Vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))) * radius, c, {}});
        }
    };
    // Both arcs turn the same way through 180 degrees, first round `to`, then round `from`, so the
    // points follow one outline in order. With radius 2, `half` is 5, each arc adds 6 points and
    // the fan has 12 triangles.
    arc(to, angle - M_PI / 2);
    arc(from, angle + M_PI / 2);
    const int n = static_cast<int>(vertices_.size()) - base - 1;
    for (int i = 0; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        indices_.push_back(base + 1 + (i + 1) % n);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Color4B c = toBytes(color);
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({origin, c, {}});
    vertices_.push_back({Vec2(destination.x, origin.y), c, {}});
    vertices_.push_back({Vec2(origin.x, destination.y), c, {}});
    vertices_.push_back({destination, c, {}});
    for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
    // Without this, new shapes that bring the count back up to the old one would be drawn with the
    // old placed vertices.
    shown_ = 0;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWindow, uint8_t displayedOpacity) {
    if (indices_.empty() || displayedOpacity == 0) return;
    // Lines are only ever added (or all cleared): while the node stays put, only the new ones
    // need placing.
    const AffineTransform& t = nodeToWindow;
    const AffineTransform& s = shownTransform_;
    if (t.a != s.a || t.b != s.b || t.c != s.c || t.d != s.d || t.tx != s.tx || t.ty != s.ty ||
        displayedOpacity != shownOpacity_ || shown_ > vertices_.size())
        shown_ = 0;
    // Resizing keeps the entries already placed, which the loop from `shown_` relies on.
    scratch_.resize(vertices_.size());
    for (size_t i = shown_; i < vertices_.size(); ++i) {
        scratch_[i] = vertices_[i];
        scratch_[i].position = nodeToWindow.apply(vertices_[i].position);
        // Only alpha fades: 200 at a displayed opacity of 128 becomes 100.
        scratch_[i].color.a = static_cast<uint8_t>(vertices_[i].color.a * displayedOpacity / 255);
    }
    shown_ = vertices_.size();
    shownTransform_ = nodeToWindow;
    shownOpacity_ = displayedOpacity;
    renderer.drawTriangles(nullptr, scratch_.data(), static_cast<int>(scratch_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), blend_);
}

}  // namespace engine
