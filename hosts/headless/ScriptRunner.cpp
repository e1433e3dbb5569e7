/*
 * Plays parsed commands one by one against the running scene. Touches and keys go to the
 * Director's event dispatcher, while pictures, dumps, rooms and application events go to the
 * RunnerHost. Time passes through ticks(), which asks the host for one frame after another and
 * stops early on a stop signal. Script coordinates are converted by toWindow(); node centres are
 * used as they are. play() answers "" or a reason, and run() turns the first reason or signal into
 * an exit status.
 */
#include "hosts/headless/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/base/IntClamp.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/NodeFinder.h"
#include "hosts/headless/RunnerHost.h"
#include "hosts/headless/ScriptParser.h"
#include "hosts/headless/StopSignal.h"

namespace {

using Op = ScriptCommand::Op;
// One finger for the whole script, so a "down" on one line and an "up" on a later one belong to
// the same touch.
constexpr int kFinger = 0;

engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// Rounds to the nearest tick: at 60 ticks a second 0.01 s (0.6) becomes one tick and 0.005 s (0.3)
// none.
int ScriptRunner::ticksFor(double seconds) {
    // The parser refuses longer durations; the clamp keeps any other caller defined.
    return seconds <= 0 ? 0 : engine::clampToInt(std::round(seconds * kTicksPerSecond), 0, INT_MAX);
}

engine::Vec2 ScriptRunner::designToWindow(engine::Vec2 design, engine::Size window) {
    // The smaller ratio fits the whole 768x1024 design in the window, centred. In a 1000x1024
    // window the scale is 1, so design x 0 lands at 500 - 384 = 116, leaving equal margins left
    // and right.
    const float scale = std::min(window.width / 768.0f, window.height / 1024.0f);
    // Finite script numbers stay finite (3e38 scaled by 2 would be infinity), as window points are.
    static constexpr float kFarthest = std::numeric_limits<float>::max();
    auto finite = [](float v) { return std::clamp(v, -kFarthest, kFarthest); };
    return {finite(window.width / 2 + (design.x - 384) * scale),
            finite(window.height / 2 + (design.y - 512) * scale)};
}

engine::Vec2 ScriptRunner::toWindow(engine::Vec2 p) const {
    return designPoints_ ? designToWindow(p, engine::Director::getInstance()->getWinSize()) : p;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands, std::ostream& err) {
    for (const ScriptCommand& cmd : commands) {
        std::string why = play(cmd);
        // Asked before `why`, because a signal cuts ticks() short and the command may then look
        // finished, or fail, only for that reason. The signal's exit status wins over 1.
        if (const int signal = StopSignal::received()) {
            err << "line " << cmd.line << ": stopped by signal " << signal << '\n';
            return StopSignal::exitStatus(signal);
        }
        if (!why.empty()) {
            err << "line " << cmd.line << ": " << why << '\n';
            return 1;
        }
    }
    return 0;
}

void ScriptRunner::ticks(int n) {
    // Checked before every tick, so a long wait ends within a frame of the signal.
    for (int i = 0; i < n && !StopSignal::received(); ++i) host_.tick();
}

void ScriptRunner::tap(engine::Vec2 p) {
    input()->touchBegan(kFinger, p);
    // The press lasts one frame before the release, and the tick after the release lets the game
    // act on it before the next command.
    ticks(1);
    input()->touchEnded(kFinger, p);
    ticks(1);
}

// Leaves the finger down; the script lets go with a later "up" or "cancel". With 0 seconds no tick
// is played.
void ScriptRunner::hold(engine::Vec2 p, double seconds) {
    input()->touchBegan(kFinger, p);
    ticks(ticksFor(seconds));
}

void ScriptRunner::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    input()->touchBegan(kFinger, from);
    ticks(1);
    const int n = ticksFor(seconds);
    for (int i = 1; i <= n; ++i) {
        // Runs from 1/n to exactly 1, so the last move reaches the end point. For 0.1 s at 60
        // ticks a second n is 6, and a drag from x 100 to 200 is at 150 on the third move. With n
        // = 0 there are no moves and the release alone happens at `to`.
        const float f = static_cast<float>(i) / static_cast<float>(n);
        input()->touchMoved(kFinger, from + (to - from) * f);
        ticks(1);
    }
    input()->touchEnded(kFinger, to);
    ticks(1);
}

std::string ScriptRunner::nodeCentre(const std::string& name, int k, engine::Vec2& centre) const {
    // Looked up when the command plays, so a node that earlier ticks have moved is found where it
    // is now.
    engine::Node* node = NodeFinder::find(engine::Director::getInstance()->getRunningScene(), name, k);
    if (!node) {
        return "no visible node named '" + ScriptParser::excerpt(name) + "'" +
               (k > 1 ? " (number " + std::to_string(k) + ")" : "") +
               " and none showing that image";
    }
    const engine::Rect box = node->getWorldBoundingBox();
    centre = {box.midX(), box.midY()};
    return {};
}

std::string ScriptRunner::outputPath(const std::string& file, std::filesystem::path& path) const {
    path = std::filesystem::path(file);
    if (path.is_relative()) path = outDir_ / path;
    std::error_code ec;
    // Makes the missing folders first. A name ending in a slash, such as "pics/", therefore gets
    // its folder made and is then refused below as a folder.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return "cannot make folder " + path.parent_path().string() + ": " + ec.message();
    if (std::filesystem::is_directory(path, ec)) return path.string() + " is a folder";
    return {};
}

std::string ScriptRunner::play(const ScriptCommand& cmd) {
    const auto& n = cmd.numbers;
    // Reads two entries unchecked and relies on the counts the parser enforced; commands built
    // elsewhere must fill `numbers` the same way.
    auto at = [&](size_t i) { return toWindow(engine::Vec2(n[i], n[i + 1])); };
    engine::Vec2 centre;
    std::filesystem::path path;
    // One touch event of the finger, then one tick.
    auto touchThenTick = [this](void (engine::EventDispatcher::*event)(int, const engine::Vec2&), engine::Vec2 p) {
        (input()->*event)(kFinger, p);
        ticks(1);
        return std::string();
    };
    switch (cmd.op) {
    case Op::Wait:
        ticks(ticksFor(n[0]));
        return {};
    case Op::Down:
        return touchThenTick(&engine::EventDispatcher::touchBegan, at(0));
    case Op::Move:
        return touchThenTick(&engine::EventDispatcher::touchMoved, at(0));
    case Op::Up:
        return touchThenTick(&engine::EventDispatcher::touchEnded, at(0));
    case Op::Cancel:
        return touchThenTick(&engine::EventDispatcher::touchCancelled, at(0));
    case Op::Tap:
        tap(at(0));
        return {};
    case Op::Hold:
        hold(at(0), n[2]);
        return {};
    case Op::Drag:
        drag(at(0), at(2), n[4]);
        return {};
    case Op::TapNode:
        if (auto why = nodeCentre(cmd.text, cmd.index, centre); !why.empty()) return why;
        tap(centre);
        return {};
    case Op::HoldNode:
        if (auto why = nodeCentre(cmd.text, 1, centre); !why.empty()) return why;
        hold(centre, n[0]);
        return {};
    case Op::DragNode:
        if (auto why = nodeCentre(cmd.text, 1, centre); !why.empty()) return why;
        // Only the end point goes through the points setting; the start is already in window
        // points, and converting it again would shift it.
        drag(centre, at(0), n[2]);
        return {};
    case Op::KeyBack:
        input()->keyReleased(engine::KeyListener::kKeyBack);
        ticks(1);
        return {};
    case Op::HostReward:
        host_.hostReward(cmd.flag, cmd.index);
        return {};
    case Op::HostBanner:
        host_.hostBanner();
        return {};
    case Op::Shot:
        if (auto why = outputPath(cmd.text, path); !why.empty()) return why;
        return host_.shot(path.string());
    case Op::Dump:
        if (auto why = outputPath(cmd.text, path); !why.empty()) return why;
        return host_.dump(path.string());
    case Op::Echo:
        // endl flushes, so the text is out before the next command starts.
        out_ << cmd.text << std::endl;
        return {};
    case Op::Room:
        return host_.room(cmd.index);
    case Op::Points:
        // Stays in force for the commands that follow, until another "points" changes it.
        designPoints_ = cmd.flag;
        return {};
    case Op::Background:
        host_.background();
        ticks(1);
        return {};
    case Op::Foreground:
        host_.foreground();
        ticks(1);
        return {};
    case Op::ContextLoss:
        // No tick: the frame after is the frame before.
        return host_.contextLoss(cmd.flag);
    }
    // Each Op returns from its own case above. With no default, a compiler that checks enum
    // switches can point out a new Op that lacks one.
    return "unknown command";
}
