/*
 * Carries a room change from request to new room and keeps the painted eggs. setLoading notes the
 * target house and starts a timer on the host; delayUpdate puts up the loading picture and starts
 * a 0.2 s timer; replaceUpdate then has replaceLayer drop the five tagged layers and call
 * initRoomContent, which reads the static house index and refresh flag. A finished room leaves
 * through backToSelectScene, which adds the photo album to the parent scene and then joins the
 * same path.
 */
#include "game/scenes/GameScene.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/ButtonMediator.h"
#include "game/framework/GameOther.h"
#include "game/painting/DrawImageManager.h"
#include "game/scenes/GameBGLayer.h"
#include "game/scenes/GameEffectLayer.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/MenuLayer.h"
#include "game/scenes/RoomFactory.h"
#include "game/state/GameData.h"

GameScene* GameScene::gameScene = nullptr;
int GameScene::_houseIndex = 0;
bool GameScene::isrefresh = true;
bool GameScene::isNewPic = false;
float GameScene::menuOffY = 0;
std::vector<engine::RenderTarget*>& GameScene::eggVector = *new std::vector<engine::RenderTarget*>();

namespace {
const char* const kDelayUpdate = "delayUpdate";
const char* const kReplaceUpdate = "replaceUpdate";
}  // namespace

engine::RefPtr<GameScene> GameScene::create() { return engine::makeRef<GameScene>(); }

engine::RefPtr<engine::Scene> GameScene::createScene(int house, bool refresh) {
    // Both statics are set before create, since initRoomContent reads them while the host is being
    // built. setLoading turns the refresh flag back to true, so a false given here lasts until
    // then at most.
    _houseIndex = house;
    isrefresh = refresh;
    auto scene = engine::Scene::create();
    auto host = create();
    if (host) scene->addChild(host);
    return scene;
}

// A newer host may have registered itself by the time this one dies, so the pointer is cleared
// only if it still names this one.
GameScene::~GameScene() {
    // The callbacks of the host bridge look for the room host; never let them find a dead one.
    if (gameScene == this) gameScene = nullptr;
}

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    loadingNode = this;
    MenuLayer::setPrintScreenFactory(&RoomFactory::createPrintScreen);
    isZhijiaGuide = true;
    selectHouse = 1;
    initRoomContent();
    return true;
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    addListeners();
    // The scene this one replaced is gone now: what only it showed can go.
    engine::Director::getInstance()->purgeCachedData();
}

void GameScene::onExit() { engine::Layer::onExit(); }

void GameScene::update(float) {}

void GameScene::addListeners() {
    if (listenersAdded_) return;
    listenersAdded_ = true;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto touch = engine::TouchListener::create();
    touch->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    dispatcher->addListener(touch, this);
    auto keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    dispatcher->addListener(keys, this);
}

bool GameScene::onTouchBegan(engine::Touch*) { return true; }

void GameScene::onKeyReleased(int keyCode) {
    engine::Log::debugf("GameScene key released: %d", keyCode);
    if (keyCode != engine::KeyListener::kKeyBack) return;
    engine::Log::debug("GameScene back key");
    ADManager::showAlert();
}

// Builds in the order the links need: GameMain comes before the mediator, which is handed its main
// node, and gameScene is set last, so during a host's first build it is null or names the previous
// host. A house without a RoomFactory entry still gets its background, main, menu and effect
// layers, but no mediator.
void GameScene::initRoomContent() {
    const int house = _houseIndex;
    auto bg = GameBGLayer::create(house);
    bgLayer = bg.get();
    if (bg) addChild(bg, 0, kTagBackground);

    auto main = GameMain::create();
    if (main) addChild(main, 0, kTagMain);
    engine::Node* mainNode = GameMain::gameMainInstance ? GameMain::gameMainInstance->mainNode : nullptr;

    const RoomEntry* room = RoomFactory::find(house);
    engine::RefPtr<ButtonMediator> mediator;
    if (room) {
        GameSoundManager::getInstance()->playBgSound(room->music);
        mediator = room->create(isrefresh);
    }
    if (mediator) {
        mediator->setPageMaxNum(room->pageMaxNum);
        mediator->setTag(kTagMediator);
        if (room->mainIsPlayerNode) {
            mediator->setPlayerNode(mainNode);
        } else {
            mediator->setReaderUINode(mainNode);
        }
        GameMediator::instance = mediator.get();
    }
    if (room && room->adsAfterOneSecond) {
        runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([] {
                                                ADManager::showBanner();
                                                ADManager::showCBInterstial();
                                            })}));
    }
    if (room && room->bannerAtOnce) ADManager::showBanner();
    // The show room twinkles over its background.
    if (house == HOUSE_SHOW && bgLayer) GameOther::starEffect(bgLayer, 1);

    createMenuLayer(room ? room->menuFlag : false, room ? room->menuHasBack : false);

    // The static reference keeps the previous room's effect layer alive even after its removal
    // from the host; without the reset, getInstance would hand that one back.
    GameEffectLayer::resetInstance();
    addChild(GameEffectLayer::getInstance(), 11, kTagEffect);

    if (mediator) addChild(mediator, 0, kTagMediator);
    gameScene = this;
}

void GameScene::createMenuLayer(bool flag, bool hasBack) {
    menuFlag = flag;
    menuHasBack = hasBack;
    auto menu = MenuLayer::create();
    menuLayer = menu.get();
    if (!menu) return;
    addChild(menu, 10, kTagMenu);
    menu->menuButton(nullptr, false, menuFlag, menuHasBack);
}

// The house index changes at once, while the old room stays up until the timers run out, so code
// that needs the old index must read it before this call. `node` also carries the loading picture
// and is kept as a plain pointer: it has to live through the delay. With delay 2 the picture comes
// after about 2 s and the new room about 0.2 s later.
void GameScene::setLoading(engine::Node* node, int house, float delay) {
    isrefresh = true;
    GameOther::isMenuTouch = false;
    // A node that is not a room host works too: the timer then runs on the current host, and the
    // picture goes on that node.
    GameScene* host = dynamic_cast<GameScene*>(node);
    if (!host) host = gameScene;
    if (!host) return;
    // Scheduling again replaces the pending request: only the last one is carried out.
    host->schedule(
        kDelayUpdate, [](float dt) { delayUpdate(dt); }, std::max(delay, 0.0f));
    _houseIndex = house;
    host->loadingNode = node ? node : host;
}

// delayUpdate starts the second timer before it returns, so no frame between the two stages reads
// as idle.
bool GameScene::isLoading() const { return isScheduled(kDelayUpdate) || isScheduled(kReplaceUpdate); }

void GameScene::delayUpdate(float) {
    GameScene* host = gameScene;
    if (!host) return;
    host->unschedule(kDelayUpdate);
    host->setMenuButtonVisiable(false);
    ADManager::hideBanner();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto picture = engine::Sprite::create("loading.png");
    picture->setName("setloading");
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(GameOther::getWindowBigScale());
    host->loadingNode->addChild(picture);
    // The picture is not among the tags replaceLayer removes, so it takes itself away, after the
    // same 0.2 s the rebuild waits.
    picture->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2f), engine::RemoveSelf::create()}));
    host->schedule(
        kReplaceUpdate, [host](float dt) { host->replaceUpdate(dt); }, 0.2f);
}

void GameScene::replaceUpdate(float) {
    unschedule(kReplaceUpdate);
    replaceLayer();
}

void GameScene::settleRoom() {
    if (gameScene)
        if (auto* room = dynamic_cast<ButtonMediator*>(gameScene->getChildByTag(kTagMediator))) room->landPending();
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->flush();
}

void GameScene::replaceLayer() {
    // Has to come before the removal below, because settleRoom finds the room by its tag on the
    // host.
    settleRoom();
    GameSoundManager::getInstance()->stopAllEffect();
    for (int tag : {kTagBackground, kTagMediator, kTagMain, kTagMenu, kTagEffect}) removeChildByTag(tag);
    // Stars still listed belong to the room just taken down (a room left other than through the
    // album or home); they go with it instead of piling up with every visit.
    GameOther::starVector.clear();
    bgLayer = nullptr;
    menuLayer = nullptr;
    // Pictures only the old room showed go before the new one is built: its pictures are decoded
    // while the old ones' GPU objects would otherwise still be held (on a phone the peak of a room
    // change). The next visit decodes them again behind the loading picture.
    engine::Director::getInstance()->purgeCachedData();
    initRoomContent();
    // What the new room's build let go (a picture it replaced) goes too.
    engine::Director::getInstance()->purgeCachedData();
}

void GameScene::keepEgg(engine::RenderTarget* egg) {
    if (!egg) return;
    egg->retain();
    eggVector.push_back(egg);
    GameData* data = GameData::getInstance();
    // The held index must go on naming the same egg. With four eggs and index 2, egg 0 goes and
    // the index becomes 1; with index 0, egg 1 goes and the index stays 0. A negative index drops
    // egg 0 and is left as it is.
    while (eggVector.size() > kEggsKept) {
        const int held = data->getCaidanIndex();
        const size_t drop = held == 0 ? 1 : 0;
        engine::RenderTarget* old = eggVector[drop];
        eggVector.erase(eggVector.begin() + static_cast<std::ptrdiff_t>(drop));
        if (held > static_cast<int>(drop)) data->setCaidanIndex(held - 1);
        if (old) {
            old->removeFromParent();
            old->release();
        }
    }
}

bool GameScene::replaceEgg(engine::RenderTarget* old, engine::RenderTarget* fresh) {
    if (!old || !fresh) return false;
    const auto at = std::find(eggVector.begin(), eggVector.end(), old);
    if (at == eggVector.end()) return false;
    // `fresh` is retained before `old` is released, and it takes the same slot, so the held egg's
    // index needs no change.
    fresh->retain();
    *at = fresh;
    old->removeFromParent();
    old->release();
    return true;
}

// The kind is worked out while _houseIndex still names the room being left; backToSelectScene1
// overwrites it through setLoading. When hasPrintScreen answers true, nothing is timed here and
// the room stays until backToSelectScene1 is called.
void GameScene::backToSelectScene() {
    settleRoom();
    if (auto* menu = getChildByTag<MenuLayer>(kTagMenu)) menu->setButtonShow(false);
    const int kind = GameData::getPrintScreenType(_houseIndex);
    const bool present = GameData::getInstance()->hasPrintScreen(kind);
    GameSoundManager::getInstance()->playEffect("takephotos.mp3");
    auto album = RoomFactory::createPrintScreenAlbum(!present);
    // On the parent scene the album is out of replaceLayer's reach, so backToSelectScene1 has to
    // remove it.
    if (album && getParent()) getParent()->addChild(album, 0, kTagAlbum);
    // An old kind: the album lets the player act and leaves by itself.
    if (!present) backToSelectScene1(2.0f);
}

void GameScene::backToSelectScene1(float delay) {
    GameOther::clearEffect();
    engine::Node* album = getParent() ? getParent()->getChildByTag(kTagAlbum) : nullptr;
    if (album) {
        if (delay == 0) {
            album->removeFromParent();
        } else {
            // Same delay as the room change started below: with 2 s the album goes as the loading
            // picture comes.
            album->runAction(
                engine::Sequence::create({engine::DelayTime::create(delay), engine::RemoveSelf::create()}));
        }
    }
    setLoading(this, HOUSE_SELECT, delay);
}

// Hides the whole menu layer, open fan included, whereas MenuLayer::setButtonShow changes two
// buttons. delayUpdate has no need to show it again, as the rebuild brings a new menu.
void GameScene::setMenuButtonVisiable(bool visible) {
    if (engine::Node* menu = getChildByTag(kTagMenu)) menu->setVisible(visible);
}
