/*
 * Float value types for 2D layout: points, sizes, rectangles and the affine matrices that move
 * them. A rectangle is its lowest corner plus a size, and the edge tests expect sizes that are not
 * negative. Matrices act on points through apply, and a product applies its right-hand factor
 * first, so a chain reads from the outermost space to the innermost. Comparisons are exact, with
 * no tolerance for rounding.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count as overlap.
    constexpr bool intersectsRect(const Rect& r) const {
        // Negates the four ways of lying apart. Rectangles spanning x 0 to 10 and 10 to 15 pass,
        // since 10 < 10 is false, although their intersection has zero width.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
    // Written as a negated test so that a negative or NaN size also counts as empty.
    constexpr bool isEmpty() const { return !(size.width > 0 && size.height > 0); }
    // What both hold (empty, at the nearer corner, when they do not meet).
    static constexpr Rect intersection(const Rect& a, const Rect& b) {
        const float x0 = a.minX() > b.minX() ? a.minX() : b.minX(), y0 = a.minY() > b.minY() ? a.minY() : b.minY();
        const float x1 = a.maxX() < b.maxX() ? a.maxX() : b.maxX(), y1 = a.maxY() < b.maxY() ? a.maxY() : b.maxY();
        // (0, 0, 10, 10) with (6, 4, 10, 10) gives corners (6, 4) and (10, 10), so (6, 4, 4, 6).
        // If the second starts at x 20, x1 is 10 and x0 is 20, and the width becomes 0 instead of
        // -10.
        return Rect(x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0);
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    static constexpr Rect uniting(const Rect& a, const Rect& b) {
        // Without these two checks a default rectangle would stretch the result to the point (0,
        // 0). When both are empty, b is returned.
        if (a.isEmpty()) return b;
        if (b.isEmpty()) return a;
        const float x0 = a.minX() < b.minX() ? a.minX() : b.minX(), y0 = a.minY() < b.minY() ? a.minY() : b.minY();
        const float x1 = a.maxX() > b.maxX() ? a.maxX() : b.maxX(), y1 = a.maxY() > b.maxY() ? a.maxY() : b.maxY();
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // The smallest rectangle holding the four points.
    static constexpr Rect enclosing(const Vec2 (&p)[4]) {
        // Starts from the first point, not from zero, so the origin is not drawn into the bounds.
        float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
        for (const Vec2& q : p) {
            x0 = q.x < x0 ? q.x : x0, x1 = q.x > x1 ? q.x : x1;
            y0 = q.y < y0 ? q.y : y0, y1 = q.y > y1 ? q.y : y1;
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    // Defaults to the identity. The brace initializers below rely on this field order.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    constexpr bool operator==(const AffineTransform&) const = default;
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise on screen for positive degrees (y up).
    static AffineTransform rotationClockwise(float degrees) {
        // With y up a positive angle turns counterclockwise, hence the minus. For 90 degrees cs is
        // about 0 and sn is -1, so (0, 1) goes to (1, 0): up turns to the right.
        const double r = -degrees * M_PI / 180.0;
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and sizes).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o)(p) == this(o(p))
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // Order matters: translation(10, 0) * scaling(2, 2) scales first and sends (3, 0) to (16,
        // 0), while the reverse order moves first and gives (26, 0).
        return {a * o.a + c * o.b,           b * o.a + d * o.b,           a * o.c + c * o.d,
                b * o.c + d * o.d,           a * o.tx + c * o.ty + tx,    b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverse() const {
        const float det = a * d - b * c;
        // A matrix that flattens the plane, such as a scale of 0, has no inverse. The all-zero
        // result sends each point to (0, 0) and avoids dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted linear part. For scale 2 and tx 10, ia is
        // 0.5 and the new tx is -5, so 16 goes back to 8 - 5 = 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // Axis-aligned bounds of a rectangle after the transform.
    Rect applyRect(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the extreme one.
        // Turned 90 degrees clockwise, (0, 0, 4, 2) becomes (0, -4, 2, 4).
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
