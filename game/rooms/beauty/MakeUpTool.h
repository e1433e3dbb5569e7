#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

// A painting tool of the makeup tray, known by a fragment of its node name: the canvas sprite it
// paints, the canvas and picture files, the brush radius and where its tip is while the tool is
// dragged (the dragged copy leans at -30 degrees, so the tip is up and to the left of the finger).
class MakeUpTool {
public:
    enum Kind { EYELINER_PENCIL, EYEBROW_PENCIL, LASH, EYE_SHADOW, BLUSH, LIPSTICK, PATTERN };
    static constexpr int kPatternCanvases = 12;

    // The first name fragment the tool's name contains decides, in the order of Kind; null for a
    // name that is no painting tool.
    static std::optional<MakeUpTool> find(const std::string& name);

    // One tool for each canvas the tools paint on (each pattern canvas its own), so a room can
    // walk over every canvas.
    static std::vector<MakeUpTool> everyCanvas();

    // The tip in window points for the finger at `touch`, with `icon` the dragged copy.
    engine::Vec2 tip(const engine::Vec2& touch, engine::Sprite* icon) const;
    // A numbered name: "%d" in the pattern takes n ("huawen%d_makeup.png" with 3).
    static std::string numbered(const char* pattern, int n);

    // The lash and eyeliner canvases are children of the eye group (so they lie over the eyes
    // and go with the eye picture); every other canvas is a child of the face.
    static bool isEyeGroupCanvas(const std::string& canvasName) {
        return canvasName == "brow_kongbai" || canvasName == "eyeliner_kongbai";
    }
    bool inEyeGroup() const { return isEyeGroupCanvas(canvasName); }

    Kind kind = LASH;
    int number = 0;
    std::string canvasName;
    std::string canvasFile;
    std::string picture;
    int radius = 0;
};
