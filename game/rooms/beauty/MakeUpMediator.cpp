/*
 * Runs the makeup room. onEnter builds the tray and the hidden side panel once, starts the blink
 * and lays kept paint back on the face. A drag looks its tool up by name, opens a stroke on that
 * tool's canvas and feeds each move to the shared painting engine. A tap on a box opens a list in
 * the side panel, and a click there swaps a picture on the player or unlocks a reward. Leaving
 * through the menu captures eyes and face into the game state, while onExit wipes some canvases
 * and drops the pointers and the hook that lead into the room.
 */
#include "game/rooms/beauty/MakeUpMediator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/scene/RenderTarget.h"
#include "engine/widget/TableView.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameListIconMediator.h"
#include "game/framework/GameOther.h"
#include "game/framework/ListMediator.h"
#include "game/framework/SidePanel.h"
#include "game/painting/DrawImageManager.h"
#include "game/rooms/beauty/GirlBlink.h"
#include "game/rooms/beauty/MakeUpTool.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/show/PrintScreenAlbum.h"
#include "game/state/GameData.h"

using namespace engine;

// Not owning: onRun sets it, and onExit and the destructor clear it. The static reward callbacks
// test it before they touch the room.
MakeUpMediator* MakeUpMediator::makeupMediatorInstance = nullptr;
// Points into the bottom panel, so it must not outlive that panel; null when the panel or its
// "page" child could not be found.
Node* MakeUpMediator::_node = nullptr;

namespace {

constexpr int kPatternCount = MakeUpTool::kPatternCanvases;
// The blink's closed eyes.
const char* const kClosedEyes = "biyan3_makeup.png";
// Lists longer than this play the slide-back hint and may be scrolled.
constexpr size_t kStillListItems = 5;

std::string format(const char* pattern, int n) {
    return MakeUpTool::numbered(pattern, n);
}

// Matches anywhere in the name, so "huawen_brush" also accepts numbered tools such as
// "huawen_brush7".
bool contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// The list kinds of the side panel.
enum ListKind { LIST_EYE = 0, LIST_EYELINER = 1, LIST_HAIR = 2, LIST_EARRING = 3, LIST_NECKLACE = 4 };

// The boxes whose tap switches the open list instead of closing the panel.
bool isListBox(const std::string& name) {
    // Whole names are compared here. A numbered bottle such as "eyeliner_bottle3" is no list box,
    // so tapping it closes the panel and hands out its pencil.
    return name == "eyebox_makeup" || name == "eyeliner_bottle" || name == "hairbox_makeup" ||
           name == "earring_box_makeup" || name == "necklace_box_makeup";
}

// The cells of a list: count and the picture of item i.
int listItemCount(int kind) {
    switch (kind) {
        case LIST_EYE:
            return 12;
        case LIST_HAIR:
            return 10;
        case LIST_EARRING:
        case LIST_NECKLACE:
            return 11;
        // LIST_EYELINER lands here too: it has pictures in listItemImage but no cells, so its list
        // would be empty.
        default:
            return 0;
    }
}

// Cells count from 0 and pictures from 1, so hair cell 4 shows "_hair5.png". Earrings and
// necklaces give cell 0 to the cross that takes the item off, which lines cell and picture up
// again: necklace cell 4 shows "_necklace4.png".
std::string listItemImage(int kind, int i) {
    switch (kind) {
        case LIST_EYE:
            return format("eye_box%d.png", i + 1);
        case LIST_EYELINER:
            return format("_eyeliner%d.png", i + 1);
        case LIST_HAIR:
            return format("_hair%d.png", i + 1);
        case LIST_EARRING:
            return i == 0 ? "x.png" : format("_earring%d.png", i);
        case LIST_NECKLACE:
            return i == 0 ? "x.png" : format("_necklace%d.png", i);
        default:
            return {};
    }
}

void playEffect(const char* name) {
    GameSoundManager::getInstance()->playEffect(name);
}

}  // namespace

RefPtr<MakeUpMediator> MakeUpMediator::create() {
    return makeRef<MakeUpMediator>();
}

// Covers a room destroyed without onExit. The comparison keeps an old room from clearing the
// pointer of a newer one that has already registered itself.
MakeUpMediator::~MakeUpMediator() {
    if (makeupMediatorInstance == this) makeupMediatorInstance = nullptr;
}

bool MakeUpMediator::init() {
    // Stays empty until onRun fills it, so before set-up no hair counts as a reward.
    rewardHairItems.clear();
    spongeHome = Vec2(0, 0);
    return ButtonMediator::init();
}

Sprite* MakeUpMediator::face() const {
    return GameReaderManager::getSpriteFromParent(getPlayerNode(), "face_kongbai_makeup");
}

Node* MakeUpMediator::sponge() const {
    return GameReaderManager::getNodeFromParent(getPlayerNode(), "haimian");
}

// --- stage ---

void MakeUpMediator::onEnter() {
    // The state of a visit is reset before onRun and before any input, so a pattern number or
    // panel flag left from an earlier visit cannot steer this one.
    spongeIn = false;
    panelIn = false;
    panelClosed = false;
    shownPatternHint = -1;
    onRun();
    // Wiping comes after onRun and before showKeptPaint; in the other order the old paint would be
    // laid on the sprites first.
    if (isRefresh) refresh();
    // The face shows what its canvases hold: blush, eye shadow and pencil lines outlast a visit.
    showKeptPaint();
    ButtonMediator::onEnter();
}

// Wipes while the player node and its canvases can still be looked up, so the base class's onExit
// comes last. The album hook captures this room and has to go with it; the two reward hooks may
// stay, as they are static and check the live instance.
void MakeUpMediator::onExit() {
    refresh();
    if (makeupMediatorInstance == this) makeupMediatorInstance = nullptr;
    PrintScreenAlbum::setBackToRoomHook(nullptr);
    // The badged brushes and their badges go with the tray; nothing may reach them later.
    GameData::getInstance()->huazhuangRewardNodeVector.clear();
    GameData::getInstance()->rewardLockVector.clear();
    _node = nullptr;
    ButtonMediator::onExit();
}

void MakeUpMediator::onRun() {
    // A bottom panel marks set-up as done, so entering again does not add a second tray and side
    // panel.
    if (bottomPanel) return;
    // Zero-based cells: the third, sixth and ninth hair are the ones to unlock.
    rewardHairItems = {2, 5, 8};
    GameData::getInstance()->initMakeupData();

    // Read before the first slide, because both slides move the sponge and take this point as
    // their reference.
    if (Node* s = sponge()) spongeHome = s->getPosition();

    RefPtr<Node> bottom = GameReaderManager::getNodeReaderFile("makeup_ui.csb", "bottom", 2);
    if (bottom) {
        addChild(bottom);
        bottomPanel = bottom;
        setReaderUINode(bottom);
        _node = GameReaderManager::getNodeFromParent(bottom, "page");
    }

    RefPtr<Node> panel = GameReaderManager::getNodeReaderFile("makeup_ui2.csb", "right_center", 2);
    if (panel) {
        addChild(panel);
        sidePanel = panel;
        panel->setVisible(false);
        // The hidden panel waits half its width to the right of its place in the layout: a panel
        // 400 wide is shifted by 200.
        panel->setPosition(panel->getPositionX() + panel->getContentSize().width * 0.5f,
                           panel->getPositionY());
        listRegion = GameReaderManager::getNodeFromParent(panel, "quyu_zhuomian2_makeup");
    }

    makeupMediatorInstance = this;
    // Registered only after the instance is set, since both callbacks return at once without it.
    ADManager::setRewardRefreshHook(ADManager::REFRESH_MAKEUP_ICONS, &MakeUpMediator::addRewardIcon);
    ADManager::setRewardRefreshHook(ADManager::REFRESH_MAKEUP_LIST, &MakeUpMediator::listRewardIconRefresh);
    PrintScreenAlbum::setBackToRoomHook([this] { restoreFace(); });

    // The brushes must be collected before their badges are placed: addRewardIcon reads the vector
    // that initRewardNode fills.
    startBlink();
    initRewardNode();
    addRewardIcon();
}

void MakeUpMediator::startBlink() {
    // Without a face there is nothing to blink; a missing eye node is passed on as null, which
    // start answers by doing nothing.
    Sprite* f = face();
    if (!f) return;
    GirlBlink::start(GameReaderManager::getNodeFromParent(f, "biyan1_makeup"),
                     GameReaderManager::getNodeFromParent(f, "eye_kongbai"), kClosedEyes);
}

RefPtr<Animate> MakeUpMediator::createAnimation(int kind) {
    return GirlBlink::createAnimation(kind, kClosedEyes);
}

// --- reward locks ---

void MakeUpMediator::initRewardNode() {
    GameData* data = GameData::getInstance();
    data->rewardLockVector.clear();
    data->huazhuangRewardNodeVector.clear();
    const char* const pages[] = {"page2", "page3", "page4", "page5"};
    for (int i = 0; i < 4; ++i) {
        Node* page = _node ? GameReaderManager::getNodeFromParent(_node, pages[i]) : nullptr;
        // The last brush of each pattern page is the reward: page2 gives huawen_brush3, page3
        // gives 6, page4 gives 9 and page5 gives 12.
        Node* brush = page ? GameReaderManager::getNodeFromParent(page, format("huawen_brush%d", 3 * (i + 1)))
                           : nullptr;
        // A missing brush is stored as null rather than skipped, so index i keeps matching entry i
        // of the unlock flags.
        data->huazhuangRewardNodeVector.push_back(brush);
    }
}

void MakeUpMediator::addRewardIcon() {
    if (!makeupMediatorInstance) return;
    GameData* data = GameData::getInstance();
    const std::vector<bool> unlocked = data->gethuazhuangADVector();
    const std::vector<Node*> brushes = data->huazhuangRewardNodeVector;
    // A brush with no unlock flag of its own counts as locked, so a short or empty flag vector
    // badges the rest instead of being read past its end.
    for (size_t i = 0; i < brushes.size(); ++i)
        if (i >= unlocked.size() || !unlocked[i]) GameOther::setRewardLockSprite(brushes[i]);
}

void MakeUpMediator::listRewardIconRefresh() {
    MakeUpMediator* room = makeupMediatorInstance;
    // Badges belong to hair cells only, and the cells are of use only while the panel shows. With
    // another list open the call does nothing; initListContent works the badges out afresh when
    // hair is opened again.
    if (!room || !room->sidePanel || !room->sidePanel->isVisible() || DropMediator::_curListType != LIST_HAIR)
        return;
    GameListIconMediator::addRewardBadges(room->rewardHairItems, GameData::getInstance()->hairADVector, true);
}

// --- item lists ---

void MakeUpMediator::initListContent(int kind) {
    if (!listRegion) return;
    // A list still sliding is not rebuilt (the box tap is lost); its cells and badges stay
    // listed, so its unlock taps and badge refreshes still find them.
    auto* old = dynamic_cast<ListMediator*>(listRegion->getChildByTag(kTagList));
    if (ListMediator::isSliding(old)) return;

    GameData* data = GameData::getInstance();
    // Comes after the sliding check on purpose: a rejected tap must leave the icons of the list on
    // screen registered.
    GameListIconMediator::releaseListIcons();

    playEffect("jump.mp3");
    // Set before the cells are built, because onListClick and listRewardIconRefresh read it to
    // tell which list the cells belong to.
    DropMediator::_curListType = kind;

    std::vector<ListIconMediator*> items;
    const int count = listItemCount(kind);
    for (int i = 0; i < count; ++i) {
        const std::string image = listItemImage(kind, i);
        RefPtr<Sprite> sprite = Sprite::create(image);
        sprite->setName(image);
        // The tests run from left to right, so the unlock flags are read only for hair cells 2, 5
        // and 8 and must reach index 8. Until the reward cache is ready no badge is shown here;
        // listRewardIconRefresh can add it later.
        const bool locked =
            kind == LIST_HAIR &&
            std::find(rewardHairItems.begin(), rewardHairItems.end(), i) != rewardHairItems.end() &&
            ADManager::_isRewardCacheDone && !data->hairADVector[i];
        GameListIconMediator* cell =
            GameListIconMediator::initSprite(i, sprite, locked ? "getfree.png" : "", "", "");
        // The extra reference keeps the cell alive for the game state's icon list, apart from
        // whatever the list view holds.
        cell->retain();
        data->listIconVector.push_back(cell);
        items.push_back(cell);
        cell->setparentNode(this);
    }

    RefPtr<ListMediator> list = ListMediator::create();
    const Size region = listRegion->getContentSize();
    list->setListView(items, true, region, false);
    TableView* table = list->getTableView();
    // Scrolling starts switched off, and a list of five cells or fewer stays that way. The hint is
    // set up only for longer ones.
    table->setMoveEnabled(false);
    if (items.size() > kStillListItems) {
        SidePanel::playListHint(this, listRegion, list, listHintPending, listHintDone);
    }

    // The old list leaves before the new one is added under the same tag, so a lookup by kTagList
    // finds a single list.
    if (old) old->removeFromParent();
    listRegion->addChild(list, 0, kTagList);
    // When the player switches lists the panel is already in, and this call changes nothing: only
    // the content of the region is replaced.
    jiaziMoveIn();
}

void MakeUpMediator::onListClick(Sprite* icon, int index) {
    if (!icon) return;
    GameData* data = GameData::getInstance();
    Node* cell = icon->getParent();
    // The badge itself marks a cell as locked, so what the player sees and what a click does
    // cannot differ.
    if (cell && cell->getChildByTag(kTagBadge)) {
        // Unlocked at once; the item itself takes a further click. Only hair items are rewards.
        static const std::vector<int> none;
        const bool hair = DropMediator::_curListType == LIST_HAIR;
        GameListIconMediator::unlockRewardItem(cell, index, hair ? rewardHairItems : none, data->hairADVector);
        return;
    }

    Sprite* f = face();
    Node* player = getPlayerNode();
    Sprite* changed = nullptr;
    // The kind comes from the list opened last, not from the icon. Eye colour is kept only in the
    // sprite's texture, while hair, earring and necklace also store a number in the game state.
    switch (DropMediator::_curListType) {
        case LIST_EYE: {
            playEffect("liftbutton.mp3");
            Node* eyes = f ? GameReaderManager::getNodeFromParent(f, "eye_kongbai") : nullptr;
            changed = GameReaderManager::getSpriteFromParent(eyes, "eye_makeup");
            if (changed) changed->setTexture(format("eye%d.png", index + 1));
            break;
        }
        case LIST_HAIR: {
            // The hair she starts with is a separate node; left visible, it would show together
            // with the chosen one.
            if (Node* first = GameReaderManager::getNodeFromParent(player, "chushihair_makeup"))
                first->setVisible(false);
            playEffect("liftbutton.mp3");
            changed = GameReaderManager::getSpriteFromParent(player, "hair1_makeup");
            if (changed) changed->setTexture(format("hair%d_makeup.png", index + 1));
            // Hair is stored from 1, so cell 4 sets hair5_makeup.png and index 5. Earrings and
            // necklaces store the cell index as it is, with 0 for none.
            data->setHairIndex(index + 1);
            break;
        }
        case LIST_EARRING: {
            playEffect("liftbutton.mp3");
            changed = GameReaderManager::getSpriteFromParent(player, "earring");
            // Cell 0 takes the earring off by giving the sprite touming.png instead of hiding it,
            // so a later choice needs only a new texture.
            if (changed)
                changed->setTexture(index == 0 ? std::string("touming.png")
                                               : format("earring%d_makeup.png", index));
            data->setearringIndex(index);
            break;
        }
        case LIST_NECKLACE: {
            playEffect("liftbutton.mp3");
            changed = GameReaderManager::getSpriteFromParent(player, "necklace");
            if (changed)
                changed->setTexture(index == 0 ? std::string("touming.png")
                                               : format("necklace%d_makeup.png", index));
            data->setNecklaceIndex(index);
            break;
        }
        default:
            return;
    }
    GameOther::changeGRAYNodeToWhite(changed);
    GameOther::changeGRAYNodeToWhite(icon);
}

// --- side panel ---

void MakeUpMediator::jiaziMoveIn() {
    // A panel already in, or one whose slide is still running, is left alone; panelIn is set at
    // the start of the slide, not at its end.
    if (!sidePanel || sidePanel->getActionByTag(kTagPanelSlide) || panelIn) return;
    panelIn = true;
    SidePanel::slideIn(sidePanel);
}

bool MakeUpMediator::jiaziMoveOut(Touch* touch) {
    // The result tells the caller whether an open panel took the touch; false means there was
    // nothing to close. A null touch, as sent on a page change, skips the search for boxes and
    // closes the panel.
    if (!sidePanel || !panelIn || !sidePanel->isVisible()) return false;
    if (touch && _node) {
        const Vec2 location = touch->getLocation();
        const std::vector<RefPtr<Node>> pages = _node->getChildren();
        // Pages and tools are walked from last to first, so of two overlapping boxes the later
        // sibling is found first.
        for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
            const std::vector<RefPtr<Node>> tools = (*page)->getChildren();
            for (auto tool = tools.rbegin(); tool != tools.rend(); ++tool) {
                const std::string& name = (*tool)->getName();
                if (name == "noclick" || !isListBox(name)) continue;
                if (!GameOther::getIsClickNode(*tool, location)) continue;
                // That tap switches the list: the panel stays.
                setClickTargetNode(*tool);
                return true;
            }
        }
    }
    // A slide already running is not started twice, yet the touch still counts as used. panelIn
    // drops at once, whereas panelClosed waits for the slide to end and is then reset only by
    // onEnter.
    if (!sidePanel->getActionByTag(kTagPanelSlide)) {
        panelIn = false;
        listHintDone = false;
        SidePanel::slideOut(sidePanel, listRegion, [this] { panelClosed = true; });
    }
    return true;
}

bool MakeUpMediator::decodeJiaziMove(Touch* touch) {
    // A touch on the list of an open panel is reported as handled without closing it; any other
    // touch goes to jiaziMoveOut, which decides between switching and closing.
    if (panelIn && touch && GameOther::getIsClickNode(listRegion, touch->getLocation())) return true;
    return jiaziMoveOut(touch);
}

// --- pages and the sponge ---

void MakeUpMediator::onVirtualPage() {
    jiaziMoveOut(nullptr);
    // Page n has the value 1 - n, so page 2 is -1 and page 5 is -4. The sponge comes in at either
    // end of the pattern pages, keeps its state on pages 3 and 4, and leaves on the others.
    switch (currentPage) {
        case -1:  // page 2
        case -4:  // page 5
            if (!spongeIn) xiangpiMoveIn();
            break;
        case -2:
        case -3:
            break;
        default:
            xiangpiMoveOut();
            break;
    }
}

void MakeUpMediator::xiangpiMoveIn() {
    // The flag is set even if the sponge node is missing, so it follows the page and not the
    // picture.
    spongeIn = true;
    Node* s = sponge();
    if (!s) return;
    s->setVisible(true);
    // A slide still running the other way has to stop first, or two moves would pull at the same
    // position.
    s->stopAllActions();
    // Only x is reset: a sponge 200 wide starts at -100 and travels to spongeHome within one
    // second.
    s->setPositionX(-(s->getContentSize().width * 0.5f));
    s->runAction(EaseBackOut::create(MoveTo::create(1.0f, spongeHome)));
}

void MakeUpMediator::xiangpiMoveOut() {
    spongeIn = false;
    Node* s = sponge();
    if (!s) return;
    s->stopAllActions();
    s->runAction(
        EaseBackOut::create(MoveTo::create(1.0f, {-(s->getContentSize().width * 0.5f), spongeHome.y})));
}

void MakeUpMediator::xiangpica() {
    if (Node* s = sponge()) {
        s->runAction(
            Repeat::create(Sequence::create({ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f)}), 2));
    }
    playEffect("buttonup.mp3");
    // The range gives the three patterns of a page: k = 1 wipes 1 to 3 and k = 4 wipes 10 to 12.
    // For k = 0 it runs from -2 to 0, which the check in the loop rejects.
    const int k = getCurrentPage();
    // Pages 2 to 5 hold the twelve patterns, three each; other pages have none to wipe.
    for (int i = 3 * k - 2; i <= 3 * k; ++i)
        if (i >= 1 && i <= kPatternCount) wipePattern(i);
}

// --- pattern guides ---

void MakeUpMediator::huawenShow(Node* tool) {
    if (!tool) return;
    const int n = GameOther::getStrNumber(tool->getName(), "huawen_brush");
    Sprite* f = face();
    Node* guide = f ? GameReaderManager::getNodeFromParent(f, format("huawen%d_makeup", n)) : nullptr;
    if (guide) {
        guide->setVisible(true);
        guide->setOpacity(0);
        // Each round takes one second, half up to opacity 127 and half back to 0, so after three
        // rounds the guide is transparent even if huawenHide is not called.
        guide->runAction(
            Repeat::create(Sequence::create({FadeTo::create(0.5f, 127), FadeOut::create(0.5f)}), 3));
    }
    // Remembered even when no guide was found; huawenHide copes with that and simply resets the
    // number.
    shownPatternHint = n;
}

void MakeUpMediator::huawenHide() {
    // -1 stands for no guide shown. Only the latest number is kept, so this hides one guide.
    if (shownPatternHint == -1) return;
    Sprite* f = face();
    if (Node* guide = f ? f->getChildByName(format("huawen%d_makeup", shownPatternHint)) : nullptr) {
        guide->setVisible(false);
        guide->stopAllActions();
    }
    shownPatternHint = -1;
}

// --- wiping ---

void MakeUpMediator::wipeCanvas(Sprite* canvas, const std::string& file) {
    // The file name serves both as the blank picture and as the engine's key. Both halves are
    // needed: resetting the sprite alone would let showKeptPaint bring the old strokes back on the
    // next visit.
    if (canvas) canvas->setTexture(file);
    // No painting engine yet means nothing painted to wipe.
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->clearDrawImage(file);
}

void MakeUpMediator::wipePattern(int n) {
    Sprite* f = face();
    wipeCanvas(f ? GameReaderManager::getSpriteFromParent(f, format("quyu_huawen%d_makeup", n)) : nullptr,
               format("quyu_huawen%d_makeup.png", n));
}

void MakeUpMediator::clearhuawen() {
    for (int i = 1; i <= kPatternCount; ++i) wipePattern(i);
}

void MakeUpMediator::clearEye() {
    Sprite* f = face();
    // The brow canvas lies inside the eye group, one level below the face, so the group has to be
    // found first.
    Node* eyes = f ? GameReaderManager::getNodeFromParent(f, "eye_kongbai") : nullptr;
    wipeCanvas(eyes ? GameReaderManager::getSpriteFromParent(eyes, "brow_kongbai") : nullptr,
               "brow_kongbai.png");
}

void MakeUpMediator::cleaMouth() {
    Sprite* f = face();
    wipeCanvas(f ? GameReaderManager::getSpriteFromParent(f, "mouth_makeup") : nullptr, "mouth_makeup.png");
}

void MakeUpMediator::refresh() {
    clearhuawen();
    clearEye();
    clearMeimao();
    cleaMouth();
}

// --- taps ---

void MakeUpMediator::onVirtualEnd(Touch* touch, const std::string& name) {
    touchEndFunc(touch, name, -1);
}

void MakeUpMediator::touchEndFunc(Touch*, const std::string& name, int) {
    Node* target = getClickTargetNode();
    // A painting tool tapped without a drag still ends the engine's stroke, as onVirtualDropEnd
    // does after a drag. "browbrushtong" contains "browbrush" and is therefore excluded by name.
    if (contains(name, "eyeliner_pencil") || contains(name, "eyebrow_pencil") ||
        contains(name, "eye_shadow_brush") || contains(name, "blush_brush") ||
        contains(name, "huawen_brush") || contains(name, "lipstick") ||
        (contains(name, "browbrush") && !contains(name, "browbrushtong"))) {
        DrawImageManager::getInstance()->onEndTouch();
    } else if (contains(name, "eyebox_makeup")) {
        initListContent(LIST_EYE);
        GameOther::changeGRAYNodeToWhite(target);
    } else if (contains(name, "eyeliner_bottle")) {
        // "eyeliner_bottle" has 15 letters, so a name of 16 ends in one digit and a longer one in
        // two: "eyeliner_bottle12" gives 12, and the pencil of that number on the same page jumps
        // out.
        const std::string digits = name.substr(name.size() == 16 ? name.size() - 1 : name.size() - 2);
        const int n = std::atoi(digits.c_str());
        Node* page = target ? target->getParent() : nullptr;
        if (Node* pencil = page ? page->getChildByName(format("eyeliner_pencil%d", n)) : nullptr)
            onClickToJump(pencil);
        GameOther::changeGRAYNodeToWhite(target);
    } else if (name == "hairbox_makeup" || name == "earring_box_makeup" || name == "necklace_box_makeup") {
        initListContent(name == "hairbox_makeup"       ? LIST_HAIR
                        : name == "earring_box_makeup" ? LIST_EARRING
                                                       : LIST_NECKLACE);
        GameOther::changeGRAYNodeToWhite(target);
    }
}

// --- face capture ---

void MakeUpMediator::decodePrintScreenFace() {
    Node* player = getPlayerNode();
    Sprite* f = face();
    Sprite* eyes = f ? GameReaderManager::getSpriteFromParent(f, "eye_kongbai") : nullptr;
    // All three nodes are needed. Leaving here, before anything is moved, keeps the live face and
    // earlier captures untouched.
    if (!player || !f || !eyes) return;
    GameData* data = GameData::getInstance();
    // Every stroke made is on the face kept.
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->flush();

    // A capture in mid-blink would keep the closed eyes and lose the eye group: open them first.
    if (Node* closedEyes = f->getChildByName("biyan1_makeup")) closedEyes->stopAllActions();
    eyes->setVisible(true);

    RefPtr<Sprite> clone = GameOther::cloneSprite(f);
    clone->setPosition(f->getPosition());
    player->addChild(clone);
    // The clone belongs to the player node, and this is only a pointer to it. Anchors and
    // positions are saved now because both sprites are moved to the origin below; restoreFace puts
    // them back.
    faceClone = clone;
    faceAnchor = f->getAnchorPoint();
    facePosition = f->getPosition();
    eyesAnchor = eyes->getAnchorPoint();
    eyesPosition = eyes->getPosition();

    // Each picture alone at the origin, at the density the window shows it at (so it stays sharp
    // where it is laid), and kept as only what shows of it.
    const auto capture = [](Sprite* part) {
        const Vec2 density = GameOther::getNodeToParentScale(part->getParent());
        const float dx = std::abs(density.x), dy = std::abs(density.y);
        const Size size = part->getContentSize();
        RefPtr<RenderTarget> target =
            RenderTarget::create(static_cast<int>(size.width * dx), static_cast<int>(size.height * dy));
        if (!target) return target;
        const float sx = part->getScaleX(), sy = part->getScaleY();
        part->setScale(sx * dx, sy * dy);
        target->visitNode(part);
        part->setScale(sx, sy);
        target->keepOnlyWhatShows();
        return target;
    };

    RefPtr<Sprite> eyeClone = GameOther::cloneSprite(eyes);
    eyeClone->setPosition(eyes->getPosition());
    clone->addChild(eyeClone);
    eyes->setAnchorPoint({0, 0});
    eyes->setPosition(0, 0);
    RefPtr<RenderTarget> eyeTarget = capture(eyes);
    // The eyes are captured first and then hidden, so the face picture taken below has none in it.
    eyes->setVisible(false);
    if (eyeTarget) {
        // The game state holds a plain pointer, so the extra reference lets the target outlive
        // this function. The previous target is released just before it is replaced; if the
        // capture failed, the old one stays.
        eyeTarget->retain();
        if (RenderTarget* previous = data->getEyeRender()) previous->release();
        data->setEyeRender(eyeTarget);
    }
    eyeClone->setVisible(false);

    // The hair stays above the face clone, and so do the earrings, which hang over the face's edge.
    if (Node* hair = player->getChildByName("chushihair_makeup")) player->reorderChild(hair, 1);
    if (Node* hair = player->getChildByName("hair1_makeup")) player->reorderChild(hair, 2);
    if (Node* earring = player->getChildByName("earring")) player->reorderChild(earring, 3);
    f->setAnchorPoint({0, 0});
    f->setPosition(0, 0);
    RefPtr<RenderTarget> faceTarget = capture(f);
    // From here on the player sees the clone in the face's place, with the cloned eyes switched on
    // again.
    f->setVisible(false);
    eyeClone->setVisible(true);
    if (faceTarget) {
        faceTarget->retain();
        if (RenderTarget* previous = data->getMakeUpRender()) previous->release();
        data->setMakeUpRender(faceTarget);
    }
}

void MakeUpMediator::restoreFace() {
    Sprite* f = face();
    // Without a capture to undo there is no clone, so the call has no effect and the saved places
    // are not applied.
    if (!faceClone || !f) return;
    faceClone->removeFromParent();
    faceClone = nullptr;
    f->setAnchorPoint(faceAnchor);
    f->setPosition(facePosition);
    f->setVisible(true);
    if (Node* eyes = f->getChildByName("eye_kongbai")) {
        eyes->setAnchorPoint(eyesAnchor);
        eyes->setPosition(eyesPosition);
        eyes->setVisible(true);
    }
    // The capture stopped the blink's actions, so the blink has to be started anew.
    startBlink();
}

// --- painting tools ---

Sprite* MakeUpMediator::canvasSprite(const std::string& canvasName) const {
    Sprite* f = face();
    if (!f) return nullptr;
    // Canvases of the eye group hang under eye_kongbai and the others directly under the face; the
    // tool table knows which is which.
    Node* parent =
        MakeUpTool::isEyeGroupCanvas(canvasName) ? GameReaderManager::getNodeFromParent(f, "eye_kongbai") : f;
    return GameReaderManager::getSpriteFromParent(parent, canvasName);
}

void MakeUpMediator::showKeptPaint() {
    DrawImageManager* painter = DrawImageManager::_s_instance;
    if (!painter) return;  // no painting engine yet: nothing was painted
    // The engine's paint can outlast the room's sprites, so each canvas in the tool table is
    // offered its kept picture. Canvases wiped by refresh have nothing left to show.
    for (const MakeUpTool& tool : MakeUpTool::everyCanvas())
        painter->showKeptCanvas(canvasSprite(tool.canvasName), tool.canvasFile);
}

void MakeUpMediator::initMianmo(const std::string& canvasName, const std::string& canvasFile,
                                const std::string& picture, DRAWTYPE type, int radius, bool isAuto,
                                const std::string& loopSound, Touch* touch) {
    Sprite* canvas = canvasSprite(canvasName);
    if (!canvas || !touch) return;
    DrawImageManager* painter = DrawImageManager::getInstance();
    // The canvas is registered before the stroke begins, so the first point lands on it. The point
    // is given in the canvas's own coordinates, which keeps it right wherever the face stands and
    // however it is scaled.
    painter->addDrawImage(canvas, canvasFile, picture, "", type, radius, isAuto);
    painter->onBeganTouch(canvas->convertToNodeSpace(touch->getLocation()));
    if (!loopSound.empty()) GameSoundManager::getInstance()->playLoopEffect(loopSound);
}

void MakeUpMediator::onVirtualDropBegin(Touch* touch) {
    Node* target = getDropTargetNode();
    if (!target) return;
    // The dragged node's name picks the row of the tool table; a node without a row starts no
    // stroke.
    const std::optional<MakeUpTool> tool = MakeUpTool::find(target->getName());
    if (!tool) return;
    // The stroke opens under the finger, while later moves paint at the tool's tip. The empty
    // sound name means no loop is started.
    initMianmo(tool->canvasName, tool->canvasFile, tool->picture, DRAW_COPY, tool->radius, true, "", touch);
}

void MakeUpMediator::onVirtualDropMove(Touch* touch) {
    decodeGameEffect(touch);
}

void MakeUpMediator::decodeGameEffect(Touch* touch) {
    Node* target = getDropTargetNode();
    const std::optional<MakeUpTool> tool = target ? MakeUpTool::find(target->getName()) : std::nullopt;
    if (!tool) return;
    // Each kind has its own method, though all of them now end in paintAtTip; a tool that needs
    // different handling can be changed in its method alone.
    switch (tool->kind) {
        case MakeUpTool::EYELINER_PENCIL:
            toolsFuncYanxian(touch);
            break;
        case MakeUpTool::EYEBROW_PENCIL:
            toolsFuncYanmei(touch);
            break;
        case MakeUpTool::LASH:
            toolsFuncJiemao(touch);
            break;
        case MakeUpTool::EYE_SHADOW:
            toolsFuncYanying(touch);
            break;
        case MakeUpTool::BLUSH:
            toolsFuncSaihong(touch);
            break;
        case MakeUpTool::LIPSTICK:
            toolsFuncChuncai(touch);
            break;
        case MakeUpTool::PATTERN:
            toolsFuncHuawen(touch);
            break;
    }
}

// Each tool's tip, canvas and radius come from its row of the tool table.
void MakeUpMediator::toolsFuncJiemao(Touch* touch) {
    paintAtTip(touch);
}
void MakeUpMediator::toolsFuncYanying(Touch* touch) {
    paintAtTip(touch);
}
void MakeUpMediator::toolsFuncSaihong(Touch* touch) {
    paintAtTip(touch);
}
void MakeUpMediator::toolsFuncChuncai(Touch* touch) {
    paintAtTip(touch);
}
void MakeUpMediator::toolsFuncHuawen(Touch* touch) {
    paintAtTip(touch);
}
void MakeUpMediator::toolsFuncYanxian(Touch* touch) {
    paintAtTip(touch);
}
void MakeUpMediator::toolsFuncYanmei(Touch* touch) {
    paintAtTip(touch);
}

void MakeUpMediator::paintAtTip(Touch* touch) {
    Node* target = getDropTargetNode();
    const std::optional<MakeUpTool> tool = target ? MakeUpTool::find(target->getName()) : std::nullopt;
    if (!tool || !touch) return;
    Sprite* canvas = canvasSprite(tool->canvasName);
    if (!canvas) return;
    // The tip is worked out from the touch and the dragged icon in window coordinates, and only
    // then converted to the canvas, as the touch is in initMianmo.
    const Vec2 tip = tool->tip(touch->getLocation(), getDropIcon());
    DrawImageManager::getInstance()->onMovedTouch(canvas->convertToNodeSpace(tip), true);
}

void MakeUpMediator::onVirtualDropEnd(Touch*) {
    GameSoundManager::getInstance()->stopLoopEffect("mianmo.mp3");
    // Ends the stroke whichever tool was dragged, so the next drag begins a new one instead of
    // continuing this line.
    DrawImageManager::getInstance()->onEndTouch();
}
