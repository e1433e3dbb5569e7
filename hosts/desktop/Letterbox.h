#pragma once
#include "engine/base/Geometry.h"

// Fits the game's W x H points into a window as large as it can without changing its shape,
// centred, with bars on the two spare sides.
class Letterbox {
public:
    Letterbox(engine::Size game, engine::Size window);

    float scale() const { return scale_; }
    // Where the game sits in the window, in window points from the bottom-left.
    engine::Rect gameRect() const { return rect_; }
    // A window location (points, origin top-left, y down, as SDL reports the mouse) in game
    // points (origin bottom-left, y up).
    engine::Vec2 toGame(engine::Vec2 windowTopLeft) const;
    // Whether that location falls on the game rather than on a bar.
    bool contains(engine::Vec2 windowTopLeft) const;

private:
    engine::Size game_, window_;
    float scale_ = 1;
    engine::Rect rect_;
};
