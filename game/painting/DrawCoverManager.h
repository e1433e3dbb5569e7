#pragma once
#include <vector>

#include "game/painting/DrawClearManager.h"

// The cover brush: a soft blend toward the source where the range allows, k = (r - d) / r * 0.2
// of the source at integer distance d from the rectangle's centre, so at most 20 % per pass at
// the centre and nothing at the radius. Points beyond the radius (a rectangle queued under other
// settings) and a radius of 0 or less, where k has no meaning, leave the canvas alone.
class DrawCoverManager : public DrawClearManager {
public:
    void drawCoverData();

private:
    // Radii up to this use a table of weights per offset from the centre.
    static constexpr int kTableRadius = 128;

    void prepareWeights(int r);
    // Blends columns x0..x1 of image row `row` point by point (where the range mask, if any,
    // allows); weight(x) gives k, negative where the brush does not reach.
    template <class Weight>
    void coverPoints(const Surface& s, int row, int x0, int x1, const uint8_t* mask, Weight&& weight);

    // For |dy| = 0..r: k and 1 - k of dx = -r..r (0 and 1 where the brush does not reach), and
    // the largest |dx| it reaches (-1 for none).
    int weightRadius = 0;
    std::vector<float> weightShare;
    std::vector<float> weightKeep;
    std::vector<int> weightReach;
};
