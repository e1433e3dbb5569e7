#pragma once
#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"

// What a saved nail is made of, kept beside its capture so that the nail's close-up opens on it
// again and new work adds to it: the shape, the paint of each of the three layered surfaces, and
// the rhinestones as they were placed, turned and sized.
struct NailDesign {
    static constexpr int kSurfaces = 3;

    struct Stone {
        int number = 1;  // the stone's picture, 1-based
        engine::Vec2 position;
        float scale = 1;
        float rotation = 0;
        // A deleted stone is only hidden, and still counts towards the limit.
        bool visible = true;
    };

    int shape = 0;
    // The canvas of each surface (polish, glitter, pattern); null while it is bare.
    std::array<engine::RefPtr<engine::Image>, kSurfaces> paint;
    std::vector<Stone> stones;
};
