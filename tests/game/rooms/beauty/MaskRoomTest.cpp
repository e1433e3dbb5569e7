// The spa room as a whole: how the room host opens it, the mask brushes and the gem mask on the
// mask layer, what each drag starts and ends, taps, page turns, and leaving the room.
#include "game/rooms/beauty/MaskRoomTest.h"

#include "game/scenes/GameMain.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

namespace masktest {

// The host's wiring is checked once the tray is at rest: the mediator hangs in the game scene
// under its tag, the player node is GameMain's main node, and the static _node is the layout's
// "page" node, whose children are the pages.
TEST_F(MaskRoomTest, TheRoomHostOpensTheSpaRoomWithItsFivePageTray) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(GameScene::gameScene->getChildByTag(GameScene::kTagMediator), room);
    EXPECT_EQ(room->getPageMaxNum(), 5);
    EXPECT_EQ(room->getPlayerNode(), GameMain::gameMainInstance->mainNode);
    EXPECT_EQ(room->getReaderUINode(), room->getBottomPanel());
    EXPECT_EQ(room->getBottomPanel()->getParent(), room);
    ASSERT_NE(MaskMediator::_node, nullptr);
    EXPECT_EQ(MaskMediator::_node->getName(), "page");
    ASSERT_EQ(MaskMediator::_node->getChildren().size(), 5u);
    EXPECT_EQ(MaskMediator::_node->getChildren()[1]->getName(), "page2");
    EXPECT_EQ(MaskMediator::_node->getChildren()[3]->getName(), "page4");
    EXPECT_EQ(audioCount("playBackgroundMusic", "makeup.mp3"), 1u);
    EXPECT_NE(MenuLayer::backMenuSprite, nullptr);
    EXPECT_EQ(room->getSteamEmitter(), nullptr);
    EXPECT_FALSE(eyesClosed());
}

TEST_F(MaskRoomTest, TheSecondBrushPaintsItsMaskOverWhatTheFirstPainted) {
    open();
    const Vec2 left(300, 750), middle(384, 750), right(470, 750);
    pickUp("brush1_mask");
    EXPECT_TRUE(eyesClosed());
    EXPECT_TRUE(looping("mianmo.mp3"));
    // The first brush paints under the finger.
    std::vector<Vec2> stroke;
    for (float x = left.x; x <= right.x; x += 10) stroke.emplace_back(x, 750);
    finger.up(moveTipThrough(stroke, underFinger));
    seconds(1.0f);
    EXPECT_FALSE(eyesClosed());
    EXPECT_FALSE(looping("mianmo.mp3"));

    RefPtr<Image> mask1 = Image::createFromFile("mask1.png");
    RefPtr<Image> mask2 = Image::createFromFile("mask2.png");
    for (const Vec2& p : {left, middle, right}) {
        // A transparent source pixel could let the comparison below pass on a layer that nobody
        // painted, so the picture must have colour here first.
        ASSERT_GT(pixelOf(mask1, p)[3], 0) << "the mask picture is empty at the forehead";
        // The brush carries the picture over in place: a covered canvas pixel equals the picture's
        // pixel at the same point in all four channels.
        EXPECT_EQ(maskPixel(p), pixelOf(mask1, p));
    }
    EXPECT_FALSE(showsFile(maskLayer(), "mianmo_kongbai.png"));

    // The second paints at the tip of its leaning copy, on the same layer.
    useTool("brush2_mask", {{440, 750}, {455, 750}, right}, MaskToolTip::brush);
    seconds(0.5f);
    EXPECT_EQ(maskPixel(right), pixelOf(mask2, right));
    // The second stroke starts at x = 440, 56 away from the middle point at 384 and 140 from the
    // left one, so both must still hold the first mask.
    EXPECT_EQ(maskPixel(left), pixelOf(mask1, left));
    EXPECT_EQ(maskPixel(middle), pixelOf(mask1, middle));
}

TEST_F(MaskRoomTest, TurningThePageWipesThePaintedMask) {
    open();
    useTool("brush1_mask", acrossFace(), underFinger);
    seconds(0.5f);
    ASSERT_GT(paintedPixels(maskCanvas()), 0u);
    goToPage(3);
    EXPECT_EQ(paintedPixels(maskCanvas()), 0u);
    EXPECT_TRUE(showsFile(maskLayer(), "mianmo_kongbai.png"));
}

TEST_F(MaskRoomTest, TheGemMaskSteamsOffWhenLetGo) {
    open();
    goToPageOf("baoshi4_mask");
    Node* lid = tool("baoshi4_gai_mask");
    const Vec2 lidOpen = tool("baoshi4_gai_mask1")->getPosition();
    pickUp("baoshi4_mask");
    // With the 0.6 s inside pickUp this makes 0.7 s since the touch, by which time the lid has
    // reached its open place.
    seconds(0.1f);
    EXPECT_TRUE(eyesClosed());
    EXPECT_TRUE(looping("mianmo.mp3"));
    EXPECT_EQ(lid->getPosition(), lidOpen);
    EXPECT_FLOAT_EQ(lid->getRotation(), 0);
    const std::vector<ParticleSystem*> sand = emittersOf(room, "shachong_android.plist");
    ASSERT_EQ(sand.size(), 1u);

    // The jar paints its mask at its mouth, and the sand follows the mouth.
    const std::vector<Vec2> tips = {{300, 750}, {320, 750}, {340, 750}};
    const Vec2 held = moveTipThrough(tips, MaskToolTip::gem);
    // The emitter is a child of the room while the tips are window points; comparing them directly
    // works because the two spaces coincide here.
    EXPECT_EQ(sand[0]->getPosition(), tips.back());
    seconds(0.5f);
    RefPtr<Image> mask3 = Image::createFromFile("mask3.png");
    ASSERT_GT(pixelOf(mask3, tips[1])[3], 0);
    EXPECT_EQ(maskPixel(tips[1]), pixelOf(mask3, tips[1]));

    finger.up(held);
    ticks(1);
    EXPECT_FALSE(eyesClosed());
    EXPECT_FALSE(looping("mianmo.mp3"));
    EXPECT_FALSE(sand[0]->isActive());
    ParticleSystem* steam = room->getSteamEmitter();
    ASSERT_NE(steam, nullptr);
    EXPECT_EQ(steam->getFileName(), "zhenglianqi_android.plist");
    EXPECT_EQ(steam->getParent(), room);
    EXPECT_TRUE(steam->isActive());
    // The layer sits inside the player node and the steam on the room, so the layer's position
    // goes through its parent's world transform before the two are compared.
    EXPECT_EQ(steam->getPosition(),
              maskLayer()->getParent()->convertToWorldSpace(maskLayer()->getPosition()));

    seconds(0.5f);
    // This is half a second into a fade of about one second: 255 x 0.5 is roughly 127. One tick is
    // worth about 4 steps of opacity, so the margin of 10 allows some two ticks of drift.
    EXPECT_NEAR(maskLayer()->getOpacity(), 127, 10);
    EXPECT_GT(paintedPixels(maskCanvas()), 0u);
    seconds(0.6f);
    // By 1.1 s the canvas is blank and the layer opaque again, ready for the next mask. Full
    // opacity over a canvas still painted would bring the old mask back into view.
    EXPECT_EQ(maskLayer()->getOpacity(), 255);
    EXPECT_EQ(paintedPixels(maskCanvas()), 0u);
    EXPECT_TRUE(showsFile(maskLayer(), "mianmo_kongbai.png"));
    EXPECT_FALSE(steam->isActive());
    // The lid swung out and closed again.
    EXPECT_EQ(lid->getPosition(), Vec2(568, 198));
    EXPECT_FLOAT_EQ(lid->getRotation(), 0);
}

TEST_F(MaskRoomTest, TheGemMaskAlwaysStartsFromABlankLayer) {
    open();
    goToPageOf("baoshi4_mask");
    useTool("baoshi4_mask", {{300, 750}, {320, 750}}, MaskToolTip::gem);
    // Picked up again while the last mask is still fading.
    ASSERT_GT(paintedPixels(maskCanvas()), 0u);
    // useTool returned 0.5 s after the release, inside the fade of about one second, and these two
    // checks prove that the second pick-up really interrupts it.
    ASSERT_LT(maskLayer()->getOpacity(), 255);
    finger.down(gametest::centreOf(tool("baoshi4_mask")));
    // That makes about 0.75 s since the release, before the old fade could end by itself, so a
    // blank and opaque layer must now come from the pick-up.
    seconds(0.25f);
    ASSERT_NE(room->getDropIcon(), nullptr);
    EXPECT_EQ(paintedPixels(maskCanvas()), 0u);
    EXPECT_TRUE(showsFile(maskLayer(), "mianmo_kongbai.png"));
    EXPECT_EQ(maskLayer()->getOpacity(), 255);

    // The new mask is neither faded nor wiped by the old one's steaming off.
    const Vec2 held = moveTipThrough({{420, 750}, {440, 750}}, MaskToolTip::gem);
    // This second carries the test past the moment when the interrupted fade would have ended;
    // (430, 750) lies midway between the two tips.
    seconds(1.0f);
    EXPECT_GT(maskPixel({430, 750})[3], 0);
    EXPECT_EQ(maskLayer()->getOpacity(), 255);
    finger.up(held);
    seconds(1.5f);
    EXPECT_EQ(paintedPixels(maskCanvas()), 0u);
}

struct DragCase {
    const char* tool;
    const char* loop;
    const char* emitter;  // keyed to the dragged copy on the room; empty for none
    bool closesEyes;
    bool paints;
};

TEST_F(MaskRoomTest, EachDragStartsItsSoundsAndEffectsAndItsEndStopsThem) {
    // The four tools that give the painting engine a source picture, the shower among them, also
    // close the eyes; brush5 and puff5 do neither.
    const DragCase cases[] = {
        {"brush1_mask", "mianmo.mp3", "", true, true},
        {"brush2_mask", "mianmo.mp3", "", true, true},
        {"shower_mask", "shower.mp3", "penshui_android.plist", true, true},
        {"baoshi4_mask", "mianmo.mp3", "shachong_android.plist", true, true},
        {"brush5_mask", "fenpu.wav", "fenshua_android.plist", false, false},
        {"puff5_mask", "fenpu.wav", "fendi_android.plist", false, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.tool);
        // Opening afresh for each row keeps one tool's effects out of the next, so exactly one
        // emitter of the file can be expected.
        open();
        goToPageOf(c.tool);
        pickUp(c.tool);
        EXPECT_TRUE(looping(c.loop));
        EXPECT_EQ(eyesClosed(), c.closesEyes);
        DrawImageManager* painter = DrawImageManager::getInstance();
        EXPECT_EQ(painter->getDrawImage() != nullptr, c.paints);
        ParticleSystem* effect = nullptr;
        if (*c.emitter) {
            const std::vector<ParticleSystem*> found = emittersOf(room, c.emitter);
            ASSERT_EQ(found.size(), 1u);
            effect = found[0];
            EXPECT_TRUE(effect->isActive());
        }
        const Vec2 at = moveTipThrough({{384, 700}, {390, 690}}, underFinger);
        finger.up(at);
        seconds(0.5f);
        EXPECT_FALSE(looping(c.loop));
        EXPECT_FALSE(eyesClosed());
        if (effect) {
            EXPECT_FALSE(effect->isActive());
        }
        // The stroke is over: the painting engine let go of its source picture.
        EXPECT_EQ(painter->getDrawImage(), nullptr);
        EXPECT_TRUE(tool(c.tool)->isVisible());
    }
}

TEST_F(MaskRoomTest, ATapOnAMaskToolOpensTheEyesAndStopsTheMaskSound) {
    struct TapCase {
        const char* touched;
        bool opens;
    };
    const TapCase cases[] = {
        {"brush1_mask", true},      {"brush2_mask", true},
        {"baoshi4_gai_mask", true},  // the lid stands for its jar
        {"shower_mask", false},     {"bottle1_mask", false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.touched);
        open();
        goToPageOf(c.touched);
        // Closed eyes and a running loop are set by hand after the page turns, because the swipes
        // themselves touch tools. The tap then has something to undo, and the shower and bottle
        // rows show both left as they were.
        GameMain::gameMainInstance->RenwuBiyan();
        GameSoundManager::getInstance()->playLoopEffect("mianmo.mp3");
        const Vec2 p = gametest::centreOf(tool(c.touched));
        finger.down(p);
        // Two ticks are about 33 ms, too short for a pick-up, so the touch ends as a tap with no
        // dragged copy.
        ticks(2);
        finger.up(p);
        ticks(1);
        EXPECT_EQ(room->getDropIcon(), nullptr);
        EXPECT_EQ(eyesClosed(), !c.opens);
        EXPECT_EQ(looping("mianmo.mp3"), !c.opens);
        seconds(1.0f);
        // In the rows that don't stop the loop it is still on here, and the sound manager outlives
        // the room.
        GameSoundManager::getInstance()->stopAllEffect();
    }
}

TEST_F(MaskRoomTest, ARoomOpenedAgainStartsFromTheLayout) {
    open();
    goToPageOf("lemon1_mask");
    pickUp("lemon1_mask");
    const Vec2 eye = gametest::centreOf(onFace("yanjing1_touming"));
    finger.move(eye);
    ticks(1);
    finger.up(eye);
    ticks(1);
    ASSERT_TRUE(onFace("lemon1_mask")->isVisible());
    // Painting comes after the page turns, since a turn wipes the mask.
    goToPageOf("brush1_mask");
    useTool("brush1_mask", acrossFace(), underFinger);
    seconds(0.5f);
    ASSERT_GT(paintedPixels(maskCanvas()), 0u);

    GameScene::setLoading(GameScene::gameScene, HOUSE_MASK, 0);
    seconds(0.5f);
    // The room change made a new mediator, and the helpers reach the face through `room`, so it
    // must be fetched again before they are used.
    room = MaskMediator::makeupMediatorInstance;
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(paintedPixels(maskCanvas()), 0u);
    EXPECT_TRUE(showsFile(maskLayer(), "mianmo_kongbai.png"));
    EXPECT_FALSE(onFace("lemon1_mask")->isVisible());
    EXPECT_TRUE(tool("lemon1_mask")->isVisible());
    EXPECT_FALSE(eyesClosed());
}

TEST_F(MaskRoomTest, TheBackButtonShowsThePictureFlyAwayAndKeepsNone) {
    open();
    const Vec2 back = gametest::centreOf(MenuLayer::backMenuSprite);
    finger.down(back);
    ticks(1);
    finger.up(back);
    ticks(1);
    EXPECT_NE(Director::getInstance()->getRunningScene()->getChildByTag(GameScene::kTagAlbum), nullptr);
    EXPECT_EQ(MaskMediator::makeupMediatorInstance, room);
    // After this the static instance and _node are null, so the checks read statics and use no
    // helper that goes through the room or its tray.
    seconds(2.5f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_EQ(MaskMediator::makeupMediatorInstance, nullptr);
    EXPECT_EQ(MaskMediator::_node, nullptr);
    EXPECT_TRUE(GameData::getInstance()->printScreenVector.empty());
    EXPECT_TRUE(GameData::getInstance()->printScreenTypeVector.empty());
}

}  // namespace masktest
