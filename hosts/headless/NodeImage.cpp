/*
 * Tests a node's runtime type against the classes that carry a file or skeleton name and returns
 * the first name that is not empty. An empty name falls through to the later tests. A node that
 * passes none gives nullopt, which equals no string when NodeFinder compares it.
 */
#include "hosts/headless/NodeImage.h"

#include "engine/layout/LayoutRoot.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

std::optional<std::string> NodeImage::of(const engine::Node* node) {
    if (!node) return std::nullopt;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && !sprite->getFileName().empty())
        return sprite->getFileName();
    if (auto* skeleton = dynamic_cast<const engine::SkeletonAnimation*>(node);
        skeleton && !skeleton->getSkeletonName().empty())
        return skeleton->getSkeletonName();
    if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(node);
        particles && !particles->getFileName().empty())
        return particles->getFileName();
    if (auto* layout = dynamic_cast<const engine::LayoutRoot*>(node); layout && !layout->getFileName().empty())
        return layout->getFileName();
    return std::nullopt;
}
