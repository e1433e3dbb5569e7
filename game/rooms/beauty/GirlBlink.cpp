/*
 * Builds the closed-eyes animation and loops it: the eyes hide, the closed picture plays, the eyes
 * return and a pause follows.
 */
#include "game/rooms/beauty/GirlBlink.h"

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"

using namespace engine;

RefPtr<Animate> GirlBlink::createAnimation(int kind, const std::string& closedEyes) {
    RefPtr<Animation> animation = Animation::create();
    if (kind == 0) {
        animation->addSpriteFrameWithFile(closedEyes);
        animation->setDelayPerUnit(0.1f);
    } else {
        animation->setDelayPerUnit(0.3f);
    }
    animation->setLoops(1);
    animation->setRestoreOriginalFrame(true);
    return Animate::create(animation);
}

void GirlBlink::start(Node* closedEyesNode, Node* eyes, const std::string& closedEyes) {
    if (!closedEyesNode || !eyes) return;
    // One round lasts 2.1 s, 0.1 s shut and 2 s open; the lambdas hold the raw `eyes` pointer, so
    // that node must outlive the action.
    closedEyesNode->runAction(RepeatForever::create(Sequence::create(
        {CallFunc::create([eyes] { eyes->setVisible(false); }), createAnimation(0, closedEyes),
         CallFunc::create([eyes] { eyes->setVisible(true); }), DelayTime::create(2.0f)})));
}
