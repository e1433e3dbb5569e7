#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "hosts/headless/RecordingHostBridge.h"
#include "hosts/headless/PictureSequence.h"
#include "hosts/headless/RunnerHost.h"
#include "hosts/headless/RunnerOptions.h"
#include "hosts/headless/WarningCollector.h"

class EglContext;
class SoundLog;

namespace engine {
class Gles2Renderer;
class Renderer;
class SdlRenderer;
}  // namespace engine

// The game without a window: offscreen renderer (SDL's, or the GLES 2 backend on an EGL context
// of its own, as a GL view makes), null audio, the recording bridge, the clock
// driven by the script. Only one lives at a time (it installs the engine's globals).
class HeadlessHost : public RunnerHost {
public:
    explicit HeadlessHost(const RunnerOptions& options);
    ~HeadlessHost() override;

    // Installs everything and launches the game. Returns why it could not, or "".
    std::string start();

    void tick() override;
    std::string shot(const std::string& path) override;
    std::string dump(const std::string& path) override;
    void hostReward(bool done, int count) override;
    void hostBanner() override;
    std::string room(int house) override;
    void background() override;
    void foreground() override;
    std::string contextLoss(bool save) override;

    const std::filesystem::path& outDir() const { return outDir_; }
    RecordingHostBridge& bridge() { return bridge_; }
    const WarningCollector& warnings() const { return warnings_; }
    // Draws only every n-th tick (1: every tick, as a script needs). A shot always draws.
    void setTicksPerDraw(int n) { ticksPerDraw_ = n < 1 ? 1 : n; }

private:
    RunnerOptions options_;
    std::filesystem::path outDir_;
    WarningCollector warnings_;
    RecordingHostBridge bridge_;
    std::unique_ptr<PictureSequence> pictures_;
    std::unique_ptr<SoundLog> sounds_;
    // Makes the renderer the options ask for; false when there is none.
    bool makeRenderer();
    std::unique_ptr<engine::SdlRenderer> sdl_;
    std::unique_ptr<EglContext> egl_;
    std::unique_ptr<engine::Gles2Renderer> gles2_;
    engine::Renderer* renderer_ = nullptr;
    int ticksPerDraw_ = 1;
    int ticksSinceDraw_ = 0;
};
