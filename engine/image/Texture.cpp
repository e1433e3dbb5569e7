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

// Columns [x0, x1) and rows [y0, y1) grown by the filter's one pixel and clamped to w x h.
Rect grownBox(int x0, int y0, int x1, int y1, int w, int h) {
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(w, x1 + 1), y1 = std::min(h, y1 + 1);
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                static_cast<float>(y1 - y0));
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.size.width <= 0 || a.size.height <= 0) return b;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
}

// Whether columns [x0, x1) of rows [y0, y1) are all fully opaque.
bool allOpaque(const std::vector<uint8_t>& px, int w, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x0) * 4 + 3;
        for (int x = x0; x < x1; ++x, p += 4)
            if (*p != 255) return false;
    }
    return true;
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
    // Every pixel is here at creation, whatever happens to the CPU copy after the upload.
    pixels_.assign(image->data(), image->data() + image->dataLength());
    fileName_ = image->fileName();
    measureOpacity();
    markAllDirty();
    return true;
}

bool Texture::initRenderTarget(int width, int height) {
    if (!validSize(width, height)) return false;
    kind_ = Kind::RenderTarget;
    width_ = width;
    height_ = height;
    pixels_.clear();
    opaqueBounds_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    opaque_ = false;
    markUploaded();
    return true;
}

bool Texture::updateWithImage(const Image* image) {
    if (!image || image->empty() || isRenderTarget()) return false;
    width_ = image->width();
    height_ = image->height();
    pixels_.assign(image->data(), image->data() + image->dataLength());
    reloadsFromFile_ = false;
    measureOpacity();
    markAllDirty();
    return true;
}

bool Texture::updateWithImage(const Image* image, int x, int y, int w, int h) {
    if (!image || isRenderTarget() || image->width() != width_ || image->height() != height_) return false;
    if (!restoreCpuPixels()) return false;
    reloadsFromFile_ = false;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x0 >= x1 || y0 >= y1) return true;
    const size_t stride = static_cast<size_t>(width_) * 4;
    const size_t offset = static_cast<size_t>(x0) * 4, bytes = static_cast<size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row)
        std::memcpy(pixels_.data() + row * stride + offset, image->data() + row * stride + offset, bytes);
    // Widened by what may have been painted, never measured again: a stroke stays cheap.
    opaqueBounds_ = unite(opaqueBounds_, grownBox(x0, y0, x1, y1, width_, height_));
    opaque_ = opaque_ && allOpaque(pixels_, width_, x0, y0, x1, y1);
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
    if (!hasCpuPixels() && reloadsFromFile_) {
        // Decoded for the caller only: the texture stays without its copy.
        RefPtr<Image> decoded = Image::createFromFile(fileName_);
        if (decoded->width() == width_ && decoded->height() == height_) return decoded;
    }
    RefPtr<Image> img = Image::create(width_, height_, pixels_.data(), pixels_.size());
    return img;
}

void Texture::measureOpacity() {
    int x0 = width_, x1 = 0, y0 = height_, y1 = 0;
    bool opaque = true;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* alpha = pixels_.data() + static_cast<size_t>(y) * width_ * 4 + 3;
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x) {
            const uint8_t a = alpha[static_cast<size_t>(x) * 4];
            opaque = opaque && a == 255;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    opaque_ = opaque;
    opaqueBounds_ = x0 < x1 ? grownBox(x0, y0, x1, y1, width_, height_) : Rect();
}

void Texture::releaseCpuPixels() {
    if (!reloadsFromFile_) return;
    std::vector<uint8_t>().swap(pixels_);
}

bool Texture::restoreCpuPixels() {
    if (hasCpuPixels()) return true;
    if (!reloadsFromFile_) return false;
    RefPtr<Image> decoded = Image::createFromFile(fileName_);
    if (decoded->width() != width_ || decoded->height() != height_) return false;
    pixels_.assign(decoded->data(), decoded->data() + decoded->dataLength());
    return true;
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
