#pragma once
// Shared fixture for game tests: a fresh director with a running scene, the recording host
// bridge, the null audio backend, a fresh game state and the game's statics back at their
// launch values. Ticked at 1/60 s.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/scene/RenderTarget.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "game/app/ADManager.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/state/GameData.h"
#include "game/app/HostBridge.h"
#include "hosts/headless/RecordingHostBridge.h"

namespace gametest {

constexpr float kDt = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrintEnabled(false);
        engine::Director::getInstance()->reset();
        setWindow(768, 1024);
        engine::Random::seed(1);
        auto audioEngine = std::make_unique<engine::NullAudioEngine>();
        audio = audioEngine.get();
        engine::AudioEngine::set(std::move(audioEngine));
        host = std::make_unique<RecordingHostBridge>();
        HostBridge::set(host.get());
        GameData::refreshInstance();
        GameScene::gameScene = nullptr;
        GameScene::_houseIndex = 0;
        GameScene::isrefresh = true;
        GameScene::isNewPic = false;
        GameScene::menuOffY = 0;
        releaseEggs();
        GameOther::isMenuTouch = true;
        GameOther::starVector.clear();
        GameOther::arrowSprite = nullptr;
        GameOther::isLightCircleShow = false;
        StartScene::isSound = true;
        ADManager::rewardCount = 0;
        ADManager::_isRewardCacheDone = false;
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    // The list holds one reference to each egg; a fresh start, and the end, let them go.
    static void releaseEggs() {
        for (engine::RenderTarget* egg : GameScene::eggVector)
            if (egg) egg->release();
        GameScene::eggVector.clear();
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        releaseEggs();
        HostBridge::set(nullptr);
        if (!assetDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(assetDir, ec);
            engine::FileSystem::setAssetRoot(previousRoot);
        }
    }

    static void setWindow(float w, float h) { engine::Director::getInstance()->setWinSize({w, h}); }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->tick(kDt);
    }
    void seconds(float s) { ticks(static_cast<int>(s * 60 + 0.5f)); }

    // Host methods called so far, in order.
    std::vector<std::string> hostMethods() const {
        std::vector<std::string> out;
        for (const auto& c : host->calls()) out.push_back(c.method);
        return out;
    }
    // Calls of the null audio backend of one kind (and file, when given).
    size_t audioCount(const std::string& op, const std::string& file = {}) const {
        size_t n = 0;
        for (const auto& c : audio->calls()) n += c.op == op && (file.empty() || c.file == file);
        return n;
    }

    // A private asset root for files the test writes itself.
    void writeAsset(const std::string& name, const std::string& content) {
        if (assetDir.empty()) {
            previousRoot = engine::FileSystem::assetRoot();
            static int serial = 0;
            assetDir = std::filesystem::temp_directory_path() /
                       ("vexorine-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
            std::filesystem::create_directories(assetDir);
            engine::FileSystem::setAssetRoot(assetDir.string());
        }
        std::ofstream(assetDir / name) << content;
    }

    engine::RefPtr<engine::Scene> scene;
    engine::NullAudioEngine* audio = nullptr;
    std::unique_ptr<RecordingHostBridge> host;
    std::filesystem::path assetDir;
    std::string previousRoot;
};

// The frame as the player sees it (needs a renderer), top row first.
inline engine::RefPtr<engine::Image> screenPicture() {
    engine::RefPtr<engine::RenderTarget> target = engine::RenderTarget::create(768, 1024);
    target->beginWithClear(0, 0, 0, 1);
    target->visitNode(engine::Director::getInstance()->getRunningScene());
    target->end();
    return target->newImage();
}

// The pack the build generates, for tests that build whole rooms.
inline void useAssetPack() { engine::FileSystem::setAssetRoot(VEXORINE_ASSET_DIR); }

// A whole room on the generated pack; drawForReal() installs a hidden renderer for the tests
// whose captures must really draw.
class PackRoomTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useAssetPack();
    }
    void TearDown() override {
        GameTest::TearDown();
        if (renderer) engine::Director::getInstance()->setRenderer(nullptr);
    }
    // Render targets draw only with a renderer; captures need one.
    void drawForReal() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = engine::SdlRenderer::createHidden(768, 1024);
        ASSERT_TRUE(renderer);
        engine::Director::getInstance()->setRenderer(renderer.get());
    }
    // The GPU context lost, as a phone loses it: a new renderer, on which every GPU object is
    // made anew.
    void loseContext() {
        renderer.reset();
        drawForReal();
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

}  // namespace gametest
