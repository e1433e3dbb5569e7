/*
 * Loads a layout, scales and places its root against the window, and looks up named children in
 * it. Loading hands the root to fitNode, which sets the scale first and then uses the resulting
 * scale to work out the position. The lookups build on one another: the sprite lookup casts what
 * the plain one finds.
 */
#include "game/scenes/GameReaderManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/GameReader.h"

engine::RefPtr<engine::Node> GameReaderManager::getNodeReaderFile(const std::string& fileName,
                                                                  const std::string& placement,
                                                                  int scaleMode) {
    engine::RefPtr<engine::Node> node = GameReader::getNodeFile(fileName);
    fitNode(node, placement, scaleMode);
    return node;
}

// A null node is ignored, so a failed load passes through getNodeReaderFile as null.
void GameReaderManager::fitNode(engine::Node* node, const std::string& placement, int scaleMode) {
    if (!node) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // For a 1080 x 1920 window wx is 1.40625 and hy is 1.875, so mode 0 scales by 1.40625 and mode
    // 1 by 1.875.
    const float wx = win.width / 768.0f, hy = win.height / 1024.0f;
    switch (scaleMode) {
        case 0: node->setScale(std::min(wx, hy)); break;
        case 1: node->setScale(std::max(wx, hy)); break;
        case 2: node->setScale(wx); break;
        case 3: node->setScale(hy); break;
        case 4: node->setScale(wx, hy); break;
        default: break;
    }
    // Read back from the node, since an unlisted mode keeps the scale it already had.
    const float sx = node->getScaleX(), sy = node->getScaleY();
    if (placement == "center") {
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(win.width / 2, win.height / 2);
    } else if (placement == "bottom") {
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Half the scaled design height, which puts the lower edge of a 1024-high root at y 0.
        node->setPosition(win.width / 2, sy * 512);
    } else if (placement == "bottom_left") {
        node->setPosition(0, 0);
    } else if (placement == "bottom_right") {
        // At 1080 wide, scale 1.40625 gives x 0, while 1.875 gives -360 and the surplus hangs off
        // the left.
        node->setPosition(win.width - sx * 768, 0);
    } else if (placement == "right_center") {
        node->setPosition(win.width - sx * 768, (win.height - sy * 1024) / 2);
    } else if (placement == "left_center") {
        node->setPosition(0, (win.height - sy * 1024) / 2);
    }
}

engine::Node* GameReaderManager::getNodeFromParent(engine::Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    engine::Node* child = parent->getChildByName(name);
    if (!child) engine::Log::missingNode(name, parent->getName());
    return child;
}

engine::Sprite* GameReaderManager::getSpriteFromParent(engine::Node* parent, const std::string& name) {
    // A child of another type also gives null, but without the warning.
    return dynamic_cast<engine::Sprite*>(getNodeFromParent(parent, name));
}
