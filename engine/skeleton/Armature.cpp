/*
 * Builds a tree of named bones: addBone() hangs a new bone under the armature or an existing bone,
 * and the map finds it again by name.
 */
#include "engine/skeleton/Armature.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<Armature> Armature::create(const std::string& name) { return makeRef<Armature>(name); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    setName(name);
    return true;
}

ArmatureBone* Armature::addBone(const std::string& name, const std::string& parentName, Node* display) {
    if (name.empty() || bones_.count(name)) {
        Log::warning("armature " + getName() + ": bone name \"" + name + "\" is empty or taken");
        return nullptr;
    }
    Node* parent = this;
    if (!parentName.empty()) {
        // Looked up before the bone is made, so an unknown parent changes nothing; parents have to
        // be added before their children.
        parent = getBone(parentName);
        if (!parent) {
            Log::missingNode("bone " + parentName, "armature " + getName());
            return nullptr;
        }
    }
    RefPtr<ArmatureBone> bone = ArmatureBone::create(name);
    bone->setDisplay(display);
    parent->addChild(bone);
    // The map's own reference keeps the bone findable even outside the node tree.
    bones_[name] = bone;
    return bone.get();
}

ArmatureBone* Armature::getBone(const std::string& name) const {
    auto it = bones_.find(name);
    return it == bones_.end() ? nullptr : it->second.get();
}

}  // namespace engine
