// The nail room's entry, guide, hand switch, finger close-up, the five item lists with their
// reward locks, the flight of shapes and rhinestones to the nail, and the order of a touch.
#include <algorithm>

#include "engine/scene/RenderTarget.h"
#include "game/app/ADManager.h"
#include "game/show/PrintScreenAlbum.h"
#include "tests/game/rooms/craft/NailRoomTest.h"

using namespace engine;
using nailtest::NailRoomTest;

namespace {

// Plays the nail room through real touches and simulated time, then checks what the player would
// see and what the shared state keeps. Most cases run in one order: open the room, open a finger's
// close-up, open a list, then tap an item, because each step makes the next one reachable. The
// room, its list type and the GameData singleton carry state from step to step, and saved nails
// outlive the room itself. Many checks fall in the middle of an animation, so the waits are part
// of what is tested.
class MakeZhijiaRoomTest : public NailRoomTest {
protected:
    ListMediator* list() const { return room->getList(); }
    // Needs an open list: list() is null in a close-up until a category is chosen, and this call
    // goes straight through it.
    TableView* table() const { return list()->getTableView(); }
    // Finger 2's close-up with a polish stroke across the nail; the nail's centre.
    Vec2 openPaintedNail() {
        // The order matters: the close-up gives access to the lists, and the polish must be picked
        // before the stroke, or there would be nothing to paint with.
        open();
        openFinger(2);
        openList(MakeZhijia::LIST_POLISH);
        tapItem(2);
        const Vec2 c = nailCentre();
        // The stroke runs from the centre to 30 and then 60 units above it, swinging 20 to the
        // right and then 20 to the left, so it crosses an area and does not stay on one spot.
        stroke({c, c + Vec2(20, 30), c + Vec2(-20, 60)});
        return c;
    }
};

TEST_F(MakeZhijiaRoomTest, EnteringShowsTheBareLeftHandTheAdsAndTheBlinkingGuide) {
    // A stale value is planted so that the LIST_NONE check below proves that entering resets the
    // static; a value that was already clear would pass without any reset.
    DropMediator::_curListType = 2;  // left over from another room
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(room->getTag(), GameScene::kTagMediator);
    EXPECT_EQ(room->getPageMaxNum(), 1);
    EXPECT_EQ(room->getReaderUINode(), layers()->mainNode);
    EXPECT_EQ(audio->backgroundMusic(), "meijia.mp3");
    EXPECT_EQ(DropMediator::_curListType, MakeZhijia::LIST_NONE);
    // Comparing whole vectors fixes the order and the number of the host calls, so a repeated or
    // additional call fails too.
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"showAdmobJNI", "showChartBoostJNI"}));
    // The indexes count from zero: every fifth of the 20 patterns and every fourth of the 12
    // stones. The lock tests further down rely on these same positions.
    EXPECT_EQ(room->getPatternRewardIndexes(), (std::vector<int>{4, 9, 14, 19}));
    EXPECT_EQ(room->getStoneRewardIndexes(), (std::vector<int>{3, 7, 11}));
    EXPECT_FALSE(GameScene::gameScene->isZhijiaGuide);

    // The panels wait hidden; the size bar is parked off to the right of its layout place.
    for (Node* panel : {room->getListPanel(), room->getCategoryPanel(), room->getStoneBar()}) EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(danzhi()->isVisible());
    EXPECT_TRUE(bottom("changehand")->isVisible());
    EXPECT_FLOAT_EQ(room->getSizeBarHomeX(), 690);
    EXPECT_FLOAT_EQ(room->getSizeBar()->getPositionX(), MakeZhijia::kSizeBarParkedX);
    // Finger i owns two slots: i + 1 holds its saved nail and i + 6 its bare one. With nothing
    // saved, slots 6 to 10 all show.
    for (int i = 6; i <= 10; ++i) EXPECT_TRUE(handSlot(i)->isVisible());

    // The arrows blink one after the other, 3 s apart, three times each, then hide.
    Node* arrows = main("jiantou");
    EXPECT_TRUE(arrows->isVisible());
    Node* first = arrows->getChildren()[0];
    Node* second = arrows->getChildren()[1];
    seconds(0.5f);
    EXPECT_GT(first->getOpacity(), 200);
    EXPECT_EQ(second->getOpacity(), 0);
    // This brings the time to 3.5 s, which puts the second arrow half a second into its own turn,
    // the same point at which the first was checked.
    seconds(3.0f);
    EXPECT_FALSE(first->isVisible());
    EXPECT_GT(second->getOpacity(), 200);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(MakeZhijiaRoomTest, EachHandKeepsItsSavedNailsAndTheSwitchRepeatsNoGuide) {
    drawForReal();
    open();
    openFinger(2);
    // A stone on the nail: the shrunk close-up's stones must not catch the switch's tap.
    openList(MakeZhijia::LIST_STONE);
    chooseItem(0);
    // Closing the close-up with this button is what saves the nail: the render target read below
    // exists only after it.
    tapNode(danzhi()->getChildByName("duihao_lxy"));
    seconds(0.6f);
    GameData* data = GameData::getInstance();
    // The pointer is kept so that the end of the test can show that the very same render target
    // hangs on the hand again after two switches.
    RenderTarget* leftNail = data->leftZhijiaRenderVector[2];
    ASSERT_NE(leftNail, nullptr);

    // Entering the room has already made sounds and host calls, so both records are emptied and
    // the counts below belong to the switch alone.
    audio->clearCalls();
    host->clear();
    switchHands();
    EXPECT_EQ(audioCount("playEffect", "buttonup.mp3"), 1u);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(data->getIsLeftRoot());
    EXPECT_LT(layers()->mainNode->getScaleX(), 0);  // the left hand mirrored
    EXPECT_TRUE(bottom("changehand")->getChildByName("zuoshou_button")->isVisible());
    EXPECT_FALSE(main("jiantou")->isVisible());
    EXPECT_EQ(host->count("showChartBoostJNI"), 0u);
    for (int i = 6; i <= 10; ++i) EXPECT_TRUE(handSlot(i)->isVisible()) << "the right hand is bare";

    // A different finger from the left hand's is used, so a nail that turned up on the wrong hand
    // would show in a slot of its own.
    openFinger(0);
    tapNode(danzhi()->getChildByName("duihao_lxy"));
    seconds(0.6f);
    RenderTarget* rightNail = data->rightZhijiaRenderVector[0];
    ASSERT_NE(rightNail, nullptr);

    switchHands();
    EXPECT_TRUE(data->getIsLeftRoot());
    EXPECT_GT(layers()->mainNode->getScaleX(), 0);
    // Finger 2 maps to slot 3 for the saved nail and slot 8 for the bare one. A single child shows
    // that returning did not hang the nail twice, and slot 8 is hidden because the saved nail
    // takes its place.
    EXPECT_EQ(handSlot(3)->getChildren().size(), 1u);
    EXPECT_EQ(handSlot(3)->getChildren()[0].get(), leftNail);
    EXPECT_FALSE(handSlot(8)->isVisible());
    EXPECT_TRUE(handSlot(1)->getChildren().empty()) << "the right hand's nail stays on the right hand";
    EXPECT_TRUE(handSlot(6)->isVisible());
}

TEST_F(MakeZhijiaRoomTest, AFingerOpensItsCloseUpAndNoOtherFingerWhileItIsOpen) {
    struct Case {
        int finger;
        const char* outline;
    };
    // Fingers 1 and 3 share an outline, so the selected index is checked as well; the outline
    // alone could not tell them apart.
    const Case cases[] = {{0, "_xiaozhi_lxy"}, {1, "_zhongzhi_lxy"}, {3, "_zhongzhi_lxy"}, {4, "_muzhi_lxy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finger);
        open();
        audio->clearCalls();
        // The nail is tapped directly so that the checks that follow see the close-up while it is
        // still growing; its scale is below 1 now and reaches 1 within 0.6 s.
        tapNode(main("zhijia")->getChildren().at(c.finger));
        EXPECT_EQ(room->getSelectedFinger(), c.finger);
        EXPECT_EQ(audioCount("playEffect", "tiedongxi.mp3"), 1u);
        EXPECT_FALSE(main("jiantou")->isVisible());
        // Walking all three outlines also proves that the other two are hidden. The std::string
        // makes the comparison one of text; two plain char pointers would compare addresses.
        for (const char* name : {"_xiaozhi_lxy", "_zhongzhi_lxy", "_muzhi_lxy"})
            EXPECT_EQ(danzhi()->getChildByName("shouzhi")->getChildByName(name)->isVisible(), name == std::string(c.outline));
        EXPECT_TRUE(layers()->danzhiNode->getChildByName("heidi_lxy")->isVisible());
        EXPECT_FALSE(bottom("changehand")->isVisible());
        EXPECT_FALSE(MenuLayer::backMenuSprite->isVisible());
        EXPECT_FALSE(MenuLayer::XMenuSprite->isVisible());
        EXPECT_LT(danzhi()->getScale(), 1);
        seconds(0.6f);
        EXPECT_FLOAT_EQ(danzhi()->getScale(), 1);
        EXPECT_FLOAT_EQ(room->getListPanel()->getScale(), GameOther::getWindowSmallScale());
        EXPECT_FLOAT_EQ(room->getCategoryPanel()->getScale(), GameOther::getWindowSmallScale());
        EXPECT_EQ(list(), nullptr) << "no list until a category is chosen";

        // The hand's nails lie under the close-up now: tapping one changes nothing.
        const int other = c.finger == 4 ? 0 : 4;
        // The handler is called directly, so the refusal has to come from the handler itself and
        // not from something lying above the hand. The other finger is 4, or 0 when 4 is the open
        // one, so it never equals the selected finger.
        room->zhijiaTouch(gametest::centreOf(main("zhijia")->getChildren().at(other)));
        EXPECT_EQ(room->getSelectedFinger(), c.finger);
    }
}

// What one category must show. File numbers start at 1 while cells start at 0, so a list of 12 has
// file 1 in cell 0 and file 12 in cell 11.
struct ListCase {
    int type;
    int count;
    const char* first;
    const char* last;
    bool parksSizeBar;
};

TEST_F(MakeZhijiaRoomTest, EachCategoryShowsItsListFromItsEndSlidingBackToItsStart) {
    const ListCase cases[] = {
        {0, 12, "zhijia1_danzhi.png", "zhijia12_danzhi.png", true},
        {1, 12, "_cunailpolishoil1_lxy.png", "_cunailpolishoil12_lxy.png", false},
        {2, 13, "_liangpiannailpolishoil1_lxy.png", "_liangpiannailpolishoil13_lxy.png", false},
        {3, 20, "_huawenjubu1_lxy.png", "_huawenjubu20_lxy.png", false},
        {4, 12, "_shuizuan1_lxy.png", "_shuizuan12_lxy.png", true},
    };
    // One close-up serves all five lists, so each must fully replace the one before it: leftover
    // icons would make the icon count wrong.
    open();
    openFinger(1);
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.type);
        // A painting tool has brought the size bar in; lists 0 and 4 send it away again.
        room->getSizeBar()->setPositionX(room->getSizeBarHomeX());
        audio->clearCalls();
        const Vec2 button = gametest::centreOf(category(c.type));
        // Down and up follow with no tick between or after them, so the list is examined before
        // its slide has moved it.
        finger.down(button);
        finger.up(button);
        EXPECT_EQ(audioCount("playEffect", "jump.mp3"), 1u);
        EXPECT_EQ(DropMediator::_curListType, c.type);
        ASSERT_NE(list(), nullptr);
        ASSERT_EQ(GameData::getInstance()->listIconVector.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(dynamic_cast<ListIconMediator*>(cell(0))->getFileName(), c.first);
        EXPECT_EQ(dynamic_cast<ListIconMediator*>(cell(c.count - 1))->getFileName(), c.last);
        // The chosen category in the standard gray, as in the other craft rooms; no button is near black.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(category(i)->getColor(), i == c.type ? Color3B::gray() : Color3B::white()) << i;

        // The list first shows its end.
        EXPECT_EQ(table()->getContentOffset(), table()->minContainerOffset());
        // A negative minimum means that the content is wider than the view. If it all fitted,
        // start and end would coincide and the slide checks would prove nothing.
        EXPECT_LT(table()->minContainerOffset().x, 0);
        seconds(0.1f);
        // judgeListMove reports 1 while the slide runs, here 0.1 s in, and 0 once it is over, by
        // 0.7 s. Only then are scrolling and the final offset checked.
        EXPECT_EQ(room->judgeListMove(), 1);
        seconds(0.6f);
        EXPECT_EQ(room->judgeListMove(), 0);
        EXPECT_TRUE(table()->isMoveEnabled());
        EXPECT_EQ(table()->getContentOffset(), table()->maxContainerOffset());
        EXPECT_FLOAT_EQ(room->getSizeBar()->getPositionX(),
                        c.parksSizeBar ? MakeZhijia::kSizeBarParkedX : room->getSizeBarHomeX());
    }
}

// The tray's arrow and category signs say where to tap first: they show on the empty tray and
// never under a list's items.
TEST_F(MakeZhijiaRoomTest, TheTraysHintShowsOnlyWhileNoListLiesInIt) {
    open();
    Node* hint = room->getListPanel()->getChildByName("liebiao_tishi_lxy");
    ASSERT_NE(hint, nullptr);
    openFinger(1);
    EXPECT_TRUE(hint->isVisible());
    for (int type : {MakeZhijia::LIST_SHAPE, MakeZhijia::LIST_PATTERN, MakeZhijia::LIST_STONE}) {
        openList(type);
        EXPECT_FALSE(hint->isVisible()) << type;
    }
    // Closing the close-up must take the list with it, so the next finger starts with an empty
    // tray and the hint back in view.
    tapNode(danzhi()->getChildByName("duihao_lxy"));
    seconds(0.6f);
    openFinger(3);
    EXPECT_TRUE(hint->isVisible());
}

TEST_F(MakeZhijiaRoomTest, ATouchWhileTheListSlidesIsSwallowed) {
    open();
    openFinger(1);
    tapNode(category(1));
    seconds(0.1f);
    // Guards the premise: had the slide already ended, the touch below would be an ordinary one
    // and the test would no longer cover a swallowed touch.
    ASSERT_EQ(room->judgeListMove(), 1);
    finger.down(gametest::centreOf(category(2)));
    ticks(1);
    finger.up(gametest::centreOf(category(2)));
    // The touch lands on category 2, so an unchanged type shows that it was dropped. List 1 is a
    // painting list, hence the further check that no stroke began either.
    EXPECT_EQ(DropMediator::_curListType, 1);
    EXPECT_FALSE(room->getIsPainting());
}

// The badged indexes are listed in ascending order because the test gathers them by walking the
// icons from the first to the last.
struct LockCase {
    int type;
    bool rewardReady;
    std::vector<int> badged;
};

TEST_F(MakeZhijiaRoomTest, OnlyThePatternAndStoneListsCarryLocksAndOnlyWhileAVideoIsReady) {
    GameData* data = GameData::getInstance();
    // Unlocking one item of each kind shows that the flags are honoured: patterns 4, 9, 14, 19
    // lose 9, and stones 3, 7, 11 lose 3, which gives the expected lists below.
    data->zhijiaHuawenADVector[9] = true;  // unlocked on an earlier visit
    data->zhijiaShuizuanADVector[3] = true;
    const LockCase cases[] = {
        {0, true, {}},          {1, true, {}},       {2, true, {}}, {3, true, {4, 14, 19}},
        {4, true, {7, 11}},     {3, false, {}},      {4, false, {}},
    };
    open();
    openFinger(0);
    for (const LockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.rewardReady ? " ready" : " none"));
        // The flag is set before the list opens, so this covers the badges a list gets on opening;
        // those added to a list already open have their own test.
        ADManager::_isRewardCacheDone = c.rewardReady;
        openList(c.type);
        std::vector<int> badges;
        for (size_t i = 0; i < data->listIconVector.size(); ++i)
            if (badged(static_cast<int>(i))) badges.push_back(static_cast<int>(i));
        EXPECT_EQ(badges, c.badged);
        EXPECT_EQ(data->rewardIconVector.size(), c.badged.size());
    }
}

TEST_F(MakeZhijiaRoomTest, TappingALockedItemUnlocksItAsksForTheVideoAndAppliesNothing) {
    struct Case {
        int rewardCount;
        size_t badgesLeft;
    };
    // The reward count decides what happens to the other locks. With 1, the tap uses up the last
    // reward and the badges on 7 and 11 go as well; with 2, one reward remains and both stay.
    for (const Case& c : {Case{1, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.rewardCount);
        // The first round leaves stone 3 unlocked, which would spoil the second, so the game data
        // starts afresh. The pointer has to be fetched after this call.
        GameData::refreshInstance();
        GameData* data = GameData::getInstance();
        ADManager::_isRewardCacheDone = true;
        ADManager::rewardCount = c.rewardCount;
        open();
        openFinger(0);
        openList(MakeZhijia::LIST_STONE);
        ASSERT_TRUE(badged(3));
        host->clear();
        chooseItem(3);
        EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
        EXPECT_TRUE(data->zhijiaShuizuanADVector[3]);
        EXPECT_FALSE(badged(3));
        EXPECT_EQ(badged(7), c.badgesLeft > 0);
        EXPECT_EQ(badged(11), c.badgesLeft > 0);
        EXPECT_EQ(data->rewardIconVector.size(), c.badgesLeft);
        EXPECT_TRUE(room->getPlacedStones().empty());

        // The second tap places it.
        chooseItem(3);
        ASSERT_EQ(room->getPlacedStones().size(), 1u);
        // A stone's tag is its item index plus one, so item 3 gives tag 4. The host count staying
        // at 1 shows that the second tap asks for no further video.
        EXPECT_EQ(room->getPlacedStones()[0]->getTag(), 4);
        EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
    }
}

TEST_F(MakeZhijiaRoomTest, AVideoBecomingReadyBadgesTheOpenPatternListAtOnce) {
    GameData* data = GameData::getInstance();
    // Pattern 14 is already unlocked, so of the four reward patterns only 4, 9 and 19 may get a
    // badge, which makes the three counted below.
    data->zhijiaHuawenADVector[14] = true;
    open();
    openFinger(0);
    openList(MakeZhijia::LIST_PATTERN);
    ASSERT_FALSE(badged(4));
    ADManager::cacheRewardDone(true, 1);
    for (int i : {4, 9, 19}) EXPECT_TRUE(badged(i)) << i;
    EXPECT_FALSE(badged(14));
    EXPECT_EQ(data->rewardIconVector.size(), 3u);
    // The same report arriving again must leave the count at 3; a second badge on each icon would
    // double it to 6.
    ADManager::cacheRewardDone(true, 1);
    EXPECT_EQ(data->rewardIconVector.size(), 3u) << "badged once";

    // With a list that has no locks open, nothing changes.
    openList(MakeZhijia::LIST_POLISH);
    ADManager::cacheRewardDone(true, 1);
    EXPECT_TRUE(data->rewardIconVector.empty());
}

TEST_F(MakeZhijiaRoomTest, ANewShapeFliesInRefusingTouchesAndWipesPaintAndStones) {
    const Vec2 c = openPaintedNail();
    // Makes sure that there is paint to lose; otherwise the zero count after the landing would
    // hold even if the shape wiped nothing.
    ASSERT_GT(paintedPixels(canvas("zhijiayou_kongbai_lxy.png")), 0u);
    openList(MakeZhijia::LIST_STONE);
    chooseItem(0);
    chooseItem(1);
    ASSERT_EQ(room->getPlacedStones().size(), 2u);

    openList(MakeZhijia::LIST_SHAPE);
    audio->clearCalls();
    // The flight is only started here and not waited for, because the next checks concern the time
    // before landing: the shape is already recorded as selected while touches are refused.
    tapItem(4);
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 2u);
    EXPECT_EQ(room->getSelectedShape(), 4);
    EXPECT_FALSE(room->isTouchEnabled());
    // A hand-made touch goes straight to the room so that its answer can be read: false means it
    // is refused during the flight.
    Touch during{0, c, c, c};
    EXPECT_FALSE(room->onTouchBegan(&during));
    seconds(0.6f);
    EXPECT_TRUE(room->isTouchEnabled());
    // Item 4 lands as file number 5, since files count from 1, and both layers of the nail must
    // change together.
    EXPECT_TRUE(showsFile(onNail("_zhijia_1_danzhi_kongbai"), "_zhijia5_1_danzhi.png"));
    EXPECT_TRUE(showsFile(onNail("_zhijia_2_danzhi_kongbai"), "_zhijia5_2_danzhi.png"));
    EXPECT_EQ(paintedPixels(canvas("zhijiayou_kongbai_lxy.png")), 0u);
    EXPECT_TRUE(showsFile(onNail("cunailpolishoil_kongbai"), "zhijiayou_kongbai_lxy.png"));
    EXPECT_TRUE(room->getPlacedStones().empty());
    EXPECT_TRUE(room->getStoneScales().empty());
    // Emptying the two vectors is not enough: the stone sprites must leave the nail as well, and
    // any left behind would raise this child count.
    EXPECT_EQ(room->getCloseUpNail()->getChildrenCount(), 6u);
}

// Two items tapped a quarter of a second apart, then another category while the second still
// flies (the first one's landing lets touches in again): each lands as what it is.
TEST_F(MakeZhijiaRoomTest, AnItemLandsAsWhatItIsWhateverListIsOpenByThen) {
    struct Case {
        const char* name;
        int from, then;
        size_t stones;
        const char* firstLayer;
    };
    const Case cases[] = {
        {"StonesThenShapes", MakeZhijia::LIST_STONE, MakeZhijia::LIST_SHAPE, 2, "_zhijia1_1_danzhi.png"},
        {"ShapesThenStones", MakeZhijia::LIST_SHAPE, MakeZhijia::LIST_STONE, 0, "_zhijia4_1_danzhi.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPaintedNail();
        // The exact amount of paint is remembered, so the stone case can demand that not one pixel
        // changed, while the shape case demands zero.
        const size_t painted = paintedPixels(canvas("zhijiayou_kongbai_lxy.png"));
        ASSERT_GT(painted, 0u);

        openList(c.from);
        tapItem(2);
        // Counting from the first tap, the second comes at 0.25 s and the category at 0.5 s. By
        // then the first item has landed, while the second is only halfway through the time the
        // first was given.
        seconds(0.25f);
        tapItem(3);
        seconds(0.25f);
        ASSERT_TRUE(room->isTouchEnabled()) << "the first has landed";
        tapNode(category(c.then));
        ASSERT_EQ(DropMediator::_curListType, c.then);
        seconds(0.6f);

        EXPECT_EQ(room->getPlacedStones().size(), c.stones);
        // Items 2 and 3 were tapped, so the tags must be 3 and 4. When shapes were tapped there
        // are no stones and the loop does not run; the nail then shows file 4, from item 3, which
        // landed last.
        for (const auto& stone : room->getPlacedStones())
            EXPECT_TRUE(stone->getTag() == 3 || stone->getTag() == 4) << stone->getTag();
        EXPECT_TRUE(showsFile(onNail("_zhijia_1_danzhi_kongbai"), c.firstLayer));
        // A stone never wipes the paint; a shape does.
        EXPECT_EQ(paintedPixels(canvas("zhijiayou_kongbai_lxy.png")), c.stones ? painted : 0u);
        EXPECT_TRUE(room->isTouchEnabled());
    }
}

TEST_F(MakeZhijiaRoomTest, AStoneLandsOnTheMarkerAndTheThirteenthDropsTheOldestEvenWhenItWasDeleted) {
    open();
    openFinger(2);
    openList(MakeZhijia::LIST_STONE);
    chooseItem(1);
    ASSERT_EQ(room->getPlacedStones().size(), 1u);
    // Holding a reference keeps the sprite alive after the room drops it, so its parent can still
    // be read at the end of the test.
    RefPtr<Sprite> stone = room->getPlacedStones()[0];
    EXPECT_EQ(stone->getParent(), room->getCloseUpNail());
    EXPECT_EQ(stone->getPosition(), room->getCloseUpNail()->getChildByName("shuizuan")->getPosition());
    EXPECT_EQ(stone->getTag(), 2);
    EXPECT_EQ(room->getSelectedStone(), stone.get());
    EXPECT_TRUE(room->getStoneBar()->isVisible());
    ASSERT_EQ(barButton(6)->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<Sprite*>(barButton(6)->getChildren()[0].get())->getFileName(), "zuan2_tiaozhengkuang.png");

    // The first stone deleted: hidden, still counted.
    tapNode(barButton(5));
    seconds(0.3f);
    EXPECT_FALSE(stone->isVisible());
    EXPECT_FALSE(room->getStoneBar()->isVisible());
    ASSERT_EQ(room->getPlacedStones().size(), 1u);

    // Eleven more stones on top of the deleted one make 12, the most the room keeps. The deleted
    // stone still takes the first place, so the next stone pushes out that one and not a visible
    // one.
    for (int i = 0; i < 11; ++i) chooseItem(i % 6);
    ASSERT_EQ(room->getPlacedStones().size(), 12u);
    EXPECT_EQ(room->getPlacedStones()[0], stone);
    chooseItem(5);
    ASSERT_EQ(room->getPlacedStones().size(), 12u);
    // Scales are kept in a list parallel to the stones, so dropping the oldest stone must drop its
    // scale too, or every later stone would be paired with the wrong one.
    EXPECT_EQ(room->getStoneScales().size(), 12u);
    EXPECT_EQ(stone->getParent(), nullptr);
    EXPECT_EQ(room->getPlacedStones().back()->getTag(), 6);
}

// A stone lands while the stone bar is on its way out (closed with its done button after the first
// stone's landing let touches in again): the bar comes back for the new stone.
TEST_F(MakeZhijiaRoomTest, AStoneLandingWhileTheStoneBarParksBringsTheBarBack) {
    open();
    openFinger(2);
    openList(MakeZhijia::LIST_STONE);
    tapItem(0);
    // Eighteen ticks are 0.3 s. When the done button is tapped the first stone has had 36 ticks
    // and has landed, while the second has had 18 and is still in the air.
    ticks(18);
    tapItem(1);
    ticks(18);
    ASSERT_EQ(room->getPlacedStones().size(), 1u);
    tapNode(barButton(6));
    ticks(5);
    // Finding the parking action proves that the bar is on its way out at this moment, which is
    // the overlap the test needs.
    ASSERT_NE(room->getStoneBar()->getActionByTag(MakeZhijia::kTagStoneBarParking), nullptr);
    ASSERT_EQ(room->getPlacedStones().size(), 1u) << "the second stone still flies";
    seconds(1.0f);
    ASSERT_EQ(room->getPlacedStones().size(), 2u);
    EXPECT_EQ(room->getSelectedStone(), room->getPlacedStones()[1].get());
    EXPECT_TRUE(room->getStoneBar()->isVisible());
    EXPECT_EQ(room->getStoneBar()->getPosition(), room->getListPanel()->getPosition());
    // The button's picture carries tag 2, from item 1, so the bar has come back for the second
    // stone and does not still show the first.
    EXPECT_EQ(barButton(6)->getChildren().at(0)->getTag(), 2);
}

TEST_F(MakeZhijiaRoomTest, ATouchOnNothingIsKeptOnlyWhenAPaintingListStartedAStroke) {
    struct Case {
        int type;
        bool accepted;
    };
    open();
    openFinger(2);
    const Vec2 nothing(300, 300);  // beside the finger, under no control
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.type);
        openList(c.type);
        Touch t{0, nothing, nothing, nothing};
        EXPECT_EQ(room->onTouchBegan(&t), c.accepted);
        EXPECT_EQ(room->getIsPainting(), c.accepted);
        // Ending the touch closes the stroke, so the next list starts with no painting in
        // progress.
        room->onTouchEnded(&t);
        EXPECT_FALSE(room->getIsPainting());
    }
    // The list itself is left to the list.
    Touch inList{0, gametest::centreOf(room->getListArea()), {}, {}};
    EXPECT_FALSE(room->onTouchBegan(&inList));
    EXPECT_FALSE(room->getIsPainting());
}

TEST_F(MakeZhijiaRoomTest, TheMenusRefreshStartsTheVisitOverOnABareLeftHand) {
    drawForReal();
    open();
    // The right hand is chosen first because a visit starts on the left one; only from here can
    // the return to the left be seen.
    switchHands();
    openFinger(1);
    tapNode(danzhi()->getChildByName("duihao_lxy"));
    seconds(0.6f);
    ASSERT_NE(GameData::getInstance()->rightZhijiaRenderVector[1], nullptr);

    tapNode(MenuLayer::XMenuSprite);
    seconds(1.1f);
    ASSERT_NE(MenuLayer::refreshMenuSprite, nullptr);
    tapNode(MenuLayer::refreshMenuSprite);
    seconds(0.5f);
    // The refresh builds a new room, so the pointer is read again from the static instance; the
    // one held until now belongs to the old room.
    room = MakeZhijia::makeeggInstance;
    ASSERT_NE(room, nullptr);
    GameData* data = GameData::getInstance();
    EXPECT_TRUE(data->getIsLeftRoot());
    EXPECT_GT(layers()->mainNode->getScaleX(), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data->leftZhijiaRenderVector[i], nullptr);
        EXPECT_EQ(data->rightZhijiaRenderVector[i], nullptr);
        EXPECT_TRUE(handSlot(i + 1)->getChildren().empty());
        EXPECT_TRUE(handSlot(i + 6)->isVisible());
    }
    EXPECT_FALSE(main("jiantou")->isVisible());
}

TEST_F(MakeZhijiaRoomTest, LeavingThroughTheAlbumStoresTheHandAndTheAlbumsBackButtonReturnsToAWorkingRoom) {
    drawForReal();
    open();
    openFinger(2);
    tapNode(danzhi()->getChildByName("duihao_lxy"));
    seconds(0.6f);
    GameData* data = GameData::getInstance();
    RenderTarget* nail = data->leftZhijiaRenderVector[2];
    // The album is looked up afresh on each call, since both it and the running scene change
    // during the test. With no such child the cast of null gives null, so the same call also shows
    // that the album has gone.
    const auto album = [] {
        return dynamic_cast<PrintScreenAlbum*>(
            Director::getInstance()->getRunningScene()->getChildByTag(GameScene::kTagAlbum));
    };

    // First time: stored at once, then the street.
    tapNode(MenuLayer::backMenuSprite);
    ASSERT_NE(album(), nullptr);
    // The whole vector is compared, so exactly one picture of the nail type has been stored by the
    // time the album appears.
    EXPECT_EQ(data->printScreenTypeVector, (std::vector<int>{PIC_NAIL}));
    seconds(2.5f);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_EQ(MakeZhijia::makeeggInstance, nullptr);
    EXPECT_EQ(DropMediator::_curListType, MakeZhijia::LIST_NONE);

    // Second time (the saved nail still on the hand): the album asks; its back button returns.
    open();
    EXPECT_EQ(handSlot(3)->getChildren().at(0).get(), nail);
    tapNode(MenuLayer::backMenuSprite);
    ASSERT_NE(album(), nullptr);
    ASSERT_NE(album()->backButton, nullptr);
    EXPECT_TRUE(album()->backButton->isVisible());
    tapNode(album()->backButton);
    seconds(0.7f);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_NAIL);
    // The same instance is still registered, so the back button returns to the room that was left
    // and does not build another.
    EXPECT_EQ(MakeZhijia::makeeggInstance, room);
    EXPECT_TRUE(MenuLayer::backMenuSprite->isVisible());
    // Still one picture: going back from the question stores nothing beyond what the first visit
    // saved.
    EXPECT_EQ(data->printScreenVector.size(), 1u);
    // Opening a finger by touch shows that the room reacts again after the album has closed, and
    // is not merely visible.
    openFinger(0);
    EXPECT_TRUE(danzhi()->isVisible());
    EXPECT_EQ(room->getSelectedFinger(), 0);
}

}  // namespace
