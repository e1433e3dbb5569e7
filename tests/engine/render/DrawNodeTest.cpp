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

// Lines drawn between frames, a move and a fade all show in the next frame, whatever the node
// kept from the frame before.
TEST_F(DrawNodeTest, EachFrameShowsTheLinesWhereTheNodeIsNow) {
    auto node = DrawNode::create();
    node->drawSegment({10, 10}, {20, 10}, 3, Color4F(1, 1, 1, 1));
    auto rt = RenderTarget::create(64, 64);
    auto frame = [&] {
        rt->beginWithClear(0, 0, 0, 1);
        rt->visitNode(node.get());
        rt->end();
        return rt->newImage();
    };
    auto img = frame();
    EXPECT_TRUE(near(atPoint(*img, 15, 10), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 40, 40), kBlack));

    node->drawSegment({40, 40}, {50, 40}, 3, Color4F(1, 1, 1, 1));
    img = frame();
    EXPECT_TRUE(near(atPoint(*img, 15, 10), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 45, 40), kWhite));

    node->setPosition(0, 10);
    img = frame();
    EXPECT_TRUE(near(atPoint(*img, 15, 10), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 15, 20), kWhite));
    EXPECT_TRUE(near(atPoint(*img, 45, 50), kWhite));

    node->setOpacity(0);
    img = frame();
    EXPECT_TRUE(near(atPoint(*img, 15, 20), kBlack));
    node->setOpacity(128);
    img = frame();
    EXPECT_TRUE(near(atPoint(*img, 15, 20), Color4B(128, 128, 128, 255), 3));

    node->clear();
    node->drawDot({30, 5}, 3, Color4F(1, 1, 1, 1));
    node->setOpacity(255);
    img = frame();
    EXPECT_TRUE(near(atPoint(*img, 15, 20), kBlack));
    EXPECT_TRUE(near(atPoint(*img, 30, 15), kWhite));
}
