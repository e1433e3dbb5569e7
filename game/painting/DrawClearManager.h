#pragma once
#include "game/painting/DrawManager.h"

// The clear brush: every point of the batch becomes 60 % canvas + 40 % source, range ignored, so
// each pass closes 40 % of what is left to the source (overlapping rectangles act again).
class DrawClearManager : public DrawManager {
public:
    void drawClearData();
};
