// Entering the dress-up room: panels, category buttons, the outfit reset or kept, the face and
// nails from the other rooms laid on the girl, and the return from the egg room.
#include "engine/action/Action.h"
#include "game/scenes/MenuLayer.h"
#include "tests/game/rooms/beauty/DressUpRoomTest.h"

using namespace engine;
using dressuptest::DressUpRoomTest;

namespace {

// These tests check what the dress-up room makes of the stored state when it is entered. Each
// fills GameData, the egg list or the static return flag first and opens the room afterwards,
// because the room reads them while it is being set up. The checks then follow that data to the
// girl's child nodes, the side panel and the button column. Captured textures belong to the
// fixture, which keeps them alive until the test ends, so a test can still inspect them after the
// room has moved them to a new parent.
class DressUpSetUpTest : public DressUpRoomTest {};

TEST_F(DressUpSetUpTest, ANormalEntryResetsTheOutfitButKeepsTheHairAndFliesTheButtonsIn) {
    GameData* data = GameData::getInstance();
    // Every index is set away from its entry value, so a reset can be told apart from a value that
    // was already right.
    data->setHairIndex(4);  // chosen in the makeup room
    data->setHatIndex(2);
    data->setShoseIndex(3);
    data->setDressIndex(7);
    data->setCaidanIndex(0);

    // Opened by hand, because open() waits 3.1 s and the buttons would have landed before their
    // start could be checked. The single tick lets the new scene take over before the room pointer
    // is read.
    Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_DRESSUP, true));
    ticks(1);
    room = DressUpMediator::dressupMediatorInstance;
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getTag(), GameScene::kTagMediator);
    EXPECT_EQ(audio->backgroundMusic(), "dressup.mp3");
    // Hat and shoes go back to 0, the dress to number 5. The egg uses -1 for none, since 0 is
    // already the first egg in the list.
    EXPECT_EQ(data->getHatIndex(), 0);
    EXPECT_EQ(data->getShoseIndex(), 0);
    EXPECT_EQ(data->getDressIndex(), 5);
    EXPECT_EQ(data->getCaidanIndex(), -1);
    EXPECT_EQ(data->getHairIndex(), 4);
    // The kept index picks both layers of hair, front and back, and the first hair is hidden in
    // both.
    EXPECT_EQ(onGirl("hair_dressup")->getFileName(), "hair4_dressup.png");
    EXPECT_EQ(onGirl("_hair_dress")->getFileName(), "_hair4_dress.png");
    EXPECT_FALSE(onGirl("chushihair_dress")->isVisible());
    EXPECT_FALSE(onGirl("_chushihair_dress")->isVisible());
    EXPECT_EQ(onGirl("dress_dressup")->getFileName(), "dress5_dressup.png");
    EXPECT_EQ(MenuLayer::backMenuSprite->getFileName(), "duihao_lxy.png");

    EXPECT_EQ(room->getButtonNames(), (std::vector<std::string>{"button5_dressup", "button4_dressup", "button3_dressup",
                                                                "button2_dressup", "button1_dressup"}));
    EXPECT_EQ(room->getButtonPictures()[0], "button5_dressup.png");

    // The side panel waits off screen, half its width to the right.
    Node* panel = room->getSidePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getPositionX(), panel->getContentSize().width * 0.5f);
    EXPECT_EQ(room->getListRegion()->getName(), "quyu_dressup");
    EXPECT_FALSE(room->isPanelIn());
    EXPECT_TRUE(room->isPanelClosed());

    // The buttons fly in from the left one after another (0.6 s more for each).
    Node* column = room->getButtonColumn();
    // Stops the test before the fifth child is read if the column is shorter.
    ASSERT_EQ(column->getChildrenCount(), 5u);
    Node* first = column->getChildren()[0];
    Node* last = column->getChildren()[4];
    EXPECT_LT(first->getPositionX(), 0);
    // At 0.7 s the first button, due at 0.6 s, has landed while the fifth, due at 3.0 s, is still
    // moving. The further 2.4 s bring the total to 3.1 s.
    seconds(0.7f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_GT(last->getNumberOfRunningActions(), 0u);
    seconds(2.4f);
    EXPECT_EQ(last->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(last->getPositionX(), 72);

    // Banner and interstitial a second after the room opened.
    EXPECT_EQ(host->count("showAdmobInterstitialAdJNI"), 1u);
}

TEST_F(DressUpSetUpTest, WithoutMakeupThePlainEyesBlinkAndTheFaceKeepsItsPicture) {
    open();
    Sprite* plain = onGirl("eye_dressup");
    Sprite* closed = onGirl("eyebiyan");
    EXPECT_FALSE(onGirl("eye_dressup_makeup")->isVisible());
    // A made-up face would hang here as a child; with none stored the holder stays empty.
    EXPECT_EQ(onGirl("face_kongbai_dressup")->getChildrenCount(), 0u);
    EXPECT_EQ(closed->getNumberOfRunningActions(), 1u);
    bool sawClosed = false;
    // Polls for up to 140 ticks, about 2.3 s, and stops at the first tick where the plain eyes are
    // hidden and the closed-eye sprite shows its third picture. Both must hold in the same tick.
    for (int i = 0; i < 140 && !sawClosed; ++i) {
        ticks(1);
        sawClosed = !plain->isVisible() && closed->getFileName() == "biyan3_dressup.png";
    }
    EXPECT_TRUE(sawClosed);
    // The blink is short: 0.2 s later the plain eyes are back and the closed-eye sprite has
    // returned to its first picture.
    seconds(0.2f);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(closed->getFileName(), "biyan1_makeup.png");
}

TEST_F(DressUpSetUpTest, TheMadeUpFaceAndEyesFillTheirHolders) {
    GameData* data = GameData::getInstance();
    RenderTarget* face = capture(200, 250);
    RenderTarget* eyes = capture(120, 40);
    data->setMakeUpRender(face);
    data->setEyeRender(eyes);
    // A capture still hanging on a node of an earlier room moves over.
    RefPtr<Node> oldHolder = Node::create();
    // Gives the face a parent before the room opens, so the room has to detach it first. The last
    // check of the test sees that this node ends up empty.
    oldHolder->addChild(face);

    open();
    Sprite* faceHolder = onGirl("face_kongbai_dressup");
    Sprite* eyeHolder = onGirl("eye_dressup_makeup");
    EXPECT_FALSE(onGirl("eye_dressup")->isVisible());
    EXPECT_TRUE(eyeHolder->isVisible());
    // Face and eyes follow one rule: centred in the holder and stretched to fill it. Width and
    // height scale separately, so a capture 200 wide in a holder 100 wide would get an x scale of
    // 0.5 whatever its height.
    for (auto [holder, target] : {std::pair<Node*, RenderTarget*>{faceHolder, face}, {eyeHolder, eyes}}) {
        ASSERT_EQ(target->getParent(), holder);
        EXPECT_EQ(holder->getChildrenCount(), 1u);
        const Size h = holder->getContentSize();
        const Size p = target->getSprite()->getContentSize();
        EXPECT_EQ(target->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(target->getPosition(), Vec2(h.width * 0.5f, h.height * 0.5f));
        EXPECT_FLOAT_EQ(target->getScaleX(), h.width / p.width);
        EXPECT_FLOAT_EQ(target->getScaleY(), h.height / p.height);
    }
    EXPECT_EQ(oldHolder->getChildrenCount(), 0u);
}

// finger counts from 0 to 4 within one hand. shown is false only for the left hand's index 4,
// whose saved nail is not used.
struct NailCase {
    bool left;
    int finger;
    bool shown;
};

TEST_F(DressUpSetUpTest, SavedNailsReplaceTheBareNailsExceptTheLeftHandsFifth) {
    const NailCase cases[] = {{false, 0, true}, {false, 2, true}, {false, 4, true},
                              {true, 0, true},  {true, 3, true},  {true, 4, false}};
    for (const NailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.left ? "left " : "right ") << c.finger);
        // Gives each case empty nail vectors, so a nail from the case before cannot appear. The
        // data pointer must be fetched after this call.
        GameData::refreshInstance();
        GameData* data = GameData::getInstance();
        RenderTarget* nail = capture(768, 1024);
        (c.left ? data->leftZhijiaRenderVector : data->rightZhijiaRenderVector)[c.finger] = nail;
        open();
        const std::string hand = c.left ? "zuoshouzhijia" : "youshouzhijia";
        // Looks at all five fingers in both bare-nail layers: just the replaced finger is hidden,
        // and when the saved nail is not used all of them stay visible.
        for (int i = 0; i < 5; ++i) {
            const bool replaced = c.shown && i == c.finger;
            EXPECT_EQ(girl()->getChildByName(hand + "_chushi")->getChildren()[i]->isVisible(), !replaced) << i;
            EXPECT_EQ(girl()->getChildByName(hand + "_chushi_gaoguang")->getChildren()[i]->isVisible(), !replaced) << i;
        }
        Node* holder = girl()->getChildByName(hand)->getChildren()[c.finger];
        if (!c.shown) {
            // The unused nail is left without a parent, so there is no position to check.
            EXPECT_EQ(nail->getParent(), nullptr);
            continue;
        }
        ASSERT_EQ(nail->getParent(), holder);
        const Size h = holder->getContentSize();
        // A nail capture is as large as the window, so half of it is 384 by 512. The x offsets
        // cancel out and y is 512 - 573.5, which puts the nail 61.5 below the holder's centre.
        EXPECT_EQ(nail->getPosition(), Vec2(h.width * 0.5f + 384 - 384, h.height * 0.5f + 512 - 573.5f));
    }
}

TEST_F(DressUpSetUpTest, TheNailPlaceFollowsTheWindowSize) {
    // Must come before the room opens, since the nail's place is worked out from the window size
    // during entry.
    setWindow(600, 1000);
    RenderTarget* nail = capture(600, 1000);
    GameData::getInstance()->rightZhijiaRenderVector[1] = nail;
    open();
    Node* holder = girl()->getChildByName("youshouzhijia")->getChildren()[1];
    const Size h = holder->getContentSize();
    // Only the halves of the window change; 384 and 573.5 stay fixed. For 600 by 1000 the offsets
    // from the holder's centre are 300 - 384 = -84 and 500 - 573.5 = -73.5.
    EXPECT_EQ(nail->getPosition(), Vec2(h.width * 0.5f + 300 - 384, h.height * 0.5f + 500 - 573.5f));
}

TEST_F(DressUpSetUpTest, BackFromTheEggRoomTheEggListOpensWithTheNewEggFirstAndTheOutfitStays) {
    GameData* data = GameData::getInstance();
    addEgg();
    RenderTarget* newest = addEgg();
    data->setHatIndex(3);
    data->setDressIndex(8);
    data->setShoseIndex(2);
    // Has to be set before open(). The room uses the flag up on entry, so the next normal entry
    // resets the outfit again.
    DressUpMediator::isFromEgg = true;

    open();
    EXPECT_FALSE(DressUpMediator::isFromEgg);
    // A normal entry would have turned these three into 0, 5 and 0.
    EXPECT_EQ(data->getHatIndex(), 3);
    EXPECT_EQ(data->getDressIndex(), 8);
    EXPECT_EQ(data->getShoseIndex(), 2);
    EXPECT_EQ(onGirl("hat_dressup")->getFileName(), "hat3_dressup.png");
    EXPECT_EQ(onGirl("dress_dressup")->getFileName(), "dress8_dressup.png");
    EXPECT_EQ(onGirl("shoes_dressup")->getFileName(), "shoes2_dressup.png");

    // No button was tapped in this test; the entry itself opened the list.
    EXPECT_EQ(DropMediator::_curListType, DressUpMediator::LIST_EGG);
    EXPECT_TRUE(room->isPanelIn());
    ASSERT_EQ(data->listIconVector.size(), 3u);
    auto* plus = dynamic_cast<ListIconMediator*>(cell(0));
    EXPECT_EQ(plus->getFileName(), "jiahao_dressup.png");
    EXPECT_EQ(dynamic_cast<ListIconMediator*>(cell(1))->getFileName(), "privateMake1");
    // The same name on the egg's own sprite ties cell 1 to the egg added last, which has index 1
    // in eggVector.
    EXPECT_EQ(newest->getSprite()->getName(), "privateMake1");
    // The egg button shows pressed.
    EXPECT_EQ(dynamic_cast<Sprite*>(button("button1_dressup"))->getFileName(), "_button1_dressup.png");
    // Only the banner: no interstitial on the way back.
    EXPECT_EQ(host->count("showAdmobInterstitialAdJNI"), 0u);
    // A lower bound, because the banner may be requested more than once.
    EXPECT_GE(host->count("showAdmobJNI"), 1u);
}

}  // namespace
