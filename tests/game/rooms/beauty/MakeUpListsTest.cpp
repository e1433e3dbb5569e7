// The makeup room's set-up, its side panel with the four item lists, the reward locks on list
// cells and pattern brushes, and the page turns that bring the sponge in and out.
#include <algorithm>

#include "engine/scene/RenderTarget.h"
#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/framework/ListIconMediator.h"
#include "game/framework/ListMediator.h"
#include "game/scenes/MenuLayer.h"
#include "tests/game/rooms/beauty/MakeUpRoomTest.h"

using namespace engine;
using makeuptest::MakeUpRoomTest;

namespace {

class MakeUpListsTest : public MakeUpRoomTest {
protected:
    ListMediator* list() const {
        return dynamic_cast<ListMediator*>(room->getListRegion()->getChildByTag(MakeUpMediator::kTagList));
    }
    // Taps a box and waits until the list has slid in and played its hint.
    void openList(const std::string& box) {
        tapNode(tool(box));
        seconds(0.8f);
    }
    static Node* cell(int index) { return GameData::getInstance()->listIconVector.at(index); }
    static bool badged(int index) { return cell(index)->getChildByTag(MakeUpMediator::kTagBadge) != nullptr; }
    void tapCell(int index) { tapNode(cell(index)->getChildByTag(ListIconMediator::kTagPicture)); }
    size_t hostCalls(const std::string& method) const { return host->count(method); }
};

TEST_F(MakeUpListsTest, SetUpLoadsTrayAndHiddenPanelAndForgetsTheLastVisitsFace) {
    GameData* data = GameData::getInstance();
    RefPtr<RenderTarget> old = RenderTarget::create(4, 4);
    old->retain();
    data->setMakeUpRender(old);
    data->setHairIndex(7);

    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(room->getTag(), GameScene::kTagMediator);
    EXPECT_EQ(room->getPageMaxNum(), 9);
    EXPECT_EQ(audio->backgroundMusic(), "makeup.mp3");
    EXPECT_EQ(room->getRewardHairItems(), (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(data->getMakeUpRender(), nullptr);
    EXPECT_EQ(data->getHairIndex(), -1);

    ASSERT_NE(room->getBottomPanel(), nullptr);
    EXPECT_EQ(room->getReaderUINode(), room->getBottomPanel());
    EXPECT_EQ(tray()->getName(), "page");
    EXPECT_EQ(tray()->getChildrenCount(), 9u);
    EXPECT_FLOAT_EQ(tray()->getPositionX(), 0);  // slid in from the last page

    Node* panel = room->getSidePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPositionX(), panel->getContentSize().width * 0.5f);
    EXPECT_EQ(room->getListRegion()->getName(), "quyu_zhuomian2_makeup");

    // The eyes blink every 2.1 s: the closed-eyes picture for 0.1 s, the eye group hidden.
    Node* eyes = face()->getChildByName("eye_kongbai");
    auto* closed = face()->getChildByName<Sprite>("biyan1_makeup");
    EXPECT_EQ(closed->getNumberOfRunningActions(), 1u);
    bool sawClosed = false;
    for (int i = 0; i < 140 && !sawClosed; ++i) {
        ticks(1);
        sawClosed = !eyes->isVisible() && closed->getFileName() == "biyan3_makeup.png";
    }
    EXPECT_TRUE(sawClosed);
    seconds(0.2f);
    EXPECT_TRUE(eyes->isVisible());
    EXPECT_EQ(closed->getFileName(), "biyan1_makeup.png");
}

struct ListCase {
    int page;
    const char* box;
    int kind;
    size_t items;
    const char* first;
    const char* second;
};

TEST_F(MakeUpListsTest, EachBoxOpensItsListWhichPlaysTheSlideBackHint) {
    open();
    const ListCase cases[] = {
        {1, "eyebox_makeup", 0, 12, "eye_box1.png", "eye_box2.png"},
        {9, "hairbox_makeup", 2, 10, "_hair1.png", "_hair2.png"},
        {9, "earring_box_makeup", 3, 11, "x.png", "_earring1.png"},
        {9, "necklace_box_makeup", 4, 11, "x.png", "_necklace1.png"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.box);
        goToPage(c.page);
        audio->clearCalls();
        tapNode(tool(c.box));
        EXPECT_EQ(audioCount("playEffect", "jump.mp3"), 1u);
        EXPECT_EQ(DropMediator::_curListType, c.kind);
        ASSERT_NE(list(), nullptr);
        EXPECT_EQ(list()->getIconVector().size(), c.items);
        EXPECT_EQ(GameData::getInstance()->listIconVector.size(), c.items);
        auto* item = dynamic_cast<ListIconMediator*>(cell(0));
        EXPECT_EQ(item->getFileName(), c.first);
        EXPECT_EQ(dynamic_cast<ListIconMediator*>(cell(1))->getFileName(), c.second);
        EXPECT_TRUE(room->getSidePanel()->isVisible());
        EXPECT_TRUE(room->isPanelIn());

        // More than five items: the list jumps to its end and slides back to its start in
        // 0.5 s, and only then may it be scrolled.
        TableView* table = list()->getTableView();
        EXPECT_FALSE(table->isMoveEnabled());
        seconds(0.1f);
        EXPECT_GT(table->getContainer()->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(table->isMoveEnabled());
        seconds(0.6f);
        EXPECT_TRUE(table->isMoveEnabled());
        EXPECT_TRUE(room->isListHintDone());
        EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());  // the start shows
    }
}

TEST_F(MakeUpListsTest, AListOfNoItemsNeitherHintsNorScrolls) {
    open();
    room->initListContent(1);  // the eyeliner kind: no box opens it and it has no items
    ASSERT_NE(list(), nullptr);
    seconds(0.8f);
    EXPECT_TRUE(list()->getIconVector().empty());
    EXPECT_FALSE(list()->getTableView()->isMoveEnabled());
    EXPECT_FALSE(room->isListHintDone());
}

TEST_F(MakeUpListsTest, ABoxTapWhileTheListStillSlidesIsIgnored) {
    open();
    goToPage(9);
    tapNode(tool("hairbox_makeup"));
    seconds(0.1f);  // the hint slides
    ListMediator* sliding = list();
    tapNode(tool("earring_box_makeup"));
    EXPECT_EQ(list(), sliding);
    EXPECT_EQ(DropMediator::_curListType, 2);
    // The list on show keeps its cells listed, so a later unlock or badge refresh finds them.
    EXPECT_EQ(GameData::getInstance()->listIconVector.size(), 10u);
    ADManager::cacheRewardDone(true, 2);
    EXPECT_TRUE(badged(2));
    seconds(0.8f);
    tapNode(tool("earring_box_makeup"));
    EXPECT_NE(list(), sliding);
    EXPECT_EQ(DropMediator::_curListType, 3);
}

TEST_F(MakeUpListsTest, ChoosingItemsDressesTheFaceAndStoresTheChoice) {
    open();
    GameData* data = GameData::getInstance();
    tapNode(tool("eyebox_makeup"));
    seconds(0.8f);
    audio->clearCalls();
    tapCell(2);
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 1u);
    EXPECT_EQ(face()->getChildByName("eye_kongbai")->getChildByName<Sprite>("eye_makeup")->getFileName(),
              "eye3.png");

    goToPage(9);
    openList("hairbox_makeup");
    tapCell(1);
    EXPECT_FALSE(player()->getChildByName("chushihair_makeup")->isVisible());
    EXPECT_EQ(player()->getChildByName<Sprite>("hair1_makeup")->getFileName(), "hair2_makeup.png");
    EXPECT_EQ(data->getHairIndex(), 2);

    openList("earring_box_makeup");
    tapCell(3);
    EXPECT_EQ(player()->getChildByName<Sprite>("earring")->getFileName(), "earring3_makeup.png");
    EXPECT_EQ(data->getearringIndex(), 3);
    tapCell(0);  // "x.png": no earrings
    EXPECT_EQ(player()->getChildByName<Sprite>("earring")->getFileName(), "touming.png");
    EXPECT_EQ(data->getearringIndex(), 0);

    openList("necklace_box_makeup");
    tapCell(2);
    auto* necklace = player()->getChildByName<Sprite>("necklace");
    EXPECT_EQ(necklace->getFileName(), "necklace2_makeup.png");
    EXPECT_EQ(data->getNecklaceIndex(), 2);
    // The new item fades in from gray.
    EXPECT_NE(necklace->getColor(), Color3B::white());
    seconds(1.1f);
    EXPECT_EQ(necklace->getColor(), Color3B::white());
}

TEST_F(MakeUpListsTest, TheOpenPanelStaysForTouchesInItsListAndBoxesAndClosesForAnyOther) {
    open();
    goToPage(9);
    openList("hairbox_makeup");
    ListMediator* hair = list();

    // Inside the list (between cells, on the region itself) the panel stays.
    const Rect region = room->getListRegion()->getWorldBoundingBox();
    finger.down({region.midX(), region.minY() + 5});
    finger.up({region.midX(), region.minY() + 5});
    seconds(0.3f);
    EXPECT_TRUE(room->isPanelIn());
    EXPECT_EQ(list(), hair);

    // Another box replaces the list in the panel that stays.
    tapNode(tool("earring_box_makeup"));
    EXPECT_TRUE(room->isPanelIn());
    EXPECT_NE(list(), hair);
    EXPECT_EQ(DropMediator::_curListType, 3);
    seconds(0.8f);

    // Anywhere else: the panel slides out and takes its list with it.
    tapNode(face());
    EXPECT_FALSE(room->isPanelIn());
    EXPECT_TRUE(room->getSidePanel()->isVisible());  // still sliding
    seconds(0.3f);
    EXPECT_FALSE(room->getSidePanel()->isVisible());
    EXPECT_TRUE(room->isPanelClosed());
    EXPECT_EQ(list(), nullptr);
    EXPECT_FLOAT_EQ(room->getSidePanel()->getPositionX(),
                    room->getSidePanel()->getContentSize().width * 0.5f);

    // A closed panel is left alone by later touches.
    EXPECT_FALSE(room->jiaziMoveOut(nullptr));
}

TEST_F(MakeUpListsTest, PageTurnsBringTheSpongeOnThePatternPagesAndCloseThePanel) {
    open();
    Node* sponge = player()->getChildByName("haimian");
    const Vec2 home = sponge->getPosition();
    EXPECT_FALSE(sponge->isVisible());

    tapNode(tool("eyebox_makeup"));
    seconds(0.8f);
    ASSERT_TRUE(room->isPanelIn());
    turnPage();  // page 2
    EXPECT_FALSE(room->isPanelIn());
    EXPECT_TRUE(room->isSpongeIn());
    EXPECT_TRUE(sponge->isVisible());
    EXPECT_LT(sponge->getPositionX(), home.x);  // on its way in from the left edge
    seconds(1.0f);
    EXPECT_EQ(sponge->getPosition(), home);

    for (int page = 3; page <= 5; ++page) {
        turnPage();
        EXPECT_TRUE(room->isSpongeIn()) << page;
        EXPECT_EQ(sponge->getNumberOfRunningActions(), 0u) << page;  // it stays where it is
    }
    turnPage();  // page 6
    EXPECT_FALSE(room->isSpongeIn());
    seconds(1.0f);
    EXPECT_FLOAT_EQ(sponge->getPositionX(), -sponge->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(sponge->getPositionY(), home.y);

    goToPage(2);
    EXPECT_TRUE(room->isSpongeIn());
    turnPage(false);  // back to page 1
    EXPECT_FALSE(room->isSpongeIn());
}

TEST_F(MakeUpListsTest, LockedHairCellUnlocksOnItsOwnTapAndAppliesOnTheNext) {
    ADManager::cacheRewardDone(true, 2);
    open();
    goToPage(9);
    openList("hairbox_makeup");
    GameData* data = GameData::getInstance();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(badged(i), i == 2 || i == 5 || i == 8) << i;
    EXPECT_EQ(data->rewardIconVector.size(), 3u);

    tapCell(2);
    EXPECT_FALSE(badged(2));
    EXPECT_TRUE(badged(5));
    EXPECT_TRUE(badged(8));
    EXPECT_EQ(data->rewardIconVector.size(), 2u);
    EXPECT_TRUE(data->hairADVector[2]);
    EXPECT_EQ(hostCalls("showCBRewardJNI"), 1u);
    EXPECT_EQ(data->getHairIndex(), -1);  // not applied by the unlocking tap
    EXPECT_EQ(player()->getChildByName<Sprite>("hair1_makeup")->getFileName(), "touming.png");

    tapCell(2);
    EXPECT_EQ(data->getHairIndex(), 3);
    EXPECT_EQ(player()->getChildByName<Sprite>("hair1_makeup")->getFileName(), "hair3_makeup.png");
    EXPECT_EQ(hostCalls("showCBRewardJNI"), 1u);

    // Unlocked for good: the next list shows it free.
    openList("earring_box_makeup");
    openList("hairbox_makeup");
    EXPECT_FALSE(badged(2));
    EXPECT_TRUE(badged(5));
}

TEST_F(MakeUpListsTest, WithOneCachedVideoALockedCellTakesEveryBadgeAway) {
    ADManager::cacheRewardDone(true, 1);
    open();
    goToPage(9);
    openList("hairbox_makeup");
    tapCell(2);
    for (int i : {2, 5, 8}) EXPECT_FALSE(badged(i)) << i;
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());
    EXPECT_TRUE(GameData::getInstance()->hairADVector[2]);
    EXPECT_FALSE(GameData::getInstance()->hairADVector[5]);  // only the tapped one is unlocked
}

TEST_F(MakeUpListsTest, AVideoCachedLaterBadgesTheOpenHairListAndTheBrushes) {
    open();
    GameData* data = GameData::getInstance();
    const auto brush = [this](int n) { return tool("huawen_brush" + std::to_string(n)); };
    EXPECT_FALSE(GameOther::isRewardLock(brush(3)));  // no video cached: no locks

    data->hairADVector[5] = true;
    std::vector<bool> flags = data->gethuazhuangADVector();
    flags[1] = true;  // the second locked brush, "huawen_brush6", unlocked before
    data->sethuazhuangADVector(flags);

    goToPage(9);
    openList("hairbox_makeup");
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(badged(i));
    ADManager::cacheRewardDone(true, 2);
    EXPECT_TRUE(badged(2));
    EXPECT_FALSE(badged(5));
    EXPECT_TRUE(badged(8));
    EXPECT_EQ(cell(2)->getChildByTag(MakeUpMediator::kTagBadge)->getLocalZOrder(), 4);
    EXPECT_EQ(data->rewardIconVector.size(), 2u);
    // A second report adds nothing: the badged cells stop the pass.
    ADManager::cacheRewardDone(true, 2);
    EXPECT_EQ(data->rewardIconVector.size(), 2u);

    for (int n : {3, 9, 12}) EXPECT_TRUE(GameOther::isRewardLock(brush(n))) << n;
    EXPECT_FALSE(GameOther::isRewardLock(brush(6)));
    EXPECT_FALSE(GameOther::isRewardLock(brush(1)));
}

TEST_F(MakeUpListsTest, NoBadgesAreAddedToAClosedPanelOrAnotherList) {
    open();
    goToPage(9);
    openList("earring_box_makeup");
    ADManager::cacheRewardDone(true, 2);
    for (int i : {2, 5, 8}) EXPECT_FALSE(badged(i));
    tapNode(face());
    seconds(0.3f);
    DropMediator::_curListType = 2;
    ADManager::cacheRewardDone(true, 2);
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());
}

TEST_F(MakeUpListsTest, ATappedLockedBrushIsUnlockedAndAsksForAVideo) {
    ADManager::cacheRewardDone(true, 2);
    open();
    goToPage(2);
    Node* brush = tool("huawen_brush3");
    ASSERT_TRUE(GameOther::isRewardLock(brush));
    tapNode(brush);
    EXPECT_FALSE(GameOther::isRewardLock(brush));
    EXPECT_TRUE(GameData::getInstance()->gethuazhuangADVector()[0]);
    EXPECT_EQ(hostCalls("showCBRewardJNI"), 1u);
}

}  // namespace
