#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/scenes/GameScene.h"
#include "game/state/HouseType.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::SpriteFrameCache;
using engine::TextureCache;

class RoomMemoryTest : public gametest::PackRoomTest {
protected:
    void go(int house) {
        GameScene::setLoading(GameScene::gameScene, house, 0);
        seconds(0.5f);
        ASSERT_EQ(GameScene::_houseIndex, house);
    }
    struct Held {
        size_t textures, frames;
        bool operator==(const Held&) const = default;
    };
    static Held held() { return {TextureCache::getInstance()->size(), SpriteFrameCache::getInstance()->size()}; }
};

// Every visit builds its room anew: what a room showed goes with it when the next room stands,
// so the street holds as much after a round of visits as after the first one, and a room's own
// pictures are decoded again on the next visit.
TEST_F(RoomMemoryTest, VisitsDoNotGrowTheCaches) {
    TextureCache::getInstance()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::Director::getInstance()->replaceScene(GameScene::createScene(HOUSE_SELECT, false));
    ticks(1);
    ASSERT_TRUE(GameScene::gameScene);
    const Held street = held();
    const std::vector<int> rooms = {HOUSE_MAKEUP, HOUSE_DRESSUP, HOUSE_NAIL, HOUSE_CARD, HOUSE_EGG, HOUSE_SHOW};
    std::vector<Held> afterRound;
    for (int round = 0; round < 2; ++round) {
        for (int room : rooms) {
            go(room);
            go(HOUSE_SELECT);
        }
        afterRound.push_back(held());
    }
    EXPECT_EQ(afterRound[0], afterRound[1]);
    // The makeup room's background is not kept on the street, and comes back with the room.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("bg_makeup.png"), nullptr);
    go(HOUSE_MAKEUP);
    EXPECT_TRUE(TextureCache::getInstance()->getTextureForKey("bg_makeup.png"));
    // Back on the street it holds what it held at first, and the loading picture that was still
    // up when the street was built.
    go(HOUSE_SELECT);
    EXPECT_LE(held().textures, street.textures + 1);
    EXPECT_LE(afterRound[0].textures, street.textures + 1);
}

}  // namespace
