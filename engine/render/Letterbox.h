#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// Fits the game's W x H points into a window as large as it can without changing its shape,
// centred, with bars on the two spare sides (the desktop's window, a phone's GL surface).
class Letterbox {
public:
    Letterbox(Size game, Size window);

    float scale() const { return scale_; }
    // Where the game sits in the window, in window points from the bottom-left.
    Rect gameRect() const { return rect_; }
    // A window location (points, origin top-left, y down, as SDL reports the mouse) in game
    // points (origin bottom-left, y up).
    Vec2 toGame(Vec2 windowTopLeft) const;
    // Whether that location falls on the game rather than on a bar.
    bool contains(Vec2 windowTopLeft) const;

private:
    Size game_, window_;
    float scale_ = 1;
    Rect rect_;
};

}  // namespace engine
