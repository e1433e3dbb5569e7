/*
 * Holds a colour as four doubles and builds it from several notations; the adjusting methods
 * return new values and leave the original alone. Nothing here clamps components to their range.
 */
#pragma once
#include <cstdint>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, components 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Rgba() = default;
    constexpr Rgba(double red, double green, double blue, double alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    // 0xRRGGBB
    static constexpr Rgba hex(uint32_t rgb, double alpha = 1) {
        // For example, 0xFF8000 becomes (1, 0.502, 0).
        return Rgba(((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
    }
    static Rgba hsv(double hueDegrees, double saturation, double value, double alpha = 1);
    // Channels are expected in 0..255, alpha included, unlike hex and hsv, which take alpha as
    // 0..1.
    static Rgba bytes(int red, int green, int blue, int alpha = 255) {
        return Rgba(red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0);
    }

    // Towards white / black by t (0..1).
    Rgba lighter(double t) const;
    Rgba darker(double t) const;
    Rgba mix(const Rgba& other, double t) const;
    Rgba withAlpha(double alpha) const { return Rgba(r, g, b, alpha); }
    double hue() const;
};

}  // namespace assetgen
