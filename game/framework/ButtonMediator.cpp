/*
 * Turns the touches on a room's tool tray into drags, taps and page turns. A touch begin picks a
 * tool as click target and usually arms a hold timer; the timer or a pull on the tool promotes it
 * to drop target, and from then on moves go to the drag hooks. Moves that start no drag shift the
 * tray instead, and decodePage snaps it to a page afterwards. The click target doubles as the lock
 * against further touches, so each touch end has to release it, at once or when a hop finishes.
 */
#include "game/framework/ButtonMediator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

// One key for schedule, isScheduled and unschedule, so at most one hold timer runs per room.
const char* const kDecodeTouchTimer = "decodeTouchTimer";
// The tray's one slide (its intro and its snaps): a new snap takes over from the old.
constexpr int kTraySlideTag = 0x7A4;

// Moves the tray along x and keeps its y. The tag lets the next call stop this slide, and lets
// catchesSlidingTray tell that one is running; an untagged move would fight with the next snap
// over the position.
void slideTray(Node* tray, float duration, float x) {
    tray->stopActionByTag(kTraySlideTag);
    RefPtr<MoveTo> slide = MoveTo::create(duration, {x, tray->getPositionY()});
    slide->setTag(kTraySlideTag);
    tray->runAction(slide);
}

// Boxes of the spa and makeup trays: they are tapped, never dragged.
constexpr std::string_view kTrayBoxes[] = {"eye_shadow_box", "browbrushtong", "blush_box",
                                           "huawen_box",     "bottle1_mask",  "qiedougao3_mask",
                                           "bottle2_mask",   "bottle5_mask",  "puffbox5_mask"};
// Boxes of the makeup room's side panel lists.
constexpr std::string_view kMakeupBoxes[] = {"eyebox_makeup", "eyeliner_bottle", "hairbox_makeup",
                                             "earring_box_makeup", "necklace_box_makeup"};
// Boxes whose shadow stays as it is at the end of a touch.
constexpr std::string_view kNoShadowReturn[] = {"eye_shadow_box", "browbrushtong", "blush_box", "huawen_box"};

// Matches a substring, so one entry covers numbered variants: "blush_box" also matches
// "blush_box2". A new tool whose name happens to contain a listed part gets that part's treatment
// too.
bool contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

template <size_t N>
bool containsAny(const std::string& name, const std::string_view (&parts)[N]) {
    return std::any_of(std::begin(parts), std::end(parts), [&](std::string_view p) { return contains(name, p); });
}

bool isTrayBox(const std::string& name) { return containsAny(name, kTrayBoxes); }
bool isMakeupBox(const std::string& name) { return containsAny(name, kMakeupBoxes); }

// Null while no game scene exists, so callers test the result before they use the menu.
MenuLayer* hostMenu() { return GameScene::gameScene ? GameScene::gameScene->menuLayer : nullptr; }

}  // namespace

RefPtr<ButtonMediator> ButtonMediator::create() { return makeRef<ButtonMediator>(); }

bool ButtonMediator::init() { return DropMediator::init(); }

void ButtonMediator::onEnter() {
    isPageChanged = false;
    onInitPage();
    Log::debug("on24");
    DropMediator::onEnter();
    GameOther::isMenuTouch = true;
}

void ButtonMediator::onExit() {
    Log::debug("on32");
    DropMediator::onExit();
}

// --- protocol defaults ---

void ButtonMediator::onBeginTouch(Sprite*, Touch*, int) {}
void ButtonMediator::onMoveTouch(Touch*, Sprite*, int) {}
void ButtonMediator::onEndTouch(Touch*, Sprite*, int) {}
bool ButtonMediator::onTouchListBegan(Sprite*, Touch*, int) { return false; }
void ButtonMediator::onListClick(Sprite*, int) {}
// Answering false stops onTouchBegan from arming the hold timer for a touched tool; the touch is
// still claimed.
bool ButtonMediator::onVirtualAutoDrop() { return true; }
// Asked during a move, not at touch begin, so a room can refuse the drag and leave the move to
// turn the tray.
bool ButtonMediator::onVirtualDrop() { return true; }
void ButtonMediator::onVirtualEnd(Touch*, const std::string&) {}
void ButtonMediator::onVirtualPage() {}
bool ButtonMediator::decodeJiaziMove(Touch*) { return false; }
void ButtonMediator::huawenShow(Node*) {}
void ButtonMediator::huawenHide() {}
void ButtonMediator::xiangpica() {}

// Looked up anew on each call, so no tray pointer is kept that could outlive the layout.
Node* ButtonMediator::findTray() const {
    Node* root = getReaderUINode();
    return root ? GameReaderManager::getNodeFromParent(root, "page") : nullptr;
}

// --- touch begin ---

bool ButtonMediator::onTouchBegan(Touch* touch) {
    Log::debug("on77");
    // One touch at a time: the click target is the lock. A second finger is ignored from its
    // touch-down: it must not take the place of the finger the hold timer drags with.
    if (getClickTargetNode() || getDropTargetNode() || isTrayCaught) return false;
    // A copy, because the hold timer fires outside any touch event and still needs a touch to hand
    // to onDropBegin. onTouchMoved keeps its location up to date.
    currentTouch = *touch;
    // An earlier touch's hold timer must not drag whatever this touch picks.
    if (isScheduled(kDecodeTouchTimer)) unschedule(kDecodeTouchTimer);

    // The menu comes before the tray. A touch it takes is claimed without a click target, so the
    // later moves and the end pass through here without effect.
    if (MenuLayer* menu = hostMenu()) {
        if (menu->menuButton(touch, false, GameScene::gameScene->menuFlag, GameScene::gameScene->menuHasBack))
            return true;
    }
    // The answer is not used: the search for a tool goes on whatever the hook returns.
    if (GameScene::_houseIndex == HOUSE_MAKEUP) decodeJiaziMove(touch);

    const Vec2 location = touch->getLocation();
    // beganPoint stays put for the whole touch and is what taps, pulls and swipe direction are
    // measured from; lastPoint advances with each swipe step.
    beganPoint = lastPoint = currentPoint = location;

    Node* tray = findTray();
    if (!tray) {
        if (Node* root = getReaderUINode()) {
            // A copy that holds references, so the loop stays valid even if something called
            // inside it changes the child list.
            const std::vector<RefPtr<Node>> children = root->getChildren();
            for (const auto& child : children) {
                // The loop does not stop at a hit: if several children lie under the finger, the
                // last one ends up as the click target.
                if (!getDropIcon() && GameOther::getIsClickNode(child, location)) {
                    setClickTargetNode(child);
                    decodeTouch();
                }
            }
        }
        // A touch that took a click target is claimed, so that its end reaches touchEnd and
        // lets go of the target; unclaimed, the target would lock the tray and the menu for good.
        return getClickTargetNode() != nullptr;
    }

    const std::vector<RefPtr<Node>> pages = tray->getChildren();
    for (const auto& page : pages) {
        const std::vector<RefPtr<Node>> tools = page->getChildren();
        // Walks the list backwards, so where two tools overlap the later child gets the touch.
        for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
            Node* tool = it->get();
            const std::string& name = tool->getName();
            if (name == "noclick" || name == "yingzi" || getDropIcon()) continue;
            if (!GameOther::getIsClickNode(tool, location)) continue;

            // These touches are claimed but arm no hold timer. Apart from the two boxes named
            // below, they leave no click target either, so moving the finger neither drags nor
            // swipes.
            if (name == "pingzi" || !onVirtualAutoDrop()) {
                if (name == "hairbox_makeup" || name == "eyebox_makeup")
                    setClickTargetNode(tool);
                else
                    GameOther::changeGRAYNodeToWhite(tool);
                return true;
            }
            // Without decodeTouch no hold timer runs, which together with the name test in
            // onTouchMoved keeps a box from being dragged.
            if (isTrayBox(name)) {
                setClickTargetNode(tool);
                return true;
            }
            if (contains(name, "earring_box_makeup") || contains(name, "necklace_box_makeup") ||
                contains(name, "eyebox_makeup") || contains(name, "hairbox_makeup")) {
                GameOther::changeGRAYNodeToWhite(tool);
                setClickTargetNode(tool);
                return true;
            }
            if (GameOther::isRewardLock(tool)) {
                // decodeTouch, which normally resets this flag, is skipped here. Left over as true
                // from the previous touch, it would keep endTouch from unlocking the tool.
                isTouchMoved = false;
                setClickTargetNode(tool);
                return true;
            }
            // A leading underscore marks a shadow (see decodeYingZi). Hitting one ends the whole
            // search and leaves the touch unclaimed.
            if (!name.empty() && name[0] == '_') return false;

            if (contains(name, "baoshi4_gai_mask")) {
                // The lid is touched; its jewel is what moves.
                setClickTargetNode(tool->getParent()->getChildByName("baoshi4_mask"));
            } else {
                // Paired with huawenHide in endTouch, which is called for the same name when the
                // finger lifts.
                if (contains(name, "huawen_brush")) huawenShow(tool);
                setClickTargetNode(tool);
            }
            decodeTouch();
            return true;
        }
    }

    // Optional nodes: looked up quietly, a room without them is normal.
    if (GameScene::_houseIndex == HOUSE_MAKEUP && GameMain::gameMainInstance) {
        Node* sponge = GameOther::seekNodeByName(GameMain::gameMainInstance, "haimian");
        if (GameOther::getIsClickNode(sponge, location)) xiangpica();
    }
    setMenuLayerTouch(hostMenu(), touch);
    Node* table = getReaderUINode() ? getReaderUINode()->getChildByName("zhuomian1_makeup") : nullptr;
    // The table becomes a click target only so that a swipe can start on it: onTouchMoved never
    // drags it, and endTouch never makes it hop.
    if (table && GameOther::getIsClickNode(table, location)) {
        setClickTargetNode(table);
        return true;
    }
    // A quick second flick lands while the tray still slides to the page of the first: the tools
    // slide past under the finger, so it may meet none. It turns the tray on all the same.
    if (catchesSlidingTray(tray, location)) {
        // Stands in for the click target as the lock, since no tool was hit. Only endTouch clears
        // it here.
        isTrayCaught = true;
        return true;
    }
    return false;
}

bool ButtonMediator::catchesSlidingTray(Node* tray, const Vec2& location) {
    // A tray at rest is not caught: without a running slide, a touch that met no tool stays
    // unclaimed.
    if (!tray || !tray->getActionByTag(kTraySlideTag)) return false;
    for (const auto& page : tray->getChildren())
        if (page->getWorldBoundingBox().containsPoint(location)) return true;
    return false;
}

// --- touch move ---

void ButtonMediator::onTouchMoved(Touch* touch) {
    const Vec2 location = touch->getLocation();
    currentTouch.previousLocation = currentTouch.location;
    currentTouch.location = location;
    // Once the finger has left its start in both x and y the touch counts as moved: the hold timer
    // no longer turns it into a drag, and a reward lock does not open.
    if (location.x != beganPoint.x && location.y != beganPoint.y) isTouchMoved = true;
    if (isTrayCaught) {
        swipeTray(location);
        return;
    }

    // With a drag under way the move belongs to the icon; the tray must not shift along with it.
    if (getDropTargetNode()) {
        onDropMove(touch);
        return;
    }
    Node* target = getClickTargetNode();
    if (!target) return;
    const std::string name = target->getName();

    const bool draggable =
        name != "zhuomian1_makeup" && !isTrayBox(name) && !isMakeupBox(name) && !GameOther::isRewardLock(target);
    if (draggable) {
        // More than 50 points up with less than 50 sideways. From (300, 100), a move to (320, 160)
        // is a pull, while (360, 160) is not, as it is 60 points to the side.
        const bool upwardPull =
            std::fabs(location.x - beganPoint.x) < 50 && location.y > beganPoint.y + 50;
        bool startDrag = false;
        bool plaster = false;
        // With the height rule on, a move that is no upward pull starts a drag only for
        // "chuangketieon"; other tools fall through to the swipe. The test runs again on each
        // move, so a swipe can still become a drag later in the same touch.
        if (getIsDropHeight() && !upwardPull) {
            plaster = contains(name, "chuangketieon");
            startDrag = plaster;
        } else {
            startDrag = name != "zhuomian1_makeup" && name != "pingzi" && onVirtualDrop();
        }
        if (startDrag) {
            // Set before onDropBegin, so that the drop target is already known when the drag
            // starts.
            setDropTargetNode(target);
            decodeYingZi(target, false);
            Log::debug(plaster ? "232 onDropBegin" : "223 onDropBegin");
            onDropBegin(touch);
            // Earlier moves of this touch may have shifted the tray; it is snapped to a page now,
            // because later moves go to the drag.
            decodePage(location.x > beganPoint.x);
            return;
        }
    }

    swipeTray(location);
}

void ButtonMediator::swipeTray(const Vec2& location) {
    // A swipe turns the tray.
    if (getPageMaxNum() == 1) return;
    Node* tray = findTray();
    currentPoint = location;
    if (tray) {
        // The finger moves in window points, the tray in the scaled space of the root. At a root
        // scale of 0.5, a finger step of 10 needs a tray step of 20 to keep up.
        const float rootScale = getReaderUINode() ? getReaderUINode()->getScale() : 1.0f;
        tray->setPositionX(tray->getPositionX() + (currentPoint.x - lastPoint.x) / rootScale);
    }
    // Advanced each time, so the next move adds only its own step and not the whole distance
    // again.
    lastPoint = currentPoint;
}

void ButtonMediator::onTouchEnded(Touch* touch) { touchEnd(touch); }
void ButtonMediator::onTouchCancelled(Touch* touch) { touchCancel(touch); }

// --- touch end ---

void ButtonMediator::touchEnd(Touch* touch) { endTouch(touch, true); }

void ButtonMediator::touchCancel(Touch* touch) { endTouch(touch, false); }

// The order matters: a caught tray and a reward unlock return early, then the drag ends, the tray
// snaps, and only then is a tap considered. Each way out frees the lock taken at touch begin,
// directly or through the callback of a hop.
void ButtonMediator::endTouch(Touch* touch, bool mayBeTap) {
    const Vec2 location = touch->getLocation();
    currentTouch.previousLocation = currentTouch.location;
    currentTouch.location = location;
    if (isTrayCaught) {
        // A finger that only rested on the sliding tray leaves it to its slide.
        isTrayCaught = false;
        isTouchMoved = true;
        if (location.x != beganPoint.x) decodePage(location.x > beganPoint.x);
        return;
    }

    Node* target = getClickTargetNode();
    // Only a tap that never counted as moved unlocks, and only in a room that says so through
    // isTrayRewardRoom. A cancelled touch arrives with mayBeTap false and skips this.
    if (mayBeTap && isTrayRewardRoom() && !isTouchMoved && target && GameOther::isRewardLock(target)) {
        Node* badgeChild = nullptr;
        for (const auto& child : target->getChildren())
            if (contains(child->getName(), "RewardLock")) {
                badgeChild = child;
                break;
            }
        if (badgeChild) {
            Log::debug("321");
            GameData* data = GameData::getInstance();
            auto& badges = data->rewardLockVector;
            // The badge is found through its parent, the tapped tool. Null entries in the list are
            // passed over.
            auto badge = std::find_if(badges.begin(), badges.end(),
                                      [&](Node* b) { return b && b->getParent() == target; });
            auto& rewardNodes = data->huazhuangRewardNodeVector;
            auto node = std::find(rewardNodes.begin(), rewardNodes.end(), target);
            if (node != rewardNodes.end()) {
                // The tool's place in the reward node list is also the index of its unlock flag,
                // so both lists must keep the same order.
                const size_t j = static_cast<size_t>(node - rewardNodes.begin());
                // This is a local copy: the changed flag takes effect only through the setter
                // below. The size test guards against a flag list shorter than the node list.
                std::vector<bool> flags = data->gethuazhuangADVector();
                if (j < flags.size()) {
                    flags[j] = true;
                    data->sethuazhuangADVector(flags);
                }
                Log::debugf("333 unlock %d", static_cast<int>(j));
            }
            // At a rewardCount of 1 or less all badges go at once; from 2 on, only the tapped
            // tool's badge goes. Badges leave the list together with the tree, so the list keeps
            // none that is no longer on a tool.
            if (ADManager::rewardCount <= 1) {
                for (Node* b : badges)
                    if (b) b->removeFromParent();
                badges.clear();
            } else if (badge != badges.end()) {
                if (*badge) (*badge)->removeFromParent();
                badges.erase(badge);
            }
            Log::debug("410");
            ADManager::showRewardInterstial();
            // The tap is used up by the unlock: returning here means no hop and no onVirtualEnd
            // for it.
            setClickTargetNode(nullptr);
            return;
        }
    }

    if (target && contains(target->getName(), "huawen_brush")) huawenHide();
    // Runs before the click target is read again below, since ending the drag may change it.
    if (getDropTargetNode()) onDropEnd(touch);

    // Also disarms the hold timer. A touch shorter than 0.2 s ends with the timer still armed;
    // when it fires, decodeTouchTimer sees this flag and starts no drag.
    isTouchMoved = true;
    target = getClickTargetNode();
    if (!target) return;
    // Copied, because the name is still needed after hooks that may let the target go.
    const std::string name = target->getName();

    decodePage(location.x > beganPoint.x);

    // Under 20 points on both axes: from (100, 100), an end at (115, 119) is a tap and one at
    // (120, 100) is not.
    const bool tap =
        mayBeTap && std::fabs(location.x - beganPoint.x) < 20 && std::fabs(location.y - beganPoint.y) < 20;
    if (tap) {
        if (name == "pingzi" || isTrayBox(name)) {
            Node* neighbour = decodeClickToJump();
            if (neighbour) {
                // The box itself stays the click target while its neighbour hops, so new touches
                // are refused until the hop's callback clears it.
                onClickToJump(neighbour);
                GameOther::changeGRAYNodeToWhite(target);
            } else {
                // Nothing to hop, so nothing would clear the lock: release the tray at once.
                GameOther::changeGRAYNodeToWhite(target);
                setClickTargetNode(nullptr);
            }
            return;
        }
        if (!getDropTargetNode()) onVirtualEnd(touch, name);
        // The room may have cleared or replaced the target in its hook.
        target = getClickTargetNode();
        // A tool that is still running an action is not made to hop on top of it; it goes on to
        // the release below instead.
        if (target && name != "zhuomian1_makeup" && target->getNumberOfRunningActions() == 0) {
            onClickToJump(target);
            return;
        }
    }

    if (target && !isMakeupBox(name) && !containsAny(name, kNoShadowReturn) && !GameOther::isRewardLock(target)) {
        if (Node* shadow = decodeYingZi(target, false)) {
            // Back when the icon has flown home.
            shadow->runAction(Sequence::create(
                {DelayTime::create(0.3f), CallFunc::create([this, shadow] { onEndYingzi(shadow); })}));
        }
    }
    setClickTargetNode(nullptr);
}

// --- hold timer ---

void ButtonMediator::decodeTouch() {
    // Has to be cleared on arming, as the previous touch end left it true and the timer would then
    // do nothing.
    isTouchMoved = false;
    if (isScheduled(kDecodeTouchTimer)) unschedule(kDecodeTouchTimer);
    // Repeats in name only: the callback unschedules itself first, so it fires once, 0.2 s after
    // the touch.
    schedule(kDecodeTouchTimer, [this](float dt) { decodeTouchTimer(dt); }, 0.2f, kRepeatForever, 0);
}

void ButtonMediator::decodeTouchTimer(float) {
    // Done before the early returns, so that none of them leaves the timer repeating.
    unschedule(kDecodeTouchTimer);
    if (isTouchMoved || getDropIcon()) return;
    // A reward-locked tool is never dragged: its release would go through the unlock and leave
    // the drag, and with it the tray and the menu, locked for good.
    if (!getClickTargetNode() || GameOther::isRewardLock(getClickTargetNode())) return;
    // The same steps as the drag start in onTouchMoved: target, shadow, onDropBegin, page snap. A
    // change to one usually belongs in the other.
    setDropTargetNode(getClickTargetNode());
    decodeYingZi(getClickTargetNode(), false);
    Log::debug("66 onDropBegin");
    onDropBegin(&currentTouch);
    decodePage(currentTouch.getLocation().x > beganPoint.x);
}

// Skips the hold timer and the pull test. Both targets are set: the drop target sends moves to
// onDropMove, and the click target lets endTouch bring the shadow back.
void ButtonMediator::setTouchNode(Touch* touch, Node* node) {
    setClickTargetNode(node);
    setDropTargetNode(node);
    decodeYingZi(node, false);
    Log::debug("504 onDropBegin");
    onDropBegin(touch);
}

// --- shadows and hops ---

Node* ButtonMediator::decodeYingZi(Node* node, bool visible) {
    if (!node || node->getName() == "zhuomian1_makeup") return nullptr;
    std::string name = node->getName();
    char buffer[64];
    // The shadow beside such a box carries the brush's name. If getStrNumber yields 3 for
    // "huawen_box3", the node looked up is "_huawen_brush3".
    if (contains(name, "huawen_box")) {
        std::snprintf(buffer, sizeof buffer, "huawen_brush%d", GameOther::getStrNumber(name, "huawen_box"));
        name = buffer;
    } else if (contains(name, "browbrushtong")) {
        std::snprintf(buffer, sizeof buffer, "browbrush%d", GameOther::getStrNumber(name, "browbrushtong"));
        name = buffer;
    }
    Node* parent = node->getParent();
    // A tool without a shadow is normal; callers get null and must check for it.
    Node* shadow = parent ? parent->getChildByName("_" + name) : nullptr;
    if (shadow) shadow->setVisible(visible);
    return shadow;
}

void ButtonMediator::onEndYingzi(Node* node) {
    if (node) node->setVisible(true);
}

Node* ButtonMediator::decodeClickToJump() {
    Node* target = getClickTargetNode();
    if (!target || !target->getParent() || !target->getParent()->getParent()) return nullptr;
    Node* targetPage = target->getParent();
    // Searched by the name of the target's grandparent, so the candidates are the tools on all
    // pages of that container, not just the target's own page.
    Node* container =
        GameReaderManager::getNodeFromParent(getReaderUINode(), targetPage->getParent()->getName());
    if (!container) return nullptr;
    const float targetX = targetPage->getPositionX() + target->getPositionX();

    Node* nearest = nullptr;
    float best = 0;
    for (const auto& page : container->getChildren()) {
        for (const auto& tool : page->getChildren()) {
            const std::string& name = tool->getName();
            if ((!name.empty() && name[0] == '_') || tool->getPositionX() == target->getPositionX()) continue;
            if (tool.get() == target) continue;
            // Only the horizontal distance counts, with the page offset included. For a target at
            // 300 on a page at 0, a tool at 500 there is 200 away, and one at 50 on a page at 768
            // is 518 away. On a tie the first one found stays.
            const float distance = std::fabs(page->getPositionX() + tool->getPositionX() - targetX);
            if (!nearest || distance < best) {
                nearest = tool;
                best = distance;
            }
        }
    }
    return nearest;
}

void ButtonMediator::onClickToJump(Node* node) {
    if (!node) return;
    decodeYingZi(node, false);
    GameSoundManager::getInstance()->playEffect("jump.mp3");
    // Jumps 10 points high and lands where it started. The callback works on the click target, not
    // on this node, and keeps the tray locked until the 0.6 s are over.
    node->runAction(Sequence::create({JumpTo::create(0.6f, node->getPosition(), 10, 1),
                                      CallFunc::create([this] { onClickToJumpCallBack(); })}));
}

void ButtonMediator::onClickToJumpCallBack() {
    if (Node* target = getClickTargetNode()) decodeYingZi(target, true);
    // Opens the tray to new touches again; until here onTouchBegan turns them down.
    setClickTargetNode(nullptr);
}

// --- pages ---

int ButtonMediator::getCurrentPage() const { return std::abs(currentPage); }

void ButtonMediator::onInitPage() {
    if (getPageMaxNum() <= 1) return;
    // Pages count downwards: 0 is the first, -1 the second, so that page times kPageWidth is the
    // tray's x. getCurrentPage drops the sign.
    currentPage = 0;
    Node* tray = findTray();
    if (!tray) return;
    // Starts on the last page and glides to the first: with 3 pages from x = -1536 to 0 in 3
    // seconds.
    tray->setPositionX((1 - getPageMaxNum()) * kPageWidth);
    slideTray(tray, 3.0f, 0);
    decodePageFlag();
}

void ButtonMediator::decodePage(bool toRight) {
    if (getPageMaxNum() == 1) return;
    Node* tray = findTray();
    if (!tray) return;
    const float x = tray->getPositionX();
    // The leftmost resting place, with the last page in view: -1536 for 3 pages.
    const float lastX = -(getPageMaxNum() - 1) * kPageWidth;
    int page = currentPage;
    if (x > 0) {
        slideTray(tray, 0.2f, 0);
    } else if (x < lastX) {
        slideTray(tray, 0.2f, lastX);
    } else {
        // Integer division rounds towards zero, so x = -900 gives q = -1 and past = 132. Leftwards
        // 132 reaches the 110 threshold and the tray goes on to page -2; rightwards it is below
        // 654 and settles on -1. Going right therefore takes 768 - 654 = 114 points of travel to
        // leave a page.
        const int xi = static_cast<int>(x);
        const int past = (-xi) % static_cast<int>(kPageWidth);  // how far beyond page q
        const int q = xi / static_cast<int>(kPageWidth);
        const int turn = toRight ? 654 : 110;
        page = past < turn ? q : q - 1;
        slideTray(tray, 0.2f, kPageWidth * page);
    }
    if (page == currentPage) {
        isPageChanged = false;
    } else {
        // Stored before the hook runs, so a room that asks for getCurrentPage in onVirtualPage
        // gets the new page.
        currentPage = page;
        isPageChanged = true;
        onVirtualPage();
    }
    decodePageFlag();
}

void ButtonMediator::decodePageFlag() {
    if (getPageMaxNum() == 1) return;
    // The dots are built once, on the first call, from the page count at that moment. A later
    // setPageMaxNum does not add or remove dots.
    if (!pageDotLayer) {
        RefPtr<Layer> layer = Layer::create();
        addChild(layer);
        // A plain pointer: addChild holds the layer, so it stays valid as long as the layer
        // remains a child.
        pageDotLayer = layer;
        const float small = GameOther::getWindowSmallScale();
        float x = 0;
        for (int i = 0; i < getPageMaxNum(); ++i) {
            RefPtr<Sprite> dot = Sprite::create("dotBlue.png");
            dot->setAnchorPoint({0.5f, 0.5f});
            // For a sprite scale of 1 and a small scale of 1 this gives 0.5 + 0.4 + 0.067, about
            // 0.97.
            dot->setScale(0.5f * dot->getScale() + small / 2.5f + small / 15);
            const Size size = dot->getContentSize();
            dot->setPosition(x, size.height * dot->getScale() / 2);
            x += size.width * dot->getScale();
            layer->addChild(dot);
        }
        layer->setContentSize({x, 0});
        layer->setPosition((Director::getInstance()->getWinSize().width - x) * 0.5f, 0);
    }
    const int shown = getCurrentPage();
    // Dots were added in page order, so the child index is the page number: at currentPage -2 the
    // third dot turns gray.
    int i = 0;
    for (const auto& dot : pageDotLayer->getChildren())
        dot->setColor(i++ == shown ? Color3B::gray() : Color3B::white());
}
