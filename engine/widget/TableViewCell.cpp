/*
 * Creates cells anchored at their bottom-left corner, the point TableView positions them by.
 */
#include "engine/widget/TableViewCell.h"

namespace engine {

RefPtr<TableViewCell> TableViewCell::create() { return makeRef<TableViewCell>(); }

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

}  // namespace engine
