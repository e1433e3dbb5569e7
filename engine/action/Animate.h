#pragma once
#include "engine/action/Action.h"
#include "engine/action/Animation.h"

namespace engine {

class Sprite;

// Plays an Animation on a Sprite (on any other node it does nothing). Lasts
// delayPerUnit × frames × loops; frame i shows from i × delayPerUnit into each loop. When it
// ends or is stopped, the sprite gets back its original frame if the animation asks for it.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
