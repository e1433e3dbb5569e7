#pragma once
#include <string>

#include "game/framework/GameMediator.h"

namespace engine {
class Texture;
}
class MenuLayer;

// Drag and drop: while a tool is dragged its source node is hidden and a floating copy, the
// drag icon, follows the finger; at the end the icon flies back onto the source node.
class DropMediator : public GameMediator {
public:
    // The kind of item list the room shows now (-1 none); the values belong to each room.
    static int _curListType;

    static engine::RefPtr<DropMediator> create();

    // Starts the fly-back of the icon onto the source node.
    virtual void onDropEndBegin();

    virtual engine::Sprite* getDropIcon() const { return dropIcon; }
    virtual void setDropIcon(engine::Sprite* sprite) { dropIcon = sprite; }
    virtual engine::Node* getDropTargetNode() const { return dropTargetNode; }
    virtual void setDropTargetNode(engine::Node* node) { dropTargetNode = node; }
    virtual engine::Node* getUserDataNode() const { return userDataNode; }
    virtual void setUserDataNode(engine::Node* node) { userDataNode = node; }

    // Hooks of one drag, in this order: begin once, move while the icon is visible, end once.
    virtual void onVirtualDropBegin(engine::Touch* touch) { (void)touch; }
    virtual void onVirtualDropMove(engine::Touch* touch) { (void)touch; }
    virtual void onVirtualDropEnd(engine::Touch* touch) { (void)touch; }

    // Set the source node with setDropTargetNode before calling onDropBegin.
    void onDropBegin(engine::Touch* touch);
    void onDropMove(engine::Touch* touch);
    void onDropEnd(engine::Touch* touch);
    void addDropIcon(engine::Texture* texture, const engine::Vec2& position);
    void onDropEndCallBack();
    // Ends a drag where the tool was used up: no fly-back, the source stays hidden.
    void onEndCallBackManural();

    // A touch that nothing in the room took goes to the menu (it folds an open menu in).
    void setMenuLayerTouch(MenuLayer* menuLayer, engine::Touch* touch);

    void yanhuaParticleEffect(engine::Node* parent, const engine::Vec2& position);
    void circleParticleEffect(engine::Node* parent, const engine::Vec2& position, float scale);

protected:
    bool isDragStarted = false;
    engine::Sprite* dropIcon = nullptr;
    engine::Node* dropTargetNode = nullptr;
    engine::Node* userDataNode = nullptr;

private:
    engine::RefPtr<engine::Sprite> makeDropIcon(engine::Node* source, engine::Texture* texture) const;
};
