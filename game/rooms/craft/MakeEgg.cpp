/*
 * Lets the player decorate an egg and stores a capture of it. buttonTouch and initListContent
 * build an item list and record its type in DropMediator::_curListType, the shared value that
 * later touches, item clicks and reward refreshes branch on. With the colour list open, a touch's
 * begin, move and end feed one stroke to the shared DrawImageManager, while the other lists
 * replace layer pictures through CraftListItem flights. onRun has to find the panels before
 * touches are handled, and decodeSave flushes pending paint before it renders the egg.
 */
#include "game/rooms/craft/MakeEgg.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameListIconMediator.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListMediator.h"
#include "game/painting/DrawImageManager.h"
#include "game/rooms/craft/CraftListItem.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

// Set on entering and cleared on leaving, in both places that clear it just when it still points
// at the room going away. A newer room that has already entered therefore keeps its pointer. The
// static reward callback reaches the room through it.
MakeEgg* MakeEgg::makeeggInstance = nullptr;

namespace {

constexpr int kCategoryButtons = 4;
constexpr int kBrushRadius = 30;
// The ring the chosen category button wears: lit, not grayed as if it could not be pressed.
constexpr const char* kChosenRing = "gongju_xuanzhong_caidan.png";

// Pictures are numbered from 1 while list indexes start at 0. Index 4 of the pattern list shows
// "_huawen5_caidan.png" as its icon and puts "huawen5_caidan.png" on the egg.
struct EggList {
    const char* icon;
    int count;
    // The egg's layer an item replaces, and its picture (none for colours).
    const char* target;
    const char* image;
};
// Indexed by ListType, so the order has to match that enum. The colour entry can leave target and
// image empty because onListClick does not send colours to dressFlyUp; their paint picture is
// named in onTouchBegan.
const EggList kLists[kCategoryButtons] = {
    {"_yanse%d_caidan.png", 20, "", ""},
    {"_huawen%d_caidan.png", 21, "huawen_caidan", "huawen%d_caidan.png"},
    {"_tuan%d_caidan.png", 12, "tuan_caidan", "tuan%d_caidan.png"},
    {"_zhuangshi%d_caidan.png", 12, "zhuangshi_caidan", "zhuangshi%d_caidan.png"},
};

std::string format(const std::string& pattern, int n) {
    return GameOther::numbered(pattern, n);
}

bool holds(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// A number outside the vector counts as not set, so a flag list that is empty or shorter than the
// item list leaves those items locked instead of being read past its end.
bool flagSet(const std::vector<bool>& flags, int n) {
    return n >= 0 && n < static_cast<int>(flags.size()) && flags[n];
}

void playEffect(const char* name) {
    GameSoundManager::getInstance()->playEffect(name);
}

// Null stands for a missing area, no child under the tag, or a child of another type.
ListMediator* listIn(Node* area) {
    return area ? dynamic_cast<ListMediator*>(area->getChildByTag(MakeEgg::kTagList)) : nullptr;
}

}  // namespace

RefPtr<MakeEgg> MakeEgg::create() {
    return makeRef<MakeEgg>();
}

// The flag has to be in place before the room enters the stage, because onEnter reads it to decide
// whether to wipe the egg.
RefPtr<ButtonMediator> MakeEgg::createRoom(bool isrefresh) {
    RefPtr<MakeEgg> room = create();
    if (room) room->setIsRefresh(isrefresh);
    return room;
}

MakeEgg::~MakeEgg() {
    if (makeeggInstance == this) makeeggInstance = nullptr;
}

Node* MakeEgg::getEgg() const {
    return GameReaderManager::getNodeFromParent(getReaderUINode(), "caidan");
}

// --- stage ---

void MakeEgg::onEnter() {
    // The base class enters last, once onRun has reset the visit's state and found the panels.
    // Without the refresh flag the paint is left as it is.
    makeeggInstance = this;
    onRun();
    if (isRefresh) refresh();
    ButtonMediator::onEnter();
}

void MakeEgg::onExit() {
    if (makeeggInstance == this) makeeggInstance = nullptr;
    if (GameMediator::instance == this) GameMediator::instance = nullptr;
    // The hook is a static function that would stay registered after the room is gone, so leaving
    // takes it back.
    ADManager::setRewardRefreshHook(ADManager::REFRESH_EGG_LIST, nullptr);
    ButtonMediator::onExit();
}

void MakeEgg::onRun() {
    // These are zero-based list indexes: 5 and 11 are the pictures numbered 6 and 12, so
    // "_tuan6_caidan.png" is the first that can carry a badge.
    eggPictureRewardIndexes = {5, 11};
    decorationRewardIndexes = {2, 5, 8, 11};
    // -1 means that no list is open. The value is static and shared between rooms, so one left
    // over from another room would make the first touch here behave as if a list were showing.
    DropMediator::_curListType = -1;
    focusedColour = nullptr;
    colourIndex = 0;
    toolPanel = GameMain::gameMainInstance ? GameMain::gameMainInstance->uiNode : nullptr;
    listArea = GameReaderManager::getNodeFromParent(
        GameReaderManager::getNodeFromParent(toolPanel, "zigongjukuang"), "quyu_zhuomian2_caidan");
    makeeggInstance = this;
    ADManager::setRewardRefreshHook(ADManager::REFRESH_EGG_LIST, &MakeEgg::listRewardIconRefresh);
}

void MakeEgg::refresh() {
    cleardan();
}

// The sprite and the painter's canvas are separate copies of the paint and have to be reset
// together. With the sprite alone reset, the old strokes would come back with the next one.
void MakeEgg::cleardan() {
    if (Sprite* surface = GameReaderManager::getSpriteFromParent(getEgg(), "caidantouming"))
        surface->setTexture("caidantouming.png");
    // The painter's canvas outlives the room (it lives on the scene): the next stroke starts clean.
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->clearDrawImage("caidantouming.png");
}

// --- touches ---

bool MakeEgg::onTouchBegan(Touch* touch) {
    currentTouch = *touch;
    // While a click or drop target is held, a further touch is turned away before it can start a
    // stroke.
    if (getClickTargetNode() || getDropTargetNode()) return false;
    const Vec2 location = touch->getLocation();

    // Every touch with the colour list open is a stroke; it paints only over the egg.
    const bool stroke = DropMediator::_curListType == LIST_COLOUR;
    // The brush picture follows the chosen colour: index 0 paints with "yanse1_caidan.png". The
    // empty sound name means that initMianmo starts no loop.
    if (stroke)
        initMianmo("caidantouming", "caidantouming.png", format("yanse%d_caidan.png", colourIndex + 1),
                   DRAW_COPY, kBrushRadius, true, "", touch);

    // A touch over the open list is left unclaimed, so that the list itself can take it.
    if (DropMediator::_curListType != -1 && GameOther::getIsClickNode(listArea, location)) return false;
    // Touches are swallowed while the list slides, so a category button cannot replace it halfway.
    if (judgeListMove()) return true;
    if (buttonTouch(touch)) return true;

    MenuLayer* menu = GameScene::gameScene ? GameScene::gameScene->menuLayer : nullptr;
    if (menu &&
        menu->menuButton(touch, false, GameScene::gameScene->menuFlag, GameScene::gameScene->menuHasBack))
        return true;
    setMenuLayerTouch(menu, touch);
    // If nothing else took the touch, it is claimed just for a stroke, so that its moves and its
    // end come back here.
    return stroke;
}

void MakeEgg::onTouchMoved(Touch* touch) {
    onVirtualDropMove(touch);
}
void MakeEgg::onTouchEnded(Touch* touch) {
    touchEnd(touch);
}
void MakeEgg::onTouchCancelled(Touch* touch) {
    touchEnd(touch);
}

// Continues the stroke begun in onTouchBegan. Points outside "yanse_caidan" are dropped, and the
// rest are converted to the surface's own space, the same space initMianmo used for the first
// point.
void MakeEgg::onVirtualDropMove(Touch* touch) {
    if (!touch || DropMediator::_curListType != LIST_COLOUR) return;
    Node* egg = getEgg();
    Node* area = egg ? egg->getChildByName("yanse_caidan") : nullptr;
    Node* surface = egg ? egg->getChildByName("caidantouming") : nullptr;
    if (!surface || !GameOther::getIsClickNode(area, touch->getLocation())) return;
    DrawImageManager::getInstance()->onMovedTouch(surface->convertToNodeSpace(touch->getLocation()), true);
}

void MakeEgg::touchEnd(Touch* touch) {
    GameSoundManager::getInstance()->stopLoopEffect("mianmo.mp3");
    // Uses the existing painter and does not create one, since a tap made before any painting has
    // no stroke to end.
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->onEndTouch();
    ButtonMediator::touchEnd(touch);
}

// The surface has to be registered before the stroke begins, as the painter gets its picture,
// brush and radius there. initImage also names the canvas: cleardan clears it by that same file
// name. With the sprite or the touch missing, nothing starts.
void MakeEgg::initMianmo(const std::string& surfaceName, const std::string& initImage,
                         const std::string& drawImage, DRAWTYPE type, int radius, bool isAuto,
                         const std::string& loopSound, Touch* touch) {
    Sprite* surface = GameReaderManager::getSpriteFromParent(getEgg(), surfaceName);
    if (!surface || !touch) return;
    DrawImageManager* painter = DrawImageManager::getInstance();
    painter->addDrawImage(surface, initImage, drawImage, "", type, radius, isAuto);
    painter->onBeganTouch(surface->convertToNodeSpace(touch->getLocation()));
    if (!loopSound.empty()) GameSoundManager::getInstance()->playLoopEffect(loopSound);
}

// --- category buttons and lists ---

bool MakeEgg::buttonTouch(Touch* touch) {
    Node* column = GameReaderManager::getNodeFromParent(toolPanel, "zhugongjukuang");
    if (!column || !touch) return false;
    const std::vector<RefPtr<Node>> buttons = column->getChildren();
    // Child 0 is not a category, so child i opens list type i - 1 and child 1 opens the colours.
    // The size is made signed before 1 is taken off: an empty column gives -1 and the loop does
    // not run, and a column of three children stops at child 2.
    const int last = std::min(kCategoryButtons, static_cast<int>(buttons.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (!GameOther::getIsClickNode(buttons[i], touch->getLocation())) continue;
        // Runs over the whole column, so the button chosen before loses its ring in the same pass.
        for (size_t j = 0; j < buttons.size(); ++j) showChosen(buttons[j], static_cast<int>(j) == i);
        initListContent(buttons[i], i - 1, false);
        if (Node* subPanel = GameReaderManager::getNodeFromParent(toolPanel, "zigongjukuang"))
            GameOther::slideTo(subPanel, 0.2f, Vec2(0, 0));
        return true;
    }
    return false;
}

void MakeEgg::showChosen(Node* button, bool chosen) {
    if (!button) return;
    GameOther::setWhite(button);
    Node* ring = button->getChildByTag(kTagChosenRing);
    if (!chosen) {
        if (ring) ring->removeFromParent();
        return;
    }
    // Calling this again for a button already chosen keeps its ring and does not stack a second
    // one.
    if (ring) return;
    // A child over the button, centred on it: the button keeps its size, scale and hit region.
    RefPtr<Sprite> halo = Sprite::create(kChosenRing);
    halo->setName(kChosenRing);
    halo->setAnchorPoint({0.5f, 0.5f});
    const Size size = button->getContentSize();
    halo->setPosition(size.width / 2, size.height / 2);
    button->addChild(halo, 1, kTagChosenRing);
}

const std::vector<int>* MakeEgg::rewardIndexes(int type) const {
    if (type == LIST_PICTURE) return &eggPictureRewardIndexes;
    if (type == LIST_DECORATION) return &decorationRewardIndexes;
    return nullptr;
}

// Gives null for exactly the types where rewardIndexes does. Callers rely on that: they test the
// index list and then dereference the flags unchecked, so a new lockable list needs an entry in
// both.
std::vector<bool>* MakeEgg::unlockFlags(int type) {
    GameData* data = GameData::getInstance();
    if (type == LIST_PICTURE) return &data->eggTuanADVector;
    if (type == LIST_DECORATION) return &data->eggZhuangshiADVector;
    return nullptr;
}

void MakeEgg::initListContent(Node*, int type, bool slow) {
    if (type < 0 || type >= kCategoryButtons) return;
    GameData* data = GameData::getInstance();
    // The previous list's icons are let go before new ones enter listIconVector, so that positions
    // in that vector match the indexes of the list being built.
    GameListIconMediator::releaseListIcons();
    // A raw pointer to a picture of the previous list, which is about to be removed.
    focusedColour = nullptr;
    playEffect("jump.mp3");

    const EggList& kind = kLists[type];
    const std::vector<int>* locks = rewardIndexes(type);
    const std::vector<bool>* flags = unlockFlags(type);
    std::vector<ListIconMediator*> items;
    for (int i = 1; i <= kind.count; ++i) {
        const std::string image = format(kind.icon, i);
        // An item is locked when its list has locks, the reward cache is ready, its index is among
        // the locks and its flag is not set. In the picture list i = 6 gives index 5, which is in
        // {5, 11}, so it gets the badge until flag 5 is set.
        const bool locked =
            locks && ADManager::_isRewardCacheDone && holds(*locks, i - 1) && !flagSet(*flags, i - 1);
        RefPtr<Sprite> sprite = Sprite::create(image);
        sprite->setName(image);
        GameListIconMediator* cell =
            GameListIconMediator::initSprite(i - 1, sprite, locked ? "getfree.png" : "", "", "");
        data->listIconVector.push_back(cell);
        // The items are passed around as raw pointers, so each takes a reference of its own here.
        cell->retain();
        cell->setisvertical(false);
        cell->setparentNode(this);
        items.push_back(cell);
    }
    if (!listArea) {
        // Without an area the list is never shown; its items go with it.
        for (ListIconMediator* item : items) item->release();
        return;
    }

    // The colour that paints is the one shown raised, also when the list is shown again.
    if (type == LIST_COLOUR && colourIndex >= 0 && colourIndex < static_cast<int>(items.size()))
        CraftListItem::showChosen(items[colourIndex]->getChildByTag<Sprite>(ListIconMediator::kTagPicture),
                                  focusedColour, focusedColourHome);

    const Size area = listArea->getContentSize();
    RefPtr<ListMediator> list = ListMediator::create();
    list->setListView(items, false, area, false);
    // Scrolling stays off until the opening slide is done, as a drag would work against the
    // running movement.
    list->getTableView()->setMoveEnabled(false);
    listSlidePending = true;
    list->runSlideEnd(Vec2(area.width, 0));

    // The list slides back to its start once, and may be scrolled when that is over. A list
    // replaced in the meantime is left alone.
    const float slideBack = type == LIST_COLOUR ? 0.8f : 0.5f;
    // The slow opening waits 0.9 s so that the 0.5 s scale-in is over before the list slides; the
    // quick one waits 0.02 s. The steps capture the list by RefPtr, so it stays alive until they
    // have run and the comparison with the list now shown cannot match a newer one at the same
    // address.
    runAction(
        Sequence::create({DelayTime::create(slow ? 0.9f : 0.02f), CallFunc::create([this, list, slideBack] {
                              if (!listSlidePending || listIn(listArea) != list.get()) return;
                              listSlidePending = false;
                              list->runStartSlideEnd(slideBack);
                          }),
                          DelayTime::create(0.5f), CallFunc::create([this, list] {
                              if (listIn(listArea) == list.get()) list->getTableView()->setMoveEnabled(true);
                          })}));

    // The old list goes just before the new one is added, since both use kTagList and a lookup by
    // tag has to find the new one.
    if (Node* old = listArea->getChildByTag(kTagList)) old->removeFromParent();
    listArea->addChild(list, 0, kTagList);

    listArea->setScale(0);
    if (slow)
        listArea->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
    else
        listArea->runAction(ScaleTo::create(0.2f, 1.0f));
    // Recorded once the list is in place. The early returns above leave the previous type
    // standing.
    DropMediator::_curListType = type;
}

bool MakeEgg::judgeListMove() const {
    return ListMediator::isSliding(listIn(listArea));
}

// --- items ---

void MakeEgg::onListClick(Sprite* icon, int index) {
    if (!icon) return;
    const int type = DropMediator::_curListType;
    Node* item = icon->getParent();
    // A badge marks a locked item, so the tap is spent on unlocking it. The flags can be
    // dereferenced because they exist for the same types as the locks.
    if (item && item->getChildByTag(ListIconMediator::kTagFreeBadge)) {
        // Unlocked at once; the item itself takes a further tap. Only the picture and
        // decoration lists carry badges.
        if (const std::vector<int>* locks = rewardIndexes(type))
            GameListIconMediator::unlockRewardItem(item, index, *locks, *unlockFlags(type));
        return;
    }
    if (type == LIST_COLOUR) {
        colourIndex = index;
        CraftListItem::raise(icon, focusedColour, focusedColourHome);
    } else if (type > LIST_COLOUR && type < kCategoryButtons) {
        dressFlyUp(icon, kLists[type].target, kLists[type].image, index + 1, true);
    }
}

void MakeEgg::dressFlyUp(Sprite* icon, const std::string& targetName, const std::string& imageFormat,
                         int number, bool withSound) {
    CraftListItem::flyOnto(this, icon, GameReaderManager::getSpriteFromParent(getEgg(), targetName),
                           format(imageFormat, number), withSound);
}

// Called without a room, so it goes through makeeggInstance. With no room on stage, or with a list
// type without locks, the index list is null and nothing happens.
void MakeEgg::listRewardIconRefresh() {
    MakeEgg* room = makeeggInstance;
    const int type = DropMediator::_curListType;
    const std::vector<int>* locks = room ? room->rewardIndexes(type) : nullptr;
    if (locks) GameListIconMediator::addRewardBadges(*locks, *unlockFlags(type));
}

// --- the capture ---

void MakeEgg::landPending() { CraftListItem::landFlights(this); }

// Renders the egg alone into a target of window size. If the egg or the target is missing it
// returns without storing anything.
void MakeEgg::decodeSave() {
    Node* egg = getEgg();
    if (!egg) return;
    // Every stroke made is on the egg kept.
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->flush();
    const Size window = Director::getInstance()->getWinSize();
    RefPtr<RenderTarget> target =
        RenderTarget::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!target) return;
    Node* shadow = GameReaderManager::getNodeFromParent(egg, "touying_caidan");
    // Drawn as the window shows it: the layout is fitted to the window, and the rooms that show
    // the egg take the capture back to design size.
    const Vec2 position = egg->getPosition();
    // The egg is drawn without its parents, so their scale and offset are folded into it for the
    // moment: an egg scaled 0.5 under parents scaled 1.2 is drawn at 0.6. The values saved here
    // put it back afterwards.
    const float scaleX = egg->getScaleX(), scaleY = egg->getScaleY();
    if (Node* parent = egg->getParent()) {
        const Vec2 parentScale = GameOther::getNodeToParentScale(parent);
        egg->setPosition(parent->convertToWorldSpace(position));
        egg->setScale(scaleX * parentScale.x, scaleY * parentScale.y);
    }
    if (shadow) shadow->setVisible(false);
    target->visitNode(egg);
    if (shadow) shadow->setVisible(true);
    egg->setPosition(position);
    egg->setScale(scaleX, scaleY);
    // Kept for the rest of the game: only the egg's own box of the window is stored. The room
    // host's list holds it from now on. Leaving again (back from the album) keeps the same
    // painting: its egg is replaced, never kept twice.
    target->keepOnlyWhatShows();
    if (!GameScene::replaceEgg(keptEgg.get(), target.get())) GameScene::keepEgg(target.get());
    // Assigned after the exchange, because replaceEgg needs the previous capture to find the entry
    // to replace.
    keptEgg = target;
}
