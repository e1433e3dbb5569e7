/*
 * Sets up the show stage on first entry, then turns touches into dragging or flipping the girl.
 * onRun dresses her through DressUpGirl, makes designRoot and handsPanel, and after that calls
 * initAnimation and onAddZhijia, which hang the foreground and the nail copies on those two nodes.
 * A touch lives in the click target kept by the base class: onTouchBegan sets it to the player
 * node, onTouchMoved moves that node and touchEnd clears it.
 */
#include "game/show/ShowMediator.h"

#include <cmath>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"
#include "game/rooms/beauty/DressUpGirl.h"
#include "game/scenes/GameBGLayer.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

ShowMediator* ShowMediator::dressupMediatorInstance = nullptr;

namespace {
constexpr const char* kForeground = "zhanshichangjingqianjing";
// A touch that ends this close to where it began is a tap.
constexpr float kTapSlop = 20;

Node* childAt(Node* parent, int i) {
    return parent && i >= 0 && i < static_cast<int>(parent->getChildrenCount()) ? parent->getChildren()[i].get()
                                                                               : nullptr;
}
}  // namespace

RefPtr<ShowMediator> ShowMediator::create() { return makeRef<ShowMediator>(); }

ShowMediator::~ShowMediator() {
    // Cleared only while it still names this room, so a room that goes late can't wipe out one
    // that has taken over.
    if (dressupMediatorInstance == this) dressupMediatorInstance = nullptr;
}

Node* ShowMediator::girl() const { return DressUpGirl::find(getPlayerNode()); }

// --- stage ---

void ShowMediator::onEnter() {
    onRun();
    ButtonMediator::onEnter();
}

void ShowMediator::onExit() {
    if (dressupMediatorInstance == this) dressupMediatorInstance = nullptr;
    ButtonMediator::onExit();
}

void ShowMediator::onRun() {
    // designRoot doubles as the mark that the stage is built; entering again would otherwise add a
    // second foreground and a second pair of hands.
    if (designRoot) return;
    DressUpGirl::startBlink(girl());
    addFace();
    addJewel();

    const Size win = Director::getInstance()->getWinSize();
    RefPtr<Node> root = Node::create();
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(win.width * 0.5f, win.height * 0.5f);
    // Each axis is scaled on its own to fill the window: 1536 × 1024 gives 2 across and 1 upward.
    root->setScale(win.width / 768, win.height / 1024);
    addChild(root);
    designRoot = root;

    if (RefPtr<Node> hands = GameReaderManager::getNodeReaderFile("bg_show_fuhuojie.csb", "bottom", 2)) {
        addChild(hands);
        handsPanel = hands;
    }

    initAnimation();
    onAddZhijia();
    dressupMediatorInstance = this;
}

RefPtr<Animate> ShowMediator::createAnimation(int kind) { return DressUpGirl::createAnimation(kind); }

// --- the girl ---

void ShowMediator::addFace() {
    Node* g = girl();
    DressUpGirl::holdEgg(g);
    DressUpGirl::addFace(g);
}

// The finished outfit is shown as it is: nothing greys on the stage.
void ShowMediator::addJewel() { DressUpGirl::addJewel(girl(), false); }

void ShowMediator::dressUp(Sprite* icon, const std::string& name, const std::string& format, int index, bool sound) {
    DressUpGirl::wear(girl(), name, format, index);
    // An icon alone is enough for the sound, even with `sound` false; a null icon together with
    // false is silent.
    if (icon || sound) {
        if (icon) GameOther::changeGRAYNodeToWhite(icon);
        GameSoundManager::getInstance()->playEffect("liftbutton.mp3");
    }
}

void ShowMediator::onAddZhijia() {
    DressUpGirl::addNails(girl());
    GameData* data = GameData::getInstance();
    Node* left = handsPanel ? GameReaderManager::getNodeFromParent(handsPanel, "quanshou") : nullptr;
    Node* right = handsPanel ? GameReaderManager::getNodeFromParent(handsPanel, "quanshou_Copy") : nullptr;
    addCloseUpNails(left, data->leftZhijiaRenderVector);
    addCloseUpNails(right, data->rightZhijiaRenderVector);
}

void ShowMediator::addCloseUpNails(Node* hand, const std::vector<RenderTarget*>& nails) {
    if (!hand) return;
    // Finger i has its slot at child i + 1 and its bare nail at child i + 6: finger 2 fills child
    // 3 and hides child 8. A shorter list ends the loop early, and a finger without a capture
    // keeps its bare nail.
    for (int i = 0; i < DressUpGirl::kFingers && i < static_cast<int>(nails.size()); ++i) {
        RenderTarget* nail = nails[i];
        auto* slot = dynamic_cast<Sprite*>(childAt(hand, i + 1));
        if (!nail || !slot) continue;
        RefPtr<Sprite> copy = GameOther::cloneSpriteFrame(nail->getSprite());
        if (!copy) continue;
        slot->addChild(copy);
        slot->setTexture("touming.png");
        // Centred on the slot like the capture itself on the girl's hands. The right hand is the
        // left one mirrored; its nails are mirrored back, so they show as they were painted.
        copy->setAnchorPoint({0.5f, 0.5f});
        Vec2 at = DressUpGirl::nailSlotPosition(slot->getContentSize());
        if (GameOther::isMirrored(hand)) {
            copy->setScaleX(-copy->getScaleX());
            // Flipping the copy alone would leave it on the wrong side, so its place is reflected
            // within the slot too: in a slot 40 wide, x = 15 becomes 25.
            at.x = slot->getContentSize().width - at.x;
        }
        copy->setPosition(at);
        if (Node* bare = childAt(hand, i + 6)) bare->setVisible(false);
    }
}

// --- foreground and hands ---

SkeletonAnimation* ShowMediator::createSkeleton(const std::string& name, const Vec2& position, bool still) {
    return GameBGLayer::createSkeleton(designRoot, name, position, still);
}

void ShowMediator::initAnimation() {
    if (SkeletonAnimation* front = createSkeleton(kForeground, {0, 0}, true)) {
        front->setAnimation(0, kForeground, true);
        front->update(0);
    }
    Node* left = handsPanel ? GameReaderManager::getNodeFromParent(handsPanel, "quanshou") : nullptr;
    Node* right = handsPanel ? GameReaderManager::getNodeFromParent(handsPanel, "quanshou_Copy") : nullptr;
    if (right) {
        // The resting place is read before the node is moved, as the slide ends there. The hand
        // starts its first child's width to the right and 100 lower; without that child only the
        // 100 remains.
        const Vec2 home = right->getPosition();
        const float w = childAt(right, 0) ? childAt(right, 0)->getContentSize().width : 0;
        right->setPosition(home.x + w, home.y - 100);
        right->runAction(EaseBackOut::create(MoveTo::create(1.0f, home)));
    }
    if (left) {
        const Vec2 home = left->getPosition();
        const float h = childAt(left, 0) ? childAt(left, 0)->getContentSize().height : 0;
        left->setPosition(home.x - 100, home.y - h);
        // The right hand is home after 1 s, this one after 1.5 s because of the wait.
        left->runAction(Sequence::create({DelayTime::create(0.5f), EaseBackOut::create(MoveTo::create(1.0f, home))}));
    }
}

// --- dragging and mirroring ---

bool ShowMediator::onTouchBegan(Touch* touch) {
    // While a target is set a second finger is turned away; it would otherwise overwrite
    // dragOffset and make her jump.
    if (getClickTargetNode() || getDropTargetNode()) return false;
    GameScene* host = GameScene::gameScene;
    MenuLayer* menu = host ? host->menuLayer : nullptr;
    if (menu && menu->menuButton(touch, false, host->menuFlag, host->menuHasBack)) return true;
    const Vec2 location = touch->getLocation();
    tapStartPoint = location;
    setMenuLayerTouch(menu, touch);
    Node* player = getPlayerNode();
    if (!player || !GameOther::getIsClickNode(girl(), location)) return false;
    setClickTargetNode(player);
    // Keeps the grabbed point under the finger: a touch at (300, 400) with the node at (250, 350)
    // gives (50, 50), so a move to (320, 400) puts the node at (270, 350).
    dragOffset = location - player->getPosition();
    // While she is held, she moves whole: drawn from a picture of herself, the frame fills her
    // box once instead of each of her layers.
    player->setDrawnAsPicture(true);
    return true;
}

void ShowMediator::onTouchMoved(Touch* touch) {
    Node* target = getClickTargetNode();
    if (target && target->getName() == "grilNode") target->setPosition(touch->getLocation() - dragOffset);
}

void ShowMediator::onTouchEnded(Touch* touch) { touchEnd(touch); }
void ShowMediator::onTouchCancelled(Touch* touch) { touchEnd(touch); }

void ShowMediator::touchEnd(Touch* touch) {
    Node* target = getClickTargetNode();
    if (!target) return;
    const Vec2 location = touch->getLocation();
    // Only start and end are compared, each axis by itself: (100, 100) to (115, 110) is a tap, 20
    // along either axis is not. A drag that returns close to its start counts as a tap too.
    const bool tap = std::fabs(location.x - tapStartPoint.x) < kTapSlop && std::fabs(location.y - tapStartPoint.y) < kTapSlop;
    if (tap && target->getName() == "grilNode" && GameScene::_houseIndex == HOUSE_SHOW) {
        if (Node* player = getPlayerNode()) player->setScaleX(-player->getScaleX());
    }
    // Runs for a cancelled touch as well: with the target left set, onTouchBegan would refuse
    // every later touch.
    target->setDrawnAsPicture(false);
    setClickTargetNode(nullptr);
}
