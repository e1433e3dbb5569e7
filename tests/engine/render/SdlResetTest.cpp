#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/image/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// The texture over the whole current target, upright.
void fill(Renderer& r, Texture* t, Size size) {
    const Color4B white(255, 255, 255, 255);
    const Vertex corners[4] = {{{0, 0}, white, {0, 1}},
                               {{size.width, 0}, white, {1, 1}},
                               {{0, size.height}, white, {0, 0}},
                               {{size.width, size.height}, white, {1, 0}}};
    r.drawQuad(t, corners, BlendMode::Normal);
}

}  // namespace

class SdlResetTest : public RenderFixture {};

// SDL's reset events, as a driver sends them when it loses the device or the render targets:
// what was lost is made again on its next use (a picture from its file, a kept copy's pixels),
// what was not is kept, and the frame is the one before.
TEST_F(SdlResetTest, ResetEventsMakeWhatWasLostAgain) {
    // A name of this process alone: another build's run of the test may be at it too.
    const auto file = std::filesystem::temp_directory_path() / ("vexorine-sdl-reset-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(quadrants(12, 10)->savePNG(file.string()));
    auto fromFile = Texture::create(Image::createFromFile(file.string()).get());
    fromFile->setReloadsFromFile(true);
    auto kept = Texture::create(quadrants(6, 6).get());
    auto target = Texture::createRenderTarget(16, 16);
    auto draw = [&] {
        renderer_->captureNextFrame();
        renderer_->beginFrame(kBlack);
        renderer_->beginTarget(target.get());
        renderer_->clearTarget(kClear);
        fill(*renderer_, kept.get(), {16, 16});
        renderer_->endTarget();
        fill(*renderer_, fromFile.get(), {32, 64});
        const Vertex right[4] = {{{32, 0}, kWhite, {0, 0}}, {{64, 0}, kWhite, {1, 0}},
                                 {{32, 64}, kWhite, {0, 1}}, {{64, 64}, kWhite, {1, 1}}};
        renderer_->drawQuad(target.get(), right, BlendMode::Normal);
        renderer_->endFrame();
        return renderer_->takeCapturedFrame();
    };
    auto before = draw();
    ASSERT_TRUE(before);
    EXPECT_FALSE(fromFile->hasCpuPixels());

    struct Row {
        Uint32 event;
        int made;  // textures made again
    };
    for (const Row& row : {Row{SDL_RENDER_TARGETS_RESET, 1}, Row{SDL_RENDER_DEVICE_RESET, 3}}) {
        SCOPED_TRACE(row.event == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        const int made = renderer_->texturesMade();
        SDL_Event e{};
        e.type = row.event;
        SDL_PushEvent(&e);
        auto after = draw();
        EXPECT_EQ(renderer_->texturesMade(), made + row.made);
        ASSERT_EQ(after->dataLength(), before->dataLength());
        EXPECT_EQ(std::memcmp(after->data(), before->data(), before->dataLength()), 0);
    }
    SDL_FlushEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET);
    EXPECT_TRUE(warnings_.empty());
    std::filesystem::remove(file);
}
