#pragma once
#include <string>

namespace engine {

// A picture on a slot: an atlas region drawn as a width x height rectangle centred on (x, y) in
// its bone's space, turned by `rotation` (degrees, clockwise).
struct RegionAttachment {
    std::string name;
    std::string region;  // atlas region shown
    float x = 0, y = 0;
    float rotation = 0;
    float width = 0, height = 0;
};

}  // namespace engine
