/*
 * Walks the node tree into a flat list of visible nodes and picks the K-th match from it. A hidden
 * node is skipped with its whole subtree, and match 1 is the one drawn first, beneath later ones.
 */
#include "hosts/headless/NodeFinder.h"

#include "engine/scene/Node.h"
#include "hosts/headless/NodeImage.h"

namespace {

// Children behind the parent (negative z) draw before it, the rest after, as Node::visit does.
void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on children sorted by z order: with -1, 0 and 2, the loop stops at 0.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i].get(), out);
}

}  // namespace

std::vector<engine::Node*> NodeFinder::visibleInDrawingOrder(engine::Node* root) {
    std::vector<engine::Node*> out;
    if (root) collect(root, out);
    return out;
}

engine::Node* NodeFinder::find(engine::Node* root, const std::string& name, int k) {
    if (k < 1) return nullptr;
    const auto nodes = visibleInDrawingOrder(root);
    std::vector<engine::Node*> byName, byImage;
    for (engine::Node* n : nodes) {
        if (n->getName() == name) byName.push_back(n);
        else if (NodeImage::of(n) == name) byImage.push_back(n);
    }
    // One name match rules out all image matches: with one node named so and three showing that
    // image, k = 2 gives null.
    const auto& pick = byName.empty() ? byImage : byName;
    return static_cast<size_t>(k) <= pick.size() ? pick[k - 1] : nullptr;
}
