// The game's settings file.
#include "game/state/GameData.h"
#include "tests/fuzz/FuzzSupport.h"

// One GameData instance takes every input, so state can carry between runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameData::getInstance()->applySettings(fuzz::text(data, size));
    return 0;
}
