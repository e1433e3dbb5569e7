#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/PackedPixels.h"

namespace engine {

class Image;

// A picture the renderer can draw. It keeps its pixel size and, for pictures made from images,
// a CPU copy of its pixels, so textures and sprites work without any renderer (game-logic tests);
// the backend uploads on first draw and again after an update.
//
// Memory, as on a phone: a picture decoded from a file lets its CPU copy go once the backend has
// uploaded it (setReloadsFromFile), and decodes the file again whenever the pixels are wanted
// (a new GL context, newImage, a partial update). Textures made from images the caller keeps
// changing (paint surfaces) keep their copy.
//
// Pixels are kept in storage order: the first stored row is the one a sprite drawn directly on
// the texture shows at its top. For a texture made from an Image that is the image's top row;
// a render target's texture is stored bottom row first (so such a sprite shows it upside down).
// One pixel is one point: getContentSize() equals the pixel size.
//
// A GPU context can be lost at any moment (Android takes it away in the background): every GPU
// object is then made anew on its next use (gpuObjectMade). A picture gets its pixels again from
// its copy or its file; a render target that keeps a copy (setKeepsCopy: what it holds is the
// player's work and cannot be drawn again) gets that copy; any other render target comes back
// transparent and reports isContentLost, so whoever drew it draws it again.
class Texture : public Ref {
public:
    // Kind of texture: a picture with CPU pixels, or a render target's drawing surface.
    enum class Kind { Picture, RenderTarget };

    // Copies the image's pixels. Null or empty image gives null.
    static RefPtr<Texture> create(const Image* image);
    // Takes the image's pixels over without a copy (a picture just decoded for it); the image is
    // left empty. Null or empty image gives null.
    static RefPtr<Texture> createTakingPixels(Image* image);
    // A render target's surface of w x h pixels (no CPU copy until one is needed). Bad size: null.
    static RefPtr<Texture> createRenderTarget(int width, int height);

    bool init(const Image* image);
    bool initRenderTarget(int width, int height);
    ~Texture() override;

    Kind getKind() const { return kind_; }
    bool isRenderTarget() const { return kind_ == Kind::RenderTarget; }
    // Whether a part (pixels, origin top-left, as an atlas gives it) lies within the picture.
    bool holdsPart(const Rect& part) const {
        return part.minX() >= 0 && part.minY() >= 0 && part.maxX() <= width_ && part.maxY() <= height_;
    }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The file the picture came from ("" when made from a bare image).
    const std::string& getFileName() const { return fileName_; }
    void setFileName(const std::string& name) { fileName_ = name; }

    // The picture's pixels are the file's (getFileName), so the CPU copy may go after an upload
    // and be decoded again when needed. Any update with other pixels ends this.
    void setReloadsFromFile(bool on) { reloadsFromFile_ = on && kind_ == Kind::Picture && !fileName_.empty(); }
    bool reloadsFromFile() const { return reloadsFromFile_; }
    // Whether the CPU copy is there now.
    bool hasCpuPixels() const { return pixels_.size() == static_cast<size_t>(width_) * height_ * 4; }
    // Lets the CPU copy go when the file can give it back (backends call it after an upload).
    void releaseCpuPixels();
    // Decodes the file again when the CPU copy went. False when it is not there and cannot be.
    bool restoreCpuPixels();

    // Replaces all pixels with the image's (a different size resizes the texture).
    bool updateWithImage(const Image* image);
    // Copies the sub-rectangle (x, y, w, h) (pixels, y from the top) of a same-sized image into the
    // texture at the same place; only those rows are uploaded again. Clamped to the texture.
    bool updateWithImage(const Image* image, int x, int y, int w, int h);

    // A copy of the pixels in storage order (see above), straight (not premultiplied) alpha. For a
    // render target's texture this reads back through the Director's renderer, or gives the CPU
    // copy when there is none.
    RefPtr<Image> newImage() const;

    // What of the picture can show: the bounding box of its pixels that are not fully
    // transparent, grown by one pixel on each side so that linear filtering at its edge reads
    // only what lies inside (pixels, storage order, clamped to the texture). Empty when nothing
    // shows; the whole texture for a render target. Set when pixels arrive; a partial update
    // widens it by the rectangle updated.
    const Rect& getOpaqueBounds() const { return opaqueBounds_; }
    // The same for a part of the picture (a frame of a sheet, a region of an atlas page): a box
    // inside `part` outside which drawing `part` as a quad leaves the target as it is. Found on a
    // coarse map of the picture (blocks of kBlock x kBlock pixels), so it may be a little larger
    // than the exact box; never smaller.
    Rect getOpaqueBoundsWithin(const Rect& part) const;
    // Changes whenever the bounds may have (a cache of getOpaqueBoundsWithin keys on it).
    uint32_t getBoundsVersion() const { return boundsVersion_; }
    // Every pixel is fully opaque (never for a render target): nothing drawn beneath it shows.
    bool isOpaque() const { return opaque_; }
    // Every pixel has the same colour (never for a render target): the picture draws as a plain
    // colour quad, which a rasteriser fills without reading a texture.
    bool isUniform() const { return uniform_; }
    const Color4B& getUniformColor() const { return uniformColor_; }

    static constexpr int kBlock = 8;

    // Names the picture as it is now: a number no other texture, nor this one before any change
    // of its pixels, ever had. A frame drawn again can tell from it whether a picture it showed
    // is still the same.
    uint64_t getContentStamp() const { return stamp_; }
    // Something was drawn into this render target (or it was cleared): its stamp moves on.
    void markDrawnInto() { restamp(); }

    // A render target that keeps a CPU copy of what it holds (RenderTarget turns it on): the copy
    // is taken whenever drawing into it ends (keepCopy) and given to a GPU object made anew. It is
    // held packed (PackedPixels: the player's work is mostly transparent or flat) and unpacked
    // only when its pixels are wanted.
    void setKeepsCopy(bool on);
    bool keepsCopy() const { return keepsCopy_; }
    // Takes these pixels (storage order, premultiplied, w x h x 4 bytes) as the copy of what the
    // render target holds now; ignored unless it keeps a copy, or when the size is wrong.
    void keepCopy(const std::vector<uint8_t>& pixels);
    // The same, packed already (Renderer::readTexturePacked).
    void keepCopy(PackedPixels packed);
    // Whether a copy of all its pixels is kept.
    bool hasKeptCopy() const;
    // The kept copy unpacked (w x h x 4 bytes), or empty when none is kept.
    std::vector<uint8_t> keptCopy() const { return kept_.unpack(); }
    // Its surface was made anew without its pixels (a render target that keeps no copy, after a
    // lost context): what it showed is gone, and whoever drew it draws it again into a new one.
    bool isContentLost() const { return contentLost_; }

    // Bytes held by every texture's GPU object (4 per pixel), and by the copies render targets keep
    // (as packed).
    static size_t gpuBytesHeld() { return gpuBytesHeld_; }
    static size_t keptBytesHeld() { return keptBytesHeld_; }
    // Every render target that keeps a copy lets its GPU object go: those drawn again are given
    // their copy on their next use, so the GPU holds only what is shown (a room change).
    static void releaseKeptGpuObjects();
    // This one lets its GPU object go when its kept copy can give it back (nothing shows it for a
    // while); it is given the copy on its next use. True when it went.
    bool releaseKeptGpuObject();

    // Linear filtering when scaled (default) or nearest.
    void setAntiAlias(bool on) { antiAlias_ = on; }
    bool isAntiAlias() const { return antiAlias_; }

    // --- for backends ---
    // CPU pixels in storage order, 4 bytes each; empty for a render target that was never cleared
    // without a renderer. A render target's colour is premultiplied by its alpha.
    const std::vector<uint8_t>& cpuPixels() const { return pixels_; }
    std::vector<uint8_t>& mutableCpuPixels() { return pixels_; }
    // Rows [dirtyTop, dirtyBottom) changed since the last upload; none when dirtyTop >= dirtyBottom.
    bool needsUpload() const { return dirtyTop_ < dirtyBottom_; }
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    void markUploaded() { dirtyTop_ = dirtyBottom_ = 0; }
    void markAllDirty() { dirtyTop_ = 0; dirtyBottom_ = height_; }
    // The backend has just made the texture's GPU object, the first time or anew (a new context):
    // puts what it must be given in the CPU copy, marked for upload — a picture's pixels, a render
    // target's clear made without a renderer or its kept copy — and says whether there is any.
    // False for a render target with nothing to give: its new surface is to start transparent.
    bool gpuObjectMade();
    // Something a backend hangs on the texture (its GPU object); dropped with the texture.
    struct BackendData {
        virtual ~BackendData() = default;
    };
    BackendData* getBackendData() const { return backend_.get(); }
    // The data's GPU object counts w x h x 4 bytes in gpuBytesHeld until it is replaced or dropped.
    void setBackendData(std::unique_ptr<BackendData> data);

private:
    // A picture of w x h with these pixels (4 bytes each, storage order).
    void initPicture(int width, int height, std::vector<uint8_t> pixels, const std::string& fileName);
    void markRowsDirty(int top, int bottom);
    void restamp();
    // Bounds and opacity of the whole picture from its pixels.
    void measureOpacity();

    Kind kind_ = Kind::Picture;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string fileName_;
    bool reloadsFromFile_ = false;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    bool antiAlias_ = true;
    Rect opaqueBounds_;
    bool opaque_ = false;
    bool uniform_ = false;
    Color4B uniformColor_;
    // One flag per block of kBlock x kBlock pixels, rows of blocks from the first stored row:
    // whether any pixel of the block is not fully transparent. Empty for a render target.
    std::vector<bool> shownBlocks_;
    int blocksWide_ = 0, blocksHigh_ = 0;
    uint32_t boundsVersion_ = 0;
    uint64_t stamp_ = 0;

    bool keepsCopy_ = false;
    PackedPixels kept_;
    bool gpuObjectMadeBefore_ = false;
    bool contentLost_ = false;
    size_t gpuBytes_ = 0;  // what this texture counts in gpuBytesHeld_
    std::unique_ptr<BackendData> backend_;

    static size_t gpuBytesHeld_;
    static size_t keptBytesHeld_;
};

}  // namespace engine
