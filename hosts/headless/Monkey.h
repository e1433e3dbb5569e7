#pragma once
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hosts/headless/ScriptCommand.h"

class ScriptRunner;
class WarningCollector;

// vexorine-headless --monkey N: N random events played as a careless child would, aimed at what
// is on screen (a touch lands inside a visible node), with host reports and room switches among
// them; then the end check: home, the start button, a building opens its room. Seeded, so a
// failing run is played again exactly by the same seed.
class Monkey {
public:
    // The monkey's host draws every 30th tick (2 frames a second): drawing is most of the time
    // a software renderer takes, and the game's work is in the ticks.
    static constexpr int kTicksPerDraw = 30;

    Monkey(ScriptRunner& runner, const WarningCollector& warnings, long seed);

    // 0 when every event played and the end check passed; 1 otherwise, with the seed, the event
    // number and why on err.
    int run(int events, std::ostream& err);

    // The commands of one event (a hold and its release, a few quick taps, ...), chosen with the
    // monkey's own generator from the nodes on screen.
    std::vector<ScriptCommand> nextEvent();

    // The event being played (1-based; 0 before the first, events + 1 during the end check).
    static int currentEvent();

private:
    std::string play(const std::vector<ScriptCommand>& commands);
    std::string endCheck();
    engine::Vec2 somewhereOnScreen();
    engine::Vec2 insideAVisibleNode();
    float uniform(float lo, float hi);
    int pick(int lo, int hi);

    ScriptRunner& runner_;
    const WarningCollector& warnings_;
    long seed_;
    std::mt19937 random_;
    bool inBackground_ = false;
};
