/*
 * Drives the in-room menu through its single entry point, menuButton: a null touch builds the
 * menu, a real touch is answered with whether the menu took it. The fixture supplies pictures of
 * known size and puts either a bare menu or a whole room host on stage, with a recording room as
 * the host's mediator. The tests tap at button positions, advance the frames and then read the
 * button sprites, the recorded sounds and the room log. The buttons, the house index and the touch
 * switch are statics shared by all menus, so tests that build several hosts in a row reset some of
 * them between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/ButtonMediator.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/scenes/StartScene.h"
#include "game/state/GameData.h"

using namespace engine;
using gametest::FakePictures;

namespace {

// The room on stage, as the menu sees it: what the menu asks of it.
class MenuRoom : public ButtonMediator {
public:
    static RefPtr<MenuRoom> create() { return makeRef<MenuRoom>(); }
    // The callbacks only append a word, so a test can compare both which calls the menu made and
    // their order.
    void onMenuFoldOut() override { log.push_back("foldOut"); }
    void onMenuFoldIn() override { log.push_back("foldIn"); }
    void onMenuBackSave() override { log.push_back("save"); }
    std::vector<std::string> log;
};

class MenuLayerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writeAsset("readme.txt", "");  // a private, empty asset root
        // 100-point buttons, so one step down the fan is 110 points.
        for (int i = 3; i <= 11; ++i) pictures.add("anniu" + std::to_string(i) + ".png", 100, 100);
        pictures.add("loading.png", 10, 10);
    }
    // The flags point at locals of single tests and the factory captures one by reference, so both
    // registrations are withdrawn before a later test could reach them.
    void TearDown() override {
        MenuLayer::registerDressUpFlags(nullptr, nullptr);
        MenuLayer::setPrintScreenFactory(nullptr);
        GameTest::TearDown();
    }
    // A menu alone on stage, built as the room host builds it.
    RefPtr<MenuLayer> buildMenu(bool withBack) {
        auto menu = MenuLayer::create();
        scene->addChild(menu, 10);
        // The call without a touch is the one that creates the buttons; it must come before any
        // tap, because the tests read their positions from the static sprites.
        EXPECT_TRUE(menu->menuButton(nullptr, false, true, withBack));
        return menu;
    }
    // One direct call into the menu, with no finger lift after it. The result says whether the
    // menu took the touch. With closeRequest set, a touch beside the buttons folds an open menu
    // in. The last argument asks for a back button, but a menu already built without one does not
    // gain it here.
    bool tap(MenuLayer* menu, const Vec2& at, bool closeRequest = false) {
        Touch touch;
        touch.location = touch.startLocation = touch.previousLocation = at;
        return menu->menuButton(&touch, closeRequest, true, true);
    }
    // A room host without a room of its own, with a back-button menu and `room` at tag 1111.
    GameScene* buildHost(int house, RefPtr<MenuRoom>& room) {
        GameScene::_houseIndex = 0;
        auto host = GameScene::create();
        scene->addChild(host);
        // The host's own menu goes first, so that just one menu sits in the host and the static
        // button pointers belong to it.
        host->removeChildByTag(GameScene::kTagMenu);
        host->createMenuLayer(true, true);
        room = MenuRoom::create();
        host->addChild(room, 0, GameScene::kTagMediator);
        GameScene::_houseIndex = house;
        return host;
    }
    // The position is in the menu's own space. It equals the screen position only while the menu
    // is not shifted; with a banner offset the caller has to add it.
    static Vec2 x() { return MenuLayer::XMenuSprite->getPosition(); }
    FakePictures pictures;
};

TEST_F(MenuLayerTest, BuildsTheClosedMenuAndTheBackButtonWhenAsked) {
    auto menu = buildMenu(true);
    // Half a button plus a margin of 10 from the left and top edges gives (60, 964); the back
    // button keeps 20 from the right edge, 768 - 50 - 20 = 698.
    EXPECT_EQ(MenuLayer::XMenuSprite->getPosition(), Vec2(60, 1024 - 50 - 10));
    EXPECT_EQ(MenuLayer::_XMenuSprite->getPosition(), Vec2(60, 964));
    EXPECT_FALSE(MenuLayer::_XMenuSprite->isVisible());
    ASSERT_NE(MenuLayer::backMenuSprite, nullptr);
    EXPECT_EQ(MenuLayer::backMenuSprite->getPosition(), Vec2(768 - 50 - 20, 964));
    seconds(0.2f);
    EXPECT_GT(MenuLayer::backMenuSprite->getScale(), 1.05f);  // the pulse
    EXPECT_FALSE(menu->isOpen());
    Sprite* first = MenuLayer::XMenuSprite;
    menu->menuButton(nullptr, false, true, true);  // built once
    EXPECT_EQ(MenuLayer::XMenuSprite, first);

    menu->removeFromParent();
    buildMenu(false);
    EXPECT_EQ(MenuLayer::backMenuSprite, nullptr);
}

// From the X at (60, 964) the home button moves one step right to (170, 964), while the others go
// one to four steps down, from the sound button at y 854 to the star at y 524. The star takes its
// place in the fan but stays hidden.
TEST_F(MenuLayerTest, FoldsOutIntoAFanAndBackIn) {
    auto menu = buildMenu(false);
    ASSERT_TRUE(tap(menu, x()));
    EXPECT_TRUE(menu->isOpen());
    EXPECT_FALSE(MenuLayer::XMenuSprite->isVisible());
    EXPECT_TRUE(MenuLayer::_XMenuSprite->isVisible());
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
    // Straight after the tap the fan still lies on the X; the buttons travel from there.
    EXPECT_EQ(MenuLayer::homeMenuSprite->getPosition(), x());
    seconds(1.0f);
    EXPECT_EQ(MenuLayer::homeMenuSprite->getPosition(), x() + Vec2(110, 0));
    EXPECT_EQ(MenuLayer::soundMenuSprite->getPosition(), x() - Vec2(0, 110));
    EXPECT_EQ(MenuLayer::refreshMenuSprite->getPosition(), x() - Vec2(0, 220));
    EXPECT_EQ(MenuLayer::photoMenuSprite->getPosition(), x() - Vec2(0, 330));
    EXPECT_EQ(MenuLayer::starMenuSprite->getPosition(), x() - Vec2(0, 440));
    EXPECT_FALSE(MenuLayer::starMenuSprite->isVisible());
    EXPECT_EQ(MenuLayer::soundMenuSprite->getFileName(), "anniu5.png");
    EXPECT_FLOAT_EQ(MenuLayer::homeMenuSprite->getScale(), 1.0f);

    ASSERT_TRUE(tap(menu, MenuLayer::_XMenuSprite->getPosition()));
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 2u);
    EXPECT_TRUE(MenuLayer::XMenuSprite->isVisible());
    // The fold-in takes 12 ticks, 0.2 s. Until the last one the menu counts as open, and only then
    // are the fan's sprites given up and their statics nulled.
    ticks(11);
    EXPECT_TRUE(menu->isOpen());  // open until the fold-in has run
    ticks(1);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(MenuLayer::soundMenuSprite, nullptr);
    EXPECT_EQ(MenuLayer::starMenuSprite, nullptr);
}

// Quick taps on the menu button: the third lands while the fan folds back over the button, the
// home button among it. It opens the menu again; nothing of the folding fan is pressed.
TEST_F(MenuLayerTest, ATapDuringTheFoldBackReopensTheMenu) {
    // Every gap is shorter than the 12 ticks of a fold-in, so the third tap meets a fan still
    // moving.
    for (int gap : {6, 7, 8, 9}) {  // 0.1 s to 0.15 s apart
        SCOPED_TRACE(gap);
        RefPtr<MenuRoom> room;
        GameScene* host = buildHost(HOUSE_EGG, room);
        audio->clearCalls();
        ASSERT_TRUE(tap(host->menuLayer, x()));
        ticks(gap);
        ASSERT_TRUE(tap(host->menuLayer, x()));
        ticks(gap);
        ASSERT_TRUE(tap(host->menuLayer, x()));
        ticks(1);
        // A press on the home button would change the scene by the next tick, and home or refresh
        // would have stopped the effects; neither may show here.
        EXPECT_EQ(Director::getInstance()->getRunningScene(), scene.get());
        EXPECT_EQ(audioCount("stopAllEffects"), 0u);
        EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 3u);
        EXPECT_TRUE(host->menuLayer->isOpen());
        EXPECT_FALSE(MenuLayer::XMenuSprite->isVisible());
        EXPECT_TRUE(MenuLayer::_XMenuSprite->isVisible());
        seconds(1);
        // One fan, fully out, as after a single tap.
        ASSERT_NE(MenuLayer::homeMenuSprite, nullptr);
        EXPECT_EQ(MenuLayer::homeMenuSprite->getPosition(), x() + Vec2(110, 0));
        EXPECT_EQ(MenuLayer::starMenuSprite->getPosition(), x() - Vec2(0, 440));
        EXPECT_FLOAT_EQ(MenuLayer::XMenuSprite->getScale(), 1.0f);
        size_t sprites = 0;
        // A fan left over from the interrupted fold-in would add its own sprites and push the
        // count past 8.
        for (const auto& child : host->menuLayer->getChildren()) sprites += dynamic_cast<Sprite*>(child.get()) != nullptr;
        EXPECT_EQ(sprites, 8u);  // X, open X, back and the five open buttons
        EXPECT_TRUE(host->menuLayer->isOpen());
        ASSERT_TRUE(tap(host->menuLayer, MenuLayer::_XMenuSprite->getPosition()));
        seconds(0.3f);
        EXPECT_FALSE(host->menuLayer->isOpen());
        host->removeFromParent();
        GameScene::gameScene = nullptr;
    }
}

TEST_F(MenuLayerTest, CloseRequestFoldsAnOpenMenuInQuietly) {
    auto menu = buildMenu(false);
    // A close request opens nothing by itself: on a closed menu it is refused unless it hits the
    // X, which then works as in an ordinary tap.
    EXPECT_FALSE(tap(menu, {400, 400}, true));  // closed: nothing there
    EXPECT_TRUE(tap(menu, x(), true));          // closed, on the X: folds out
    seconds(1);
    audio->clearCalls();
    // The open menu takes a close request anywhere, here far from its buttons, and folds in
    // without the click that a tap on the X plays.
    EXPECT_TRUE(tap(menu, {400, 400}, true));
    EXPECT_EQ(audioCount("playEffect"), 0u);
    seconds(0.2f);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(tap(menu, {400, 400}, false));
}

TEST_F(MenuLayerTest, SoundSwitchTwiceRestoresVolumesAndPicture) {
    auto menu = buildMenu(false);
    struct Step {
        float volume;
        const char* picture;
        bool isSound;
    };
    // The second step relies on the first: it opens the menu again and switches the sound back on
    // from the muted state.
    for (Step step : {Step{0, "anniu6.png", false}, Step{1.0f, "anniu5.png", true}}) {
        SCOPED_TRACE(step.picture);
        tap(menu, x());
        seconds(1);
        // Copied before the tap, since the tap starts the fold-in and the button begins to move.
        const Vec2 at = MenuLayer::soundMenuSprite->getPosition();
        ASSERT_TRUE(tap(menu, at));
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), step.volume);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), step.volume);
        EXPECT_EQ(StartScene::isSound, step.isSound);
        // The button is still there while the fan folds in, and already carries the new picture.
        ASSERT_NE(MenuLayer::soundMenuSprite, nullptr);
        EXPECT_EQ(MenuLayer::soundMenuSprite->getFileName(), step.picture);
        seconds(0.2f);
        EXPECT_FALSE(menu->isOpen());  // the switch folds the menu in
    }
    // A new menu shows the switch as it stands.
    StartScene::isSound = false;
    tap(menu, x());
    EXPECT_EQ(MenuLayer::soundMenuSprite->getFileName(), "anniu6.png");
}

// While isMenuTouch is false the menu reports each of these touches as taken, so they go no
// further, yet it neither opens nor clicks.
TEST_F(MenuLayerTest, PendingRoomChangeSwallowsEveryTouch) {
    auto menu = buildMenu(false);
    GameOther::isMenuTouch = false;
    EXPECT_TRUE(tap(menu, {400, 400}));
    EXPECT_TRUE(tap(menu, x()));
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(audioCount("playEffect"), 0u);
}

TEST_F(MenuLayerTest, TakesTheBannerOffsetOnEveryCall) {
    GameScene::menuOffY = -120;
    auto menu = buildMenu(false);
    EXPECT_FLOAT_EQ(menu->getPositionY(), -120);
    GameScene::menuOffY = -240;
    // Even a touch that hits nothing moves the menu to the current offset.
    tap(menu, {400, 400});
    EXPECT_FLOAT_EQ(menu->getPositionY(), -240);
    // The X is hit where it is drawn, below the banner.
    EXPECT_TRUE(tap(menu, x() + Vec2(0, -240)));
    EXPECT_TRUE(menu->isOpen());
}

TEST_F(MenuLayerTest, WithoutBackButtonItsPlaceIsNoButton) {
    auto menu = buildMenu(false);
    EXPECT_FALSE(tap(menu, {768 - 70, 964}));
}

TEST_F(MenuLayerTest, BackButtonPerRoom) {
    bool fromDressUp = false, fromEgg = false;
    MenuLayer::registerDressUpFlags(&fromDressUp, &fromEgg);
    struct Case {
        const char* name;
        int house;
        bool fromDressUp;
        std::vector<std::string> roomLog;
        bool album;    // left through the album
        int nextHouse;  // the room change asked for, when not through the album
    };
    const Case cases[] = {
        {"dress-up goes on to the show", HOUSE_DRESSUP, false, {}, false, HOUSE_SHOW},
        {"egg from the dress-up goes back there", HOUSE_EGG, true, {"save"}, false, HOUSE_DRESSUP},
        {"egg otherwise saves and leaves", HOUSE_EGG, false, {"save"}, true, HOUSE_SELECT},
        {"makeup saves the face and leaves", HOUSE_MAKEUP, false, {"save"}, true, HOUSE_SELECT},
        {"card leaves", HOUSE_CARD, false, {}, true, HOUSE_SELECT},
        {"nail leaves", HOUSE_NAIL, false, {}, true, HOUSE_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fromDressUp = c.fromDressUp;
        fromEgg = false;
        RefPtr<MenuRoom> room;
        GameScene* host = buildHost(c.house, room);
        audio->clearCalls();
        ASSERT_NE(MenuLayer::backMenuSprite, nullptr);
        ASSERT_TRUE(tap(host->menuLayer, MenuLayer::backMenuSprite->getPosition()));
        // Only the egg and makeup rooms are asked to save; the log stays empty for the others.
        EXPECT_EQ(room->log, c.roomLog);
        EXPECT_EQ(GameScene::_houseIndex, c.nextHouse);
        EXPECT_FALSE(GameOther::isMenuTouch);
        EXPECT_FALSE(fromDressUp);
        // Leaving the egg room for the dress-up swaps the flags: the one that led there is cleared
        // and the one for the way back is set.
        EXPECT_EQ(fromEgg, c.house == HOUSE_EGG && c.fromDressUp);
        EXPECT_EQ(scene->getChildByTag(GameScene::kTagAlbum) != nullptr, c.album);
        EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), c.album ? 1u : 0u);
        EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
        ticks(12);
        // The press takes over from the idle pulse: an untouched button of the same age would be
        // above 1.05, this one is between 0.84 and 0.96.
        EXPECT_NEAR(MenuLayer::backMenuSprite->getScale(), 0.9f, 0.06f);
        // The album hangs on the scene, not on the host, so it has to be removed separately. The
        // touch switch was turned off by the back button and would swallow the next case's tap.
        scene->removeChildByTag(GameScene::kTagAlbum);
        host->removeFromParent();
        GameOther::isMenuTouch = true;
        GameScene::gameScene = nullptr;
    }
}

// The tray asks the menu first; what no tool takes goes to the menu once more, to fold it in.
TEST_F(MenuLayerTest, TrayTouchesGoToTheMenuFirstAndLeftoversFoldItIn) {
    RefPtr<MenuRoom> room;
    GameScene* host = buildHost(HOUSE_CARD, room);
    RefPtr<Node> layout = Node::create();
    RefPtr<Node> tray = Node::create();
    tray->setName("page");
    RefPtr<Node> page = Node::create();
    RefPtr<Node> under = Node::create();  // a tool right under the menu button
    under->setName("brush1");
    // Large enough to lie beneath the X and still be reachable beside the open fan. At (160, 870)
    // a touch is right of the sound button, which ends at x 110, and below the home button, which
    // starts at y 914.
    under->setContentSize({200, 200});
    under->setPosition(0, 850);
    page->addChild(under);
    tray->addChild(page);
    layout->addChild(tray);
    room->addChild(layout);
    room->setReaderUINode(layout);

    gametest::Finger finger;
    finger.down(x());
    // The menu reacts when the finger goes down, and the tool beneath the X gets nothing.
    EXPECT_TRUE(host->menuLayer->isOpen());
    EXPECT_EQ(room->getClickTargetNode(), nullptr);
    finger.up(x());
    seconds(1);
    finger.down({160, 870});  // the tool, beside the fan
    EXPECT_EQ(room->getClickTargetNode(), under.get());
    finger.up({160, 870});
    seconds(0.7f);
    // A touch that a tool takes leaves the fan open; only one that finds no tool comes back to the
    // menu as a close request.
    EXPECT_TRUE(host->menuLayer->isOpen());
    finger.down({500, 300});  // nothing there
    finger.up({500, 300});
    seconds(0.2f);
    EXPECT_FALSE(host->menuLayer->isOpen());
}

TEST_F(MenuLayerTest, DressUpRoomMovesItsButtonsWithTheMenu) {
    RefPtr<MenuRoom> room;
    GameScene* host = buildHost(HOUSE_DRESSUP, room);
    tap(host->menuLayer, x());
    seconds(1);
    tap(host->menuLayer, {400, 400}, true);
    EXPECT_EQ(room->log, (std::vector<std::string>{"foldOut", "foldIn"}));

    // The menu looks at the house index on each tap, so changing it is enough to turn the same
    // host into another room.
    GameScene::_houseIndex = HOUSE_CARD;  // no other room is asked
    room->log.clear();
    // The fold-in has to finish first, so that the next tap is a plain fold-out that would be
    // logged if the room were asked.
    seconds(0.3f);
    tap(host->menuLayer, x());
    EXPECT_TRUE(room->log.empty());
}

TEST_F(MenuLayerTest, RefreshResetsTheRoomsStateAndRebuildsIt) {
    RefPtr<MenuRoom> room;
    GameScene* host = buildHost(HOUSE_MAKEUP, room);
    GameData::getInstance()->setHairIndex(3);
    tap(host->menuLayer, x());
    seconds(1);
    ASSERT_TRUE(tap(host->menuLayer, MenuLayer::refreshMenuSprite->getPosition()));
    // The hair index set to 3 above is back at -1, while the house index stays the same: the room
    // is rebuilt, not left.
    EXPECT_EQ(GameData::getInstance()->getHairIndex(), -1);
    EXPECT_FALSE(GameOther::isMenuTouch);
    EXPECT_EQ(audioCount("stopAllEffects"), 1u);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_MAKEUP);
    // The loading node is looked for one tick after the tap.
    ticks(1);
    EXPECT_NE(host->getChildByName("setloading"), nullptr);
}

// Refresh and home stop the room's effects and then click: the click is not cut off.
class MenuClickTest : public MenuLayerTest {
protected:
    // The button comes as a reference to the static pointer because the fan's sprites are created
    // only by the tap inside. A pointer passed by value would have been read before that.
    void expectStopThenClick(Sprite* const& button) {
        RefPtr<MenuRoom> room;
        GameScene* host = buildHost(HOUSE_MAKEUP, room);
        tap(host->menuLayer, x());
        seconds(1);
        // Drops the click of the fold-out, so the list below holds only what the pressed button
        // caused.
        audio->clearCalls();
        ASSERT_TRUE(tap(host->menuLayer, button->getPosition()));
        std::vector<std::string> ops;
        for (const auto& c : audio->calls())
            if (c.op == "stopAllEffects" || (c.op == "playEffect" && c.file == "buttonup.mp3")) ops.push_back(c.op);
        EXPECT_EQ(ops, (std::vector<std::string>{"stopAllEffects", "playEffect"}));
    }
};

TEST_F(MenuClickTest, RefreshClickIsHeard) { expectStopThenClick(MenuLayer::refreshMenuSprite); }
TEST_F(MenuClickTest, HomeClickIsHeard) { expectStopThenClick(MenuLayer::homeMenuSprite); }

TEST_F(MenuLayerTest, PhotoOpensTheOverlayOverTheRoomHost) {
    RefPtr<MenuRoom> room;
    GameScene* host = buildHost(HOUSE_CARD, room);
    RefPtr<Node> overlay = Node::create();
    MenuLayer::setPrintScreenFactory([&] { return overlay; });
    tap(host->menuLayer, x());
    seconds(1);
    ASSERT_TRUE(tap(host->menuLayer, MenuLayer::photoMenuSprite->getPosition()));
    // The overlay becomes a sibling of the host in the scene, not a child of the host.
    EXPECT_EQ(overlay->getParent(), scene.get());
    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    seconds(0.2f);
    EXPECT_FALSE(host->menuLayer->isOpen());
}

TEST_F(MenuLayerTest, HomeGoesToANewStartScene) {
    bool fromDressUp = true, fromEgg = false;
    MenuLayer::registerDressUpFlags(&fromDressUp, &fromEgg);
    RefPtr<MenuRoom> room;
    GameScene* host = buildHost(HOUSE_EGG, room);
    tap(host->menuLayer, x());
    seconds(1);
    ASSERT_TRUE(tap(host->menuLayer, MenuLayer::homeMenuSprite->getPosition()));
    EXPECT_FALSE(fromDressUp);
    EXPECT_EQ(audioCount("stopAllEffects"), 1u);
    // Read after the tap: the scene change is only requested there and happens in the next tick.
    Scene* before = Director::getInstance()->getRunningScene();
    ticks(1);
    EXPECT_NE(Director::getInstance()->getRunningScene(), before);
    EXPECT_TRUE(StartScene::_isNoStart);
}

TEST_F(MenuLayerTest, ShowAndHideTheButtonsTogether) {
    auto menu = buildMenu(true);
    menu->setButtonShow(false);
    EXPECT_FALSE(MenuLayer::XMenuSprite->isVisible());
    EXPECT_FALSE(MenuLayer::backMenuSprite->isVisible());
    EXPECT_FALSE(tap(menu, x()));  // hidden buttons do not react
    menu->setButtonShow(true);
    EXPECT_TRUE(MenuLayer::XMenuSprite->isVisible());
    EXPECT_TRUE(MenuLayer::backMenuSprite->isVisible());
}

TEST_F(MenuLayerTest, ButtonStaticsGoWithTheirMenu) {
    auto menu = buildMenu(true);
    menu->removeFromParent();
    // Removal drops the scene's reference and this line the test's own, so that the menu can be
    // destroyed before the statics are checked.
    menu = nullptr;
    EXPECT_EQ(MenuLayer::XMenuSprite, nullptr);
    EXPECT_EQ(MenuLayer::backMenuSprite, nullptr);
}

}  // namespace
