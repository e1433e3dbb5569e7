#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Armature;

// A bone of an armature: a node in the armature's bone tree (child bones are its child nodes)
// that carries one display node, the picture that moves with it.
class ArmatureBone : public Node {
public:
    static RefPtr<ArmatureBone> create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);

    // Replaces the display (null: none). The display is a child of the bone.
    void setDisplay(Node* display);
    Node* getDisplayNode() const { return display_.get(); }

    // The armature this bone belongs to (the nearest armature above it), or null.
    Armature* getArmature() const;
    // Bone space -> armature space.
    AffineTransform getBoneToArmatureTransform() const;
    // The bone's origin in the armature's space.
    Vec2 getPositionInArmature() const;
    // The display's bounding box in the armature's space; (0, 0, 0, 0) without a display.
    Rect getDisplayBoundingBox() const;

    const char* typeName() const override { return "ArmatureBone"; }

private:
    RefPtr<Node> display_;
};

}  // namespace engine
