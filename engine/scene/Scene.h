#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of what is on stage; window-sized like a layer.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
