#include "game/scenes/StartScene.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/image/AtlasFile.h"
#include "engine/image/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"

bool StartScene::isSound = true;
int StartScene::isTouchedState = 0;
bool StartScene::_isNoStart = false;

namespace {
const char* const kUpdate1 = "update1";
const char* const kUpdate2 = "update2";
// Centre of the start button in the skeleton's design space.
constexpr engine::Vec2 kStartButton(376, 378);
// A finger-sized button when not even the atlas gives the button's picture.
constexpr float kFallbackButtonSide = 200;
}  // namespace

engine::RefPtr<StartScene> StartScene::create() { return engine::makeRef<StartScene>(); }

engine::RefPtr<engine::Scene> StartScene::createScene(bool noStart) {
    // Stored before create(), because init() reads the flag to decide about the banner.
    _isNoStart = noStart;
    auto scene = engine::Scene::create();
    if (auto start = create()) scene->addChild(start);
    return scene;
}

StartScene::~StartScene() = default;

bool StartScene::init() {
    if (!engine::Layer::init()) return false;
    isTouchedState = 0;
    GameSoundManager::getInstance()->playBgSound("start.mp3");

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto touch = engine::TouchListener::create();
    touch->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    touch->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    dispatcher->addListener(touch, this);
    auto keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    dispatcher->addListener(keys, this);

    // Stretched over the window like the design space, centred.
    auto root = engine::Node::create();
    GameReaderManager::fitNode(root, "center", 4);
    addChild(root);
    rootNode = root.get();

    for (const char* effect :
         {"mianmo.mp3", "tiedongxi.mp3", "liftbutton.mp3", "shower.mp3", "buttonclothes.mp3", "buttonup.mp3",
          "takephotos.mp3", "buttonup.mp3", "jianzi.mp3", "fenpu.wav", "jump.mp3"}) {
        engine::AudioEngine::get()->preloadEffect(effect);
    }
    if (_isNoStart) ADManager::hideBanner();
    return true;
}

void StartScene::onEnter() {
    engine::Layer::onEnter();
    // The scene this one replaced (a room, home through the menu) is gone: its pictures go now,
    // not only once the room selection has been built beside them.
    engine::Director::getInstance()->purgeCachedData();
    engine::TextureCache::getInstance()->addImage("getfree.png");
    schedule(
        kUpdate1, [this](float dt) { update1(dt); }, 0.1f);
}

void StartScene::onExit() { engine::Layer::onExit(); }

// Stops its own 0.1 s timer first, so the skeleton is built once, shortly after the layer has
// entered.
void StartScene::update1(float) {
    unschedule(kUpdate1);
    initAnimation(rootNode);
}

void StartScene::initAnimation(engine::Node* root) {
    if (!root || kaichangSkeleton) return;
    auto skeleton = engine::SkeletonAnimation::create("kaichang", 1);
    root->addChild(skeleton);
    // The skeleton's design origin at the bottom-left of the 768 x 1024 design space.
    skeleton->setPosition(-384, -512);
    kaichangSkeleton = skeleton.get();
    const bool intro = skeleton->setAnimation(0, "kaichangkaishi", false) != nullptr;
    skeleton->addAnimation(0, "kaichangchixu", true);
    engine::Log::debug("go kaichang animation");
    skeleton->setStartListener([](engine::TrackEntry*) { engine::Log::debug("start kaichang animation"); });
    skeleton->setEndListener([](engine::TrackEntry*) {
        engine::Log::debug("end kaichang animation");
        // The button works once the intro is over.
        isTouchedState = 1;
    });
    skeleton->update(0);
    anjianAttachment = nullptr;
    if (engine::SkeletonSlot* slot = skeleton->findSlot("anjian")) anjianAttachment = slot->getAttachment();
    bone33 = skeleton->findBone("bone33");
    // Without an intro (none in the file, or no skeleton at all) nothing would arm the button.
    if (!intro) isTouchedState = 1;
    // Damaged art must not hide the way in: a button of our own where the title's cannot show.
    if (skeleton->isEmpty() || !anjianAttachment || !skeleton->hasPicture(*anjianAttachment))
        addFallbackStartButton();
}

void StartScene::addFallbackStartButton() {
    if (!kaichangSkeleton || fallbackStartButton) return;
    engine::RefPtr<engine::Sprite> button;
    engine::AtlasFile atlas;
    if (engine::AtlasFile::load("kaichang.atlas", atlas)) {
        for (const auto& page : atlas.pages) {
            const auto region = page.regions.find("anjian");
            if (region == page.regions.end()) continue;
            engine::Texture* texture = engine::TextureCache::getInstance()->addImage(page.image);
            if (texture && texture->holdsPart(region->second))
                button = engine::Sprite::createWithTexture(texture, region->second);
            break;
        }
    }
    if (!button) {
        // No picture at all: a drawn round button, so the child still sees where to press.
        button = engine::Sprite::create();
        button->setContentSize({kFallbackButtonSide, kFallbackButtonSide});
        auto disc = engine::DrawNode::create();
        const engine::Vec2 centre(kFallbackButtonSide / 2, kFallbackButtonSide / 2);
        disc->drawDot(centre, kFallbackButtonSide / 2, engine::Color4F(1, 1, 1, 1));
        disc->drawDot(centre, kFallbackButtonSide * 0.42f, engine::Color4F(0.95f, 0.35f, 0.6f, 1));
        button->addChild(disc);
    }
    button->setName("anjian");
    button->setPosition(kStartButton);
    kaichangSkeleton->addChild(button);
    fallbackStartButton = button.get();
}

// The touch is claimed so that its end reaches onTouchEnded, where the button is tested.
bool StartScene::onTouchBegan(engine::Touch*) { return true; }

void StartScene::onTouchMoved(engine::Touch*) {}

void StartScene::onTouchEnded(engine::Touch* touch) {
    if (isTouchedState != 1 || !touch) return;
    const bool hit = fallbackStartButton
                         ? fallbackStartButton->getBoundingBox().containsPoint(
                               kaichangSkeleton->convertToNodeSpace(touch->getLocation()))
                         : GameOther::getIsSkeletonAttachmentNode(kaichangSkeleton, kStartButton, anjianAttachment,
                                                                  touch->getLocation());
    if (!hit) return;
    // Disarmed before anything starts, so a second tap within the half second cannot begin another
    // scene change.
    isTouchedState = 0;
    GameSoundManager::getInstance()->playEffect("buttonup.mp3");
    runAction(engine::Sequence::create(
        {engine::CallFunc::create([this] { schedule(kUpdate2, [this](float dt) { update2(dt); }); }),
         engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
             engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_SELECT, false));
             unschedule(kUpdate2);
         })}));
}

// Runs every frame and turns by a fixed 20 degrees, whatever the elapsed time: at 60 frames a
// second the half second makes about 600 degrees.
void StartScene::update2(float) {
    // The button's bone spins while the room selection is on its way.
    if (bone33) bone33->setRotation(bone33->getRotation() - 20);
}

void StartScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyListener::kKeyBack) ADManager::showAlert();
}
