/*
 * Exercises a scrolling list of picture icons from the outside: cell sizes, programmed slides, the
 * choice between click, scroll and drag-out, the press mark with its restore, icon layout, and
 * reference counts. The fixture puts a recording room into the scene, builds icons from fake
 * pictures of known size and hangs a list in the room. A simulated finger or a direct call then
 * drives the list, ticks or seconds let its actions run, and the test reads the outcome from the
 * room's log and the list's offset. Pressed frames and reward badges are kept outside the list, in
 * shared containers, so the tests that touch them also check or clear those.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/framework/ButtonMediator.h"
#include "game/framework/GameListIconMediator.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListMediator.h"
#include "game/state/GameData.h"

using namespace engine;
using gametest::FakePictures;
using gametest::Finger;

namespace {

// Stands in for a game room and turns the callbacks into short strings, so that one vector
// comparison checks which of them came, for which index and in what order.
class ListRoom : public ButtonMediator {
public:
    static RefPtr<ListRoom> create() { return makeRef<ListRoom>(); }
    void onListClick(Sprite* icon, int index) override { log.push_back("click " + std::to_string(index)), last = icon; }
    // Returning true accepts the press; the drag-out cases run with this answer.
    bool onTouchListBegan(Sprite*, Touch*, int index) override {
        log.push_back("press " + std::to_string(index));
        return true;
    }
    void onBeginTouch(Sprite*, Touch*, int index) override { log.push_back("out " + std::to_string(index)); }
    // Moves are counted instead of logged, so the exact log comparisons do not depend on how many
    // move events arrive.
    void onMoveTouch(Touch*, Sprite*, int) override { ++outMoves; }
    void onEndTouch(Touch*, Sprite*, int index) override { log.push_back("in " + std::to_string(index)); }
    std::vector<std::string> log;
    // Only compared by address, so it holds no reference to the sprite.
    Sprite* last = nullptr;
    int outMoves = 0;
};

class ListMediatorTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writeAsset("readme.txt", "");
        pictures.add("narrow.png", 40, 40);    // an item 60 wide
        pictures.add("wide.png", 120, 40);     // an item 140 wide
        pictures.add("tall.png", 120, 130);    // an item 160 high
        pictures.add("getfree.png", 30, 30);
        pictures.add("ban.png", 50, 20);
        pictures.add("2ban_dressup.png", 60, 16);
        room = ListRoom::create();
        scene->addChild(room);
    }
    // The raw pointer comes with the creator's reference. An icon given to a list loses that
    // reference when the list leaves the stage; an icon that never enters a list has to be
    // released by the test itself.
    GameListIconMediator* item(int index, const std::string& file, const std::string& overlay = {},
                               const std::string& background = {}, const std::string& caption = {}) {
        RefPtr<Sprite> source = Sprite::create(file);
        source->setName(file);
        GameListIconMediator* icon = GameListIconMediator::initSprite(index, source, overlay, background, caption);
        icon->setparentNode(room);
        return icon;
    }
    // Icon indices are the positions in files, so the numbers in the room's log are cell indices
    // too. The list is left at its default position, which lets the tests give touch points in
    // list coordinates as long as the offset is 0.
    RefPtr<ListMediator> list(const std::vector<std::string>& files, bool vertical, Size size, bool dragOut = false) {
        std::vector<ListIconMediator*> icons;
        for (size_t i = 0; i < files.size(); ++i) icons.push_back(item(static_cast<int>(i), files[i]));
        auto l = ListMediator::create();
        l->setListView(icons, vertical, size, dragOut);
        room->addChild(l);
        return l;
    }
    FakePictures pictures;
    RefPtr<ListRoom> room;
    Finger finger;
};

// A plain item is its picture plus 20 in width and 30 in height. A cell takes the list's full size
// across the scroll direction and the larger of the item and 100 along it: narrow.png gives 60,
// raised to 100, in a row, and 70, raised to 100, in a column.
TEST_F(ListMediatorTest, CellSizesFollowTheItemsWithAHundredPointFloor) {
    auto row = list({"narrow.png", "wide.png"}, false, {300, 120});
    EXPECT_EQ(row->getIconVector()[0]->getContentSize(), Size(60, 70));
    EXPECT_EQ(row->getIconSize(0), Size(100, 120));
    EXPECT_EQ(row->getIconSize(1), Size(140, 120));
    auto column = list({"narrow.png", "tall.png"}, true, {200, 300});
    EXPECT_EQ(column->getIconSize(0), Size(200, 100));
    EXPECT_EQ(column->getIconSize(1), Size(200, 160));
    // The item sits centred in its cell.
    TableViewCell* cell = row->getTableView()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(row->getIconVector()[1]->getParent(), cell);
    EXPECT_EQ(row->getIconVector()[1]->getPosition(), Vec2(70, 60));
}

TEST_F(ListMediatorTest, SlidesEndWhereTheyShould) {
    auto row = list({"wide.png", "wide.png", "wide.png", "wide.png"}, false, {300, 120});
    const Vec2 min = row->getListMinContentOffset();
    // Four cells of 140 make 560, so the row can move 260 to the left before its right end meets
    // the edge of the 300 wide view.
    EXPECT_EQ(min, Vec2(300 - 560, 0));
    EXPECT_EQ(row->getListMaxContentOffset(), Vec2(0, 0));
    row->runSlideEnd({-50, 0});
    ticks(1);
    EXPECT_EQ(row->getTableView()->getContentOffset(), min);  // a row ignores the offset

    // The column holds 3 * 160 = 480 in a view 300 high, so -100 lies within its travel of 180.
    // Unlike the row it takes the given offset at once, which is why this is checked before any
    // tick, and then it ends at 0.
    auto column = list({"tall.png", "tall.png", "tall.png"}, true, {200, 300});
    column->runSlideEnd({0, -100});
    EXPECT_EQ(column->getTableView()->getContentOffset(), Vec2(0, -100));
    ticks(1);
    EXPECT_EQ(column->getTableView()->getContentOffset(), Vec2(0, 0));

    // Each of these two calls first jumps to the opposite end and then slides: this one from 0 to
    // the minimum, runStartSlideEnd from the minimum back to 0 in the given time. The checks
    // without a tick in between pin down the jump.
    row->runEndSlideStart();
    EXPECT_EQ(row->getTableView()->getContentOffset(), Vec2(0, 0));
    seconds(0.5f);
    EXPECT_EQ(row->getTableView()->getContentOffset(), min);
    row->runStartSlideEnd(1.0f);
    EXPECT_EQ(row->getTableView()->getContentOffset(), min);
    seconds(1.0f);
    EXPECT_EQ(row->getTableView()->getContentOffset(), Vec2(0, 0));
}

TEST_F(ListMediatorTest, SlidingOnlyWhileTheItemsMove) {
    auto row = list({"wide.png", "wide.png", "wide.png", "wide.png"}, false, {300, 120});
    EXPECT_FALSE(ListMediator::isSliding(row));
    row->runStartSlideEnd(1.0f);
    EXPECT_TRUE(ListMediator::isSliding(row));
    // A little longer than the one second slide, so that the action has surely finished.
    seconds(1.1f);
    EXPECT_FALSE(ListMediator::isSliding(row));
    // What a room finds at the list's place may be nothing or not a list.
    EXPECT_FALSE(ListMediator::isSliding(nullptr));
    EXPECT_FALSE(ListMediator::isSliding(Node::create()));
}

// The finger strays by only 2 and 1 points. The list is made without drag-out, so no press entry
// precedes the click, and the room is handed the item's picture, not the icon around it.
TEST_F(ListMediatorTest, ATouchThatDoesNotScrollIsAClick) {
    auto row = list({"narrow.png", "wide.png", "wide.png", "wide.png"}, false, {300, 120});
    finger.down({170, 60});  // cell 1 (100..240)
    finger.up({172, 61});
    EXPECT_EQ(room->log, (std::vector<std::string>{"click 1"}));
    EXPECT_EQ(room->last, row->getIconVector()[1]->getItemPicture());
}

// The finger goes down in cell 1 (140..280) and is lifted at x = 50, over cell 0. The click still
// belongs to the cell that was pressed.
TEST_F(ListMediatorTest, WithMovesDisabledTheListStaysButClicksStillCount) {
    auto row = list({"wide.png", "wide.png", "wide.png", "wide.png"}, false, {300, 120});
    row->getTableView()->setMoveEnabled(false);
    finger.down({200, 60});
    for (float x = 190; x >= 50; x -= 10) finger.move({x, 60});
    finger.up({50, 60});
    // Leaves time for any late movement to show before the offset is checked.
    seconds(0.5f);
    EXPECT_EQ(row->getTableView()->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(room->log, (std::vector<std::string>{"click 1"}));

    // The same 150 point drag as the counterpart: now the row follows by more than 100 and the
    // touch no longer counts as a click.
    row->getTableView()->setMoveEnabled(true);
    room->log.clear();
    finger.down({200, 60});
    for (float x = 190; x >= 50; x -= 10) finger.move({x, 60});
    finger.up({50, 60});
    EXPECT_LT(row->getTableView()->getContentOffset().x, -100);
    EXPECT_TRUE(room->log.empty());
}

// Pins both limits of the gesture from each side: 11 up starts it and 10 does not, 49 across still
// allows it and 50 does not. With drag-out on, the press is reported first, and a click closes all
// three cases, even the one that moves 50 across.
TEST_F(ListMediatorTest, DragOutOfARowStartsWithAPullUpwards) {
    struct Case {
        const char* name;
        // An offset from the start point, not a position on the stage.
        Vec2 to;
        bool dragOut;
    };
    const Case cases[] = {
        {"11 up, 49 across", {49, 11}, true},
        {"10 up is not enough", {0, 10}, false},
        {"50 across scrolls instead", {-50, 11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room->log.clear();
        auto row = list({"wide.png", "wide.png", "wide.png", "wide.png"}, false, {300, 120}, true);
        const Vec2 start(170, 40);
        finger.down(start);
        EXPECT_EQ(room->log, (std::vector<std::string>{"press 1"}));
        finger.move(start + c.to);
        Sprite* picture = row->getIconVector()[1]->getItemPicture();
        // While an item is dragged out its picture in the list is hidden; otherwise it stays
        // visible.
        EXPECT_EQ(!picture->isVisible(), c.dragOut);
        finger.up(start + c.to);
        const std::vector<std::string> expected =
            c.dragOut ? std::vector<std::string>{"press 1", "out 1", "in 1", "click 1"}
                      : std::vector<std::string>{"press 1", "click 1"};
        EXPECT_EQ(room->log, expected);
        seconds(1.0f);  // a scrolled list may take the cell out of view and back, pausing the restore
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->getLocalZOrder(), GameListIconMediator::kRestoredZ);
        EXPECT_TRUE(GameOther::listSpriteFrameMap.empty());
        // The next case builds a new list in the same room, so this one must go or it would lie
        // under the same touches.
        row->removeFromParent();
    }
}

// A press raises the picture's z order and files an entry for it in the shared frame map; the
// restore animates the scale, then puts back z order, scale and frame and removes the entry.
TEST_F(ListMediatorTest, PressMarksThePictureAndTheRestoreGivesBackItsFrame) {
    auto row = list({"wide.png", "narrow.png"}, false, {300, 120});
    // The cast holds because the fixture's item() builds every icon as a GameListIconMediator.
    auto* icon = static_cast<GameListIconMediator*>(row->getIconVector()[0]);
    Sprite* picture = icon->getItemPicture();
    SpriteFrame* frame = picture->getSpriteFrame();
    Touch touch;
    EXPECT_TRUE(icon->onPress(&touch));
    EXPECT_EQ(picture->getLocalZOrder(), GameListIconMediator::kPressedZ);
    ASSERT_EQ(GameOther::listSpriteFrameMap.count(picture), 1u);
    EXPECT_FALSE(icon->onPress(&touch));  // already pressed
    // Swaps in the 40 x 40 frame of the other item, so that the 120 x 40 size checked below can
    // only come from a real restore.
    picture->setSpriteFrame(row->getIconVector()[1]->getItemPicture()->getSpriteFrame());
    icon->setSpriteRecoverTexture(picture);
    ticks(6);
    EXPECT_NEAR(picture->getScale(), 0.9f, 0.05f);
    seconds(0.2f);
    EXPECT_EQ(picture->getLocalZOrder(), GameListIconMediator::kRestoredZ);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(picture->getSpriteFrame()->getTexture(), frame->getTexture());
    EXPECT_EQ(picture->getContentSize(), Size(120, 40));
    EXPECT_EQ(GameOther::listSpriteFrameMap.count(picture), 0u);
    // Already restored: nothing more.
    icon->setSpriteRecoverTexture(picture);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);
}

TEST_F(ListMediatorTest, ItemLayoutWithBadgeBackgroundAndCaption) {
    // The vector belongs to a singleton and may hold badges from earlier items; cleared, its size
    // counts this item's badge alone.
    GameData::getInstance()->rewardIconVector.clear();
    GameListIconMediator* badged = item(0, "wide.png", "getfree.png");
    Sprite* badge = badged->getChildByTag<Sprite>(ListIconMediator::kTagFreeBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getLocalZOrder(), 4);
    EXPECT_EQ(badge->getName(), "getfree.png");
    EXPECT_EQ(badge->getPosition(), badged->getItemPicture()->getPosition());
    EXPECT_FLOAT_EQ(badge->getRotation(), 20);
    // Comes to 170 x 70: a badge widens the item from the plain 140 but leaves its height as it
    // was.
    EXPECT_EQ(badged->getContentSize(), Size(120 * 0.5f + 80 + 30, 40 + 30));
    ASSERT_EQ(GameData::getInstance()->rewardIconVector.size(), 1u);
    EXPECT_EQ(GameData::getInstance()->rewardIconVector[0].get(), badge);

    GameListIconMediator* dressed = item(1, "wide.png", {}, "ban.png", "2ban_dressup.png");
    // g = trunc(2 * 20 / 5) = 8: the caption sits under the picture, the item grows by g.
    Node* caption = dressed->getChildByName("2ban_dressup.png");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getLocalZOrder(), 1);
    // Half the picture's height, 20, plus half of g, 4, puts the caption at y = -24.
    EXPECT_EQ(caption->getPosition(), Vec2(0, -40 * 0.5f - 4));
    EXPECT_EQ(dressed->getChildByName("ban.png")->getLocalZOrder(), 2);
    EXPECT_EQ(dressed->getContentSize(), Size(120, 40 + 30 + 8));

    GameListIconMediator* plain = item(2, "narrow.png");
    // Together the three items fix the drawing order from bottom to top: caption 1, background 2,
    // picture 3, badge 4.
    EXPECT_EQ(plain->getItemPicture()->getLocalZOrder(), 3);
    EXPECT_EQ(plain->getFileName(), "narrow.png");
    EXPECT_EQ(plain->getnum(), 2);
    // None of these icons went into a list, so nothing else gives up the creator's reference.
    for (GameListIconMediator* icon : {badged, dressed, plain}) icon->release();
}

// The badge makes cell 0 170 wide, so x = 70 falls inside it. The room must get the picture
// although the badge is drawn above it at the same position.
TEST_F(ListMediatorTest, ClickReportsThePictureEvenUnderAnOverlay) {
    std::vector<ListIconMediator*> icons{item(0, "wide.png", "getfree.png"), item(1, "wide.png")};
    auto l = ListMediator::create();
    l->setListView(icons, false, {300, 120}, false);
    room->addChild(l);
    finger.down({70, 60});
    finger.up({70, 60});
    EXPECT_EQ(room->log, (std::vector<std::string>{"click 0"}));
    EXPECT_EQ(room->last, icons[0]->getItemPicture());
}

TEST_F(ListMediatorTest, LeavingTheStageLetsGoOfTheCreatorsHold) {
    auto row = list({"wide.png"}, false, {300, 120});
    // This extra reference keeps the icon alive, so its count can still be read after the list has
    // let go.
    RefPtr<ListIconMediator> icon = row->getIconVector()[0];
    const int before = icon->referenceCount();
    row->removeFromParent();
    EXPECT_EQ(icon->referenceCount(), before - 1);
    // A second trip on and off the stage must not release again, since that would take away a
    // reference held by somebody else.
    scene->addChild(row);
    row->removeFromParent();
    EXPECT_EQ(icon->referenceCount(), before - 1);  // once only
}

}  // namespace
