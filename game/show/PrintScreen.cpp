#include "game/show/PrintScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "game/app/ADManager.h"
#include "game/app/PrintScreenManager.h"
#include "game/framework/GameOther.h"
#include "game/show/PhotoFrame.h"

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

namespace {

// The overlay's layout in design points (times the window's small scale): a row of buttons along
// the bottom, and above it the capture in a wooden frame, a little tilted, as large as fits.
constexpr float kRowBottom = 28, kRowHeight = 96, kRowGap = 26, kTop = 34, kSide = 34;
// The e-mail and save buttons' outer edges from the middle; the close button stands between.
constexpr float kRowHalfWidth = 324;
// Wood, and the white mount between the wood and the picture.
constexpr float kWood = 40, kMount = 14;
// The frame's nine-part picture: its corners are kFrameCut pixels, the wood starts kFrameRim in.
constexpr const char* kFramePicture = "print_frame.png";
constexpr float kFrameCut = 44, kFrameRim = 4;
// The shadow's nine-part picture (kShadowCut pixels fading out), reaching kShadowSpread past the
// frame, offset down to the right as the light comes from the top left.
constexpr const char* kShadowPicture = "print_shadow.png";
constexpr float kShadowCut = 40, kShadowSpread = 24;
const Vec2 kShadowOffset(7, -10);
// Degrees, clockwise: the top leans a little to the left, like a photo laid on a table.
constexpr float kTilt = -2;

}  // namespace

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
    // Everything else in design points at the window's small scale, as the menu's buttons are:
    // a tall window gives the frame more height, never thicker wood or bigger buttons.
    const float s = GameOther::getWindowSmallScale();

    RenderTarget* capture = PrintScreenManager::getInstance()->printScreen();
    // The capture has the window's shape (a capture kept from another window size keeps its own).
    const Size shot = capture && capture->getContentSize().width > 0 ? capture->getContentSize() : win;

    // The largest picture whose tilted frame fits between the margins and above the buttons.
    const float bottom = (kRowBottom + kRowHeight + kRowGap) * s;
    const Size area(w - 2 * kSide * s, h - bottom - kTop * s);
    const float border = (kWood + kMount + kFrameRim) * s;
    const float radians = std::abs(kTilt) * 3.14159265f / 180, cs = std::cos(radians), sn = std::sin(radians);
    const float tall = shot.height / shot.width;
    const float pictureWidth = std::max(0.0f, std::min((area.width - 2 * border * (cs + sn)) / (cs + tall * sn),
                                                       (area.height - 2 * border * (cs + sn)) / (sn + tall * cs)));
    const float scale = pictureWidth / shot.width;
    const Size picture(pictureWidth, pictureWidth * tall);
    const Vec2 centre(w / 2, bottom + area.height / 2);

    // The frame: shadow, white mount and wood, turned together about the picture's middle.
    RefPtr<Node> frame = Node::create();
    frame->setName("print_frame");
    const Size outer(picture.width + 2 * border, picture.height + 2 * border);
    frame->setContentSize(outer);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(centre);
    frame->setRotation(kTilt);
    const Vec2 middle(outer.width / 2, outer.height / 2);
    const Size shadowSize(outer.width + 2 * kShadowSpread * s, outer.height + 2 * kShadowSpread * s);
    if (RefPtr<PhotoFrame> shadow = PhotoFrame::create(kShadowPicture, kShadowCut, shadowSize, s)) {
        shadow->setPosition(middle + kShadowOffset * s);
        frame->addChild(shadow);
    }
    // A one-point picture stretched by point counts into the white mount; it runs on under the
    // wood so that no seam shows between them.
    RefPtr<Sprite> white = Sprite::create("print_white.png");
    white->setAnchorPoint({0.5f, 0.5f});
    white->setPosition(middle);
    white->setScale(picture.width + 2 * (kMount + kWood / 2) * s, picture.height + 2 * (kMount + kWood / 2) * s);
    frame->addChild(white);
    if (RefPtr<PhotoFrame> wood = PhotoFrame::create(kFramePicture, kFrameCut, outer, s)) {
        wood->setPosition(middle);
        frame->addChild(wood);
    }
    addChild(frame);

    if (capture) {
        // The manager keeps one capture; it may still hang in an overlay or album left behind.
        if (capture->getParent()) capture->removeFromParent();
        capture->setPosition(centre);
        capture->setRotation(kTilt);
        capture->setScale(scale);
        addChild(capture);
    }

    // The buttons in a row below the frame, each clear of the others: e-mail, close, save.
    const float rowMiddle = (kRowBottom + kRowHeight / 2) * s;
    RefPtr<Sprite> close = Sprite::create("print_close.png");
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition(w / 2, rowMiddle);
    close->setScale(s);
    addChild(close);
    closeButton = close;

    RefPtr<Sprite> email = Sprite::create("print_email.png");
    email->setAnchorPoint({0, 0.5f});
    email->setPosition(w / 2 - kRowHalfWidth * s, rowMiddle);
    email->setScale(s);
    addChild(email);
    emailButton = email;

    RefPtr<Sprite> photos = Sprite::create("print_photos.png");
    photos->setAnchorPoint({1, 0.5f});
    photos->setPosition(w / 2 + kRowHalfWidth * s, rowMiddle);
    photos->setScale(s);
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
