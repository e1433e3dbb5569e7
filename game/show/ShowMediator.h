#pragma once
#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ButtonMediator.h"

namespace engine {
class RenderTarget;
class SkeletonAnimation;
}  // namespace engine

// The show room: the finished girl on a stage, rebuilt from the game state (face, outfit, egg,
// nails), blinking, with an animated foreground and two close-up hands that slide in with the
// saved nails. She can be dragged about and tapped to face the other way.
class ShowMediator : public ButtonMediator {
public:
    // The live show room (null when none is on stage).
    static ShowMediator* dressupMediatorInstance;

    static engine::RefPtr<ShowMediator> create();
    ~ShowMediator() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void onRun();
    // Kind 0: the blink's closed eyes.
    engine::RefPtr<engine::Animate> createAnimation(int kind);
    void addFace();
    void addJewel();
    void onAddZhijia();
    void initAnimation();
    // A skeleton (name + ".json" / ".atlas") in the design space at a design point.
    engine::SkeletonAnimation* createSkeleton(const std::string& name, const engine::Vec2& position, bool still);
    void dressUp(engine::Sprite* icon, const std::string& name, const std::string& format, int index, bool sound);
    // End and cancel of a touch.
    void touchEnd(engine::Touch* touch);

    // The room's own reader UI node (unused by the room).
    virtual engine::Node* getReaderUINode() const { return showReaderUINode; }
    virtual void setReaderUINode(engine::Node* node) { showReaderUINode = node; }

    // --- for a look from outside ---
    engine::Node* getDesignRoot() const { return designRoot; }
    engine::Node* getHandsPanel() const { return handsPanel; }

protected:
    engine::Vec2 dragOffset;
    engine::Vec2 tapStartPoint;
    engine::Node* designRoot = nullptr;
    engine::Node* handsPanel = nullptr;
    engine::Node* showReaderUINode = nullptr;

private:
    engine::Node* girl() const;
    // Copies of the saved nails on a close-up hand (children 1..5 slots, 6..10 bare nails).
    void addCloseUpNails(engine::Node* hand, const std::vector<engine::RenderTarget*>& nails);
};
