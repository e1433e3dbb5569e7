/*
 * Drives the street scene with scripted ticks and touches and checks what the player would see,
 * hear and be able to tap. The fixture points the file system at the asset pack, opens the street
 * and keeps raw pointers to the scene and its mediator, which hold only until a room or another
 * scene takes over. Tests put pictures and flags into the shared game state before the street is
 * built, because the street acts on them as it opens. Timed steps are probed just before and just
 * after they are due. The last test walks from the start scene to a room, home and back to the
 * street.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/scenes/SelectScene.h"
#include "game/scenes/StartScene.h"
#include "game/state/GameData.h"

using namespace engine;
using gametest::centreOf;

namespace {

// Fixture for the street tests. It collects log lines about missing things, so a test can end by
// asserting that its whole run asked for nothing absent.
class SelectSceneTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Saved before the skip below, because TearDown also runs for a skipped test and puts this
        // root back.
        previous = FileSystem::assetRoot();
        if (!std::filesystem::exists(std::string(VEXORINE_ASSET_DIR) + "/xiangce.csb"))
            GTEST_SKIP() << "the asset pack is not built";
        gametest::useAssetPack();
        listener = Log::addListener([this](Log::Level, const std::string& line) {
            // rfind with position 0 can match only at the start, so this is a prefix test: a line
            // with "missing" further in is not collected.
            if (line.rfind("missing", 0) == 0) warnings.push_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        Log::removeListener(listener);
        FileSystem::setAssetRoot(previous);
        GameTest::TearDown();
    }
    // Replaces the running scene with a fresh street and refreshes both pointers, so a test may
    // call it again after the old street has gone. It returns void because the ASSERT macros need
    // that.
    void openStreet() {
        Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_SELECT, false));
        ticks(1);
        roomHost = GameScene::gameScene;
        ASSERT_NE(roomHost, nullptr);
        select = dynamic_cast<SelectScene*>(roomHost->getChildByTag(GameScene::kTagMediator));
        ASSERT_NE(select, nullptr);
    }
    // Holds the finger down for one tick and then lifts it. No tick follows the release, so checks
    // right after a tap see what the touch did at once, before any delay has run.
    void tap(Vec2 p) {  // a copy: the touch may remove the node whose position it is
        finger.down(p);
        ticks(1);
        finger.up(p);
    }
    // Finished pictures, newest first.
    static void addPictures(const std::vector<int>& kinds) {
        // The two vectors are filled in step: the kind at an index belongs to the picture at the
        // same index. The kind later decides the page's label, so kind 4 shows "zi4".
        for (int kind : kinds) {
            GameData::getInstance()->printScreenVector.push_back(RenderTarget::create(64, 64));
            GameData::getInstance()->printScreenTypeVector.push_back(kind);
        }
    }
    // The point to tap a building at, and which building the street takes it for.
    int buildingAt(const Vec2& p) const {
        // Buildings are tried in vector order and the first hit wins where they overlap. The
        // result counts from 1, as selectHouse does, which leaves 0 for a point that hits no
        // building.
        const auto& buildings = select->getBuildingVector();
        for (size_t i = 0; i < buildings.size(); ++i)
            if (GameOther::getIsSkeletonkNode(buildings[i], p)) return static_cast<int>(i) + 1;
        return 0;
    }
    Node* book(const std::string& name) const { return select->getBookNode()->getChildByName(name); }
    // Gives the first visible label on the book's page, or null when none is shown.
    Node* shownLabel() const {
        for (const auto& label : book("xiangce4")->getChildByName("zi")->getChildren())
            if (label->isVisible()) return label;
        return nullptr;
    }

    std::string previous;
    int listener = 0;
    std::vector<std::string> warnings;
    gametest::Finger finger;
    GameScene* roomHost = nullptr;
    SelectScene* select = nullptr;
};

TEST_F(SelectSceneTest, BuildsTheStreetWithItsBuildingsAndTheClosedBook) {
    openStreet();
    EXPECT_EQ(GameMediator::instance, select);
    const auto& buildings = select->getBuildingVector();
    ASSERT_EQ(buildings.size(), 5u);
    const char* names[] = {"guanka1", "guanka2", "guanka3", "guanka4", "guanka5"};
    const Vec2 design[] = {{265, 530}, {29, 451}, {484, 442}, {7, 117}, {376, 121}};
    const char* first[] = {"daijikaishi", "daijijieshu_chixu", "daijikaishi_chixu", "daijijieshu", "daiji"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(buildings[i]->getSkeletonName(), names[i]);
        // The design positions count from the corner of a 768 by 1024 page and the nodes from its
        // centre, so half the page comes off: (265, 530) becomes (-119, 18).
        EXPECT_EQ(buildings[i]->getPosition(), design[i] - Vec2(384, 512));
        ASSERT_NE(buildings[i]->getCurrent(0), nullptr);
        EXPECT_EQ(buildings[i]->getCurrent(0)->getAnimationName(), first[i]);
        // Only the fifth building loops a single animation. The first four play theirs once.
        EXPECT_EQ(buildings[i]->getCurrent(0)->isLoop(), i == 4);
    }
    EXPECT_FALSE(select->getBookNode()->isVisible());
    EXPECT_FALSE(select->getBlackLayer()->isVisible());
    EXPECT_TRUE(select->getIsTouchEnabled());
    EXPECT_EQ(select->getAlbumButton()->getPosition(), Vec2(-33, -59));
    EXPECT_EQ(host->count("showChartBoostJNI"), 1u);  // no new picture: the interstitial
    EXPECT_EQ(host->count("showAdmobJNI"), 1u);
    EXPECT_EQ(MenuLayer::backMenuSprite, nullptr);
    // The streamed part runs only when the check fails, so front() is not reached on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Records each animation the first building starts and compares the names in order. The list has
// five entries and then begins again, so "daijikaishi" ends one round and opens the next, twice in
// a row.
TEST_F(SelectSceneTest, IdleCycleRunsThroughItsListAndStartsOver) {
    openStreet();
    SkeletonAnimation* b1 = select->getBuildingVector()[0];
    const std::vector<std::string> expected{"daijikaishi", "daijikaishi_chixu", "daijijieshu",
                                            "daijijieshu_chixu", "daijikaishi", "daijikaishi",
                                            "daijikaishi_chixu"};
    TrackEntry* last = b1->getCurrent(0);
    float lastTime = last->time;
    std::vector<std::string> played{last->getAnimationName()};
    // At 60 ticks a second this allows one minute, so a stalled cycle ends the loop instead of
    // hanging the test.
    for (int tick = 0; tick < 60 * 60 && played.size() < expected.size(); ++tick) {
        ticks(1);
        TrackEntry* now = b1->getCurrent(0);
        ASSERT_NE(now, nullptr);
        // Comparing names would miss the repeated "daijikaishi". A new entry shows as a different
        // pointer, or as a time that jumped back if it sits at the same address. The old pointer
        // is only compared, not read, since its entry may be gone; that is why the time is kept
        // separately.
        if (now != last || now->time < lastTime) played.push_back(now->getAnimationName());
        last = now;
        lastTime = now->time;
    }
    ASSERT_GE(played.size(), expected.size());
    played.resize(expected.size());
    EXPECT_EQ(played, expected);
}

// Opens a new street for each building and follows one tap through to the room: the choice
// registers at once, the loading picture comes after a second, and the room stands shortly after.
TEST_F(SelectSceneTest, EachBuildingLeadsToItsRoomAfterASecondAndTheLoadingPicture) {
    struct Case {
        int building;
        int house;
        const char* music;
    };
    const Case cases[] = {{1, HOUSE_CARD, "card.mp3"},      {2, HOUSE_EGG, "egg.mp3"},
                          {3, HOUSE_NAIL, "meijia.mp3"},    {4, HOUSE_MAKEUP, "makeup.mp3"},
                          {5, HOUSE_DRESSUP, "dressup.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        openStreet();
        roomHost->isZhijiaGuide = false;
        // The nail case leaves this flag set in the shared game data, and the makeup case after it
        // expects false, so it is cleared each time.
        GameData::getInstance()->setIsLeftRoot(false);
        SkeletonAnimation* building = select->getBuildingVector()[c.building - 1];
        const Vec2 at = centreOf(building);
        // Makes sure the chosen point belongs to this building and not to a neighbour, so a later
        // failure speaks of the room change and not of a bad tap.
        ASSERT_EQ(buildingAt(at), c.building);
        audio->clearCalls();
        // Taken after the street has opened, so its own interstitial stays out of the difference
        // checked below.
        const size_t interstitials = host->count("showChartBoostJNI");
        tap(at);
        EXPECT_FALSE(select->getIsTouchEnabled());
        EXPECT_EQ(roomHost->selectHouse, c.building);
        EXPECT_EQ(building->getCurrent(0)->getAnimationName(), "xuanze");
        EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
        // Brackets the one-second delay: nothing at 0.95 s, the loading picture by 1.05 s, the
        // room by 1.25 s.
        seconds(0.95f);
        EXPECT_EQ(roomHost->getChildByName("setloading"), nullptr);
        seconds(0.1f);
        EXPECT_NE(roomHost->getChildByName("setloading"), nullptr);
        seconds(0.2f);
        EXPECT_EQ(GameScene::_houseIndex, c.house);
        EXPECT_EQ(audio->backgroundMusic(), c.music);
        // The tag is used by whichever mediator is current, so the cast gives null once a room has
        // replaced the street. From here select and building are not read until the next
        // openStreet.
        EXPECT_EQ(dynamic_cast<SelectScene*>(roomHost->getChildByTag(GameScene::kTagMediator)), nullptr);
        // The selection raises the nail guide flag; the nail room shows its guide (with an
        // interstitial) on entering and clears it again.
        EXPECT_FALSE(roomHost->isZhijiaGuide);
        EXPECT_EQ(host->count("showChartBoostJNI") - interstitials, c.house == HOUSE_NAIL ? 1u : 0u);
        EXPECT_EQ(GameData::getInstance()->getIsLeftRoot(), c.house == HOUSE_NAIL);
        EXPECT_NE(GameMediator::instance, nullptr);
    }
}

// The first tap switches the street's touch off at once, so the second finds it closed: building 4
// stays chosen and building 1 keeps its idle animation.
TEST_F(SelectSceneTest, TwoQuickBuildingTapsOpenOnlyTheFirst) {
    openStreet();
    tap(centreOf(select->getBuildingVector()[3]));
    tap(centreOf(select->getBuildingVector()[0]));
    EXPECT_EQ(roomHost->selectHouse, 4);
    EXPECT_EQ(select->getBuildingVector()[0]->getCurrent(0)->getAnimationName(), "daijikaishi");
    seconds(1.3f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_MAKEUP);
}

TEST_F(SelectSceneTest, TheMenuComesFirstAndAStreetTapFoldsItIn) {
    openStreet();
    MenuLayer* menu = roomHost->menuLayer;
    tap(MenuLayer::XMenuSprite->getPosition());
    EXPECT_TRUE(menu->isOpen());
    seconds(1);
    // The point misses the buildings, so the tap can only fold the menu; touch stays enabled
    // because no room was chosen.
    tap({700, 900});  // no building there
    seconds(0.2f);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_TRUE(select->getIsTouchEnabled());
}

// The open book dims the whole street, its foreground (bushes, flowers, the bunny) included:
// every skeleton of the street is drawn before the dimmer, the book after it. The foreground
// stays where the street puts it.
TEST_F(SelectSceneTest, TheBooksDimmerCoversTheWholeStreet) {
    // The first size is the design size, with scale 1; the second is taller in proportion and has
    // scale 1080 / 768 = 1.40625.
    for (const Size& size : {Size(768, 1024), Size(1080, 1920)}) {
        SCOPED_TRACE(size.width);
        setWindow(size.width, size.height);
        addPictures({0});
        openStreet();
        Node* dimmer = select->getBlackLayer()->getChildByName("black");
        ASSERT_NE(dimmer, nullptr);
        EXPECT_TRUE(dimmer->isVeil());
        std::vector<Node*> order;
        // Lists each node before its children, and children in stored order; a place in this list
        // stands for the place in the drawing order. It is a std::function because it calls
        // itself.
        std::function<void(Node*)> visit = [&](Node* node) {
            order.push_back(node);
            for (const auto& child : node->getChildren()) visit(child);
        };
        visit(select);
        auto at = [&](const Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
        std::vector<SkeletonAnimation*> skeletons;
        for (Node* node : order)
            if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(node)) skeletons.push_back(skeleton);
        ASSERT_EQ(skeletons.size(), 7u);  // the street, five buildings, the foreground
        for (SkeletonAnimation* skeleton : skeletons) EXPECT_LT(at(skeleton), at(dimmer)) << skeleton->getSkeletonName();
        EXPECT_GT(at(select->getBookSprite()), at(dimmer));
        EXPECT_GT(at(select->getBookNode()), at(dimmer));

        SkeletonAnimation* front = skeletons.back();
        EXPECT_EQ(front->getSkeletonName(), "xuanzeyemian_qianjing");
        // The scale follows the width alone. Thus x comes to 0 at both sizes, while y is 512 - 750
        // = -238 on the first and 960 - 1054.6875 = -94.6875 on the second.
        const float s = size.width / 768;
        const Vec2 world = front->getParent()->convertToWorldSpace(front->getPosition());
        EXPECT_NEAR(world.x, size.width / 2 - 384 * s, 0.01);
        EXPECT_NEAR(world.y, size.height / 2 - 750 * s, 0.01);
        EXPECT_NEAR(front->getNodeToWorldTransform().a, s, 1e-5);
        GameData::refreshInstance();
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SelectSceneTest, AlbumWithoutPicturesOnlySounds) {
    openStreet();
    audio->clearCalls();
    tap(centreOf(select->getAlbumButton()));
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
    // Longer than the 1.2 s the book takes to open, so a late opening would show here.
    seconds(1.5f);
    EXPECT_FALSE(select->getBlackLayer()->isVisible());
    EXPECT_FALSE(select->getBookNode()->isVisible());
    EXPECT_TRUE(select->getIsTouchEnabled());
}

// Kinds 2, 1, 0 run against the page numbers 0, 1, 2, which shows that the label follows the
// picture's kind and not its page.
TEST_F(SelectSceneTest, BookPagesThroughThreePictures) {
    addPictures({2, 1, 0});
    openStreet();
    tap(centreOf(select->getAlbumButton()));
    EXPECT_TRUE(select->getBlackLayer()->isVisible());
    EXPECT_FALSE(select->getIsTouchEnabled());
    seconds(1.15f);
    EXPECT_FALSE(select->getBookNode()->isVisible());
    seconds(0.1f);  // four frames of 0.3 s
    ASSERT_TRUE(select->getBookNode()->isVisible());
    Node* left = book("zuojiantou_xuanze");
    Node* right = book("youjiantou_xuanze");
    Node* picture = select->getBookNode()->getChildByTag(SelectScene::kTagPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), book("zhaopianquyu_xuanze")->getPosition());
    EXPECT_FLOAT_EQ(picture->getScaleY(), -1.0f);  // upright from a render target
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(shownLabel(), book("xiangce4")->getChildByName("zi")->getChildren()[2].get());

    tap(centreOf(right));
    EXPECT_EQ(select->getPage(), 1);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(shownLabel()->getName(), "zi1");
    tap(centreOf(right));
    EXPECT_EQ(select->getPage(), 2);
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(shownLabel()->getName(), "zi0");
    // The hidden arrow is no longer hit: nothing changes.
    const Vec2 rightAt = centreOf(right);
    tap(rightAt);
    EXPECT_EQ(select->getPage(), 2);
    EXPECT_FALSE(right->isVisible());
    tap(centreOf(left));
    EXPECT_EQ(select->getPage(), 1);

    const size_t interstitials = host->count("showChartBoostJNI");
    tap(centreOf(book("exitxiangce")));
    // Closing happens in two steps: the book and its picture go and touch returns at once, while
    // the dimmer stays up a little longer. The picture pointer from above is not used after this.
    EXPECT_FALSE(select->getBookNode()->isVisible());
    EXPECT_EQ(select->getBookNode()->getChildByTag(SelectScene::kTagPicture), nullptr);
    EXPECT_TRUE(select->getIsTouchEnabled());
    EXPECT_TRUE(select->getBlackLayer()->isVisible());
    seconds(0.95f);
    EXPECT_FALSE(select->getBlackLayer()->isVisible());
    EXPECT_EQ(host->count("showChartBoostJNI"), interstitials);  // no new picture came in
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SelectSceneTest, ANewPictureOpensTheBookAndFliesIn) {
    addPictures({4, 0});
    // Set before the street is built, because the street then opens the book by itself and holds
    // back its interstitial until the book is closed.
    GameScene::isNewPic = true;
    openStreet();
    EXPECT_EQ(host->count("showChartBoostJNI"), 0u);
    EXPECT_FALSE(select->getIsTouchEnabled());
    // Four opening frames of 0.3 s: 72 ticks after the street was built.
    ticks(71);
    EXPECT_FALSE(select->getBookNode()->isVisible());
    ticks(1);
    EXPECT_TRUE(select->getBookNode()->isVisible());
    seconds(0.05f);
    EXPECT_FALSE(GameScene::isNewPic);
    Node* picture = select->getBookNode()->getChildByTag(SelectScene::kTagPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownLabel()->getName(), "zi4");
    tap(centreOf(book("exitxiangce")));  // refused while the picture flies
    EXPECT_TRUE(select->getBookNode()->isVisible());
    seconds(1.5f);
    EXPECT_EQ(picture->getPosition(), book("zhaopianquyu_xuanze")->getPosition());
    // 1080 degrees is three full turns, so the picture lands upright.
    EXPECT_NEAR(picture->getRotation(), 1080, 1e-3);
    tap(centreOf(book("exitxiangce")));
    seconds(1.0f);
    EXPECT_EQ(host->count("showChartBoostJNI"), 1u);  // after the new picture, on closing

    // The next visit shows the street and the interstitial at once.
    openStreet();
    // The flag was cleared during the first visit, so this one takes the ordinary path, and its
    // interstitial makes the count two.
    EXPECT_FALSE(select->getBookNode()->isVisible());
    EXPECT_EQ(host->count("showChartBoostJNI"), 2u);
}

// The whole road: start scene, street, menu and sound, a room, home, and the street again.
TEST_F(SelectSceneTest, FromTheStartSceneToARoomAndHomeAgain) {
    Director::getInstance()->replaceScene(StartScene::createScene(false));
    ticks(1);
    seconds(8);  // the title's intro
    // Checked before the tap, which is meant to land only after the intro has finished.
    ASSERT_EQ(StartScene::isTouchedState, 1);
    tap({376, 378});
    seconds(0.6f);
    ASSERT_NE(GameScene::gameScene, nullptr);
    roomHost = GameScene::gameScene;
    select = dynamic_cast<SelectScene*>(roomHost->getChildByTag(GameScene::kTagMediator));
    ASSERT_NE(select, nullptr);

    tap(MenuLayer::XMenuSprite->getPosition());
    seconds(1);
    tap(MenuLayer::soundMenuSprite->getPosition());
    // The first pass through the menu mutes the effects and the second brings them back, so both
    // directions of the switch are covered.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0);
    seconds(0.3f);
    tap(MenuLayer::XMenuSprite->getPosition());
    seconds(1);
    tap(MenuLayer::soundMenuSprite->getPosition());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1);
    seconds(0.3f);

    tap(centreOf(select->getBuildingVector()[1]));
    seconds(1.3f);
    ASSERT_EQ(GameScene::_houseIndex, HOUSE_EGG);
    tap(MenuLayer::XMenuSprite->getPosition());
    seconds(1);
    tap(MenuLayer::homeMenuSprite->getPosition());
    ticks(1);
    // The game scene is gone after going home, so roomHost and select are not touched from here
    // on; the new scene is read from the static pointer.
    EXPECT_EQ(GameScene::gameScene, nullptr);
    seconds(8);
    ASSERT_EQ(StartScene::isTouchedState, 1);
    tap({376, 378});
    seconds(0.6f);
    ASSERT_NE(GameScene::gameScene, nullptr);
    // The index last stood at the egg room, so this shows that a new game begins on the street and
    // not in the room that was left.
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_NE(dynamic_cast<SelectScene*>(GameScene::gameScene->getChildByTag(GameScene::kTagMediator)), nullptr);
}

}  // namespace
