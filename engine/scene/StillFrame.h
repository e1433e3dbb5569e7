#pragma once
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Texture.h"
#include "engine/render/FrameRecorder.h"

namespace engine {

class Renderer;

// The window's frame kept as a picture: each frame is first recorded, compared call by call with
// the one before, and only the parts of the window where something changed (what went, what
// came, what moved: the bounds of each, before and after) are drawn again, the picture of the
// last frame shown around them; those parts are then copied into the picture. What stands still
// costs one copy of the window, however much of the scene lies under it. Every pixel is drawn in
// the window itself, with every call that reaches it, in order: the frames are those of the
// whole scene drawn afresh.
//
// A draw call is the same as the one before when its texture's content stamp, blend, clip and
// vertices are; the frame is drawn whole after a reset, on a new window size or clear colour.
// While so much changes that the picture would cost more than it saves (a scene that moves all
// over), frames are drawn whole, and the picture is taken again once the frame stands still.
// Only on a renderer that can copy its window (Renderer::canCopyWindow); elsewhere every frame is
// drawn whole.

class StillFrame {
public:
    // Draws a frame on `renderer` (its window current, the frame begun): `draw` draws the scene
    // on the renderer it is handed.
    void drawFrame(Renderer& renderer, const std::function<void(Renderer&)>& draw);
    // Forgets the picture: the next frame is drawn whole (a new renderer, a lost context).
    void reset();
    // Window points drawn again by the last frame (tests, measures).
    const std::vector<Rect>& lastRedrawn() const { return damage_; }
    // The picture the frame is kept in (null until a frame is drawn): what is drawn into it is
    // drawn for the window.
    Texture* picture() const { return picture_.get(); }

    // Past this many separate parts, the nearest are drawn as one.
    static constexpr int kMaxParts = 48;
    // A turned quad is cut into bands about this many points high (at most kMaxBands).
    static constexpr float kBandHeight = 24;
    static constexpr int kMaxBands = 8;

private:
    void findDamage(const FrameRecorder& before, const FrameRecorder& now, const Size& window);
    void addDamage(const Rect& bounds, const Size& window);
    // What a call of `frame` can change: its bounds, or for a turned quad (a swinging sign, a
    // sweeping beam) bands across it, each as wide as the quad is there.
    void addCallDamage(const FrameRecorder& frame, const FrameRecorder::Call& call, const Size& window);
    void redraw(Renderer& renderer, const FrameRecorder& now);
    // The picture shown in the window over `pieces` (of the window `all`), one pixel to a pixel.
    void showPicture(Renderer& renderer, const std::vector<Rect>& pieces, const Rect& all);
    // Whether the first call reaching `part` paints all of it opaque (the clear can be left out).
    static bool coveredByFirst(const FrameRecorder& now, const Rect& part);
    // Pixels that drawing `frame` again in `parts` of the target `all` fills (its calls' bounds
    // and the clear).
    static float fill(const FrameRecorder& frame, const std::vector<Rect>& parts, const Rect& all);

    FrameRecorder frames_[2];
    int current_ = 0;
    bool recorded_ = false;  // frames_[1 - current_] holds the last frame
    bool shown_ = false;     // ...and the picture shows it
    RefPtr<Texture> picture_;
    std::vector<Rect> damage_;
};

}  // namespace engine
