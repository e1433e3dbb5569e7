/*
 * Builds the selection street on entry, keeps its buildings idling, and turns taps into a room
 * change or a look through the photo book. A tap is offered to the book's buttons, then the menu,
 * the album button and the buildings. A tapped building stores its number in the room host and
 * schedules a single update, which maps the number to a room and starts loading. The book opens
 * and closes by frame animations on bookSprite with callbacks at their end, and page picks
 * picture, label and arrows. isTouchEnabled is off while the book is open or a room is chosen.
 */
#include "game/scenes/SelectScene.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/ADManager.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

// The row's place in kBuildings plus one is the building number used for taps, idle lists and the
// room switch in update, so reordering rows changes which room opens.
struct Building {
    const char* name;
    // In the 768 x 1024 design space; street() moves it to the centred root, so guanka1 at (265,
    // 530) lands at (-119, 18).
    Vec2 design;
    // Queued when the skeleton is made. For buildings 1 to 4 it must equal entry 0 of their idle
    // list, because the cycle goes on from entry 1.
    const char* first;
};
constexpr Building kBuildings[] = {
    {"guanka1", {265, 530}, "daijikaishi"},       {"guanka2", {29, 451}, "daijijieshu_chixu"},
    {"guanka3", {484, 442}, "daijikaishi_chixu"}, {"guanka4", {7, 117}, "daijijieshu"},
    {"guanka5", {376, 121}, "daiji"},
};

// A design point of the 768 x 1024 street in the centred root node.
Vec2 street(const Vec2& design) { return {design.x - 384, design.y - 512}; }

void playButtonSound() { GameSoundManager::getInstance()->playEffect("buttonup.mp3"); }

size_t pictureCount() { return GameData::getInstance()->printScreenVector.size(); }

}  // namespace

RefPtr<SelectScene> SelectScene::create() { return makeRef<SelectScene>(); }

SelectScene::~SelectScene() = default;

// The street is built before the base class enters, so the children and member pointers are
// already there at that point.
void SelectScene::onEnter() {
    onRun();
    ButtonMediator::onEnter();
}

void SelectScene::onExit() {
    // Cleared only while it still points here: if another mediator has already taken the slot, its
    // pointer must survive this exit.
    if (GameMediator::instance == this) GameMediator::instance = nullptr;
    ButtonMediator::onExit();
}

void SelectScene::onTouchMoved(Touch*) {}

// --- building the street ---

void SelectScene::onRun() {
    const Size win = Director::getInstance()->getWinSize();
    // One factor for both axes keeps the proportions: a window 1536 wide gives 2, and the 1024
    // design height then covers 2048 whatever the window's height is.
    const float s = win.width / 768;
    const Vec2 centre(win.width / 2, win.height / 2);

    RefPtr<Node> root = Node::create();
    root->setScale(s, s);
    root->setPosition(centre);
    addChild(root);
    rootNode = root;

    // The foreground is centred on the window as the street is; it stands in the street (in the
    // root node, which carries the street's scale), above the buildings and below the photo
    // book's dimmer, so the open book dims it with the rest.
    RefPtr<Node> front = Node::create();
    // With the centred anchor, the box's lower left corner lies 384 left of and 750 below the
    // street's centre. The foreground skeleton is placed at that corner.
    front->setContentSize({768, 1500});
    front->setAnchorPoint({0.5f, 0.5f});
    frontNode = front;

    isTouchEnabled = true;
    isNewPicShown = false;
    // Needs rootNode and frontNode set, since it hangs skeletons in both. The front node joins the
    // root only afterwards, which puts it above the buildings.
    initAnimation();
    rootNode->addChild(front);

    // Either layout can come back null. Its member then stays null, and the book's methods check
    // for that before use.
    RefPtr<Node> black = GameReaderManager::getNodeReaderFile("black.csb", "center", 5);
    if (black) {
        rootNode->addChild(black);
        black->setVisible(false);
        blackLayer = black;
        // The street stands still under the photo book's dimmer: drawn once, not every frame.
        if (Node* dimmer = black->getChildByName("black")) dimmer->setVeil(true);
    }
    RefPtr<Node> book = GameReaderManager::getNodeReaderFile("xiangce.csb", "center", 2);
    if (book) {
        addChild(book);
        book->setVisible(false);
        bookNode = book;
    }
    // This sprite stays in the street for good and plays the book's opening and closing frames.
    // Its count of running actions tells onTouchBegan whether the book is still moving.
    RefPtr<Sprite> bookPicture = Sprite::create("touming.png");
    bookPicture->setPosition(-0.5f, 49);
    rootNode->addChild(bookPicture);
    bookSprite = bookPicture;

    albumButtonPos = albumButton->getPosition();

    // With a new picture the book opens by itself and the interstitial waits until the book is
    // closed; otherwise it is requested right away.
    if (GameScene::isNewPic)
        bookAnimation();
    else
        ADManager::showCBInterstial();

    // Entry 0 is each building's `first` animation. The cycle wraps from the last entry to entry
    // 0, so list 1, which has "daijikaishi" at both ends, plays it twice in a row there.
    idleList1 = {"daijikaishi", "daijikaishi_chixu", "daijijieshu", "daijijieshu_chixu", "daijikaishi"};
    idleList2 = {"daijijieshu_chixu", "daijijieshu_chixu", "daijikaishi",
                 "daijikaishi_chixu", "daijikaishi_chixu", "daijijieshu"};
    idleList3 = {"daijikaishi_chixu", "daijijieshu",       "daijikaishi", "daijikaishi_chixu",
                 "daijijieshu",       "daijijieshu_chixu", "daijikaishi"};
    idleList4 = {"daijijieshu",       "daijikaishi",       "daijikaishi_chixu", "daijijieshu",
                 "daijijieshu_chixu", "daijijieshu_chixu", "daijikaishi"};
    GameMediator::instance = this;
}

void SelectScene::initAnimation() {
    bgSkeleton = createSkeleton("fuhuojiexuanzeyemian", street({384, 512}), 0, true, rootNode);
    bgSkeleton->setAnimation(0, "xuanzeyemian", true);

    RefPtr<Sprite> album = Sprite::create("xiangce_button_xuanze.png");
    album->setPosition(-33, -59);
    rootNode->addChild(album);
    albumButton = album;

    // Filled in table order, so index i holds building i + 1; onTouchBegan relies on this.
    buildingVector.clear();
    int number = 1;
    for (const Building& b : kBuildings) buildingVector.push_back(createSkeleton(b.name, street(b.design), number++, false, rootNode));
    guanka1Skeleton = buildingVector[0];
    guanka2Skeleton = buildingVector[1];
    guanka3Skeleton = buildingVector[2];
    guanka4Skeleton = buildingVector[3];
    guanka5Skeleton = buildingVector[4];

    RefPtr<Sprite> sign = Sprite::create("_wo_xuanze_fuhuojie.png");
    sign->setPosition(0, -338);
    rootNode->addChild(sign);

    SkeletonAnimation* front = createSkeleton("xuanzeyemian_qianjing", {0, 0}, 0, true, frontNode);
    front->setAnimation(0, "xuanzeyemian_qianjing", true);

    // Show the first pose at once.
    bgSkeleton->update(0);
    for (SkeletonAnimation* building : buildingVector) building->update(0);
    front->update(0);
}

// Returns a plain pointer; the parent is what keeps the skeleton alive after the local reference
// is gone.
SkeletonAnimation* SelectScene::createSkeleton(const std::string& name, const Vec2& position, int type,
                                               bool isBackground, Node* parent) {
    RefPtr<SkeletonAnimation> skeleton = SkeletonAnimation::create(name, 1);
    skeleton->setPosition(position);
    if (parent) parent->addChild(skeleton);
    // Backgrounds get their animation from the caller. The range check also guards the table
    // lookup below, which is valid for 1 to 5 only.
    if (isBackground || type < 1 || type > 5) return skeleton;

    const Building& b = kBuildings[type - 1];
    // Building 5 loops a single animation and has no idle list, so it gets no listener.
    if (type == 5) {
        skeleton->addAnimation(0, b.first, true);
        return skeleton;
    }
    skeleton->addAnimation(0, b.first, false, 0);
    *idleIndex(type) = 1;
    SkeletonAnimation* raw = skeleton.get();
    // The listener holds a plain pointer, as a counted reference stored inside the skeleton itself
    // would keep it from ever being freed. It ignores which entry completed and just queues the
    // next idle.
    skeleton->setCompleteListener([this, raw, type](TrackEntry*) { playNextIdle(raw, type); });
    return skeleton;
}

std::vector<std::string>* SelectScene::idleList(int building) {
    switch (building) {
        case 1: return &idleList1;
        case 2: return &idleList2;
        case 3: return &idleList3;
        default: return &idleList4;
    }
}

int* SelectScene::idleIndex(int building) {
    switch (building) {
        case 1: return &idleIndex1;
        case 2: return &idleIndex2;
        case 3: return &idleIndex3;
        default: return &idleIndex4;
    }
}

// Queues one animation per completion. With five entries the index runs 1, 2, 3, 4, 0 and back to
// 1: at 4 the last entry is queued and the index wraps, at 0 the first is queued.
void SelectScene::playNextIdle(SkeletonAnimation* skeleton, int building) {
    const std::vector<std::string>& list = *idleList(building);
    int& i = *idleIndex(building);
    const int n = static_cast<int>(list.size());
    // An empty list ends the cycle here; without this check list[0] would be read from nothing.
    if (n == 0) return;
    if (i == 0) {
        skeleton->addAnimation(0, list[0], false);
        i = 1;
    } else if (i < n - 1) {
        skeleton->addAnimation(0, list[i], false);
        ++i;
    } else {
        skeleton->addAnimation(0, list[n - 1], false);
        i = 0;
    }
}

// --- taps ---

bool SelectScene::onTouchBegan(Touch* touch) {
    // Must come before the isTouchEnabled check: opening the book switches that flag off, and the
    // arrows and exit button still have to work.
    if (pageTouch(touch)) return true;
    if (!isTouchEnabled) return false;

    GameScene* host = GameScene::gameScene;
    MenuLayer* menu = host ? host->menuLayer : nullptr;
    if (menu && menu->menuButton(touch, false, host->menuFlag, host->menuHasBack)) return true;

    const Vec2 location = touch->getLocation();
    // Closing the book enables taps at once while its frames still run, so the action count keeps
    // the album button from starting a second animation. With no pictures the tap only makes its
    // sound.
    if (bookSprite && bookSprite->getNumberOfRunningActions() == 0 && GameOther::getIsClickNode(albumButton, location)) {
        playButtonSound();
        bookAnimation();
        return true;
    }

    // 0 means no building was hit. Where buildings overlap, the one with the lowest number wins.
    int number = 0;
    for (size_t i = 0; i < buildingVector.size(); ++i) {
        if (GameOther::getIsSkeletonkNode(buildingVector[i], location)) {
            number = static_cast<int>(i) + 1;
            break;
        }
    }
    if (number == 0) {
        setMenuLayerTouch(menu, touch);
        return true;
    }

    Log::debug("72");
    playButtonSound();
    // Blocks a second choice while the first is under way. selectHouse has to be stored before the
    // update scheduled below reads it.
    isTouchEnabled = false;
    if (host) host->selectHouse = number;
    carMoveLogic();
    Log::debug("77");
    buildingVector[number - 1]->setAnimation(0, "xuanze", false);
    return false;
}

void SelectScene::carMoveLogic() { scheduleUpdate(); }

void SelectScene::update(float) {
    // Unscheduled first, so each choice starts loading once and not on every frame.
    unscheduleUpdate();
    GameScene* host = GameScene::gameScene;
    // Without a host the number is 0 and the switch returns, so setLoading below is reached only
    // with a host.
    const int chosen = host ? host->selectHouse : 0;
    Log::debugf("333: %d", chosen);
    int house = 0;
    switch (chosen) {
        case 1: house = HOUSE_CARD; break;
        case 2: house = HOUSE_EGG; break;
        case 3:
            // This room's data and guide flag are set up before loading starts.
            GameData::getInstance()->initZhijiaData();
            if (host) host->isZhijiaGuide = true;
            house = HOUSE_NAIL;
            break;
        case 4: house = HOUSE_MAKEUP; break;
        case 5: house = HOUSE_DRESSUP; break;
        default: return;
    }
    // The selection animation plays for a second before the loading picture.
    GameScene::setLoading(host, house, 1.0f);
}

// --- the photo book ---

RefPtr<Animate> SelectScene::createAnimation(int kind) {
    // At 0.3 s a frame, opening takes 1.2 s for four pictures and closing 0.9 s for three.
    // Afterwards the sprite returns to the picture it had before.
    RefPtr<Animation> animation = Animation::create();
    const int opening[] = {1, 2, 3, 4};
    const int closing[] = {4, 3, 2};
    char name[64];
    if (kind == 1) {
        for (int n : opening) {
            std::snprintf(name, sizeof name, "xiangce%d_xuanze.png", n);
            animation->addSpriteFrameWithFile(name);
        }
    } else {
        for (int n : closing) {
            std::snprintf(name, sizeof name, "xiangce%d_xuanze.png", n);
            animation->addSpriteFrameWithFile(name);
        }
    }
    animation->setDelayPerUnit(0.3f);
    animation->setLoops(1);
    animation->setRestoreOriginalFrame(true);
    return Animate::create(animation);
}

Node* SelectScene::bookChild(const std::string& name) const {
    return bookNode ? GameReaderManager::getNodeFromParent(bookNode, name) : nullptr;
}

void SelectScene::bookAnimation() {
    // Must return before taps are switched off: with no book on screen, nothing would switch them
    // on again.
    if (pictureCount() == 0) return;
    isTouchEnabled = false;
    if (blackLayer) blackLayer->setVisible(true);
    // The new-picture flag is read when the frames have ended, and newPictureComeIn clears it, so
    // later openings take the other branch.
    bookSprite->runAction(Sequence::create({createAnimation(1), CallFunc::create([this] {
                                                if (bookNode) bookNode->setVisible(true);
                                                if (GameScene::isNewPic)
                                                    newPictureComeIn();
                                                else
                                                    oldPictureShow();
                                                pageButtonVisiable();
                                            })}));
}

// Returns null for an index out of range, an empty entry or a missing book. The scale turns window
// size into design size: at target scale 1, a window 1536 wide gives 0.5.
RefPtr<Sprite> SelectScene::makePictureSprite(int index) const {
    const auto& pictures = GameData::getInstance()->printScreenVector;
    if (index < 0 || index >= static_cast<int>(pictures.size()) || !pictures[index] || !bookNode) return nullptr;
    RenderTarget* target = pictures[index];
    const Size win = Director::getInstance()->getWinSize();
    RefPtr<Sprite> picture = Sprite::createWithTexture(target->getTexture());
    // The render target's texture is stored bottom row first: the negative y scale stands it up.
    picture->setScale(target->getScaleX() * 768 / win.width, -target->getScaleY() * 1024 / win.height);
    bookNode->addChild(picture, 0, kTagPicture);
    return picture;
}

// The label's position among the children is the picture's kind, so kind 2 shows the third label.
// The kinds are indexed by page just as the pictures are.
void SelectScene::showKindLabel(bool hideOthers) {
    Node* book = bookChild("xiangce4");
    Node* labels = book ? GameReaderManager::getNodeFromParent(book, "zi") : nullptr;
    if (!labels) return;
    const auto& children = labels->getChildren();
    if (hideOthers)
        for (const auto& label : children) label->setVisible(false);
    const auto& kinds = GameData::getInstance()->printScreenTypeVector;
    if (page < 0 || page >= static_cast<int>(kinds.size())) return;
    const int kind = kinds[page];
    if (kind >= 0 && kind < static_cast<int>(children.size())) children[kind]->setVisible(true);
}

// Takes entry 0 as the new picture, while the label follows page, which starts at 0. Both flags
// are set before the early return, so a picture that cannot be made is not announced again.
void SelectScene::newPictureComeIn() {
    isNewPicShown = true;
    GameScene::isNewPic = false;
    showKindLabel(false);
    RefPtr<Sprite> picture = makePictureSprite(0);
    if (!picture) return;
    Node* start = bookChild("picture");
    Node* area = bookChild("zhaopianquyu_xuanze");
    if (start) picture->setPosition(start->getPosition());
    const Vec2 target = area ? area->getPosition() : Vec2(384, 512);
    // The flight lasts 1.5 s, and 1080 degrees is three full turns, so the picture lands upright.
    // Until then pageTouch refuses taps, and the book cannot be turned or closed.
    picture->runAction(Sequence::create({EaseBackOut::create(MoveTo::create(0.5f, {384, 512})),
                                         RotateBy::create(0.5f, 1080), MoveTo::create(0.5f, target)}));
}

void SelectScene::oldPictureShow() {
    showKindLabel(true);
    const auto& pictures = GameData::getInstance()->printScreenVector;
    // The sprite is found by its tag and reused, so turning a page swaps only the texture and
    // keeps the scale; the first showing after each opening creates it.
    Sprite* picture = bookNode ? bookNode->getChildByTag<Sprite>(kTagPicture) : nullptr;
    if (picture && page >= 0 && page < static_cast<int>(pictures.size()) && pictures[page]) {
        picture->setTexture(pictures[page]->getTexture());
        picture->setVisible(true);
    } else if (!picture) {
        picture = makePictureSprite(page);
    }
    if (!picture) return;
    if (Node* area = bookChild("zhaopianquyu_xuanze")) picture->setPosition(area->getPosition());
}

// Of three pictures, page 0 shows only the right arrow, page 1 both and page 2 only the left. A
// single picture shows neither.
void SelectScene::pageButtonVisiable() {
    const int count = static_cast<int>(pictureCount());
    if (Node* left = bookChild("zuojiantou_xuanze")) left->setVisible(page > 0);
    if (Node* right = bookChild("youjiantou_xuanze")) right->setVisible(page + 1 < count);
}

bool SelectScene::pageTouch(Touch* touch) {
    if (!bookNode) return false;
    Node* picture = bookNode->getChildByTag(kTagPicture);
    if (picture && picture->getNumberOfRunningActions() > 0) return false;

    const Vec2 location = touch->getLocation();
    const int count = static_cast<int>(pictureCount());
    Node* left = bookNode->getChildByName("zuojiantou_xuanze");
    Node* right = bookNode->getChildByName("youjiantou_xuanze");
    Node* exit = bookNode->getChildByName("exitxiangce");
    if (GameOther::getIsClickNode(left, location)) {
        // At either end the tap is used up without a sound or a page change, so page stays within
        // the list.
        if (page < 1) return true;
        --page;
    } else if (GameOther::getIsClickNode(right, location)) {
        if (page + 1 >= count) return true;
        ++page;
    } else {
        if (GameOther::getIsClickNode(exit, location)) {
            playButtonSound();
            bookCloseAnimation();
            return true;
        }
        return false;
    }
    // Both read page, so they must follow the change above.
    pageButtonVisiable();
    oldPictureShow();
    playButtonSound();
    return true;
}

void SelectScene::bookCloseAnimation() {
    isTouchEnabled = true;
    if (bookNode) {
        // Removing the picture makes the next opening create a fresh one. page is kept, so the
        // book reopens where it was left.
        bookNode->removeChildByTag(kTagPicture);
        bookNode->setVisible(false);
    }
    bookSprite->runAction(Sequence::create({createAnimation(2), CallFunc::create([this] {
                                                if (blackLayer) blackLayer->setVisible(false);
                                                // The interstitial held back in onRun comes now, and
                                                // clearing the flag stops later closings from asking
                                                // again.
                                                if (isNewPicShown) ADManager::showCBInterstial();
                                                isNewPicShown = false;
                                            })}));
}
