#pragma once
// A room host on stage with a renderer (captures draw, files are written) and the host's
// picture path answered, for the screenshot overlay and the photo album.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameTestSupport.h"
#include "game/TouchTestSupport.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuLayer.h"

namespace phototest {

class PhotoTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gametest::useAssetPack();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = engine::SdlRenderer::createHidden(768, 1024);
        ASSERT_TRUE(renderer);
        engine::Director::getInstance()->setRenderer(renderer.get());
        dir = std::filesystem::temp_directory_path() / ("vexorine-photo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        host->setAnswer("helper", "getSDPictures", (dir / "picture.png").string());
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        std::filesystem::remove_all(dir);
    }
    // Opens a room through the room host, as the room selection does.
    GameScene* openRoom(int house) {
        engine::Director::getInstance()->replaceScene(GameScene::createScene(house, false));
        ticks(1);
        seconds(1.1f);
        return GameScene::gameScene;
    }
    size_t filesWritten() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    void tap(const engine::Vec2& p) { finger.tap(p); }
    void tapNode(engine::Node* node) { tap(gametest::centreOf(node)); }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::filesystem::path dir;
    gametest::Finger finger;
};

}  // namespace phototest
