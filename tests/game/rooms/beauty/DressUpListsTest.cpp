// The dress-up room's category buttons, side panel and lists: dressing the girl, reward locks,
// the egg list and its way to the egg room, and the menu folding the buttons away.
#include <algorithm>

#include "engine/particle/ParticleSystem.h"
#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/scenes/MenuLayer.h"
#include "tests/game/rooms/beauty/DressUpRoomTest.h"

using namespace engine;
using dressuptest::DressUpRoomTest;

namespace {

// Taps its way through the dress-up room and checks what the taps leave on the girl, in the side
// panel and in the game state. A test calls open() first, because the helpers reach the buttons,
// the lists and the girl through the room it stores. A category button fills the panel with cells,
// which are found through GameData's listIconVector; a tap on a cell dresses the girl, unlocks the
// cell or leads to the egg room. Reward flags, the list kind and the way back between rooms live
// in statics or in GameData, so they outlast a room.
class DressUpListsTest : public DressUpRoomTest {
protected:
    // Counts the particle systems hanging directly on the room; compare two counts, since an
    // earlier effect may still be there.
    size_t fireworks() const {
        size_t n = 0;
        for (const auto& child : room->getChildren()) n += dynamic_cast<ParticleSystem*>(child.get()) != nullptr;
        return n;
    }
    std::string fileOf(int index) const { return dynamic_cast<ListIconMediator*>(cell(index))->getFileName(); }
};

// One button with what its list must show; two pictures are enough to fix both the numbering from
// 1 and the order of the cells.
struct ListCase {
    const char* button;
    int kind;
    size_t items;
    const char* first;
    const char* second;
};

TEST_F(DressUpListsTest, EachButtonOpensItsListWhichPlaysTheSlideBackHint) {
    open();
    const ListCase cases[] = {
        {"button5_dressup", 1, 10, "_hair1_dressup.png", "_hair2_dressup.png"},
        {"button4_dressup", 0, 10, "_hat1_dressup.png", "_hat2_dressup.png"},
        {"button3_dressup", 3, 10, "_dress1_dressup.png", "_dress2_dressup.png"},
        {"button2_dressup", 4, 10, "_shose1_dressup.png", "_shose2_dressup.png"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.button);
        audio->clearCalls();
        tapNode(button(c.button));
        EXPECT_EQ(audioCount("playEffect", "jump.mp3"), 1u);
        EXPECT_EQ(DropMediator::_curListType, c.kind);
        ASSERT_NE(list(), nullptr);
        EXPECT_EQ(list()->getIconVector().size(), c.items);
        EXPECT_EQ(fileOf(0), c.first);
        EXPECT_EQ(fileOf(1), c.second);
        EXPECT_TRUE(room->getSidePanel()->isVisible());
        EXPECT_TRUE(room->isPanelIn());
        EXPECT_EQ(dynamic_cast<Sprite*>(button(c.button))->getFileName(),
                  std::string("_") + c.button + ".png");
        // Every other button shows its own picture again.
        for (const std::string& other : room->getButtonNames())
            if (other != c.button) {
                EXPECT_EQ(dynamic_cast<Sprite*>(button(other))->getFileName(), other + ".png");
            }

        TableView* table = list()->getTableView();
        // Scrolling stays locked until the hint has finished, which it has by 0.8 s after the tap.
        EXPECT_FALSE(table->isMoveEnabled());
        seconds(0.1f);
        EXPECT_GT(table->getContainer()->getNumberOfRunningActions(), 0u);
        // Taps while the list slides are ignored.
        const int kind = DropMediator::_curListType;
        // Picks a button other than the one just tapped: the hats, or the hair when the hats are
        // open. Tapping the open list's own button would leave the kind unchanged and prove
        // nothing.
        tapNode(button(c.button == std::string("button4_dressup") ? "button5_dressup" : "button4_dressup"));
        EXPECT_EQ(DropMediator::_curListType, kind);
        seconds(0.7f);
        EXPECT_TRUE(table->isMoveEnabled());
        EXPECT_TRUE(room->isListHintDone());
        EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    }
    // A tap on a category button while its panel is open switched the list and kept the panel.
    EXPECT_TRUE(room->isPanelIn());
    EXPECT_TRUE(room->getSidePanel()->isVisible());
}

// A category button greys when tapped and tints back to white over a second while it slides
// back into the column.
TEST_F(DressUpListsTest, ATappedCategoryButtonTintsBackToWhite) {
    open();
    for (const char* name : {"button5_dressup", "button3_dressup"}) {
        SCOPED_TRACE(name);
        Node* b = button(name);
        tapNode(b);
        EXPECT_NE(b->getColor(), Color3B::white());
        // The wait outlasts the tint and also the first list's slide, during which the next
        // button's tap would be ignored.
        seconds(1.1f);
        EXPECT_EQ(b->getColor(), Color3B::white());
    }
}

TEST_F(DressUpListsTest, WithNoPaintedEggTheEggListHoldsOnlyThePlusAndIsNotScrolledByTheHint) {
    open();
    tapNode(button("button1_dressup"));
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->getIconVector().size(), 1u);
    EXPECT_EQ(fileOf(0), "jiahao_dressup.png");
    TableView* table = list()->getTableView();
    // Unlike the long lists, this one can be scrolled at once, since no hint runs to lock it.
    EXPECT_TRUE(table->isMoveEnabled());
    ticks(3);
    EXPECT_EQ(table->getContainer()->getNumberOfRunningActions(), 0u);
    EXPECT_NE(cell(0)->getChildByName("caidan_dressup.png"), nullptr);

    // The plus picture pulses between 1 and 1.1 while the list is open.
    Sprite* plus = DressUpMediator::jiahaoNode;
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->getParent(), cell(0));
    float low = 10, high = 0;
    // Forty ticks are 40/60, about 0.67 s, in which the pulse must reach both ends; a scale
    // sampled once per tick can miss the exact peak, which the tolerance allows for.
    for (int i = 0; i < 40; ++i) {
        ticks(1);
        low = std::min(low, plus->getScale());
        high = std::max(high, plus->getScale());
    }
    EXPECT_NEAR(high, 1.1f, 0.011f);
    EXPECT_NEAR(low, 1.0f, 0.011f);

    // The panel goes with a tap beside it, and the plus is forgotten.
    tap({384, 500});
    // Checked before the panel has slid out: the static pointer must not outlive the picture,
    // which goes with the list.
    EXPECT_EQ(DressUpMediator::jiahaoNode, nullptr);
    seconds(0.3f);
    EXPECT_FALSE(room->getSidePanel()->isVisible());
    EXPECT_TRUE(room->isPanelClosed());
    EXPECT_EQ(list(), nullptr);
    EXPECT_FLOAT_EQ(room->getSidePanel()->getPositionX(), room->getSidePanel()->getContentSize().width * 0.5f);
}

// One cell to tap and what it must change; item counts cells from 0 while the pictures count from
// 1, so item 2 gives hat3_dressup.png.
struct DressCase {
    const char* button;
    int item;
    const char* part;
    const char* picture;
    bool fireworks;
};

TEST_F(DressUpListsTest, AnItemDressesTheGirlAndIsStoredOnlyTheDressSetsOffFireworks) {
    open();
    const DressCase cases[] = {
        {"button4_dressup", 2, "hat_dressup", "hat3_dressup.png", false},
        {"button5_dressup", 0, "hair_dressup", "hair1_dressup.png", false},
        {"button3_dressup", 3, "dress_dressup", "dress4_dressup.png", true},
        {"button2_dressup", 1, "shoes_dressup", "shoes2_dressup.png", false},
    };
    for (const DressCase& c : cases) {
        SCOPED_TRACE(c.button);
        openList(c.button);
        // Taken anew for each row, because the dress's fireworks may still hang on the room when
        // the shoes are tapped.
        const size_t before = fireworks();
        audio->clearCalls();
        tapCell(c.item);
        EXPECT_EQ(onGirl(c.part)->getFileName(), c.picture);
        EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 1u);
        EXPECT_EQ(audioCount("playEffect", "buttonclothes.mp3"), c.fireworks ? 1u : 0u);
        EXPECT_EQ(fireworks() - before, c.fireworks ? 1u : 0u);
    }
    // The state stores the picture's number and not the cell's: hat cell 2 is stored as 3, hair
    // cell 0 as 1.
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getHatIndex(), 3);
    EXPECT_EQ(data->getHairIndex(), 1);
    EXPECT_EQ(data->getDressIndex(), 4);
    EXPECT_EQ(data->getShoseIndex(), 2);
    // A hairstyle hides the first hair, front and back, and brings its back hair.
    EXPECT_FALSE(onGirl("chushihair_dress")->isVisible());
    EXPECT_FALSE(onGirl("_chushihair_dress")->isVisible());
    EXPECT_EQ(onGirl("_hair_dress")->getFileName(), "_hair1_dress.png");
}

// A button and the cells of its list that must carry a badge, counted from 0; an empty vector
// means no locks.
struct LockCase {
    const char* button;
    std::vector<int> locked;
};

TEST_F(DressUpListsTest, WithAVideoCachedTheRewardItemsAreBadgedUntilUnlocked) {
    // Set directly, without the callback, so the badges must come from opening a list and not from
    // a refresh.
    ADManager::_isRewardCacheDone = true;
    GameData::getInstance()->hairADVector[5] = true;  // unlocked in the makeup room's hair list
    open();
    const LockCase cases[] = {
        {"button5_dressup", {2, 8}},
        {"button3_dressup", {2, 5, 8}},
        {"button2_dressup", {3, 7}},
        {"button4_dressup", {}},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.button);
        openList(c.button);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(badged(i), std::find(c.locked.begin(), c.locked.end(), i) != c.locked.end()) << i;
        // The vector follows the list on show and does not add up: it holds 2, 3, 2 and then 0
        // cells over the four rows.
        EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), c.locked.size());
    }
}

TEST_F(DressUpListsTest, ALockedDressWithTwoVideosLosesOnlyItsBadgeAndChangesOnlyOnTheNextClick) {
    ADManager::_isRewardCacheDone = true;
    // With two videos the unlocking tap clears one badge; with one video, as in the next test, it
    // clears them all.
    ADManager::rewardCount = 2;
    open();
    openList("button3_dressup");
    GameData* data = GameData::getInstance();
    tapCell(2);
    EXPECT_FALSE(badged(2));
    EXPECT_TRUE(badged(5));
    EXPECT_TRUE(badged(8));
    EXPECT_EQ(data->rewardIconVector.size(), 2u);
    EXPECT_TRUE(data->dressADVector[2]);
    EXPECT_FALSE(data->dressADVector[5]);
    EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
    // She still wears dress 5; cell 2 would have stored 3, which happens with the second tap.
    EXPECT_EQ(data->getDressIndex(), 5);
    EXPECT_EQ(onGirl("dress_dressup")->getFileName(), "dress5_dressup.png");
    seconds(0.3f);
    tapCell(2);
    EXPECT_EQ(data->getDressIndex(), 3);
    EXPECT_EQ(onGirl("dress_dressup")->getFileName(), "dress3_dressup.png");
    EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
}

TEST_F(DressUpListsTest, ALockedShoeWithOneVideoTakesEveryBadgeAndUnlocksOnlyItself) {
    ADManager::_isRewardCacheDone = true;
    ADManager::rewardCount = 1;
    open();
    openList("button2_dressup");
    GameData* data = GameData::getInstance();
    tapCell(3);
    EXPECT_FALSE(badged(3));
    // Cell 7 loses its badge but not its lock, as its flag in shoseADVector stays false below.
    EXPECT_FALSE(badged(7));
    EXPECT_TRUE(data->rewardIconVector.empty());
    EXPECT_TRUE(data->shoseADVector[3]);
    EXPECT_FALSE(data->shoseADVector[7]);
    EXPECT_EQ(data->getShoseIndex(), 0);
    EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
    // Opened again, the list badges only what is still locked.
    tap({384, 500});
    seconds(0.3f);
    openList("button2_dressup");
    EXPECT_FALSE(badged(3));
    EXPECT_TRUE(badged(7));
}

TEST_F(DressUpListsTest, TheRewardCallbackBadgesTheOpenListOnlyWhileItsPanelShows) {
    open();
    openList("button5_dressup");
    EXPECT_FALSE(badged(2));
    // Reports one cached video while the hair list is on show; its cells get their badges in
    // place, without the list being opened again.
    ADManager::cacheRewardDone(true, 1);
    EXPECT_TRUE(badged(2));
    EXPECT_TRUE(badged(5));
    EXPECT_TRUE(badged(8));
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), 3u);
    // Twice does not badge twice.
    ADManager::cacheRewardDone(true, 1);
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), 3u);

    openList("button4_dressup");  // the hats have no locks
    ADManager::cacheRewardDone(true, 1);
    // Empty for two reasons: opening the hats dropped the three hair cells, and the callback found
    // no hat to lock.
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());
}

TEST_F(DressUpListsTest, ThePlusItemLeadsToTheEggRoomAndAnEggIsHeldInTheHand) {
    addEgg();
    RenderTarget* newest = addEgg();
    RenderTarget* oldest = GameScene::eggVector[0];
    open();
    openList("button1_dressup");
    // The plus comes first and the eggs follow from newest to oldest: with two eggs, cell 1 is egg
    // 1 and cell 2 is egg 0.
    ASSERT_EQ(GameData::getInstance()->listIconVector.size(), 3u);

    Node* holder = onGirl("caidanweizhi");
    tapCell(2);  // the oldest egg is last
    EXPECT_EQ(GameData::getInstance()->getCaidanIndex(), 0);
    ASSERT_EQ(oldest->getParent(), holder);
    EXPECT_FLOAT_EQ(oldest->getScaleX(), 1 / GameOther::getWindowSmallScale());
    seconds(0.3f);
    tapCell(1);
    EXPECT_EQ(GameData::getInstance()->getCaidanIndex(), 1);
    EXPECT_EQ(newest->getParent(), holder);
    EXPECT_EQ(holder->getChildrenCount(), 1u);

    seconds(0.3f);
    tapCell(0);
    EXPECT_TRUE(DressUpMediator::isFromDressUp);
    seconds(0.5f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_EGG);
    EXPECT_EQ(DressUpMediator::dressupMediatorInstance, nullptr);
    EXPECT_EQ(DressUpMediator::jiahaoNode, nullptr);
}

TEST_F(DressUpListsTest, TheEggRoomsBackButtonComesBackHereWithTheEggListOpen) {
    open();
    // Stored without dressing the girl, so the hat seen at the end can only come from the rebuilt
    // room reading the game state.
    GameData::getInstance()->setHatIndex(4);
    openList("button1_dressup");
    tapCell(0);
    seconds(2.0f);
    ASSERT_EQ(GameScene::_houseIndex, HOUSE_EGG);
    ASSERT_NE(MenuLayer::backMenuSprite, nullptr);
    tapNode(MenuLayer::backMenuSprite);
    EXPECT_FALSE(DressUpMediator::isFromDressUp);
    seconds(0.5f);
    ASSERT_EQ(GameScene::_houseIndex, HOUSE_DRESSUP);
    // The return builds a new room; the helpers work through this pointer, which still named the
    // one left behind.
    room = DressUpMediator::dressupMediatorInstance;
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(DressUpMediator::isFromEgg);
    EXPECT_EQ(DropMediator::_curListType, DressUpMediator::LIST_EGG);
    EXPECT_TRUE(room->isPanelIn());
    EXPECT_EQ(fileOf(0), "jiahao_dressup.png");
    // The outfit stays, and restoring it makes no sound.
    EXPECT_EQ(GameData::getInstance()->getHatIndex(), 4);
    EXPECT_EQ(onGirl("hat_dressup")->getFileName(), "hat4_dressup.png");
    // Nothing in this test clears the recorded calls, so zero covers the whole trip.
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 0u);
}

// She holds an egg, paints another through the plus item and comes back: the egg she held is
// still in her hand, as the game state (and the show stage) says.
TEST_F(DressUpListsTest, AfterAnEggRoomTripTheEggSheHeldIsStillInHerHand) {
    // The local name hides the fixture's vector of the same name, in which addEgg() has put the
    // egg for its release at the end.
    RenderTarget* held = addEgg();
    open();
    openList("button1_dressup");
    tapCell(1);
    ASSERT_EQ(held->getParent(), onGirl("caidanweizhi"));
    seconds(0.3f);
    tapCell(0);
    seconds(2.0f);
    ASSERT_EQ(GameScene::_houseIndex, HOUSE_EGG);
    tapNode(MenuLayer::backMenuSprite);
    seconds(0.5f);
    ASSERT_EQ(GameScene::_houseIndex, HOUSE_DRESSUP);
    room = DressUpMediator::dressupMediatorInstance;
    ASSERT_NE(room, nullptr);
    // The trip added one egg behind the held one, so the held egg keeps index 0 and
    // getCaidanIndex() stays right.
    ASSERT_EQ(GameScene::eggVector.size(), 2u);
    EXPECT_EQ(GameData::getInstance()->getCaidanIndex(), 0);
    EXPECT_EQ(GameScene::eggVector[0], held);
    EXPECT_EQ(held->getParent(), onGirl("caidanweizhi"));
    EXPECT_EQ(onGirl("caidanweizhi")->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(held->getScaleX(), 1 / GameOther::getWindowSmallScale());
}

TEST_F(DressUpListsTest, TheMenuFoldsTheButtonsAwayWithThePanelAndBringsThemBack) {
    open();
    openList("button3_dressup");
    tapNode(MenuLayer::XMenuSprite);
    EXPECT_FALSE(room->isPanelIn());
    for (const auto& b : room->getButtonColumn()->getChildren()) EXPECT_FALSE(b->isVisible()) << b->getName();
    seconds(0.3f);
    EXPECT_FALSE(room->getSidePanel()->isVisible());
    // A tap where a hidden button was opens nothing.
    const size_t jumps = audioCount("playEffect", "jump.mp3");
    tapNode(MenuLayer::_XMenuSprite);  // folds the menu in
    for (const auto& b : room->getButtonColumn()->getChildren()) EXPECT_TRUE(b->isVisible()) << b->getName();
    EXPECT_EQ(audioCount("playEffect", "jump.mp3"), jumps);
    // The same wait as in open(), long enough for the buttons to fly back to their place in the
    // column.
    seconds(3.1f);
    EXPECT_FLOAT_EQ(button("button1_dressup")->getPositionX(), 72);
}

TEST_F(DressUpListsTest, TheBackButtonLeadsOnToTheShowRoom) {
    open();
    tapNode(MenuLayer::backMenuSprite);
    seconds(0.5f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SHOW);
}

}  // namespace
