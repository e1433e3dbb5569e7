#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Finds nodes the way a script names them: the K-th visible node called NAME in drawing order,
// or, when no visible node has that name, the K-th whose image is NAME. A node is visible when it
// and all its ancestors are.
class NodeFinder {
public:
    // Null when there are fewer than k (1-based) matches.
    static engine::Node* find(engine::Node* root, const std::string& name, int k = 1);
    // Every visible node under root (root included), in drawing order.
    static std::vector<engine::Node*> visibleInDrawingOrder(engine::Node* root);
};
