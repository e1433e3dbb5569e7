#pragma once
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class TouchListener;
}

// The base layer of every room and of the photo overlays: it takes the touches of its part of
// the screen, keeps the few nodes a room works with and offers the stock animations.
class GameMediator : public engine::Layer {
public:
    // The room mediator now on stage (set by the room host).
    static GameMediator* instance;

    static engine::RefPtr<GameMediator> create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // The touch handlers the listener calls; rooms override them.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);

    // --- accessors (virtual, so a room may change any of them) ---
    virtual engine::Node* getCallBackNode() const { return callBackNode; }
    virtual void setCallBackNode(engine::Node* node) { callBackNode = node; }
    virtual engine::Node* getPlayerNode() const { return playerNode; }
    virtual void setPlayerNode(engine::Node* node) { playerNode = node; }
    virtual engine::Node* getClickTargetNode() const { return clickTargetNode; }
    virtual void setClickTargetNode(engine::Node* node) { clickTargetNode = node; }
    virtual engine::Sprite* getHead() const { return head; }
    virtual void setHead(engine::Sprite* sprite) { head = sprite; }
    virtual bool getSwallowTouches() const { return swallowTouches; }
    virtual void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    // Hook: the leave animation of onEndAction has ended.
    virtual void onVirtualEndAction() {}

    void setReaderUINode(engine::Node* node) { readerUINode = node; }
    engine::Node* getReaderUINode() const { return readerUINode; }
    void setReaderUIBgNode(engine::Node* node) { readerUIBgNode = node; }
    engine::Node* getReaderUIBgNode() const { return readerUIBgNode; }

    // --- guide head ---
    void addHead(engine::Node* parent, const engine::Vec2& position);
    void addMoveHead(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to);
    void addOneMoveHead(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to);
    void changeOneMoveHead(engine::Node* node);
    void removeHead();

    // --- stock animations of the layout ---
    void onAction();
    void onEnd();
    void onStartAction(int mode);
    void onStartActionCallBack() {}
    void onEndAction(int mode);
    void onEndActionCallBack();

    void decodeNodeVisibleTrue(engine::Node* node);
    void decodeNodeVisibleFalse(engine::Node* node);

protected:
    engine::Vec2 headStartPosition;
    bool isEnded = false;
    engine::Node* readerUIBgNode = nullptr;
    engine::Node* readerUINode = nullptr;
    engine::Node* callBackNode = nullptr;
    engine::Node* playerNode = nullptr;
    engine::Node* clickTargetNode = nullptr;
    engine::Sprite* head = nullptr;
    bool swallowTouches = true;

private:
    // One listener per mediator, however often it re-enters the stage.
    engine::TouchListener* touchListener_ = nullptr;
};
