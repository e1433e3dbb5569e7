#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hosts/headless/ScriptCommand.h"

class RunnerHost;

// Plays parsed commands: touches and keys into the engine, time through the host's ticks, shots
// and dumps through the host. Relative output paths land in the output folder.
class ScriptRunner {
public:
    static constexpr double kTicksPerSecond = 60;

    ScriptRunner(RunnerHost& host, std::filesystem::path outDir, std::ostream& out)
        : host_(host), outDir_(std::move(outDir)), out_(out) {}

    // 0 when every command ran; 1 when one could not be carried out ("line N: why" on err).
    int run(const std::vector<ScriptCommand>& commands, std::ostream& err);

    // Whole ticks for S seconds.
    static int ticksFor(double seconds);
    // A point of the 768 x 1024 design space in a window of this size: uniform scale
    // min(W / 768, H / 1024) about the window centre.
    static engine::Vec2 designToWindow(engine::Vec2 design, engine::Size window);

    // Plays one command; returns why it could not be carried out, or "".
    std::string play(const ScriptCommand& cmd);

private:
    std::string nodeCentre(const std::string& name, int k, engine::Vec2& centre) const;
    std::string outputPath(const std::string& file, std::filesystem::path& path) const;
    void ticks(int n);
    void tap(engine::Vec2 p);
    void hold(engine::Vec2 p, double seconds);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // A script coordinate in window points (design points are mapped as the room layouts are).
    engine::Vec2 toWindow(engine::Vec2 p) const;

    RunnerHost& host_;
    std::filesystem::path outDir_;
    std::ostream& out_;
    bool designPoints_ = false;
};
