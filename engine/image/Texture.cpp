/*
 * Keeps the CPU side of a texture: its pixels, what is known of their opacity, the rows waiting
 * for upload and the byte totals. Pictures are measured when filled, and partial updates then only
 * widen or weaken those findings. Render targets start with no CPU pixels and may keep a packed
 * copy, from which their content is given back when the GPU object is made again. A change of
 * pixels marks rows dirty and takes a new stamp, so holders of an older stamp can tell that the
 * content moved on.
 */
#include "engine/image/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "engine/base/IntClamp.h"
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

// An empty a is dropped instead of joined, since its corner at 0, 0 would stretch the result to
// the origin. Only a is tested, so b must have an area.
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

// Whether columns [x0, x1) of rows [y0, y1) all have the colour c.
bool allOf(const std::vector<uint8_t>& px, int w, int x0, int y0, int x1, int y1, const Color4B& c) {
    const uint8_t want[4] = {c.r, c.g, c.b, c.a};
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4)
            if (std::memcmp(p, want, 4) != 0) return false;
    }
    return true;
}
}  // namespace

void Texture::restamp() {
    // Textures may be made on any thread (a loader's), so the count is shared safely.
    static std::atomic<uint64_t> next{0};
    // Stamps start at 1 and come from one counter for all textures, so two textures do not share
    // one.
    stamp_ = ++next;
}

size_t Texture::gpuBytesHeld_ = 0;
size_t Texture::keptBytesHeld_ = 0;

namespace {
// The render targets that keep a copy of what they hold.
std::unordered_set<Texture*>& keeping() {
    // The set is allocated once and not freed, so a texture destroyed during program exit can
    // still erase itself from it.
    static auto* all = new std::unordered_set<Texture*>();
    return *all;
}
}  // namespace

RefPtr<Texture> Texture::create(const Image* image) { return makeRef<Texture>(image); }

// Takes this texture's share off both totals and leaves the set, which holds plain pointers and
// would otherwise keep a dangling one.
Texture::~Texture() {
    if (keepsCopy_) keeping().erase(this);
    gpuBytesHeld_ -= gpuBytes_;
    keptBytesHeld_ -= kept_.bytes();
}

RefPtr<Texture> Texture::createRenderTarget(int width, int height) {
    RefPtr<Texture> t(new Texture());
    if (!t->initRenderTarget(width, height)) return nullptr;
    return t;
}

bool Texture::init(const Image* image) {
    if (!image || image->empty()) return false;
    initPicture(image->width(), image->height(),
                std::vector<uint8_t>(image->data(), image->data() + image->dataLength()), image->fileName());
    return true;
}

RefPtr<Texture> Texture::createTakingPixels(Image* image) {
    if (!image || image->empty()) return nullptr;
    RefPtr<Texture> t(new Texture());
    // Size and name are read first because takePixels sets the image's width and height to 0.
    const int w = image->width(), h = image->height();
    const std::string name = image->fileName();
    t->initPicture(w, h, image->takePixels(), name);
    return t;
}

// The size and pixels must be in place before measureOpacity, which walks them and reads the first
// pixel; the callers here have already refused empty images.
void Texture::initPicture(int width, int height, std::vector<uint8_t> pixels, const std::string& fileName) {
    kind_ = Kind::Picture;
    width_ = width;
    height_ = height;
    // Every pixel is here at creation, whatever happens to the CPU copy after the upload.
    pixels_ = std::move(pixels);
    fileName_ = fileName;
    measureOpacity();
    markAllDirty();
    restamp();
}

bool Texture::initRenderTarget(int width, int height) {
    if (!validSize(width, height)) return false;
    kind_ = Kind::RenderTarget;
    width_ = width;
    height_ = height;
    pixels_.clear();
    // What gets drawn into a target is not measured, so the whole area counts as possibly shown
    // and neither opaque nor uniform is claimed. The empty block list tells getOpaqueBoundsWithin
    // to skip its finer step.
    opaqueBounds_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    opaque_ = false;
    uniform_ = false;
    shownBlocks_.clear();
    blocksWide_ = blocksHigh_ = 0;
    ++boundsVersion_;
    markUploaded();
    restamp();
    return true;
}

bool Texture::updateWithImage(const Image* image) {
    if (!image || image->empty() || isRenderTarget()) return false;
    width_ = image->width();
    height_ = image->height();
    pixels_.assign(image->data(), image->data() + image->dataLength());
    // The pixels no longer match the file, so releaseCpuPixels must not drop them any more.
    reloadsFromFile_ = false;
    measureOpacity();
    markAllDirty();
    restamp();
    return true;
}

bool Texture::updateWithImage(const Image* image, int x, int y, int w, int h) {
    if (!image || isRenderTarget() || image->width() != width_ || image->height() != height_) return false;
    // Only part of the picture is copied below, so the rest has to be present first. This must
    // come before the flag is cleared, because restoring from the file depends on it.
    if (!restoreCpuPixels()) return false;
    reloadsFromFile_ = false;
    // The box is cut to the picture: x = -5 with w = 20 gives columns 0 to 15, the end not
    // included. A box wholly outside changes nothing and still counts as success.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x0 >= x1 || y0 >= y1) return true;
    const size_t stride = static_cast<size_t>(width_) * 4;
    const size_t offset = static_cast<size_t>(x0) * 4, bytes = static_cast<size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row)
        std::memcpy(pixels_.data() + row * stride + offset, image->data() + row * stride + offset, bytes);
    // Widened by what may have been painted, never measured again: a stroke stays cheap.
    opaqueBounds_ = unite(opaqueBounds_, grownBox(x0, y0, x1, y1, width_, height_));
    // Both flags can only go from true to false here. Painting over the last clear pixel does not
    // make the texture opaque again until a full measurement.
    opaque_ = opaque_ && allOpaque(pixels_, width_, x0, y0, x1, y1);
    uniform_ = uniform_ && allOf(pixels_, width_, x0, y0, x1, y1, uniformColor_);
    // Touched blocks are only ever set here, even if the paint was transparent, so the list may
    // claim too much but not too little. The ends are exclusive, hence the - 1 when finding the
    // last block.
    if (!shownBlocks_.empty())
        for (int by = y0 / kBlock; by <= (y1 - 1) / kBlock; ++by)
            for (int bx = x0 / kBlock; bx <= (x1 - 1) / kBlock; ++bx)
                shownBlocks_[static_cast<size_t>(by) * blocksWide_ + bx] = true;
    ++boundsVersion_;
    markRowsDirty(y0, y1);
    return true;
}

// For a render target the GPU's content comes first, then pixels waiting on the CPU, then the kept
// copy, and last a transparent image. A picture is copied from its CPU pixels or decoded again
// from its file.
RefPtr<Image> Texture::newImage() const {
    if (isRenderTarget()) {
        RefPtr<Image> img;
        Renderer* r = getBackendData() ? Director::getInstance()->getRenderer() : nullptr;
        const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
        if (r)
            img = r->readTexture(const_cast<Texture*>(this));
        else if (pixels_.size() == bytes)
            img = Image::create(width_, height_, pixels_.data(), pixels_.size());
        else if (hasKeptCopy()) {
            // unpackInto needs room for every kept pixel. hasKeptCopy has matched the count to
            // this size, and initRenderTarget has held the size within what Image accepts.
            img = Image::create(width_, height_);
            kept_.unpackInto(img->data());
        }
        else
            img = Image::create(width_, height_);
        // Render targets hold premultiplied colour; images are straight.
        uint8_t* p = img->data();
        // Divides colour by alpha with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128 =
        // 128. A channel larger than its alpha would pass 255 and is capped, and alpha 0 gives
        // black instead of a division by zero.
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
    // If pixels_ is empty its length does not match the size, and the caller gets an empty image.
    RefPtr<Image> img = Image::create(width_, height_, pixels_.data(), pixels_.size());
    return img;
}

// One pass over the alpha bytes finds the box of pixels that are not fully clear, marks the blocks
// they lie in and tells whether all are opaque. A second look compares every pixel with the first
// for the uniform flag.
void Texture::measureOpacity() {
    // The box starts inside out, so a fully clear picture leaves x0 above x1 and ends with an
    // empty Rect.
    int x0 = width_, x1 = 0, y0 = height_, y1 = 0;
    bool opaque = true;
    // Rounded up, so a partly filled block at the right or bottom edge has its own entry.
    blocksWide_ = (width_ + kBlock - 1) / kBlock;
    blocksHigh_ = (height_ + kBlock - 1) / kBlock;
    shownBlocks_.assign(static_cast<size_t>(blocksWide_) * blocksHigh_, false);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* alpha = pixels_.data() + static_cast<size_t>(y) * width_ * 4 + 3;
        const size_t blockRow = static_cast<size_t>(y / kBlock) * blocksWide_;
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x) {
            const uint8_t a = alpha[static_cast<size_t>(x) * 4];
            opaque = opaque && a == 255;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
            shownBlocks_[blockRow + x / kBlock] = true;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    opaque_ = opaque;
    // Shown pixels in columns 3 to 5 of row 7 in a 10 x 10 picture give x 3 to 6 and y 7 to 8,
    // which grow to Rect(2, 6, 5, 3).
    opaqueBounds_ = x0 < x1 ? grownBox(x0, y0, x1, y1, width_, height_) : Rect();
    const uint8_t* p = pixels_.data();
    uniformColor_ = Color4B(p[0], p[1], p[2], p[3]);
    uniform_ = allOf(pixels_, width_, 0, 0, width_, height_, uniformColor_);
    ++boundsVersion_;
}

// Cuts the part down to the opaque bounds, then further to the box around the shown blocks it
// touches. The answer is in texture pixels, may be larger than what is really shown, and is an
// empty Rect when nothing can show.
Rect Texture::getOpaqueBoundsWithin(const Rect& part) const {
    const float px0 = std::max(part.minX(), opaqueBounds_.minX()), px1 = std::min(part.maxX(), opaqueBounds_.maxX());
    const float py0 = std::max(part.minY(), opaqueBounds_.minY()), py1 = std::min(part.maxY(), opaqueBounds_.maxY());
    if (px0 >= px1 || py0 >= py1) return Rect();
    const Rect within(px0, py0, px1 - px0, py1 - py0);
    if (shownBlocks_.empty()) return within;
    // The filter reads one pixel beyond what the part's quad spans.
    const int x0 = clampToInt(std::floor(part.minX()) - 1.0, 0, width_);
    const int x1 = clampToInt(std::ceil(part.maxX()) + 1.0, 0, width_);
    const int y0 = clampToInt(std::floor(part.minY()) - 1.0, 0, height_);
    const int y1 = clampToInt(std::ceil(part.maxY()) + 1.0, 0, height_);
    if (x0 >= x1 || y0 >= y1) return Rect();
    // The block box also starts inside out; bx1 still at -1 after the loops means no shown block
    // was met.
    int bx0 = blocksWide_, bx1 = -1, by0 = blocksHigh_, by1 = -1;
    for (int by = y0 / kBlock; by <= (y1 - 1) / kBlock; ++by)
        for (int bx = x0 / kBlock; bx <= (x1 - 1) / kBlock; ++bx)
            if (shownBlocks_[static_cast<size_t>(by) * blocksWide_ + bx]) {
                bx0 = std::min(bx0, bx), bx1 = std::max(bx1, bx);
                by0 = std::min(by0, by), by1 = std::max(by1, by);
            }
    if (bx1 < 0) return Rect();
    // The shown blocks' pixels inside what the filter reads, grown by the filter's pixel.
    const Rect blocks = grownBox(std::max(x0, bx0 * kBlock), std::max(y0, by0 * kBlock),
                                 std::min(x1, (bx1 + 1) * kBlock), std::min(y1, (by1 + 1) * kBlock), width_, height_);
    // Cut once more, because the grown block box can reach past the part that was asked for.
    const float qx0 = std::max(within.minX(), blocks.minX()), qx1 = std::min(within.maxX(), blocks.maxX());
    const float qy0 = std::max(within.minY(), blocks.minY()), qy1 = std::min(within.maxY(), blocks.maxY());
    if (qx0 >= qx1 || qy0 >= qy1) return Rect();
    return Rect(qx0, qy0, qx1 - qx0, qy1 - qy0);
}

// Does nothing unless the file can bring the pixels back. Swapping with a new vector gives up the
// memory, which clear() would hold on to.
void Texture::releaseCpuPixels() {
    if (!reloadsFromFile_) return;
    std::vector<uint8_t>().swap(pixels_);
}

bool Texture::restoreCpuPixels() {
    if (hasCpuPixels()) return true;
    if (!reloadsFromFile_) return false;
    RefPtr<Image> decoded = Image::createFromFile(fileName_);
    // A file that is gone or cannot be decoded gives a 0 x 0 image and fails here too. On success
    // nothing is marked dirty, as the content counts as unchanged.
    if (decoded->width() != width_ || decoded->height() != height_) return false;
    pixels_.assign(decoded->data(), decoded->data() + decoded->dataLength());
    return true;
}

// Asking this of a picture acts like switching it off. Switching off drops the packed copy, whose
// bytes must leave the total before kept_ is replaced and reports 0.
void Texture::setKeepsCopy(bool on) {
    keepsCopy_ = on && isRenderTarget();
    if (keepsCopy_) {
        keeping().insert(this);
        return;
    }
    keeping().erase(this);
    keptBytesHeld_ -= kept_.bytes();
    kept_ = PackedPixels();
}

void Texture::keepCopy(const std::vector<uint8_t>& pixels) {
    const size_t count = static_cast<size_t>(width_) * height_;
    if (!keepsCopy_ || pixels.size() != count * 4) return;
    keepCopy(PackedPixels(pixels.data(), count));
}

void Texture::keepCopy(PackedPixels packed) {
    // A copy of the wrong size is ignored and the older one stays, so kept_ is either empty or
    // covers the whole target.
    if (!keepsCopy_ || packed.pixelCount() != static_cast<size_t>(width_) * height_) return;
    keptBytesHeld_ -= kept_.bytes();
    kept_ = std::move(packed);
    keptBytesHeld_ += kept_.bytes();
    contentLost_ = false;
}

bool Texture::hasKeptCopy() const { return kept_.pixelCount() == static_cast<size_t>(width_) * height_; }

// Tells whether there is content to upload into the new GPU object. For a render target that is
// pixels_, filled from the kept copy if empty. With neither, the first object is simply blank,
// while a later one means the earlier content is lost.
bool Texture::gpuObjectMade() {
    const bool before = gpuObjectMadeBefore_;
    gpuObjectMadeBefore_ = true;
    if (!isRenderTarget()) {
        markAllDirty();
        return true;
    }
    // A clear made while there was no renderer is the newest content.
    if (pixels_.empty() && hasKeptCopy()) pixels_ = kept_.unpack();
    if (!pixels_.empty()) {
        markAllDirty();
        return true;
    }
    // A surface made again with nothing to give back: what it held is gone.
    contentLost_ = before;
    return false;
}

void Texture::releaseKeptGpuObjects() {
    // The loop walks the set itself, so releasing a GPU object must not add or remove keepers.
    for (Texture* t : keeping()) t->releaseKeptGpuObject();
}

bool Texture::releaseKeptGpuObject() {
    // Only a picture whose copy is there to be given back.
    if (!keepsCopy_ || !backend_ || !hasKeptCopy()) return false;
    setBackendData(nullptr);
    return true;
}

// Counts 4 bytes per pixel, so 256 x 128 adds 131072. The amount is stored in gpuBytes_ because
// updateWithImage can change the size before the next call, and what is taken off must equal what
// was added.
void Texture::setBackendData(std::unique_ptr<BackendData> data) {
    backend_ = std::move(data);
    gpuBytesHeld_ -= gpuBytes_;
    gpuBytes_ = backend_ ? static_cast<size_t>(width_) * height_ * 4 : 0;
    gpuBytesHeld_ += gpuBytes_;
}

// Keeps one span of rows, bottom not included, so marks of 10 to 20 and 40 to 50 become 10 to 50
// and the rows between go up as well. When no upload is pending the old span is replaced, not
// widened.
void Texture::markRowsDirty(int top, int bottom) {
    restamp();
    if (needsUpload()) {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    } else {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    }
}

}  // namespace engine
