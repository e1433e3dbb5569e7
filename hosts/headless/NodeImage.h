#pragma once
#include <optional>
#include <string>

namespace engine {
class Node;
}

// The file a node shows or was made from: a sprite's picture file or frame name, a skeleton's
// name, a particle emitter's definition file, a loaded layout's file. Nothing for other nodes.
class NodeImage {
public:
    static std::optional<std::string> of(const engine::Node* node);
};
