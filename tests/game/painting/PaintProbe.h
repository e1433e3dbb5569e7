#pragma once
// Shared by the painting tests: a painter whose queues and flags the tests can see, and
// pictures made to order.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/image/Image.h"
#include "game/painting/DrawImageManager.h"

class PaintProbe : public DrawImageManager {
public:
    using DrawManager::drawRectBatch;
    using DrawManager::drawRectQueue;
    using DrawManager::drawImageIcons;
    using DrawManager::initImageIcons;
    using DrawManager::rangeImageIcons;
    using DrawManager::drawSprite;
    using DrawManager::isTextureDirty;
    using DrawImageManager::isTouchEnded;
    using DrawImageManager::lastTouchPoint;

    // The surface addDrawImage would set, from pictures in hand.
    void useImages(engine::Image* canvas, engine::Image* source, engine::Image* range, DRAWTYPE type, int r) {
        setInitImage(canvas);
        setDrawImage(source);
        setRangeImage(range);
        setDrawType(type);
        setRadius(r);
    }
    void runPass(DRAWTYPE type) {
        switch (type) {
            case DRAW_COPY: drawCopyData(); break;
            case DRAW_COVER: drawCoverData(); break;
            case DRAW_CLEAR: drawClearData(); break;
        }
    }
};

inline engine::RefPtr<engine::Image> randomImage(std::mt19937& rng, int w, int h) {
    engine::RefPtr<engine::Image> img = engine::Image::create(w, h);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 0; i < img->dataLength(); ++i) img->data()[i] = static_cast<uint8_t>(byte(rng));
    return img;
}

inline engine::RefPtr<engine::Image> filledImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    engine::RefPtr<engine::Image> img = engine::Image::create(w, h);
    for (size_t i = 0; i < img->dataLength(); i += 4) {
        img->data()[i] = r;
        img->data()[i + 1] = g;
        img->data()[i + 2] = b;
        img->data()[i + 3] = a;
    }
    return img;
}

// Byte offset of canvas point (x, y), y up from the bottom edge.
inline size_t pointOffset(const engine::Image& img, int x, int y) {
    return (static_cast<size_t>(img.height() - y) * static_cast<size_t>(img.width()) + static_cast<size_t>(x)) * 4;
}

inline bool samePixels(const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.dataLength(), b.data());
}

// A folder of its own under the system's temporary one, for picture files a test writes.
inline std::string scratchFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vexorine-paint-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
