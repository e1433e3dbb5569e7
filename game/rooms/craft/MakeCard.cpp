/*
 * Handles the touches of a card-making stage: while the signature pad is visible it takes them
 * all, otherwise a sliding list, the category buttons, the back button and the menu are tried in
 * that order. A category button builds a list in initListContent, and a tap on an item returns
 * through onListClick, which reads DropMediator::_curListType to know which list it came from. The
 * signature is a DrawNode on signatureLayer, and that layer travels between the pad (padOrigin,
 * scale 1) and the card's box, where decodeSave shifts and scales it. onRun looks up the nodes
 * that all of this relies on.
 */
#include "game/rooms/craft/MakeCard.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameListIconMediator.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListMediator.h"
#include "game/rooms/craft/CraftListItem.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

// Set in onEnter and cleared in onExit and the destructor, there only if it still points to the
// same room, so a room that goes late does not wipe out its successor.
MakeCard* MakeCard::makecardInstance = nullptr;

namespace {

// The save sequence of the signature pad; while it runs the pad takes no touch.
constexpr int kTagSaveSequence = 5301;

std::string format(const std::string& pattern, int n) {
    return GameOther::numbered(pattern, n);
}

void playEffect(const char* name) {
    GameSoundManager::getInstance()->playEffect(name);
}

// Per list type: the icon pictures, and the card picture an item replaces with its own picture.
struct CardList {
    const char* icon;
    // The name of the sprite on the card, looked up under the reader UI node; null for the pens,
    // which replace no picture.
    const char* target;
    const char* picture;
};
// Indexed by ListType, so the rows must stay in the order of that enum. Item index 2 of
// LIST_PATTERN shows the icon "_huawen3_card.png" and puts "huawen3_card.png" on "huawen_card".
// The nulls of the pen row must not reach dressFlyUp, whose string parameters cannot be built from
// null; onListClick sends pens to raisePen instead.
const CardList kLists[] = {
    {"_yanse%d_card.png", "yanse_card", "yanse%d_card.png"},
    {"_huawen%d_card.png", "huawen_card", "huawen%d_card.png"},
    {"_biaoti%d_card.png", "biaoti_card", "biaoti%d_card.png"},
    {"_tuan%d_card.png", "tuan_card", "tuan%d_card.png"},
    {"bi%d_card.png", nullptr, nullptr},
};

// The pens, in list order.
const unsigned char kPenColours[MakeCard::kItems][3] = {
    {230, 0, 18}, {137, 104, 255}, {228, 0, 127}, {255, 107, 35}, {255, 154, 208}, {0, 255, 0},
    {0, 153, 68}, {255, 200, 5},   {255, 0, 255}, {0, 0, 255},    {0, 255, 255},   {255, 255, 0},
};

bool isIn(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

RefPtr<MakeCard> MakeCard::create() {
    return makeRef<MakeCard>();
}

MakeCard::~MakeCard() {
    if (makecardInstance == this) makecardInstance = nullptr;
}

// --- stage ---

void MakeCard::onEnter() {
    // The instance is set before the hook is registered, because listRewardIconRefresh is static
    // and finds the room through it.
    makecardInstance = this;
    onRun();
    ADManager::setRewardRefreshHook(ADManager::REFRESH_CARD_LIST, &MakeCard::listRewardIconRefresh);
    ButtonMediator::onEnter();
}

void MakeCard::onExit() {
    if (makecardInstance == this) makecardInstance = nullptr;
    if (GameMediator::instance == this) GameMediator::instance = nullptr;
    // The hook is one static slot, so it is emptied here rather than left calling into a stage
    // that is gone.
    ADManager::setRewardRefreshHook(ADManager::REFRESH_CARD_LIST, nullptr);
    ButtonMediator::onExit();
}

// signatureLayer doubles as the "already built" mark. If the drawing file did not load it stays
// null, and the next entry goes through the whole set-up again.
void MakeCard::onRun() {
    // Built once: entering the stage again keeps what the player has made.
    if (signatureLayer) {
        GameMediator::instance = this;
        return;
    }
    isStroking = false;
    focusedPen = nullptr;
    signatureDrawing = nullptr;
    penColours.clear();
    // Bytes become fractions of 1: the first pen's 230, 0, 18 turns into about 0.90, 0, 0.07,
    // fully opaque.
    for (const auto& c : kPenColours)
        penColours.emplace_back(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
    // Zero-based item indexes, while picture numbers start at 1: index 5 is "_biaoti6_card.png".
    titleRewardIndexes = {5, 11};
    pictureRewardIndexes = {2, 5, 8, 11};
    penColourIndex = 0;

    if (RefPtr<Node> drawing = GameReaderManager::getNodeReaderFile("drawNode.csb", "center", 0)) {
        addChild(drawing);
        signatureLayer = GameReaderManager::getNodeFromParent(drawing, "touming");
    }

    GameMain* main = GameMain::gameMainInstance;
    toolPanel = main ? main->uiNode : nullptr;
    Node* rack = main ? main->uiNode2 : nullptr;
    listArea = rack ? GameReaderManager::getNodeFromParent(rack, "quyu_gongjulan2_card") : nullptr;
    penListArea = rack ? GameReaderManager::getNodeFromParent(rack, "quyu_gongjulan_qianming") : nullptr;
    signaturePart = rack ? GameReaderManager::getNodeFromParent(rack, "qianmingbufen") : nullptr;
    signatureFrame = getReaderUINode()
                         ? GameReaderManager::getNodeFromParent(getReaderUINode(), "qianmingkuang_card")
                         : nullptr;
    // Besides being the pad's place, this is the offset that newSignatureDrawing and
    // onVirtualDropMove both use, so it must not change once strokes exist.
    if (signaturePart) padOrigin = signaturePart->getPosition();
    // The card stands still under the signature pad's dimmer: drawn once, not every frame.
    if (Node* dimmer = signaturePart ? signaturePart->getChildByName("noclick") : nullptr) dimmer->setVeil(true);
    // Read before the first slide moves the bar; buttonTouch sends it back here when the signature
    // pad opens.
    if (Node* bar = subBar()) subBarHome = bar->getPosition();

    // The menu's back button is this room's check mark.
    if (MenuLayer::backMenuSprite) MenuLayer::backMenuSprite->setTexture("duihao_card.png");

    GameMediator::instance = this;
}

Node* MakeCard::pad() const {
    return signaturePart ? GameReaderManager::getNodeFromParent(signaturePart, "kuangdi_card") : nullptr;
}

Node* MakeCard::subBar() const {
    return toolPanel ? GameReaderManager::getNodeFromParent(toolPanel, "zigongjulan") : nullptr;
}

Node* MakeCard::areaOf(int type) const {
    return type == LIST_PEN ? penListArea : listArea;
}

// Null when the area is missing or holds no list at the moment.
Node* MakeCard::openList(int type) const {
    Node* area = areaOf(type);
    return area ? area->getChildByTag(kTagList) : nullptr;
}

// --- touches ---

bool MakeCard::onTouchBegan(Touch* touch) {
    if (getClickTargetNode() || getDropTargetNode() || !touch) return false;
    const Vec2 location = touch->getLocation();

    // A visible pad keeps every touch from the buttons and lists behind it. Save and bin are
    // handled at once and return false, so only a touch inside the pad's frame can begin a stroke.
    if (signaturePart && signaturePart->isVisible()) {
        // A pad on its way out takes nothing more (a second save would move the signature twice).
        if (signaturePart->getActionByTag(kTagSaveSequence)) return false;
        if (GameOther::getIsClickNode(GameReaderManager::getNodeFromParent(signaturePart, "baocun_qianming"),
                                      location)) {
            // The pen list, the signature and the pad all shrink over the same half second. Then
            // decodeSave gives the signature its size and place on the card, and the pad is
            // hidden, which opens the rest of the room to touches again.
            RefPtr<Action> save = Sequence::create(
                {CallFunc::create([this] {
                     if (penListArea) {
                         Node* area = penListArea;
                         area->stopAllActions();
                         area->runAction(Sequence::create(
                             {EaseBackIn::create(ScaleTo::create(0.5f, 0)),
                              CallFunc::create([area] { area->removeChildByTag(kTagList); })}));
                     }
                     if (signatureLayer)
                         signatureLayer->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 0)));
                 }),
                 EaseBackIn::create(ScaleTo::create(0.5f, 0)), CallFunc::create([this] { decodeSave(); }),
                 Hide::create()});
            // The tag is what the check at the top of this branch looks for, so it has to be on
            // the action before it runs.
            save->setTag(kTagSaveSequence);
            signaturePart->runAction(save);
            return false;
        }
        if (GameOther::getIsClickNode(
                GameReaderManager::getNodeFromParent(signaturePart, "lajitong_qianming"), location)) {
            playEffect("tiedongxi.mp3");
            newSignatureDrawing();
            return false;
        }
        return GameOther::getIsClickNode(pad(), location);
    }

    // A touch during a slide is claimed without effect, so no second list is opened while the
    // first one is still moving.
    if (judgeListMove()) return true;
    if (buttonTouch(touch)) return true;
    if (GameOther::getIsClickNode(MenuLayer::backMenuSprite, location)) {
        if (GameScene::gameScene) GameScene::gameScene->backToSelectScene();
        return true;
    }
    GameScene* host = GameScene::gameScene;
    MenuLayer* menu = host ? host->menuLayer : nullptr;
    if (menu && menu->menuButton(touch, false, host->menuFlag, host->menuHasBack)) return true;
    setMenuLayerTouch(menu, touch);
    return false;
}

void MakeCard::onTouchMoved(Touch* touch) {
    onVirtualDropMove(touch);
}

void MakeCard::onTouchEnded(Touch* touch) {
    touchEnd(touch);
}

void MakeCard::onTouchCancelled(Touch* touch) {
    touchEnd(touch);
}

void MakeCard::touchEnd(Touch* touch) {
    // Without this, the next touch would be joined to the end of this stroke by a straight line.
    isStroking = false;
    ButtonMediator::touchEnd(touch);
}

// A button's place among the children of "gongjulan" decides what it does: the last opens the
// signature pad, and any other passes its index on as the list type, so the third button (index 2)
// opens LIST_TITLE. Reordering the children in the layout changes which list each one opens.
bool MakeCard::buttonTouch(Touch* touch) {
    Node* bar = toolPanel ? GameReaderManager::getNodeFromParent(toolPanel, "gongjulan") : nullptr;
    if (!bar || !touch) return false;
    const std::vector<RefPtr<Node>> buttons = bar->getChildren();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Node* button = buttons[i];
        if (!GameOther::getIsClickNode(button, touch->getLocation())) continue;
        // All buttons are whitened first, so that the one tapped last is the only gray one.
        for (const auto& b : buttons) b->setColor(Color3B::white());
        button->setColor(Color3B::gray());
        Node* sub = subBar();
        if (i + 1 == buttons.size()) {
            touchQianming();
            GameOther::slideTo(sub, 0.2f, subBarHome);
        } else {
            initListContent(button, static_cast<int>(i), false);
            if (sub) {
                GameOther::slideTo(sub, 0.2f, Vec2(0, 0));
                sub->setVisible(true);
            }
        }
        return true;
    }
    return false;
}

// --- the signature ---

void MakeCard::putSignatureOnPad() {
    if (!signatureLayer) return;
    // A shrink still running from a save would otherwise keep changing the scale set below.
    signatureLayer->stopAllActions();
    signatureLayer->setPosition(padOrigin);
    signatureLayer->setScale(1);
}

void MakeCard::newSignatureDrawing() {
    if (!signatureLayer) return;
    putSignatureOnPad();
    signatureOnPadIsSaved = false;
    if (signatureDrawing) signatureDrawing->removeFromParent();
    RefPtr<DrawNode> drawing = DrawNode::create();
    // The offset cancels the layer's own position, so the drawing's coordinates equal those of the
    // layer's parent while the layer is on the pad. With padOrigin (300, 200), a touch at (10, 20)
    // in the layer is stored as (310, 220) and still appears at (10, 20).
    drawing->setPosition(-padOrigin);
    signatureLayer->addChild(drawing);
    signatureDrawing = drawing;
}

void MakeCard::touchQianming() {
    // The saved signature comes back onto the pad as it was written, and stays until the first
    // new stroke: opening the pad to look, then saving, keeps it.
    if (signatureDrawing) {
        putSignatureOnPad();
        signatureOnPadIsSaved = true;
    } else {
        newSignatureDrawing();
    }
    if (!signaturePart) return;
    signaturePart->setScale(0);
    signaturePart->setVisible(true);
    // The slow form lets the pen list grow along with the pad, and slide in only after 0.9 s, when
    // the pad has finished opening.
    initListContent(nullptr, LIST_PEN, true);
    signaturePart->runAction(
        Sequence::create({Show::create(), EaseBackOut::create(ScaleTo::create(0.5f, 1))}));
}

// The first move inside the pad only records a starting point and each later one draws a segment
// from the point before, so a tap without movement leaves no mark. Leaving the frame ends the
// stroke, and coming back starts a separate one.
void MakeCard::onVirtualDropMove(Touch* touch) {
    if (!touch || !GameOther::getIsClickNode(pad(), touch->getLocation())) {
        isStroking = false;
        return;
    }
    if (!signatureLayer) return;
    const Vec2 p = signatureLayer->convertToNodeSpace(touch->getLocation());
    if (!isStroking) {
        // Replacing the drawing leaves p valid: touchQianming had already put the layer at
        // padOrigin and scale 1 when it set this flag.
        if (signatureOnPadIsSaved) newSignatureDrawing();
        lastStrokePoint = strokePoint = p;
        isStroking = true;
        return;
    }
    strokePoint = p;
    if (signatureDrawing && penColourIndex >= 0 && penColourIndex < static_cast<int>(penColours.size()))
        signatureDrawing->drawSegment(lastStrokePoint + padOrigin, strokePoint + padOrigin, kStrokeRadius,
                                      penColours[penColourIndex]);
    lastStrokePoint = p;
}

// Maps the pad's frame onto the card's box. Each axis is scaled on its own: a 400 by 250 pad and a
// 200 by 100 box give 0.5 and 0.4. The move is relative, so it is right only for a layer standing
// at padOrigin, where putSignatureOnPad leaves it.
void MakeCard::decodeSave() {
    playEffect("tiedongxi.mp3");
    // The raised pen's sprite goes away with the pen list, so the pointer is dropped here.
    focusedPen = nullptr;
    if (signatureDrawing) signatureDrawing->setScale(1);
    Node* box = pad();
    if (!signatureLayer || !signatureFrame || !box) return;
    const Vec2 a = signatureFrame->getPosition();
    const Size sizeA = signatureFrame->getContentSize();
    const Vec2 b = box->getPosition();
    const Size sizeB = box->getContentSize();
    // The layer's own shrink to 0 has the same length as the pad's; a last step of it after this
    // point would overwrite the new scale.
    signatureLayer->stopAllActions();
    if (sizeB.width > 0 && sizeB.height > 0)
        signatureLayer->setScale(sizeA.width / sizeB.width, sizeA.height / sizeB.height);
    signatureLayer->setPosition(signatureLayer->getPosition() + (a - b));
}

// --- lists ---

void MakeCard::initListContent(Node*, int type, bool slow) {
    if (type < LIST_COLOUR || type > LIST_PEN) return;
    GameData* data = GameData::getInstance();
    GameListIconMediator::releaseListIcons();
    playEffect("jump.mp3");

    const std::vector<bool>* flags = unlockFlags(type);
    const std::vector<int>& locked = rewardIndexes(type);
    std::vector<ListIconMediator*> icons;
    for (int i = 1; i <= kItems; ++i) {
        const std::string image = format(kLists[type].icon, i);
        std::string lock;
        // A badge needs a list with unlock flags, a finished reward cache, a locked index and a
        // flag that is not set. An index past the end of the flags counts as still locked.
        if (flags && ADManager::_isRewardCacheDone && isIn(locked, i - 1) &&
            !(i - 1 < static_cast<int>(flags->size()) && (*flags)[i - 1]))
            lock = "getfree.png";
        RefPtr<Sprite> sprite = Sprite::create(image);
        sprite->setName(image);
        sprite->setRotation(type == LIST_PEN ? -10.0f : 0.0f);
        GameListIconMediator* icon = GameListIconMediator::initSprite(i - 1, sprite, lock, "", "");
        data->listIconVector.push_back(icon);
        icon->retain();
        icon->setisvertical(false);
        icon->setparentNode(this);
        icons.push_back(icon);
    }

    // The pen that writes is the one shown raised, also on a pad opened again.
    if (type == LIST_PEN && penColourIndex >= 0 && penColourIndex < static_cast<int>(icons.size()))
        CraftListItem::showChosen(icons[penColourIndex]->getChildByTag<Sprite>(kTagCellPicture), focusedPen,
                                  focusedPenHome);

    Node* area = areaOf(type);
    if (!area) return;
    RefPtr<ListMediator> list = ListMediator::create();
    list->setListView(icons, false, area->getContentSize(), false);
    // Dragging stays off until the slide-in is over, 0.52 s from now, or 1.4 s in the slow form.
    list->getTableView()->setMoveEnabled(false);
    listSlidePending = true;
    list->runSlideEnd(Vec2(area->getContentSize().width, 0));

    // The reference keeps the list alive until the last callback, even if another list has
    // replaced it by then. The slide itself looks the list up by tag, so it moves the one now in
    // the area.
    RefPtr<ListMediator> shown = list;
    runAction(Sequence::create({DelayTime::create(slow ? 0.9f : 0.02f), CallFunc::create([this, area] {
                                    if (!listSlidePending) return;
                                    listSlidePending = false;
                                    if (auto* open =
                                            dynamic_cast<ListMediator*>(area->getChildByTag(kTagList)))
                                        open->runStartSlideEnd(0.5f);
                                }),
                                DelayTime::create(0.5f),
                                CallFunc::create([shown] { shown->getTableView()->setMoveEnabled(true); })}));

    if (type == DropMediator::_curListType) {
        area->removeChildByTag(kTagList);
    } else {
        // Pens and card items live in different areas, so a change of type has to empty both.
        if (penListArea) penListArea->removeChildByTag(kTagList);
        if (listArea) listArea->removeChildByTag(kTagList);
    }
    area->addChild(list, 0, kTagList);

    // This also stops a shrink begun by saving, whose final step removes whatever carries kTagList
    // and would take the new list with it.
    area->stopAllActions();
    area->setScale(0);
    if (slow) {
        area->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1)));
    } else {
        area->runAction(ScaleTo::create(0.2f, 1));
    }
    // Changed last, since the comparison above still needs the type of the previous list.
    DropMediator::_curListType = type;
}

bool MakeCard::judgeListMove() const {
    return ListMediator::isSliding(openList(DropMediator::_curListType));
}

// The pointer leads into GameData itself, so an unlock made through it outlives this room.
std::vector<bool>* MakeCard::unlockFlags(int type) const {
    GameData* data = GameData::getInstance();
    if (type == LIST_TITLE) return &data->cardBiaotiADVector;
    if (type == LIST_PICTURE) return &data->cardTuanADVector;
    return nullptr;
}

const std::vector<int>& MakeCard::rewardIndexes(int type) const {
    // Static, because the function returns a reference and the empty list has to outlast the call.
    static const std::vector<int> none;
    if (type == LIST_TITLE) return titleRewardIndexes;
    if (type == LIST_PICTURE) return pictureRewardIndexes;
    return none;
}

void MakeCard::onListClick(Sprite* icon, int index) {
    if (!icon) return;
    const int type = DropMediator::_curListType;
    Node* cell = icon->getParent();
    // A badged item is only unlocked by this tap and not placed on the card.
    if (cell && cell->getChildByTag(kTagBadge)) {
        unlockItem(cell, type, index);
        return;
    }
    if (type >= LIST_COLOUR && type <= LIST_PICTURE) {
        dressFlyUp(icon, kLists[type].target, kLists[type].picture, index + 1, true);
    } else if (type == LIST_PEN) {
        raisePen(icon, index);
    }
}

void MakeCard::unlockItem(Node* cell, int type, int index) {
    // Stands in for the flags of a list that has none, so the call below has a vector to work on.
    std::vector<bool> none;
    std::vector<bool>* flags = unlockFlags(type);
    GameListIconMediator::unlockRewardItem(cell, index, rewardIndexes(type), flags ? *flags : none);
}

// The new colour applies from the next segment drawn; strokes already written keep theirs.
void MakeCard::raisePen(Sprite* icon, int index) {
    penColourIndex = index;
    CraftListItem::raise(icon, focusedPen, focusedPenHome);
}

void MakeCard::dressFlyUp(Sprite* icon, const std::string& targetName, const std::string& pattern, int number,
                          bool withSound) {
    Sprite* target = GameReaderManager::getSpriteFromParent(getReaderUINode(), targetName);
    // A missing card picture takes no flight, but the tap still shows on the icon.
    if (!target) GameOther::changeGRAYNodeToWhite(icon);
    // The room is passed as the flyer's parent, which is how landPending finds flights that are
    // still under way.
    CraftListItem::flyOnto(this, icon, target, format(pattern, number), withSound);
}

void MakeCard::landPending() { CraftListItem::landFlights(this); }

void MakeCard::listRewardIconRefresh() {
    MakeCard* room = makecardInstance;
    const int type = DropMediator::_curListType;
    if (!room || (type != LIST_TITLE && type != LIST_PICTURE) || !room->openList(type)) return;
    // Dereferencing the flags is sound because the check above lets through only the title and
    // picture lists, the two types for which unlockFlags returns a pointer.
    GameListIconMediator::addRewardBadges(room->rewardIndexes(type), *room->unlockFlags(type));
}
