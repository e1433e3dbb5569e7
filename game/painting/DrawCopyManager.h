#pragma once
#include "game/painting/DrawCoverManager.h"

// The copy brush: every point of the batch the range allows takes the source's pixel.
class DrawCopyManager : public DrawCoverManager {
public:
    void drawCopyData();
};
