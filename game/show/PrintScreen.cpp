#include "game/show/PrintScreen.h"

#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "game/app/ADManager.h"
#include "game/app/PrintScreenManager.h"
#include "game/framework/GameOther.h"

using namespace engine;

RefPtr<PrintScreen> PrintScreen::create() {
    return makeRef<PrintScreen>();
}

PrintScreen::~PrintScreen() = default;

void PrintScreen::onEnter() {
    ADManager::hideBanner();
    onRun();
    setSwallowTouches(true);
    GameMediator::onEnter();
}

void PrintScreen::onExit() {
    ADManager::showBanner();
    ADManager::showCBInterstial();
    GameMediator::onExit();
}

void PrintScreen::onRun() {
    if (closeButton) return;
    const Size win = Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    RefPtr<Sprite> background = Sprite::create("print_bg.png");
    const Size bgSize = background->getContentSize();
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(w / 2, h / 2);
    background->setScale(bgSize.width > 0 ? w / bgSize.width : 1, bgSize.height > 0 ? h / bgSize.height : 1);
    addChild(background);
    // Margins are design points of the 768 x 1024 window, whatever size the background picture
    // has (a half-size picture would double them and push the capture out of its frame); the
    // buttons grow with the window as the menu's do.
    const float sx = w / 768, sy = h / 1024;
    const float buttonScale = GameOther::getWindowSmallScale();

    // A one-point picture stretched by point counts into the white mount.
    RefPtr<Sprite> white = Sprite::create("print_white.png");
    white->setAnchorPoint({0.5f, 0.5f});
    white->setPosition(w / 2, h / 2);
    white->setScale(w - 60 * sx, h - 60 * sy);
    addChild(white);

    if (RenderTarget* capture = PrintScreenManager::getInstance()->printScreen()) {
        // The manager keeps one capture; it may still hang in an overlay or album left behind.
        if (capture->getParent()) capture->removeFromParent();
        capture->setPosition(w / 2, h / 2 + 25 * sy);
        capture->setScale(0.85f);
        addChild(capture);
    }

    RefPtr<Sprite> close = Sprite::create("print_close.png");
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition(w - 30 * sx, h - 30 * sy);
    close->setScale(buttonScale);
    addChild(close);
    closeButton = close;

    RefPtr<Sprite> email = Sprite::create("print_email.png");
    email->setAnchorPoint({0, 0});
    email->setPosition(60 * sx, 45 * sy);
    email->setScale(buttonScale);
    addChild(email);
    emailButton = email;

    RefPtr<Sprite> photos = Sprite::create("print_photos.png");
    photos->setAnchorPoint({1, 0});
    photos->setPosition(w - 60 * sx, 45 * sy);
    photos->setScale(buttonScale);
    addChild(photos);
    photosButton = photos;
}

bool PrintScreen::onTouchBegan(Touch* touch) {
    const Vec2 location = touch->getLocation();
    if (GameOther::getIsClickNode(closeButton, location)) {
        // Leaving the stage brings the banner back and asks for an interstitial.
        removeFromParent();
        return true;
    }
    if (GameOther::getIsClickNode(photosButton, location)) {
        PrintScreenManager::getInstance()->savePrintScreen();
        return true;
    }
    if (GameOther::getIsClickNode(emailButton, location)) {
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
        return true;
    }
    // The overlay covers the window: what lies below is out of sight and must not answer (a tap
    // in the corner would open the hidden menu, a second one press its home button).
    return true;
}

void PrintScreen::onTouchMoved(Touch*) {}
void PrintScreen::onTouchEnded(Touch*) {}
void PrintScreen::onTouchCancelled(Touch*) {}
