/*
 * Passes what happens to a list item on to its room and looks after the item's picture and reward
 * badge. onPress marks the picture and remembers its frame; a click or the end of a drag then
 * leads to setSpriteRecoverTexture, which puts the frame back. The remembered frames are in
 * GameOther::listSpriteFrameMap, shared by all items. The static badge methods work on the open
 * list through GameData's listIconVector and rewardIconVector, so that list must be filled before
 * addRewardBadges is called.
 */
#include "game/framework/GameListIconMediator.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "game/app/ADManager.h"
#include "game/framework/ButtonMediator.h"
#include "game/framework/GameOther.h"
#include "game/state/GameData.h"

using namespace engine;

RefPtr<GameListIconMediator> GameListIconMediator::create() { return makeRef<GameListIconMediator>(); }

GameListIconMediator* GameListIconMediator::initSprite(int index, Sprite* sprite, const std::string& overlayName,
                                                       const std::string& backgroundName,
                                                       const std::string& captionName) {
    RefPtr<GameListIconMediator> icon = create();
    icon->addFileName(sprite, overlayName, backgroundName, captionName);
    icon->setnum(index);
    // The creator's hold; ListMediator lets it go when it leaves the stage.
    icon->retain();
    // The local RefPtr gives up its hold on return, so the extra retain is what keeps this raw
    // pointer valid.
    return icon.get();
}

// Null when the parent node is unset or is no ButtonMediator; the item then reports nothing and
// onPress answers false.
ButtonMediator* GameListIconMediator::room() const { return dynamic_cast<ButtonMediator*>(getparentNode()); }

Sprite* GameListIconMediator::touchedPicture() const {
    if (!getItemPicture()) return nullptr;
    if (Sprite* overlay = getChildByTag<Sprite>(kTagOverlay)) return overlay;
    return getItemPicture();
}

// The room hears of the click before the restore starts. With recover false the picture is left as
// it is.
void GameListIconMediator::onClick(bool recover) {
    Sprite* picture = getItemPicture();
    if (!picture) return;
    if (ButtonMediator* r = room()) r->onListClick(picture, getnum());
    if (recover) setSpriteRecoverTexture(picture);
}

bool GameListIconMediator::onPress(Touch* touch) {
    Sprite* picture = touchedPicture();
    // The z-order doubles as the pressed flag: at 1119 a second press is refused, and the restore
    // sets 1120, which allows the next one.
    if (!picture || picture->getLocalZOrder() == kPressedZ) return false;
    picture->setLocalZOrder(kPressedZ);
    // Remember the frame the picture shows, holding it until the picture is restored.
    SpriteFrame* frame = picture->getSpriteFrame();
    if (frame) frame->retain();
    auto& frames = GameOther::listSpriteFrameMap;
    auto it = frames.find(picture);
    if (it != frames.end()) {
        // Each map entry owns one reference to its frame, so the frame being replaced must be
        // released here or it would leak.
        if (it->second) it->second->release();
        it->second = frame;
    } else {
        frames[picture] = frame;
    }
    // The room is asked last, so a frame it swaps in now cannot be taken for the one to restore.
    ButtonMediator* r = room();
    return r ? r->onTouchListBegan(picture, touch, getnum()) : false;
}

void GameListIconMediator::onBeginTouch(Touch* touch) {
    Sprite* picture = touchedPicture();
    if (!picture) return;
    // Hidden while its copy is dragged; the restore started by onEndTouch shows it again.
    picture->setVisible(false);
    if (ButtonMediator* r = room()) r->onBeginTouch(picture, touch, getnum());
}

void GameListIconMediator::onMoveTouch(Touch* touch) {
    Sprite* picture = touchedPicture();
    if (!picture) return;
    if (ButtonMediator* r = room()) r->onMoveTouch(touch, picture, getnum());
}

void GameListIconMediator::onEndTouch(Touch* touch) {
    Sprite* picture = touchedPicture();
    if (!picture) return;
    // The restore of a pressed picture takes 0.2 s, so the room's onEndTouch runs while the
    // picture is still hidden.
    setSpriteRecoverTexture(picture);
    if (ButtonMediator* r = room()) r->onEndTouch(touch, picture, getnum());
}

void GameListIconMediator::setSpriteRecoverTexture(Sprite* sprite) {
    if (!sprite) return;
    Log::debugf("tag:%d", sprite->getLocalZOrder());
    if (sprite->getLocalZOrder() == kRestoredZ) return;
    // A second call during the shrink stops the first before its callback ran. The frame is then
    // still in the map, and the new sequence restores it once.
    sprite->stopAllActions();
    // The goal is relative to the present scale: a picture enlarged to 1.2 shrinks to 1.0, and the
    // callback then sets exactly 1.
    sprite->runAction(Sequence::create({ScaleTo::create(0.2f, sprite->getScale() - 0.2f), CallFunc::create([sprite] {
                                            sprite->setLocalZOrder(kRestoredZ);
                                            sprite->setVisible(true);
                                            auto& frames = GameOther::listSpriteFrameMap;
                                            auto it = frames.find(sprite);
                                            if (it != frames.end()) {
                                                if (it->second) {
                                                    // Given to the sprite before the map's reference is
                                                    // released, so the frame stays alive in between.
                                                    sprite->setSpriteFrame(it->second);
                                                    it->second->release();
                                                }
                                                frames.erase(it);
                                            }
                                            sprite->setScale(1);
                                        })}));
}

void GameListIconMediator::addRewardBadge(Node* item) {
    if (!item) return;
    RefPtr<Sprite> badge = Sprite::create("getfree.png");
    item->addChild(badge, 3);
    badge->setAnchorPoint({0.5f, 0.5f});
    // Badge and picture are both children of the item, so the position can be copied without
    // conversion.
    if (Node* picture = item->getChildByTag(kTagPicture)) badge->setPosition(picture->getPosition());
    badge->setTag(kTagFreeBadge);
    item->reorderChild(badge, 4);
    GameData::getInstance()->rewardIconVector.push_back(badge);
}

void GameListIconMediator::takeRewardBadge(Node* item) {
    auto& badges = GameData::getInstance()->rewardIconVector;
    // With three badges up, a count of 1 removes all three, while a count of 2 removes just the
    // tapped item's.
    if (ADManager::rewardCount < 2) {
        for (const auto& badge : badges)
            if (badge) badge->removeFromParent();
        badges.clear();
        return;
    }
    // This hold keeps the badge alive when the vector drops its own, so removeFromParent below
    // still has a valid object.
    RefPtr<Node> badge(item ? item->getChildByTag(kTagFreeBadge) : nullptr);
    if (!badge) return;
    badges.erase(std::remove_if(badges.begin(), badges.end(),
                                [&badge](const RefPtr<Sprite>& b) { return b.get() == badge.get(); }),
                 badges.end());
    badge->removeFromParent();
}

void GameListIconMediator::unlockRewardItem(Node* item, int index, const std::vector<int>& rewardIndexes,
                                            std::vector<bool>& flags) {
    takeRewardBadge(item);
    const bool reward = std::find(rewardIndexes.begin(), rewardIndexes.end(), index) != rewardIndexes.end();
    // With reward indexes 2 and 5 and six flags, index 5 sets flags[5]; index 3 sets nothing, yet
    // the video is still requested.
    if (reward && index >= 0 && index < static_cast<int>(flags.size())) flags[index] = true;
    ADManager::showRewardInterstial();
}

void GameListIconMediator::addRewardBadges(const std::vector<int>& rewardIndexes, const std::vector<bool>& flags,
                                           bool traced) {
    if (traced) Log::debug("_isRewardCacheDone :137");
    GameData* data = GameData::getInstance();
    for (int k : rewardIndexes) {
        if (traced) Log::debug("_isRewardCacheDone :1383");
        if (k < 0 || k >= static_cast<int>(data->listIconVector.size())) continue;
        Node* item = data->listIconVector[k];
        if (!item) continue;
        // A badged item means the badges are up already.
        if (item->getChildByTag(kTagFreeBadge)) break;
        if (traced) Log::debug("_isRewardCacheDone :1394");
        // An index beyond the flags counts as locked: with three flags, item 4 gets a badge.
        if (k < static_cast<int>(flags.size()) && flags[k]) continue;
        addRewardBadge(item);
        if (traced) Log::debug("_isRewardCacheDone :1412");
    }
}

void GameListIconMediator::releaseListIcons() {
    GameData* data = GameData::getInstance();
    // Gives back the one retain made in initSprite. Clearing the vector afterwards keeps a second
    // call from releasing the same items again.
    for (Node* item : data->listIconVector)
        if (item) item->release();
    data->listIconVector.clear();
    data->rewardIconVector.clear();
}
