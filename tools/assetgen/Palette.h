#pragma once
#include "tools/assetgen/Rgba.h"

namespace assetgen {

// The pack's colours: soft pastels for surfaces, a few saturated accents, and item ramps that
// keep neighbouring numbered items clearly apart.
struct Palette {
    // Surfaces
    static constexpr Rgba cream = Rgba::hex(0xFFF6E4);
    static constexpr Rgba blush = Rgba::hex(0xFFD3DC);
    static constexpr Rgba pink = Rgba::hex(0xFF9EC0);
    static constexpr Rgba rose = Rgba::hex(0xF2578E);
    static constexpr Rgba mint = Rgba::hex(0xB8EBD0);
    static constexpr Rgba sky = Rgba::hex(0xBFE6FF);
    static constexpr Rgba lilac = Rgba::hex(0xD9C7FF);
    static constexpr Rgba lemon = Rgba::hex(0xFFF1A8);
    static constexpr Rgba peach = Rgba::hex(0xFFCFA8);
    static constexpr Rgba grass = Rgba::hex(0x9FDB7E);
    static constexpr Rgba leaf = Rgba::hex(0x5DBB63);
    static constexpr Rgba wood = Rgba::hex(0xD9A066);
    static constexpr Rgba white = Rgba::hex(0xFFFFFF);
    static constexpr Rgba ink = Rgba::hex(0x4A2C4F);   // outlines and text
    static constexpr Rgba shadow = Rgba(0.29, 0.17, 0.31, 0.22);
    // Accents
    static constexpr Rgba red = Rgba::hex(0xFF4D6D);
    static constexpr Rgba orange = Rgba::hex(0xFF9F1C);
    static constexpr Rgba gold = Rgba::hex(0xFFC93C);
    static constexpr Rgba teal = Rgba::hex(0x2EC4B6);
    static constexpr Rgba blue = Rgba::hex(0x4D96FF);
    static constexpr Rgba violet = Rgba::hex(0x9B5DE5);
    // The girl
    static constexpr Rgba skin = Rgba::hex(0xFFE0CC);
    static constexpr Rgba skinShade = Rgba::hex(0xF6BFA6);
    static constexpr Rgba lips = Rgba::hex(0xF79AA6);

    // Item i of n: hues spread round the wheel in an order that puts far-apart hues side by side,
    // with alternating lightness, so items i and i + 1 never look alike.
    static Rgba item(int i, int n, double saturation = 0.55, double value = 0.97);
    // Saturated variant for accents (polishes, pens).
    static Rgba vivid(int i, int n) { return item(i, n, 0.85, 0.95); }
};

}  // namespace assetgen
