/*
 * Connects a layer to the touch dispatcher and gives it a guide head and animations for coming and
 * going. Entering the stage registers one listener, which forwards touches to the virtual
 * handlers. The animations work on the layout node given to setReaderUINode or on the layer
 * itself, so that node must be set before those that scale it. onEnd and onEndAction share the
 * isEnded flag, so only the first call to either takes effect.
 */
#include "game/framework/GameMediator.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

GameMediator* GameMediator::instance = nullptr;

RefPtr<GameMediator> GameMediator::create() { return makeRef<GameMediator>(); }

bool GameMediator::init() { return Layer::init(); }

void GameMediator::onEnter() {
    // The listener lives and dies with the node; a node that comes back on stage (a list item
    // moved into a new cell) keeps the one it has instead of answering every touch twice.
    if (!touchListener_) {
        RefPtr<TouchListener> listener = TouchListener::create();
        // The lambdas call virtual methods, so a room's overrides are reached without registering
        // anything themselves.
        listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
        listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
        listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
        listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
        Director::getInstance()->getEventDispatcher()->addListener(listener, this);
        // Read once, when the listener is made: a subclass must choose its swallowing before it
        // first enters the stage.
        listener->setSwallowTouches(getSwallowTouches());
        touchListener_ = listener.get();
    }
    Layer::onEnter();
}

void GameMediator::onExit() { Layer::onExit(); }

// Declines the touch, so a mediator that does not override this claims none.
bool GameMediator::onTouchBegan(Touch*) { return false; }
void GameMediator::onTouchMoved(Touch*) {}
void GameMediator::onTouchEnded(Touch*) {}
void GameMediator::onTouchCancelled(Touch*) { Log::debug("62"); }

// --- guide head ---

void GameMediator::addHead(Node* parent, const Vec2& position) {
    // One head at a time: a further call is ignored until removeHead has cleared the pointer.
    if (getHead() || !parent) return;
    RefPtr<Sprite> sprite = Sprite::create("head.png");
    // The position given is the middle of the head's left edge.
    sprite->setAnchorPoint({0, 0.5f});
    parent->addChild(sprite);
    sprite->setPosition(position);
    setHead(sprite);
}

void GameMediator::addMoveHead(Node* parent, const Vec2& from, const Vec2& to) {
    addHead(parent, from);
    if (!getHead()) return;
    getHead()->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(1.6f, to), MoveTo::create(1.6f, from)})));
}

void GameMediator::addOneMoveHead(Node* parent, const Vec2& from, const Vec2& to) {
    addHead(parent, from);
    // Stored because changeOneMoveHead needs it after each round of 2.1 s: 1.6 s of travel and 0.5
    // s of fading.
    headStartPosition = from;
    Sprite* h = getHead();
    if (!h) return;
    h->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(1.6f, to), FadeTo::create(0.5f, 0), CallFunc::create([this, h] { changeOneMoveHead(h); })})));
}

void GameMediator::changeOneMoveHead(Node* node) {
    if (!node) return;
    // Without this the head would stay invisible from the second round on.
    node->setOpacity(255);
    node->setPosition(headStartPosition);
}

void GameMediator::removeHead() {
    if (!getHead()) return;
    getHead()->removeFromParent();
    setHead(nullptr);
}

// --- stock animations ---

void GameMediator::onAction() {
    Node* ui = getReaderUINode();
    if (!ui) return;
    ui->stopAllActions();
    // The present scale becomes the goal, so it must be read before the node is set to 0: a layout
    // at 0.8 grows from 0 back to 0.8.
    const float scale = ui->getScale();
    ui->setScale(0);
    ui->runAction(ScaleTo::create(0.5f, scale));
}

void GameMediator::onEnd() {
    if (isEnded) return;
    isEnded = true;
    Node* ui = getReaderUINode();
    if (!ui) {
        // With no layout to shrink, the layer leaves at once instead of after 0.5 s.
        removeFromParent();
        return;
    }
    ui->stopAllActions();
    ui->runAction(Sequence::create({ScaleTo::create(0.5f, 0), CallFunc::create([this] { removeFromParent(); })}));
}

// Mode 1 grows the layout node; any other mode slides the whole layer down to y 0 from half the
// window height, for example from 512 when the height is 1024.
void GameMediator::onStartAction(int mode) {
    auto done = CallFunc::create([this] { onStartActionCallBack(); });
    if (mode == 1) {
        Node* ui = getReaderUINode();
        if (!ui) return;
        const float scale = ui->getScale();
        ui->setScale(0);
        ui->runAction(Sequence::create({EaseBackOut::create(ScaleTo::create(0.8f, scale)), done}));
        return;
    }
    const float height = Director::getInstance()->getWinSize().height;
    setPositionY(height * 0.5f);
    runAction(Sequence::create({EaseBackOut::create(MoveTo::create(0.8f, {getPositionX(), 0})), done}));
}

// Reverses the motion of onStartAction. Unlike onEnd it does not remove the layer but finishes in
// the onVirtualEndAction hook.
void GameMediator::onEndAction(int mode) {
    if (isEnded) return;
    isEnded = true;
    auto done = CallFunc::create([this] { onEndActionCallBack(); });
    if (mode == 1) {
        Node* ui = getReaderUINode();
        if (!ui) return;
        ui->runAction(Sequence::create({EaseBackIn::create(ScaleTo::create(0.8f, 0)), done}));
        return;
    }
    const float height = Director::getInstance()->getWinSize().height;
    runAction(Sequence::create({EaseBackIn::create(MoveTo::create(0.8f, {getPositionX(), height * 0.5f})), done}));
}

void GameMediator::onEndActionCallBack() { onVirtualEndAction(); }

void GameMediator::decodeNodeVisibleTrue(Node* node) {
    if (node) node->setVisible(true);
}

void GameMediator::decodeNodeVisibleFalse(Node* node) {
    if (node) node->setVisible(false);
}
