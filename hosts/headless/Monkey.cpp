/*
 * Plays seeded random input through a ScriptRunner and stops at the first failed command, new
 * warning or stop signal. For each event, nextEvent() builds a short command list, play() carries
 * it out, and run() then looks at the signal and the warnings. One extra round after the last
 * event runs endCheck(), which walks from the start scene into a room. The seed and event number
 * are also kept outside the object, where the crash handlers can read them.
 */
#include "hosts/headless/Monkey.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/state/HouseType.h"
#include "hosts/headless/NodeFinder.h"
#include "hosts/headless/RoomSwitch.h"
#include "hosts/headless/ScriptRunner.h"
#include "hosts/headless/StopSignal.h"
#include "hosts/headless/WarningCollector.h"

// Weak, so the program links without a sanitizer runtime; the address is then null and must be
// tested before a call.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using Op = ScriptCommand::Op;

// Kept at file level because a signal handler is given no Monkey object. Volatile makes run()
// really store each new value before it plays the event.
volatile long runningSeed = 0;
volatile int runningEvent = 0;

// A crash says which seed and event to play again; only async-signal-safe calls here.
void writeNumber(long value) {
    // Digits come out lowest first and are printed backwards: 305 is stored as 5, 0, 3. A 64-bit
    // value has at most 20 digits, so the sign still fits.
    char digits[24];
    int n = 0;
    unsigned long v = value < 0 ? static_cast<unsigned long>(-value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 20);
    if (value < 0) digits[n++] = '-';
    while (n > 0) {
        const char c = digits[--n];
        (void)!::write(2, &c, 1);
    }
}

void reportCrash() {
    const char* a = "\nmonkey: crashed at seed ";
    (void)!::write(2, a, std::strlen(a));
    writeNumber(runningSeed);
    const char* b = ", event ";
    (void)!::write(2, b, std::strlen(b));
    writeNumber(runningEvent);
    (void)!::write(2, "\n", 1);
}

extern "C" void onFatalSignal(int signal) {
    reportCrash();
    // With the default action back in place, the raised signal ends the process in the usual way,
    // and its parent sees the real cause instead of a normal exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installCrashReport() {
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(reportCrash);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction old {};
        // With no new action given, this only reads the handler now in place.
        sigaction(signal, nullptr, &old);
        // A sanitizer's own handler reports better than ours and calls the death callback.
        if (old.sa_handler != SIG_DFL) continue;
        std::signal(signal, onFatalSignal);
    }
}

ScriptCommand command(Op op, std::vector<float> numbers = {}) {
    ScriptCommand c;
    c.op = op;
    c.numbers = std::move(numbers);
    return c;
}

// Can be null. NodeFinder then finds nothing, and endCheck() tests for it.
engine::Scene* stage() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

Monkey::Monkey(ScriptRunner& runner, const WarningCollector& warnings, long seed)
    : runner_(runner), warnings_(warnings), seed_(seed), random_(static_cast<std::mt19937::result_type>(seed)) {}

int Monkey::currentEvent() { return runningEvent; }

float Monkey::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

// Both ends are included: pick(0, 1) is a coin toss, and an index needs size - 1 as its upper end.
int Monkey::pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

engine::Vec2 Monkey::somewhereOnScreen() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Braces evaluate left to right, so x is drawn before y. Arguments of an ordinary function
    // call have no fixed order, which could change what a seed plays.
    return {uniform(0, win.width), uniform(0, win.height)};
}

// Picks among nodes, not by area, so a small button is as likely a target as a full-screen
// background. The point may still be covered by a node drawn later.
engine::Vec2 Monkey::insideAVisibleNode() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    std::vector<engine::Rect> boxes;
    for (engine::Node* n : NodeFinder::visibleInDrawingOrder(stage())) {
        const engine::Rect box = n->getWorldBoundingBox();
        // Boxes are clipped to the window so that the point can be touched: a node reaching from x
        // = -50 to 100 offers 0 to 100. One with no area left inside is dropped.
        const float x0 = std::max(box.minX(), 0.0f), x1 = std::min(box.maxX(), win.width);
        const float y0 = std::max(box.minY(), 0.0f), y1 = std::min(box.maxY(), win.height);
        if (x1 > x0 && y1 > y0) boxes.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
    if (boxes.empty()) return somewhereOnScreen();
    const engine::Rect& b = boxes[static_cast<size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
    return {uniform(b.minX(), b.maxX()), uniform(b.minY(), b.maxY())};
}

// A single roll picks the kind of event, and each threshold is the upper end of its band: 30%
// taps, 12% holds, 20% drags, 8% quick taps, 5% cancelled touches, 4% back key, 3% rewards, 2%
// banners, 4% rooms, 1% background, 11% waiting. Adding, removing or reordering a random draw
// changes what existing seeds play.
std::vector<ScriptCommand> Monkey::nextEvent() {
    // Back from the background first: a child's tablet does not stay asleep for long.
    if (inBackground_) {
        inBackground_ = false;
        return {command(Op::Wait, {uniform(0, 1)}), command(Op::Foreground)};
    }
    // Drawn before the roll, so even events without a touch use up these random numbers.
    const engine::Vec2 at = insideAVisibleNode();
    const int roll = pick(1, 100);
    if (roll <= 30) return {command(Op::Tap, {at.x, at.y}), command(Op::Wait, {uniform(0, 0.6f)})};
    if (roll <= 42) {
        return {command(Op::Hold, {at.x, at.y, uniform(0.05f, 1.2f)}), command(Op::Up, {at.x, at.y})};
    }
    if (roll <= 62) {
        const engine::Vec2 to = pick(0, 1) ? insideAVisibleNode() : somewhereOnScreen();
        std::vector<ScriptCommand> drag;
        // Half the drags wait on the tool first, as a tool is lifted out of a tray.
        if (pick(0, 1)) {
            drag.push_back(command(Op::Hold, {at.x, at.y, uniform(0.2f, 0.5f)}));
            const int steps = pick(2, 30);
            // Starts at 1 because the hold is already at the starting point. With 4 steps f is
            // 0.25, 0.5, 0.75 and 1, so the last move reaches the target before the release.
            for (int i = 1; i <= steps; ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(steps);
                drag.push_back(command(Op::Move, {at.x + (to.x - at.x) * f, at.y + (to.y - at.y) * f}));
            }
            drag.push_back(command(Op::Up, {to.x, to.y}));
        } else {
            drag.push_back(command(Op::Drag, {at.x, at.y, to.x, to.y, uniform(0, 1)}));
        }
        return drag;
    }
    if (roll <= 70) {
        // Quick taps on one place, one or two frames apart.
        std::vector<ScriptCommand> taps;
        for (int i = pick(2, 5); i > 0; --i) {
            taps.push_back(command(Op::Down, {at.x, at.y}));
            taps.push_back(command(Op::Up, {at.x, at.y}));
        }
        return taps;
    }
    if (roll <= 75) {
        const engine::Vec2 to = somewhereOnScreen();
        return {command(Op::Down, {at.x, at.y}), command(Op::Move, {(at.x + to.x) / 2, (at.y + to.y) / 2}),
                command(Op::Cancel, {to.x, to.y})};
    }
    if (roll <= 79) return {command(Op::KeyBack)};
    if (roll <= 82) {
        ScriptCommand reward = command(Op::HostReward);
        reward.flag = pick(0, 1) == 1;
        reward.index = pick(0, 3);
        return {reward};
    }
    if (roll <= 84) return {command(Op::HostBanner)};
    if (roll <= 88) {
        ScriptCommand room = command(Op::Room);
        room.index = pick(HOUSE_CARD, HOUSE_NAIL);
        return {room, command(Op::Wait, {uniform(0, 1)})};
    }
    if (roll <= 89) {
        // Makes the next call return to the foreground before anything else is played. If this was
        // the last event, endCheck() does it.
        inBackground_ = true;
        return {command(Op::Background)};
    }
    return {command(Op::Wait, {uniform(0, 1.5f)})};
}

// Stops at the first command that fails; the rest of the event, such as a release, is not played.
std::string Monkey::play(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands)
        if (std::string why = runner_.play(c); !why.empty()) return why;
    return {};
}

// Each stage starts from the scene the previous one left, so the first failure ends the check.
std::string Monkey::endCheck() {
    // Whatever the finger was doing ends; the game is in front.
    if (std::string why = play({command(Op::Cancel, {0, 0}), command(Op::Foreground)}); !why.empty()) return why;

    // Home, as the menu's home button goes there.
    engine::Director::getInstance()->replaceScene(StartScene::createScene(true));
    if (std::string why = play({command(Op::Wait, {3})}); !why.empty()) return why;
    if (!stage() || stage()->getChildren().empty() || !dynamic_cast<StartScene*>(stage()->getChildren()[0].get()))
        return "home: the start scene is not on stage";

    // The start button, where the title shows it, leads to the street.
    ScriptCommand design = command(Op::Points), window = command(Op::Points);
    design.flag = true;
    // The two Points commands bracket the tap, so that later commands do not run under the setting
    // it needed.
    const std::string why = play({design, command(Op::Tap, {376, 378}), window, command(Op::Wait, {1})});
    if (!why.empty()) return why;
    if (!RoomSwitch::liveHost() || GameScene::_houseIndex != HOUSE_SELECT) return "start: the street did not open";

    // A new picture opens the photo book by itself; the player closes it to reach the street.
    if (std::string why = play({command(Op::Wait, {3})}); !why.empty()) return why;
    // The book need not be open, so not finding its close button is no failure.
    if (NodeFinder::find(stage(), "exitxiangce")) {
        ScriptCommand close = command(Op::TapNode);
        close.text = "exitxiangce";
        if (std::string why = play({close, command(Op::Wait, {1.5f})}); !why.empty()) return "the photo book: " + why;
    }

    // A building opens its room.
    ScriptCommand building = command(Op::TapNode);
    building.text = "guanka2";
    if (std::string why = play({building, command(Op::Wait, {2})}); !why.empty())
        return "the street: " + why;
    GameScene* host = RoomSwitch::liveHost();
    if (!host || GameScene::_houseIndex != HOUSE_EGG || !host->getChildByTag(GameScene::kTagMediator))
        return "the street: the egg building did not open its room";
    return {};
}

int Monkey::run(int events, std::ostream& err) {
    runningSeed = seed_;
    // Installed after the seed is stored, so a crash report from here on carries the right one.
    installCrashReport();
    size_t warned = 0;
    auto fail = [&](int event, const std::string& why) {
        err << "monkey: seed " << seed_ << ", event " << event << ": " << why << '\n';
        // The state it ended in, for whoever plays the seed again.
        ScriptCommand dump = command(Op::Dump);
        dump.text = "monkey-" + std::to_string(seed_) + ".json";
        // A failed dump is passed over quietly, leaving the first failure as the one reported.
        if (runner_.play(dump).empty()) err << "monkey: the state is in " << dump.text << '\n';
        return 1;
    };
    // Event 0 is the launch: its warnings count like any other.
    if (const auto launched = warnings_.warnings(); !launched.empty()) return fail(0, "warning: " + launched[0]);
    // With 10 events, round 11 is the end check.
    for (int event = 1; event <= events + 1; ++event) {
        runningEvent = event;
        const bool last = event == events + 1;
        std::string why = last ? endCheck() : play(nextEvent());
        // Tested before the command's own result, so an interrupted run is reported as stopped
        // even when a command failed too.
        if (const int signal = StopSignal::received()) {
            err << "monkey: seed " << seed_ << ", event " << event << ": stopped by signal " << signal << '\n';
            return StopSignal::exitStatus(signal);
        }
        if (!why.empty()) return fail(event, (last ? "end check: " : "") + why);
        const auto warnings = warnings_.warnings();
        // The list is compared with its size after the previous event, so the one reported is the
        // first that this event added.
        if (warnings.size() > warned) return fail(event, "warning: " + warnings[warned]);
        warned = warnings.size();
    }
    return 0;
}
