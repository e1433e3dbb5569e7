#include "game/show/PrintScreenAlbum.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTarget.h"
#include "game/app/ADManager.h"
#include "game/app/PrintScreenManager.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {
// One hook shared by all albums, since it lives outside them; setting another replaces it, and an
// empty one is skipped in backToRoom.
std::function<void()> g_backToRoomHook;
}  // namespace

RefPtr<PrintScreenAlbum> PrintScreenAlbum::create() {
    return makeRef<PrintScreenAlbum>();
}

PrintScreenAlbum::~PrintScreenAlbum() = default;

void PrintScreenAlbum::setBackToRoomHook(std::function<void()> hook) {
    g_backToRoomHook = std::move(hook);
}

void PrintScreenAlbum::onEnter() {
    ADManager::hideBanner();
    onRun();
    setSwallowTouches(true);
    GameMediator::onEnter();
}

void PrintScreenAlbum::onExit() {
    GameMediator::onExit();
}

// The cast drops fractions, so a window 767.5 wide gives a target 767 wide.
RefPtr<RenderTarget> PrintScreenAlbum::createWindowTarget() const {
    const Size win = Director::getInstance()->getWinSize();
    return RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
}

// Buttons stay null until the layout is read, so each one is tested before use.
void PrintScreenAlbum::setButtonsVisible(bool visible) {
    for (Node* button : {closeButton, photosButton, emailButton, backButton})
        if (button) button->setVisible(visible);
}

void PrintScreenAlbum::onRun() {
    if (albumLayout) return;
    const Size win = Director::getInstance()->getWinSize();

    RefPtr<LayerColor> dark = LayerColor::create(Color4B(0, 0, 0, 255), win.width, win.height);
    dark->setName("layercolor");
    dark->setOpacity(0);
    dark->runAction(FadeTo::create(0.5f, 122));
    addChild(dark);
    colorLayer = dark;

    RefPtr<Node> layout = GameReaderManager::getNodeReaderFile("printscreen.csb", "center", 4);
    if (!layout) return;
    addChild(layout);
    albumLayout = layout;

    if (RenderTarget* capture = PrintScreenManager::getInstance()->printScreen()) {
        // The manager keeps one capture; a screenshot overlay may still hold it.
        if (capture->getParent()) capture->removeFromParent();
        // The screenshot overlay shows it tilted in its frame; the album's frame stands straight.
        capture->setRotation(0);
        if (Node* area = GameReaderManager::getNodeFromParent(albumLayout, "jietu_quyu")) {
            capture->setPosition(area->getPosition());
            capture->setScale(area->getContentSize().width / win.width,
                              area->getContentSize().height / win.height);
        }
        albumLayout->addChild(capture);
        captureNode = capture;
    }

    closeButton = GameReaderManager::getNodeFromParent(albumLayout, "print_close1");
    photosButton = GameReaderManager::getNodeFromParent(albumLayout, "print_photos1");
    emailButton = GameReaderManager::getNodeFromParent(albumLayout, "print_email1");
    backButton = GameReaderManager::getNodeFromParent(albumLayout, "print_back");
    if (!isNewPicture) return;

    setButtonsVisible(false);
    if (RefPtr<RenderTarget> target = createWindowTarget()) pic(target);
    albumLayout->setVisible(false);
}

void PrintScreenAlbum::pic(RenderTarget* target) {
    if (!target) return;
    target->visitNode(this);

    if (captureNode) {
        captureNode->removeFromParent();
        captureNode = nullptr;
        // The capture is in the album's picture now and nothing shows it: its GPU object goes
        // (its copy gives it back to a save or share).
        if (RenderTarget* screen = PrintScreenManager::getInstance()->getScreen())
            screen->getTexture()->releaseKeptGpuObject();
    }
    const Size win = Director::getInstance()->getWinSize();
    target->setPosition(win.width / 2, win.height / 2);
    addChild(target);

    Node* frame = albumLayout ? GameReaderManager::getNodeFromParent(albumLayout, "print_bg1") : nullptr;
    const Size frameSize = frame ? frame->getContentSize() : Size(194, 275);
    const float sx = frameSize.width > 0 ? 194 / frameSize.width : 1;
    const float sy = frameSize.height > 0 ? 275 / frameSize.height : 1;
    std::vector<RefPtr<Action>> flight{
        DelayTime::create(0.5f), ScaleTo::create(0.5f, sx, sy),
        EaseBackIn::create(MoveBy::create(0.5f, {GameOther::getWindowSmallScale() * 768, 0}))};
    // A new picture: the room host has already asked for the room selection 2 s after opening.
    if (!isNewPicture)
        flight.push_back(CallFunc::create([] {
            if (GameScene::gameScene) GameScene::gameScene->backToSelectScene1(0);
        }));
    target->runAction(Sequence::create(flight));

    // A room without a picture kind (the spa room) shows its picture fly away but keeps none.
    if (GameData::getPrintScreenType(GameScene::_houseIndex) < 0) return;
    GameData::getInstance()->addPrintScreen(GameScene::_houseIndex, target);
    GameScene::isNewPic = true;
}

void PrintScreenAlbum::backToRoom() {
    ADManager::showBanner();
    if (GameScene::gameScene && GameScene::gameScene->menuLayer)
        GameScene::gameScene->menuLayer->setButtonShow(true);
    if (g_backToRoomHook) g_backToRoomHook();
}

bool PrintScreenAlbum::onTouchBegan(Touch* touch) {
    // The album covers the room until it is gone: the room must not answer a touch the player
    // meant for the album (a tap on the photo would open what lies under it). A shrinking album
    // still shows its buttons; they must not act on it any more.
    if (isLeaving) return true;
    const Vec2 location = touch->getLocation();
    if (GameOther::getIsClickNode(closeButton, location)) {
        GameScene::isNewPic = false;
        if (GameScene::gameScene) GameScene::gameScene->backToSelectScene1(0);
        return true;
    }
    if (GameOther::getIsClickNode(photosButton, location)) {
        RefPtr<RenderTarget> target = createWindowTarget();
        setButtonsVisible(false);
        if (colorLayer) colorLayer->setVisible(false);
        pic(target);
        if (albumLayout) albumLayout->setVisible(false);
        return true;
    }
    if (GameOther::getIsClickNode(emailButton, location)) {
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
        return true;
    }
    if (GameOther::getIsClickNode(backButton, location)) {
        if (colorLayer) colorLayer->setVisible(false);
        isLeaving = true;
        runAction(Sequence::create({EaseBackIn::create(ScaleTo::create(0.5f, 0)),
                                    CallFunc::create([this] { backToRoom(); }), RemoveSelf::create()}));
        return true;
    }
    return true;
}

void PrintScreenAlbum::onTouchMoved(Touch*) {}
void PrintScreenAlbum::onTouchEnded(Touch*) {}
void PrintScreenAlbum::onTouchCancelled(Touch*) {}
