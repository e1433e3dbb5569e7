#pragma once
#include <string>

#include "engine/action/Animate.h"
#include "engine/scene/Node.h"

// The girl's blink, the same in every room she stands in but for the closed-eyes picture.
class GirlBlink {
public:
    // Kind 0: `closedEyes` shown for 0.1 s, the sprite's picture restored; any other kind a 0.3 s pause.
    static engine::RefPtr<engine::Animate> createAnimation(int kind, const std::string& closedEyes);
    // Every 2 s the eyes hide while `closedEyesNode` plays `closedEyes` once; nothing when one is missing.
    static void start(engine::Node* closedEyesNode, engine::Node* eyes, const std::string& closedEyes);
};
