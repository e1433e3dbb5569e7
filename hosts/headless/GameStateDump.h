#pragma once
#include <nlohmann/json.hpp>

// The game's side of the dump: GameData and the shared statics ("state"), and the room host's
// house index ("house"). The runner sees the game only through this file, which reads the game's
// own headers; without the game (engine-only builds) state is {} and house null.
class GameStateDump {
public:
    static nlohmann::json state();
    static nlohmann::json house();
};
