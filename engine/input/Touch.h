#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// One finger. Locations are window points, origin bottom-left, y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    const Vec2& getLocation() const { return location; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    const Vec2& getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
    int getId() const { return id; }
};

}  // namespace engine
