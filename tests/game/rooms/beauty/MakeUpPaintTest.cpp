// The makeup room's painting tools on the face, the sponge and the wiping between visits.
#include <algorithm>
#include <cstdio>

#include "game/app/GameSoundManager.h"
#include "tests/game/rooms/beauty/MakeUpRoomTest.h"
#include "tools/assetgen/rooms/MakeUpToolHeads.h"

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
    Sprite* linerCanvas = face()->getChildByName("eye_kongbai")->getChildByName<Sprite>("eyeliner_kongbai");
    ASSERT_NE(linerCanvas, nullptr);
    // Over the eyes (after the eye colour), so the whole line shows and goes with the eye picture.
    const auto& eyeGroup = face()->getChildByName("eye_kongbai")->getChildren();
    EXPECT_GT(std::find(eyeGroup.begin(), eyeGroup.end(), linerCanvas) - eyeGroup.begin(),
              std::find(eyeGroup.begin(), eyeGroup.end(), face()->getChildByName("eye_kongbai")->getChildByName("eye_makeup")) -
                  eyeGroup.begin());
    strokeOnto(linerCanvas, liner);
    EXPECT_EQ(canvasAt("eyeliner_kongbai.png", liner), pictureAt("eyeliner1.png", liner));

    const size_t liners = paintedPixels(canvas("eyeliner_kongbai.png"));

    pickUp(tool("eyebrow_pencil1"));
    const Vec2 brow = opaquePoint("eyebrow1.png", 0.3f, 0.5f);
    strokeOnto(onFace("brow_makeup"), brow);
    EXPECT_EQ(canvasAt("brow_makeup.png", brow), pictureAt("eyebrow1.png", brow));
    // The brow pencil registers its own canvas: its strokes never land on the one painted before.
    EXPECT_EQ(paintedPixels(canvas("eyeliner_kongbai.png")), liners);
}

// Held over the face, every tool paints under the head its picture shows: the tip point, taken
// back into the leaning copy's picture, is within 15 points of where the pack draws the head.
TEST_F(MakeUpPaintTest, EveryToolPaintsUnderTheHeadItsPictureShows) {
    open();
    struct Case {
        const char* tool;
        int page;
    };
    const Case cases[] = {{"browbrush2", 1},        {"huawen_brush1", 2}, {"eye_shadow_brush3", 6},
                          {"blush_brush2", 7},      {"blush_brush6", 7},  {"lipstick4", 8},
                          {"eyeliner_pencil1", 9}, {"eyebrow_pencil1", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        goToPage(c.page);
        Node* t = tool(c.tool);
        ASSERT_NE(t, nullptr);
        const Vec2 finger0 = gametest::centreOf(t);
        pickUp(t);
        Sprite* icon = room->getDropIcon();
        ASSERT_NE(icon, nullptr) << "the touch took " << (room->getClickTargetNode() ? room->getClickTargetNode()->getName() : "nothing");
        const assetgen::MakeUpToolHead& head = assetgen::makeUpToolHead(c.tool);
        ASSERT_EQ(icon->getContentSize(), Size(static_cast<float>(head.width), static_cast<float>(head.height)));
        const Vec2 tip = MakeUpTool::find(c.tool)->tip(finger0, icon);
        const Vec2 local = icon->convertToNodeSpace(tip);
        const Vec2 inPicture(local.x, static_cast<float>(head.height) - local.y);  // y down, as drawn
        const float apart = inPicture.distance(Vec2(static_cast<float>(head.x), static_cast<float>(head.y))) *
                            icon->getScale();
        EXPECT_LE(apart, 15.0f) << "paint at (" << inPicture.x << ", " << inPicture.y << ") of the picture";
        finger.up(finger0);
        seconds(1.0f);  // the copy flies home and the tool hops
    }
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
    drawForReal();  // what the face shows is read back from its sprites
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

    // The new face shows the kept blush and eye shadow from the moment the room is entered.
    Sprite* target = onFace("blush_kongbai");
    EXPECT_FALSE(showsFile(target, "blush_kongbai.png"));
    EXPECT_EQ(paintedPixels(GameOther::createImageFromSprite(target).get()), blush);
    EXPECT_EQ(paintedPixels(GameOther::createImageFromSprite(onFace("eye_shadow_kongbai")).get()),
              paintedPixels(canvas("eye_shadow_kongbai.png")));
    // A new stroke adds to what is shown.
    goToPage(7);
    pickUp(tool("blush_brush4"));
    strokeOnto(target, {5, 5});
    EXPECT_GE(paintedPixels(canvas("blush_kongbai.png")), blush);
    EXPECT_EQ(paintedPixels(GameOther::createImageFromSprite(target).get()),
              paintedPixels(canvas("blush_kongbai.png")));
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
