// The egg room's set-up, its four category lists, the items that fly onto the egg, the raised
// colour and the reward locks of the picture and decoration lists.
#include "engine/scene/RenderTarget.h"
#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/scenes/GameMain.h"
#include "tests/game/rooms/craft/EggRoomTest.h"

using namespace engine;
using eggtest::EggRoomTest;

namespace {

// Runs the egg room through its category buttons and list items, then checks the state that the
// room, the open list, GameData and ADManager are left in. A tap on a button sets
// DropMediator::_curListType, fills GameData's listIconVector and slides the sub-panel back in,
// and the item helpers read their cells from that vector. Tests therefore open a list and let it
// settle, about 1.1 s, before they tap an item. Two parameterised fixtures built on this one
// repeat the same steps for the four kinds of list and for the two lists with reward items.
class EggListsTest : public EggRoomTest {
protected:
    // Button `chosen` (1..4) alone wears the ring, centred over it; every button is untinted.
    void expectChosen(int chosen) const {
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            Node* button = categoryButton(i);
            EXPECT_EQ(button->getColor(), Color3B::white());
            // The rings are counted by hand because getChildByTag hands back a single child and
            // would hide a second ring left on the same button.
            size_t rings = 0;
            for (const auto& child : button->getChildren()) rings += child->getTag() == MakeEgg::kTagChosenRing;
            EXPECT_EQ(rings, i == chosen ? 1u : 0u);
            // For the other buttons a ring count of zero is the whole check; the lines below need
            // the ring itself.
            if (i != chosen) continue;
            auto* ring = button->getChildByTag<Sprite>(MakeEgg::kTagChosenRing);
            ASSERT_NE(ring, nullptr);
            EXPECT_EQ(ring->getFileName(), "gongju_xuanzhong_caidan.png");
            EXPECT_GT(ring->getContentSize().width, 0) << "the ring's picture is in the pack";
            // Above zero, so the ring is drawn over the button's own picture and not behind it.
            EXPECT_GT(ring->getLocalZOrder(), 0);
            const Rect box = ring->getWorldBoundingBox(), own = button->getWorldBoundingBox();
            EXPECT_NEAR(box.minX() + box.size.width / 2, own.minX() + own.size.width / 2, 0.01);
            EXPECT_NEAR(box.minY() + box.size.height / 2, own.minY() + own.size.height / 2, 0.01);
            // Both boxes are axis-aligned, so two opposite corners of the button inside the ring's
            // box put the whole button inside it.
            EXPECT_TRUE(box.containsPoint(own.origin) && box.containsPoint({own.maxX(), own.maxY()}))
                << "the ring goes round the button";
        }
    }
};

TEST_F(EggListsTest, SetUpFindsThePanelsAndStartsWithNoListUntilTheRoomLeaves) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(room->getTag(), GameScene::kTagMediator);
    EXPECT_EQ(room->getPageMaxNum(), 1);
    EXPECT_EQ(audio->backgroundMusic(), "egg.mp3");
    EXPECT_EQ(room->getReaderUINode(), GameMain::gameMainInstance->mainNode);
    EXPECT_EQ(room->getToolPanel(), GameMain::gameMainInstance->uiNode);
    ASSERT_NE(room->getListArea(), nullptr);
    EXPECT_EQ(room->getListArea()->getName(), "quyu_zhuomian2_caidan");
    // -1 means that no list is open. The colour index is 0 even so, because the first colour is
    // the one chosen until a tap changes it.
    EXPECT_EQ(DropMediator::_curListType, -1);
    EXPECT_EQ(room->getColourIndex(), 0);
    EXPECT_EQ(room->getFocusedColour(), nullptr);
    // Indexes count from 0, so 5 and 11 are the sixth and the twelfth items. The lock cases
    // further down repeat both sets.
    EXPECT_EQ(room->getEggPictureRewardIndexes(), (std::vector<int>{5, 11}));
    EXPECT_EQ(room->getDecorationRewardIndexes(), (std::vector<int>{2, 5, 8, 11}));
    EXPECT_EQ(GameMediator::instance, room);

    // Leaving clears both live-room pointers.
    GameScene::setLoading(GameScene::gameScene, HOUSE_SELECT, 0);
    seconds(0.5f);
    EXPECT_EQ(MakeEgg::makeeggInstance, nullptr);
    // Compared with the old address, not with null, so the check also holds when the next room has
    // put itself there. The pointer is not followed, as the room may be gone by now.
    EXPECT_NE(GameMediator::instance, room);
}

// One row for the list test: the button counts from 1, type is the value expected in _curListType,
// and items is the expected length of the list.
struct ListCase {
    int button;
    int type;
    size_t items;
    const char* firstIcon;
    // For item 3: the egg's layer and the picture it then shows (none for the colour list).
    const char* target;
    // Item 3 counts from 0 while the picture files count from 1, hence the 4 in the names, such as
    // huawen4_caidan.png.
    const char* image;
};

class EggListKindsTest : public EggListsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(EggListKindsTest, ButtonOpensItsListWhichSlidesInAndItsItemFliesOntoTheEgg) {
    const ListCase c = GetParam();
    ASSERT_NE(open(), nullptr);
    // This is the panel that moves when a list changes; its resting place is (0, 0).
    Node* subPanel = room->getToolPanel()->getChildByName("zigongjukuang");
    audio->clearCalls();

    // Taken before the tap, because the ring becomes a child of the button and must not change the
    // box in which the button is touched.
    const Rect hitRegion = categoryButton(c.button)->getWorldBoundingBox();
    tapNode(categoryButton(c.button));
    EXPECT_EQ(DropMediator::_curListType, c.type);
    EXPECT_EQ(audioCount("playEffect", "jump.mp3"), 1u);
    ASSERT_NE(list(), nullptr);
    // The area holds just the new list, so nothing of an earlier one remains beneath it.
    EXPECT_EQ(room->getListArea()->getChildrenCount(), 1u);
    // Stops the test on a wrong length, since the cell helpers index this vector directly.
    ASSERT_EQ(GameData::getInstance()->listIconVector.size(), c.items);
    EXPECT_EQ(list()->getIconVector().size(), c.items);
    EXPECT_EQ(cellPicture(0)->getFileName(), c.firstIcon);
    // The tapped button is lit in its ring, untinted as the others are; its hit region stays.
    expectChosen(c.button);
    EXPECT_EQ(categoryButton(c.button)->getWorldBoundingBox(), hitRegion);
    // Still sliding in: the list may not be scrolled and a touch is swallowed.
    EXPECT_FALSE(list()->getTableView()->isMoveEnabled());

    seconds(1.1f);
    EXPECT_EQ(subPanel->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(room->getListArea()->getScale(), 1.0f);
    EXPECT_FALSE(room->judgeListMove());
    // The maximum offset is the end of the scroll range at which the first item shows.
    EXPECT_TRUE(list()->getTableView()->isMoveEnabled());
    // Slid back to its first item.
    EXPECT_EQ(list()->getTableView()->getContainer()->getPosition(), list()->getListMaxContentOffset());

    // A case with no target layer ends here; what a tap on a colour does has its own test below.
    if (!c.target[0]) return;
    Sprite* layer = onEgg(c.target);
    ASSERT_NE(layer, nullptr);
    const std::string before = layer->getFileName();
    tapCell(3);
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 1u);
    // The layer is looked at on both sides of the landing: 0.3 s into the flight it must be
    // unchanged, and at 0.3 + 0.4 = 0.7 s the 0.5 s flight is over.
    seconds(0.3f);
    EXPECT_EQ(layer->getFileName(), before) << "lands after the 0.5 s flight";
    seconds(0.4f);
    EXPECT_EQ(layer->getFileName(), c.image);
    // The flying copy is gone.
    for (const auto& child : room->getChildren()) {
        // The room has children of other types too, so only those that are sprites are asked for
        // their file.
        if (auto* sprite = dynamic_cast<Sprite*>(child.get())) {
            EXPECT_NE(sprite->getFileName(), c.image);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, EggListKindsTest,
                         ::testing::Values(ListCase{1, MakeEgg::LIST_COLOUR, 20, "_yanse1_caidan.png", "",
                                                    ""},
                                           ListCase{2, MakeEgg::LIST_PATTERN, 21, "_huawen1_caidan.png",
                                                    "huawen_caidan", "huawen4_caidan.png"},
                                           ListCase{3, MakeEgg::LIST_PICTURE, 12, "_tuan1_caidan.png",
                                                    "tuan_caidan", "tuan4_caidan.png"},
                                           ListCase{4, MakeEgg::LIST_DECORATION, 12, "_zhuangshi1_caidan.png",
                                                    "zhuangshi_caidan", "zhuangshi4_caidan.png"}),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                             return "Button" + std::to_string(info.param.button);
                         });

TEST_F(EggListsTest, AnotherButtonReplacesTheListAndItsHeldItems) {
    ASSERT_NE(open(), nullptr);
    openList(2);
    // This reference keeps the old cell alive after its list has gone, so that its count can still
    // be read. The 1 expected below is this reference alone.
    RefPtr<Node> first(cell(0));
    openList(3);
    EXPECT_EQ(room->getListArea()->getChildrenCount(), 1u);
    EXPECT_EQ(list()->getIconVector().size(), 12u);
    // Neither the room nor the old list holds the old items any more.
    EXPECT_EQ(first->referenceCount(), 1);
}

TEST_F(EggListsTest, TouchesAreSwallowedWhileTheListSlidesBack) {
    ASSERT_NE(open(), nullptr);
    tapNode(categoryButton(2));
    seconds(0.1f);
    // Makes sure that the slide is really under way; otherwise the next tap would prove nothing
    // about swallowed touches.
    ASSERT_TRUE(room->judgeListMove());
    tapNode(categoryButton(3));
    EXPECT_EQ(DropMediator::_curListType, MakeEgg::LIST_PATTERN);
    expectChosen(2);

    // With the 0.1 s above this makes 1.1 s, the time openList allows for the slide.
    seconds(1.0f);
    EXPECT_FALSE(room->judgeListMove());
    tapNode(categoryButton(3));
    EXPECT_EQ(DropMediator::_curListType, MakeEgg::LIST_PICTURE);
    // The ring moves on with the choice; a second tap on the chosen button keeps just one.
    expectChosen(3);
    tapNode(categoryButton(3));
    seconds(1.0f);
    expectChosen(3);
}

TEST_F(EggListsTest, TappedColourIsChosenAndRaisedAndTheLastOneGoesBackDown) {
    ASSERT_NE(open(), nullptr);
    openList(1);
    Sprite* third = cellPicture(2);
    Sprite* fifth = cellPicture(4);
    // A picture's position is relative to its own cell, so the third picture's home also serves to
    // check the fifth.
    const Vec2 home = third->getPosition();
    audio->clearCalls();

    tapCell(2);
    EXPECT_EQ(room->getColourIndex(), 2);
    EXPECT_EQ(room->getFocusedColour(), third);
    EXPECT_EQ(third->getPosition(), Vec2(home.x, home.y + 10));
    EXPECT_FLOAT_EQ(third->getScale(), 1.2f);
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 1u);

    tapCell(4);
    EXPECT_EQ(room->getColourIndex(), 4);
    EXPECT_EQ(room->getFocusedColour(), fifth);
    // Choosing another colour must undo both the 10 point lift and the 1.2 scale of the previous
    // one.
    EXPECT_EQ(third->getPosition(), home);
    EXPECT_FLOAT_EQ(third->getScale(), 1.0f);
    EXPECT_EQ(fifth->getPosition(), Vec2(home.x, home.y + 10));
    EXPECT_FLOAT_EQ(fifth->getScale(), 1.2f);

    // Shown again, after another list or the same, the list raises the colour that paints.
    for (int button : {2, 1, 1}) {
        // The passes are: the pattern list, the colour list after it, then the colour list opened
        // over itself.
        SCOPED_TRACE(button);
        audio->clearCalls();
        openList(button);
        if (button != 1) {
            // No picture is in focus while another list shows, yet the chosen index survives, as
            // the next pass checks.
            EXPECT_EQ(room->getFocusedColour(), nullptr);
            continue;
        }
        EXPECT_EQ(room->getColourIndex(), 4);
        // Looked up afresh, because reopening builds new cells and the pointers taken earlier
        // belong to the replaced ones.
        Sprite* shown = cellPicture(4);
        EXPECT_EQ(room->getFocusedColour(), shown);
        EXPECT_EQ(shown->getPosition(), Vec2(home.x, home.y + 10));
        EXPECT_FLOAT_EQ(shown->getScale(), 1.2f);
        EXPECT_EQ(cellPicture(2)->getPosition(), home);
        EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 0u) << "no tap, no lift sound";
    }
    // The first time it opens, the colour a stroke would take is the first.
    open();
    // The room has been opened anew, so the choice of colour 4 must not carry over.
    openList(1);
    EXPECT_EQ(room->getColourIndex(), 0);
    EXPECT_EQ(room->getFocusedColour(), cellPicture(0));
}

// --- reward locks ---

struct LockCase {
    int button;
    std::vector<int> locked;
    std::vector<bool> GameData::*flags;
};

class EggLocksTest : public EggListsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(EggLocksTest, WithAVideoReadyOnlyTheStillLockedRewardItemsCarryBadges) {
    const LockCase c = GetParam();
    // Set before the list opens, so the badges must come with the list itself and not from a later
    // report.
    ADManager::_isRewardCacheDone = true;
    // The first reward item was unlocked on an earlier visit.
    (GameData::getInstance()->*c.flags)[c.locked.front()] = true;
    ASSERT_NE(open(), nullptr);
    openList(c.button);
    for (size_t i = 0; i < GameData::getInstance()->listIconVector.size(); ++i) {
        // The search skips the first reward item, unlocked above. Of the pictures {5, 11} only 11
        // keeps its badge; of the decorations {2, 5, 8, 11} the last three do.
        const bool locked =
            std::find(c.locked.begin() + 1, c.locked.end(), static_cast<int>(i)) != c.locked.end();
        EXPECT_EQ(badged(i), locked) << "item " << i;
    }
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), c.locked.size() - 1);
}

TEST_P(EggLocksTest, BadgesAppearOnTheOpenListWhenTheVideoBecomesReady) {
    const LockCase c = GetParam();
    ASSERT_NE(open(), nullptr);
    openList(c.button);
    for (int k : c.locked) EXPECT_FALSE(badged(k));

    ADManager::cacheRewardDone(true, 1);
    for (int k : c.locked) EXPECT_TRUE(badged(k)) << "item " << k;
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), c.locked.size());
    // A second report adds no second badges.
    ADManager::cacheRewardDone(true, 1);
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), c.locked.size());
    // The two children are the picture and one badge; a repeated badge would make three.
    EXPECT_EQ(cell(c.locked.front())->getChildrenCount(), 2u);
}

TEST_P(EggLocksTest, TappingALockedItemUnlocksItAsksForTheVideoAndDoesNotApplyIt) {
    const LockCase c = GetParam();
    ADManager::_isRewardCacheDone = true;
    ADManager::rewardCount = 1;
    ASSERT_NE(open(), nullptr);
    openList(c.button);
    const int item = c.locked.front();
    // The egg layer that the tapped item would change: pictures and decorations each have their
    // own.
    const std::string target = c.button == 3 ? "tuan_caidan" : "zhuangshi_caidan";
    const std::string before = onEgg(target)->getFileName();

    tapCell(item);
    // Longer than the 0.5 s flight, so an item applied by mistake would have landed before the
    // layer is checked.
    seconds(0.6f);
    EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
    EXPECT_TRUE((GameData::getInstance()->*c.flags)[item]);
    EXPECT_EQ(onEgg(target)->getFileName(), before);
    // One video: every badge of the list goes.
    for (int k : c.locked) EXPECT_FALSE(badged(k)) << "item " << k;
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());

    // The second tap applies it.
    tapCell(item);
    seconds(0.6f);
    EXPECT_NE(onEgg(target)->getFileName(), before);
    // Still one request in total: the item is unlocked now, so the second tap asks for no further
    // video.
    EXPECT_EQ(host->count("showCBRewardJNI"), 1u);
}

TEST_P(EggLocksTest, WithSeveralVideosOnlyTheTappedBadgeGoes) {
    const LockCase c = GetParam();
    ADManager::_isRewardCacheDone = true;
    ADManager::rewardCount = 3;
    ASSERT_NE(open(), nullptr);
    openList(c.button);
    const int item = c.locked.back();
    tapCell(item);
    EXPECT_FALSE(badged(item));
    // Stops short of the last entry, which is the tapped item. For the pictures this leaves item
    // 5, for the decorations items 2, 5 and 8.
    for (size_t i = 0; i + 1 < c.locked.size(); ++i)
        EXPECT_TRUE(badged(c.locked[i])) << "item " << c.locked[i];
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), c.locked.size() - 1);
    EXPECT_TRUE((GameData::getInstance()->*c.flags)[item]);
}

INSTANTIATE_TEST_SUITE_P(Lists, EggLocksTest,
                         ::testing::Values(LockCase{3, {5, 11}, &GameData::eggTuanADVector},
                                           LockCase{4, {2, 5, 8, 11}, &GameData::eggZhuangshiADVector}),
                         [](const ::testing::TestParamInfo<LockCase>& info) {
                             return info.param.button == 3 ? std::string("Pictures")
                                                           : std::string("Decorations");
                         });

TEST_F(EggListsTest, UnlockedListsAndOtherRoomsGetNoBadgesFromTheVideo) {
    ASSERT_NE(open(), nullptr);
    openList(1);
    ADManager::cacheRewardDone(true, 1);
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());
    // Opened after the report, so this covers badges added while a list is built, where the colour
    // list covered those added to an open one.
    openList(2);
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());

    // Gone from the stage, the room adds nothing to a picture list left in the game state.
    openList(3);
    // The video is already ready, so this list came with badges. They are taken off and the vector
    // emptied, so that one added after the room has gone would show up as a new entry.
    for (const auto& badge : GameData::getInstance()->rewardIconVector) badge->removeFromParent();
    GameData::getInstance()->rewardIconVector.clear();
    GameScene::setLoading(GameScene::gameScene, HOUSE_SELECT, 0);
    seconds(0.5f);
    ADManager::cacheRewardDone(true, 1);
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());
}

}  // namespace

// A second finger on another button a tick after the first, before the first list starts sliding
// back: both are taken, and the sub-panel still comes to rest at (0, 0), not above it.
TEST_F(EggListsTest, TwoButtonsTouchedATickApartLeaveTheSubPanelInPlace) {
    ASSERT_NE(open(), nullptr);
    Node* subPanel = room->getToolPanel()->getChildByName("zigongjukuang");
    // The panel has to start away from its resting place, or the last check would pass without any
    // slide.
    ASSERT_NE(subPanel->getPosition(), Vec2(0, 0));
    const gametest::Finger second{1};
    finger.down(gametest::centreOf(categoryButton(2)));
    ticks(1);
    // Goes down before the first finger lifts, so the two touches overlap.
    second.down(gametest::centreOf(categoryButton(3)));
    ticks(1);
    finger.up(gametest::centreOf(categoryButton(2)));
    second.up(gametest::centreOf(categoryButton(3)));
    // The later button decides the list; a pattern list here would mean that the second touch was
    // swallowed.
    ASSERT_EQ(DropMediator::_curListType, MakeEgg::LIST_PICTURE);
    seconds(1.1f);
    EXPECT_EQ(subPanel->getPosition(), Vec2(0, 0));
}
