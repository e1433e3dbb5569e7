/*
 * Creates layout roots and records the source file name before the plain node setup runs.
 */
#include "engine/layout/LayoutRoot.h"

namespace engine {

RefPtr<LayoutRoot> LayoutRoot::create(const std::string& fileName) { return makeRef<LayoutRoot>(fileName); }

bool LayoutRoot::init(const std::string& fileName) {
    fileName_ = fileName;
    return Node::init();
}

}  // namespace engine
