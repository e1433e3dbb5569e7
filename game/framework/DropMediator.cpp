/*
 * Carries one tool at a time through a drag. The caller names the source with setDropTargetNode;
 * onDropBegin hides it and has addDropIcon build, place and tilt the icon. onDropMove keeps the
 * icon at the finger, and onDropEnd runs the room's hook before the flight home, after which
 * onDropEndCallBack shows the source again. These steps share the target node and the icon, and
 * moves and ends are ignored once the target is null. The two particle bursts at the end are
 * independent of the drag.
 */
#include "game/framework/DropMediator.h"

#include <string_view>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"

using namespace engine;

int DropMediator::_curListType = 0;

namespace {

bool contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

// Where the finger holds each kind of tool; the first rule that matches wins.
struct Grip {
    std::string_view part;
    // True compares the whole name; false accepts the part anywhere in it.
    bool exact;
    // A fraction of the icon's size from its bottom left corner: {0.5, 0.2} on an icon 100 wide
    // and 200 high puts the finger at 50, 40.
    Vec2 anchor;
};
constexpr Grip kGrips[] = {
    {"mianmo_chongxi", false, {0.85f, 0.4f}},   {"brush2_mask", false, {0.44f, 0.25f}},
    {"zameijia", true, {0.72f, 0.47f}},         {"zhenglianqi", true, {0.5f, 0.28f}},
    {"browbrush", false, {0.5f, 0.28f}},        {"eye_shadow_brush", false, {0.45f, 0.24f}},
    {"blush_brush", false, {0.5f, 0.2f}},       {"huawen_brush", false, {0.5f, 0.2f}},
    {"puff5_mask", false, {0.8f, 0.44f}},       {"lipstick", false, {0.5f, 0.2f}},
    {"mianqian3_mask", false, {0.8f, 0.5f}},    {"acne_needle3_mask", false, {0.8f, 0.5f}},
    {"browclipper3_mask", false, {0.8f, 0.5f}},
};

}  // namespace

RefPtr<DropMediator> DropMediator::create() { return makeRef<DropMediator>(); }

// The icon is made before the hook runs, so a room can already reach it through getDropIcon.
void DropMediator::onDropBegin(Touch* touch) {
    Node* source = getDropTargetNode();
    if (!source || !touch) return;
    source->setVisible(false);
    auto* sprite = dynamic_cast<Sprite*>(source);
    addDropIcon(sprite ? sprite->getTexture() : nullptr, touch->getLocation());
    onVirtualDropBegin(touch);
}

// A few tools are dragged as a different picture from the one in the tray, so their names are
// tested before the source's own image is used.
RefPtr<Sprite> DropMediator::makeDropIcon(Node* source, Texture* texture) const {
    const std::string name = source ? source->getName() : std::string();
    if (name == "shower_mask") {
        RefPtr<Sprite> icon = Sprite::create("_shower_mask.png");
        icon->setAnchorPoint({0.6f, 0.24f});
        return icon;
    }
    if (name == "lemon1_mask" || name == "lemon2_mask") return Sprite::create("_lemon3_mask.png");
    if (name == "pouch4_mask") return Sprite::create("_pouch4_mask.png");
    if (name == "pouch_4_mask") return Sprite::create("_pouch_4_mask.png");
    auto* sprite = dynamic_cast<Sprite*>(source);
    // A source marked "frame" is copied by its sprite frame; if that yields nothing, the plain
    // texture is used below.
    if (sprite && sprite->getUserString() == "frame") {
        RefPtr<Sprite> copy = GameOther::cloneSpriteFrame(sprite);
        if (copy) return copy;
    }
    return Sprite::createWithTexture(texture);
}

void DropMediator::addDropIcon(Texture* texture, const Vec2& position) {
    // Only one icon may float at a time, so one left from an earlier drag goes first.
    if (getDropIcon()) {
        getDropIcon()->removeFromParent();
        setDropIcon(nullptr);
    }
    isDragStarted = true;

    Node* source = getDropTargetNode();
    const std::string name = source ? source->getName() : std::string();
    RefPtr<Sprite> icon = makeDropIcon(source, texture);
    addChild(icon, 1);
    icon->setPosition(position);
    icon->setScale(GameOther::getWindowBigScale());
    setDropIcon(icon);

    // A match here replaces an anchor set by makeDropIcon. "shower_mask" matches no row and so
    // keeps its 0.6, 0.24.
    for (const Grip& grip : kGrips) {
        if (grip.exact ? name == grip.part : contains(name, grip.part)) {
            icon->setAnchorPoint(grip.anchor);
            break;
        }
    }

    // Brushes lean like a hand holds them; the jewel of the makeup tray stays upright.
    if (GameScene::_houseIndex == HOUSE_MAKEUP || contains(name, "brush2_mask")) {
        if (!contains(name, "baoshi4_mask")) icon->runAction(RotateTo::create(0.2f, -30));
    } else if (contains(name, "browclipper3_mask") || contains(name, "acne_needle3_mask") ||
               contains(name, "mianqian3_mask") || contains(name, "puff5_mask")) {
        // Reached only outside the makeup room: "puff5_mask" turns to 45 here, but to -30 in that
        // room.
        icon->runAction(RotateTo::create(0.2f, 45));
    }

    icon->runAction(Repeat::create(
        Sequence::create({ScaleBy::create(0.125f, 1.05f), ScaleBy::create(0.125f, 1.0f)}), 2));
}

void DropMediator::onDropMove(Touch* touch) {
    if (!getDropTargetNode() || !isDragStarted || !touch) return;
    Sprite* icon = getDropIcon();
    if (!icon) return;
    icon->setPosition(touch->getLocation());
    // A hidden icon still follows the finger, so it is in the right place when shown again; only
    // the hook is skipped.
    if (icon->isVisible()) onVirtualDropMove(touch);
}

void DropMediator::onDropEnd(Touch* touch) {
    if (!getDropTargetNode() || !getDropIcon()) return;
    // The hook comes first so that a room can call onEndCallBackManural in it. The target is then
    // null and onDropEndBegin returns without a flight.
    onVirtualDropEnd(touch);
    onDropEndBegin();
}

void DropMediator::onDropEndBegin() {
    Node* source = getDropTargetNode();
    if (!source) return;
    Sprite* icon = getDropIcon();
    // This one tool, or a drag without an icon, skips the flight and finishes at once.
    if (source->getName() == "kuang_xguang_gongju" || !icon) {
        onDropEndCallBack();
        return;
    }
    Node* parent = source->getParent();
    // The source's position is relative to its parent, while the icon is a child of this layer.
    // With an unscaled parent at 200, 0 a source at 100, 50 gives the goal 300, 50.
    const Vec2 home = parent ? parent->convertToWorldSpace(source->getPosition()) : source->getPosition();
    icon->runAction(Sequence::create({MoveTo::create(0.3f, home), CallFunc::create([this] { onDropEndCallBack(); })}));
}

// Until this runs, the source stays hidden and the target stays set. A repeated call finds both
// pointers null and changes nothing.
void DropMediator::onDropEndCallBack() {
    if (getDropIcon()) {
        getDropIcon()->removeFromParent();
        setDropIcon(nullptr);
    }
    if (Node* source = getDropTargetNode()) source->setVisible(true);
    setDropTargetNode(nullptr);
}

void DropMediator::onEndCallBackManural() {
    if (getDropIcon()) {
        getDropIcon()->removeFromParent();
        setDropIcon(nullptr);
    }
    setDropTargetNode(nullptr);
}

void DropMediator::setMenuLayerTouch(MenuLayer* menuLayer, Touch* touch) {
    if (menuLayer) menuLayer->menuButton(touch, true, true, true);
}

// The position is in the parent's coordinates. Without a parent there is neither burst nor sound.
void DropMediator::yanhuaParticleEffect(Node* parent, const Vec2& position) {
    if (!parent) return;
    RefPtr<ParticleSystem> burst = ParticleSystem::create("cloth_stars.plist");
    burst->setAutoRemoveOnFinish(true);  // one burst per item put on: it must not stay behind
    parent->addChild(burst, 100);
    burst->setScale(GameOther::getWindowSmallScale());
    GameSoundManager::getInstance()->playEffect("buttonclothes.mp3");
    burst->setPosition(position);
}

// Differs from yanhuaParticleEffect in that the caller gives the scale and GameOther picks the
// particle file.
void DropMediator::circleParticleEffect(Node* parent, const Vec2& position, float scale) {
    if (!parent) return;
    RefPtr<ParticleSystem> burst = ParticleSystem::create(GameOther::getPlatformPlist("bigstar"));
    burst->setAutoRemoveOnFinish(true);
    parent->addChild(burst, 100);
    burst->setScale(scale);
    GameSoundManager::getInstance()->playEffect("buttonclothes.mp3");
    burst->setPosition(position);
}
