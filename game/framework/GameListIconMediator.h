#pragma once
#include <string>
#include <vector>

#include "game/framework/ListIconMediator.h"

class ButtonMediator;

// A list item that reports to its room (a ButtonMediator) with the item's index.
class GameListIconMediator : public ListIconMediator {
public:
    // Z-orders that mark an item picture as pressed and as restored.
    static constexpr int kPressedZ = 1119;
    static constexpr int kRestoredZ = 1120;

    static engine::RefPtr<GameListIconMediator> create();
    // A new item, built and retained once for the list (which releases it when it leaves the stage).
    static GameListIconMediator* initSprite(int index, engine::Sprite* sprite, const std::string& overlayName,
                                            const std::string& backgroundName, const std::string& captionName);
    // Before a room builds a new list: the old list's retained items are released and the game
    // state's listIconVector and rewardIconVector emptied.
    static void releaseListIcons();

    virtual int getnum() const { return num; }
    virtual void setnum(int value) { num = value; }
    virtual bool getisvertical() const { return isvertical; }
    virtual void setisvertical(bool value) { isvertical = value; }
    virtual engine::Node* getparentNode() const { return parentNode; }
    virtual void setparentNode(engine::Node* node) { parentNode = node; }

    void onBeginTouch(engine::Touch* touch) override;
    void onMoveTouch(engine::Touch* touch) override;
    void onEndTouch(engine::Touch* touch) override;
    bool onPress(engine::Touch* touch) override;
    void onClick(bool recover) override;

    // Shrinks a pressed picture and gives it back its frame, scale and visibility.
    void setSpriteRecoverTexture(engine::Sprite* sprite);

    // --- the "getfree.png" badge of the rooms' reward-locked items (tag 1221) ---
    // Puts a badge over the item's picture and keeps it in the game state's rewardIconVector.
    static void addRewardBadge(engine::Node* item);
    // A tap on a badged item: with at most one video cached every badge of the open list goes,
    // otherwise only this item's.
    static void takeRewardBadge(engine::Node* item);
    // The tap on a badged item: its badge goes as above, its unlock flag is set when it is one of
    // the list's reward items, and the host is asked for the video.
    static void unlockRewardItem(engine::Node* item, int index, const std::vector<int>& rewardIndexes,
                                 std::vector<bool>& flags);
    // Badges the still-locked reward items of the open list (GameData::listIconVector) unless it has
    // its badges already; `traced` writes the pass to the debug log, as the beauty rooms do.
    static void addRewardBadges(const std::vector<int>& rewardIndexes, const std::vector<bool>& flags,
                                bool traced = false);

protected:
    int num = 0;
    bool isvertical = false;
    engine::Node* parentNode = nullptr;

private:
    // The overlay when there is one, else the item picture.
    engine::Sprite* touchedPicture() const;
    ButtonMediator* room() const;
};
