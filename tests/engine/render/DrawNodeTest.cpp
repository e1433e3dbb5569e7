#include "engine/scene/DrawNode.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

class DrawNodeTest : public RenderFixture {};

// A segment covers its length and width, ends in half discs, and clear() forgets it.
TEST_F(DrawNodeTest, SegmentWithRoundEnds) {
    auto node = DrawNode::create();
    node->drawSegment({12, 32}, {52, 32}, 5, Color4F(1, 1, 1, 1));
    auto rt = RenderTarget::create(64, 64);
    rt->beginWithClear(0, 0, 0, 1);
    rt->visitNode(node.get());
    rt->end();
    auto img = rt->newImage();
    EXPECT_TRUE(near(atPoint(*img, 32, 32), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 32, 35.5f), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 32, 38), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 8, 32), kWhite));     // inside the round end beyond `from`
    EXPECT_TRUE(near(atPoint(*img, 56, 32), kWhite));    // and beyond `to`
    EXPECT_TRUE(near(atPoint(*img, 8, 36.5f), kBlack));  // a square end would cover this corner
    EXPECT_TRUE(near(atPoint(*img, 56, 27), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 5, 32), kBlack));

    // A translucent segment covers each pixel once (no darker overlap at the joints).
    node->clear();
    EXPECT_TRUE(node->isEmpty());
    node->drawSegment({12, 32}, {52, 32}, 5, Color4F(1, 1, 1, 0.5f));
    rt->beginWithClear(0, 0, 0, 1);
    rt->visitNode(node.get());
    rt->end();
    img = rt->newImage();
    EXPECT_TRUE(near(atPoint(*img, 12, 32), Color4B(128, 128, 128, 255), 3));
    EXPECT_TRUE(near(atPoint(*img, 32, 32), Color4B(128, 128, 128, 255), 3));
}
