/*
 * Gives a bone one display child and measures bone and display in the space of the nearest
 * armature above.
 */
#include "engine/skeleton/ArmatureBone.h"

#include "engine/skeleton/Armature.h"

namespace engine {

RefPtr<ArmatureBone> ArmatureBone::create(const std::string& name) { return makeRef<ArmatureBone>(name); }

bool ArmatureBone::init(const std::string& name) {
    if (!Node::init()) return false;
    setName(name);
    setAnchorPoint(Vec2(0, 0));
    return true;
}

void ArmatureBone::setDisplay(Node* display) {
    if (display == display_.get()) return;
    if (display_) display_->removeFromParent();
    display_ = display;
    if (display_) {
        // The new display may sit under another node, and has to leave it before becoming a child
        // here.
        if (display_->getParent()) display_->removeFromParent(false);
        addChild(display_);
    }
}

Armature* ArmatureBone::getArmature() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* a = dynamic_cast<Armature*>(n)) return a;
    return nullptr;
}

AffineTransform ArmatureBone::getBoneToArmatureTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Ancestors multiply on the left, so the innermost transform applies first. The walk stops
    // below the armature, whose own position and scale stay out of the result.
    for (Node* n = getParent(); n && !dynamic_cast<Armature*>(n); n = n->getParent())
        t = n->getNodeToParentTransform() * t;
    return t;
}

Vec2 ArmatureBone::getPositionInArmature() const { return getBoneToArmatureTransform().apply(Vec2(0, 0)); }

Rect ArmatureBone::getDisplayBoundingBox() const {
    if (!display_) return Rect();
    return getBoneToArmatureTransform().applyRect(display_->getBoundingBox());
}

}  // namespace engine
