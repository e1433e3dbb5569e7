#include <algorithm>

#include "engine/image/Image.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/app/PrintScreenManager.h"
#include "game/show/PrintScreen.h"
#include "tests/game/show/PhotoTest.h"

using namespace engine;
using gametest::centreOf;
using phototest::PhotoTest;

namespace {

class PrintScreenTest : public PhotoTest {
protected:
    PrintScreen* openOverlay() {
        RefPtr<PrintScreen> overlay = PrintScreen::create();
        running()->addChild(overlay);
        ticks(1);
        return overlay;
    }
    static bool sameImage(Image* a, Image* b) {
        return a->width() == b->width() && a->height() == b->height() &&
               std::equal(a->data(), a->data() + a->dataLength(), b->data());
    }
};

TEST_F(PrintScreenTest, FramesAFreshCaptureOnAWindowFillingBackground) {
    openRoom(HOUSE_CARD);
    host->clear();
    PrintScreen* overlay = openOverlay();
    EXPECT_EQ(host->count("hideAdmobJNI"), 1u);

    // In drawing order: background, white mount, capture, close, e-mail, save.
    const auto& kids = overlay->getChildren();
    ASSERT_EQ(kids.size(), 6u);
    auto* background = dynamic_cast<Sprite*>(kids[0].get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getFileName(), "print_bg.png");
    EXPECT_FLOAT_EQ(background->getScaleX(), 768 / background->getContentSize().width);
    EXPECT_FLOAT_EQ(background->getScaleY(), 1024 / background->getContentSize().height);
    EXPECT_EQ(background->getPosition(), Vec2(384, 512));

    // Margins in design points: at the design size, points of the window.
    auto* white = dynamic_cast<Sprite*>(kids[1].get());
    EXPECT_EQ(white->getFileName(), "print_white.png");
    EXPECT_FLOAT_EQ(white->getScaleX(), 768 - 60);
    EXPECT_FLOAT_EQ(white->getScaleY(), 1024 - 60);

    EXPECT_EQ(kids[2].get(), PrintScreenManager::getInstance()->getScreen());
    EXPECT_EQ(kids[2]->getPosition(), Vec2(384, 512 + 25));
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 0.85f);

    EXPECT_EQ(kids[3].get(), overlay->closeButton);
    EXPECT_EQ(overlay->closeButton->getFileName(), "print_close.png");
    EXPECT_EQ(overlay->closeButton->getPosition(), Vec2(768 - 30, 1024 - 30));
    EXPECT_EQ(kids[4].get(), overlay->emailButton);
    EXPECT_EQ(overlay->emailButton->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(overlay->emailButton->getPosition(), Vec2(60, 45));
    EXPECT_EQ(kids[5].get(), overlay->photosButton);
    EXPECT_EQ(overlay->photosButton->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(overlay->photosButton->getPosition(), Vec2(768 - 60, 45));
    for (Sprite* button : {overlay->closeButton, overlay->emailButton, overlay->photosButton})
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

// The background picture is half the design size; the layout must not follow its scale. At every
// window size a window-sized capture sits inside the white frame, and the buttons take the same
// share of the window as at the design size.
TEST_F(PrintScreenTest, TheFrameHoldsThePictureAtEverySize) {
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
        const Rect frame = kids[1]->getWorldBoundingBox();
        // Where a capture of this window lands (the one capture is made at the first size).
        Node* capture = kids[2].get();
        const float w = size.width * capture->getScaleX(), h = size.height * capture->getScaleY();
        const Rect picture(capture->getPositionX() - w / 2, capture->getPositionY() - h / 2, w, h);
        EXPECT_GE(picture.minX(), frame.minX());
        EXPECT_LE(picture.maxX(), frame.maxX());
        EXPECT_GE(picture.minY(), frame.minY());
        EXPECT_LE(picture.maxY(), frame.maxY());
        EXPECT_NEAR(frame.minX(), 30 * size.width / 768, 0.01);
        EXPECT_NEAR(frame.minY(), 30 * size.height / 1024, 0.01);

        const float scale = std::min(size.width / 768, size.height / 1024);
        for (Sprite* button : {overlay->closeButton, overlay->emailButton, overlay->photosButton}) {
            const Rect box = button->getWorldBoundingBox();
            EXPECT_NEAR(box.size.width, button->getContentSize().width * scale, 0.01) << button->getFileName();
            EXPECT_NEAR(box.size.height, button->getContentSize().height * scale, 0.01) << button->getFileName();
        }
        // The two lower buttons stand on the frame's bottom, inside it.
        for (Sprite* button : {overlay->emailButton, overlay->photosButton}) {
            const Rect box = button->getWorldBoundingBox();
            EXPECT_GE(box.minX(), frame.minX()) << button->getFileName();
            EXPECT_LE(box.maxX(), frame.maxX()) << button->getFileName();
            EXPECT_GE(box.minY(), frame.minY()) << button->getFileName();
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
    for (int round = 0; round < 2; ++round) {
        PrintScreen* overlay = openOverlay();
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
    RefPtr<Image> written = Image::createFromFile((dir / "picture.png").string());
    ASSERT_FALSE(written->empty());
    RefPtr<Image> capture = PrintScreenManager::getInstance()->getScreen()->newImage();
    EXPECT_TRUE(sameImage(written, capture));
    // The room's picture, opaque as the room is: its corner holds the room's background.
    EXPECT_EQ(written->data()[3], 255);
    EXPECT_EQ(host->count("savePrintScreen"), 1u);
}

}  // namespace
