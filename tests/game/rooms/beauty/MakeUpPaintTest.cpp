// The makeup room's painting tools on the face, the sponge and the wiping between visits.
#include <cstdio>

#include "game/app/GameSoundManager.h"
#include "tests/game/rooms/beauty/MakeUpRoomTest.h"

using namespace engine;
using makeuptest::MakeUpRoomTest;

namespace {

std::string numbered(const char* pattern, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

class MakeUpPaintTest : public MakeUpRoomTest {
protected:
    // A canvas point where the picture is not transparent, nearest to the given fraction of the
    // picture (so the test paints where the picture shows).
    static Vec2 opaquePoint(const std::string& picture, float fx, float fy) {
        RefPtr<Image> image = Image::createFromFile(picture);
        const int w = image->width(), h = image->height();
        Vec2 best(-1, -1);
        float bestDistance = 1e9f;
        for (int y = 1; y <= h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (pixel(image, x, y)[3] == 0) continue;
                const float d = (x - fx * w) * (x - fx * w) + (y - fy * h) * (y - fy * h);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = Vec2(static_cast<float>(x), static_cast<float>(y));
                }
            }
        }
        return best;
    }
    static std::vector<uint8_t> pictureAt(const std::string& picture, const Vec2& p) {
        RefPtr<Image> image = Image::createFromFile(picture);
        return pixel(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static std::vector<uint8_t> canvasAt(const std::string& file, const Vec2& p) {
        return pixel(canvas(file), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A short stroke of the tool's tip ending on the canvas point (window points in between).
    void strokeOnto(Sprite* target, const Vec2& point) {
        const Vec2 world = target->convertToWorldSpace(point);
        paintThrough({{world.x - 30, world.y}, {world.x - 15, world.y}, world});
    }
    // Paints a whole canvas with its picture through the painting engine, as a finished stroke.
    void paintDirectly(Sprite* target, const std::string& file, const std::string& picture) {
        DrawImageManager* painter = DrawImageManager::getInstance();
        const Size size = target->getContentSize();
        painter->addDrawImage(target, file, picture, "", DRAW_COPY,
                              static_cast<int>(size.width + size.height), false);
        painter->onBeganTouch({size.width / 2, size.height / 2});
        painter->onEndTouch();
        seconds(0.2f);
        ASSERT_GT(paintedPixels(canvas(file)), 0u) << file;
    }
};

TEST_F(MakeUpPaintTest, AHeldEyeShadowBrushPaintsItsPictureWhereItsTipPassesAndFliesBack) {
    open();
    goToPage(6);
    Node* brush = tool("eye_shadow_brush1");
    Sprite* target = onFace("eye_shadow_kongbai");
    ASSERT_TRUE(brush && target);
    EXPECT_EQ(paintedPixels(canvas("eye_shadow_kongbai.png")), 0u);

    finger.down(gametest::centreOf(brush));
    seconds(0.15f);
    EXPECT_EQ(room->getDropIcon(), nullptr);  // not before 0.2 s
    seconds(0.1f);
    ASSERT_NE(room->getDropIcon(), nullptr);
    EXPECT_FALSE(brush->isVisible());
    seconds(0.3f);
    EXPECT_FLOAT_EQ(room->getDropIcon()->getRotation(), -30);

    const Vec2 left = opaquePoint("eye_shadow1.png", 0.3f, 0.6f);
    const Vec2 right = opaquePoint("eye_shadow1.png", 0.7f, 0.6f);
    ASSERT_GE(left.x, 0);
    const Vec2 a = target->convertToWorldSpace(left), b = target->convertToWorldSpace(right);
    std::vector<Vec2> tips;
    for (int i = 0; i <= 10; ++i) tips.push_back(a + (b - a) * (i / 10.0f));
    // The tip stands at a fixed offset from the finger while the copy keeps its lean.
    const Vec2 offset = MakeUpTool::find("eye_shadow_brush1")->tip({0, 0}, room->getDropIcon());
    for (const Vec2& tip : tips) {
        finger.move(tip - offset);
        ticks(1);
    }
    finger.up(tips.back() - offset);
    ticks(1);
    EXPECT_NE(room->getDropIcon(), nullptr);  // flying home
    seconds(0.4f);
    EXPECT_EQ(room->getDropIcon(), nullptr);
    EXPECT_TRUE(brush->isVisible());
    seconds(0.5f);

    for (const Vec2& p : {left, right}) {
        EXPECT_EQ(canvasAt("eye_shadow_kongbai.png", p), pictureAt("eye_shadow1.png", p))
            << p.x << "," << p.y;
    }
    // Only the eye-shadow canvas took paint, and its sprite shows it.
    EXPECT_EQ(paintedPixels(canvas("blush_kongbai.png")), 0u);
    EXPECT_FALSE(showsFile(target, "eye_shadow_kongbai.png"));
}

TEST_F(MakeUpPaintTest, TwoBlushBrushesLeaveBothColoursOnTheOneBlushCanvas) {
    open();
    goToPage(7);
    Sprite* target = onFace("blush_kongbai");
    const Vec2 left = opaquePoint("blush2.png", 0.25f, 0.35f);
    const Vec2 right = opaquePoint("blush3.png", 0.75f, 0.35f);
    ASSERT_NE(pictureAt("blush2.png", left), pictureAt("blush3.png", left));
    ASSERT_NE(pictureAt("blush2.png", right), pictureAt("blush3.png", right));

    pickUp(tool("blush_brush2"));
    strokeOnto(target, left);
    pickUp(tool("blush_brush3"));
    strokeOnto(target, right);

    EXPECT_EQ(canvasAt("blush_kongbai.png", left), pictureAt("blush2.png", left));
    EXPECT_EQ(canvasAt("blush_kongbai.png", right), pictureAt("blush3.png", right));
}

TEST_F(MakeUpPaintTest, APatternBrushPaintsOnlyItsOwnRegionAndShowsItsGuideWhileHeld) {
    open();
    goToPage(2);
    Node* guide = onFace("huawen1_makeup");
    EXPECT_FALSE(guide->isVisible());
    pickUp(tool("huawen_brush1"));
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(room->getShownPatternHint(), 1);

    // The tip sweeps the whole face, through the middle of every pattern region.
    std::vector<Vec2> tips;
    for (int n = 1; n <= 12; ++n)
        tips.push_back(gametest::centreOf(onFace(numbered("quyu_huawen%d_makeup", n))));
    const Rect whole = face()->getWorldBoundingBox();
    tips.push_back({whole.minX(), whole.minY()});
    tips.push_back({whole.maxX(), whole.maxY()});
    paintThrough(tips);

    EXPECT_FALSE(guide->isVisible());
    EXPECT_EQ(room->getShownPatternHint(), -1);
    EXPECT_GT(paintedPixels(canvas("quyu_huawen1_makeup.png")), 0u);
    for (int n = 2; n <= 12; ++n)
        EXPECT_EQ(paintedPixels(canvas(numbered("quyu_huawen%d_makeup.png", n))), 0u) << n;
    for (const char* other : {"blush_kongbai.png", "eye_shadow_kongbai.png", "eyeliner_kongbai.png",
                              "mouth_makeup.png", "brow_kongbai.png"})
        EXPECT_TRUE(pristine(other)) << other;
}

TEST_F(MakeUpPaintTest, ThePencilsPaintTheirOwnCanvases) {
    open();
    goToPage(9);
    pickUp(tool("eyeliner_pencil1"));
    const Vec2 liner = opaquePoint("eyeliner1.png", 0.3f, 0.5f);
    strokeOnto(onFace("eyeliner_kongbai"), liner);
    EXPECT_EQ(canvasAt("eyeliner_kongbai.png", liner), pictureAt("eyeliner1.png", liner));

    const size_t liners = paintedPixels(canvas("eyeliner_kongbai.png"));

    pickUp(tool("eyebrow_pencil1"));
    const Vec2 brow = opaquePoint("eyebrow1.png", 0.3f, 0.5f);
    strokeOnto(onFace("brow_makeup"), brow);
    EXPECT_EQ(canvasAt("brow_makeup.png", brow), pictureAt("eyebrow1.png", brow));
    // The brow pencil registers its own canvas: its strokes never land on the one painted before.
    EXPECT_EQ(paintedPixels(canvas("eyeliner_kongbai.png")), liners);
}

TEST_F(MakeUpPaintTest, TheSpongeOnPageFourWipesPatternsSevenToNineAndNoOthers) {
    open();
    for (int n = 1; n <= 12; ++n)
        paintDirectly(onFace(numbered("quyu_huawen%d_makeup", n)), numbered("quyu_huawen%d_makeup.png", n),
                      numbered("huawen%d_makeup.png", n));
    goToPage(4);
    seconds(1.0f);  // the sponge has come in
    Node* sponge = player()->getChildByName("haimian");
    audio->clearCalls();
    tapNode(sponge);
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
    EXPECT_GT(sponge->getNumberOfRunningActions(), 0u);  // it squeezes

    for (int n = 1; n <= 12; ++n) {
        const bool wiped = n >= 7 && n <= 9;
        const std::string file = numbered("quyu_huawen%d_makeup.png", n);
        EXPECT_EQ(pristine(file), wiped) << n;
        EXPECT_EQ(showsFile(onFace(numbered("quyu_huawen%d_makeup", n)), file), wiped) << n;
    }
}

TEST_F(MakeUpPaintTest, BlushAndEyeShadowOutlastTheVisitWhilePatternsLashesAndLipsStartClean) {
    open();
    paintDirectly(onFace("blush_kongbai"), "blush_kongbai.png", "blush1.png");
    paintDirectly(onFace("eye_shadow_kongbai"), "eye_shadow_kongbai.png", "eye_shadow2.png");
    paintDirectly(onFace("quyu_huawen5_makeup"), "quyu_huawen5_makeup.png", "huawen5_makeup.png");
    paintDirectly(onFace("mouth_makeup"), "mouth_makeup.png", "mouth3.png");
    paintDirectly(lashCanvas(), "brow_kongbai.png", "brow2.png");
    const size_t blush = paintedPixels(canvas("blush_kongbai.png"));

    reopen();
    EXPECT_EQ(paintedPixels(canvas("blush_kongbai.png")), blush);
    EXPECT_GT(paintedPixels(canvas("eye_shadow_kongbai.png")), 0u);
    for (const char* wiped : {"quyu_huawen5_makeup.png", "mouth_makeup.png", "brow_kongbai.png"})
        EXPECT_TRUE(pristine(wiped)) << wiped;
    EXPECT_TRUE(showsFile(onFace("mouth_makeup"), "mouth_makeup.png"));

    // The new face shows its blank blush until the first new stroke brings the old blush back.
    Sprite* target = onFace("blush_kongbai");
    EXPECT_TRUE(showsFile(target, "blush_kongbai.png"));
    goToPage(7);
    pickUp(tool("blush_brush4"));
    strokeOnto(target, {5, 5});
    EXPECT_FALSE(showsFile(target, "blush_kongbai.png"));
    EXPECT_GE(paintedPixels(canvas("blush_kongbai.png")), blush);
}

TEST_F(MakeUpPaintTest, ATapOnABrushEndsTheStrokeAndHopsTheBrush) {
    open();
    Node* brush = tool("browbrush2");
    const Vec2 home = brush->getPosition();
    tapNode(brush);
    EXPECT_GT(brush->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(room->getDropIcon(), nullptr);
    seconds(0.7f);
    EXPECT_EQ(brush->getPosition(), home);
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
}

TEST_F(MakeUpPaintTest, AnEyelinerBottleHopsItsPencil) {
    open();
    goToPage(9);
    Node* pencil = tool("eyeliner_pencil1");
    audio->clearCalls();
    tapNode(tool("eyeliner_bottle1"));
    EXPECT_GT(pencil->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(audioCount("playEffect", "jump.mp3"), 1u);
    seconds(0.7f);
    EXPECT_EQ(room->getClickTargetNode(), nullptr);  // the tray takes touches again
}

}  // namespace
