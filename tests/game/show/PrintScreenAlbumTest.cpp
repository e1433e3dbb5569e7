/*
 * Finishes rooms through the menu's back button and follows the album that opens over them. The
 * first picture of a kind is stored at once and flies away by itself; on a later visit the album
 * waits for a button, and the tests check what each button does to the stored pictures, the host
 * calls and the current room. GameData, the print-screen manager and GameScene's statics carry
 * state from one room to the next within a test, so earlier visits decide which of the two paths a
 * later one takes. A room has to be opened before it can be left.
 */
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTarget.h"
#include "game/app/PrintScreenManager.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameMain.h"
#include "game/show/PrintScreen.h"
#include "game/show/PrintScreenAlbum.h"
#include "game/state/GameData.h"
#include "tests/game/show/PhotoTest.h"

using namespace engine;
using phototest::PhotoTest;

namespace {

class PrintScreenAlbumTest : public PhotoTest {
protected:
    // Leaves the room through the menu's back button; returns the album it opened.
    PrintScreenAlbum* leave() {
        tapNode(MenuLayer::backMenuSprite);
        return dynamic_cast<PrintScreenAlbum*>(running()->getChildByTag(GameScene::kTagAlbum));
    }
    // The room is finished once: its picture is stored and the room selection shown.
    void finishOnce(int house) {
        openRoom(house);
        leave();
        seconds(2.5f);
        ASSERT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    }
    // Returns a copy, so each call is a snapshot. Entries line up with pictures() by index, newest
    // first.
    static std::vector<int> kinds() { return GameData::getInstance()->printScreenTypeVector; }
    // Raw pointers serve to compare identity and keep nothing alive; a test that needs a picture
    // after its replacement holds its own reference.
    static std::vector<RenderTarget*> pictures() {
        std::vector<RenderTarget*> out;
        for (const auto& p : GameData::getInstance()->printScreenVector) out.push_back(p.get());
        return out;
    }
    // Searches the album's direct children only. A capture shown inside albumLayout is not found,
    // which sets a flying picture apart from a waiting one.
    static RenderTarget* flyingPicture(PrintScreenAlbum* album) {
        for (const auto& child : album->getChildren())
            if (auto* target = dynamic_cast<RenderTarget*>(child.get())) return target;
        return nullptr;
    }
};

// The overlay and the album share the manager's one capture: the overlay's tilt must not follow
// it into the album, whose stored picture would come out askew.
TEST_F(PrintScreenAlbumTest, AfterTheScreenshotOverlayTheCaptureStandsStraightInTheAlbum) {
    openRoom(HOUSE_CARD);
    RefPtr<PrintScreen> overlay = PrintScreen::create();
    running()->addChild(overlay);
    ticks(1);
    RenderTarget* capture = PrintScreenManager::getInstance()->getScreen();
    ASSERT_NE(capture, nullptr);
    // The tilt has to be there first, or the zero expected at the end would prove nothing.
    ASSERT_NE(capture->getRotation(), 0.0f);
    tapNode(overlay->closeButton);
    ticks(1);
    ASSERT_NE(leave(), nullptr);
    // The same object comes back, so its zero rotation shows a reset and not a fresh capture that
    // was never tilted.
    EXPECT_EQ(PrintScreenManager::getInstance()->getScreen(), capture);
    EXPECT_EQ(capture->getRotation(), 0.0f);
}

TEST_F(PrintScreenAlbumTest, AFirstPictureIsStoredAtOnceAndFliesAwayBeforeTheRoomSelection) {
    openRoom(HOUSE_NAIL);
    // Holding a reference keeps the old room's node alive, so its address cannot be reused and the
    // later check for a different node is reliable.
    const RefPtr<Node> nailRoom = GameScene::gameScene->getChildByTag(GameScene::kTagMediator);
    // Both logs are emptied after the room has opened, so the counts below belong to leaving it.
    host->clear();
    audio->clearCalls();
    PrintScreenAlbum* album = leave();
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(album->isNewPicture);
    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    EXPECT_EQ(host->count("hideAdmobJNI"), 1u);

    // Stored at once, with no buttons to choose from.
    EXPECT_EQ(kinds(), (std::vector<int>{PIC_NAIL}));
    EXPECT_TRUE(GameScene::isNewPic);
    EXPECT_FALSE(album->albumLayout->isVisible());
    for (Node* button : {album->closeButton, album->photosButton, album->emailButton, album->backButton}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible());
    }
    RenderTarget* picture = flyingPicture(album);
    ASSERT_NE(picture, nullptr);
    // The node that flies is the stored object itself, not a copy of it.
    EXPECT_EQ(pictures(), (std::vector<RenderTarget*>{picture}));
    EXPECT_EQ(picture->getPixelsWide(), 768);
    EXPECT_EQ(picture->getPixelsHigh(), 1024);
    EXPECT_EQ(picture->getPosition(), Vec2(384, 512));
    // The stored picture is the album's view: its frame holds the capture.
    RefPtr<Image> image = picture->newImage();
    // Four bytes per pixel, with alpha at offset 3: the pixel in row 512, column 384 must be fully
    // opaque.
    EXPECT_EQ(image->data()[(512 * 768 + 384) * 4 + 3], 255);

    // 0.5 s still, shrinks to the book's picture size in 0.5 s, flies out right in 0.5 s.
    Node* frame = album->albumLayout->getChildByName("print_bg1");
    // Just past the 0.5 s pause and the 0.5 s shrink. The flight has begun by now, but the final
    // scale already holds.
    seconds(1.05f);
    EXPECT_NEAR(picture->getScaleX(), 194 / frame->getContentSize().width, 1e-4);
    EXPECT_NEAR(picture->getScaleY(), 275 / frame->getContentSize().height, 1e-4);
    seconds(0.5f);
    // At 1.55 s the flight has ended one window width to the right of the centre, at 1152. The old
    // room is still in place below.
    EXPECT_NEAR(picture->getPositionX(), 384 + 768, 1e-3);
    EXPECT_EQ(GameScene::gameScene->getChildByTag(GameScene::kTagMediator), nailRoom);

    seconds(0.5f);  // 2 s after the album opened
    EXPECT_EQ(running()->getChildByTag(GameScene::kTagAlbum), nullptr);
    seconds(0.3f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
    EXPECT_NE(GameScene::gameScene->getChildByTag(GameScene::kTagMediator), nailRoom);
    // Still a single entry: the way to the room selection does not store the picture a second
    // time.
    EXPECT_EQ(kinds(), (std::vector<int>{PIC_NAIL}));
}

TEST_F(PrintScreenAlbumTest, ASecondVisitOffersTheButtonsAndKeepingReplacesTheOldPicture) {
    finishOnce(HOUSE_NAIL);
    finishOnce(HOUSE_CARD);
    // New pictures go to the front, so after nail and then card the nail picture is at index 1.
    // The reference held here lets its count be read once it has been replaced.
    RefPtr<RenderTarget> oldNail = pictures()[1];
    EXPECT_EQ(kinds(), (std::vector<int>{PIC_CARD, PIC_NAIL}));

    openRoom(HOUSE_NAIL);
    PrintScreenAlbum* album = leave();
    ASSERT_NE(album, nullptr);
    EXPECT_FALSE(album->isNewPicture);
    // The earlier visits set this flag, so it is cleared to show that pressing the photos button
    // sets it again.
    GameScene::isNewPic = false;
    seconds(0.6f);
    // The room host leaves the choice to the player.
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_NAIL);
    auto* dark = album->getChildByName<LayerColor>("layercolor");
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getOpacity(), 122);
    for (Node* button : {album->closeButton, album->photosButton, album->emailButton, album->backButton})
        EXPECT_TRUE(button->isVisible());
    // The capture fills the album's picture area.
    Node* area = album->albumLayout->getChildByName("jietu_quyu");
    EXPECT_EQ(album->captureNode, PrintScreenManager::getInstance()->getScreen());
    // The manager's capture is moved into the layout, not copied, so its position and scale are
    // relative to the layout, as the area's are.
    EXPECT_EQ(album->captureNode->getParent(), album->albumLayout);
    EXPECT_EQ(album->captureNode->getPosition(), area->getPosition());
    EXPECT_FLOAT_EQ(album->captureNode->getScaleX(), area->getContentSize().width / 768);
    EXPECT_FLOAT_EQ(album->captureNode->getScaleY(), area->getContentSize().height / 1024);
    EXPECT_EQ(kinds(), (std::vector<int>{PIC_CARD, PIC_NAIL}));  // nothing stored yet

    tapNode(album->photosButton);
    // Keeping replaces by kind and moves the entry to the front: card, nail becomes nail, card,
    // and the count stays at two.
    EXPECT_EQ(kinds(), (std::vector<int>{PIC_NAIL, PIC_CARD}));
    EXPECT_NE(pictures()[0], oldNail.get());
    EXPECT_EQ(oldNail->referenceCount(), 1);  // only this test holds the replaced picture
    EXPECT_TRUE(GameScene::isNewPic);
    EXPECT_FALSE(dark->isVisible());
    EXPECT_FALSE(album->albumLayout->isVisible());

    // The flight takes 1.5 s from the press: at 1.45 s the album is still there, at 1.55 s it is
    // gone. A first picture's album stays 2 s.
    seconds(1.45f);
    EXPECT_NE(running()->getChildByTag(GameScene::kTagAlbum), nullptr);
    seconds(0.1f);  // the flight is over: the album goes and the room selection loads
    EXPECT_EQ(running()->getChildByTag(GameScene::kTagAlbum), nullptr);
    seconds(0.3f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
}

TEST_F(PrintScreenAlbumTest, BackReturnsToTheRoomAndLeavesTheStoredPictureAlone) {
    finishOnce(HOUSE_EGG);
    RenderTarget* stored = pictures()[0];
    openRoom(HOUSE_EGG);
    PrintScreenAlbum* album = leave();
    ASSERT_NE(album, nullptr);
    EXPECT_FALSE(MenuLayer::backMenuSprite->isVisible());
    // Cleared after the album has opened, so the one banner call counted below comes from going
    // back.
    host->clear();

    tapNode(album->backButton);
    EXPECT_FALSE(album->getChildByName("layercolor")->isVisible());
    // No frame has run since the back button was tapped, so the album has to refuse further
    // choices from that moment.
    tapNode(album->photosButton);  // the shrinking album takes no more choices
    seconds(0.6f);
    EXPECT_EQ(running()->getChildByTag(GameScene::kTagAlbum), nullptr);
    EXPECT_EQ(pictures(), (std::vector<RenderTarget*>{stored}));
    EXPECT_EQ(kinds(), (std::vector<int>{PIC_EGG}));
    EXPECT_TRUE(MenuLayer::backMenuSprite->isVisible());
    EXPECT_TRUE(MenuLayer::XMenuSprite->isVisible());
    EXPECT_EQ(host->count("showAdmobJNI"), 1u);
    // As long as finishOnce() waits for the room selection, so a change of room still pending
    // would show by now.
    seconds(2.5f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_EGG);  // still in the room
}

TEST_F(PrintScreenAlbumTest, CloseThrowsThePictureAwayAndGoesToTheRoomSelection) {
    finishOnce(HOUSE_CARD);
    RenderTarget* stored = pictures()[0];
    openRoom(HOUSE_CARD);
    PrintScreenAlbum* album = leave();
    ASSERT_NE(album, nullptr);
    // Set by hand so that the false below can only come from the close button.
    GameScene::isNewPic = true;
    tapNode(album->closeButton);
    EXPECT_FALSE(GameScene::isNewPic);
    // The album goes within the tap itself, without the shrinking that the back button starts.
    EXPECT_EQ(running()->getChildByTag(GameScene::kTagAlbum), nullptr);
    EXPECT_EQ(pictures(), (std::vector<RenderTarget*>{stored}));
    seconds(0.3f);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
}

TEST_F(PrintScreenAlbumTest, EmailWritesTheCaptureOnceAndTheAlbumStays) {
    finishOnce(HOUSE_SHOW);
    openRoom(HOUSE_SHOW);
    PrintScreenAlbum* album = leave();
    ASSERT_NE(album, nullptr);
    tapNode(album->emailButton);
    tapNode(album->emailButton);
    seconds(0.3f);
    // The second press uses the file already written, while the host is asked to send each time.
    EXPECT_EQ(filesWritten(), 1u);
    EXPECT_EQ(host->count("sendEmailPrintScreen"), 2u);
    EXPECT_EQ(running()->getChildByTag(GameScene::kTagAlbum), album);
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_SHOW);
}

// The nail room's fingers lie under the album's photo: a tap there must not open a close-up
// under the album, neither while a new picture flies away nor while the album waits.
TEST_F(PrintScreenAlbumTest, TouchesOffTheButtonsReachNothingBelow) {
    // The first visit finds no nail picture stored, so the picture flies away; the second finds
    // one, so the album waits with its buttons.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        openRoom(HOUSE_NAIL);
        Node* closeUp = GameMain::gameMainInstance->danzhiNode->getChildByName("heidi_lxy");
        Node* nails = GameScene::gameScene->getChildByTag(GameScene::kTagMediator);
        // The variable first holds the room's mediator, then the node whose children are the
        // fingers. The cast relies on the tagged child being a GameMediator.
        nails = static_cast<GameMediator*>(nails)->getReaderUINode()->getChildByName("zhijia");
        ASSERT_NE(nails, nullptr);
        ASSERT_FALSE(closeUp->isVisible());
        PrintScreenAlbum* album = leave();
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->isNewPicture, visit == 0);
        std::vector<Vec2> fingers;
        for (const auto& nail : nails->getChildren()) fingers.push_back(gametest::centreOf(nail));
        int tapped = 0;
        for (const Vec2& at : fingers) {
            bool onAButton = false;
            for (Node* button : {album->closeButton, album->photosButton, album->emailButton, album->backButton})
                onAButton |= GameOther::getIsClickNode(button, at);
            // A finger lying under a button is skipped, since a tap there could make a choice and
            // close the album.
            if (onAButton) continue;
            tap(at);
            // Two frames give a close-up time to appear before it is checked.
            ticks(2);
            ++tapped;
            EXPECT_FALSE(closeUp->isVisible()) << at.x << ", " << at.y;
        }
        // Guards against an empty run: if the buttons covered nearly all the fingers, the loop
        // would pass without testing anything.
        EXPECT_GE(tapped, 3);
        EXPECT_EQ(running()->getChildByTag(GameScene::kTagAlbum), album);
        EXPECT_EQ(kinds(), (std::vector<int>{PIC_NAIL}));
        // Only the first visit leaves the room by itself; in the second the album would wait for a
        // choice, and the test ends there.
        if (visit == 0) {
            seconds(2.5f);
            ASSERT_EQ(GameScene::_houseIndex, HOUSE_SELECT);
        }
    }
}

TEST_F(PrintScreenAlbumTest, TheSpaRoomsPictureFliesAwayButIsNotKept) {
    // Stores a nail picture first, so the checks below show that the mask room neither adds an
    // entry nor disturbs the one there.
    openRoom(HOUSE_NAIL);
    leave();
    seconds(2.5f);
    // The nail picture raised the flag, so it is lowered for the mask room's visits to show that
    // they leave it alone.
    GameScene::isNewPic = false;
    for (int visit = 0; visit < 2; ++visit) {
        openRoom(HOUSE_MASK);
        PrintScreenAlbum* album = leave();
        ASSERT_NE(album, nullptr) << visit;
        EXPECT_TRUE(album->isNewPicture) << visit;  // no kind, so never one already stored
        EXPECT_NE(flyingPicture(album), nullptr) << visit;
        EXPECT_EQ(kinds(), (std::vector<int>{PIC_NAIL})) << visit;
        EXPECT_FALSE(GameScene::isNewPic) << visit;  // the book has nothing new to show
        seconds(2.5f);
        EXPECT_EQ(GameScene::_houseIndex, HOUSE_SELECT) << visit;
    }
}

}  // namespace
