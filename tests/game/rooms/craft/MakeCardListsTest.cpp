// The card room's lists: category buttons, the flight of an item onto the card, one list at a
// time, the pens, and the reward badges of the title and picture lists.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/framework/GameOther.h"
#include "game/rooms/craft/MakeCardTest.h"

namespace cardtest {
namespace {

using engine::Vec2;

// Each test starts with the room open and no list chosen. The helpers read the scene and the
// host's call log afresh at each call, so a test can act, ask, act and ask again.
class MakeCardListsTest : public MakeCardTest {
protected:
    void SetUp() override {
        MakeCardTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // room without checking it again.
        ASSERT_NE(open(), nullptr);
    }
    // Counts the badges instead of looking for one, so that a badge put on twice shows up as 2.
    size_t badges(int index) const {
        const auto& children = item(index)->getChildren();
        return static_cast<size_t>(std::count_if(children.begin(), children.end(), [](const auto& c) {
            return c->getTag() == MakeCard::kTagBadge;
        }));
    }
    // The indices come out in ascending order, so they compare directly with a literal list such
    // as {5, 11}.
    std::vector<int> badged() const {
        std::vector<int> out;
        for (int i = 0; i < MakeCard::kItems; ++i)
            if (hasBadge(i)) out.push_back(i);
        return out;
    }
    size_t hostCalls(const std::string& method) const {
        const std::vector<std::string> calls = hostMethods();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), method));
    }
};

// One row per card list. The icon is a printf pattern whose %d takes the item's number counted
// from 1, which is why the picture of item 2 carries a 3.
struct CardList {
    int type;
    const char* icon;
    const char* target;
    const char* picture;  // of item 2
};

class MakeCardEachListTest : public MakeCardListsTest, public testing::WithParamInterface<CardList> {};

// Follows one list through its whole cycle: the button opens it, the icons and colours are checked
// at rest, then item 2 is tapped and checked before, at and after its landing.
TEST_P(MakeCardEachListTest, ItsButtonOpensTwelveItemsAndATappedItemFliesOntoTheCard) {
    const CardList& c = GetParam();
    openCategory(c.type);
    ListMediator* shown = list(room->getListArea());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(DropMediator::_curListType, c.type);
    ASSERT_EQ(shown->getIconVector().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        char name[64];
        // Item 0 of the colour list gives _yanse1_card.png and item 11 gives _yanse12_card.png.
        std::snprintf(name, sizeof name, c.icon, i + 1);
        EXPECT_EQ(shown->getIconVector()[i]->getFileName(), name);
    }
    EXPECT_EQ(subBar()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(subBar()->isVisible());
    // Gray marks the open category and white the other four. The loop includes button 4, which
    // opens the pad and so has to stay white for all these lists.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(categoryButton(i)->getColor(),
                  i == c.type ? engine::Color3B::gray() : engine::Color3B::white());
    EXPECT_TRUE(shown->getTableView()->isMoveEnabled());

    engine::Node* flights = room->getFlightLayer();
    ASSERT_NE(flights, nullptr);
    tapNode(itemPicture(2));
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 1u);
    // The card must still show its old picture while the flight layer holds the item: the change
    // belongs to the landing, not to the tap.
    EXPECT_EQ(flights->getChildrenCount(), 1u);  // the item on its way
    EXPECT_FALSE(showsFile(card(c.target), c.picture));
    seconds(0.6f);
    EXPECT_TRUE(showsFile(card(c.target), c.picture));
    EXPECT_EQ(flights->getChildrenCount(), 0u);
    seconds(0.5f);  // the icon's gray has eased back
    EXPECT_EQ(itemPicture(2)->getColor(), engine::Color3B::white());
}

INSTANTIATE_TEST_SUITE_P(Lists, MakeCardEachListTest,
                         testing::Values(CardList{0, "_yanse%d_card.png", "yanse_card", "yanse3_card.png"},
                                         CardList{1, "_huawen%d_card.png", "huawen_card", "huawen3_card.png"},
                                         CardList{2, "_biaoti%d_card.png", "biaoti_card", "biaoti3_card.png"},
                                         CardList{3, "_tuan%d_card.png", "tuan_card", "tuan3_card.png"}),
                         [](const testing::TestParamInfo<CardList>& info) {
                             // The target doubles as the test's name suffix, so it must be unique
                             // among the rows and hold only letters, digits and underscores.
                             return std::string(info.param.target);
                         });

// An item still on its way when the signature pad opens goes under the pad and its dimmer, and
// flies in window points as the room lays it out, on a tall window too.
class MakeCardFlightTest : public MakeCardTest {};

TEST_F(MakeCardFlightTest, AnItemOnItsWayGoesUnderThePadThatOpens) {
    setWindow(1080, 1920);
    ASSERT_NE(open(), nullptr);
    openCategory(0);
    engine::Sprite* icon = itemPicture(2);
    // A position is in its parent's space, so both ends of the flight are turned into window
    // points before they are compared.
    const Vec2 from = icon->getParent()->convertToWorldSpace(icon->getPosition());
    engine::Node* target = card("yanse_card");
    const Vec2 to = target->getParent()->convertToWorldSpace(target->getPosition());
    tapNode(icon);
    engine::Node* flights = room->getFlightLayer();
    ASSERT_EQ(flights->getChildrenCount(), 1u);
    engine::Node* flyer = flights->getChildren()[0];
    // Looks up the flyer's parent at each call, so it needs the flyer to be on stage.
    auto world = [&] { return flyer->getParent()->convertToWorldSpace(flyer->getPosition()); };
    const Vec2 start = world();  // on the icon, as the tap left it
    // The tap itself takes some frames, so the flyer may already have moved a little; dx and dy
    // together may come to just under 40 points.
    EXPECT_LT(std::fabs(start.x - from.x) + std::fabs(start.y - from.y), 40);
    ticks(14);  // on its way, in window points: on the straight line to the card, growing
    const Vec2 along = world() - start, whole = to - start;
    const float length = std::sqrt(whole.x * whole.x + whole.y * whole.y);
    // The cross product divided by the path's length is the distance from the straight line. With
    // whole (0, 100) and along (3, 50) it is 300 / 100 = 3, which would fail the limit of 2.
    EXPECT_NEAR((along.x * whole.y - along.y * whole.x) / length, 0, 2) << "off the line";
    // The share of the way covered, measured on y alone: after 14 ticks it must lie between 0.3
    // and 0.7.
    EXPECT_GT(along.y / whole.y, 0.3);
    EXPECT_LT(along.y / whole.y, 0.7);
    // The matrix's a is the horizontal scale in the window. It includes the window's own scale, so
    // the bounds are multiplied by that too.
    EXPECT_GT(flyer->getNodeToWorldTransform().a, 0.2 * GameOther::getWindowSmallScale());
    EXPECT_LT(flyer->getNodeToWorldTransform().a, 0.8 * GameOther::getWindowSmallScale());

    tapNode(categoryButton(4));  // the pad, with the item still flying
    ASSERT_EQ(flights->getChildrenCount(), 1u);
    std::vector<engine::Node*> order;
    // Walks the scene depth first, each parent before its children and siblings in list order. A
    // later place in the result is taken as lying further on top.
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        order.push_back(node);
        for (const auto& child : node->getChildren()) visit(child);
    };
    visit(engine::Director::getInstance()->getRunningScene());
    // A node that is not in the scene gets order.size(), a place after all the others.
    auto at = [&](const engine::Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    engine::Node* dimmer = room->getSignaturePart()->getChildByName("noclick");
    ASSERT_TRUE(dimmer->isVeil());
    EXPECT_LT(at(flyer), at(dimmer));
    EXPECT_LT(at(flyer), at(pad()));
    EXPECT_GT(at(flyer), at(room->getListArea()));  // over the list it rose from
    // The pen list still lies over the pad.
    EXPECT_GT(at(room->getPenListArea()), at(pad()));
    // It lands on the card's picture, at the card's scale (last seen a tick's step before).
    engine::RefPtr<engine::Node> held(flyer);
    Vec2 last = world();
    float lastScale = 0;
    // The flyer loses its parent when it lands, and world() needs that parent. So place and scale
    // are read before each tick, and the loop ends with the values from one step before landing.
    // The 40 ticks bound the wait.
    for (int i = 0; i < 40 && flyer->getParent(); ++i) {
        last = world();
        lastScale = flyer->getNodeToWorldTransform().a;
        ticks(1);
    }
    // The last step may still be short of the target by a twentieth of the path, for example 50
    // points on a path of 1000.
    EXPECT_LT(std::hypot(last.x - to.x, last.y - to.y), length / 20);
    // lastScale starts at 0, so this also fails if the loop never ran.
    EXPECT_NEAR(lastScale, GameOther::getWindowSmallScale(), 0.1);
    EXPECT_TRUE(showsFile(target, "yanse3_card.png"));
    EXPECT_EQ(flights->getChildrenCount(), 0u);
}

TEST_F(MakeCardListsTest, OneListAtATimeAcrossTheCardListsAndThePens) {
    openCategory(0);
    // Kept only to compare addresses after the next list opens; it is not used as an object again.
    ListMediator* colours = list(room->getListArea());
    openCategory(1);
    EXPECT_NE(list(room->getListArea()), colours);
    EXPECT_EQ(room->getListArea()->getChildren().size(), 1u);

    // The pens have a list area of their own. Opening them must empty the card lists' area, and
    // the sub-bar parks 700 points down.
    openCategory(4);
    EXPECT_EQ(list(room->getListArea()), nullptr);
    EXPECT_NE(list(room->getPenListArea()), nullptr);
    EXPECT_EQ(subBar()->getPosition(), Vec2(0, -700));

    tapNode(padButton("baocun_qianming"));
    seconds(1.2f);
    EXPECT_EQ(list(room->getPenListArea()), nullptr);
    openCategory(2);
    EXPECT_NE(list(room->getListArea()), nullptr);
    EXPECT_EQ(list(room->getPenListArea()), nullptr);
}

// The same tap on button 1 is made twice, during the slide and after it. That the second one works
// shows that the movement blocked the first, not the button.
TEST_F(MakeCardListsTest, TouchesWhileAListSlidesInAreSwallowed) {
    tapNode(categoryButton(0));
    seconds(0.1f);
    ASSERT_TRUE(room->judgeListMove());
    tapNode(categoryButton(1));
    EXPECT_EQ(DropMediator::_curListType, 0);
    seconds(0.6f);
    EXPECT_FALSE(room->judgeListMove());
    tapNode(categoryButton(1));
    EXPECT_EQ(DropMediator::_curListType, 1);
}

// A second finger on another button a tick after the first, before the first list starts sliding
// back: both are taken, and the sub-bar comes to rest where the second button sends it.
struct TwoButtons {
    // The two category buttons in the order they are touched, and where the sub-bar must rest: y 0
    // for a card list, y -700 for the pad.
    int first, second;
    Vec2 rest;
    const char* name;
};

class MakeCardTwoButtonsTest : public MakeCardListsTest, public testing::WithParamInterface<TwoButtons> {};

TEST_P(MakeCardTwoButtonsTest, TouchedATickApartTheSubBarEndsWhereTheSecondSendsIt) {
    const TwoButtons c = GetParam();
    // Brings the room to a used state with no list open and the sub-bar parked at -700, so the
    // first button has to set the bar moving before the second one decides where it goes.
    openCategory(1);
    openCategory(4);  // the pad sends the bar home; saving closes the pad
    tapNode(padButton("baocun_qianming"));
    seconds(1.2f);
    ASSERT_EQ(subBar()->getPosition(), Vec2(0, -700));
    const gametest::Finger second{1};
    finger.down(gametest::centreOf(categoryButton(c.first)));
    ticks(1);
    // The first finger is still down here, so the two touches overlap; both lift only after the
    // second has had a tick.
    second.down(gametest::centreOf(categoryButton(c.second)));
    ticks(1);
    finger.up(gametest::centreOf(categoryButton(c.first)));
    second.up(gametest::centreOf(categoryButton(c.second)));
    // Checked before the long wait, to make sure the second touch was really taken and the final
    // position is its doing.
    ASSERT_EQ(DropMediator::_curListType, c.second);
    seconds(1.5f);
    EXPECT_EQ(subBar()->getPosition(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MakeCardTwoButtonsTest,
                         testing::Values(TwoButtons{0, 1, Vec2(0, 0), "TwoLists"},
                                         TwoButtons{0, 4, Vec2(0, -700), "AListThenThePad"}),
                         [](const testing::TestParamInfo<TwoButtons>& info) { return std::string(info.param.name); });

TEST_F(MakeCardListsTest, TheFirstPenTappedIsTheHomeAndAnotherPenLowersItAgain) {
    openCategory(4);
    engine::Sprite* first = itemPicture(1);
    engine::Sprite* second = itemPicture(3);
    // Pen 1 is measured before any tap, while pen 0 is the raised one, so this is a resting
    // position. It serves for pen 3 as well, since each picture is placed within its own cell.
    const Vec2 home = first->getPosition();

    tapNode(first);
    EXPECT_EQ(room->getPenColourIndex(), 1);
    EXPECT_EQ(room->getFocusedPen(), first);
    EXPECT_EQ(first->getPosition(), Vec2(home.x, home.y + 10));
    EXPECT_FLOAT_EQ(first->getScale(), 1.2f);
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 1u);

    tapNode(second);
    EXPECT_EQ(room->getPenColourIndex(), 3);
    EXPECT_EQ(room->getFocusedPen(), second);
    // Lowering must restore both place and scale exactly, or a pen would creep upwards with each
    // change.
    EXPECT_EQ(first->getPosition(), home);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    EXPECT_EQ(second->getPosition(), Vec2(home.x, home.y + 10));
    EXPECT_FLOAT_EQ(second->getScale(), 1.2f);
}

// What is shown raised is the pen that writes: on the first pad, and on a pad opened again after
// a save and another list.
TEST_F(MakeCardListsTest, ThePenThatWritesIsShownRaisedWheneverThePadOpens) {
    openCategory(4);
    const Vec2 home = itemPicture(1)->getPosition();
    // Checks the stored index, the focused sprite and the look of every pen together, so a second
    // raised pen or a focus on the wrong sprite fails too.
    const auto expectRaised = [&](int pen) {
        EXPECT_EQ(room->getPenColourIndex(), pen);
        EXPECT_EQ(room->getFocusedPen(), itemPicture(pen));
        for (int i = 0; i < MakeCard::kItems; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(itemPicture(i)->getPosition(), i == pen ? Vec2(home.x, home.y + 10) : home);
            EXPECT_FLOAT_EQ(itemPicture(i)->getScale(), i == pen ? 1.2f : 1.0f);
        }
    };
    expectRaised(0);
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 0u);

    click(5);
    expectRaised(5);
    tapNode(padButton("baocun_qianming"));
    seconds(1.2f);
    // Opening another list in between means the pens are shown anew, so the raised pen has to
    // follow from the remembered index 5.
    openCategory(2);
    // Clears the sounds of the earlier taps, so the count below covers the reopening alone.
    audio->clearCalls();
    openCategory(4);
    expectRaised(5);
    EXPECT_EQ(audioCount("playEffect", "liftbutton.mp3"), 0u) << "no tap, no lift sound";
    click(7);
    expectRaised(7);
}

// A list and the zero-based items in it that start locked; {5, 11} are the sixth and the twelfth.
struct Badges {
    int type;
    std::vector<int> locked;
};

class MakeCardBadgeTest : public MakeCardListsTest, public testing::WithParamInterface<Badges> {};

TEST_P(MakeCardBadgeTest, ARewardedVideoBadgesTheLockedItemsOnly) {
    const Badges& c = GetParam();
    openCategory(c.type);
    EXPECT_TRUE(badged().empty()) << "no video ready";

    ADManager::_isRewardCacheDone = true;
    // The flag is set directly, without telling the open list. Going through another list has this
    // one built again with the flag on; list 0 goes through 1, the others through 0.
    openCategory(c.type == 0 ? 1 : 0);
    openCategory(c.type);
    EXPECT_EQ(badged(), c.locked);
    // The reward vector must match the badges shown, so it is empty for the two lists without
    // locked items.
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), c.locked.size());
}

INSTANTIATE_TEST_SUITE_P(Lists, MakeCardBadgeTest,
                         testing::Values(Badges{0, {}}, Badges{1, {}}, Badges{2, {5, 11}},
                                         Badges{3, {2, 5, 8, 11}}),
                         [](const testing::TestParamInfo<Badges>& info) {
                             return "type" + std::to_string(info.param.type);
                         });

// The single video is spent by the tap, so item 11 loses its badge although it stays locked.
TEST_F(MakeCardListsTest, WithOneVideoATapOnABadgeUnlocksTheItemAndDropsEveryBadge) {
    ADManager::_isRewardCacheDone = true;
    ADManager::rewardCount = 1;
    openCategory(2);
    ASSERT_EQ(badged(), (std::vector<int>{5, 11}));

    click(5);
    EXPECT_TRUE(badged().empty());
    EXPECT_TRUE(GameData::getInstance()->rewardIconVector.empty());
    EXPECT_TRUE(GameData::getInstance()->cardBiaotiADVector[5]);
    EXPECT_FALSE(GameData::getInstance()->cardBiaotiADVector[11]);
    EXPECT_EQ(hostCalls("showCBRewardJNI"), 1u);
    EXPECT_TRUE(showsFile(card("biaoti_card"), "kongbai_biaoti_card.png")) << "the tap only unlocks";

    // Now unlocked, the same item goes onto the card like any other, as biaoti6 for index 5.
    click(5);
    EXPECT_TRUE(showsFile(card("biaoti_card"), "biaoti6_card.png"));
    // Building the list again shows that the unlock belongs to the item: 11 gets its badge back
    // and 5 does not.
    openCategory(0);
    openCategory(2);
    EXPECT_EQ(badged(), (std::vector<int>{11}));
}

// The counterpart with a video left over: of the badges on 2, 5, 8 and 11 only the tapped one
// goes, and the remaining three can still be used.
TEST_F(MakeCardListsTest, WithTwoVideosATapOnABadgeDropsThatBadgeOnly) {
    ADManager::_isRewardCacheDone = true;
    ADManager::rewardCount = 2;
    openCategory(3);
    click(2);
    EXPECT_EQ(badged(), (std::vector<int>{5, 8, 11}));
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), 3u);
    EXPECT_TRUE(GameData::getInstance()->cardTuanADVector[2]);
    EXPECT_EQ(hostCalls("showCBRewardJNI"), 1u);
    EXPECT_TRUE(showsFile(card("tuan_card"), "kongbai_tuan_card.png"));
}

TEST_F(MakeCardListsTest, AVideoReportedLaterBadgesTheOpenListOnce) {
    // Unlocked beforehand, so item 5 must be passed over when the report badges the open list.
    GameData::getInstance()->cardTuanADVector[5] = true;
    openCategory(3);
    ADManager::cacheRewardDone(true, 2);
    EXPECT_EQ(badged(), (std::vector<int>{2, 8, 11}));
    ADManager::cacheRewardDone(true, 2);
    // badged() only tells whether a badge is there, so the repeated report is checked by counting
    // on each item.
    for (int k : {2, 8, 11}) EXPECT_EQ(badges(k), 1u) << k;
    EXPECT_EQ(GameData::getInstance()->rewardIconVector.size(), 3u);
    // The badge sits on the item's picture, above it.
    engine::Node* badge = item(2)->getChildByTag(MakeCard::kTagBadge);
    EXPECT_EQ(badge->getPosition(), itemPicture(2)->getPosition());
    EXPECT_EQ(badge->getLocalZOrder(), 4);
}

// Reports a video in three states: no list, a list without locked items, and the pens. The report
// must cope with each and add no badge.
TEST_F(MakeCardListsTest, AVideoReportedWithoutATitleOrPictureListOpenBadgesNothing) {
    ADManager::cacheRewardDone(true, 2);  // no list at all yet
    openCategory(0);
    ADManager::cacheRewardDone(true, 2);
    EXPECT_TRUE(badged().empty());
    openCategory(4);
    ADManager::cacheRewardDone(true, 2);
    EXPECT_TRUE(badged().empty());
}

}  // namespace
}  // namespace cardtest
