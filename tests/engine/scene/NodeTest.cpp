/*
 * Checks how nodes place, order and keep their children. The parameterized cases send a point from
 * a child's space through its parent to the window and back again. The stage tests cover bounding
 * boxes, layers, the order of children, and the running state that a subtree gains and loses with
 * its place on the stage. The last one removes a node from inside its own scheduled callback.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

using namespace engine;
using enginetest::StageTest;

namespace {

// Compares with a tolerance, since turning a point in floats seldom gives round numbers exactly.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct SpaceCase {
    const char* name;
    Vec2 parentPos;
    float parentRot;
    float parentSx, parentSy;
    Vec2 childPos, childAnchor;
    Size childSize;
    float childRot;
    float childSx, childSy;
    Vec2 local;       // a point in the child's space
    Vec2 expectWorld; // where it lands on the window
};

// Test names show the case's name, not its bytes.
void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class NodeSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

// The same pair of points is checked in both directions, so a conversion and its inverse cannot
// drift apart unnoticed. The anchor is a fraction of the content size, so the size matters to the
// result.
TEST_P(NodeSpaceTest, ConvertsBothWaysThroughNestedParents) {
    const SpaceCase& c = GetParam();
    auto parent = Node::create();
    parent->setPosition(c.parentPos);
    parent->setRotation(c.parentRot);
    parent->setScale(c.parentSx, c.parentSy);
    auto child = Node::create();
    child->setContentSize(c.childSize);
    child->setAnchorPoint(c.childAnchor);
    child->setPosition(c.childPos);
    child->setRotation(c.childRot);
    child->setScale(c.childSx, c.childSy);
    parent->addChild(child);

    expectNear(child->convertToWorldSpace(c.local), c.expectWorld);
    expectNear(child->convertToNodeSpace(c.expectWorld), c.local);
}

// The "nested" row, step by step: (10, 20) less the anchor point (10, 10) is (0, 10), and the flip
// leaves that as it is. Adding the child's position gives (10, 10), the parent's scale (20, 20),
// its clockwise quarter turn (20, -20), and its position (220, 280).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeSpaceTest,
    ::testing::Values(
        SpaceCase{"plain", {0, 0}, 0, 1, 1, {10, 20}, {0, 0}, {4, 4}, 0, 1, 1, {1, 1}, {11, 21}},
        // The anchor sits at the position.
        SpaceCase{"anchor", {0, 0}, 0, 1, 1, {100, 100}, {0.5f, 0.5f}, {20, 10}, 0, 1, 1, {10, 5}, {100, 100}},
        // 90 degrees clockwise: the child's +x points down on screen.
        SpaceCase{"clockwise", {0, 0}, 0, 1, 1, {50, 50}, {0, 0}, {10, 10}, 90, 1, 1, {10, 0}, {50, 40}},
        // Parent turned and scaled, child anchored and flipped by a negative scale.
        SpaceCase{"nested", {200, 300}, 90, 2, 2, {10, 0}, {0.5f, 0.5f}, {20, 20}, 0, -1, 1, {10, 20},
                  {220, 280}},
        SpaceCase{"negative-y", {0, 0}, 0, 1, -1, {0, 10}, {0, 0}, {5, 5}, 0, 1, 1, {0, 5}, {0, -15}}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so "negative-y" becomes
        // "negative_y".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

TEST_F(StageTest, BoundingBoxIsTheTransformedContentInParentSpace) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition({200, 200});
    n->setRotation(90);
    // The 100 x 50 content is centred on (200, 200); a quarter turn swaps its sides, so the box
    // runs from 175 to 225 across and from 150 to 250 up.
    const Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.minX(), 175, 1e-3);
    EXPECT_NEAR(box.minY(), 150, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
}

TEST_F(StageTest, LayersArePlacedByTheirCornerAndScaleAboutTheirCentre) {
    auto layer = Layer::create();
    layer->setScale(0.5f);
    scene->addChild(layer);
    // The centre stays put, the corner moves in.
    expectNear(layer->convertToWorldSpace({384, 512}), {384, 512});
    // The corner lies (384, 512) from the centre; half of that is left, so it lands on (384 - 192,
    // 512 - 256) = (192, 256). The move below adds its 10 points unscaled.
    expectNear(layer->convertToWorldSpace({0, 0}), {192, 256});
    layer->setPosition({10, 0});
    expectNear(layer->convertToWorldSpace({0, 0}), {202, 256});
}

// Lower z comes first, and children of equal z keep the order in which they were added: b at -1, d
// at 0, then a and c at 1.
TEST_F(StageTest, ChildrenAreOrderedByZThenArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 1, "a");
    parent->addChild(b, -1, "b");
    parent->addChild(c, 1, "c");
    parent->addChild(d, 0, "d");
    std::string order;
    for (auto& ch : parent->getChildren()) order += ch->getName();
    EXPECT_EQ(order, "bdac");
    parent->reorderChild(a, 1);  // re-arrives last among equals
    order.clear();
    for (auto& ch : parent->getChildren()) order += ch->getName();
    EXPECT_EQ(order, "bdca");
    EXPECT_EQ(parent->getChildByName("c"), c.get());
    parent->addChild(Node::create(), 0, 77);
    ASSERT_NE(parent->getChildByTag(77), nullptr);
    EXPECT_EQ(parent->getChildByTag(78), nullptr);
}

TEST_F(StageTest, EnterAndExitFollowTheStage) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    // Having a parent is not enough: a node runs once its topmost ancestor is on the stage, and
    // the state then passes down to the child.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(StageTest, ANodeMayRemoveItselfFromItsOwnCallbacks) {
    std::weak_ptr<int> alive;
    auto marker = std::make_shared<int>(1);
    alive = marker;
    {
        auto n = Node::create();
        scene->addChild(n);
        Node* raw = n.get();
        // The callback keeps a raw pointer, as a counted one would make the node's own timer a
        // holder of the node. With zero interval, repeat and delay it runs once, on the first
        // tick.
        n->schedule("bye", [raw, marker](float) mutable {
            raw->removeFromParent();
            // Still safe to touch ourselves after removal: the scheduler holds us.
            raw->setName("gone");
            marker.reset();
        }, 0, 0, 0);
    }
    ticks(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // One more tick shows that the scheduler goes on after a node has left from within a callback.
    ticks(1);
}

}  // namespace
