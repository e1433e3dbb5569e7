// The show room: the girl rebuilt from the game state, the foreground and the close-up hands
// with the saved nails, dragging and mirroring her, and leaving through the album.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/show/ShowMediator.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

// Fixture shared by the show room tests: open() must run first, since the lookups below go through
// room. They search the scene anew on each call, so after a second open() in the same test they
// reach the new girl, while a Node pointer kept from the earlier room must not be used again.
class ShowRoomTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gametest::useAssetPack();
    }
    // Balances the retain made in capture(), one release per entry. It comes after the base
    // teardown, so the captured pictures stay alive while that runs.
    void TearDown() override {
        GameTest::TearDown();
        for (RenderTarget* t : held) t->release();
    }
    // Builds a new room in place of the running scene and runs one frame before the static pointer
    // is read. Tests that look at starting positions must allow for that frame.
    ShowMediator* open() {
        Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_SHOW, true));
        ticks(1);
        room = ShowMediator::dressupMediatorInstance;
        return room;
    }
    // The local RefPtr gives up its reference on return, so the extra retain is what keeps the
    // picture alive. Tests may therefore pass the raw pointer through several rooms until TearDown
    // releases it.
    RenderTarget* capture(int w, int h) {
        RefPtr<RenderTarget> t = RenderTarget::create(w, h);
        t->retain();
        held.push_back(t.get());
        return t.get();
    }
    Node* player() const { return room->getPlayerNode(); }
    Node* girl() const { return player()->getChildByName("girl_kongbai_dressup"); }
    Sprite* onGirl(const std::string& name) const { return girl()->getChildByName<Sprite>(name); }
    Node* hand(const char* name) const { return room->getHandsPanel()->getChildByName(name); }

    ShowMediator* room = nullptr;
    gametest::Finger finger;
    std::vector<RenderTarget*> held;
};

TEST_F(ShowRoomTest, WithNothingDoneTheGirlKeepsHerOwnFaceAndTheStageComesAlive) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(room->getTag(), GameScene::kTagMediator);
    EXPECT_EQ(audio->backgroundMusic(), "show.mp3");
    EXPECT_EQ(player()->getName(), "grilNode");

    // Plain eyes blink; the face holder keeps its picture; no egg.
    seconds(0.2f);  // the first blink is over
    EXPECT_FALSE(onGirl("eye_dressup_makeup")->isVisible());
    EXPECT_TRUE(onGirl("eye_dressup")->isVisible());
    EXPECT_EQ(onGirl("face_kongbai_dressup")->getChildrenCount(), 0u);
    EXPECT_EQ(onGirl("face_kongbai_dressup")->getFileName(), "face_kongbai_dressup.png");
    EXPECT_EQ(onGirl("caidanweizhi")->getChildrenCount(), 0u);
    EXPECT_EQ(onGirl("eyebiyan")->getNumberOfRunningActions(), 1u);
    bool sawClosed = false;
    // Runs up to 140 frames and stops at the first one where the open eyes are hidden and the
    // closed-eye picture is set. Both must hold in the same frame, so that she never counts as
    // blinking with her eyes still open.
    for (int i = 0; i < 140 && !sawClosed; ++i) {
        ticks(1);
        sawClosed = !onGirl("eye_dressup")->isVisible() && onGirl("eyebiyan")->getFileName() == "biyan3_dressup.png";
    }
    EXPECT_TRUE(sawClosed);

    // The design space: its origin at the window centre, scaled from 768 x 1024.
    Node* root = room->getDesignRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Vec2(384, 512));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* front = dynamic_cast<SkeletonAnimation*>(root->getChildren()[0].get());
    ASSERT_NE(front, nullptr);
    // Half of 768 x 1024, negated: the same distance by which the root was moved to the window
    // centre.
    EXPECT_EQ(front->getPosition(), Vec2(-384, -512));
    ASSERT_NE(front->getCurrent(0), nullptr);
    EXPECT_EQ(front->getCurrent(0)->getAnimationName(), "zhanshichangjingqianjing");
    EXPECT_TRUE(front->getCurrent(0)->isLoop());
}

TEST_F(ShowRoomTest, TheDesignSpaceFollowsTheWindow) {
    // The size has to be set before open(), because the room places its design root while it is
    // being built. Each axis scales on its own: 600 / 768 is about 0.78 and 1200 / 1024 about
    // 1.17, so the picture is stretched and not fitted.
    setWindow(600, 1200);
    open();
    Node* root = room->getDesignRoot();
    EXPECT_EQ(root->getPosition(), Vec2(300, 600));
    EXPECT_FLOAT_EQ(root->getScaleX(), 600.0f / 768);
    EXPECT_FLOAT_EQ(root->getScaleY(), 1200.0f / 1024);
}

TEST_F(ShowRoomTest, TheHandsSlideInFromBelowTheRightOneFirst) {
    open();
    Node* left = hand("quanshou");
    Node* right = hand("quanshou_Copy");
    ASSERT_TRUE(left && right);
    // Read after the single frame that open() runs: the left hand is still waiting at its exact
    // start, while the right one has already moved a little. That is why the left is compared for
    // equality below and the right only by bounds.
    const Vec2 leftStart = left->getPosition(), rightStart = right->getPosition();
    seconds(1.1f);
    // The right hand is home while the left one, 0.5 s later, still slides.
    EXPECT_EQ(right->getNumberOfRunningActions(), 0u);
    EXPECT_GT(left->getNumberOfRunningActions(), 0u);
    // Makes up for the left hand's later start, so both are at rest when their home positions are
    // read.
    seconds(0.5f);
    const Vec2 leftHome = left->getPosition(), rightHome = right->getPosition();
    // The left hand starts 100 points left of its place and lower by the full height of its first
    // child, the hand picture.
    EXPECT_FLOAT_EQ(leftStart.x, leftHome.x - 100);
    EXPECT_FLOAT_EQ(leftStart.y, leftHome.y - left->getChildren()[0]->getContentSize().height);
    // One frame of the right hand's slide has run: it is still right of and below its place.
    EXPECT_GT(rightStart.x, rightHome.x + right->getChildren()[0]->getContentSize().width * 0.9f);
    EXPECT_LT(rightStart.y, rightHome.y - 90);
    EXPECT_EQ(left->getNumberOfRunningActions(), 0u);
}

// Null pictures: the layout's own.
struct OutfitCase {
    // For the hair, -1 means nothing chosen and 0 is a real choice; for the other three, 0 already
    // means nothing chosen. The row of four zeros therefore changes the hair to hair0 and leaves
    // dress, shoes and hat as they were.
    int hair, dress, shoes, hat;
    const char* hairPicture;  // null: the first hair stays
    const char* dressPicture;
    const char* shoesPicture;
    const char* hatPicture;
};

// Reads the picture name from a fresh copy of the layout that no room has dressed, so the expected
// default follows the asset. The name is returned by value and outlives the layout, which is freed
// on return.
std::string layoutPicture(const std::string& name) {
    RefPtr<Node> layout = GameReaderManager::getNodeReaderFile("dressup.csb", "center", 1);
    return layout->getChildByName("girl_kongbai_dressup")->getChildByName<Sprite>(name)->getFileName();
}

TEST_F(ShowRoomTest, TheStoredOutfitIsWornAndOnlyTheHairIndexZeroCounts) {
    const OutfitCase cases[] = {
        {-1, 0, 0, 0, nullptr, nullptr, nullptr, nullptr},
        {0, 0, 0, 0, "hair0_dressup.png", nullptr, nullptr, nullptr},
        {3, 7, 2, 9, "hair3_dressup.png", "dress7_dressup.png", "shoes2_dressup.png", "hat9_dressup.png"},
    };
    for (const OutfitCase& c : cases) {
        SCOPED_TRACE(c.hair);
        // Clears what the previous row stored. The pointer has to be fetched again after this, and
        // the indices set before open(), which dresses the girl from them.
        GameData::refreshInstance();
        GameData* data = GameData::getInstance();
        data->setHairIndex(c.hair);
        data->setDressIndex(c.dress);
        data->setShoseIndex(c.shoes);
        data->setHatIndex(c.hat);
        open();
        // The two starting hair pieces must change together: both show when no hair is chosen and
        // both hide when one is, or two hairstyles would overlap.
        EXPECT_EQ(onGirl("chushihair_dress")->isVisible(), c.hairPicture == nullptr);
        EXPECT_EQ(onGirl("_chushihair_dress")->isVisible(), c.hairPicture == nullptr);
        if (c.hairPicture) {
            EXPECT_EQ(onGirl("hair_dressup")->getFileName(), c.hairPicture);
            // The second hair piece uses a different name pattern, ending in _dress and not
            // _dressup: hair 3 gives _hair3_dress.png beside hair3_dressup.png.
            EXPECT_EQ(onGirl("_hair_dress")->getFileName(), "_hair" + std::to_string(c.hair) + "_dress.png");
        }
        const std::pair<const char*, const char*> parts[] = {
            {"dress_dressup", c.dressPicture}, {"shoes_dressup", c.shoesPicture}, {"hat_dressup", c.hatPicture}};
        for (const auto& [part, picture] : parts)
            EXPECT_EQ(onGirl(part)->getFileName(), picture ? picture : layoutPicture(part)) << part;
        // Shown as finished: no part greys on the way in.
        for (const char* part : {"hair_dressup", "_hair_dress", "dress_dressup", "shoes_dressup", "hat_dressup"})
            EXPECT_EQ(onGirl(part)->getColor(), Color3B::white()) << part;
    }
}

TEST_F(ShowRoomTest, TheChosenEggIsHeldAndAnIndexNoEggHasShowsNone) {
    RenderTarget* first = capture(379, 524);
    RenderTarget* second = capture(379, 524);
    GameScene::eggVector = {first, second};
    for (RenderTarget* egg : GameScene::eggVector) egg->retain();  // the list's own references
    // With two eggs in the list, 2 is one past the end and must leave the holder empty just as -1
    // does. The eggs 1 and 0 follow each other, so a new room must also show the right one after
    // another was shown.
    const std::pair<int, RenderTarget*> cases[] = {{-1, nullptr}, {1, second}, {0, first}, {2, nullptr}};
    for (const auto& [index, egg] : cases) {
        SCOPED_TRACE(index);
        GameData::refreshInstance();
        GameData::getInstance()->setCaidanIndex(index);
        open();
        Node* holder = onGirl("caidanweizhi");
        EXPECT_EQ(holder->getChildrenCount(), egg ? 1u : 0u);
        if (egg) {
            // Compares the node itself: the stored egg is placed in the holder, not a copy of it.
            EXPECT_EQ(egg->getParent(), holder);
        }
    }
}

TEST_F(ShowRoomTest, TheMadeUpFaceAndEyesAreLaidOnTheGirl) {
    GameData* data = GameData::getInstance();
    RenderTarget* face = capture(200, 250);
    RenderTarget* eyes = capture(120, 40);
    data->setMakeUpRender(face);
    data->setEyeRender(eyes);
    open();
    seconds(0.2f);  // the first blink is over
    EXPECT_EQ(face->getParent(), onGirl("face_kongbai_dressup"));
    EXPECT_EQ(eyes->getParent(), onGirl("eye_dressup_makeup"));
    EXPECT_FALSE(onGirl("eye_dressup")->isVisible());
    EXPECT_TRUE(onGirl("eye_dressup_makeup")->isVisible());
    // The face capture is stretched to fill its holder, each axis by its own factor. A holder 300
    // points wide would give 300 / 200 = 1.5 across, whatever the factor for the height.
    const Size holder = onGirl("face_kongbai_dressup")->getContentSize();
    EXPECT_FLOAT_EQ(face->getScaleX(), holder.width / 200);
    EXPECT_FLOAT_EQ(face->getScaleY(), holder.height / 250);
}

// finger counts from 0, so 4 is the fifth. onGirl tells whether the saved nail itself ends up on
// the girl's small hand.
struct NailCase {
    bool left;
    int finger;
    bool onGirl;
};

TEST_F(ShowRoomTest, SavedNailsShowOnTheCloseUpHandsAndAllButTheLeftFifthOnTheGirl) {
    const NailCase cases[] = {{true, 4, false}, {true, 1, true}, {false, 4, true}, {false, 0, true}};
    for (const NailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.left ? "left " : "right ") << c.finger);
        GameData::refreshInstance();
        GameData* data = GameData::getInstance();
        // The capture is put into an existing entry of the hand's vector, so a fresh GameData must
        // already have room for index 4.
        RenderTarget* nail = capture(768, 1024);
        (c.left ? data->leftZhijiaRenderVector : data->rightZhijiaRenderVector)[c.finger] = nail;
        open();
        const std::string group = c.left ? "zuoshouzhijia" : "youshouzhijia";
        // A node has only one parent. When the saved nail hangs on the girl, the close-up slot
        // checked below must therefore hold a different node showing the design.
        EXPECT_EQ(nail->getParent() == girl()->getChildByName(group)->getChildren()[c.finger].get(), c.onGirl);
        // The girl's bare nail is the opposite of the painted one: hidden where the saved nail is
        // worn, visible where it is not.
        EXPECT_EQ(girl()->getChildByName(group + "_chushi")->getChildren()[c.finger]->isVisible(), !c.onGirl);

        Node* closeUp = hand(c.left ? "quanshou" : "quanshou_Copy");
        // The close-up's children are found by order: 0 is the hand picture, 1 to 5 the painted
        // slots, 6 to 10 the bare nails. Finger 4 thus uses children 5 and 10, and reordering the
        // layout would break this.
        for (int i = 0; i < 5; ++i) {
            auto* slot = dynamic_cast<Sprite*>(closeUp->getChildren()[i + 1].get());
            Node* bare = closeUp->getChildren()[i + 6];
            EXPECT_EQ(slot->getChildrenCount(), i == c.finger ? 1u : 0u) << i;
            EXPECT_EQ(bare->isVisible(), i != c.finger) << i;
            if (i != c.finger) continue;
            EXPECT_EQ(slot->getFileName(), "touming.png");
            const Size s = slot->getContentSize();
            EXPECT_EQ(slot->getChildren()[0]->getAnchorPoint(), Vec2(0.5f, 0.5f));
            // The terms for x cancel out, so the nail sits at the middle of the slot across, and
            // 512 - 573.5 puts it 61.5 points below the middle.
            EXPECT_EQ(slot->getChildren()[0]->getPosition(), Vec2(s.width / 2 + 384 - 384, s.height / 2 + 512 - 573.5f));
            // The right close-up hand is the left one mirrored; the nail on it is not.
            EXPECT_EQ(GameOther::isMirrored(closeUp), !c.left);
            EXPECT_FALSE(GameOther::isMirrored(slot->getChildren()[0])) << "the design shows as it was painted";
        }
    }
}

struct DragCase {
    Vec2 by;
    bool mirrored;
};

TEST_F(ShowRoomTest, SheFollowsTheFingerAndAFingerThatHardlyMovedMirrorsHer) {
    // The limit applies to each axis and not to the distance: (19, -19) is almost 27 points long
    // and still mirrors her, while 20 along x alone is a drag.
    const DragCase cases[] = {{{0, 0}, true}, {{19, -19}, true}, {{20, 0}, false}, {{-60, 30}, false}};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y);
        open();
        const Vec2 home = player()->getPosition();
        const float scaleX = player()->getScaleX();
        const Vec2 from = gametest::centreOf(onGirl("dress_dressup"));
        EXPECT_FALSE(player()->isDrawnAsPicture());
        finger.down(from);
        ticks(1);
        // Held, she is drawn from a picture of herself; let go, layer by layer again.
        EXPECT_TRUE(player()->isDrawnAsPicture());
        // Moves in two steps to show that the steps do not add up wrongly: for (-60, 30) the
        // finger passes (-30, 15), and she must end at exactly (-60, 30) from home.
        finger.move(from + c.by * 0.5f);
        ticks(1);
        finger.move(from + c.by);
        ticks(1);
        EXPECT_EQ(player()->getPosition(), home + c.by);
        finger.up(from + c.by);
        ticks(1);
        EXPECT_FALSE(player()->isDrawnAsPicture());
        // Mirroring turns the sign of the x scale and keeps its size.
        EXPECT_FLOAT_EQ(player()->getScaleX(), c.mirrored ? -scaleX : scaleX);
        EXPECT_EQ(room->getClickTargetNode(), nullptr);
    }
}

TEST_F(ShowRoomTest, ATouchBesideHerMovesNothing) {
    open();
    const Vec2 home = player()->getPosition();
    const Rect girlBox = girl()->getWorldBoundingBox();
    const Vec2 beside(girlBox.maxX() + 30, girlBox.midY());
    finger.down(beside);
    ticks(1);
    // Ends 70 points inside the right edge of her box. A finger that came down beside her must not
    // pick her up when it later passes over her.
    finger.move(beside + Vec2(-100, 0));
    ticks(1);
    finger.up(beside + Vec2(-100, 0));
    ticks(1);
    EXPECT_EQ(player()->getPosition(), home);
    // A positive scale shows that the touch did not mirror her either.
    EXPECT_GT(player()->getScaleX(), 0);
}

TEST_F(ShowRoomTest, TheBackButtonLeavesThroughTheAlbumForTheStreet) {
    open();
    seconds(1.0f);
    const Vec2 back = gametest::centreOf(MenuLayer::backMenuSprite);
    finger.down(back);
    ticks(1);
    finger.up(back);
    ticks(1);
    // The album opens inside the running scene at once; the change of house follows only after it
    // has had its time.
    EXPECT_NE(Director::getInstance()->getRunningScene()->getChildByTag(GameScene::kTagAlbum), nullptr);
    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    seconds(2.5f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    // The room clears its static pointer when it goes, so the fixture's room must not be used from
    // here on.
    EXPECT_EQ(ShowMediator::dressupMediatorInstance, nullptr);
}

}  // namespace
