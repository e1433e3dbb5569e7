/*
 * Lets the player pick a finger, decorate its nail in a close-up and see the result on the hand.
 * zhijiaTouch opens the close-up and reloads the finger's saved design; a category button then
 * fills the item list, and DropMediator::_curListType decides whether touches paint or taps change
 * the shape or add stones. saveTouch finishes pending flights, lets onSaveZhi store picture and
 * design for the current hand and finger, and closes the panels. onRun has to run first, as it
 * finds the panels. placedStones and stoneScales are parallel and have to change together.
 */
#include "game/rooms/craft/MakeZhijia.h"

#include <algorithm>
#include <cmath>

#include <cstring>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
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
#include "game/state/NailDesign.h"

using namespace engine;

// Gives the static reward callback its room. It is set in onRun and cleared on leaving if it still
// points at this room.
MakeZhijia* MakeZhijia::makeeggInstance = nullptr;

namespace {

std::string format(const char* pattern, int n) {
    return GameOther::numbered(pattern, n);
}

void playEffect(const char* name) { GameSoundManager::getInstance()->playEffect(name); }

Size winSize() { return Director::getInstance()->getWinSize(); }

// The icons of each list type.
struct ListKind {
    // The number in the name counts from 1, so list index 0 shows picture 1.
    const char* icon;
    int count;
};
// Indexed directly by list type, so the entries have to stay in the order of the LIST_ values.
// initListContent checks the range before it looks here.
constexpr ListKind kLists[] = {
    {"zhijia%d_danzhi.png", 12},
    {"_cunailpolishoil%d_lxy.png", 12},
    {"_liangpiannailpolishoil%d_lxy.png", 13},
    {"_huawenjubu%d_lxy.png", 20},
    {"_shuizuan%d_lxy.png", 12},
};

// The paint surface each painting list works on; the three are layered on the nail.
struct Surface {
    // sprite is the child of the close-up nail that shows the paint. blank is its unpainted
    // picture and also the name under which the painter keeps the canvas. draw is the brush
    // picture, numbered by tool.
    const char* sprite;
    const char* blank;
    const char* draw;
};
// Indexed by list type minus LIST_POLISH. surfacePainted and the paint array of a saved design use
// the same index, so a changed order would put saved paint on the wrong surface.
constexpr Surface kSurfaces[] = {
    {"cunailpolishoil_kongbai", "zhijiayou_kongbai_lxy.png", "cunailpolishoil%d_lxy.png"},
    {"liangpian_kongbai", "zhijia_kongbai_lxy.png", "liangpiannailpolishoil%d_lxy.png"},
    {"huawen_kongbai", "zhijia_huawen_kongbai_lxy.png", "huawenjubu%d_lxy.png"},
};
// The first layer of the nail shape: paint lands only where it is opaque.
constexpr const char* kRangeImage = "_zhijia%d_1_danzhi.png";

// Relies on the three painting lists having consecutive values from LIST_POLISH to LIST_PATTERN.
bool isPaintList(int type) { return type >= MakeZhijia::LIST_POLISH && type <= MakeZhijia::LIST_PATTERN; }

bool contains(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// Passes null on, so callers can look up the table and test it in one condition.
TableView* tableOf(ListMediator* list) { return list ? list->getTableView() : nullptr; }

// The stone's scale steps are tenths. Rounded, so the limits hold on every path: float sums
// drift (0.8 - 1 is -0.19999999, which would let a stone shrink past its limit).
float tenths(double value) { return static_cast<float>(std::round(value * 10) / 10); }

}  // namespace

RefPtr<MakeZhijia> MakeZhijia::create() { return makeRef<MakeZhijia>(); }

MakeZhijia::~MakeZhijia() {
    if (makeeggInstance == this) makeeggInstance = nullptr;
}

// Prefers the scene the room hangs in and falls back to the global one while the parent is missing
// or of another class. The result can still be null.
GameScene* MakeZhijia::host() const {
    if (auto* h = dynamic_cast<GameScene*>(getParent())) return h;
    return GameScene::gameScene;
}

MenuLayer* MakeZhijia::menu() const {
    GameScene* h = host();
    return h ? h->menuLayer : nullptr;
}

Node* MakeZhijia::handNode() const { return GameReaderManager::getNodeFromParent(getReaderUINode(), "quanshou"); }

// The hand switch belongs to the main scene and not to this room's layout, so it is looked up at
// each use and is null without that scene.
Node* MakeZhijia::changeHand() const {
    GameMain* main = GameMain::gameMainInstance;
    return main ? GameReaderManager::getNodeFromParent(main->bottomNode, "changehand") : nullptr;
}

// The bar that slides is the first child. The root around it is made visible but not moved.
Node* MakeZhijia::getSizeBar() const {
    if (!sizeBarRoot || sizeBarRoot->getChildren().empty()) return nullptr;
    return sizeBarRoot->getChildren().front();
}

ListMediator* MakeZhijia::getList() const {
    return listArea ? dynamic_cast<ListMediator*>(listArea->getChildByTag(kTagList)) : nullptr;
}

// --- stage ---

void MakeZhijia::onEnter() {
    onRun();
    ADManager::showBanner();
    // guide() clears the flag, so the interstitial and the arrows appear once for each time it is
    // set.
    if (GameScene* h = host(); h && h->isZhijiaGuide) {
        ADManager::showCBInterstial();
        guide();
    }
    ButtonMediator::onEnter();
}

void MakeZhijia::onExit() {
    if (makeeggInstance == this) makeeggInstance = nullptr;
    if (GameMediator::instance == this) GameMediator::instance = nullptr;
    // Takes the static callback back, so that a later reward refresh does not come here for a room
    // that has left.
    ADManager::setRewardRefreshHook(ADManager::REFRESH_NAIL_LIST, nullptr);
    ButtonMediator::onExit();
}

void MakeZhijia::onRun() {
    touchEnabled = true;
    isPainting = false;
    focusedTool = nullptr;
    selectedShape = 0;
    // The two values belong together: index 2 is the button for radius 20 in drawPointScaleTouch.
    // If one default changes, the other has to follow, or the bar marks a size that is not in use.
    brushRadius = 20;
    brushSizeIndex = 2;
    // The hand view has no list; a list type left over from another room would paint.
    DropMediator::_curListType = LIST_NONE;

    if (GameMain* main = GameMain::gameMainInstance) {
        listPanel = main->uiNode;
        categoryPanel = main->uiNode2;
        stoneBar = main->uiNode3;
        sizeBarRoot = main->uiNode4;
        listArea = GameReaderManager::getNodeFromParent(listPanel, "quyu_zhuomian2_lxy");
        danzhiPanel = GameReaderManager::getNodeFromParent(main->danzhiNode, "danzhi");
        closeUpNail = GameReaderManager::getSpriteFromParent(danzhiPanel, "zhijiameijia");
    }
    if (Node* bar = getSizeBar()) {
        // The designed position is read before the bar is moved aside. setFocus slides the bar
        // back to it, so in the other order it would return to the parked place.
        sizeBarHomeX = bar->getPositionX();
        bar->setPositionX(kSizeBarParkedX);
    }
    // Has to come after the panel lookup, because putNailOnHand gives up without closeUpNail.
    onAddZhijia();

    // Zero-based list indexes: 4 is the pattern numbered 5, and 3 is the stone numbered 4.
    patternRewardIndexes = {4, 9, 14, 19};
    stoneRewardIndexes = {3, 7, 11};
    makeeggInstance = this;
    ADManager::setRewardRefreshHook(ADManager::REFRESH_NAIL_LIST, &MakeZhijia::listRewardIconRefresh);
}

// --- guide and hand switch ---

void MakeZhijia::guide() {
    // Cleared even when the layout has no arrows, so the guide is not tried again on the next
    // visit.
    if (GameScene* h = host()) h->isZhijiaGuide = false;
    Node* arrows = GameReaderManager::getNodeFromParent(getReaderUINode(), "jiantou");
    if (!arrows) return;
    arrows->setVisible(true);
    const std::vector<RefPtr<Node>> children = arrows->getChildren();
    // Just the first five arrows take part. Each starts fully transparent so that it stays unseen
    // while it waits; the fifth begins after 12 s and the whole guide ends at 15 s.
    for (size_t i = 0; i < children.size() && i < 5; ++i) {
        Node* arrow = children[i];
        arrow->setOpacity(0);
        // One after the other: each blinks three times, 3 s after the one before.
        arrow->runAction(Sequence::create(
            {DelayTime::create(3.0f * static_cast<float>(i)),
             Repeat::create(Sequence::create({FadeIn::create(0.5f), FadeOut::create(0.5f)}), 3), Hide::create()}));
    }
}

// Hides the parent of the arrows, which also covers those whose turn has not come yet.
void MakeZhijia::cancleguide() {
    if (Node* arrows = GameReaderManager::getNodeFromParent(getReaderUINode(), "jiantou")) arrows->setVisible(false);
}

// Either button flips the current hand; neither stands for a fixed side. Returns 1 when the touch
// was used.
int MakeZhijia::changeFoot(Touch* touch) {
    Node* hands = changeHand();
    if (!hands || !touch) return 0;
    const Vec2 p = touch->getLocation();
    if (!GameOther::getIsClickNode(hands->getChildByName("youshou_button"), p) &&
        !GameOther::getIsClickNode(hands->getChildByName("zuoshou_button"), p))
        return 0;
    playEffect("buttonup.mp3");
    GameData* data = GameData::getInstance();
    // The hand is switched before the room is loaded again, because the new room reads this flag
    // in onAddZhijia to choose which nails to show.
    data->setIsLeftRoot(!data->getIsLeftRoot());
    GameScene::setLoading(host(), HOUSE_NAIL, 0);
    return 1;
}

// --- choosing a finger ---

int MakeZhijia::zhijiaTouch(const Vec2& point) {
    // The hand switch doubles as the sign of the hand view: opening the close-up hides it and
    // closing shows it again. While it is hidden, no finger can be chosen.
    Node* hands = changeHand();
    if (!hands || !hands->isVisible()) return 0;
    Node* nails = GameReaderManager::getNodeFromParent(getReaderUINode(), "zhijia");
    if (!nails) return 0;
    const std::vector<RefPtr<Node>> children = nails->getChildren();
    // Goes from the last child to the first, so that where nails overlap the one drawn on top
    // wins.
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
        if (!GameOther::getIsClickNode(children[i], point)) continue;
        cancleguide();
        playEffect("tiedongxi.mp3");
        // The child's position is the finger number used everywhere else: for the stored pictures,
        // the saved designs and the slots on the hand.
        selectedFinger = i;

        Node* fingers = GameReaderManager::getNodeFromParent(danzhiPanel, "shouzhi");
        // Child 0 and child 4 have names of their own; the fingers between them share the third.
        const char* outline = i == 0 ? "_xiaozhi_lxy" : i == 4 ? "_muzhi_lxy" : "_zhongzhi_lxy";
        for (const char* name : {"_xiaozhi_lxy", "_zhongzhi_lxy", "_muzhi_lxy"})
            if (Node* f = GameReaderManager::getNodeFromParent(fingers, name)) f->setVisible(name == outline);

        // Clears what the last finger left behind. It has to come before openSavedDesign, which
        // builds on an empty nail; the other way round the restored design would be wiped.
        initDanzhi();
        // A look at a finished nail must not lose it: the close-up opens on it, and new work adds to it.
        openSavedDesign();

        GameMain* main = GameMain::gameMainInstance;
        if (Node* backdrop = main ? GameReaderManager::getNodeFromParent(main->danzhiNode, "heidi_lxy") : nullptr)
            backdrop->setVisible(true);
        const float small = GameOther::getWindowSmallScale();
        // The close-up grows to full size and the two list panels to the window's small scale. All
        // three restart from 0, since saving shrinks them to nothing.
        const std::pair<Node*, float> panels[] = {{danzhiPanel, 1.0f}, {listPanel, small}, {categoryPanel, small}};
        for (const auto& [panel, scale] : panels) {
            if (!panel) continue;
            panel->setVisible(true);
            panel->setScale(0);
            panel->runAction(EaseBackOut::create(ScaleTo::create(0.5f, scale)));
        }
        hands->setVisible(false);
        if (MenuLayer* m = menu()) m->setButtonShow(false);
        return 1;
    }
    return 0;
}

// Flags, canvases and sprites are reset together. An old canvas would bring its paint back with
// the next stroke, and an old flag would make currentDesign store a surface that is blank again.
void MakeZhijia::wipeSurfaces() {
    surfacePainted.fill(false);
    for (const Surface& s : kSurfaces) {
        // No painter yet means nothing painted to wipe.
        if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->clearDrawImage(s.blank);
    }
    for (const Surface& s : kSurfaces)
        if (Sprite* sprite = GameReaderManager::getSpriteFromParent(closeUpNail, s.sprite)) sprite->setTexture(s.blank);
}

// Hidden stones go too, since they are still in the list. Dropping the selection keeps the tool
// bar from changing a stone that is no longer on the nail.
void MakeZhijia::removeStones() {
    for (const auto& stone : placedStones) stone->removeFromParent();
    placedStones.clear();
    stoneScales.clear();
    selectedStone = nullptr;
}

// Puts the close-up back to an untouched nail of the first shape: selectedShape 0 goes with the
// two "_zhijia1" pictures set below.
void MakeZhijia::initDanzhi() {
    selectedShape = 0;
    wipeSurfaces();
    if (listArea) listArea->removeChildByTag(kTagList);
    // Called after the list is removed, because the hint's visibility depends on whether a list is
    // there.
    showTrayHint();
    if (Sprite* layer = GameReaderManager::getSpriteFromParent(closeUpNail, "_zhijia_1_danzhi_kongbai"))
        layer->setTexture("_zhijia1_1_danzhi.png");
    if (Sprite* layer = GameReaderManager::getSpriteFromParent(closeUpNail, "_zhijia_2_danzhi_kongbai"))
        layer->setTexture("_zhijia1_2_danzhi.png");
    removeStones();
}

// --- lists ---

int MakeZhijia::danzhiTouch(const Vec2& point) {
    if (!categoryPanel) return 0;
    const std::vector<RefPtr<Node>> buttons = categoryPanel->getChildren();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!GameOther::getIsClickNode(buttons[i], point)) continue;
        for (const auto& b : buttons) GameOther::setWhite(b);
        // All buttons were turned white just before, so the chosen one is the single gray one.
        buttons[i]->setColor(Color3B::gray());
        // The button's position is the list type, so the order of the panel's children has to
        // follow the LIST_ values.
        initListContent(buttons[i], static_cast<int>(i), false);
        // Ends any work on a stone: the selection is dropped and the stone bar moves out.
        lockZuan(true);
        return 1;
    }
    return 0;
}

void MakeZhijia::initListContent(Node*, int type, bool slow) {
    GameData* data = GameData::getInstance();
    // Runs before new icons are added, so that a position in listIconVector equals the index in
    // the new list. listRewardIconRefresh depends on that.
    GameListIconMediator::releaseListIcons();
    // Points at a picture of the old list, so setFocus must not try to put it back.
    focusedTool = nullptr;

    // Shapes and stones need no brush, so the size bar moves aside. For a painting list it stays
    // where it is until setFocus brings it in.
    if (type == LIST_SHAPE || type == LIST_STONE) {
        if (Node* bar = getSizeBar()) {
            bar->stopAllActions();
            bar->runAction(MoveTo::create(0.2f, {kSizeBarParkedX, bar->getPositionY()}));
        }
    }
    // Until a tool is tapped, painting uses the first one, for instance
    // "cunailpolishoil1_lxy.png".
    selectedTool = 0;
    playEffect("jump.mp3");
    if (type < LIST_SHAPE || type > LIST_STONE || !listArea) return;

    const ListKind& kind = kLists[type];
    // rewards and unlocked are set for the same two types. That is why the lock test can
    // dereference unlocked once rewards is known not to be null.
    const std::vector<int>* rewards =
        type == LIST_PATTERN ? &patternRewardIndexes : type == LIST_STONE ? &stoneRewardIndexes : nullptr;
    const std::vector<bool>* unlocked = type == LIST_PATTERN ? &data->zhijiaHuawenADVector
                                        : type == LIST_STONE ? &data->zhijiaShuizuanADVector
                                                             : nullptr;
    std::vector<ListIconMediator*> icons;
    for (int i = 1; i <= kind.count; ++i) {
        const std::string image = format(kind.icon, i);
        // With the stone list, i = 4 gives index 3, which is in {3, 7, 11}: the item gets a badge
        // if the reward cache is ready and flag 3 is not set. A flag vector too short for the
        // index counts as locked.
        const bool locked = rewards && ADManager::_isRewardCacheDone && contains(*rewards, i - 1) &&
                            !(i - 1 < static_cast<int>(unlocked->size()) && (*unlocked)[i - 1]);
        RefPtr<Sprite> sprite = Sprite::create(image);
        sprite->setName(image);
        GameListIconMediator* icon = GameListIconMediator::initSprite(i - 1, sprite, locked ? "getfree.png" : "", "", "");
        // The icon is kept in plain vectors as a raw pointer, so it takes its own reference.
        icon->retain();
        data->listIconVector.push_back(icon);
        icons.push_back(icon);
        icon->setisvertical(false);
        icon->setparentNode(this);
    }

    RefPtr<ListMediator> list = ListMediator::create();
    const Size area = listArea->getContentSize();
    list->setListView(icons, false, area, false);
    list->getTableView()->setMoveEnabled(false);
    // Tells the delayed step that a slide is still due.
    listSlidePending = true;
    list->runSlideEnd({area.width, 0});

    // The list shows its end, then slides back to its start; only then may it be scrolled.
    runAction(Sequence::create({DelayTime::create(slow ? 0.9f : 0.02f), CallFunc::create([this] {
                                    // The step asks for the list shown now, not for the one it was
                                    // made with. If two lists are opened in quick succession, the
                                    // first step to run slides the newer list and the second finds
                                    // the flag cleared, so the slide does not run twice.
                                    if (!listSlidePending) return;
                                    listSlidePending = false;
                                    if (ListMediator* shown = getList()) shown->runStartSlideEnd(0.5f);
                                }),
                                DelayTime::create(0.5f), CallFunc::create([this] {
                                    // The list may have been removed by then, and tableOf turns
                                    // that into null.
                                    if (TableView* table = tableOf(getList())) table->setMoveEnabled(true);
                                })}));

    // Removed before the new list is added under the same tag, so that getList finds the new one.
    listArea->removeChildByTag(kTagList);
    listArea->addChild(list, 0, kTagList);
    // Needs the new list in place, as it hides the hint when getList finds one.
    showTrayHint();
    DropMediator::_curListType = type;
}

void MakeZhijia::showTrayHint() {
    // The tray's arrow and category signs say where to tap first; a list's items would lie on them.
    if (Node* hint = GameReaderManager::getNodeFromParent(listPanel, "liebiao_tishi_lxy")) hint->setVisible(!getList());
}

int MakeZhijia::judgeListMove() {
    return ListMediator::isSliding(getList()) ? 1 : 0;
}

// Badges a list that was built before the rewards were ready. It does nothing without a room or a
// list on show, or for a list type without rewards.
void MakeZhijia::listRewardIconRefresh() {
    MakeZhijia* room = makeeggInstance;
    const int type = DropMediator::_curListType;
    if (!room || !room->getList() || (type != LIST_PATTERN && type != LIST_STONE)) return;
    GameData* data = GameData::getInstance();
    const std::vector<int>& rewards = type == LIST_PATTERN ? room->patternRewardIndexes : room->stoneRewardIndexes;
    const std::vector<bool>& unlocked = type == LIST_PATTERN ? data->zhijiaHuawenADVector : data->zhijiaShuizuanADVector;
    for (int k : rewards) {
        // A reward index is used directly as a position in the icon vector, so one beyond the
        // icons present is skipped.
        if (k < 0 || k >= static_cast<int>(data->listIconVector.size())) continue;
        Node* cell = data->listIconVector[k];
        // An item that already has its badge is left alone, so repeated refreshes do not stack
        // badges.
        if (!cell || cell->getChildByTag(ListIconMediator::kTagFreeBadge)) continue;
        // An unlocked item gets no badge back.
        if (k < static_cast<int>(unlocked.size()) && unlocked[k]) continue;
        RefPtr<Sprite> badge = Sprite::create("getfree.png");
        badge->setName("getfree.png");
        cell->addChild(badge, 4, ListIconMediator::kTagFreeBadge);
        if (Node* picture = cell->getChildByTag(ListIconMediator::kTagPicture)) badge->setPosition(picture->getPosition());
        data->rewardIconVector.push_back(badge);
    }
}

void MakeZhijia::onListClick(Sprite* icon, int index) {
    if (!icon) return;
    GameData* data = GameData::getInstance();
    const int type = DropMediator::_curListType;
    Node* cell = icon->getParent();
    // The badge marks a locked item, so the tap goes into unlocking it and chooses nothing.
    if (cell && cell->getChildByTag(ListIconMediator::kTagFreeBadge)) {
        // Unlocked at once; the item itself takes a further tap.
        static const std::vector<int> none;
        const bool pattern = type == LIST_PATTERN;
        GameListIconMediator::unlockRewardItem(
            cell, index, pattern ? patternRewardIndexes : type == LIST_STONE ? stoneRewardIndexes : none,
            pattern ? data->zhijiaHuawenADVector : data->zhijiaShuizuanADVector);
        return;
    }

    if (isPaintList(type)) {
        // A painting tool is just remembered here; nothing flies, and the next stroke uses it.
        selectedTool = index;
        setFocus(icon);
    } else if (type == LIST_SHAPE) {
        // Taken over at the tap, before the pictures land. tumoBegan uses it to choose the range
        // image, which has to match the shape on the nail.
        selectedShape = index;
        // A shape is made of two layers, so two pictures of the same number fly at once. If just
        // one changed, the nail would mix two shapes.
        dressFlyUp(icon, "_zhijia_1_danzhi_kongbai", "_zhijia%d_1_danzhi.png", index + 1, true);
        dressFlyUp(icon, "_zhijia_2_danzhi_kongbai", "_zhijia%d_2_danzhi.png", index + 1, true);
    } else if (type == LIST_STONE) {
        // "shuizuan" serves as the landing place alone; landFlight adds the stone as a new child
        // of the nail.
        dressFlyUp(icon, "shuizuan", "shuizuan%d_lxy.png", index + 1, true);
    }
}

// Sends a copy of the item from the list to its place on the nail and hands over to landFlight on
// arrival.
void MakeZhijia::dressFlyUp(Sprite* icon, const char* targetName, const char* imageFormat, int number, bool withSound) {
    Node* target = closeUpNail ? closeUpNail->getChildByName(targetName) : nullptr;
    if (!icon || !target) {
        if (closeUpNail && !target) Log::missingNode(targetName, closeUpNail->getName());
        return;
    }
    // Touches stay off until landFlight turns them on again. The return above comes first, so a
    // missing target does not leave the room without touches.
    touchEnabled = false;
    if (withSound) playEffect("liftbutton.mp3");
    const std::string image = format(imageFormat, number);

    // Both ends are taken to world space first, since the icon and the target have different
    // parents; the flyer then gets them in the room's own space.
    const Vec2 from = icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()) : icon->getPosition();
    const Vec2 to = target->getParent()->convertToWorldSpace(target->getPosition());
    RefPtr<Sprite> flyer = Sprite::create(image);
    addChild(flyer, 2);
    flyer->setPosition(convertToNodeSpace(from));
    flyer->setScale(0);
    // Holds the target for the length of the flight, should it leave the nail in the meantime.
    RefPtr<Node> landing(target);
    // It lands as the kind it was chosen from, whatever list is open by then.
    const int kind = DropMediator::_curListType;
    RefPtr<Action> flight = Sequence::create(
        {Spawn::create({MoveTo::create(0.5f, convertToNodeSpace(to)), ScaleTo::create(0.5f, GameOther::getWindowSmallScale())}),
         CallFunc::create([this, kind, landing, image, number] { landFlight(kind, landing, image, number); }),
         RemoveSelf::create()});
    // Marks the flight for CraftListItem, whose landFlights finishes pending flights when the nail
    // is saved.
    flight->setTag(CraftListItem::kTagFlight);
    flyer->runAction(flight.get());
    GameOther::changeGRAYNodeToWhite(icon);
}

void MakeZhijia::landFlight(int kind, Node* target, const std::string& image, int number) {
    switch (kind) {
        case LIST_SHAPE:
            // A new shape starts the nail over: no paint, no stones.
            if (auto* layer = dynamic_cast<Sprite*>(target)) layer->setTexture(image);
            wipeSurfaces();
            removeStones();
            break;
        case LIST_STONE: {
            // Makes room before adding: at the limit the oldest stone leaves the nail and both
            // vectors, so the count does not go past kMaxStones and the two stay in step.
            if (static_cast<int>(placedStones.size()) >= kMaxStones) {
                placedStones.front()->removeFromParent();
                placedStones.erase(placedStones.begin());
                stoneScales.erase(stoneScales.begin());
            }
            // The size steps count from the new stone's own scale, stored as the base just below,
            // so both values have to be set before the tool bar is used.
            stoneScaleDelta = 0;
            RefPtr<Sprite> stone = Sprite::create(image);
            closeUpNail->addChild(stone);
            stone->setPosition(target->getPosition());
            // The tag carries the picture number. toolsBarSetIcon picks the bar's icon from it,
            // and currentDesign stores it so that the stone can be made again.
            stone->setTag(number);
            stoneBaseScale = stone->getScale();
            placedStones.push_back(stone);
            stoneScales.push_back(stone->getScale());
            selectedStone = stone;
            createToolsbar(stone->getPosition(), stone, true);
            break;
        }
        default: break;
    }
    // Reached for each kind, also those the switch does nothing for, so that a landing does not
    // leave touches off.
    touchEnabled = true;
}

// --- painting ---

void MakeZhijia::setFocus(Sprite* icon) {
    if (!icon) return;
    // The tool raised before goes back to its place and size first, while focusedToolHome still
    // holds that place.
    if (focusedTool) {
        focusedTool->setPosition(focusedToolHome);
        focusedTool->setScale(1);
    } else {
        focusedToolHome = icon->getPosition();
    }
    // The stored place is replaced when the new icon sits one unit or more higher or lower, so
    // that it will later return to its own height.
    if (focusedToolHome.y != 0 && std::abs(icon->getPositionY() - focusedToolHome.y) >= 1)
        focusedToolHome = icon->getPosition();
    focusedTool = icon;
    playEffect("liftbutton.mp3");
    icon->setScale(1.1f);
    GameOther::changeGRAYNodeToWhite(icon);

    if (sizeBarRoot) sizeBarRoot->setVisible(true);
    if (Node* bar = getSizeBar()) {
        // Stops a movement still under way, such as parking, which would otherwise pull against
        // the slide back in.
        bar->stopAllActions();
        bar->runAction(MoveTo::create(0.2f, {sizeBarHomeX, bar->getPositionY()}));
    }
}

// Returns 0 even when a size was chosen, so onTouchBegan goes on with its other checks.
int MakeZhijia::drawPointScaleTouch(Touch* touch) {
    Node* bar = getSizeBar();
    if (!bar || !touch) return 0;
    const std::vector<RefPtr<Node>> buttons = bar->getChildren();
    // Child 0 is not a size button, so its entry is a filler. Children 1, 2 and 3 give 30, 20 and
    // 10; a child beyond them would be marked but leave the radius unchanged.
    constexpr int kRadius[] = {0, 30, 20, 10};
    for (size_t i = 1; i < buttons.size(); ++i) {
        if (!GameOther::getIsClickNode(buttons[i], touch->getLocation())) continue;
        brushSizeIndex = static_cast<int>(i);
        if (i <= 3) brushRadius = kRadius[i];
    }
    // The colours are set from brushSizeIndex on each call, also when no button was hit, so the
    // default size is marked after the first touch.
    for (size_t i = 1; i < buttons.size(); ++i) {
        if (static_cast<int>(i) == brushSizeIndex)
            buttons[i]->setColor(Color3B::gray());
        else
            GameOther::setWhite(buttons[i]);
    }
    return 0;
}

// Starts a stroke for any touch that gets here with a painting list open, without asking whether
// it is on the nail. The range image keeps paint inside the shape.
int MakeZhijia::tumoBegan(Touch* touch) {
    const int type = DropMediator::_curListType;
    if (!isPaintList(type)) return 0;
    const Surface& s = kSurfaces[type - LIST_POLISH];
    // With selectedTool 3 and selectedShape 1 on the polish list, the brush is
    // "cunailpolishoil4_lxy.png" and the range is "_zhijia2_1_danzhi.png".
    initMianmo(s.sprite, s.blank, format(s.draw, selectedTool + 1), format(kRangeImage, selectedShape + 1), DRAW_COPY,
               brushRadius, true, "", touch);
    isPainting = true;
    // Marks the surface for saving, so that currentDesign copies its canvas.
    surfacePainted[static_cast<size_t>(type - LIST_POLISH)] = true;
    return 1;
}

// The surface is registered before the stroke begins, because the painter takes its canvas, brush,
// range and radius from that call. Without the sprite or the touch nothing is started.
void MakeZhijia::initMianmo(const std::string& surfaceName, const std::string& initImage, const std::string& drawImage,
                            const std::string& rangeImage, DRAWTYPE type, int radius, bool isAuto,
                            const std::string& loopSound, Touch* touch) {
    Sprite* surface = GameReaderManager::getSpriteFromParent(closeUpNail, surfaceName);
    if (!surface || !touch) return;
    DrawImageManager* painter = DrawImageManager::getInstance();
    painter->addDrawImage(surface, initImage, drawImage, rangeImage, type, radius, isAuto);
    painter->onBeganTouch(surface->convertToNodeSpace(touch->getLocation()));
    if (!loopSound.empty()) GameSoundManager::getInstance()->playLoopEffect(loopSound);
}

void MakeZhijia::onVirtualDropMove(Touch* touch) {
    // Moves count just between tumoBegan and touchEnd, so dragging a stone does not paint.
    if (!isPainting || !touch) return;
    // The three surfaces share one geometry, so the polish surface's space serves them all.
    Sprite* surface = GameReaderManager::getSpriteFromParent(closeUpNail, kSurfaces[0].sprite);
    if (surface) DrawImageManager::getInstance()->onMovedTouch(surface->convertToNodeSpace(touch->getLocation()), true);
}

void MakeZhijia::onVirtualDropBegin(Touch*) {
    // The floating copy of a stone keeps the stone's turn.
    if (getDropIcon() && getDropTargetNode()) getDropIcon()->setRotation(getDropTargetNode()->getRotation());
}

void MakeZhijia::onVirtualDropEnd(Touch*) {}

// --- touches ---

bool MakeZhijia::onTouchBegan(Touch* touch) {
    currentTouch = *touch;
    // touchEnabled is off while an item flies and while the panels close. A stone already held
    // also turns away a second finger.
    if (!touchEnabled || getClickTargetNode() || getDropTargetNode()) return false;
    const Vec2 p = touch->getLocation();

    if (MenuLayer* m = menu()) {
        GameScene* h = host();
        if (m->menuButton(touch, false, h->menuFlag, h->menuHasBack)) return true;
        setMenuLayerTouch(m, touch);
    }
    // Left unclaimed for the list itself, and tested before the stroke begins so that tapping an
    // item does not paint.
    if (listArea && GameOther::getIsClickNode(listArea, p)) return false;
    // Swallows touches during the slide, so that the list is not replaced halfway.
    if (judgeListMove()) return true;
    // The bar is asked before the stones, so a tap on one of its buttons is not taken by a stone
    // lying under it.
    if (toolsBarTouch(touch) || zuanTouch(touch)) return true;
    // In another list, a touch that hit neither bar nor stone ends the work on the stone. With the
    // stone list open the bar stays, ready for the next adjustment.
    if (DropMediator::_curListType != LIST_STONE) lockZuan(true);
    // The result is kept back, since buttons further down may still claim the touch. If none does,
    // it decides whether the moves belong to a stroke.
    const bool painting = tumoBegan(touch) != 0;
    if (zhijiaTouch(p)) return true;
    drawPointScaleTouch(touch);
    if (danzhiTouch(p)) {
        lockZuan(true);
        return true;
    }
    if (saveTouch(touch) || changeFoot(touch)) return true;
    return painting;
}

void MakeZhijia::onTouchMoved(Touch* touch) {
    // The old location is saved before it is overwritten; in the other order the two would be
    // equal and the movement zero.
    currentTouch.previousLocation = currentTouch.location;
    currentTouch.location = touch->getLocation();
    onVirtualDropMove(touch);
    // The first move after a stone was picked turns the click target into the drop target and
    // begins the drag; later moves carry it along. A plain tap therefore makes no floating copy.
    if (getDropTargetNode()) {
        onDropMove(touch);
    } else if (Node* stone = getClickTargetNode()) {
        setDropTargetNode(stone);
        onDropBegin(touch);
    }
}

void MakeZhijia::onTouchEnded(Touch* touch) { touchEnd(touch); }
void MakeZhijia::onTouchCancelled(Touch* touch) { touchEnd(touch); }

void MakeZhijia::touchEnd(Touch*) {
    // Ends the stroke for onVirtualDropMove too, before anything is done about stones.
    isPainting = false;
    GameSoundManager::getInstance()->stopLoopEffect("mianmo.mp3");
    DrawImageManager::getInstance()->onEndTouch();
    Node* stone = getClickTargetNode();
    if (!stone) return;
    setClickTargetNode(nullptr);
    // There is a floating copy just after a drag. A stone that was merely tapped keeps its
    // position.
    if (Sprite* icon = getDropIcon()) {
        // The stone lands where its floating copy was: anywhere, on the nail or off it.
        const Vec2 world = convertToWorldSpace(icon->getPosition());
        // The copy's position is in the room's space and the stone's in its parent's, so it goes
        // through world space.
        stone->setPosition(stone->getParent() ? stone->getParent()->convertToNodeSpace(world) : world);
        icon->removeFromParent();
        setDropIcon(nullptr);
    }
    if (Node* dropped = getDropTargetNode()) {
        dropped->setVisible(true);
        setDropTargetNode(nullptr);
    }
}

// --- rhinestones ---

int MakeZhijia::zuanTouch(Touch* touch) {
    // Stones are picked in the close-up only; the shrunk panel's stones would hit anywhere.
    if (!touch || !danzhiPanel || !danzhiPanel->isVisible()) return 0;
    // The newest stone is tested first, because it lies on top of the older ones.
    for (auto it = placedStones.rbegin(); it != placedStones.rend(); ++it) {
        Sprite* stone = it->get();
        if (!GameOther::getIsClickNode(stone, touch->getLocation())) continue;
        // Makes the stone ready for dragging: the next move turns it into the drop target.
        setClickTargetNode(stone);
        selectedStone = stone;
        toolsBarSetIcon(stone);
        if (stoneBar && listPanel) {
            stoneBar->stopAllActions();
            // The bar comes to the list panel's position and so lies over the list.
            stoneBar->runAction(EaseBackOut::create(MoveTo::create(0.5f, listPanel->getPosition())));
            stoneBar->setVisible(true);
        }
        // The step count is rebuilt from the stone's present size with a base of 1. A stone at 1.3
        // starts from 0.3 and can grow two more steps, to 1.5.
        stoneScaleDelta = tenths(static_cast<double>(stone->getScale()) - 1.0);
        stoneBaseScale = 1.0f;
        return 1;
    }
    return 0;
}

int MakeZhijia::toolsBarTouch(Touch* touch) {
    // A hidden bar takes no touches, though its buttons still have positions.
    if (!stoneBar || !stoneBar->isVisible() || !touch) return 0;
    Node* buttons = GameReaderManager::getNodeFromParent(stoneBar, "zuan_tiaozhengkuang");
    if (!buttons) return 0;
    const std::vector<RefPtr<Node>> children = buttons->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!GameOther::getIsClickNode(*it, touch->getLocation())) continue;
        toolsbarFunc(*it);
        return 1;
    }
    return 0;
}

void MakeZhijia::toolsbarFunc(Node* button) {
    if (!button) return;
    const std::string& name = button->getName();
    // Tested before the selection is looked at, so the bar can be closed with no stone selected.
    if (name == "_tzanniu6_lxy") {
        lockZuan(true);
        return;
    }
    Sprite* stone = selectedStone.get();
    if (!stone) return;
    // Changes the step count and derives the scale from it, rather than adding to the scale, so
    // rounding errors do not pile up. The new scale also goes into stoneScales, which has to
    // mirror the sprites.
    const auto rescale = [this, stone](double step) {
        stoneScaleDelta = tenths(static_cast<double>(stoneScaleDelta) + step);
        stone->setScale(stoneBaseScale + stoneScaleDelta);
        const auto it = std::find(placedStones.begin(), placedStones.end(), stone);
        if (it != placedStones.end()) stoneScales[static_cast<size_t>(it - placedStones.begin())] = stone->getScale();
    };
    if (name == "_tzanniu1_lxy") {
        // The limit is tested before the step. From 0 five steps lead to 0.5, and with a base of 1
        // the stone stops at 1.5.
        if (stoneScaleDelta < 0.5) rescale(0.1);
    } else if (name == "_tzanniu2_lxy") {
        // Two steps down from 0 reach -0.2, which is scale 0.8 for a base of 1; the next press is
        // ignored.
        if (stoneScaleDelta > -0.2) rescale(-0.1);
    } else if (name == "_tzanniu3_lxy") {
        stone->setRotation(stone->getRotation() - 10);
    } else if (name == "_tzanniu4_lxy") {
        stone->setRotation(stone->getRotation() + 10);
    } else if (name == "_tzanniu5_lxy") {
        // Only hidden: the stone still counts towards the limit.
        stone->setVisible(false);
        // Without a selection, further presses while the bar moves out change nothing.
        selectedStone = nullptr;
        parkStoneBar(listPanel ? listPanel->getPositionY() : stoneBar->getPositionY());
        if (TableView* table = tableOf(getList())) table->setMoveEnabled(true);
    }
}

void MakeZhijia::parkStoneBar(float y) {
    if (!stoneBar) return;
    stoneBar->stopAllActions();
    // Moves the bar 100 units past the right edge, to x = 1060 in a window 960 wide, and hides it
    // there. Hiding matters because toolsBarTouch goes by visibility.
    RefPtr<Action> park = Sequence::create({MoveTo::create(0.2f, {winSize().width + 100, y}), Hide::create()});
    // Lets createToolsbar tell a bar on its way out from one that is staying.
    park->setTag(kTagStoneBarParking);
    stoneBar->runAction(park.get());
}

void MakeZhijia::createToolsbar(const Vec2&, Sprite* stone, bool show) {
    // Loads the bar from its layout when the main scene supplied none; if that fails too, the room
    // goes on without one.
    if (!stoneBar) {
        RefPtr<Node> bar = GameReaderManager::getNodeReaderFile("meijia_ui3.csb", "bottom", 2);
        if (!bar) return;
        addChild(bar);
        stoneBar = bar;
    }
    const Vec2 home = listPanel ? listPanel->getPosition() : stoneBar->getPosition();
    if (show) {
        // A bar still on its way out turns back from where it is: the new stone needs it.
        const bool parking = stoneBar->getActionByTag(kTagStoneBarParking) != nullptr;
        // A bar that is visible and not leaving is already in place or on its way there, so it is
        // left alone. One that was hidden starts from beyond the right edge.
        if (!stoneBar->isVisible() || parking) {
            if (!parking) stoneBar->setPositionX(winSize().width + 100);
            stoneBar->stopAllActions();
            stoneBar->runAction(EaseBackOut::create(MoveTo::create(0.5f, home)));
            stoneBar->setVisible(true);
        }
    } else {
        parkStoneBar(home.y);
    }
    if (stone) toolsBarSetIcon(stone);
}

void MakeZhijia::toolsBarSetIcon(Sprite* stone) {
    Node* buttons = stoneBar ? GameReaderManager::getNodeFromParent(stoneBar, "zuan_tiaozhengkuang") : nullptr;
    Node* done = buttons ? GameReaderManager::getNodeFromParent(buttons, "_tzanniu6_lxy") : nullptr;
    if (!done) return;
    // The button already shows this stone's picture.
    if (stone && !done->getChildren().empty() && done->getChildren().front()->getTag() == stone->getTag()) return;
    // Clears the last stone's picture before the new one is added. With no stone given, the button
    // stays empty.
    done->removeAllChildren();
    if (!stone) return;
    // Named by the stone's tag: number 7 shows "zuan7_tiaozhengkuang.png". The icon takes the same
    // tag, which is what the comparison above looks at.
    RefPtr<Sprite> icon = Sprite::create(format("zuan%d_tiaozhengkuang.png", stone->getTag()));
    icon->setTag(stone->getTag());
    icon->setPosition(done->getContentSize().width / 2, done->getContentSize().height / 2);
    done->addChild(icon);
}

// With false it does nothing. With true it ends the work on a stone: no selection, the bar moved
// out at its present height, and the list free to scroll.
void MakeZhijia::lockZuan(bool close) {
    if (!close) return;
    selectedStone = nullptr;
    if (stoneBar) parkStoneBar(stoneBar->getPositionY());
    if (TableView* table = tableOf(getList())) table->setMoveEnabled(true);
}

// --- saving ---

int MakeZhijia::saveTouch(Touch* touch) {
    Node* check = GameReaderManager::getNodeFromParent(danzhiPanel, "duihao_lxy");
    if (!touch || !GameOther::getIsClickNode(check, touch->getLocation())) return 0;
    playEffect("tiedongxi.mp3");
    // An item still flying (the first one's landing let touches in again) is on the nail saved.
    CraftListItem::landFlights(this);
    // Saved before the list type is reset and the panels start to close.
    onSaveZhi();
    // Back in the hand view no list is open, so a touch on the hand must not start a stroke.
    DropMediator::_curListType = LIST_NONE;
    // Nothing more may start on the closing panels (a list opened now would outlive them).
    touchEnabled = false;

    // Undoes what zhijiaTouch set up: panels and backdrop hidden, hand switch and menu buttons
    // shown, touches on again. Showing the hand switch is what allows the next finger to be
    // chosen.
    const auto closing = [this] {
        if (categoryPanel)
            for (const auto& b : categoryPanel->getChildren()) GameOther::setWhite(b);
        for (Node* panel : {danzhiPanel, listPanel, categoryPanel})
            if (panel) panel->setVisible(false);
        GameMain* main = GameMain::gameMainInstance;
        if (Node* backdrop = main ? GameReaderManager::getNodeFromParent(main->danzhiNode, "heidi_lxy") : nullptr)
            backdrop->setVisible(false);
        if (Node* hands = changeHand()) hands->setVisible(true);
        if (MenuLayer* m = menu()) m->setButtonShow(true);
        touchEnabled = true;
    };
    for (Node* panel : {danzhiPanel, listPanel, categoryPanel})
        if (panel) panel->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 0)));
    // The room, not a panel, runs the closing step: it goes with the room.
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(closing)}));

    parkStoneBar(listPanel ? listPanel->getPositionY() : 0);
    if (Node* bar = getSizeBar()) {
        bar->stopAllActions();
        bar->runAction(MoveTo::create(0.2f, {kSizeBarParkedX, bar->getPositionY()}));
    }
    return 1;
}

void MakeZhijia::onSaveZhi() {
    if (!closeUpNail) return;
    // Every stroke made is on the nail saved.
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->flush();
    const Size win = winSize();
    // The target has the window's size because putNailOnHand places the nail relative to the
    // window's centre.
    RefPtr<RenderTarget> target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) return;
    target->setName("render");
    // Hidden (deleted) stones are left out of the clone.
    RefPtr<Sprite> clone = GameOther::cloneSprite(closeUpNail);
    // Drawn from the origin, so the nail's layers keep their own coordinates inside the picture.
    // putNailOnHand relies on this when it lines up the reference point.
    clone->setPosition(0, 0);
    target->visitNode(clone);
    clone->setVisible(false);
    // Kept for the rest of the game: only the nail's own box of the window is stored.
    target->keepOnlyWhatShows();

    GameData* data = GameData::getInstance();
    const bool left = data->getIsLeftRoot();
    std::vector<RenderTarget*>& nails = left ? data->leftZhijiaRenderVector : data->rightZhijiaRenderVector;
    // A finger without a slot stores nothing. The check comes before the reference is taken, so
    // none is left behind.
    if (selectedFinger < 0 || selectedFinger >= static_cast<int>(nails.size())) return;
    // The vector holds plain pointers, so the picture needs a reference of its own. The one it
    // replaces gives its reference up in the next step.
    target->retain();
    if (RenderTarget* previous = nails[static_cast<size_t>(selectedFinger)]) previous->release();
    nails[static_cast<size_t>(selectedFinger)] = target;
    // The design is stored beside the picture: the picture is what the hand shows, while the
    // design lets openSavedDesign go on with the work.
    if (auto& designs = savedDesigns(); selectedFinger < static_cast<int>(designs.size()))
        designs[static_cast<size_t>(selectedFinger)] = currentDesign();
    if (left)
        data->setLeftZhijia(-1);
    else
        data->setRightZhijia(-1);
    putNailOnHand(target, selectedFinger);
}

// Chooses by the current hand, as onSaveZhi does for the pictures, so a design and its picture
// belong to the same side.
std::vector<std::unique_ptr<NailDesign>>& MakeZhijia::savedDesigns() const {
    GameData* data = GameData::getInstance();
    return data->getIsLeftRoot() ? data->leftZhijiaDesignVector : data->rightZhijiaDesignVector;
}

std::unique_ptr<NailDesign> MakeZhijia::currentDesign() const {
    auto design = std::make_unique<NailDesign>();
    design->shape = selectedShape;
    // Only painted surfaces are kept; the others are their blank pictures.
    if (DrawImageManager* painter = DrawImageManager::_s_instance) {
        // A copy is stored, because the painter goes on using its canvas for the next finger and
        // would otherwise change the saved paint.
        for (size_t k = 0; k < surfacePainted.size(); ++k)
            if (surfacePainted[k]) design->paint[k] = painter->getInitImageIcon(kSurfaces[k].blank)->clone();
    }
    // Hidden stones are kept with their visible flag, and the order is kept as well: the first is
    // still the oldest and the first to go at the limit.
    for (const auto& stone : placedStones)
        design->stones.push_back(
            {stone->getTag(), stone->getPosition(), stone->getScale(), stone->getRotation(), stone->isVisible()});
    return design;
}

// Expects the empty nail that initDanzhi leaves, since it adds stones and sets just what the
// design contains. A finger without a saved design keeps that empty nail.
void MakeZhijia::openSavedDesign() {
    std::vector<std::unique_ptr<NailDesign>>& designs = savedDesigns();
    if (selectedFinger < 0 || selectedFinger >= static_cast<int>(designs.size()) || !closeUpNail) return;
    const NailDesign* design = designs[static_cast<size_t>(selectedFinger)].get();
    if (!design) return;

    // Besides the two layers set next, this fixes the range image, so that new strokes stay inside
    // the restored shape.
    selectedShape = design->shape;
    if (Sprite* layer = GameReaderManager::getSpriteFromParent(closeUpNail, "_zhijia_1_danzhi_kongbai"))
        layer->setTexture(format("_zhijia%d_1_danzhi.png", selectedShape + 1));
    if (Sprite* layer = GameReaderManager::getSpriteFromParent(closeUpNail, "_zhijia_2_danzhi_kongbai"))
        layer->setTexture(format("_zhijia%d_2_danzhi.png", selectedShape + 1));
    for (size_t k = 0; k < design->paint.size(); ++k) {
        const Image* paint = design->paint[k].get();
        if (!paint) continue;
        // The painter's canvas takes the saved paint, so strokes go on over it.
        Image* canvas = DrawImageManager::getInstance()->getInitImageIcon(kSurfaces[k].blank);
        Sprite* surface = GameReaderManager::getSpriteFromParent(closeUpNail, kSurfaces[k].sprite);
        // The bytes are copied in one block, so both images need the same length. Otherwise the
        // surface is skipped and stays blank and unmarked.
        if (!canvas || !surface || canvas->dataLength() != paint->dataLength()) continue;
        std::memcpy(canvas->data(), paint->data(), canvas->dataLength());
        // The sprite shows a texture and not the canvas memory, so a new one is made from the
        // restored canvas.
        surface->setTexture(Texture::create(canvas).get());
        // Marks the restored paint as present; without it the next save would leave this surface
        // out.
        surfacePainted[k] = true;
    }
    for (const NailDesign::Stone& saved : design->stones) {
        RefPtr<Sprite> stone = Sprite::create(format("shuizuan%d_lxy.png", saved.number));
        closeUpNail->addChild(stone);
        stone->setTag(saved.number);
        stone->setPosition(saved.position);
        stone->setScale(saved.scale);
        stone->setRotation(saved.rotation);
        stone->setVisible(saved.visible);
        // Restored stones join both vectors, so they can be picked, resized and counted towards
        // the limit like new ones.
        placedStones.push_back(stone);
        stoneScales.push_back(saved.scale);
    }
}

void MakeZhijia::putNailOnHand(RenderTarget* target, int finger) {
    Node* hand = handNode();
    if (!hand || !target || !closeUpNail) return;
    const std::vector<RefPtr<Node>>& children = hand->getChildren();
    // Expects the hand's children in a fixed order: one other node, five slots, then five bare
    // nails. Finger 4 uses children 5 and 10, so there have to be eleven; with fewer the hand is
    // left as it is.
    if (finger + 6 >= static_cast<int>(children.size())) return;
    auto* slot = dynamic_cast<Sprite*>(children[static_cast<size_t>(finger + 1)].get());
    Node* bare = children[static_cast<size_t>(finger + 6)];
    if (!slot) return;
    // The stored target may still hang in the hand of an earlier visit.
    RefPtr<RenderTarget> hold(target);
    // Removes the picture of an earlier save, so that two do not lie on one finger.
    slot->removeAllChildren();
    target->removeFromParent(false);
    slot->addChild(target);
    slot->setTexture("touming.png");
    const Size slotSize = slot->getContentSize();
    const Size win = winSize();
    // The first child's position inside the nail is the point to be centred on the slot. It is (0,
    // 0) when the nail has no children.
    const Vec2 reference = closeUpNail->getChildren().empty() ? Vec2() : closeUpNail->getChildren().front()->getPosition();
    // The right hand is the left one mirrored; its nails are mirrored back, so each shows its
    // design the way it was painted in the close-up. The reference point stays on the slot.
    const float flip = GameOther::isMirrored(hand) ? -1.0f : 1.0f;
    target->setScaleX(flip);
    // Shifts the picture so that the reference point falls on the slot's centre. With a slot 40
    // wide, a window 960 wide and reference x 500, the unmirrored position is 20 + (480 - 500) =
    // 0, and the point 20 right of the picture's centre lands on 20. Mirrored, the position is 40
    // and the point lies 20 to the left, again on 20.
    target->setPosition(slotSize.width / 2 + flip * (win.width / 2 - reference.x),
                        slotSize.height / 2 + win.height / 2 - reference.y);
    target->setVisible(true);
    // The bare nail is hidden last, once its replacement is in place; the returns above leave it
    // showing.
    bare->setVisible(false);
}

// Puts the current hand's stored nails back when the room opens. The position in the vector is the
// finger number, and an empty entry leaves that finger's bare nail.
void MakeZhijia::onAddZhijia() {
    GameData* data = GameData::getInstance();
    const std::vector<RenderTarget*>& nails =
        data->getIsLeftRoot() ? data->leftZhijiaRenderVector : data->rightZhijiaRenderVector;
    for (size_t i = 0; i < nails.size(); ++i)
        if (nails[i]) putNailOnHand(nails[i], static_cast<int>(i));
}
