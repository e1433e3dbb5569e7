#pragma once
#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/ArmatureBone.h"

namespace engine {

// A bone animation rig built in code: named bones in a tree, each with a display node. Animate
// the bones with ordinary actions; hit tests read a bone's display box in armature space.
class Armature : public Node {
public:
    static RefPtr<Armature> create(const std::string& name = {});
    using Node::init;
    bool init(const std::string& name);

    // A new bone under `parentName` (empty: under the armature itself). Null, with a warning, when
    // the name is taken or the parent is unknown.
    ArmatureBone* addBone(const std::string& name, const std::string& parentName = {}, Node* display = nullptr);
    ArmatureBone* getBone(const std::string& name) const;
    size_t getBoneCount() const { return bones_.size(); }

    const char* typeName() const override { return "Armature"; }

private:
    std::map<std::string, RefPtr<ArmatureBone>> bones_;
};

}  // namespace engine
