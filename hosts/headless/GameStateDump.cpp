#include "hosts/headless/GameStateDump.h"

nlohmann::json GameStateDump::state() { return nlohmann::json::object(); }

nlohmann::json GameStateDump::house() { return nullptr; }
