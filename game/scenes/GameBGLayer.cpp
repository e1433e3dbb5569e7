/*
 * Builds the backdrop of a room from layouts and, for the show and egg rooms, a looping skeleton.
 * The house number travels through the static _houseIndex: create stores it and init reads it to
 * choose what to add. Children go in from back to front, so the order of the add calls is the
 * drawing order. Once on stage, the layer claims touches but does nothing with them.
 */
#include "game/scenes/GameBGLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/scenes/GameReaderManager.h"
#include "game/state/HouseType.h"

int GameBGLayer::_houseIndex = 0;
GameBGLayer* GameBGLayer::gameBGLayer = nullptr;

engine::RefPtr<GameBGLayer> GameBGLayer::create() { return engine::makeRef<GameBGLayer>(); }

// The house has to be stored before the object is made, because init takes no argument and
// switches on the static.
engine::RefPtr<GameBGLayer> GameBGLayer::create(int house) {
    _houseIndex = house;
    return create();
}

// The check matters when a new background is built before the old one dies: the old one must not
// clear a pointer that already names its successor.
GameBGLayer::~GameBGLayer() {
    if (gameBGLayer == this) gameBGLayer = nullptr;
}

engine::SkeletonAnimation* GameBGLayer::createSkeleton(engine::Node* parent, const std::string& name,
                                                       const engine::Vec2& designPoint, bool still) {
    if (!parent) return nullptr;
    auto skeleton = engine::SkeletonAnimation::create(name, 1);
    parent->addChild(skeleton);
    // Moves the origin from the design window's corner to its centre: (384, 512) becomes (0, 0),
    // and (400, 500) becomes (16, -12).
    skeleton->setPosition(designPoint.x - 384, designPoint.y - 512);
    // Not still: the skeleton's own animation, named like it, looping.
    if (!still && skeleton->hasAnimation(name)) skeleton->setAnimation(0, name, true);
    return skeleton.get();
}

void GameBGLayer::addLayout(const char* file, int scaleMode, bool tagged) {
    auto layout = GameReaderManager::getNodeReaderFile(file, "center", scaleMode);
    if (tagged) layout->setTag(1);
    addChild(layout);
}

void GameBGLayer::addSkeletonHolder(const char* skeletonName, const char* animation) {
    // A window-filling holder whose origin is the window centre, so design points map as on the
    // 768 x 1024 design window.
    auto holder = engine::Node::create();
    GameReaderManager::fitNode(holder, "center", 4);
    addChild(holder);
    // The design centre lands on the holder's origin. Still is passed as true because the
    // animation may be named differently from its skeleton, as in the egg room, so it is set by
    // hand below.
    engine::SkeletonAnimation* skeleton = createSkeleton(holder, skeletonName, engine::Vec2(384, 512), true);
    skeleton->setAnimation(0, animation, true);
    skeleton->update(0);
}

bool GameBGLayer::init() {
    if (!engine::Layer::init()) return false;
    switch (_houseIndex) {
        case HOUSE_CARD: addLayout("bg_card.csb", 1, true); break;
        case HOUSE_MAKEUP: addLayout("bg_makeup.csb", 1, true); break;
        case HOUSE_MASK: addLayout("bg_mask.csb", 1, true); break;
        case HOUSE_DRESSUP: addLayout("bg_dressup.csb", 1, true); break;
        case HOUSE_SHOW: addSkeletonHolder("zhanshichangjing", "zhanshichangjing"); break;
        case HOUSE_SELECT: addLayout("bg_xuanze.csb", 2, true); break;
        // The skeleton sits between two layouts, bg1 behind and bg2 in front. Only bg1 carries tag
        // 1, so the tag stays unique among these children.
        case HOUSE_EGG:
            addLayout("bg1_caidan.csb", 1, true);
            addSkeletonHolder("caidanbeijingdonghua", "animation");
            addLayout("bg2_caidan.csb", 1, false);
            break;
        case HOUSE_NAIL: addLayout("bg_meijia.csb", 1, true); break;
        default: break;
    }
    gameBGLayer = this;
    return true;
}

void GameBGLayer::onEnter() {
    engine::Layer::onEnter();
    // A layer can enter the stage more than once; the flag, which onExit leaves set, keeps the
    // listener from being added twice.
    if (listenerAdded_) return;
    listenerAdded_ = true;
    auto touch = engine::TouchListener::create();
    touch->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    engine::Director::getInstance()->getEventDispatcher()->addListener(touch, this);
}

void GameBGLayer::onExit() { engine::Layer::onExit(); }

bool GameBGLayer::onTouchBegan(engine::Touch*) { return true; }
