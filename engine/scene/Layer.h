#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A window-sized node placed by its bottom-left corner; it scales and turns about its centre.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
