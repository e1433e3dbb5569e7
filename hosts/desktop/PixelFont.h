#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Image;
}

// A 5 x 7 pixel font for the desktop's own placeholders and notices (the game draws its text as
// pictures; the host has no font files of its own). Printable ASCII; anything else shows as '?'.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = 6;

    // One line of text, each font pixel `scale` x `scale` image pixels, on transparent ground.
    static engine::RefPtr<engine::Image> render(const std::string& text, int scale, engine::Color4B color);
    // Width of that line in font pixels (before scaling).
    static int width(const std::string& text);
};
