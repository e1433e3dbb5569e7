/*
 * Runs the dress-up room: it restores the saved look on the girl, opens item lists in a side panel
 * and stores each choice in GameData. A tap on a category button goes from onTouchBegan through
 * buttonTouch to initListContent, which builds the list and brings the panel in. A tap on an item
 * arrives in onListClick, which dresses her through DressUpGirl and saves the index.
 * DropMediator::_curListType links the two, as it tells the click and reward code which list is
 * open. onRun must record the button positions and the list region before a list opens or a button
 * slides.
 */
#include "game/rooms/beauty/DressUpMediator.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/RenderTarget.h"
#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameListIconMediator.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListMediator.h"
#include "game/framework/SidePanel.h"
#include "game/rooms/beauty/DressUpGirl.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

DressUpMediator* DressUpMediator::dressupMediatorInstance = nullptr;
Sprite* DressUpMediator::jiahaoNode = nullptr;
bool DressUpMediator::isState = true;
bool DressUpMediator::isFromEgg = false;
bool DressUpMediator::isFromDressUp = false;

namespace {

// Lists shorter than this neither play the slide-back hint nor wait for it.
constexpr size_t kStillListItems = 4;
constexpr int kListItems = 10;
constexpr const char* kJiahaoUpdate = "updateJiahao";

std::string format(const char* pattern, int n) {
    return GameOther::numbered(pattern, n);
}

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

void playEffect(const char* name) { GameSoundManager::getInstance()->playEffect(name); }

// The list pictures start with an underscore, unlike those worn: hat 3 is "_hat3_dressup.png" in
// the list and "hat3_dressup.png" on her. The egg list gets an empty name, as its pictures come
// from the captures.
std::string listItemImage(int kind, int m) {
    switch (kind) {
        case DressUpMediator::LIST_HAT: return format("_hat%d_dressup.png", m);
        case DressUpMediator::LIST_HAIR: return format("_hair%d_dressup.png", m);
        case DressUpMediator::LIST_DRESS: return format("_dress%d_dressup.png", m);
        case DressUpMediator::LIST_SHOES: return format("_shose%d_dressup.png", m);
        default: return {};
    }
}

// The list a category button opens, or -1 for any other child of the column.
int listKindOfButton(const std::string& name) {
    if (name == "button5_dressup") return DressUpMediator::LIST_HAIR;
    if (name == "button4_dressup") return DressUpMediator::LIST_HAT;
    if (name == "button3_dressup") return DressUpMediator::LIST_DRESS;
    if (name == "button2_dressup") return DressUpMediator::LIST_SHOES;
    if (name == "button1_dressup") return DressUpMediator::LIST_EGG;
    return -1;
}

bool contains(const std::vector<int>& items, int i) { return std::find(items.begin(), items.end(), i) != items.end(); }

}  // namespace

RefPtr<DressUpMediator> DressUpMediator::create() { return makeRef<DressUpMediator>(); }

DressUpMediator::~DressUpMediator() {
    // Another room may have registered itself already, so the pointer is cleared only while it
    // still means this one.
    if (dressupMediatorInstance == this) dressupMediatorInstance = nullptr;
}

bool DressUpMediator::init() {
    rewardHairItems.clear();
    rewardDressItems.clear();
    rewardShoseItems.clear();
    buttonPictures.clear();
    buttonNames.clear();
    dressReaderUINode = nullptr;
    return ButtonMediator::init();
}

Node* DressUpMediator::girl() const { return DressUpGirl::find(getPlayerNode()); }

Node* DressUpMediator::onGirl(const std::string& name) const { return DressUpGirl::part(girl(), name); }

Node* DressUpMediator::getButtonColumn() const {
    return leftPanel ? GameReaderManager::getNodeFromParent(leftPanel, "weidianji") : nullptr;
}

// --- stage ---

void DressUpMediator::onEnter() {
    // Must come before onRun: on a return from the egg room onRun opens the list, and jiaziMoveIn
    // sets panelIn there. A later reset would lose that, and the open panel would be taken for a
    // closed one.
    panelIn = false;
    panelClosed = true;
    onRun();
    ButtonMediator::onEnter();
}

void DressUpMediator::onExit() {
    if (dressupMediatorInstance == this) dressupMediatorInstance = nullptr;
    // A plain pointer to a sprite in this room's list, so it must not outlast the room.
    jiahaoNode = nullptr;
    unschedule(kJiahaoUpdate);
    ListIconMediator::setJiahaoHook(nullptr);
    ButtonMediator::onExit();
}

void DressUpMediator::onRun() {
    // leftPanel doubles as the sign that the stage is built, so a further call doesn't add the
    // panels twice.
    if (leftPanel) return;
    // Zero-based list positions: 2 is the third item, whose picture has number 3.
    rewardHairItems = {2, 5, 8};
    rewardDressItems = {2, 5, 8};
    rewardShoseItems = {3, 7};
    jiahaoNode = nullptr;

    RefPtr<Node> left = GameReaderManager::getNodeReaderFile("dressup_ui.csb", "left_center", 2);
    if (left) {
        addChild(left);
        leftPanel = left;
    }
    RefPtr<Node> panel = GameReaderManager::getNodeReaderFile("dressup_jiazi.csb", "right_center", 2);
    if (panel) {
        addChild(panel);
        sidePanel = panel;
        // The panel starts half its width to the right of its layout position, so a 300 wide panel
        // moves by 150.
        panel->setPosition(panel->getPositionX() + panel->getContentSize().width * 0.5f, panel->getPositionY());
    }

    DressUpGirl::startBlink(girl());

    // Records where the buttons sit before autoOpenList slides them, since a slide first puts its
    // button off to the left. listRegion must be set by then too, because initListContent builds
    // nothing without it.
    initData();
    listRegion = sidePanel ? GameReaderManager::getNodeFromParent(sidePanel, "quyu_dressup") : nullptr;
    dressupMediatorInstance = this;
    // The menu gets the addresses of static flags, which stay valid after this room is gone.
    MenuLayer::registerDressUpFlags(&isFromDressUp, &isFromEgg);
    ListIconMediator::setJiahaoHook([](Sprite* plus) { jiahaoNode = plus; });
    ADManager::setRewardRefreshHook(ADManager::REFRESH_DRESSUP_LIST, &DressUpMediator::listRewardIconRefresh);

    // Comes before addJewel because a plain entry calls initDressupData in here, and addJewel then
    // shows what the state holds.
    autoOpenList();
    addFace();
    addJewel();
    onAddZhijia();

    // Here the back button leads on to the show room: it shows a tick.
    if (MenuLayer::backMenuSprite) MenuLayer::backMenuSprite->setTexture("duihao_lxy.png");
}

RefPtr<Animate> DressUpMediator::createAnimation(int kind) { return DressUpGirl::createAnimation(kind); }

void DressUpMediator::initData() {
    buttonNames = {"button5_dressup", "button4_dressup", "button3_dressup", "button2_dressup", "button1_dressup"};
    buttonPictures.clear();
    // Name and picture share an index, which refreshButton relies on: "button3_dressup" goes with
    // "button3_dressup.png", the picture of a button that isn't pressed.
    for (const std::string& name : buttonNames) buttonPictures.push_back(name + ".png");
    buttonHomes.clear();
    if (Node* column = getButtonColumn())
        for (const auto& child : column->getChildren()) buttonHomes[child.get()] = child->getPosition();
}

void DressUpMediator::autoOpenList() {
    if (isFromEgg) {
        // Cleared at once, so the next plain entry takes the other path.
        isFromEgg = false;
        initListContent(LIST_EGG);
        Node* column = getButtonColumn();
        // The column's first child is shown pressed, so the layout's child order decides which
        // button that is.
        if (column && !column->getChildren().empty()) touchDownButton(column->getChildren().front());
        runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([] { ADManager::showBanner(); })}));
        return;
    }
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([] {
                                    ADManager::showBanner();
                                    ADManager::showAmobInterstial();
                                })}));
    // Skipped on the way back from the egg room, so the choices made before that trip reach
    // addJewel as they were.
    GameData::getInstance()->initDressupData();
    funcButtonShow();
}

// --- the girl ---

void DressUpMediator::addFace() { DressUpGirl::addFace(girl()); }

// Restored as its own choices are made here: each part greys and tints back. The egg she holds
// stays in her hand too (an egg-room trip keeps her outfit).
void DressUpMediator::addJewel() {
    DressUpGirl::addJewel(girl(), true);
    holdEgg();
}

void DressUpMediator::holdEgg() {
    // Undoes the window's small scale: at 0.8 the egg is scaled by 1.25.
    if (RenderTarget* egg = DressUpGirl::holdEgg(girl())) egg->setScale(1 / GameOther::getWindowSmallScale());
}

void DressUpMediator::onAddZhijia() { DressUpGirl::addNails(girl()); }

void DressUpMediator::dressUp(Sprite* icon, const std::string& name, const std::string& pattern, int number,
                              bool sound) {
    if (sound) playEffect("liftbutton.mp3");
    Sprite* part = DressUpGirl::wear(girl(), name, pattern, number);
    GameOther::changeGRAYNodeToWhite(part);
    if (icon) GameOther::changeGRAYNodeToWhite(icon);
    if (part && sound && DropMediator::_curListType == LIST_DRESS && part->getParent()) {
        // The part's position is in its parent's space, so the parent turns it into world space.
        // It is then turned into the room's space, since the room is what the effect is given.
        const Vec2 world = part->getParent()->convertToWorldSpace(part->getPosition());
        yanhuaParticleEffect(this, convertToNodeSpace(world));
    }
}

// --- reward locks ---

const std::vector<int>* DressUpMediator::rewardItems(int kind) const {
    switch (kind) {
        case LIST_HAIR: return &rewardHairItems;
        case LIST_DRESS: return &rewardDressItems;
        case LIST_SHOES: return &rewardShoseItems;
        default: return nullptr;
    }
}

std::vector<bool>* DressUpMediator::rewardFlags(int kind) {
    // Points at GameData's own vector, not at a copy, so a flag changed through it is changed in
    // the stored state.
    GameData* data = GameData::getInstance();
    switch (kind) {
        case LIST_HAIR: return &data->hairADVector;
        case LIST_DRESS: return &data->dressADVector;
        case LIST_SHOES: return &data->shoseADVector;
        default: return nullptr;
    }
}

// Nothing is locked until the reward cache is done, nor is an item outside the reward list. A flag
// vector that is too short counts as locked: with dress items 2, 5, 8 and three flags of which the
// last is true, item 2 is open, 5 is locked and 4 was never locked.
bool DressUpMediator::isLocked(int kind, int index) const {
    const std::vector<int>* items = rewardItems(kind);
    const std::vector<bool>* flags = rewardFlags(kind);
    if (!ADManager::_isRewardCacheDone || !items || !flags || !contains(*items, index)) return false;
    return index >= static_cast<int>(flags->size()) || !(*flags)[index];
}

void DressUpMediator::listRewardIconRefresh() {
    DressUpMediator* room = dressupMediatorInstance;
    if (!room || !room->sidePanel || !room->sidePanel->isVisible()) return;
    const int kind = DropMediator::_curListType;
    const std::vector<int>* items = room->rewardItems(kind);
    const std::vector<bool>* flags = rewardFlags(kind);
    // Hats and eggs have no reward items, so those lists get no badges.
    if (!items || !flags) return;
    GameListIconMediator::addRewardBadges(*items, *flags, true);
}

// --- item lists ---

void DressUpMediator::initListContent(int kind) {
    // A request made while the list or the panel is still moving is dropped, not kept for later.
    if (judgeListMove()) return;
    GameData* data = GameData::getInstance();
    GameListIconMediator::releaseListIcons();
    // The new egg list's plus item sets it again; any other list has none.
    jiahaoNode = nullptr;
    playEffect("jump.mp3");
    // Set before the cells are built, because later clicks and reward refreshes read the kind from
    // here.
    DropMediator::_curListType = kind;
    if (!listRegion) return;

    std::vector<ListIconMediator*> items;
    const std::vector<RenderTarget*>& eggs = GameScene::eggVector;
    // The egg list has the plus item in front of the eggs, so three eggs make four items.
    const int count = kind == LIST_EGG ? static_cast<int>(eggs.size()) + 1 : kListItems;
    for (int i = 0; i < count; ++i) {
        RefPtr<Sprite> sprite;
        std::string background;
        if (kind == LIST_EGG && i == 0) {
            sprite = Sprite::create("jiahao_dressup.png");
            sprite->setName("jiahao_dressup.png");
            background = "caidan_dressup.png";
        } else if (kind == LIST_EGG) {
            // Runs from the end of the vector, so the egg added last comes right after the plus:
            // with three eggs, items 1, 2, 3 show eggs 2, 1, 0. onListClick turns the index back
            // with the same sum, so the two must change together.
            RenderTarget* egg = eggs[eggs.size() - i];
            sprite = egg ? RefPtr<Sprite>(egg->getSprite()) : RefPtr<Sprite>();
            // A skipped egg leaves a gap in the numbering. The later cells keep their own i, so
            // their clicks still find the right egg.
            if (!sprite) continue;
            sprite->setName("privateMake1");
        } else {
            const std::string image = listItemImage(kind, i + 1);
            sprite = Sprite::create(image);
            sprite->setName(image);
        }
        const std::string overlay = isLocked(kind, i) ? "getfree.png" : "";
        GameListIconMediator* cell = GameListIconMediator::initSprite(i, sprite, overlay, background, "2ban_dressup.png");
        if (!cell) continue;
        // The item vector holds plain pointers and the returned cell is not kept in a RefPtr, so
        // this reference is taken for the stored icon list. releaseListIcons runs before the next
        // list is built.
        cell->retain();
        data->listIconVector.push_back(cell);
        items.push_back(cell);
        cell->setisvertical(true);
        cell->setparentNode(this);
    }

    RefPtr<ListMediator> list = ListMediator::create();
    const Size region = listRegion->getContentSize();
    list->setListView(items, true, region, false);
    TableView* table = list->getTableView();
    // Scrolling starts switched off. A short list, such as the plus and two eggs, gets it back at
    // once; a longer one is handed to playListHint with the room's two hint flags.
    table->setMoveEnabled(false);
    if (items.size() < kStillListItems) {
        table->setMoveEnabled(true);
    } else {
        SidePanel::playListHint(this, listRegion, list, listHintPending, listHintDone);
    }

    // The old list goes before the new one takes its tag, so judgeListMove finds the current list
    // under kTagList.
    if (Node* old = listRegion->getChildByTag(kTagList)) old->removeFromParent();
    listRegion->addChild(list, 0, kTagList);
    // Also called when only the list changes; it returns early when the panel is already in.
    jiaziMoveIn();
}

void DressUpMediator::onListClick(Sprite* icon, int index) {
    if (!icon) return;
    GameData* data = GameData::getInstance();
    const int kind = DropMediator::_curListType;
    Node* cell = icon->getParent();
    if (cell && cell->getChildByTag(kTagBadge)) {
        // Unlocked at once; the item itself takes a further click.
        static const std::vector<int> noItems;
        // Stands in for a list without reward flags, as the call needs a vector; anything written
        // to it is lost on return.
        std::vector<bool> noFlags;
        const std::vector<int>* items = rewardItems(kind);
        std::vector<bool>* flags = rewardFlags(kind);
        GameListIconMediator::unlockRewardItem(cell, index, items && flags ? *items : noItems,
                                               flags ? *flags : noFlags);
        return;
    }

    // The saved index is the picture's number, one above the list position. The first hat is saved
    // as 1 and shown by "hat1_dressup.png", which keeps 0 free for no hat.
    switch (kind) {
        case LIST_HAT:
            dressUp(icon, "hat_dressup", "hat%d_dressup.png", index + 1, true);
            data->setHatIndex(index + 1);
            break;
        case LIST_HAIR:
            if (Node* back = onGirl("_chushihair_dress")) back->setVisible(false);
            if (Node* front = onGirl("chushihair_dress")) front->setVisible(false);
            dressUp(nullptr, "hair_dressup", "hair%d_dressup.png", index + 1, true);
            // Hair has two layers from one click. The second call is silent so that the sound
            // plays once.
            dressUp(nullptr, "_hair_dress", "_hair%d_dress.png", index + 1, false);
            data->setHairIndex(index + 1);
            break;
        case LIST_DRESS:
            dressUp(icon, "dress_dressup", "dress%d_dressup.png", index + 1, true);
            data->setDressIndex(index + 1);
            break;
        case LIST_SHOES:
            dressUp(icon, "shoes_dressup", "shoes%d_dressup.png", index + 1, true);
            data->setShoseIndex(index + 1);
            break;
        case LIST_EGG: {
            if (index == 0) {
                isFromDressUp = true;
                GameScene::setLoading(GameScene::gameScene, HOUSE_EGG, 0);
                break;
            }
            const int eggCount = static_cast<int>(GameScene::eggVector.size());
            // The reverse of the list order: with three eggs, index 1 gives egg 2 and index 3
            // gives egg 0. An index of 4 would give -1 and is stopped by the next check.
            const int egg = eggCount - index;
            if (egg < 0 || egg >= eggCount || !GameScene::eggVector[egg]) break;
            playEffect("liftbutton.mp3");
            if (!onGirl("caidanweizhi")) break;
            // Saved only once the hand is known to exist, and before holdEgg, which reads the
            // index from the game state.
            data->setCaidanIndex(egg);
            holdEgg();
            break;
        }
        default: break;
    }
}

// --- side panel ---

bool DressUpMediator::judgeListMove() {
    if (listRegion && ListMediator::isSliding(listRegion->getChildByTag(kTagList))) return true;
    // Any action on the panel counts, not just the one tagged as its slide.
    return sidePanel && sidePanel->getNumberOfRunningActions() > 0;
}

void DressUpMediator::jiaziMoveIn() {
    // The pulse stays scheduled until onExit. With no plus picture updateJiahao does nothing, so
    // closing the panel needn't stop it.
    schedule(kJiahaoUpdate, [this](float dt) { updateJiahao(dt); });
    if (!sidePanel) return;
    if (sidePanel->getActionByTag(kTagPanelSlide)) refreshButton();
    if (panelIn) return;
    panelIn = true;
    SidePanel::slideIn(sidePanel);
}

// True means the touch is used up. False means no panel was open, and onTouchBegan goes on to try
// the buttons itself.
bool DressUpMediator::jiaziMoveOut(Touch* touch) {
    if (!sidePanel || !panelIn || !sidePanel->isVisible()) return false;
    jiahaoNode = nullptr;
    // A category button switches the list; the panel stays.
    if (touch && buttonTouch(touch->getLocation(), true)) return true;
    // While the panel's slide is running no second one is started, but the touch still counts as
    // used.
    if (!sidePanel->getActionByTag(kTagPanelSlide)) {
        panelIn = false;
        listHintDone = false;
        SidePanel::slideOut(sidePanel, listRegion, [this] { panelClosed = true; });
    }
    refreshButton();
    return true;
}

void DressUpMediator::updateJiahao(float) {
    if (!jiahaoNode) return;
    // The step is per call and ignores the time passed, so the speed follows the frame rate. From
    // 1.0 the picture needs about ten calls to reach 1.1, then turns round. The direction is
    // static and carries over to the next plus picture.
    float scale = jiahaoNode->getScale();
    if (isState) {
        scale += 0.01f;
        if (scale >= 1.1f) isState = false;
    } else {
        scale -= 0.01f;
        if (scale <= 1.0f) isState = true;
    }
    jiahaoNode->setScale(scale);
}

// --- category buttons ---

Vec2 DressUpMediator::homeOf(Node* button) const {
    const auto it = buttonHomes.find(button);
    // A button without a recorded home stays where it is now.
    return it != buttonHomes.end() ? it->second : button->getPosition();
}

bool DressUpMediator::buttonTouch(const Vec2& point, bool panelOpen) {
    Node* column = getButtonColumn();
    if (!column) return false;
    // A copy that holds references, so the button found stays valid whatever the calls below do to
    // the column.
    const std::vector<RefPtr<Node>> children = column->getChildren();
    Node* hit = nullptr;
    // Goes from the last child to the first, so where two overlap the later one wins. Children
    // named "noclick" are passed over and don't shield what lies beneath them.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->getName() == "noclick") continue;
        if (GameOther::getIsClickNode(*child, point)) {
            hit = *child;
            break;
        }
    }
    if (!hit) return false;
    const int kind = listKindOfButton(hit->getName());
    if (kind >= 0) {
        initListContent(kind);
        GameOther::changeGRAYNodeToWhite(hit);
        touchDownButton(hit);
        return true;
    }
    // Any other child leaves the pressed button as it is while a list is open, yet still uses up
    // the touch.
    if (!panelOpen) touchDownButton(hit);
    return true;
}

void DressUpMediator::touchDownButton(Node* button) {
    if (!button) return;
    // Puts the normal pictures back first, so one category button at a time looks pressed.
    refreshButton();
    const std::string& name = button->getName();
    const size_t at = name.find("button");
    if (auto* sprite = dynamic_cast<Sprite*>(button); sprite && at != std::string::npos && at + 6 < name.size()) {
        // Reads the one digit right after "button": for "button3_dressup" that is 3, which gives
        // "_button3_dressup.png". The size check above keeps a name ending in "button" from being
        // read past its end.
        const int d = name[at + 6] - '0';
        sprite->setTexture(format("_button%d_dressup.png", d));
    }
    slideButtonHome(button, 0.5f);
}

void DressUpMediator::slideButtonHome(Node* button, float duration) {
    // An earlier slide would go on setting the position too, so it is stopped first.
    button->stopActionByTag(kTagButtonSlide);
    // Must be read before the button is moved, because homeOf falls back on the current position.
    const Vec2 home = homeOf(button);
    // Only x changes: a 120 wide button starts at -120. EaseBackOut carries it slightly past its
    // home before it settles.
    button->setPositionX(-button->getContentSize().width);
    RefPtr<Action> slide = EaseBackOut::create(MoveTo::create(duration, home));
    slide->setTag(kTagButtonSlide);
    button->runAction(slide);
}

void DressUpMediator::refreshButton() {
    Node* column = getButtonColumn();
    if (!column) return;
    for (size_t k = 0; k < buttonNames.size() && k < buttonPictures.size(); ++k)
        if (auto* button = column->getChildByName<Sprite>(buttonNames[k])) button->setTexture(buttonPictures[k]);
}

void DressUpMediator::funcButtonShow() {
    Node* column = getButtonColumn();
    if (!column) return;
    const std::vector<RefPtr<Node>> children = column->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        const std::string& name = child->getName();
        if (contains(name, "button")) {
            child->setVisible(true);
            // All slides start together but last longer down the column: the first child takes 0.6
            // s, the third 1.8 s. The count includes children that aren't buttons.
            slideButtonHome(child, 0.6f * static_cast<float>(i + 1));
        } else if (contains(name, "_press")) {
            child->setVisible(false);
        }
    }
}

void DressUpMediator::funcButtonHide() {
    // Without a touch there is no button to test, so an open panel goes straight to sliding out.
    jiaziMoveOut(nullptr);
    Node* column = getButtonColumn();
    if (!column) return;
    for (const auto& child : column->getChildren())
        if (contains(child->getName(), "button") || contains(child->getName(), "_press")) child->setVisible(false);
}

// --- touches ---

bool DressUpMediator::onTouchBegan(Touch* touch) {
    // The order of the checks below matters: the menu comes first, then the open list, then
    // anything still moving, then closing the panel, and the category buttons last.
    if (getClickTargetNode() || getDropTargetNode()) return false;
    GameScene* host = GameScene::gameScene;
    MenuLayer* menu = host ? host->menuLayer : nullptr;
    if (menu && menu->menuButton(touch, false, host->menuFlag, host->menuHasBack)) return true;
    const Vec2 location = touch->getLocation();
    // Without this a touch on the list would fall through to jiaziMoveOut and close the panel.
    if (panelIn && GameOther::getIsClickNode(listRegion, location)) return true;
    if (judgeListMove()) return true;
    if (jiaziMoveOut(touch)) return true;
    // Reached when jiaziMoveOut found no open panel. With one open, it tests the buttons itself,
    // so a tap is not handled twice.
    buttonTouch(location, false);
    setMenuLayerTouch(menu, touch);
    return false;
}

// The room acts when a touch begins, and item taps arrive through onListClick, so the later phases
// have nothing to do.
void DressUpMediator::onTouchMoved(Touch*) {}
void DressUpMediator::onTouchEnded(Touch*) {}
void DressUpMediator::onTouchCancelled(Touch*) {}
