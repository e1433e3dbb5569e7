#pragma once
#include <functional>
#include <string>

class GameScene;

// The runner's way into any room: through the room host's own loading with no delay, making a
// room host first when the game is still before one (logo, title). `tick` advances one frame;
// the switch ticks until the new room is built. Returns why it could not, or "".
class RoomSwitch {
public:
    static std::string open(int house, const std::function<void()>& tick);
    // The room host on stage, or null (logo, title, a host that is not running).
    static GameScene* liveHost();
};
