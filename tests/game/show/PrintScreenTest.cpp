#include <algorithm>

#include "engine/image/Image.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/app/PrintScreenManager.h"
#include "game/show/PhotoFrame.h"
#include "game/show/PrintScreen.h"
#include "tests/game/show/PhotoTest.h"

using namespace engine;
using gametest::centreOf;
using phototest::PhotoTest;

namespace {

class PrintScreenTest : public PhotoTest {
protected:
    // The local reference ends with the function and the scene's child list keeps the overlay
    // alive. The returned pointer is good only until the overlay is closed.
    PrintScreen* openOverlay() {
        RefPtr<PrintScreen> overlay = PrintScreen::create();
        running()->addChild(overlay);
        ticks(1);
        return overlay;
    }
    static bool sameImage(Image* a, Image* b) {
        // The sizes are compared first, as std::equal reads as many bytes from b as a holds.
        return a->width() == b->width() && a->height() == b->height() &&
               std::equal(a->data(), a->data() + a->dataLength(), b->data());
    }
};

TEST_F(PrintScreenTest, FramesAFreshCaptureOnAWindowFillingBackground) {
    openRoom(HOUSE_CARD);
    host->clear();
    PrintScreen* overlay = openOverlay();
    EXPECT_EQ(host->count("hideAdmobJNI"), 1u);

    // In drawing order: background, frame, capture, close, e-mail, save.
    const auto& kids = overlay->getChildren();
    ASSERT_EQ(kids.size(), 6u);
    auto* background = dynamic_cast<Sprite*>(kids[0].get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getFileName(), "print_bg.png");
    EXPECT_FLOAT_EQ(background->getScaleX(), 768 / background->getContentSize().width);
    EXPECT_FLOAT_EQ(background->getScaleY(), 1024 / background->getContentSize().height);
    EXPECT_EQ(background->getPosition(), Vec2(384, 512));

    // The frame holds its shadow, the white mount and the wood, in that order, and turns with
    // the capture about the same middle.
    Node* frame = kids[1].get();
    EXPECT_EQ(frame->getName(), "print_frame");
    ASSERT_EQ(frame->getChildrenCount(), 3u);
    EXPECT_NE(dynamic_cast<PhotoFrame*>(frame->getChildren()[0].get()), nullptr);
    auto* white = dynamic_cast<Sprite*>(frame->getChildren()[1].get());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getFileName(), "print_white.png");
    auto* wood = dynamic_cast<PhotoFrame*>(frame->getChildren()[2].get());
    ASSERT_NE(wood, nullptr);
    for (const auto& piece : wood->getChildren())
        EXPECT_EQ(dynamic_cast<Sprite*>(piece.get())->getFileName(), "print_frame.png");
    EXPECT_NE(frame->getRotation(), 0.0f);

    EXPECT_EQ(kids[2].get(), PrintScreenManager::getInstance()->getScreen());
    EXPECT_EQ(kids[2]->getPosition(), frame->getPosition());
    EXPECT_FLOAT_EQ(kids[2]->getRotation(), frame->getRotation());
    EXPECT_LT(kids[2]->getScale(), 1.0f);

    EXPECT_EQ(kids[3].get(), overlay->closeButton);
    EXPECT_EQ(overlay->closeButton->getFileName(), "print_close.png");
    EXPECT_EQ(kids[4].get(), overlay->emailButton);
    EXPECT_EQ(overlay->emailButton->getFileName(), "print_email.png");
    EXPECT_EQ(kids[5].get(), overlay->photosButton);
    EXPECT_EQ(overlay->photosButton->getFileName(), "print_photos.png");
    // One row along the bottom: e-mail on the left, close in the middle, save on the right.
    const Rect email = overlay->emailButton->getWorldBoundingBox(), close = overlay->closeButton->getWorldBoundingBox(),
               save = overlay->photosButton->getWorldBoundingBox();
    EXPECT_LT(email.maxX(), close.minX());
    EXPECT_LT(close.maxX(), save.minX());
    EXPECT_FLOAT_EQ(email.midY(), close.midY());
    EXPECT_FLOAT_EQ(save.midY(), close.midY());
    EXPECT_FLOAT_EQ(close.midX(), 384);
    for (Sprite* button : {overlay->closeButton, overlay->emailButton, overlay->photosButton})
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

// At every window size the capture lies whole inside the wood's opening, the buttons stand
// clear of the frame and of each other inside the window, and each is as big a target as at the
// design size, grown with the window as the menu's buttons are.
TEST_F(PrintScreenTest, TheFrameHoldsThePictureAndTheButtonsStandClearAtEverySize) {
    const Size sizes[] = {{768, 1024}, {1080, 1920}, {1536, 2048}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.width);
        setWindow(size.width, size.height);
        openRoom(HOUSE_CARD);
        RefPtr<PrintScreen> overlay = PrintScreen::create();
        running()->addChild(overlay);
        ticks(1);
        const auto& kids = overlay->getChildren();
        ASSERT_EQ(kids.size(), 6u);
        Node* frame = kids[1].get();
        auto* wood = dynamic_cast<PhotoFrame*>(frame->getChildren().back().get());
        ASSERT_NE(wood, nullptr);
        const float scale = std::min(size.width / 768, size.height / 1024);

        // The capture's corners, seen from the wood: inside its opening, with the mount round it.
        Node* capture = kids[2].get();
        const Size shot = capture->getContentSize();
        const Size woodSize = wood->getContentSize();
        const float rim = 44 * scale;  // the wood's corner pieces: its rim and its width
        float nearest = woodSize.width;
        for (const Vec2 corner : {Vec2(0, 0), Vec2(shot.width, 0), Vec2(0, shot.height), Vec2(shot.width, shot.height)}) {
            const Vec2 p = wood->convertToNodeSpace(capture->convertToWorldSpace(corner));
            nearest = std::min({nearest, p.x - rim, woodSize.width - rim - p.x, p.y - rim, woodSize.height - rim - p.y});
        }
        EXPECT_NEAR(nearest, 14 * scale, 0.5f) << "the white mount between the wood and the picture";
        // The picture is as large as the window leaves room for.
        const Rect framed = frame->getWorldBoundingBox();
        EXPECT_GT(capture->getScale() * shot.width, 0.65f * size.width);
        EXPECT_GE(framed.minX(), 0);
        EXPECT_LE(framed.maxX(), size.width);
        EXPECT_LE(framed.maxY(), size.height);

        const Rect window(0, 0, size.width, size.height);
        std::vector<Rect> boxes;
        for (Sprite* button : {overlay->closeButton, overlay->emailButton, overlay->photosButton}) {
            SCOPED_TRACE(button->getFileName());
            const Rect box = button->getWorldBoundingBox();
            EXPECT_NEAR(box.size.width, button->getContentSize().width * scale, 0.01);
            EXPECT_NEAR(box.size.height, button->getContentSize().height * scale, 0.01);
            EXPECT_GE(box.size.height, 96 * scale);
            EXPECT_TRUE(window.containsPoint(box.origin) && window.containsPoint({box.maxX(), box.maxY()}));
            EXPECT_LT(box.maxY(), framed.minY()) << "below the frame, not over the picture";
            for (const Rect& other : boxes) EXPECT_FALSE(box.intersectsRect(other));
            boxes.push_back(box);
        }
        overlay->removeFromParent();
    }
}

TEST_F(PrintScreenTest, SaveThenEmailWritesOneFileAndCallsTheHostTwice) {
    openRoom(HOUSE_CARD);
    PrintScreen* overlay = openOverlay();
    tapNode(overlay->photosButton);
    tapNode(overlay->emailButton);
    seconds(0.3f);
    EXPECT_EQ(filesWritten(), 1u);
    // The picture path is asked for once, although two buttons need the file: the e-mail reuses
    // what the save wrote.
    EXPECT_EQ(host->count("getSDPictures"), 1u);
    EXPECT_EQ(host->count("savePrintScreen"), 1u);
    EXPECT_EQ(host->count("sendEmailPrintScreen"), 1u);
    EXPECT_EQ(overlay->getParent(), running());  // the overlay stays open
}

TEST_F(PrintScreenTest, ATapOffTheButtonsStaysOpenAndReachesNothingBelow) {
    openRoom(HOUSE_CARD);
    RefPtr<Node> below = Node::create();
    running()->addChild(below);  // above the room host, below what opens next
    int reached = 0;
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchBegan = [&reached](Touch*) {
        ++reached;
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addListener(listener, below);
    PrintScreen* overlay = openOverlay();

    // The hidden menu's corner, twice: the menu neither opens nor takes the child home.
    const Vec2 corner = centreOf(MenuLayer::XMenuSprite);
    tap(corner);
    seconds(1.1f);
    tap(corner + Vec2(MenuLayer::XMenuSprite->getContentSize().width + 10, 0));
    tap({384, 512});
    seconds(0.5f);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(MenuLayer::homeMenuSprite, nullptr);
    EXPECT_EQ(running()->getChildByTag(GameScene::kTagAlbum), nullptr);
    ASSERT_NE(GameScene::gameScene, nullptr);
    EXPECT_EQ(GameScene::gameScene->getParent(), running());
    EXPECT_EQ(GameScene::_houseIndex, HOUSE_CARD);
    EXPECT_EQ(overlay->getParent(), running());
    tapNode(overlay->closeButton);
    EXPECT_EQ(reached, 0);  // the close button takes its touch
    tap(corner);
    EXPECT_NE(MenuLayer::homeMenuSprite, nullptr);  // the menu answers again once it is closed
}

TEST_F(PrintScreenTest, ClosingBringsTheBannerBackWithAnInterstitialEveryTime) {
    openRoom(HOUSE_CARD);
    // The second round uses a new overlay, so the interstitial cannot depend on being the first
    // closing.
    for (int round = 0; round < 2; ++round) {
        PrintScreen* overlay = openOverlay();
        // Cleared after opening, because opening itself asks the host to hide the banner.
        host->clear();
        tapNode(overlay->closeButton);
        ticks(1);
        EXPECT_EQ(hostMethods(), (std::vector<std::string>{"showAdmobJNI", "showChartBoostJNI"})) << round;
        for (const auto& child : running()->getChildren())
            EXPECT_EQ(dynamic_cast<PrintScreen*>(child.get()), nullptr) << round;
    }
}

TEST_F(PrintScreenTest, TheMenusPhotoButtonOpensItAndItsSaveWritesTheRoomsPicture) {
    GameScene* room = openRoom(HOUSE_MAKEUP);
    seconds(3);
    // The photo button belongs to the menu, so the menu is unfolded first and given time to finish
    // moving before the button's centre is tapped.
    tapNode(MenuLayer::XMenuSprite);
    seconds(1.1f);
    audio->clearCalls();
    tapNode(MenuLayer::photoMenuSprite);
    EXPECT_EQ(audioCount("playEffect", "takephotos.mp3"), 1u);
    PrintScreen* overlay = nullptr;
    for (const auto& child : running()->getChildren())
        if (auto* o = dynamic_cast<PrintScreen*>(child.get())) overlay = o;
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(room->getChildByTag(GameScene::kTagMenu)->isVisible());  // only the capture lacks it

    tapNode(overlay->photosButton);
    seconds(0.3f);
    ASSERT_EQ(filesWritten(), 1u);
    // Read back from disk and compared byte by byte. PNG keeps pixels exactly, so any difference
    // would come from the capture or the writing.
    RefPtr<Image> written = Image::createFromFile((dir / "picture.png").string());
    ASSERT_FALSE(written->empty());
    RefPtr<Image> capture = PrintScreenManager::getInstance()->getScreen()->newImage();
    EXPECT_TRUE(sameImage(written, capture));
    // The room's picture, opaque as the room is: its corner holds the room's background.
    EXPECT_EQ(written->data()[3], 255);
    EXPECT_EQ(host->count("savePrintScreen"), 1u);
}

}  // namespace
