#pragma once
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Layout files fitted to the window: a scale mode against the 768 x 1024 design window, then a
// named placement. The returned root is not yet added anywhere.
//   scale modes: 0 small, 1 big, 2 width, 3 height, 4 width by height, other none
//   placements: "center", "bottom", "bottom_left", "bottom_right", "right_center",
//               "left_center", anything else leaves the file's position
class GameReaderManager {
public:
    static engine::RefPtr<engine::Node> getNodeReaderFile(const std::string& fileName,
                                                          const std::string& placement, int scaleMode);
    // Fits an already loaded node the same way.
    static void fitNode(engine::Node* node, const std::string& placement, int scaleMode);
    // Direct child of that name, or null (with a "missing node:" warning).
    static engine::Node* getNodeFromParent(engine::Node* parent, const std::string& name);
    // Direct child of that name when it is a sprite, else null.
    static engine::Sprite* getSpriteFromParent(engine::Node* parent, const std::string& name);
};
