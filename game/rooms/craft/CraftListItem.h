#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// What the craft rooms' item lists do alike: a chosen pen or colour is raised above its row, a
// chosen picture flies onto its layer, a badged item is unlocked by a tap, and the open list gets
// its badges when a rewarded video becomes ready. The lists' items are in GameData::listIconVector.
class CraftListItem {
public:
    // Raises `icon` 10 points above the raised one's home and lowers the one raised before.
    static void raise(engine::Sprite* icon, engine::Sprite*& focused, engine::Vec2& home);
    // A copy of `image` flies from the icon onto `target` in 0.5 s, which then shows the image.
    static void flyOnto(engine::Node* room, engine::Sprite* icon, engine::Sprite* target,
                        const std::string& image, bool withSound);
    // The tapped item's badge goes (all the list's badges with only one video), its unlock flag is
    // set when it is a reward item, and the host is asked for the video.
    static void unlock(engine::Node* item, int index, const std::vector<int>& rewardIndexes,
                       std::vector<bool>& flags);
    // Badges the still-locked reward items of the open list, unless it has its badges already.
    static void addRewardBadges(const std::vector<int>& rewardIndexes, const std::vector<bool>& flags);
};
