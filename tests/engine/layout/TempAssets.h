#pragma once
// Asset files written by a test into a fresh folder that becomes the asset root, and the
// warnings the engine logs meanwhile. Used by the loader tests of several engine folders.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace enginetest {

class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("vexorine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        oldRoot_ = engine::FileSystem::assetRoot();
        engine::FileSystem::setAssetRoot(dir_.string());
        engine::Log::setPrintEnabled(false);
        listener_ = engine::Log::addListener([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warning) warnings.push_back(line);
        });
    }
    ~TempAssets() {
        engine::Log::removeListener(listener_);
        engine::Log::setPrintEnabled(true);
        engine::FileSystem::setAssetRoot(oldRoot_);
        // Caches keyed by name must not hand a later test this test's files.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // An opaque w x h PNG of one colour.
    void writePng(const std::string& name, int w, int h, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) const {
        auto img = engine::Image::create(w, h);
        for (int i = 0; i < w * h; ++i) {
            uint8_t* p = img->data() + i * 4;
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
        img->savePNG((dir_ / name).string());
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Warnings that start with `prefix`.
    size_t countWarnings(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& w : warnings) n += w.rfind(prefix, 0) == 0;
        return n;
    }

    std::vector<std::string> warnings;

private:
    std::filesystem::path dir_;
    std::string oldRoot_;
    int listener_ = 0;
};

}  // namespace enginetest
