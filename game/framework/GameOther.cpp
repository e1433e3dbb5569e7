/*
 * Answers hit tests, copies and tints sprites, and runs short guide animations, all through static
 * functions that keep little state between calls. The hit tests mostly turn a window point into
 * the node's own space and compare it with a rectangle there; the bone test does the reverse and
 * compares in window points. Guides are sprites put into a parent under a fixed tag or name, and
 * that mark is how later calls find or remove them. Three statics outlive a call: the star list
 * filled by starEffect and emptied by clearEffect, the one arrow of arrowFunc, and the flag of the
 * light circle. Sizes and speeds of several effects are multiplied by the smaller window scale.
 */
#include "game/framework/GameOther.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/image/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureBone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/ADManager.h"
#include "game/state/GameData.h"

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

bool GameOther::isMenuTouch = true;
// Serves both as the tint setGray applies and as the value isGray compares with, so changing it at
// run time makes nodes tinted earlier stop counting as gray.
engine::Color3B GameOther::grayEx{80, 80, 80};
std::unordered_map<engine::Sprite*, engine::SpriteFrame*> GameOther::listSpriteFrameMap;
int GameOther::_babyExpAddValue = 0;
// Holds a reference to each star, so clearEffect can still fade stars whose parent has let go of
// them.
std::vector<engine::RefPtr<engine::Sprite>> GameOther::starVector;
engine::RefPtr<engine::Sprite> GameOther::arrowSprite;
// One flag for the whole game, not one per node: while it is set, lightCircleFunc does nothing for
// any other node either.
bool GameOther::isLightCircleShow = false;

namespace {
const engine::Size& winSize() { return engine::Director::getInstance()->getWinSize(); }

// A square of side `margin` around `point` (in node space) against `rect`; touching counts.
bool squareTouches(const Vec2& point, int margin, const engine::Rect& rect) {
    // The halving is done in integers, so an odd margin sits off centre: margin 5 gives half 2,
    // and the square runs from 2 before the point to 3 after it. Margin 0 shrinks the square to
    // the point itself.
    const float half = static_cast<float>(margin / 2);
    const engine::Rect square(point.x - half, point.y - half, static_cast<float>(margin),
                              static_cast<float>(margin));
    return square.intersectsRect(rect);
}

// Looks at the node alone. Unlike getIsClickNode it asks nothing of the parent, so a node under a
// hidden parent can still be hit.
bool shownForRectTest(Node* node, bool ignoreVisibility) {
    if (!node) return false;
    return ignoreVisibility || (node->isVisible() && node->getOpacity() != 0);
}

// Leaves out flips, opacity and draw order. Callers that need one of these must copy it
// themselves, as cloneSpriteFrame does with the flip of grandchildren.
void copyLook(Node* to, const Node* from) {
    to->setTag(from->getTag());
    to->setName(from->getName());
    to->setRotation(from->getRotation());
    to->setPosition(from->getPosition());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setScale(from->getScaleX(), from->getScaleY());
    to->setColor(from->getColor());
}

// What both clones take from the sprite itself.
void copyRoot(Sprite* to, const Sprite* from) {
    to->setRotation(from->getRotation());
    to->setFlippedX(from->isFlippedX());
    to->setFlippedY(from->isFlippedY());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setName(from->getName());
}

// A child that is not a sprite becomes an empty sprite, so its place in the tree and its transform
// survive without a picture. Just the texture is handed over, not the frame rectangle;
// spriteOnFrame is the one for pictures cut from a sheet.
RefPtr<Sprite> spriteOnTexture(Node* source) {
    auto* s = dynamic_cast<Sprite*>(source);
    return s ? Sprite::createWithTexture(s->getTexture()) : Sprite::create();
}

RefPtr<Sprite> spriteOnFrame(Node* source) {
    auto* s = dynamic_cast<Sprite*>(source);
    engine::SpriteFrame* frame = s ? s->getSpriteFrame() : nullptr;
    RefPtr<Sprite> copy = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create();
    // cloneSpriteFrame looks for this mark on children, so a copy that is cloned again as a child
    // takes the frame route once more.
    copy->setUserString("frame");
    return copy;
}

// The scaled arrow's wobble: three times 15 points right and back, then gone.
void runArrowWobble(Node* arrow) {
    // The two relative moves cancel out, so each round ends where the caller placed the arrow.
    // After 1.2 seconds the arrow removes itself, which frees its tag for the next arrowGuide call
    // on that parent.
    arrow->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create({engine::MoveBy::create(0.2f, Vec2(15, 0)),
                                                          engine::MoveBy::create(0.2f, Vec2(-15, 0))}),
                                3),
         engine::RemoveSelf::create()}));
}

// A node's position is given in its parent's space, so the parent does the conversion. Without a
// parent the position is returned as it is.
Vec2 worldPosition(Node* node) {
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The steps should end at the scale they are meant to start from, or the endless form would drift
// into a different first step from the second round on.
void runIconAnimation(Node* node, bool forever, std::vector<RefPtr<engine::Action>> steps) {
    if (!node) return;
    auto seq = engine::Sequence::create(steps);
    if (forever) {
        node->runAction(engine::RepeatForever::create(seq));
    } else {
        node->runAction(seq);
    }
}
}  // namespace

// --- window scales ---

float GameOther::getWindowBigScale() {
    // The larger ratio makes a design-sized picture cover the window, the smaller one makes it fit
    // inside. A window of 1080 x 1920 gives 1.40625 by width and 1.875 by height, so this returns
    // 1.875 and getWindowSmallScale returns 1.40625.
    return std::max(winSize().width / 768.0f, winSize().height / 1024.0f);
}
float GameOther::getWindowSmallScale() {
    return std::min(winSize().width / 768.0f, winSize().height / 1024.0f);
}
float GameOther::getWindwoWidthScale() { return winSize().width / 768.0f; }
float GameOther::getWindwoHeightScale() { return winSize().height / 1024.0f; }

// --- hit tests ---

bool GameOther::getIsClickNode(Node* node, const Vec2& point) {
    // Visibility is checked on the node and its direct parent, no higher. A node without a parent
    // is never hit.
    if (!node || !node->isVisible() || node->getOpacity() == 0) return false;
    Node* parent = node->getParent();
    if (!parent || !parent->isVisible()) return false;
    const Vec2 p = node->convertToNodeSpace(point);
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(p);
}

// Returns the first child hit in the order of getChildren, which decides between overlapping
// children. Children named "noclick" are passed over, so the arrow of arrowFunc does not hide what
// lies under it.
Node* GameOther::getIsChildClickNode(Node* parent, const Vec2& point) {
    if (!parent) return nullptr;
    for (const auto& child : parent->getChildren()) {
        Node* grand = parent->getParent();
        // Adds one level to the check inside getIsClickNode: the parent must itself hang under a
        // visible node and must not be fully transparent.
        if (!parent->isVisible() || parent->getOpacity() == 0 || !grand || !grand->isVisible())
            return nullptr;
        if (getIsClickNode(child, point) && child->getName() != "noclick") return child;
    }
    return nullptr;
}

bool GameOther::getIsClickRectNode(Node* node, const Vec2& point, int margin, bool ignoreVisibility) {
    if (!shownForRectTest(node, ignoreVisibility)) return false;
    const engine::Size& size = node->getContentSize();
    // The point is converted before the square is built, so the margin counts in the node's own
    // units. On a node shown at scale 2, a margin of 20 covers 40 window points.
    return squareTouches(node->convertToNodeSpace(point), margin,
                         engine::Rect(0, 0, size.width, size.height));
}

bool GameOther::getIsClickRectNodeSizeScale(Node* node, const Vec2& point, int margin,
                                            bool ignoreVisibility) {
    if (!shownForRectTest(node, ignoreVisibility)) return false;
    // Tests a fixed 5 x 5 box at the node's origin, whatever its content size. With margin 20 and
    // a converted point at x = -8, the square spans -18 to 2 and reaches the box.
    return squareTouches(node->convertToNodeSpace(point), margin, engine::Rect(0, 0, 5, 5));
}

bool GameOther::getIsClickRectNodeScale(Node* node, const Vec2& point, int margin, bool ignoreVisibility) {
    if (!shownForRectTest(node, ignoreVisibility)) return false;
    const engine::Size& s = node->getContentSize();
    return squareTouches(node->convertToNodeSpace(point), margin,
                         engine::Rect(s.width / 4, s.height / 4, s.width / 4, s.height / 4));
}

// --- nodes ---

Vec2 GameOther::getNodeToParentScale(Node* node) {
    // Multiplies the scales of the node and every ancestor: a node at 0.5 under a parent at 2
    // gives 1. Rotation is ignored, and a null node gives (1, 1).
    Vec2 scale(1, 1);
    for (Node* n = node; n; n = n->getParent()) {
        scale.x *= n->getScaleX();
        scale.y *= n->getScaleY();
    }
    return scale;
}

bool GameOther::isMirrored(Node* node) {
    if (!node) return false;
    const engine::AffineTransform t = node->getNodeToWorldTransform();
    // The determinant of the transform turns negative when the axes are turned over an odd number
    // of times. A scale of -1 on x alone gives -1 * 1 - 0 = -1; a second mirrored ancestor brings
    // it back to 1, and plain rotation keeps it positive.
    return t.a * t.d - t.b * t.c < 0;
}

// Depth first, with the root tested before its children: when a tag occurs twice, a match deep
// inside an early child wins over a later direct child. seekNodeByName follows the same order.
Node* GameOther::seekNodeByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (const auto& child : root->getChildren()) {
        if (Node* found = seekNodeByTag(child, tag)) return found;
    }
    return nullptr;
}

Node* GameOther::seekNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& child : root->getChildren()) {
        if (Node* found = seekNodeByName(child, name)) return found;
    }
    return nullptr;
}

// Copies the sprite and one level of visible children; anything deeper is dropped, and children
// are added without their draw order. The copy keeps its own default position, so the caller
// places it.
RefPtr<Sprite> GameOther::cloneSprite(Sprite* sprite) {
    if (!sprite) return nullptr;
    RefPtr<Sprite> copy = Sprite::createWithTexture(sprite->getTexture());
    copyRoot(copy, sprite);
    copy->setScale(sprite->getScaleX(), sprite->getScaleY());
    for (const auto& child : sprite->getChildren()) {
        if (!child->isVisible()) continue;
        RefPtr<Sprite> c = spriteOnTexture(child);
        copyLook(c, child);
        copy->addChild(c);
    }
    return copy;
}

// Goes through sprite frames rather than whole textures, and leaves the root's scale for the
// caller to set. ListIconMediator does so right after the call.
RefPtr<Sprite> GameOther::cloneSpriteFrame(Sprite* sprite) {
    if (!sprite) return nullptr;
    RefPtr<Sprite> copy = spriteOnFrame(sprite);
    copyRoot(copy, sprite);
    for (const auto& child : sprite->getChildren()) {
        if (!child->isVisible()) continue;
        // Children marked "frame" are rebuilt from their frame and carry one further level of
        // visible children; unmarked ones are copied from their texture and end there.
        const bool framed = child->getUserString().find("frame") != std::string::npos;
        RefPtr<Sprite> c = framed ? spriteOnFrame(child) : spriteOnTexture(child);
        copyLook(c, child);
        copy->addChild(c);
        if (!framed) continue;
        for (const auto& grand : child->getChildren()) {
            if (!grand->isVisible()) continue;
            RefPtr<Sprite> g = spriteOnTexture(grand);
            copyLook(g, grand);
            if (auto* gs = dynamic_cast<Sprite*>(grand.get())) g->setFlippedX(gs->isFlippedX());
            c->addChild(g);
        }
    }
    return copy;
}

// Draws the sprite's current frame into an offscreen target and returns the pixels. Children,
// scale, rotation and tint are not drawn. Null input, a missing frame or a failed target gives an
// empty image rather than null.
RefPtr<engine::Image> GameOther::createImageFromSprite(Sprite* sprite) {
    if (!sprite) return engine::Image::create();
    engine::SpriteFrame* frame = sprite->getSpriteFrame();
    const engine::Size size = sprite->getContentSize();
    auto target = engine::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!frame || !target) return engine::Image::create();
    RefPtr<Sprite> copy = Sprite::createWithSpriteFrame(frame);
    // With the anchor in the corner the picture fills the target from its origin; a centred anchor
    // would leave three quarters of it outside.
    copy->setAnchorPoint(Vec2(0, 0));
    copy->setFlippedX(sprite->isFlippedX());
    copy->setFlippedY(sprite->isFlippedY());
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(copy);
    target->end();
    return target->newImage();
}

void GameOther::setGray(Node* node) {
    if (node) node->setColor(grayEx);
}

void GameOther::setWhite(Node* node) {
    if (node) node->setColor(engine::Color3B::white());
}

bool GameOther::isGray(Node* node) { return node && node->getColor() == grayEx; }

void GameOther::changeGRAYNodeToWhite(Node* node) {
    if (!node) return;
    const auto whiten = [](Node* n) {
        // Starts from the engine's gray, not from grayEx, so the fade to full white looks the same
        // whatever tint the node had before. It reaches the node and its direct children, no
        // deeper.
        n->setColor(engine::Color3B::gray());
        n->runAction(engine::TintTo::create(1.0f, 255, 255, 255));
    };
    whiten(node);
    for (const auto& child : node->getChildren()) whiten(child);
}

// --- strings ---

std::string GameOther::getPlatformPlist(const std::string& name) { return name + "_android" + ".plist"; }

int GameOther::getStrNumber(const std::string& name, const std::string& prefix) {
    // A name shorter than its prefix has no number (0, as atoi of nothing).
    if (name.size() < prefix.size()) return 0;
    // Just the length of the prefix matters; whether the name begins with it is not checked.
    // "hair_12.png" with "hair_" leaves "12.png", and atoi stops at the dot and gives 12.
    return std::atoi(name.c_str() + prefix.size());
}

std::string GameOther::numbered(const std::string& pattern, int n) {
    // Sized to fit, so a long name is never cut short.
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), n);
    // A negative length is a formatting error and zero an empty result; both give an empty string.
    if (length <= 0) return {};
    std::string name(static_cast<size_t>(length), '\0');
    // The size passed includes the terminator, which lands on the string's own closing null.
    // "icon_%d.png" with 12 measures 11 characters, so 12 are offered. The pattern must take
    // exactly one int.
    std::snprintf(name.data(), name.size() + 1, pattern.c_str(), n);
    return name;
}

void GameOther::addBabyExp(int value) { _babyExpAddValue += value; }

// --- reward lock ---

bool GameOther::isRewardLock(Node* node) { return node && node->getChildByName("RewardLock"); }

// Can be called repeatedly: a node that already carries a badge is left alone. Nothing is added
// either while ADManager reports no cached reward.
void GameOther::setRewardLockSprite(Node* node) {
    if (!node || !ADManager::getCacheRewardState() || isRewardLock(node)) return;
    RefPtr<Sprite> badge = Sprite::create("getfree.png");
    // The badge inherits the node's rotation, so the opposite angle keeps it upright: 30 on the
    // node and -30 on the badge add up to 0.
    badge->setRotation(-node->getRotation());
    badge->setPosition(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f);
    badge->setName("RewardLock");
    node->addChild(badge, node->getLocalZOrder());
    // Registers the badge in the shared game data as well, so code outside the node can reach it.
    GameData::getInstance()->rewardLockVector.push_back(badge);
}

// --- show-room stars ---

void GameOther::starEffect(Node* parent, float k) {
    if (!parent) return;
    const float ss = getWindowSmallScale();
    const float big = ss * 0.3f * k, small = ss * 0.05f * k;
    using engine::RotateBy;
    using engine::ScaleTo;
    using engine::Spawn;
    // Two opposite cycles keep the stars from pulsing together: this one holds the large size for
    // half a second and then shrinks, the other shrinks first. The turns of -30 and 30 cancel out
    // within each cycle.
    auto cycleA = engine::RepeatForever::create(engine::Sequence::create(
        {Spawn::create({RotateBy::create(0.5f, -30), ScaleTo::create(0.5f, big)}),
         Spawn::create({RotateBy::create(0.5f, 30), ScaleTo::create(0.5f, small)})}));
    auto cycleB = engine::RepeatForever::create(
        engine::Sequence::create({Spawn::create({RotateBy::create(0.5f, 30), ScaleTo::create(0.5f, small)}),
                                  Spawn::create({RotateBy::create(0.5f, -30), ScaleTo::create(0.5f, big)})}));
    const engine::Size& area = parent->getContentSize();
    for (int i = 0; i < 30; ++i) {
        RefPtr<Sprite> star = Sprite::create("starEffect.png");
        parent->addChild(star);
        star->setScale(big);
        const float u = static_cast<float>(engine::Random::nextDouble());
        const float v = static_cast<float>(engine::Random::nextDouble());
        star->setPosition(u * area.width, v * area.height);
        star->setRotation(static_cast<float>(engine::Random::range(0, 359)));
        star->setOpacity(0);
        star->runAction(engine::FadeIn::create(0.5f));
        // Stars 0 to 15 take the first cycle and the other 14 the second. Each star needs a clone,
        // because a running action keeps the state of its one target.
        star->runAction(i <= 15 ? cycleA->clone() : cycleB->clone());
        starVector.push_back(star);
    }
}

void GameOther::clearEffect() {
    while (!starVector.empty()) {
        RefPtr<Sprite> star = starVector.back();
        starVector.pop_back();
        // Must come before the fade-out is started, since it would stop that too. Without it the
        // endless twinkle would go on and a fade-in still under way would fight the fade-out.
        star->stopAllActions();
        star->runAction(
            engine::Sequence::create({engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
}

// --- slides ---

void GameOther::slideTo(Node* node, float duration, const Vec2& to) {
    if (!node) return;
    node->stopActionByTag(kTagSlide);
    RefPtr<engine::MoveTo> slide = engine::MoveTo::create(duration, to);
    // The tag lets the next call find this one move; other actions on the node go on untouched.
    slide->setTag(kTagSlide);
    node->runAction(slide);
}

// --- guides ---

void GameOther::removeHandFunc(Node* parent) {
    // Takes away the hand of handFunc as well as that of shakeHand, since both use this tag. Pass
    // the node the hand was added to: for shakeHand that is the parent of the node it was given.
    if (parent) parent->removeChildByTag(kTagHand);
}

void GameOther::shakeHand(Node* node) {
    if (!node || !node->getParent()) return;
    RefPtr<Sprite> hand = Sprite::create("xiaoshou.png");
    hand->setFlippedX(true);
    hand->setTag(kTagHand);
    const engine::Size& size = hand->getContentSize();
    // The hand joins the node's parent, so both positions share one space. With a hand 60 wide and
    // the node at x = 200 it starts at 140, swings to 260 and returns, three times in 2.4 seconds.
    hand->setPosition(node->getPositionX() - size.width, node->getPositionY() - size.height * 0.5f);
    node->getParent()->addChild(hand);
    const Vec2 swing(2 * size.width, 0);
    hand->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create({engine::MoveBy::create(0.4f, swing),
                                                          engine::MoveBy::create(0.4f, -swing)}),
                                3),
         engine::RemoveSelf::create()}));
}

// One arrow exists for the whole game: while it is on show, a call for another parent or point
// changes nothing.
void GameOther::arrowFunc(Node* parent, const Vec2& point, bool up) {
    if (!parent) return;
    // An arrow whose room was torn down is gone, whatever its pointer says.
    if (arrowSprite && !arrowSprite->getParent()) arrowSprite = nullptr;
    if (arrowSprite) return;
    arrowSprite = Sprite::create("arrow.png");
    // This name makes getIsChildClickNode skip the arrow, so touches reach the children below it.
    arrowSprite->setName("noclick");
    parent->addChild(arrowSprite, 10);
    const engine::Size& size = arrowSprite->getContentSize();
    const float x = point.x + size.width - 15;
    if (up) {
        arrowSprite->setPosition(x, std::trunc(point.y + size.height));
        arrowSprite->setRotation(135);
    } else {
        arrowSprite->setPosition(x, std::trunc(point.y - size.height * 0.5f));
        arrowSprite->setRotation(225);
    }
    // The pulse runs around the current scale, 0.1 up and 0.1 down, five times in 3 seconds, and
    // then removes the arrow through arrowRemoveFunc so that the static is cleared too.
    const float s = arrowSprite->getScale();
    arrowSprite->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create({engine::ScaleTo::create(0.3f, s + 0.1f),
                                                          engine::ScaleTo::create(0.3f, s - 0.1f)}),
                                5),
         engine::CallFunc::create([] { arrowRemoveFunc(); })}));
}

void GameOther::arrowRemoveFunc() {
    if (!arrowSprite) return;
    RefPtr<Sprite> arrow = arrowSprite;  // keeps it alive while its own action calls this
    arrowSprite = nullptr;
    arrow->removeFromParent();
}

// Shows two pictures of a hand in turn, as if tapping. The target's world position is used
// directly as a position in the parent, so the parent's space has to match world space for the
// hand to land on the target. A kx of 1 shifts by half the first picture's unscaled width to the
// right, a ky of 1 by half of each picture's height down.
void GameOther::clickHandFunc(Node* parent, Node* target, float kx, float ky, bool) {
    if (!parent || !target) return;
    const float ss = getWindowSmallScale();
    RefPtr<Sprite> first = Sprite::create("handClick_1.png");
    RefPtr<Sprite> second = Sprite::create("handClick_2.png");
    const Vec2 at = worldPosition(target);
    const float x = at.x + kx * first->getContentSize().width * 0.5f;
    for (Sprite* hand : {first.get(), second.get()}) {
        hand->setName("handClick_1");
        hand->setScale(ss);
        hand->setPosition(x, at.y - ky * hand->getContentSize().height * 0.5f);
    }
    first->setTag(kTagClickHand1);
    second->setTag(kTagClickHand2);
    second->setVisible(false);
    parent->addChild(first);
    parent->addChild(second);
    // A plain pointer, because the first hand owns the action that holds these callbacks and a
    // counted reference to itself would form a ring. The second hand is held by reference, so it
    // stays valid even after being taken from its parent.
    Sprite* a = first.get();
    auto swap = [a, second](bool toSecond) {
        a->setVisible(!toSecond);
        second->setVisible(toSecond);
    };
    // Each round lasts one second, three in all. The second hand goes first and the first last,
    // because the sequence runs on the first.
    first->runAction(engine::Sequence::create(
        {engine::Repeat::create(
             engine::Sequence::create(
                 {engine::DelayTime::create(0.5f), engine::CallFunc::create([swap] { swap(true); }),
                  engine::DelayTime::create(0.5f), engine::CallFunc::create([swap] { swap(false); })}),
             3),
         engine::CallFunc::create([second] { second->removeFromParent(); }), engine::RemoveSelf::create()}));
}

void GameOther::removeClickHandFunc(Node* parent) {
    if (!parent || !parent->getChildByTag(kTagClickHand1)) return;
    parent->removeChildByTag(kTagClickHand1);
    parent->removeChildByTag(kTagClickHand2);
}

void GameOther::lightCircleFunc(Node* node) {
    if (!node || isLightCircleShow) return;
    isLightCircleShow = true;
    node->setVisible(true);
    // Starting fully transparent lets the first fade-in rise from nothing.
    node->setOpacity(0);
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeIn::create(1.0f), engine::FadeOut::create(1.0f)})));
}

void GameOther::lightCircleRemoveFunc(Node* node) {
    if (node) node->setVisible(false);
    // Cleared even for a null node, so the circle can be started again after its node is gone.
    isLightCircleShow = false;
}

// Does nothing while the parent still has an arrow from this function or arrowGuide1, which share
// the tag.
void GameOther::arrowGuide(Node* parent, Vec2& point, Node* scaleFrom, Node* space) {
    if (!parent || parent->getChildByTag(kTagArrowGuide)) return;
    RefPtr<Sprite> arrow = Sprite::create("jiantou_qingli.png");
    arrow->setTag(kTagArrowGuide);
    if (scaleFrom) {
        arrow->setScale(scaleFrom->getScaleX(), scaleFrom->getScaleY());
    } else {
        arrow->setScale(getWindowSmallScale());
    }
    const float halfWidth = arrow->getContentSize().width * 0.5f;
    if (space) {
        // Writes the world position back into the caller's variable, so passing the same variable
        // again with `space` would convert it twice.
        point = space->convertToWorldSpace(point);
        // The point is already in world units, so just the gap is scaled. With x = 300, an arrow
        // 80 wide and scale 0.5 this is 300 - 60 * 0.5 = 270.
        arrow->setPosition(point.x + (-20 - halfWidth) * arrow->getScaleX(), point.y);
    } else {
        // Without `space` the point itself is scaled along with the gap: the same numbers give
        // (300 - 60) * 0.5 = 120.
        arrow->setPosition((point.x - 20 - halfWidth) * arrow->getScaleX(), point.y * arrow->getScaleY());
    }
    parent->addChild(arrow, 1);
    runArrowWobble(arrow);
}

void GameOther::arrowGuide1(Node* parent, const Vec2& point) {
    if (!parent || parent->getChildByTag(kTagArrowGuide)) return;
    RefPtr<Sprite> arrow = Sprite::create("jiantou_qingli.png");
    arrow->setTag(kTagArrowGuide);
    arrow->setPosition(point.x - 20 - arrow->getContentSize().width * 0.5f, point.y);
    parent->addChild(arrow, 1);
    runArrowWobble(arrow);
}

void GameOther::removeArrowGuide(Node* parent) {
    if (parent) parent->removeChildByTag(kTagArrowGuide);
}

void GameOther::zhayan(Node* node) {
    if (!node) return;
    // Hidden for 2 seconds, shown for 0.1, without end; the node vanishes as soon as this starts.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(2.0f),
                                  engine::Show::create(), engine::DelayTime::create(0.1f)})));
}

// A squash and stretch that keeps one axis short while the other is long. `s` is the node's
// absolute resting scale, not a factor on its current one: with 0.5 the first step goes to 0.45 x
// 0.55. The steps take 5/6 of a second and end at rest, so rounds join smoothly.
void GameOther::setIconAnimation(Node* node, bool forever, float s) {
    using engine::ScaleTo;
    runIconAnimation(node, forever,
                     {ScaleTo::create(1.0f / 12, 0.9f * s, 1.1f * s), ScaleTo::create(1.0f / 3, s, s),
                      ScaleTo::create(1.0f / 3, 1.1f * s, 0.9f * s), ScaleTo::create(1.0f / 12, s, s)});
}

void GameOther::setIconAnimation2(Node* node, bool forever, float s) {
    using engine::ScaleTo;
    runIconAnimation(node, forever,
                     {ScaleTo::create(1.0f / 12, 0.92f * s, 1.02f * s), ScaleTo::create(1.0f / 3, s, s),
                      ScaleTo::create(1.0f / 3, 1.02f * s, 0.92f * s), ScaleTo::create(1.0f / 12, s, s)});
}

void GameOther::setIconAnimation3(Node* node, bool forever, float s) {
    using engine::ScaleTo;
    // Ends with a pause of 2 seconds, so in the endless form the icon gives a single bounce about
    // every 2.4 seconds.
    runIconAnimation(node, forever,
                     {ScaleTo::create(1.0f / 3, 1.15f * s, 0.9f * s), ScaleTo::create(1.0f / 12, s, s),
                      engine::DelayTime::create(2.0f)});
}

// --- skeleton hit tests ---

bool GameOther::getIsSkeletonkNode(engine::SkeletonAnimation* skeleton, const Vec2& point) {
    if (!skeleton || !skeleton->isVisible() || skeleton->getOpacity() == 0) return false;
    Node* parent = skeleton->getParent();
    if (!parent || !parent->isVisible()) return false;
    const engine::Rect box = skeleton->getBoundingBox();
    return engine::Rect(0, 0, box.size.width, box.size.height)
        .containsPoint(skeleton->convertToNodeSpace(point));
}

bool GameOther::getIsSkeletonAttachmentNode(engine::SkeletonAnimation* skeleton, const Vec2& center,
                                            const engine::RegionAttachment* attachment, const Vec2& point) {
    if (!skeleton || !attachment) return false;
    // `center` is in the skeleton's space, like the converted point. A centre of (100, 50) and an
    // attachment of 40 x 20 cover x 80 to 120 and y 40 to 60; the attachment's rotation and scale
    // play no part.
    const engine::Rect button(center.x - attachment->width / 2, center.y - attachment->height / 2,
                              attachment->width, attachment->height);
    return button.containsPoint(skeleton->convertToNodeSpace(point));
}

bool GameOther::getIsBoneClickRectNode(engine::ArmatureBone* bone, engine::Armature* armature,
                                       const Vec2& point, int margin) {
    if (!bone || !bone->isVisible() || bone->getOpacity() == 0) return false;
    // The armature is optional; the bone's own is used when none is passed.
    if (!armature) armature = bone->getArmature();
    if (!armature) return false;
    const engine::Rect box = bone->getDisplayBoundingBox();
    // Converting the origin moves just a point, so the size has to be scaled separately. The area
    // is then in window points, and so is the margin, unlike in the node tests.
    const engine::Rect area(armature->convertToWorldSpace(box.origin), box.size * getWindowSmallScale());
    return squareTouches(point, margin, area);
}

void GameOther::handFunc(Node* parent, Node* from, Node* to, bool toIsBone) {
    if (!parent || !from || !to) return;
    const float ss = getWindowSmallScale();
    RefPtr<Sprite> hand = Sprite::create("xiaoshou.png");
    hand->setFlippedX(true);
    hand->setTag(kTagHand);
    hand->setScale(ss);
    const Vec2 half(hand->getContentSize().width / 2, hand->getContentSize().height / 2);
    const Vec2 start = worldPosition(from) - half;
    Vec2 target = worldPosition(to);
    // If the node turns out not to be a bone, or the bone has no armature, the plain world
    // position stays in use.
    auto* bone = toIsBone ? dynamic_cast<engine::ArmatureBone*>(to) : nullptr;
    if (bone && bone->getArmature()) {
        const engine::Rect box = bone->getDisplayBoundingBox();
        target = bone->getArmature()->convertToWorldSpace(bone->getPositionInArmature()) +
                 Vec2(box.size.width / 2, box.size.height / 2);
    }
    target = target - half;
    hand->setPosition(start);
    parent->addChild(hand);
    Sprite* h = hand.get();
    // Keeps a steady pace of 330 points per second at window scale 1: 660 points take 2 seconds
    // there and 1 second at scale 2.
    const float duration = start.distance(target) / (330 * ss);
    hand->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create(
                                    {engine::MoveTo::create(duration, target), engine::FadeOut::create(0.5f),
                                     engine::Hide::create(), engine::CallFunc::create([h, start] {
                                         // Done while the hand is hidden, so the jump back is not
                                         // seen. The fade has left the opacity at 0; without the
                                         // reset the later rounds would run invisibly and start at
                                         // the target.
                                         h->setPosition(start);
                                         h->setOpacity(255);
                                     }),
                                     engine::DelayTime::create(1.0f), engine::Show::create()}),
                                3),
         engine::RemoveSelf::create()}));
}
