#pragma once
#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

// Where a spa tool acts while its dragged copy follows the finger: at the working end of the
// copy as it is held (anchor) and turned (the brush leans at -30 degrees, the pointed tools and
// the puff at 45), not under the finger. Points are window points; without a copy the finger's
// own point is the tip.
class MaskToolTip {
public:
    // The mask brush leaning at -30 degrees.
    static engine::Vec2 brush(const engine::Vec2& touch, engine::Sprite* icon);
    // The mouth of the gem-mask jar, a little inside its top corner.
    static engine::Vec2 gem(const engine::Vec2& touch, engine::Sprite* icon);
    // The shower head.
    static engine::Vec2 shower(const engine::Vec2& touch, engine::Sprite* icon);
    // The left end of a copy turned by 45 degrees (tweezers, needle, swab, the puff's start).
    static engine::Vec2 diagonal(const engine::Vec2& touch, engine::Sprite* icon);
    // The puff's pad, 20 points short of its turned left end.
    static engine::Vec2 puff(const engine::Vec2& touch, engine::Sprite* icon);
};
