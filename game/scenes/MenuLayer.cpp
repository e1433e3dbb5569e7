/*
 * Draws a room's corner menu and turns taps into actions. menuButton builds the buttons when
 * called without a touch and otherwise tests the tap against them; foldOut makes the fan of
 * buttons, foldIn slides it back, and removeOpenButtons ends it once the slide is over. The
 * buttons are held in static pointers that belong to the menu layer built last. Refresh and back
 * hand over to GameScene, which changes the room after a timer, while home replaces the whole
 * scene.
 */
#include "game/scenes/MenuLayer.h"

#include <utility>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/ButtonMediator.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/state/GameData.h"

using namespace engine;

Sprite* MenuLayer::XMenuSprite = nullptr;
Sprite* MenuLayer::_XMenuSprite = nullptr;
Sprite* MenuLayer::homeMenuSprite = nullptr;
Sprite* MenuLayer::soundMenuSprite = nullptr;
Sprite* MenuLayer::refreshMenuSprite = nullptr;
Sprite* MenuLayer::photoMenuSprite = nullptr;
Sprite* MenuLayer::starMenuSprite = nullptr;
Sprite* MenuLayer::backMenuSprite = nullptr;

namespace {

MenuLayer* g_current = nullptr;
MenuLayer::OverlayFactory g_printScreenFactory;
bool* g_isFromDressUp = nullptr;
bool* g_isFromEgg = nullptr;

void clearButtonStatics() {
    MenuLayer::XMenuSprite = MenuLayer::_XMenuSprite = MenuLayer::homeMenuSprite = nullptr;
    MenuLayer::soundMenuSprite = MenuLayer::refreshMenuSprite = MenuLayer::photoMenuSprite = nullptr;
    MenuLayer::starMenuSprite = MenuLayer::backMenuSprite = nullptr;
}

void playButtonSound() { GameSoundManager::getInstance()->playEffect("buttonup.mp3"); }

}  // namespace

RefPtr<MenuLayer> MenuLayer::create() { return makeRef<MenuLayer>(); }

// Takes over the statics even while an older menu still lives, so menuButton on the new one finds
// XMenuSprite null and builds its own buttons.
MenuLayer::MenuLayer() {
    clearButtonStatics();
    g_current = this;
}

// An older layer that dies after a newer one was built leaves the newer one's pointers alone.
MenuLayer::~MenuLayer() {
    // The statics must not outlive the buttons they name.
    if (g_current == this) {
        clearButtonStatics();
        g_current = nullptr;
    }
}

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    winSize = Director::getInstance()->getWinSize();
    return true;
}

void MenuLayer::setPrintScreenFactory(OverlayFactory factory) { g_printScreenFactory = std::move(factory); }

// Keeps the addresses, not the values: the menu reads and writes through them later, so both flags
// have to outlive its use. Until this call they are null, which the menu tests for.
void MenuLayer::registerDressUpFlags(bool* isFromDressUp, bool* isFromEgg) {
    g_isFromDressUp = isFromDressUp;
    g_isFromEgg = isFromEgg;
}

ButtonMediator* MenuLayer::currentRoom() {
    if (!GameScene::gameScene) return nullptr;
    // 1111 is GameScene::kTagMediator. The result is also null when that child is not a
    // ButtonMediator.
    return dynamic_cast<ButtonMediator*>(GameScene::gameScene->getChildByTag(1111));
}

float MenuLayer::smallScale() const { return GameOther::getWindowSmallScale(); }

// Distance between neighbouring buttons down the open fan, the scaled button height plus 10: a
// height of 100 at scale 0.5 gives 60.
float MenuLayer::step() const {
    const float height = XMenuSprite ? XMenuSprite->getContentSize().height : 0;
    return height * smallScale() + 10;
}

// Returns false when the tap hit nothing of the menu, true when the menu used or swallowed it. The
// order of the tests matters: a pending room change swallows every tap, a close request folds an
// open fan, and only then are the buttons tried.
bool MenuLayer::menuButton(Touch* touch, bool closeRequest, bool menuFlag, bool withBack) {
    (void)menuFlag;
    setPositionY(GameScene::menuOffY);
    if (!touch) {
        if (!XMenuSprite) buildButtons(withBack);
        return true;
    }
    // A room change is under way.
    if (!GameOther::isMenuTouch) return true;

    if (closeRequest && isOpen()) {
        foldIn(false);
        return true;
    }
    const Vec2 location = touch->getLocation();
    // A folding fan is on its way into the menu button and passes over it: none of its buttons
    // answers any more (the home button would take the child home from a tap on the menu).
    if (isOpen() && !isFoldingIn) {
        // In this order: home, sound, refresh, photo, back.
        const std::pair<Sprite*, void (MenuLayer::*)()> buttons[] = {
            {homeMenuSprite, &MenuLayer::onHome},       {soundMenuSprite, &MenuLayer::onSound},
            {refreshMenuSprite, &MenuLayer::onRefresh}, {photoMenuSprite, &MenuLayer::onPhoto},
            {backMenuSprite, &MenuLayer::onBackFromOpenMenu}};
        for (const auto& [button, action] : buttons) {
            if (GameOther::getIsClickNode(button, location)) {
                (this->*action)();
                return true;
            }
        }
    }
    // Both images share the corner, and foldOut and foldIn swap which one shows, so a hit on
    // either counts.
    if (GameOther::getIsClickNode(XMenuSprite, location) || GameOther::getIsClickNode(_XMenuSprite, location)) {
        if (isOpen() && !isFoldingIn) {
            foldIn(true);
        } else {
            // A tap during the fold-back opens the menu again, with a fresh fan.
            removeOpenButtons();
            // The old fan has to be gone by now: foldOut overwrites the pointers, and its sprites
            // would stay on the layer with nothing left to remove them.
            foldOut();
        }
        return true;
    }
    if (GameOther::getIsClickNode(backMenuSprite, location)) {
        backMenuFunc(backMenuSprite);
        return true;
    }
    return false;
}

void MenuLayer::buildButtons(bool withBack) {
    const float s = smallScale();
    const float w = winSize.width, h = winSize.height;

    RefPtr<Sprite> x = Sprite::create("anniu3.png");
    x->setScale(s);
    const Size xs = x->getContentSize();
    // Positions are centres, hence half the scaled size plus a margin: 10 from the left edge, and
    // from the top 10 per 1024 of window height, so 20 at a height of 2048.
    x->setPosition(xs.width * s / 2 + 10, h - xs.height * s / 2 - h * 10 / 1024);
    addChild(x);
    XMenuSprite = x;

    RefPtr<Sprite> openX = Sprite::create("anniu4.png");
    openX->setScale(s);
    openX->setPosition(openX->getContentSize().width * s / 2 + 10, x->getPositionY());
    openX->setVisible(false);
    addChild(openX);
    _XMenuSprite = openX;

    if (withBack) {
        RefPtr<Sprite> back = Sprite::create("anniu11.png");
        back->setScale(s);
        back->setPosition(w - back->getContentSize().width * s / 2 - 20, x->getPositionY());
        addChild(back);
        backMenuSprite = back;
        // Two pulses of 0.4 s, then 5 s of rest: one cycle lasts 5.8 s.
        auto pulse = Sequence::create({EaseBackOut::create(ScaleTo::create(0.2f, 1.1f * s)),
                                       EaseBackOut::create(ScaleTo::create(0.2f, s))});
        back->runAction(RepeatForever::create(Sequence::create({Repeat::create(pulse, 2), DelayTime::create(5)})));
    }
}

// Needs buildButtons to have run, as both menu images are used without a test. The new buttons
// start on the menu button and spring out, home to the right and the others one to four steps
// down: with a step of 60 they end 60, 120, 180 and 240 below it.
void MenuLayer::foldOut() {
    if (GameScene::_houseIndex == HOUSE_DRESSUP)
        if (ButtonMediator* room = currentRoom()) room->onMenuFoldOut();
    playButtonSound();
    const float s = smallScale();
    XMenuSprite->setVisible(false);
    _XMenuSprite->setVisible(true);
    XMenuSprite->runAction(
        Sequence::create({ScaleBy::create(0.2f, 0.1f), ScaleTo::create(0.2f, -0.1f), ScaleTo::create(0.2f, s)}));

    const Vec2 origin = XMenuSprite->getPosition();
    const float buttonScale = winSize.width / 768;
    const float across = XMenuSprite->getContentSize().width * s + 10;
    const float down = step();
    auto fan = [&](const char* image, const Vec2& by) {
        RefPtr<Sprite> button = Sprite::create(image);
        button->setPosition(origin);
        button->setScale(buttonScale);
        addChild(button);
        button->runAction(EaseElasticOut::create(MoveBy::create(1.0f, by), 0.2f));
        return button.get();
    };
    homeMenuSprite = fan("anniu10.png", {across, 0});
    soundMenuSprite = fan(StartScene::isSound ? "anniu5.png" : "anniu6.png", {0, -down});
    refreshMenuSprite = fan("anniu7.png", {0, -2 * down});
    photoMenuSprite = fan("anniu8.png", {0, -3 * down});
    starMenuSprite = fan("anniu9.png", {0, -4 * down});
    // Hidden, yet needed: foldIn hangs the removal of the whole fan on this button's action.
    starMenuSprite->setVisible(false);
}

void MenuLayer::closeMenu() {
    if (!isOpen()) return;
    foldIn(false);
}

// Only starts the slide. The buttons exist for another 0.2 s, during which isFoldingIn keeps
// menuButton from answering them; without the menu images they go at once.
void MenuLayer::foldIn(bool withSound) {
    if (GameScene::_houseIndex == HOUSE_DRESSUP)
        if (ButtonMediator* room = currentRoom()) room->onMenuFoldIn();
    if (withSound) playButtonSound();
    if (!XMenuSprite || !_XMenuSprite) {
        removeOpenButtons();
        return;
    }
    XMenuSprite->setVisible(true);
    _XMenuSprite->setVisible(false);

    const Vec2 home = XMenuSprite->getPosition();
    for (Sprite* button : {homeMenuSprite, soundMenuSprite, refreshMenuSprite, photoMenuSprite}) {
        if (!button) continue;
        // The spring from foldOut lasts 1 s and could still be pulling against the move home.
        button->stopAllActions();
        button->runAction(MoveTo::create(0.2f, home));
    }
    isFoldingIn = true;
    if (starMenuSprite) {
        // A second fold-in restarts the star's timing, so the buttons go once.
        starMenuSprite->stopAllActions();
        starMenuSprite->runAction(
            Sequence::create({MoveTo::create(0.2f, home), CallFunc::create([this] { removeOpenButtons(); })}));
    }
}

void MenuLayer::removeOpenButtons() {
    isFoldingIn = false;
    for (Sprite** button : {&homeMenuSprite, &soundMenuSprite, &refreshMenuSprite, &photoMenuSprite, &starMenuSprite}) {
        if (*button) (*button)->removeFromParent();
        *button = nullptr;
    }
}

// The room still stands after backMenuFunc, since a change goes through a timer even with delay 0,
// so the fan can be folded here.
void MenuLayer::onBackFromOpenMenu() {
    backMenuFunc(backMenuSprite);
    closeMenu();
}

void MenuLayer::onHome() {
    GameOther::clearEffect();
    // Left true, it could make a later visit to the egg room count as coming from dress-up; see
    // backMenuFunc.
    if (g_isFromDressUp) *g_isFromDressUp = false;
    // The room's effects stop first, so the click itself is heard.
    GameSoundManager::getInstance()->stopAllEffect();
    playButtonSound();
    Director::getInstance()->replaceScene(StartScene::createScene(true));
}

void MenuLayer::onSound() {
    playButtonSound();
    const char* image = nullptr;
    if (StartScene::isSound) {
        GameSoundManager::getInstance()->setSoundVolume(0);
        image = "anniu6.png";
    } else {
        GameSoundManager::getInstance()->setSoundVolume(1.0f);
        image = "anniu5.png";
    }
    StartScene::isSound = !StartScene::isSound;

    RefPtr<Sprite> button = Sprite::create(image);
    // Read before the old sprite goes: it may be in mid-spring, and the new one takes over from
    // the same spot.
    button->setPosition(soundMenuSprite->getPosition());
    button->setScale(smallScale());
    soundMenuSprite->removeFromParent();
    addChild(button);
    // Has to be set before closeMenu, so that the slide home moves the new sprite.
    soundMenuSprite = button;
    closeMenu();
}

void MenuLayer::onRefresh() {
    // For these three rooms the game state is initialised again before the reload; the others are
    // only rebuilt.
    switch (GameScene::_houseIndex) {
        case HOUSE_DRESSUP: GameData::getInstance()->initDressupData(); break;
        case HOUSE_MAKEUP: GameData::getInstance()->initMakeupData(); break;
        case HOUSE_NAIL: GameData::getInstance()->initZhijiaData(); break;
        default: break;
    }
    // The room's effects stop first, so the click itself is heard (the rebuild stops whatever
    // still plays then).
    GameSoundManager::getInstance()->stopAllEffect();
    playButtonSound();
    GameScene::setLoading(GameScene::gameScene, GameScene::_houseIndex, 0);
}

void MenuLayer::onPhoto() {
    GameSoundManager::getInstance()->playEffect("takephotos.mp3");
    GameScene::settleRoom();
    if (g_printScreenFactory && GameScene::gameScene && GameScene::gameScene->getParent()) {
        if (RefPtr<Node> overlay = g_printScreenFactory()) GameScene::gameScene->getParent()->addChild(overlay);
    }
    closeMenu();
}

// Where back leads depends on the house: dress-up goes to the show room, an egg room opened from
// dress-up returns there, and the rest go on to the photo album. onMenuBackSave is called before
// the change is requested, while the room still stands.
void MenuLayer::backMenuFunc(Sprite* button) {
    if (button) button->runAction(ScaleTo::create(0.2f, 0.9f * smallScale()));
    playButtonSound();
    GameScene* host = GameScene::gameScene;
    if (!host) return;
    ButtonMediator* room = currentRoom();
    // The room's picture is taken next: it shows all the work done.
    GameScene::settleRoom();
    switch (GameScene::_houseIndex) {
        case HOUSE_DRESSUP:
            GameScene::setLoading(host, HOUSE_SHOW, 0);
            break;
        case HOUSE_EGG:
            // With the flag true, it is used up, the egg flag is raised and the room saves before
            // dress-up loads. With it false or never registered, the room saves and the album
            // follows.
            if (g_isFromDressUp && *g_isFromDressUp) {
                *g_isFromDressUp = false;
                if (g_isFromEgg) *g_isFromEgg = true;
                if (room) room->onMenuBackSave();
                GameScene::setLoading(host, HOUSE_DRESSUP, 0);
            } else {
                if (room) room->onMenuBackSave();
                host->backToSelectScene();
            }
            break;
        case HOUSE_MAKEUP:
            if (room) room->onMenuBackSave();
            host->backToSelectScene();
            break;
        default:
            host->backToSelectScene();
            break;
    }
}

// Covers just the menu and back buttons; the open image and the fan keep their state.
void MenuLayer::setButtonShow(bool show) {
    if (backMenuSprite) backMenuSprite->setVisible(show);
    if (XMenuSprite) XMenuSprite->setVisible(show);
}
