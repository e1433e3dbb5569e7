#pragma once

// The brush used for the queued rectangles.
enum DRAWTYPE {
    DRAW_COPY = 0,   // canvas pixel := source pixel, where the range allows
    DRAW_COVER = 1,  // soft blend toward the source, strongest at the brush centre, where the range allows
    DRAW_CLEAR = 2,  // 60 % canvas + 40 % source, range ignored
};
