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
    const float sx = 768 / background->getContentSize().width,
                sy = 1024 / background->getContentSize().height;
    EXPECT_FLOAT_EQ(background->getScaleX(), sx);
    EXPECT_FLOAT_EQ(background->getScaleY(), sy);
    EXPECT_EQ(background->getPosition(), Vec2(384, 512));

    auto* white = dynamic_cast<Sprite*>(kids[1].get());
    EXPECT_EQ(white->getFileName(), "print_white.png");
    EXPECT_FLOAT_EQ(white->getScaleX(), 768 - 60 * sx);
    EXPECT_FLOAT_EQ(white->getScaleY(), 1024 - 60 * sy);

    EXPECT_EQ(kids[2].get(), PrintScreenManager::getInstance()->getScreen());
    EXPECT_EQ(kids[2]->getPosition(), Vec2(384, 512 + 25 * sy));
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 0.85f);

    EXPECT_EQ(kids[3].get(), overlay->closeButton);
    EXPECT_EQ(overlay->closeButton->getFileName(), "print_close.png");
    EXPECT_EQ(overlay->closeButton->getPosition(), Vec2(768 - 30 * sx, 1024 - 30 * sy));
    EXPECT_EQ(kids[4].get(), overlay->emailButton);
    EXPECT_EQ(overlay->emailButton->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(overlay->emailButton->getPosition(), Vec2(60 * sx, 45 * sy));
    EXPECT_EQ(kids[5].get(), overlay->photosButton);
    EXPECT_EQ(overlay->photosButton->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(overlay->photosButton->getPosition(), Vec2(768 - 60 * sx, 45 * sy));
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
