#include "hosts/headless/RoomSwitch.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/scenes/GameScene.h"
#include "game/state/HouseType.h"

namespace {

// Far more than a loading takes (one frame and 0.2 s); a room that has not opened by then never will.
constexpr int kMaxTicks = 600;
// Switches tried when the game's own switch lands over the one asked for.
constexpr int kAttempts = 3;

}  // namespace

GameScene* RoomSwitch::liveHost() {
    GameScene* host = GameScene::gameScene;
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!host || !running) return nullptr;
    for (const engine::Node* n = host; n; n = n->getParent())
        if (n == running) return host;
    return nullptr;
}

std::string RoomSwitch::open(int house, const std::function<void()>& tick) {
    if (house < HOUSE_CARD || house > HOUSE_NAIL) return "no room " + std::to_string(house);
    engine::Director* director = engine::Director::getInstance();
    if (!director->isAnimating()) return "cannot open a room while the game is in the background";
    GameScene* host = liveHost();
    if (!host) {
        // As the start button does: a room host with the room selection in a scene of its own.
        director->replaceScene(GameScene::createScene(HOUSE_SELECT, false));
        tick();
        host = liveHost();
        if (!host) return "no room host to open room " + std::to_string(house) + " in";
    }
    // The game may have a switch of its own under way or due (the album going back to the street
    // after its picture): let a loading finish, and when the game's own switch lands over ours,
    // switch again.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        for (int i = 0; i < kMaxTicks && host->isLoading(); ++i) tick();
        GameScene::setLoading(host, house, 0);
        for (int i = 0; i < kMaxTicks && host->isLoading(); ++i) tick();
        if (host->isLoading() || liveHost() != host) break;
        if (GameScene::_houseIndex == house) return {};
    }
    return "room " + std::to_string(house) + " did not open";
}
