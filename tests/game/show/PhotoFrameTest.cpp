// The nine-part frame: corners as they are, edges stretched along their length only, and the
// parts tiling the frame with neither gaps nor overlaps at any size.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/show/PhotoFrame.h"

using namespace engine;

namespace {

class PhotoFrameTest : public gametest::PackRoomTest {};

struct FrameCase {
    Size size;
    float scale;
};

class PhotoFrameSizesTest : public PhotoFrameTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PhotoFrameSizesTest, CornersKeepTheirScaleAndThePartsTileTheFrame) {
    const FrameCase c = GetParam();
    // The screenshot overlay's wood: 160 pixels square, cut 44 in.
    RefPtr<PhotoFrame> frame = PhotoFrame::create("print_frame.png", 44, c.size, c.scale);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), c.size);
    EXPECT_EQ(frame->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_EQ(frame->getChildrenCount(), 9u);
    float area = 0;
    int corners = 0;
    for (const auto& child : frame->getChildren()) {
        auto* piece = dynamic_cast<Sprite*>(child.get());
        ASSERT_NE(piece, nullptr);
        const Rect part = piece->getTextureRect();
        const Rect box = piece->getBoundingBox();
        area += box.size.width * box.size.height;
        EXPECT_GE(box.minX(), -0.01f);
        EXPECT_GE(box.minY(), -0.01f);
        EXPECT_LE(box.maxX(), c.size.width + 0.01f);
        EXPECT_LE(box.maxY(), c.size.height + 0.01f);
        // A piece cut 44 wide keeps its width (times the scale); the middle ones stretch.
        if (part.size.width == 44) {
            EXPECT_NEAR(box.size.width, 44 * c.scale, 0.01);
        }
        if (part.size.height == 44) {
            EXPECT_NEAR(box.size.height, 44 * c.scale, 0.01);
        }
        corners += part.size.width == 44 && part.size.height == 44;
        // The picture's top rows are the frame's top.
        if (part.origin.y == 0) {
            EXPECT_NEAR(box.maxY(), c.size.height, 0.01);
        }
        if (part.origin.x == 0) {
            EXPECT_NEAR(box.minX(), 0, 0.01);
        }
    }
    EXPECT_EQ(corners, 4);
    EXPECT_NEAR(area, c.size.width * c.size.height, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhotoFrameSizesTest,
                         ::testing::Values(FrameCase{{650, 850}, 1}, FrameCase{{940, 1600}, 1.40625f},
                                           FrameCase{{1300, 1700}, 2}));

TEST_F(PhotoFrameTest, AMissingPictureOrOneTooSmallToCutGivesAnEmptyFrame) {
    RefPtr<PhotoFrame> missing = PhotoFrame::create("no_such_frame.png", 44, {300, 400}, 1);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    EXPECT_EQ(missing->getContentSize(), Size(300, 400));
    // print_white.png is one point: nothing to cut.
    RefPtr<PhotoFrame> tiny = PhotoFrame::create("print_white.png", 44, {300, 400}, 1);
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->getChildrenCount(), 0u);
}

}  // namespace
