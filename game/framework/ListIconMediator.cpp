/*
 * Builds one list cell by stacking sprites as tagged or layered children and setting the cell's
 * content size around them. The item's name steers the layout, and the main picture is either
 * cloned through GameOther or loaded from a file. The picture has to be added first: the functions
 * that hide, dim or restore it look it up by tag and do nothing without it. The touch handlers are
 * empty.
 */
#include "game/framework/ListIconMediator.h"

#include <cmath>

#include "game/framework/GameOther.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {
// Shared by all cells and replaced by each setJiahaoHook call. While it is empty the picture is
// used as cloned.
std::function<void(Sprite*)> g_jiahaoHook;

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
}  // namespace

RefPtr<ListIconMediator> ListIconMediator::create() { return makeRef<ListIconMediator>(); }

void ListIconMediator::setJiahaoHook(std::function<void(Sprite*)> hook) { g_jiahaoHook = std::move(hook); }

void ListIconMediator::onBeginTouch(Touch*) {}
void ListIconMediator::onMoveTouch(Touch*) {}
void ListIconMediator::onEndTouch(Touch*) {}
bool ListIconMediator::onPress(Touch*) { return false; }
void ListIconMediator::onClick(bool) {}

// Gives null until addFileName or addFadeFileNmae has added a picture.
Sprite* ListIconMediator::getItemPicture() const { return getChildByTag<Sprite>(kTagPicture); }

void ListIconMediator::addFileName(Sprite* sprite, const std::string& overlayName, const std::string& backgroundName,
                                   const std::string& captionName) {
    if (!sprite) return;
    const std::string name = sprite->getName();
    setFileName(name);
    // A substring test, so the marker may stand anywhere in the name. It selects the frame clone
    // and the fixed 379 x 524 layout.
    const bool privateMake1 = contains(name, "privateMake1");

    RefPtr<Sprite> picture = privateMake1 ? GameOther::cloneSpriteFrame(sprite) : GameOther::cloneSprite(sprite);
    if (!picture) return;
    // The frame clone comes without the source's scale, so it is set here. At a window scale of
    // 1.5 this is 0.18, which enlarged 1.5 times gives 0.27 again.
    if (privateMake1) picture->setScale(0.27f / GameOther::getWindowSmallScale());
    if (contains(name, "jiahao_dressup.png") && g_jiahaoHook) g_jiahaoHook(picture);

    addChild(picture, 3, kTagPicture);
    setAnchorPoint({0.5f, 0.5f});
    // Read after the hook has run, so a scale changed by the hook counts in the layout.
    const float sx = picture->getScaleX(), sy = picture->getScaleY();
    const float w = picture->getContentSize().width, h = picture->getContentSize().height;
    if (privateMake1) {
        setContentSize({379 * sx + 20, 524 * sy + 30});
        picture->setPosition(0, -30);
    } else {
        // A first size that later steps may replace: the last setContentSize to run wins. A 200 x
        // 100 picture at scale 1 gives 120 x 130 here.
        setContentSize({w * 0.5f * sx + 20, h * sy + 30});
        picture->setPosition(0, 0);
    }
    if (contains(name, "zhuangshitu")) picture->setPositionY(picture->getPositionY() + 10);

    if (!overlayName.empty()) {
        RefPtr<Sprite> overlay = Sprite::create(overlayName);
        overlay->setName(overlayName);
        addChild(overlay, 3, kTagOverlay);
        overlay->setAnchorPoint({0.5f, 0.5f});
        overlay->setPosition(-30, 5);
        overlay->setRotation(20);
        const float a = privateMake1 ? (379 / w) * 0.5f * sx + 80 : w * 0.5f * sx + 80;
        const float b = privateMake1 ? 524 / h : h;
        setContentSize({a + overlay->getContentSize().width, b * sy + 30});
        if (overlayName == "getfree.png") {
            // The free badge trades the ordinary overlay tag for its own, so a search for
            // kTagOverlay no longer finds it. It is also raised above the picture and centred on
            // it instead of being set to the side.
            overlay->setTag(kTagFreeBadge);
            reorderChild(overlay, 4);
            overlay->setPosition(picture->getPosition());
        }
        GameData::getInstance()->rewardIconVector.push_back(overlay);
    }

    float g = 0;
    if (!backgroundName.empty()) {
        RefPtr<Sprite> background = Sprite::create(backgroundName);
        background->setName(backgroundName);
        addChild(background, 2);
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(0, 0);
        // Two fifths of the background height, cut to a whole number: 101 gives 40. It stays 0
        // without a background and lowers the caption below.
        g = std::trunc(2 * background->getContentSize().height / 5);
    }

    if (!captionName.empty()) {
        RefPtr<Sprite> caption = Sprite::create(captionName);
        caption->setName(captionName);
        addChild(caption, 1);
        caption->setAnchorPoint({0.5f, 0.5f});
        // The longer marker is tested first because "privateMake" matches those names too.
        const float o = privateMake1 ? 50 : contains(name, "privateMake") ? -20 : 0;
        if (privateMake1) {
            caption->setPosition(0, o - 141.48f);
            setContentSize({w * sx, 211.48f});
        } else {
            // The caption is centred on the picture's lower edge and then lowered by half of g: a
            // height of 100 at scale 1 and g = 40 give -50 - 20 = -70.
            caption->setPosition(0, -h * sy * 0.5f - std::floor(g / 2));
            setContentSize({w * sy, h * sy + 30 - o + g});
        }
    }

    // A cell with nothing but its picture gets the full width: 200 x 100 at scale 1 becomes 220 x
    // 130.
    if (overlayName.empty() && backgroundName.empty() && captionName.empty()) setContentSize({w + 20, h * sy + 30});
}

// Loads the picture from a file instead of cloning a sprite; the cell takes exactly the picture's
// size, without a border.
void ListIconMediator::addFadeFileNmae(const std::string& file, const std::string& overlayFile) {
    RefPtr<Sprite> picture = Sprite::create(file);
    picture->setName(file);
    addChild(picture, 3, kTagPicture);
    setContentSize(picture->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    if (!overlayFile.empty()) {
        RefPtr<Sprite> overlay = Sprite::create(overlayFile);
        overlay->setName(overlayFile);
        addChild(overlay, 3, kTagOverlay);
    }
}

void ListIconMediator::onClickVisi() {
    if (Sprite* picture = getItemPicture()) picture->setVisible(false);
}

void ListIconMediator::onClickAlpha() {
    if (Sprite* picture = getItemPicture()) picture->setOpacity(100);
}

// Undoes both onClickVisi and onClickAlpha, whichever ran before.
void ListIconMediator::onNoClick() {
    if (Sprite* picture = getItemPicture()) {
        picture->setVisible(true);
        picture->setOpacity(255);
    }
}

void ListIconMediator::addClickIcon() {
    RefPtr<Sprite> check = Sprite::create("dui.png");
    check->setAnchorPoint({1, 0});
    addChild(check, 100, kTagCheckMark);
    // Sits in the lower right corner of the current content size, so the cell has to be filled
    // before this is called; a later size change does not move the mark.
    check->setPosition(getContentSize().width, 0);
}

void ListIconMediator::noClickIcon() { removeChildByTag(kTagCheckMark); }
