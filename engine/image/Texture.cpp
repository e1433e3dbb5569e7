#include "engine/image/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
bool validSize(int w, int h) {
    return w > 0 && h > 0 && w <= Image::kMaxSide && h <= Image::kMaxSide;
}
}  // namespace

RefPtr<Texture> Texture::create(const Image* image) { return makeRef<Texture>(image); }

RefPtr<Texture> Texture::createRenderTarget(int width, int height) {
    RefPtr<Texture> t(new Texture());
    if (!t->initRenderTarget(width, height)) return nullptr;
    return t;
}

bool Texture::init(const Image* image) {
    if (!image || image->empty()) return false;
    kind_ = Kind::Picture;
    width_ = image->width();
    height_ = image->height();
    pixels_.assign(image->data(), image->data() + image->dataLength());
    fileName_ = image->fileName();
    markAllDirty();
    return true;
}

bool Texture::initRenderTarget(int width, int height) {
    if (!validSize(width, height)) return false;
    kind_ = Kind::RenderTarget;
    width_ = width;
    height_ = height;
    pixels_.clear();
    markUploaded();
    return true;
}

bool Texture::updateWithImage(const Image* image) {
    if (!image || image->empty() || isRenderTarget()) return false;
    width_ = image->width();
    height_ = image->height();
    pixels_.assign(image->data(), image->data() + image->dataLength());
    markAllDirty();
    return true;
}

bool Texture::updateWithImage(const Image* image, int x, int y, int w, int h) {
    if (!image || isRenderTarget() || image->width() != width_ || image->height() != height_) return false;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x0 >= x1 || y0 >= y1) return true;
    const size_t stride = static_cast<size_t>(width_) * 4;
    const size_t offset = static_cast<size_t>(x0) * 4, bytes = static_cast<size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row)
        std::memcpy(pixels_.data() + row * stride + offset, image->data() + row * stride + offset, bytes);
    markRowsDirty(y0, y1);
    return true;
}

RefPtr<Image> Texture::newImage() const {
    if (isRenderTarget()) {
        RefPtr<Image> img;
        Renderer* r = getBackendData() ? Director::getInstance()->getRenderer() : nullptr;
        if (r)
            img = r->readTexture(const_cast<Texture*>(this));
        else if (pixels_.size() == static_cast<size_t>(width_) * height_ * 4)
            img = Image::create(width_, height_, pixels_.data(), pixels_.size());
        else
            img = Image::create(width_, height_);
        // Render targets hold premultiplied colour; images are straight.
        uint8_t* p = img->data();
        for (size_t i = 0; i < img->dataLength(); i += 4) {
            const unsigned a = p[i + 3];
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c)
                p[i + c] = a ? static_cast<uint8_t>(std::min(255u, (p[i + c] * 255u + a / 2) / a)) : 0;
        }
        return img;
    }
    RefPtr<Image> img = Image::create(width_, height_, pixels_.data(), pixels_.size());
    return img;
}

void Texture::markRowsDirty(int top, int bottom) {
    if (needsUpload()) {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    } else {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    }
}

}  // namespace engine
