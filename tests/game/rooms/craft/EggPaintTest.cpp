// Painting the egg: strokes with the chosen colour while the colour list is open, nothing
// outside the egg or with another list, and the paint wiped when the room is entered again.
#include "engine/image/TextureCache.h"
#include "tests/game/rooms/craft/EggRoomTest.h"

using namespace engine;
using eggtest::EggRoomTest;

namespace {

class EggPaintTest : public EggRoomTest {
protected:
    // The middle of the egg on the 768 x 1024 window, and canvas pixels along the stroke below.
    static constexpr float kMidY = 512;
    static std::vector<Vec2> acrossTheEgg() {
        return {{300, kMidY}, {340, kMidY}, {384, kMidY}, {430, kMidY}, {470, kMidY}};
    }
    // The canvas shows the colour picture at these canvas pixels (rows from the top), where the
    // stroke went.
    static bool paintedLikeColour(int colour, const std::vector<std::pair<int, int>>& at) {
        Image* picture = DrawImageManager::getInstance()->getDrawImageIcon("yanse" + std::to_string(colour) +
                                                                           "_caidan.png");
        RefPtr<Image> blank = Image::createFromFile("caidantouming.png");
        for (const auto& [x, y] : at)
            if (pixel(canvas(), x, y) != pixel(picture, x, y) ||
                pixel(picture, x, y) == pixel(blank.get(), x, y))
                return false;
        return true;
    }
};

TEST_F(EggPaintTest, StrokeWithTheColourListOpenPaintsTheChosenColourOntoTheEgg) {
    ASSERT_NE(open(), nullptr);
    openList(1);
    tapCell(6);
    ASSERT_EQ(room->getColourIndex(), 6);

    stroke(acrossTheEgg());
    EXPECT_FALSE(canvasPristine());
    EXPECT_TRUE(paintedLikeColour(7, {{120, 210}, {160, 210}, {200, 210}}));
    // The painter registered the egg's surface with the copy brush of radius 30.
    DrawImageManager* painter = DrawImageManager::getInstance();
    EXPECT_EQ(painter->getRadius(), 30);
    EXPECT_EQ(painter->getDrawType(), DRAW_COPY);
    EXPECT_TRUE(painter->getIsAuto());
    // The surface shows the painted canvas, not its file.
    EXPECT_NE(onEgg("caidantouming")->getTexture(),
              TextureCache::getInstance()->addImage("caidantouming.png"));
    // The top of the egg, far from the stroke, is still blank.
    RefPtr<Image> blank = Image::createFromFile("caidantouming.png");
    EXPECT_EQ(pixel(canvas(), 160, 40), pixel(blank.get(), 160, 40));
}

struct NoPaintCase {
    const char* name;
    int button;  // 0: no list opened
    std::vector<Vec2> points;
};

class EggNoPaintTest : public EggPaintTest, public ::testing::WithParamInterface<NoPaintCase> {};

TEST_P(EggNoPaintTest, StrokeLeavesTheEggBlank) {
    const NoPaintCase c = GetParam();
    ASSERT_NE(open(), nullptr);
    if (c.button) openList(c.button);
    stroke(c.points);
    EXPECT_TRUE(canvasPristine());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EggNoPaintTest,
    ::testing::Values(NoPaintCase{"NoListOpen", 0, {{300, 512}, {384, 512}, {470, 512}}},
                      NoPaintCase{"PatternListOpen", 2, {{300, 512}, {384, 512}, {470, 512}}},
                      NoPaintCase{"DecorationListOpen", 4, {{300, 512}, {384, 512}, {470, 512}}},
                      // Beside the egg, past its side and back: no move lies over the egg.
                      NoPaintCase{
                          "ColourListBesideTheEgg", 1, {{120, 512}, {160, 560}, {200, 600}, {170, 650}}}),
    [](const ::testing::TestParamInfo<NoPaintCase>& info) { return std::string(info.param.name); });

TEST_F(EggPaintTest, StrokeBegunOnTheColourButtonPaintsOnlyOnceTheFingerIsOverTheEgg) {
    ASSERT_NE(open(), nullptr);
    openList(1);
    tapCell(2);
    const Vec2 button = gametest::centreOf(categoryButton(1));
    finger.down(button);
    ticks(1);
    // Registered at once, with the chosen colour.
    DrawImageManager* painter = DrawImageManager::getInstance();
    EXPECT_EQ(painter->getDrawImage(), painter->getDrawImageIcon("yanse3_caidan.png"));
    EXPECT_EQ(DropMediator::_curListType, MakeEgg::LIST_COLOUR);
    finger.move({button.x, button.y + 30});
    seconds(0.2f);
    EXPECT_TRUE(canvasPristine());

    // The button reopened the colour list; once it has slid in, the finger reaches the egg.
    seconds(1.0f);
    for (float y = 330; y <= 512; y += 30) {
        finger.move({384, y});
        ticks(1);
    }
    finger.up({384, 512});
    seconds(0.5f);
    EXPECT_TRUE(paintedLikeColour(3, {{160, 210}, {160, 300}}));
}

TEST_F(EggPaintTest, LiftedOrCancelledFingerEndsTheStroke) {
    ASSERT_NE(open(), nullptr);
    openList(1);
    DrawImageManager* painter = DrawImageManager::getInstance();
    stroke(acrossTheEgg());
    // Over: the colour picture is let go after the last batch.
    EXPECT_EQ(painter->getDrawImage(), nullptr);

    finger.down({384, 600});
    finger.move({384, 640});
    ticks(1);
    EXPECT_NE(painter->getDrawImage(), nullptr);
    finger.cancel({384, 640});
    seconds(0.3f);
    EXPECT_EQ(painter->getDrawImage(), nullptr);
}

TEST_F(EggPaintTest, EnteringTheRoomAgainWipesThePaint) {
    ASSERT_NE(open(), nullptr);
    openList(1);
    stroke(acrossTheEgg());
    ASSERT_FALSE(canvasPristine());

    ASSERT_NE(reopen(), nullptr);
    EXPECT_TRUE(canvasPristine());
    EXPECT_EQ(onEgg("caidantouming")->getTexture(),
              TextureCache::getInstance()->addImage("caidantouming.png"));
    // The layers the lists replace start from the layout's pictures again.
    EXPECT_EQ(onEgg("huawen_caidan")->getFileName(), "touming.png");
    EXPECT_EQ(DropMediator::_curListType, -1);
}

}  // namespace
