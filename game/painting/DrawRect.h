#pragma once

// One queued brush area in canvas pixels (x to the right, y upwards from the bottom edge);
// the bounds are inclusive.
struct DrawRect {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int centerX = 0;
    int centerY = 0;
    // Only the points strictly inside the brush radius around the centre are painted.
    bool isCircle = false;

    bool operator==(const DrawRect&) const = default;
};
