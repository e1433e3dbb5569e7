/*
 * Runs the room host as a whole: what it builds for each house, how it changes rooms, and how a
 * room is left. createScene builds a GameScene with five tagged layers, and setLoading later swaps
 * them for another house's behind a loading picture. The current objects are reached through
 * static pointers, so a test opens a room before it reads them. Timing is counted in ticks of a
 * sixtieth of a second, and calls to the platform and the audio are recorded, then cleared before
 * a step whose calls matter.
 */
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ButtonMediator.h"
#include "game/scenes/GameBGLayer.h"
#include "game/scenes/GameEffectLayer.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/scenes/RoomFactory.h"
#include "tests/game/GameTestSupport.h"

namespace {

class GameSceneTest : public gametest::GameTest {
protected:
    // Opens a room host on stage as the start scene does.
    GameScene* open(int house, float w = 768, float h = 1024) {
        setWindow(w, h);
        // The director takes the new scene over on the next tick, so one passes before the host is
        // handed out.
        engine::Director::getInstance()->replaceScene(GameScene::createScene(house, false));
        ticks(1);
        return GameScene::gameScene;
    }
    // The loading picture is known by its name alone, and it is a direct child of the host.
    static bool showsLoading(GameScene* rh) {
        for (const auto& child : rh->getChildren()) {
            if (child->getName() == "setloading") return true;
        }
        return false;
    }
};

TEST_F(GameSceneTest, ContentHasFiveTaggedLayersInOrder) {
    GameScene* rh = open(HOUSE_SELECT);
    ASSERT_NE(rh, nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_TRUE(rh->isZhijiaGuide);
    EXPECT_EQ(rh->selectHouse, 1);
    EXPECT_EQ(rh->loadingNode, rh);

    auto* bg = rh->getChildByTag<GameBGLayer>(GameScene::kTagBackground);
    auto* main = rh->getChildByTag<GameMain>(GameScene::kTagMain);
    auto* room = rh->getChildByTag<ButtonMediator>(GameScene::kTagMediator);
    auto* menu = rh->getChildByTag<MenuLayer>(GameScene::kTagMenu);
    auto* effects = rh->getChildByTag<GameEffectLayer>(GameScene::kTagEffect);
    // The layers are looked up by type and tag and used as pointers below, so a missing one has to
    // end the test here.
    ASSERT_TRUE(bg && main && room && menu && effects);
    EXPECT_EQ(rh->bgLayer, bg);
    EXPECT_EQ(rh->menuLayer, menu);
    EXPECT_EQ(GameMain::gameMainInstance, main);
    EXPECT_EQ(GameEffectLayer::getInstance(), effects);
    EXPECT_EQ(menu->getLocalZOrder(), 10);
    EXPECT_EQ(effects->getLocalZOrder(), 11);
    // The room is drawn above the character layer: same z-order, added later.
    const auto& kids = rh->getChildren();
    // Gives a layer's place in the child list. Between children of equal z-order the later one is
    // drawn on top, so a smaller index means further back.
    const auto at = [&kids](engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }) -
               kids.begin();
    };
    EXPECT_LT(at(bg), at(main));
    EXPECT_LT(at(main), at(room));
    EXPECT_FALSE(rh->menuFlag);
    EXPECT_FALSE(rh->menuHasBack);
    EXPECT_EQ(MenuLayer::backMenuSprite, nullptr);  // the selection's menu has no back button
    EXPECT_EQ(audio->backgroundMusic(), "select.mp3");
    // Reading the first call of an empty list would be undefined, so the test stops here if
    // nothing was recorded.
    ASSERT_FALSE(hostMethods().empty());
    EXPECT_EQ(hostMethods().front(), "showAdmobJNI");  // the banner at once
}

struct RoomCase {
    int house;
    const char* music;
    int pages;
    bool playerNode;  // main layout handed as player node (else as layout root)
    bool ads;         // banner and interstitial after 1 s
    bool hasBack;
};

// Whether the host's own banner + interstitial pair is among these calls.
bool hasAdPair(const std::vector<std::string>& calls) {
    // The two calls must be neighbours, so a banner alone does not count. Writing i + 1 < size()
    // keeps an empty list out of the loop, where size() - 1 would wrap round to a huge number.
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i] == "showAdmobJNI" && calls[i + 1] == "showChartBoostJNI") return true;
    }
    return false;
}

TEST_F(GameSceneTest, EachRoomGetsItsMusicPagesNodesMenuAndAds) {
    const RoomCase rooms[] = {
        {HOUSE_CARD, "card.mp3", 1, false, true, true},       {HOUSE_MAKEUP, "makeup.mp3", 9, true, true, true},
        {HOUSE_MASK, "makeup.mp3", 5, true, true, true},      {HOUSE_DRESSUP, "dressup.mp3", 1, true, false, true},
        {HOUSE_SHOW, "show.mp3", 1, true, true, true},        {HOUSE_EGG, "egg.mp3", 1, false, true, true},
        {HOUSE_NAIL, "meijia.mp3", 1, false, false, true},
    };
    for (const RoomCase& c : rooms) {
        // Looked at before the room enters the stage: what the host handed it, not what the room did.
        auto roomScene = GameScene::createScene(c.house, false);
        GameScene* rh = GameScene::gameScene;
        ASSERT_NE(rh, nullptr);
        auto* room = rh->getChildByTag<ButtonMediator>(GameScene::kTagMediator);
        ASSERT_NE(room, nullptr) << c.house;
        engine::Node* mainNode = GameMain::gameMainInstance->mainNode;
        ASSERT_NE(mainNode, nullptr) << c.house;
        EXPECT_EQ(audio->backgroundMusic(), c.music) << c.house;
        EXPECT_EQ(room->getPageMaxNum(), c.pages) << c.house;
        // A room gets the main layout in one of two roles, as player node or as layout root, and
        // the table says which one to compare.
        EXPECT_EQ(c.playerNode ? room->getPlayerNode() : room->getReaderUINode(), mainNode) << c.house;
        EXPECT_EQ(rh->menuHasBack, c.hasBack) << c.house;
        EXPECT_EQ(GameMediator::instance, room) << c.house;
        // The delayed banner and interstitial are an action waiting on the host, so a room with
        // ads has one running action and the others none.
        EXPECT_EQ(rh->getNumberOfRunningActions(), c.ads ? 1u : 0u) << c.house;

        engine::Director::getInstance()->replaceScene(roomScene);
        seconds(0.9f);
        // The calls seen so far are cut off at 0.9 s, so the next 0.2 s hold just what falls
        // around the one-second mark. Calls a room makes on entering do not count.
        const size_t before = host->calls().size();
        seconds(0.2f);
        const auto all = hostMethods();
        EXPECT_EQ(hasAdPair({all.begin() + static_cast<long>(before), all.end()}), c.ads) << c.house;
    }
}

TEST_F(GameSceneTest, SpaRoomMenuHasABackButton) {
    GameScene* rh = open(HOUSE_MASK);
    EXPECT_FALSE(rh->menuFlag);
    EXPECT_TRUE(rh->menuHasBack);
    EXPECT_NE(MenuLayer::backMenuSprite, nullptr);
}

TEST_F(GameSceneTest, RoomChangeShowsLoadingNextFrameAndRebuildsAfterAFifthOfASecond) {
    GameScene* rh = open(HOUSE_SELECT);
    engine::RefPtr<engine::Node> oldRoom =
        rh->getChildByTag(GameScene::kTagMediator);  // held: no address reuse
    host->clear();
    audio->clearCalls();
    // Set to false by hand so that the true expected below can only come from setLoading.
    GameScene::isrefresh = false;

    GameScene::setLoading(rh, HOUSE_NAIL, 0);
    EXPECT_TRUE(GameScene::isrefresh);
    EXPECT_FALSE(GameOther::isMenuTouch);
    // The house index changes with the request, while the old room stays on stage until the
    // rebuild.
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_NAIL);
    EXPECT_FALSE(showsLoading(rh));
    ticks(1);
    EXPECT_TRUE(showsLoading(rh));
    EXPECT_FALSE(rh->getChildByTag(GameScene::kTagMenu)->isVisible());
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideAdmobJNI"}));
    EXPECT_EQ(rh->getChildByTag(GameScene::kTagMediator), oldRoom.get());

    seconds(0.2f);
    EXPECT_NE(rh->getChildByTag(GameScene::kTagMediator), oldRoom.get());
    EXPECT_EQ(GameMain::gameMainInstance->houseIndex, HOUSE_NAIL);
    EXPECT_EQ(audio->backgroundMusic(), "meijia.mp3");
    EXPECT_EQ(audioCount("stopAllEffects"), 1u);
    EXPECT_TRUE(rh->getChildByTag(GameScene::kTagMenu)->isVisible());
    EXPECT_TRUE(GameOther::isMenuTouch);  // the new room entered the stage
    // The loading picture goes one tick after the new room has entered, so no frame is without
    // either.
    ticks(1);
    EXPECT_FALSE(showsLoading(rh));
    // Exactly five content layers again.
    int tagged = 0;
    // Each comparison adds 1 for a tag from 1110 to 1114. A layer left from the old room would
    // bring the sum above 5.
    for (const auto& child : rh->getChildren()) tagged += child->getTag() >= 1110 && child->getTag() <= 1114;
    EXPECT_EQ(tagged, 5);
}

// The loading picture and the rebuild both wait 0.2 s from the same tick: no tick shows the old
// room without the picture, and the new room's banner and interstitial come 60 ticks after it
// is built.
TEST_F(GameSceneTest, LoadingPictureCoversEveryTickUntilTheRebuildAndAdsComeASecondLater) {
    GameScene* rh = open(HOUSE_SELECT);
    engine::RefPtr<engine::Node> oldRoom = rh->getChildByTag(GameScene::kTagMediator);
    GameScene::setLoading(rh, HOUSE_CARD, 0);
    int builtAt = -1;
    // Ends at the rebuild or after 20 ticks; if none came, builtAt stays -1 and the check below
    // fails.
    for (int tick = 1; tick <= 20 && builtAt < 0; ++tick) {
        ticks(1);
        if (rh->getChildByTag(GameScene::kTagMediator) != oldRoom.get())
            builtAt = tick;
        else
            EXPECT_TRUE(showsLoading(rh)) << "tick " << tick;
    }
    // The picture appears on tick 1 and 0.2 s are 12 ticks, so the new room stands on tick 13.
    EXPECT_EQ(builtAt, 13);  // shown on tick 1, 0.2 s later
    host->clear();
    ticks(59);
    EXPECT_FALSE(hasAdPair(hostMethods()));
    ticks(1);
    EXPECT_TRUE(hasAdPair(hostMethods()));
}

// The scale is the larger of the two window factors, so no edge stays open: 1536 x 1536 gives 2
// and 1.5, so 2, and 640 x 960 gives 0.83 and 0.9375, so 0.9375.
TEST_F(GameSceneTest, LoadingPictureCoversTheWindow) {
    const std::pair<engine::Size, float> cases[] = {
        {{768, 1024}, 1.0f}, {{1536, 1536}, 2.0f}, {{640, 960}, 0.9375f}};
    for (const auto& [size, scale] : cases) {
        GameScene* rh = open(HOUSE_SELECT, size.width, size.height);
        GameScene::setLoading(rh, HOUSE_CARD, 0);
        ticks(1);
        engine::Node* picture = rh->getChildByName("setloading");
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), scale) << size.width << "x" << size.height;
        EXPECT_EQ(picture->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    }
}

// The first request was due at 1.0 s, and the second, made at 0.5 s with a delay of 0.5 s, falls
// due at the same moment. The house that gets built tells which one won.
TEST_F(GameSceneTest, ASecondRequestReplacesThePendingOne) {
    GameScene* rh = open(HOUSE_SELECT);
    GameScene::setLoading(rh, HOUSE_CARD, 1.0f);
    seconds(0.5f);
    GameScene::setLoading(rh, HOUSE_EGG, 0.5f);  // waits its own delay from now
    seconds(0.4f);
    EXPECT_FALSE(showsLoading(rh));
    seconds(0.2f);
    EXPECT_TRUE(showsLoading(rh));
    seconds(0.3f);
    EXPECT_EQ(GameMain::gameMainInstance->houseIndex, HOUSE_EGG);
    // The extra two seconds give a request that was merely postponed time to show itself.
    seconds(2.0f);
    EXPECT_EQ(GameMain::gameMainInstance->houseIndex, HOUSE_EGG);  // the card room never comes
}

// With no picture stored for the room, leaving puts up the album layer, sets the house index to
// the selection at once and asks for the change with a delay of two seconds. The album belongs to
// the host's parent, not to the host.
TEST_F(GameSceneTest, LeavingANewRoomGoesToTheSelectionTwoSecondsLater) {
    GameScene* rh = open(HOUSE_CARD);
    audio->clearCalls();
    rh->backToSelectScene();
    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    engine::Node* album = rh->getParent()->getChildByTag(GameScene::kTagAlbum);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    seconds(1.9f);
    EXPECT_FALSE(showsLoading(rh));
    seconds(0.2f);
    EXPECT_TRUE(showsLoading(rh));
    EXPECT_EQ(rh->getParent()->getChildByTag(GameScene::kTagAlbum), nullptr);
    seconds(0.3f);
    EXPECT_EQ(GameMain::gameMainInstance->houseIndex, HOUSE_SELECT);
}

TEST_F(GameSceneTest, LeavingARoomWithAPictureLeavesTheWayToTheAlbum) {
    // The stored picture for this house is the one difference from the test before. It keeps the
    // house index and stops the automatic change, however long the test waits.
    GameData::getInstance()->addPrintScreen(HOUSE_CARD, engine::RenderTarget::create(4, 4));
    GameScene* rh = open(HOUSE_CARD);
    rh->backToSelectScene();
    EXPECT_NE(rh->getParent()->getChildByTag(GameScene::kTagAlbum), nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_CARD);
    seconds(3);
    EXPECT_FALSE(showsLoading(rh));
    EXPECT_EQ(GameMain::gameMainInstance->houseIndex, HOUSE_CARD);

    // The album then leaves at once.
    rh->backToSelectScene1(0);
    EXPECT_EQ(rh->getParent()->getChildByTag(GameScene::kTagAlbum), nullptr);
    ticks(1);
    EXPECT_TRUE(showsLoading(rh));
}

TEST_F(GameSceneTest, BackKeyAsksTheHostAndChangesNothingElse) {
    GameScene* rh = open(HOUSE_MAKEUP);
    engine::Node* room = rh->getChildByTag(GameScene::kTagMediator);
    host->clear();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Any key but back must be ignored, so no call may have reached the platform.
    dispatcher->keyReleased(5);
    EXPECT_TRUE(hostMethods().empty());
    dispatcher->keyReleased(engine::KeyListener::kKeyBack);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"showMessage"}));
    // A room change would show on the next tick at the earliest, so one passes before the room is
    // compared.
    ticks(1);
    EXPECT_EQ(rh->getChildByTag(GameScene::kTagMediator), room);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_MAKEUP);
}

// The right hand is the left one's layout with a negative x scale. The button on show leads to the
// other hand: youshou_button while the left is up, zuoshou_button while the right is.
TEST_F(GameSceneTest, NailRoomPanelsAndHandSwitch) {
    writeAsset("meijia_ui5.csb", R"({"children": [{"name": "changehand", "children": [
        {"name": "youshou_button"}, {"name": "zuoshou_button"}]}]})");
    const bool hands[] = {true, false};
    for (bool left : hands) {
        // The hand is read while the room is built, so it must be set before open().
        GameData::getInstance()->setIsLeftRoot(left);
        open(HOUSE_NAIL);
        GameMain* main = GameMain::gameMainInstance;
        for (engine::Node* panel : {main->uiNode, main->uiNode2, main->uiNode3, main->uiNode4}) {
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->isVisible());
        }
        ASSERT_NE(main->danzhiNode, nullptr);
        engine::Node* change = main->bottomNode->getChildByName("changehand");
        EXPECT_EQ(change->getChildByName("youshou_button")->isVisible(), left);
        EXPECT_EQ(change->getChildByName("zuoshou_button")->isVisible(), !left);
        EXPECT_EQ(main->mainNode->getScaleX() < 0, !left);
        // "bottom" puts the node on the window's centre, half of 1024, and not on its lower edge.
        EXPECT_EQ(main->bottomNode->getPositionY(), 512);  // "bottom" placement
    }
}

TEST_F(GameSceneTest, EyesOpenAndClose) {
    // The layout has to be written before the room loads it, or there would be no mask node to
    // find.
    writeAsset("makeup.csb", R"({"children": [{"name": "biyan_mask"}]})");
    open(HOUSE_MAKEUP);
    GameMain* main = GameMain::gameMainInstance;
    engine::Node* mask = main->mainNode->getChildByName("biyan_mask");
    main->RenwuBiyan();
    EXPECT_TRUE(mask->isVisible());
    main->Renwuzhengyan();
    EXPECT_FALSE(mask->isVisible());
}

TEST_F(GameSceneTest, HostPointersNeverOutliveTheirLayers) {
    open(HOUSE_SELECT);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The old scene leaves on this tick, and its layers must clear their static pointers as they
    // go; a pointer left set would lead to a destroyed layer.
    ticks(1);
    EXPECT_EQ(GameScene::gameScene, nullptr);
    EXPECT_EQ(GameMain::gameMainInstance, nullptr);
    EXPECT_EQ(GameBGLayer::gameBGLayer, nullptr);
}

}  // namespace
